// The WebGL, WebGPU, three.js and canvas text type-checked by TypeScript (from npm,
// installed by the test command): strict, with no ambient types, against
// TypeScript's own DOM library (WebGL2RenderingContext and the WebGPU types)
// and the three package with its types. Every blend case, both layers in one
// function, in a JavaScript module checked through its JSDoc types.
#include "snippet_compiler.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <sstream>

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
     "@param {THREE.Material} backMaterial @param {THREE.Material} frontMaterial "
     "@param {THREE.Material} layer3Material */\n"
     "export function %s(backMaterial, frontMaterial, layer3Material) {",
     "THREE.OneMinusDstAlphaFactor", "THREE.OneMinusDestAlphaFactor"},
    {CodeTarget::Canvas, "Canvas",
     "@param {CanvasRenderingContext2D} ctx @param {HTMLElement} element */\nexport function %s(ctx, element) {",
     "ctx.globalCompositeOperation", "ctx.globalCompositOperation"},
};

void PrintTo(const WebTarget& web, std::ostream* out) { *out << web.name; }

std::string moduleText(const WebTarget& web) {
    return "import * as THREE from 'three';\n" + everyCase(web.target, [&](int i, const std::string& text) {
               // TypeScript's DOM library types GPUBlendFactor from before
               // WebGPU's dual-source-blending feature: it has no "src1"
               // factors, and a union type takes no more members.
               if (web.target == CodeTarget::WebGPU && text.find("src1") != std::string::npos)
                   return "// case " + std::to_string(i) + ": SRC1 factors, which this DOM library does not type\n";
               std::string head = std::string("/** ") + web.parameters;
               head.replace(head.find("%s"), 2, "blendCase" + std::to_string(i));
               return head + "\n" + text + "}\n";
           });
}

std::string misspeltText(const WebTarget& web) {
    std::string text = moduleText(web);
    std::string name = web.misspelt;
    size_t at = text.find(name);
    if (at != std::string::npos) text.replace(at, name.size(), web.misspelling);
    return text;
}

// One run of tsc over every target's module and its misspelt twin (a cold
// start of tsc costs seconds), each error credited to the file it names.
struct WebCheck {
    std::string folder;
    ToolRun run;
    std::string errorsIn(const std::string& file) const {
        std::string errors, line;
        std::istringstream lines(run.output);
        while (std::getline(lines, line))
            if (line.find(file + "(") != std::string::npos) errors += line + "\n";
        return errors;
    }
};

std::string fileName(const WebTarget& web, bool misspelt) {
    return std::string(web.name) + (misspelt ? "-misspelt.mjs" : ".mjs");
}

class CodeTextWeb : public ::testing::TestWithParam<WebTarget> {
protected:
    static void SetUpTestSuite() {
        check = new WebCheck;
        if (!std::filesystem::exists(tools + "/node_modules/.bin/tsc") ||
            !std::filesystem::exists(tools + "/node_modules/@types/three"))
            return;
        // Beside node_modules, so that 'three' resolves as in a user's project.
        std::string pattern = tools + "/check-XXXXXX";
        check->folder = mkdtemp(pattern.data());
        // WebGPU's GPUColorWrite namespace, as the W3C's WebGPU standard
        // gives its values: TypeScript's DOM library has its type,
        // GPUColorWriteFlags, but not the values themselves.
        std::string files = " " + check->folder + "/gpu-color-write.d.ts";
        writeFile(check->folder + "/gpu-color-write.d.ts",
                  "declare const GPUColorWrite: {\n"
                  "    readonly RED: 0x1; readonly GREEN: 0x2; readonly BLUE: 0x4; readonly ALPHA: 0x8; readonly ALL: 0xF;\n"
                  "};\n");
        for (const WebTarget& web : webTargets)
            for (bool misspelt : {false, true}) {
                std::string file = check->folder + "/" + fileName(web, misspelt);
                writeFile(file, misspelt ? misspeltText(web) : moduleText(web));
                files += " " + file;
            }
        check->run = runTool(tools + "/node_modules/.bin/tsc --noEmit --strict --allowJs --checkJs --types \"\" " +
                             "--target es2022 --module nodenext --lib es2022,dom" + files);
    }
    static void TearDownTestSuite() {
        if (!check->folder.empty()) std::filesystem::remove_all(check->folder);
        delete check;
    }
    void SetUp() override {
        ASSERT_FALSE(check->folder.empty())
            << "no npm test tools in " << tools << ": scripts/npm_tools.sh " << tools
            << " installs typescript, three and @types/three";
    }
    static WebCheck* check;
};

WebCheck* CodeTextWeb::check = nullptr;

TEST_P(CodeTextWeb, EveryCaseTypeChecks) {
    EXPECT_EQ(check->errorsIn(fileName(GetParam(), false)), "");
    EXPECT_NE(check->run.output.find(fileName(GetParam(), true) + "("), std::string::npos)
        << "tsc reported nothing at all:\n" << check->run.output;
}

TEST_P(CodeTextWeb, TheCheckRefusesAMisspeltName) {
    ASSERT_NE(moduleText(GetParam()).find(GetParam().misspelt), std::string::npos);
    std::string errors = check->errorsIn(fileName(GetParam(), true));
    EXPECT_NE(check->run.status, 0);
    std::string misspelling = GetParam().misspelling;  // quoted without its object: "Property 'X' ..."
    EXPECT_NE(errors.find(misspelling.substr(misspelling.rfind('.') + 1)), std::string::npos) << check->run.output;
}

INSTANTIATE_TEST_SUITE_P(Targets, CodeTextWeb, ::testing::ValuesIn(webTargets),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
