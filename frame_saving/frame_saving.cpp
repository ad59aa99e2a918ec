/*
 * Takes the save key over the scene, asks for a path and writes the frame as a PNG or its stored
 * float values as OpenEXR. Both writers encode in memory first and reach replaceFile only when
 * that succeeded, so a refused image leaves the file at the path alone. One reason string carries
 * a failure of either step back to the message box.
 */
#include "frame_saving.h"

#include "dialogs.h"
#include "exr_writing.h"
#include "image_files.h"
#include "replace_file.h"

#include <GL/freeglut.h>

#include <cstdio>
#include <cstring>
#include <strings.h>

namespace {

// The order counts: index 1 must stay OpenEXR for savesStoredValues, and pressKey offers only the
// first entry when there are no float values.
const SaveFilter savedFilters[] = {
    {"PNG images (*.png)", "png"},
    {"OpenEXR half floats, the stored values (*.exr)", "exr"},
};

// The path must be longer than the extension, so a bare ".exr" does not match; case is ignored.
bool endsWith(const std::string& path, const char* extension) {
    std::size_t length = std::strlen(extension);
    return path.size() > length && strcasecmp(path.c_str() + path.size() - length, extension) == 0;
}

// The name's extension says what it is where it names one of the kinds; else
// the filter chosen does.
bool savesStoredValues(const std::string& path, int filter) {
    // "a.png" is a PNG even under the OpenEXR filter, while plain "a" follows the filter.
    if (endsWith(path, ".exr")) return true;
    return !endsWith(path, ".png") && filter == 1;
}

bool pressKey(ViewContext& context, const WindowKey& key) {
    // Only other keys give false; a pointer off the scene, a cancelled dialog and a failed save
    // all give true.
    if (!key.down || keyAction(key) != KeyAction::SaveFrame) return false;
    if (!pointerOverScene()) return true;
    // Taken before the dialog: the picture is the one the user pressed s on.
    SceneImage image = sceneAsShown();
    StoredValues values;
    int width = glutGet(GLUT_WINDOW_WIDTH), height = glutGet(GLUT_WINDOW_HEIGHT);
    bool floats = storedSceneValues(context.scene, context.targets, width, height, &values);
    std::string path, reason;
    int filter = 0;
    if (!chooseSaveFile("Save Frame", "palvane.png", savedFilters, floats ? 2 : 1, &path, &filter)) return true;
    bool stored = floats && savesStoredValues(path, filter);
    if (stored ? saveExr(values, path, &reason) : savePng(image, path, &reason)) {
        std::fprintf(stdout, "debug: frame saved%s: %s\n", stored ? " (stored values)" : "", path.c_str());
        return true;
    }
    std::fprintf(stdout, "debug: frame not saved (%s): %s\n", reason.c_str(), path.c_str());
    showMessageBox(("The frame was not saved to " + path + ": " + reason + ".").c_str(), "Frame not saved");
    return true;
}

}  // namespace

RenderView frameSavingView() { return {false, nullptr, nullptr, pressKey, nullptr}; }

bool savePng(const SceneImage& image, const std::string& path, std::string* reason) {
    if (image.width <= 0 || image.height <= 0) {
        *reason = "the scene has no pixels at this window size";
        return false;
    }
    std::vector<unsigned char> bytes;
    return encodePng(image.width, image.height, 3, image.rgb.data(), &bytes, reason) &&
           replaceFile(path, bytes.data(), bytes.size(), reason);
}

bool saveExr(const StoredValues& values, const std::string& path, std::string* reason) {
    std::vector<unsigned char> bytes;
    return encodeExrHalf(values, &bytes, reason) && replaceFile(path, bytes.data(), bytes.size(), reason);
}
