#include "frame_saving.h"

#include "dialogs.h"
#include "image_files.h"
#include "replace_file.h"

#include <cstdio>

namespace {

bool pressKey(const WindowKey& key) {
    if (!key.down || keyAction(key) != KeyAction::SaveFrame) return false;
    if (!pointerOverScene()) return true;
    // Taken before the dialog: the picture is the one the user pressed s on.
    SceneImage image = sceneAsShown();
    std::string path, reason;
    if (!chooseSaveFile("palvane.png", &path)) return true;
    if (savePng(image, path, &reason)) {
        std::fprintf(stdout, "debug: frame saved: %s\n", path.c_str());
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
    DecodedImage png{image.width, image.height, 3, image.rgb};
    std::vector<unsigned char> bytes;
    return encodePng(png, &bytes, reason) && replaceFile(path, bytes.data(), bytes.size(), reason);
}
