// The browser as the referee: each of the canvas's 26 operators drawn by a
// headless chromium (Debian's package) on a 2D canvas, one destination
// pixel and one source pixel a pair, read back with getImageData; and the
// same pairs drawn by the program's scene drawing on the real context with
// the matching recipe, each layer a texture of the pair's colour with
// "premultiplied texture" ticked, the back one stored as it is. Premultiplied
// values agree within 1/255 (2/255 for difference and exclusion, where the
// browser's own rounding is that far from the formula).
#include "program_composition.h"
#include "compositing_operators.h"
#include "operators_on_context.h"
#include "render_window.h"
#include "scene_drawing.h"
#include "scene_window.h"
#include "render_target_view.h"
#include "target_framebuffer.h"
#include "texture_loading.h"
#include "tga_bytes.h"
#include "tool_run.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace {

const int inLayersX = 250, inLayersY = 290;  // GL window pixels, inside both layers, away from the spheres

struct Pair {
    const char* what;
    Bytes source, destination;  // straight, as the image files hold them
};

// Alpha below 1 on both sides, and a fully transparent source and destination.
const Pair pairs[] = {
    {"red-ish over green-ish", {230, 40, 128, 200}, {30, 200, 140, 160}},
    {"half over less", {60, 220, 90, 128}, {210, 70, 180, 100}},
    {"grey over a colour", {128, 128, 128, 180}, {200, 50, 90, 220}},
    {"bright over dark", {250, 240, 10, 90}, {20, 10, 60, 240}},
    {"a transparent source", {230, 40, 128, 0}, {30, 200, 140, 160}},
    {"over nothing", {230, 40, 128, 200}, {0, 0, 0, 0}},
};
const int pairCount = int(sizeof pairs / sizeof pairs[0]);

std::string bytesJs(const Bytes& b) {
    return "[" + std::to_string(b.r) + "," + std::to_string(b.g) + "," + std::to_string(b.b) + "," +
           std::to_string(b.a) + "]";
}

// Every operator on every pair, one 1 x 1 canvas each: the destination put,
// the source drawn over it by the operator. The results, straight as
// getImageData gives them, one line "operator pair r g b a" each.
std::string refereePage() {
    std::string operators, colours;
    for (const CompositingOperator& op : CompositingOperators)
        operators += std::string(operators.empty() ? "" : ",") + "\"" + op.name + "\"";
    for (const Pair& p : pairs)
        colours += std::string(colours.empty() ? "" : ",") + "[" + bytesJs(p.source) + "," + bytesJs(p.destination) + "]";
    return "<!doctype html><html><body><pre id=\"out\"></pre><script>\n"
           "const operators = [" + operators + "];\n"
           "const pairs = [" + colours + "];\n"
           "function pixel(rgba) {\n"
           "  const c = document.createElement('canvas'); c.width = c.height = 1;\n"
           "  const ctx = c.getContext('2d');\n"
           "  ctx.putImageData(new ImageData(new Uint8ClampedArray(rgba), 1, 1), 0, 0);\n"
           "  return c;\n"
           "}\n"
           "let lines = [];\n"
           "operators.forEach((op) => pairs.forEach((pair, i) => {\n"
           "  const canvas = pixel(pair[1]);\n"
           "  const ctx = canvas.getContext('2d');\n"
           "  ctx.globalCompositeOperation = op;\n"
           "  ctx.drawImage(pixel(pair[0]), 0, 0);\n"
           "  const d = ctx.getImageData(0, 0, 1, 1).data;\n"
           "  lines.push(op + ' ' + i + ' ' + d[0] + ' ' + d[1] + ' ' + d[2] + ' ' + d[3]);\n"
           "}));\n"
           "document.getElementById('out').textContent = 'results\\n' + lines.join('\\n') + '\\nend';\n"
           "</script></body></html>\n";
}

struct Referee {
    std::string output;
    // The browser's result, premultiplied again: getImageData unpremultiplies.
    bool result(const std::string& op, int pair, int premultiplied[4]) const {
        std::istringstream lines(output);
        std::string line;
        std::string head = op + " " + std::to_string(pair) + " ";
        while (std::getline(lines, line)) {
            if (line.compare(0, head.size(), head) != 0) continue;
            int straight[4];
            std::istringstream values(line.substr(head.size()));
            for (int& v : straight) values >> v;
            for (int c = 0; c < 3; ++c) premultiplied[c] = int(std::lround(straight[c] * straight[3] / 255.0));
            premultiplied[3] = straight[3];
            return true;
        }
        return false;
    }
};

Referee askTheBrowser(const TempFolder& folder) {
    Referee referee;
    std::string browser = programOnPath("chromium");
    if (browser.empty()) return referee;
    std::string text = refereePage();
    std::string page = folder.write("referee.html", std::vector<unsigned char>(text.begin(), text.end()));
    ToolRun run = runTool(browser + " --headless --no-sandbox --disable-gpu --user-data-dir=" + folder.file("profile") +
                          " --dump-dom file://" + page + " 2>/dev/null");
    referee.output = run.output;
    return referee;
}

class CompositingBrowser : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openSceneWindow(); }
    void TearDown() override {
        scene.renderTarget = 0;
        freeSceneTextures();
    }

    // The pair's textures loaded premultiplied, the back layer stored as it is.
    void loadPair(const Pair& pair) {
        resetScene(folder, {0, 0, 0, 255}, {0, 0, 0, 255});
        scene.renderBackground = 0;
        scene.renderTarget = 1;  // GL_RGBA8: an alpha channel whatever the window has
        for (int layer : {0, 1}) {
            const Bytes& c = layer == 0 ? pair.destination : pair.source;
            std::string path = folder.write(layer == 0 ? "back.tga" : "front.tga", solidTga(c.r, c.g, c.b, c.a));
            TextureLayer& drawn = sceneLayer(scene, layer);
            drawn.blend.premultipliedSource = true;
            loadTextureOrWarn(path.c_str(), drawn.textureName, {true});
        }
        scene.back.sourceFactor = sourceFactorRow(GL_ONE);
        scene.back.destinationFactor = destinationFactorRow(GL_ZERO);
    }

    TempFolder folder;
};

TEST_F(CompositingBrowser, EveryOperatorMatchesTheCanvasOfARealBrowser) {
    Referee referee = askTheBrowser(folder);
    ASSERT_NE(referee.output.find("results\n"), std::string::npos)
        << "no answer from chromium (Debian package chromium; scripts/deps.sh installs it):\n" << referee.output;
    ASSERT_NE(referee.output.find("\nend"), std::string::npos) << referee.output;
    int largest[compositingOperatorCount] = {};
    for (int p = 0; p < pairCount; ++p) {
        loadPair(pairs[p]);
        for (int o = 0; o < compositingOperatorCount; ++o) {
            const CompositingOperator& op = CompositingOperators[o];
            SCOPED_TRACE(std::string(op.name) + ", " + pairs[p].what);
            ASSERT_TRUE(applyOperator(scene.front, op));
            renderFrame(0.0);
            float stored[4];
            readTargetPixel(programContext().targets.sides[0], inLayersX, inLayersY, stored);
            int browser[4];
            ASSERT_TRUE(referee.result(op.name, p, browser)) << "the browser gave nothing for it";
            std::string name = op.name;
            int allowed = name == "difference" || name == "exclusion" ? 2 : 1;
            for (int c = 0; c < 4; ++c) {
                int ours = int(std::lround(stored[c] * 255.0f));
                EXPECT_NEAR(ours, browser[c], allowed) << "channel " << c;
                largest[o] = std::max(largest[o], std::abs(ours - browser[c]));
            }
        }
    }
    std::string report = "largest difference from the browser, in 255ths:";
    for (int o = 0; o < compositingOperatorCount; ++o)
        report += std::string(" ") + CompositingOperators[o].name + " " + std::to_string(largest[o]);
    std::printf("%s\n", report.c_str());
}

}  // namespace
