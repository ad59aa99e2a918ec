// The WebGL, WebGPU and three.js text type-checked by TypeScript (from npm,
// installed by the test command): strict, with no ambient types, against
// TypeScript's own DOM library (WebGL2RenderingContext and the WebGPU types)
// and the three package with its types. Every blend case, both layers in one
// function, in a JavaScript module checked through its JSDoc types.
#include "snippet_compiler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace {

const std::string tools = PALVANE_NPM_TOOLS;

struct WebTarget {
    CodeTarget target;
    const char* name;
    const char* parameters;  // JSDoc of the function's parameters, then their names
    const char* misspelt;    // a name of the text, and a misspelling of it the check must refuse
    const char* misspelling;
};

const WebTarget webTargets[] = {
    {CodeTarget::WebGL, "WebGL", "@param {WebGL2RenderingContext} gl */\nexport function %s(gl) {",
     "gl.ONE_MINUS_DST_ALPHA", "gl.ONE_MINUS_DEST_ALPHA"},
    {CodeTarget::WebGPU, "WebGPU", "@param {GPURenderPassEncoder} pass */\nexport function %s(pass) {",
     "\"one-minus-dst-alpha\"", "\"one-minus-dest-alpha\""},
    {CodeTarget::ThreeJs, "ThreeJs",
     "@param {THREE.Material} backMaterial @param {THREE.Material} frontMaterial */\n"
     "export function %s(backMaterial, frontMaterial) {",
     "THREE.OneMinusDstAlphaFactor", "THREE.OneMinusDestAlphaFactor"},
};

void PrintTo(const WebTarget& web, std::ostream* out) { *out << web.name; }

std::string moduleText(const WebTarget& web) {
    return "import * as THREE from 'three';\n" + everyCase(web.target, [&](int i, const std::string& text) {
               std::string head = std::string("/** ") + web.parameters;
               head.replace(head.find("%s"), 2, "blendCase" + std::to_string(i));
               return head + "\n" + text + "}\n";
           });
}

class CodeTextWeb : public ::testing::TestWithParam<WebTarget> {
protected:
    void SetUp() override {
        ASSERT_TRUE(std::filesystem::exists(tools + "/node_modules/.bin/tsc") &&
                    std::filesystem::exists(tools + "/node_modules/@types/three"))
            << "no npm test tools in " << tools << ": scripts/npm_tools.sh " << tools
            << " installs typescript, three and @types/three";
        // Beside node_modules, so that 'three' resolves as in a user's project.
        std::string pattern = tools + "/check-XXXXXX";
        folder = mkdtemp(pattern.data());
    }
    void TearDown() override { std::filesystem::remove_all(folder); }

    ToolRun check(const std::string& text) {
        std::string file = folder + "/blend.mjs";
        writeFile(file, text);
        return runTool(tools + "/node_modules/.bin/tsc --noEmit --strict --allowJs --checkJs --types \"\" " +
                       "--target es2022 --module nodenext --lib es2022,dom " + file);
    }
    std::string folder;
};

TEST_P(CodeTextWeb, EveryCaseTypeChecks) {
    ToolRun run = check(moduleText(GetParam()));
    EXPECT_EQ(run.status, 0) << run.output;
}

TEST_P(CodeTextWeb, TheCheckRefusesAMisspeltName) {
    std::string text = moduleText(GetParam());
    std::string name = GetParam().misspelt;
    size_t at = text.find(name);
    ASSERT_NE(at, std::string::npos);
    text.replace(at, name.size(), GetParam().misspelling);
    ToolRun run = check(text);
    EXPECT_NE(run.status, 0);
    std::string misspelling = GetParam().misspelling;  // quoted without its object: "Property 'X' ..."
    EXPECT_NE(run.output.find(misspelling.substr(misspelling.rfind('.') + 1)), std::string::npos) << run.output;
}

INSTANTIATE_TEST_SUITE_P(Targets, CodeTextWeb, ::testing::ValuesIn(webTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
