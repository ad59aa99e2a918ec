// The runnable examples run in their own APIs: for a table of blend states on
// solid layers (alpha 0.5 at the back, 0.25 at the front) over a background
// colour, each example is written by the real code from the scene's setup,
// then run (OpenGL and Vulkan compiled by cc and run on Mesa, llvmpipe and
// lavapipe; WebGPU in Node with Dawn on SwiftShader's Vulkan driver; the
// WebGL 2, three.js and canvas pages in one run of headless Chromium on
// SwiftShader; the second colour's WebGL 2 and WebGPU rows on Mesa's OpenGL,
// since SwiftShader has no dual-source blending), and its centre must be the
// pixel Palvane's own frame gives there, drawn with the state the example's
// text can express.
#include "compositing_operators.h"
#include "operators_on_context.h"
#include "desktop_driver.h"
#include "examples.h"
#include "layer_textures.h"
#include "render_window.h"
#include "scene_drawing.h"
#include "scene_window.h"
#include "setup_value.h"
#include "snippet_compiler.h"
#include "target_framebuffer.h"
#include "tga_bytes.h"

#include <GL/glext.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdlib.h>
#include <unistd.h>

namespace {

const std::string tools = PALVANE_NPM_TOOLS;
const char* const swiftShaderIcd = "/usr/lib/chromium/vk_swiftshader_icd.json";
const char* const lavapipeIcd = "/usr/share/vulkan/icd.d/lvp_icd.x86_64.json";  // Mesa's, Debian's mesa-vulkan-drivers

const Bytes layerColours[3] = {{200, 60, 30, 128}, {0, 200, 100, 64}, {40, 40, 220, 128}};
const float background[3] = {0.2f, 0.4f, 0.6f};

LayerBlend straight() {
    LayerBlend b;
    b.colourSource = b.alphaSource = GL_SRC_ALPHA;
    b.colourDestination = b.alphaDestination = GL_ONE_MINUS_SRC_ALPHA;
    return b;
}

// The front layer's texture and sampling, where a case samples a real
// texture: 64 x 64 texels of many colours, every third one transparent
// magenta (the colour filtering must not bring in), at the layer's scale
// and shift, the pair tilted about the vertical by `tilt` degrees.
struct Sampled {
    bool used = false;
    GLenum mag = GL_LINEAR, min = GL_LINEAR, wrap = GL_REPEAT;
    float anisotropy = 1, scale = 1, tilt = 0;
    bool edgeBleed = false;
    float shift[2] = {0.3f, 0.2f};
};
const int sampledSide = 64;

std::vector<unsigned char> sampledTexels() {  // BGRA, the bottom row first, as a TGA holds them
    std::vector<unsigned char> texels;
    for (int y = 0; y < sampledSide; ++y)
        for (int x = 0; x < sampledSide; ++x) {
            if ((x + 2 * y) % 3 == 0)
                texels.insert(texels.end(), {255, 0, 255, 0});
            else
                texels.insert(texels.end(), {std::uint8_t(x * 4), std::uint8_t(255 - y * 4), std::uint8_t((x * y) % 256),
                                             std::uint8_t(128 + (x + y) % 128)});
        }
    return texels;
}

struct Case {
    std::string what;
    std::vector<LayerBlend> blends;  // the back's, the front's, and a third's where there is one
    GLenum target = GL_RGBA8;
    // Where the list is not the order the frame draws: each layer's depth, and the scene's mode.
    std::vector<float> depths = {};
    int sort = SortOff;
    int transparency = AsBlended;
    int oitWeight = 0;  // a row of OitWeights
    Sampled sampled = {};
    // The front layer's second colour, and whether a second texture (two
    // texels a row) takes its place.
    std::vector<float> second = {};
    bool secondTextured = false;
    // The target's samples a pixel, and the front layer drawn by alpha to coverage.
    int samples = 1;
    bool coverage = false;
};

// The examples that draw in the target's samples; the others in one, and say
// so of a layer drawn by alpha to coverage.
bool drawsSamples(ExampleTarget target) { return target == ExampleTarget::OpenGL || target == ExampleTarget::Vulkan; }

// The examples that draw weighted blended OIT themselves; the others draw
// each layer's own state instead, and say so.
bool drawsWeighted(ExampleTarget target) { return target == ExampleTarget::OpenGL || target == ExampleTarget::WebGPU; }

std::vector<Case> cases() {
    std::vector<Case> all;
    auto front = [&](const std::string& what, const LayerBlend& b, GLenum target = GL_RGBA8) {
        all.push_back({what, {straight(), b}, target});
    };
    const GLenum factors[] = {GL_ZERO, GL_ONE, GL_SRC_COLOR, GL_ONE_MINUS_SRC_COLOR, GL_DST_COLOR,
                              GL_ONE_MINUS_DST_COLOR, GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_DST_ALPHA,
                              GL_ONE_MINUS_DST_ALPHA, GL_CONSTANT_COLOR, GL_ONE_MINUS_CONSTANT_COLOR,
                              GL_CONSTANT_ALPHA, GL_ONE_MINUS_CONSTANT_ALPHA, GL_SRC_ALPHA_SATURATE};
    for (GLenum f : factors) {
        LayerBlend b = straight();
        b.constant[0] = 0.1f, b.constant[1] = 0.5f, b.constant[2] = 0.9f, b.constant[3] = 0.3f;
        b.colourSource = b.alphaSource = f;
        front("source factor " + std::to_string(f), b);
        if (f == GL_SRC_ALPHA_SATURATE) continue;  // a source factor alone in GL
        b = straight();
        b.constant[0] = 0.1f, b.constant[1] = 0.5f, b.constant[2] = 0.9f, b.constant[3] = 0.3f;
        b.colourDestination = b.alphaDestination = f;
        front("destination factor " + std::to_string(f), b);
    }
    for (GLenum e : {GL_FUNC_ADD, GL_FUNC_SUBTRACT, GL_FUNC_REVERSE_SUBTRACT, GL_MIN, GL_MAX}) {
        LayerBlend b = straight();
        b.colourDestination = b.alphaDestination = GL_ONE;
        b.colourEquation = b.alphaEquation = e;
        front("equation " + std::to_string(e), b);
    }
    LayerBlend separate = straight();
    separate.alphaLinked = false;
    separate.alphaSource = GL_ONE;
    separate.alphaDestination = GL_ZERO;
    separate.alphaEquation = GL_FUNC_REVERSE_SUBTRACT;
    front("separate alpha", separate);
    LayerBlend premultiplied = straight();
    premultiplied.colourSource = premultiplied.alphaSource = GL_ONE;
    premultiplied.premultipliedSource = true;
    front("premultiplied texture", premultiplied);
    LayerBlend logic = straight();
    logic.logicOp = GL_XOR;
    front("logic op GL_XOR", logic);
    LayerBlend masked = straight();
    masked.writeMask[1] = false;
    masked.writeMask[3] = false;
    front("write mask R, B", masked);
    all.push_back({"three layers", {straight(), straight(), premultiplied}, GL_RGBA8});
    LayerBlend multiply = premultiplied;
    multiply.colourEquation = multiply.alphaEquation = GL_MULTIPLY_KHR;
    front("advanced equation GL_MULTIPLY_KHR", multiply);
    front("straight alpha in GL_SRGB8_ALPHA8", straight(), GL_SRGB8_ALPHA8);
    front("straight alpha in GL_RGBA16F", straight(), GL_RGBA16F);
    LayerBlend add = straight();
    add.colourSource = add.alphaSource = GL_ONE;
    add.colourDestination = add.alphaDestination = GL_ONE;
    front("GL_ONE, GL_ONE past 1 in GL_RGBA16F", add, GL_RGBA16F);
    // The third layer lies behind the back one: sorted, it is drawn first.
    all.push_back({"sorted back to front", {straight(), straight(), straight()}, GL_RGBA8, {0.0f, 0.1f, -0.1f},
                   SortBackToFront});
    // Weighted blended, with the constant weight and with one of the eye
    // distance's and one of the window depth's.
    all.push_back({"weighted blended", {straight(), straight(), straight()}, GL_RGBA8, {}, SortOff, WeightedBlended});
    all.push_back({"weighted blended, equation 7", {straight(), straight(), straight()}, GL_RGBA8, {0.0f, 2.0f, 5.0f},
                   SortOff, WeightedBlended, 1});
    all.push_back({"weighted blended, equation 10 in GL_RGBA16F", {straight(), straight(), straight()}, GL_RGBA16F,
                   {0.0f, 2.0f, 5.0f}, SortOff, WeightedBlended, 4});
    // The front layer's texture sampled: magnified (scale 4: 16 pixels a
    // texel), minified (scale 0.1: 2.5 texels a pixel), at its left edge
    // where the wrap brings in the opposite side, tilted.
    auto sampled = [&](const std::string& what, Sampled how, LayerBlend front = straight()) {
        how.used = true;
        all.push_back({"sampling: " + what, {straight(), front}, GL_RGBA8, {}, SortOff, AsBlended, 0, how});
    };
    for (GLenum mag : {GL_NEAREST, GL_LINEAR}) {
        Sampled how;
        how.mag = mag, how.scale = 4;
        sampled("mag filter " + std::to_string(mag), how);
    }
    for (GLenum min : {GL_NEAREST, GL_LINEAR, GL_NEAREST_MIPMAP_NEAREST, GL_LINEAR_MIPMAP_NEAREST,
                       GL_NEAREST_MIPMAP_LINEAR, GL_LINEAR_MIPMAP_LINEAR}) {
        Sampled how;
        how.min = min, how.scale = 0.1f;
        sampled("min filter " + std::to_string(min), how);
    }
    for (GLenum wrap : {GL_CLAMP_TO_EDGE, GL_REPEAT, GL_MIRRORED_REPEAT}) {
        Sampled how;
        how.wrap = wrap, how.scale = 4;
        how.shift[0] = 40.0f - 0.02f;  // the left edge a quarter of a pixel left of the centre's pixel
        sampled("wrap " + std::to_string(wrap), how);
    }
    Sampled tilted;
    tilted.min = GL_LINEAR_MIPMAP_LINEAR, tilted.scale = 0.2f, tilted.tilt = 70;
    sampled("tilted, mipmapped", tilted);
    tilted.anisotropy = 8;
    sampled("tilted, anisotropy 8", tilted);
    Sampled bled;
    bled.scale = 4, bled.edgeBleed = true;
    sampled("edge bleed", bled);
    sampled("edge bleed, mipmapped", [&] { Sampled m = bled; m.scale = 0.1f, m.min = GL_LINEAR_MIPMAP_LINEAR; return m; }());
    Sampled onLoad;
    onLoad.scale = 4;
    sampled("premultiplied texture", onLoad, premultiplied);
    onLoad.scale = 0.1f, onLoad.min = GL_LINEAR_MIPMAP_LINEAR;
    sampled("premultiplied texture, mipmapped", onLoad, premultiplied);
    // Dual-source: subpixel text's pair and tinted glass's, over the second
    // colour; subpixel text over a second texture, magnified across its texels.
    LayerBlend subpixel = straight(), glass = straight();
    subpixel.colourSource = subpixel.alphaSource = GL_SRC1_COLOR;
    subpixel.colourDestination = subpixel.alphaDestination = GL_ONE_MINUS_SRC1_COLOR;
    glass.colourSource = glass.alphaSource = GL_ONE;
    glass.colourDestination = glass.alphaDestination = GL_SRC1_COLOR;
    Case dual{"dual-source: subpixel text", {straight(), subpixel}, GL_RGBA8};
    dual.second = {0.9f, 0.4f, 0.1f, 0.6f};
    all.push_back(dual);
    dual.what = "dual-source: tinted glass", dual.blends = {straight(), glass};
    all.push_back(dual);
    dual.what = "dual-source: subpixel text over a second texture", dual.blends = {straight(), subpixel};
    dual.secondTextured = true;
    dual.sampled.used = true, dual.sampled.scale = 4;
    all.push_back(dual);
    // Alpha to coverage in 4 samples: the front's alpha of 64 covers 2 of them.
    for (GLenum target : {GLenum(GL_RGBA8), GLenum(GL_RGBA16F)}) {
        Case covered{std::string("alpha to coverage in 4 samples of ") + (target == GL_RGBA8 ? "GL_RGBA8" : "GL_RGBA16F"),
                     {straight(), straight()}, target};
        covered.samples = 4, covered.coverage = true;
        all.push_back(covered);
    }
    return all;
}

const TargetFormat& formatOf(GLenum internalFormat) {
    for (const TargetFormat& f : TargetFormats)
        if (f.internalFormat == internalFormat) return f;
    return TargetFormats[1];
}

int formatRow(GLenum internalFormat) { return int(&formatOf(internalFormat) - TargetFormats); }

// What the example's own text draws: the canvas only its operator (the one that
// gives a straight state's colour, source-over where none does), on
// premultiplied colour in 8 bits; WebGL, WebGPU
// and three.js have no logic op (GL and Vulkan do) and blend instead; three.js masks all
// channels or none.
LayerBlend drawnBy(ExampleTarget target, const LayerBlend& blend) {
    if (target == ExampleTarget::Canvas) {
        bool alphaExact = true;
        int found = canvasOperatorOf(blend, &alphaExact);
        for (int i = 0; found < 0 && i < compositingOperatorCount; ++i)
            if (std::string(CompositingOperators[i].name) == "source-over") found = i;
        TextureLayer drawn;
        EXPECT_TRUE(applyOperator(drawn, CompositingOperators[found])) << CompositingOperators[found].name;
        return drawn.blend;
    }
    LayerBlend b = blend;
    if (target != ExampleTarget::OpenGL && target != ExampleTarget::Vulkan) b.logicOp = 0;
    // Without advanced equations: source-over on the premultiplied colour.
    if (isAdvancedEquation(b.colourEquation) && target != ExampleTarget::OpenGL && target != ExampleTarget::Vulkan) {
        b.colourEquation = b.alphaEquation = GL_FUNC_ADD;
        b.colourSource = b.alphaSource = GL_ONE;
        b.colourDestination = b.alphaDestination = GL_ONE_MINUS_SRC_ALPHA;
    }
    // three.js writes every channel or none.
    bool any = std::find(b.writeMask, b.writeMask + 4, true) != b.writeMask + 4;
    if (target == ExampleTarget::ThreeJs) std::fill(b.writeMask, b.writeMask + 4, any);
    return b;
}

GLenum drawnFormat(ExampleTarget target, GLenum format) { return target == ExampleTarget::Canvas ? GL_RGBA8 : format; }

struct Centre {
    bool read = false;
    double v[4] = {0, 0, 0, 0};
};

Centre centreIn(const std::string& output) {
    Centre c;
    std::size_t at = output.find("centre: ");
    if (at == std::string::npos) return c;
    std::istringstream in(output.substr(at + 8));
    c.read = bool(in >> c.v[0] >> c.v[1] >> c.v[2] >> c.v[3]);
    return c;
}

class ExampleRun : public ::testing::Test {
protected:
    static void SetUpTestSuite() { openSceneWindow(); }
    void TearDown() override {
        for (int i = minLayerCount; i < scene.layerCount; ++i) glDeleteTextures(1, &sceneLayer(scene, i).textureName);
        scene.layerCount = minLayerCount;
        freeSceneTextures();
    }

    // The case's layers in the scene record: solid TGA files, read as the program reads them.
    void makeScene(const std::vector<LayerBlend>& blends, const Case& mode = Case()) {
        resetScene(folder, {0, 0, 0, 255}, {0, 0, 0, 255});
        scene.renderBackground = 0;
        scene.sort = mode.sort;
        scene.transparency = mode.transparency;
        scene.oitWeight = mode.oitWeight;
        std::copy(background, background + 3, scene.backgroundColor);
        if (mode.sampled.tilt != 0) {  // the pair turned about the vertical
            float turn = mode.sampled.tilt * float(M_PI) / 180.0f;
            std::fill(scene.rotation, scene.rotation + 16, 0.0f);
            scene.rotation[0] = scene.rotation[10] = std::cos(turn);
            scene.rotation[8] = std::sin(turn), scene.rotation[2] = -std::sin(turn);
            scene.rotation[5] = scene.rotation[15] = 1.0f;
        }
        scene.layerCount = int(blends.size());
        for (int i = 0; i < scene.layerCount; ++i) {
            TextureLayer& layer = sceneLayer(scene, i);
            if (i >= minLayerCount) {
                static_cast<LayerSetup&>(layer) = LayerSetup();
                glGenTextures(1, &layer.textureName);
                layer.depth = layerDepthStep * float(i);
            }
            if (std::size_t(i) < mode.depths.size()) layer.depth = mode.depths[std::size_t(i)];
            layer.blend = blends[std::size_t(i)];
            rowsFollowStage(layer);
            const Bytes& c = layerColours[i];
            TgaFields fields;
            fields.depth = 32;
            std::vector<unsigned char> pixels;
            const Sampled& how = mode.sampled;
            if (i == 1 && how.used) {  // the others solid
                fields.width = fields.height = sampledSide;
                pixels = sampledTexels();
                layer.magFilter = how.mag, layer.minFilter = how.min, layer.wrap = how.wrap;
                layer.anisotropy = how.anisotropy, layer.scale = how.scale, layer.edgeBleed = how.edgeBleed;
                std::copy(how.shift, how.shift + 2, layer.shift);
            }
            if (i == 1) {
                layer.alphaToCoverage = mode.coverage;
                if (!mode.second.empty()) std::copy(mode.second.begin(), mode.second.end(), layer.secondColour);
                layer.secondTexture[0] = '\0';
                if (mode.secondTextured) {
                    TgaFields two;
                    two.depth = 32;
                    std::vector<unsigned char> texels = {255, 0, 64, 255, 0, 255, 192, 200};  // BGRA, a row
                    texels.insert(texels.end(), texels.begin(), texels.end());
                    std::string coverage = folder.write("second.tga", tgaFile(two, texels));
                    std::snprintf(layer.secondTexture, sizeof layer.secondTexture, "%s", coverage.c_str());
                }
            }
            for (int p = 0; !(i == 1 && how.used) && p < 4; ++p)
                pixels.insert(pixels.end(), {std::uint8_t(c.b), std::uint8_t(c.g), std::uint8_t(c.r), std::uint8_t(c.a)});
            std::string path = folder.write("layer" + std::to_string(i) + ".tga", tgaFile(fields, pixels));
            std::snprintf(layer.texturePath, sizeof layer.texturePath, "%s", path.c_str());
            reloadLayerTexture(scene, i);
        }
    }

    // Palvane's frame at the layers' centre, in a target of that format.
    Centre palvanePixel(GLenum internalFormat, int samples = 1) {
        scene.renderTarget = formatRow(internalFormat);
        renderFrame(0.0);
        const char* problem = "";
        Centre c;
        if (!prepareTarget(drawn, formatOf(internalFormat), samples, 700, 600, &problem)) return c;
        beginTargetDrawing(drawn);
        drawScene(scene);
        endTargetDrawing(drawn);
        float m[16], p[16];
        layerModelView(scene, 0, m);
        glGetFloatv(GL_PROJECTION_MATRIX, p);
        float clip[4];
        for (int r = 0; r < 4; ++r) clip[r] = p[8 + r] * m[14] + p[12 + r] + p[r] * m[12] + p[4 + r] * m[13];
        int x = int((clip[0] / clip[3] + 1.0f) * 0.5f * 700.0f), y = int((clip[1] / clip[3] + 1.0f) * 0.5f * 600.0f);
        float rgba[4];
        readTargetPixel(drawn, x, y, rgba);
        bool floating = formatOf(internalFormat).floating;
        for (int ch = 0; ch < 4; ++ch) c.v[ch] = floating ? double(rgba[ch]) : std::lround(double(rgba[ch]) * 255.0);
        c.read = true;
        scene.renderTarget = 0;
        return c;
    }

    TempFolder folder;
    DrawTarget drawn;
};

TEST_F(ExampleRun, EveryExampleGivesPalvanesPixel) {
    ASSERT_TRUE(std::filesystem::exists(tools + "/node_modules/webgpu")) << "no npm test tools: scripts/npm_tools.sh";
    ASSERT_FALSE(programOnPath("chromium").empty()) << "no chromium";
    // Beside node_modules, so that 'webgpu' resolves as in a user's project.
    std::string pattern = tools + "/example-XXXXXX";
    std::string here = mkdtemp(pattern.data());
    struct Run {
        std::string what, file;
        ExampleTarget target;
        Centre want;
        bool floating;
        Sampled sampled;
    };
    auto isDualSource = [](const Run& run) { return run.what.rfind("dual-source", 0) == 0; };
    // Dawn on SwiftShader has no dual-source-blending; its OpenGL backend on
    // Mesa has, for an adapter of the compatibility level. A copy of the
    // WebGPU example asks for that one, the rest of it as written.
    auto onDawnsOpenGl = [](const std::string& file) {
        std::string text = fileText(file);
        std::string copy = file + ".gl.mjs";
        for (const auto& [from, to] :
             {std::make_pair(std::string("dawn.create([])"), std::string("dawn.create([\"backend=opengles\"])")),
              std::make_pair(std::string("gpu.requestAdapter()"),
                             std::string("gpu.requestAdapter({ featureLevel: \"compatibility\" })"))}) {
            std::size_t at = text.find(from);
            EXPECT_NE(at, std::string::npos) << from << " not in " << file;
            if (at != std::string::npos) text.replace(at, from.size(), to);
        }
        writeFile(copy, text);
        return copy;
    };
    std::vector<Run> runs;
    std::map<std::string, Centre> references;
    std::vector<Case> all = cases();
    for (std::size_t n = 0; n < all.size(); ++n) {
        const Case& c = all[n];
        for (const ExampleTargetEntry& entry : ExampleTargets) {
            std::vector<LayerBlend> blends;
            for (const LayerBlend& b : c.blends) blends.push_back(drawnBy(entry.target, b));
            GLenum format = drawnFormat(entry.target, c.target);
            // Targets that draw the same state share Palvane's frame.
            // Palvane's frame of what the example draws: in the scene's order, each layer's own state,
            // or weighted blended where the example draws that.
            Case drawnMode = c;
            if (!drawsWeighted(entry.target)) drawnMode.transparency = AsBlended;
            std::string key = std::to_string(format) + " samples " +
                              std::to_string(drawsSamples(entry.target) ? c.samples : 1) + " sort " + std::to_string(c.sort) + " transparency " +
                              std::to_string(drawnMode.transparency) + " weight " + std::to_string(c.oitWeight);
            for (float d : c.depths) key += " " + std::to_string(d);
            if (c.sampled.used || !c.second.empty()) key += " " + c.what;  // each samples its own way
            for (const LayerBlend& b : blends) key += " " + std::string(reinterpret_cast<const char*>(&b), sizeof b);
            auto known = references.find(key);
            if (known == references.end()) {
                makeScene(blends, drawnMode);
                known = references.emplace(key, palvanePixel(format, drawsSamples(entry.target) ? c.samples : 1)).first;
            }
            Centre want = known->second;
            ASSERT_TRUE(want.read) << c.what << ": " << formatOf(format).label << " refused";
            // The example itself from the case's own state.
            makeScene(c.blends, c);
            scene.renderTarget = formatRow(c.target);
            scene.targetSamples = c.samples;
            std::string file = here + "/case" + std::to_string(n) + "-" + entry.name + entry.extension;
            std::string problem;
            ASSERT_TRUE(writeExampleFile(entry.name, setupOf(scene), file, &problem)) << problem;
            scene.renderTarget = 0;
            scene.targetSamples = 1;
            // WebGPU blends rgba16float for a float target: the stored values are those Palvane's are.
            runs.push_back({c.what, file, entry.target, want, formatOf(format).floating, c.sampled});
        }
    }

    // A job each C example (compiled, then run), three for the modules, one for
    // each browser's pages; three at a time at a lower priority, so that the
    // tests beside this one, waiting on windows, draw first.
    std::vector<std::string> cJobs;
    // SwiftShader gives WebGL 2 no WEBGL_blend_func_extended: the dual-source
    // pages go to a browser of their own, on ANGLE over Mesa's OpenGL, which has it.
    const std::string driverStart = "<!doctype html><pre id=\"results\"></pre>\n";
    std::string driver = driverStart, dualDriver = driverStart, modules[3];
    for (const Run& run : runs) {
        if (run.target == ExampleTarget::OpenGL)
            cJobs.push_back("{ cc -w -include " + here + "/gl-first.h " + run.file + " -lGL -lglut -o " + run.file + ".bin && " + run.file + ".bin; } >" +
                            run.file + ".out 2>&1");
        else if (run.target == ExampleTarget::Vulkan)
            cJobs.push_back("{ cc -w -include " + here + "/vulkan-first.h " + run.file + " -lvulkan -lm -o " + run.file + ".bin && VK_ICD_FILENAMES=" +
                            lavapipeIcd + " " + run.file + ".bin; } >" + run.file + ".out 2>&1");
        else if (run.target == ExampleTarget::WebGPU && isDualSource(run))
            modules[2] += " " + onDawnsOpenGl(run.file);
        else if (run.target == ExampleTarget::WebGPU)
            modules[modules[0].size() <= modules[1].size() ? 0 : 1] += " " + run.file;
        else
            (run.target == ExampleTarget::WebGL2 && isDualSource(run) ? dualDriver : driver) +=
                "<iframe src=\"" + std::filesystem::path(run.file).filename().string() + "\"></iframe>\n";
    }
    const std::string results = "<script>\nwindow.addEventListener('load', () => {\n  const lines = [];\n"
              "  for (const frame of document.querySelectorAll('iframe')) {\n"
              "    const centre = frame.contentDocument && frame.contentDocument.getElementById('centre');\n"
              "    lines.push(frame.getAttribute('src') + ' ' + (centre ? centre.textContent : '(none)'));\n"
              "  }\n  document.getElementById('results').textContent = lines.join('\\n');\n});\n</script>\n";
    writeFile(here + "/driver.html", driver + results);
    writeFile(here + "/dual-driver.html", dualDriver + results);
    for (const char* file : {"three.module.js", "three.core.js"})
        std::filesystem::copy_file(tools + "/node_modules/three/build/" + file, here + "/" + file);
    // Node and Dawn start once for half the modules each, which run in turn as
    // `node FILE` runs one, but for the exit each ends with.
    writeFile(here + "/modules.mjs",
              "const exit = process.exit.bind(process);\n"
              "process.exit = () => {};\n"
              "for (const file of process.argv.slice(2)) {\n"
              "  console.log(`example: ${file}`);\n"
              "  try { await import(file); } catch (e) { console.log(`failed: ${e}`); }\n"
              "}\n"
              "exit(0);\n");
    auto browser = [&](const std::string& angle, const std::string& page) {
        // Mesa's llvmpipe is on Chromium's GPU blocklist.
        return "chromium --headless --no-sandbox --use-angle=" + angle + " --enable-unsafe-swiftshader --ignore-gpu-blocklist "
               "--allow-file-access-from-files --disable-background-networking --disable-component-update "
               "--disable-sync --no-first-run --user-data-dir=" + here + "/profile-" + page + " --dump-dom file://" + here +
               "/" + page + ".html >" + here + "/" + page + ".out 2>/dev/null";
    };
    std::vector<std::string> jobs = {browser("swiftshader", "driver"), browser("gl", "dual-driver")};
    // The third on Dawn's OpenGL backend, through Mesa's EGL without a display.
    for (int m = 0; m < 3; ++m)
        if (!modules[m].empty())
            jobs.push_back((m < 2 ? std::string("VK_ICD_FILENAMES=") + swiftShaderIcd : std::string("EGL_PLATFORM=surfaceless")) +
                           " node " + here + "/modules.mjs" + modules[m] + " >" + here + "/modules" + std::to_string(m) +
                           ".out 2>/dev/null");
    jobs.insert(jobs.end(), cJobs.begin(), cJobs.end());
    char name[32];
    for (std::size_t j = 0; j < jobs.size(); ++j) {
        std::snprintf(name, sizeof name, "/job-%03zu.sh", j);
        writeFile(here + name, jobs[j] + "\n");
    }
    // The headers every C example starts with, parsed once: each example's
    // own #include of them is then skipped by their guards.
    writeFile(here + "/gl-first.h", "#define GL_GLEXT_PROTOTYPES\n#include <GL/freeglut.h>\n#include <GL/glext.h>\n");
    writeFile(here + "/vulkan-first.h", "#include <vulkan/vulkan.h>\n");
    runTool("cd " + here + " && cc -x c-header gl-first.h -o gl-first.h.gch & cd " + here +
            " && cc -x c-header vulkan-first.h -o vulkan-first.h.gch & wait");
    runTool("ls " + here + "/job-*.sh | xargs -P 3 -n 1 sh");
    std::string pages = runTool("cat " + here + "/driver.out " + here + "/dual-driver.out").output;
    std::string moduleOutput =
        runTool("cat " + here + "/modules0.out " + here + "/modules1.out " + here + "/modules2.out 2>/dev/null").output;

    for (const Run& run : runs) {
        std::string name = std::filesystem::path(run.file).filename().string();
        SCOPED_TRACE(run.what + ", " + name);
        std::string output;
        if (run.target == ExampleTarget::OpenGL || run.target == ExampleTarget::Vulkan) {
            output = runTool("cat " + run.file + ".out").output;
        } else if (run.target == ExampleTarget::WebGPU) {
            std::string ran = isDualSource(run) ? run.file + ".gl.mjs" : run.file;
            std::size_t at = moduleOutput.find("example: " + ran + "\n");
            std::size_t end = at == std::string::npos ? at : moduleOutput.find("example: ", at + 1);
            output = at == std::string::npos ? "" : moduleOutput.substr(at, end == std::string::npos ? end : end - at);
        } else {
            std::size_t at = pages.find(name + " ");
            output = at == std::string::npos ? "" : pages.substr(at, pages.find('\n', at) - at);
        }
        // A state the target cannot express is said at the top of the file.
        bool said = fileText(run.file).find("Not as Palvane draws it") != std::string::npos;
        if (run.what == "logic op GL_XOR") {
            EXPECT_EQ(said, run.target != ExampleTarget::OpenGL && run.target != ExampleTarget::Vulkan);
        }
        if (run.what.rfind("weighted blended", 0) == 0) {
            EXPECT_EQ(said, !drawsWeighted(run.target));
            EXPECT_EQ(fileText(run.file).find("weighted blended transparency") != std::string::npos,
                      !drawsWeighted(run.target));
        }
        // The OpenGL and Vulkan examples sample on Mesa, as Palvane does; the
        // others on SwiftShader, whose level of detail GL lets differ a little,
        // and whose anisotropic filtering is its own, as the examples say.
        const Sampled& how = run.sampled;
        bool onMesa = run.target == ExampleTarget::OpenGL || run.target == ExampleTarget::Vulkan;
        if (how.used && how.anisotropy > 1) {
            EXPECT_NE(fileText(run.file).find("anisotropic filtering is each driver's own"), std::string::npos);
            if (!onMesa) continue;
        }
        bool flat = run.target == ExampleTarget::Canvas || run.target == ExampleTarget::ThreeJs;
        if (how.used && how.tilt != 0 && flat) {
            EXPECT_TRUE(said);
            continue;
        }
        if (run.what.rfind("alpha to coverage", 0) == 0 && !drawsSamples(run.target)) {
            EXPECT_TRUE(said) << fileText(run.file).substr(0, 1500);
            continue;
        }
        // OpenGL's, Vulkan's, WebGL 2's and WebGPU's examples write the second colour; the others say so.
        // WebGL 2's and WebGPU's run where the device has the feature (ANGLE and Dawn over Mesa's OpenGL).
        EXPECT_EQ(output.find("this device has no WEBGL_blend_func_extended"), std::string::npos) << output;
        EXPECT_EQ(output.find("this device has no dual-source-blending"), std::string::npos) << output;
        if (isDualSource(run) && run.target != ExampleTarget::OpenGL &&
            run.target != ExampleTarget::Vulkan && run.target != ExampleTarget::WebGL2 && run.target != ExampleTarget::WebGPU) {
            EXPECT_TRUE(said) << fileText(run.file).substr(0, 1500);
            continue;
        }
        // The canvas only smooths or not, on premultiplied colour, and says
        // so of a texture of many colours: it gives Palvane's pixel where the
        // filter is nearest without mipmaps.
        if (how.used && run.target == ExampleTarget::Canvas) {
            EXPECT_TRUE(said);
            if (!(how.scale > 1 ? how.mag == GL_NEAREST : how.min == GL_NEAREST)) continue;
        }
        // A device without the extension says so instead (Mesa's lavapipe has none).
        if (run.target == ExampleTarget::Vulkan && output.find("no VK_EXT_blend_operation_advanced") != std::string::npos)
            continue;
        Centre got = centreIn(output);
        ASSERT_TRUE(got.read) << "no centre from the example:\n" << output.substr(0, 2000);
        for (int ch = 0; ch < 4; ++ch) {
            // A half float's step at the value, or one of 255.
            double near = run.floating ? std::max(1e-3, std::fabs(run.want.v[ch]) / 1024.0)
                          : how.used && !onMesa && isMipmapFilter(how.min) ? 2.0 : 1.0;
            EXPECT_NEAR(got.v[ch], run.want.v[ch], near) << "channel " << ch << ": " << output;
        }
    }
    std::filesystem::remove_all(here);
}

// The SPIR-V the Vulkan example embeds is its shaders' source compiled.
// Without a Vulkan driver for Dawn, the WebGPU example says what is missing
// and how to give Node one, and exits 1.
TEST_F(ExampleRun, AWebGpuExampleWithoutAnAdapterSaysHowToGiveNodeOne) {
    ASSERT_TRUE(std::filesystem::exists(tools + "/node_modules/webgpu")) << "no npm test tools: scripts/npm_tools.sh";
    makeScene({straight(), straight()});
    // Beside node_modules, as in a user's project.
    std::string file = tools + "/no-adapter-" + std::to_string(getpid()) + ".mjs";
    std::string problem;
    ASSERT_TRUE(writeExampleFile("webgpu", setupOf(scene), file, &problem)) << problem;
    ToolRun run = runTool("VK_ICD_FILENAMES=/nonexistent.json node " + file);
    std::filesystem::remove(file);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("no WebGPU adapter was found: give Node's webgpu package a Vulkan driver, as "
                              "VK_ICD_FILENAMES="),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("TypeError"), std::string::npos) << run.output;
}

// On a device without dual-source blending (Dawn on SwiftShader), a WebGPU
// example with SRC1 factors says which feature it lacks and exits 1.
TEST_F(ExampleRun, AWebGpuExampleOnADeviceWithoutDualSourceBlendingSaysSo) {
    ASSERT_TRUE(std::filesystem::exists(tools + "/node_modules/webgpu")) << "no npm test tools: scripts/npm_tools.sh";
    LayerBlend subpixel = straight();
    subpixel.colourSource = subpixel.alphaSource = GL_SRC1_COLOR;
    subpixel.colourDestination = subpixel.alphaDestination = GL_ONE_MINUS_SRC1_COLOR;
    makeScene({straight(), subpixel});
    std::string file = tools + "/no-dual-" + std::to_string(getpid()) + ".mjs";  // beside node_modules
    std::string problem;
    ASSERT_TRUE(writeExampleFile("webgpu", setupOf(scene), file, &problem)) << problem;
    ToolRun run = runTool(std::string("VK_ICD_FILENAMES=") + swiftShaderIcd + " node " + file + " 2>&1");
    std::filesystem::remove(file);
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("this device has no dual-source-blending, which a layer's SRC1 factors need"),
              std::string::npos)
        << run.output;
    EXPECT_EQ(run.output.find("centre:"), std::string::npos) << run.output;
}

TEST(ExampleVulkanShaders, TheEmbeddedWordsAreTheShadersCompiled) {
    ASSERT_FALSE(programOnPath("glslangValidator").empty()) << "no glslangValidator: Debian's glslang-tools";
    TempFolder folder;
    std::string shaders = std::string(PALVANE_SOURCE) + "/apis/shaders/";
    ToolRun run = runTool("cd " + folder.path() + " && glslangValidator -V --vn quadVertex -o quad.h " + shaders +
                          "quad.vert && glslangValidator -V --vn texelFragment -o texel.h " + shaders +
                          "texel.frag && glslangValidator -V --vn texelDualFragment -o texel_dual.h " + shaders +
                          "texel_dual.frag");
    ASSERT_EQ(run.status, 0) << run.output;
    std::string embedded = fileText(std::string(PALVANE_SOURCE) + "/apis/vulkan_shader_words.h");
    for (const char* header : {"quad.h", "texel.h", "texel_dual.h"}) {
        std::string compiled = fileText(folder.file(header));
        std::size_t start = compiled.find("const uint32_t");
        ASSERT_NE(start, std::string::npos) << compiled;
        EXPECT_NE(embedded.find(compiled.substr(start)), std::string::npos) << header << " differs: compile it again";
    }
}

}  // namespace
