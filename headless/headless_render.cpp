/*
 * Draws one frame off screen and either writes it to a file, with optional pixel checks, or prints
 * how one pixel came about. Both entry points go through drawFrame, which reads the scene, opens
 * the context, makes a framebuffer in place of the window's and draws into it; the Frame it fills
 * is what the later steps read. Pixel positions arrive counted from the top left, while GL counts
 * rows from the bottom, so each read turns y over using the full window height. The define must
 * stand before the first GL header for the framebuffer functions to be declared.
 */
#define GL_GLEXT_PROTOTYPES
#include "headless_render.h"

#include "current_directory.h"
#include "egl_context.h"
#include "frame_saving.h"
#include "layer_blend.h"
#include "layer_textures.h"
#include "loupe.h"
#include "pair_grid.h"
#include "pixel_inspector.h"
#include "pixel_json.h"
#include "pixel_stages.h"
#include "readout.h"
#include "render_target_view.h"
#include "scene_drawing.h"
#include "scene_mode.h"
#include "scene_rect.h"
#include "scene_targets.h"
#include "scene_view.h"
#include "setup_file.h"
#include "texture_image.h"
#include "texture_path.h"

#include <GL/glext.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <strings.h>
#include <tuple>
#include <vector>

namespace {

const int startWidth = 700, startHeight = 600;  // the render window as it opens

// Gives the exit code 2, which keeps a run that could not be done apart from one whose checks
// failed, which gives 1.
int refused(const std::string& reason) {
    std::fprintf(stderr, "palvane: %s\n", reason.c_str());
    return 2;
}

bool endsWith(const std::string& path, const char* extension) {
    std::size_t length = std::string(extension).size();
    return path.size() > length && strcasecmp(path.c_str() + path.size() - length, extension) == 0;
}

// The scene the window would start with: the setup's, or the default one on
// the current folder's textures.
bool startingScene(const std::string& setupPath, SceneState* scene, std::string* problem) {
    *scene = sceneDefaults;
    // The defaults are already in place, so without a setup only the folder and the two texture
    // paths need filling in.
    if (setupPath.empty()) {
        if (!readCurrentDirectory(scene->textureFolder, sizeof scene->textureFolder)) {
            *problem = "the current folder cannot be read";
            return false;
        }
        composeTexturePath(scene->textureFolder, scene->back.texturePath, "back.tga");
        composeTexturePath(scene->textureFolder, scene->front.texturePath, "front.tga");
        return true;
    }
    Setup setup;
    std::string reason;
    std::vector<std::string> unknown;
    if (!readSetupFile(setupPath, &setup, &reason, &unknown)) {
        *problem = setupPath + ": " + reason;
        return false;
    }
    // Reached only after the whole setup was read, so a refused file puts nothing into the scene.
    putSetup(*scene, setup);
    return true;
}

// The window's framebuffer, made: colour as the window's and a depth buffer.
GLuint windowStandIn(int width, int height) {
    // Returns 0 when the framebuffer is incomplete. On success it is left bound, and its
    // attachments must live as long as the frame is drawn and read.
    GLuint framebuffer = 0, colour = 0, depth = 0;
    glGenRenderbuffers(1, &colour);
    glBindRenderbuffer(GL_RENDERBUFFER, colour);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &depth);
    glBindRenderbuffer(GL_RENDERBUFFER, depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, colour);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE ? framebuffer : 0;
}

// The layers' textures read as the window reads them; one that cannot be is
// said, and the scene drawn without it, as the window draws on after its box.
void loadTextures(SceneState& scene) {
    // Needs the context current. A failed load only warns, so the run goes on and can still end
    // with 0.
    for (int i = 0; i < scene.layerCount; ++i) {
        TextureLayer& layer = sceneLayer(scene, i);
        glGenTextures(1, &layer.textureName);
        std::string reason;
        // The first texture is loaded with the layer's own treatment, the second one below with
        // the default.
        if (loadTexture(layer.texturePath, layer.textureName, &reason, textureTreatmentOf(layer)) != Loaded)
            std::fprintf(stderr, "palvane: warning: %s's texture was not loaded (%s): %s\n", layerName(i).c_str(),
                         reason.c_str(), layer.texturePath);
        // An empty path means the layer has no second texture, so no name is made for it.
        if (layer.secondTexture[0] != '\0') {
            glGenTextures(1, &layer.secondTextureName);
            if (loadTexture(layer.secondTexture, layer.secondTextureName, &reason, {}) != Loaded)
                std::fprintf(stderr, "palvane: warning: %s's second texture was not loaded (%s): %s\n",
                             layerName(i).c_str(), reason.c_str(), layer.secondTexture);
        }
        settleLayerRows(layer);
    }
}

// The scene's part of the window, top row first, as s takes it.
SceneImage shownScene(int width, int height) {
    SceneRect area = sceneRect(width, height);
    SceneImage image;
    image.width = area.width;
    image.height = area.height;
    std::size_t rowBytes = std::size_t(area.width) * 3;
    // Rows are packed with no padding, three bytes a pixel, which the pack alignment below has to
    // match.
    std::vector<unsigned char> bottomFirst(rowBytes * std::size_t(area.height));
    // GL's default alignment of 4 would pad rows: at a width of 5 a row would take 16 bytes, not
    // 15, overrunning the buffer and slanting the picture.
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(area.x, area.y, area.width, area.height, GL_RGB, GL_UNSIGNED_BYTE, bottomFirst.data());
    image.rgb.resize(bottomFirst.size());
    // GL gives the bottom row first and the image wants the top one first: with 3 rows, row 0 is
    // copied from row 2.
    for (int y = 0; y < area.height; ++y)
        std::copy_n(bottomFirst.data() + rowBytes * std::size_t(area.height - 1 - y), rowBytes,
                    image.rgb.data() + rowBytes * std::size_t(y));
    return image;
}

// The frame as the window draws it, on a context of its own: what it needs to
// be read back, written or taken apart.
struct Frame {
    SceneState scene;
    // The scene's render targets, kept after drawing because the stored values and the pixel's
    // stages are read from them.
    SceneTargets targets;
    // The framebuffer that stands for the window; 0 until drawFrame has succeeded.
    GLuint window = 0;
    // The height includes the panel below the scene, so it is larger than the height asked for.
    int width = 0, windowHeight = 0;
    bool grid = false;  // a layer's grid drawn instead of the scene
};

// False with *problem for what cannot be drawn.
bool drawFrame(const HeadlessRequest& line, Frame* frame, std::string* problem) {
    // The steps build on each other: the setup is read before any GL is touched, so a bad one is
    // refused without a context, and the size limit, framebuffer and textures all need the context
    // open. The frame's window fields are filled last, so they hold only after a true return.
    SceneState& scene = frame->scene;
    if (!startingScene(line.setup, &scene, problem)) return false;
    if (!openHeadlessContext(problem)) return false;
    SceneRect start = sceneRect(startWidth, startHeight);
    int width = line.width, height = line.height;
    // A width of 0 means no size was given, and then the height is replaced too: the scene takes
    // the size it has in the window as it opens.
    if (width == 0) width = start.width, height = start.height;
    int largest = headlessLargestSide();
    // The panel's rows are added because the drawing code lays out a whole window. With a panel of
    // 100 rows, a scene 600 high needs a framebuffer 700 high, and it is that sum that must stay
    // within the limit.
    int windowHeight = height + panelHeight();
    if (width < 1 || height < 1 || width > largest || windowHeight > largest) {
        *problem = "the size " + std::to_string(width) + "x" + std::to_string(height) + " is out of range (1 to " +
                   std::to_string(largest) + " a side, the panel's " + std::to_string(panelHeight()) +
                   " below included)";
        return false;
    }
    GLuint window = windowStandIn(width, windowHeight);
    if (window == 0) return *problem = "no framebuffer of " + std::to_string(width) + "x" + std::to_string(windowHeight), false;
    setWindowFramebuffer(window);
    setSceneGlState();
    setSceneProjection(width, windowHeight);
    loadTextures(scene);

    // As the window draws it: a grid of a layer, or the scene in its target
    // (or two, compared), or in the window itself.
    SceneTargets& targets = frame->targets;
    // Bound again here, so the drawing does not depend on what the setup and texture loading left
    // bound.
    glBindFramebuffer(GL_FRAMEBUFFER, window);
    if (line.grid != HeadlessRequest::NoGrid) {
        // Checked only now, as the number of layers is known from the scene and not from the
        // request.
        if (line.gridLayer >= scene.layerCount)
            return *problem = "the grid's " + layerName(line.gridLayer) + " is not among the scene's " +
                              std::to_string(scene.layerCount) + " layers",
                   false;
        drawGridFrame(scene, targets, line.gridLayer,
                      line.grid == HeadlessRequest::Operators ? GridKind::Operators : GridKind::Pairs, RenderPointer{},
                      width, windowHeight);
    } else {
        drawSceneAsTargeted(scene, targets, width, windowHeight);
        // Side 1 is the comparison's target, so its refusal is told only when the scene compares,
        // and neither is told when the scene wants no target. A refusal is a warning: the frame is
        // still drawn and written.
        for (int side : {0, 1})
            if (targets.refusals[side].problem[0] != '\0' && sceneWantsTarget(scene) && (side == 0 || sceneCompares(scene)))
                std::fprintf(stderr, "palvane: warning: render target refused (%s): drawn %s\n",
                             targets.refusals[side].problem, side == 0 ? "as the window" : "without the comparison");
    }
    // The aids at the pointer as the window draws them: the loupe's pixels
    // taken first, the readout kept clear of the loupe, the loupe on top.
    SceneRect area = sceneRect(width, windowHeight);
    // Only the far edges are tested. A negative position means the aid was not asked for, passes
    // here and is skipped below.
    for (auto [what, x, y] : {std::make_tuple("readout", line.readoutX, line.readoutY),
                              std::make_tuple("loupe", line.loupeX, line.loupeY)})
        if (x >= area.width || y >= area.height)
            return *problem = std::string("the ") + what + "'s pixel " + std::to_string(x) + ", " + std::to_string(y) +
                              " lies outside the scene of " + std::to_string(area.width) + "x" +
                              std::to_string(area.height),
                   false;
    RenderPointer loupeAt{line.loupeX >= 0, line.loupeX, line.loupeY};
    std::vector<WindowArea> clearOf;
    if (loupeAt.inWindow) {
        takeLoupePixels(loupeAt, width, windowHeight);
        LoupeSquare s = loupeSquare(loupeAt, width, windowHeight);
        // The area kept clear is one pixel wider than the loupe on each side: a square of side 100
        // at 10 gives 9 to 111.
        clearOf.push_back({s.x - 1, s.y - 1, s.x + s.side() + 1, s.y + s.side() + 1});
    }
    if (line.readoutX >= 0) {
        ViewContext context{scene, targets};
        drawReadout(context, RenderPointer{true, line.readoutX, line.readoutY}, clearOf, width, windowHeight);
    }
    if (loupeAt.inWindow) drawLoupe(loupeAt, width, windowHeight);
    glFinish();
    frame->window = window;
    frame->width = width;
    frame->grid = line.grid != HeadlessRequest::NoGrid;
    frame->windowHeight = windowHeight;
    return true;
}

// The readout of the scene's pixel at x, y from its top left, or its stages
// as JSON.
std::string explained(Frame& frame, int x, int y, bool json = false) {
    // Gives an empty string when the pixel cannot be inspected; explainWithoutWindow refuses on
    // it, while a failed check just prints no readout.
    PixelStages stages;
    glBindFramebuffer(GL_FRAMEBUFFER, frame.window);
    // Turns y over for GL: in a window 700 high, row 0 from the top is row 699 from the bottom.
    if (!inspectPixel(frame.scene, frame.targets, x, frame.windowHeight - 1 - y, &stages)) return "";
    std::string copied = copiedText(describePixel(stages));
    return json ? pixelJson(stages, x, y, copied) : copied;
}

// What each check finds: a line and the readout a mismatch; how many failed.
int failedChecks(Frame& frame, const std::vector<PixelCheck>& checks) {
    // Goes through all the checks without stopping at the first mismatch, so one run reports each
    // of them.
    int failed = 0;
    SceneRect area = sceneRect(frame.width, frame.windowHeight);
    for (const PixelCheck& check : checks) {
        unsigned char held[4] = {0, 0, 0, 0};
        bool inside = check.x < area.width && check.y < area.height;
        if (inside) {
            // Bound anew for each check, because explaining an earlier mismatch runs the pixel
            // inspection in between.
            glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.window);
            glReadPixels(check.x, frame.windowHeight - 1 - check.y, 1, 1, GL_RGBA, GL_UNSIGNED_BYTE, held);
        }
        // A pixel outside the scene starts as a mismatch, so the loop over the channels is not
        // entered.
        bool near = inside;
        // A negative channel accepts anything, and the tolerance is inclusive: with 252 wanted and
        // a tolerance of 2, 250 passes and 249 fails.
        for (int c = 0; c < 4 && near; ++c)
            near = check.rgba[c] < 0 || std::fabs(double(held[c]) - double(check.rgba[c])) <= check.tolerance;
        if (near) continue;
        ++failed;
        // Alpha is printed only if it was asked for, so the line repeats the check as it was
        // wanted.
        std::string want = std::to_string(check.rgba[0]) + "," + std::to_string(check.rgba[1]) + "," +
                           std::to_string(check.rgba[2]) +
                           (check.rgba[3] >= 0 ? "," + std::to_string(check.rgba[3]) : std::string());
        char tolerance[32];
        std::snprintf(tolerance, sizeof tolerance, "%g", check.tolerance);
        if (!inside) {
            std::printf("check %s@%d,%d: the pixel lies outside the scene of %dx%d\n", want.c_str(), check.x, check.y,
                        area.width, area.height);
            continue;
        }
        // A grid's cell is no pixel of the scene to take apart.
        std::printf("check %s@%d,%d+-%s: the frame holds %d,%d,%d,%d\n%s", want.c_str(), check.x, check.y, tolerance,
                    held[0], held[1], held[2], held[3],
                    frame.grid ? "" : explained(frame, check.x, check.y).c_str());
    }
    return failed;
}

}  // namespace

int renderWithoutWindow(const HeadlessRequest& line) {
    const std::string& output = line.output;
    bool exr = endsWith(output, ".exr");
    // The extension is settled before anything is drawn, so a wrong name costs no context and
    // leaves no file.
    if (!exr && !endsWith(output, ".png")) return refused(output + ": the output is a .png or an .exr");
    Frame frame;
    std::string problem, reason;
    if (exr && line.grid != HeadlessRequest::NoGrid) return refused(output + ": a grid is written as a .png");
    if (!drawFrame(line, &frame, &problem)) return refused(problem);
    if (exr) {
        StoredValues values;
        // Can be known only after drawing, since it depends on the target the scene really got.
        if (!storedSceneValues(frame.scene, frame.targets, frame.width, frame.windowHeight, &values))
            return refused(output + ": an .exr holds a float target's stored values, and this scene's target stores none");
        if (!saveExr(values, output, &reason)) return refused(output + ": " + reason);
    } else {
        // shownScene reads whichever framebuffer is bound for reading, and drawing may have left
        // another one bound.
        glBindFramebuffer(GL_READ_FRAMEBUFFER, frame.window);
        if (!savePng(shownScene(frame.width, frame.windowHeight), output, &reason))
            return refused(output + ": " + reason);
    }
    // The checks come after the file is written, so a mismatch still leaves the picture to look
    // at; the exit code is then 1.
    return failedChecks(frame, line.checks) > 0 ? 1 : 0;
}

int explainWithoutWindow(const HeadlessRequest& line) {
    Frame frame;
    std::string problem;
    if (!drawFrame(line, &frame, &problem)) return refused(problem);
    SceneRect area = sceneRect(frame.width, frame.windowHeight);
    // Tested after drawing, because the scene's size may come from the window's default and not
    // from the request.
    if (line.x >= area.width || line.y >= area.height)
        return refused("the pixel " + std::to_string(line.x) + ", " + std::to_string(line.y) +
                       " lies outside the scene of " + std::to_string(area.width) + "x" + std::to_string(area.height));
    // The text is whole before any of it is printed, so a refusal leaves standard output empty.
    std::string text = explained(frame, line.x, line.y, line.json);
    if (text.empty()) return refused("the pixel could not be taken apart");
    std::fputs(text.c_str(), stdout);
    return 0;
}
