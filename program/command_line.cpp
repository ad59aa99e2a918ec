/*
 * Turns argv into one CommandLine in a single pass from left to right, then judges the
 * combinations that depend on the whole line, such as a setup or -o written after the option that
 * needs it. A fault comes back as the action Wrong with problem filled in; nothing is printed and
 * no file is opened here. Look at action first, since the other fields may hold what was read
 * before the fault. Texture files stay plain names until useCommandLineFiles makes them absolute
 * and writes them into a scene.
 */
#include "command_line.h"

#include "layer_list.h"
#include "scene_state.h"
#include "window_keys.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>

const char* const usageText =
    "Usage: palvane [FILE | BACK FRONT [L3 ... L8] | SETUP.palvane]\n"
    "       palvane --example TARGET [SETUP.palvane] -o FILE\n"
    "       palvane --render [SETUP.palvane] -o FILE [--size WxH] [--grid KIND[:LAYER]]\n"
    "                        [--readout X,Y] [--loupe X,Y] [--check R,G,B[,A]@X,Y[+-T]]...\n"
    "       palvane --explain SETUP.palvane X Y [--size WxH] [--json]\n"
    "Shows textured layers blended over a background, each with the blend\n"
    "function set for it in the panel or the blend drawer.\n"
    "\n"
    "  FILE           the front layer's texture\n"
    "  BACK FRONT     the back and the front layer's textures\n"
    "  L3 ... L8      more layers over them, bottom to top, blended by alpha\n"
    "  SETUP.palvane  a setup saved with ctrl+s, opened at start\n"
    "  --example TARGET  write a runnable example of the scene (the default one\n"
    "                 without a setup) to FILE and exit: TARGET is opengl,\n"
    "                 vulkan, webgl2, webgpu, three or canvas\n"
    "  --render       draw the scene (the default one without a setup) with no\n"
    "                 window and no display, and write it to FILE: .png as s\n"
    "                 saves the frame, .exr for a float target's stored values\n"
    "  --size WxH     the scene's size for --render (the window's at start)\n"
    "  --grid KIND[:LAYER]  with --render: the front layer's grid of all pairs\n"
    "                 (pairs, as g shows it) or operators (operators, as o),\n"
    "                 or another layer's: :back, :front, :3 to :8\n"
    "  --readout X,Y  with --render: the inspector's readout of the pixel at X, Y\n"
    "                 drawn beside it, as the window shows it with the pointer there\n"
    "  --loupe X,Y    with --render: the loupe of the pixel at X, Y drawn beside\n"
    "                 it, as z shows it with the pointer there\n"
    "  --check R,G,B[,A]@X,Y[+-T]  with --render: the pixel at X, Y (from the\n"
    "                 scene's top left) must be R, G, B (and A) within T of 255\n"
    "                 (default 1), else the exit status is 1, each mismatch\n"
    "                 explained\n"
    "  --explain SETUP.palvane X Y  print the readout c copies for the scene's\n"
    "                 pixel at X, Y, with no window; --json: its stages as JSON\n"
    "  --paste FILE   blend code of any API Copy as writes, read into the front\n"
    "                 layer at start\n"
    "  --help         print this and exit\n"
    "  --version      print the version and exit\n"
    "\n"
    "Textures are uncompressed TGA, PNG, JPEG, GIF, BMP, TIFF or WebP files.\n"
    "Without files, back.tga and front.tga are read from the current folder.\n";

// The keys are appended from windowKeysText rather than written into usageText, so the usage can
// also be had without them.
std::string helpText() {
    return std::string(usageText) + "\nKeys, with the pointer over the scene:\n" + windowKeysText();
}

std::string versionText() { return std::string("palvane ") + PALVANE_VERSION + "\n"; }

// The first fault met in the loop ends the reading. Of --render, --example and --explain the last
// one given sets the action, and a repeated -o, --size or --grid replaces the earlier value;
// --check adds to a list, and a second setup is refused.
CommandLine readCommandLine(int argc, const char* const* argv) {
    CommandLine line;
    // Cleared by a bare --, after which a name may begin with a dash: in "-- -a.png" the second
    // argument is a texture file. The .palvane ending still marks a setup there.
    bool options = true;
    for (int i = 1; i < argc; ++i) {
        std::string argument = argv[i];
        if (options && argument == "--") {
            options = false;
        } else if (options && argument == "--help") {
            // Returns at once, so nothing after --help is read and the combination checks are
            // skipped; a fault before it has already been returned.
            line.action = CommandLine::Help;
            return line;
        } else if (options && argument == "--version") {
            line.action = CommandLine::Version;
            return line;
        } else if (options && argument == "--paste") {
            // The bound is tested before argv[++i] steps onto the value, which is then taken as it
            // stands, even if it looks like an option.
            if (i + 1 == argc) {
                line.action = CommandLine::Wrong;
                line.problem = "--paste needs a file";
                return line;
            }
            line.paste = argv[++i];
        } else if (options && argument == "--json") {
            line.json = true;
        } else if (options && argument == "--render") {
            line.action = CommandLine::Render;
        } else if (options && argument == "--explain") {
            int x = -1, y = -1;
            // Catches a character after the number: "12" makes sscanf convert one item, "12x" two,
            // so comparing the count with 1 refuses trailing text.
            char rest = 0;
            // The setup first, as --explain SETUP.palvane X Y writes it.
            std::string next = i + 1 < argc ? argv[i + 1] : "";
            // The ending is 8 characters long; asking for more than 8 keeps size() - 8 from
            // wrapping below zero and leaves a bare ".palvane" out. Without a setup here the
            // numbers are read at once, and the setup may stand elsewhere on the line.
            if (next.size() > 8 && next.compare(next.size() - 8, 8, ".palvane") == 0) {
                if (!line.setup.empty()) {
                    line.action = CommandLine::Wrong;
                    line.problem = "at most one setup file";
                    return line;
                }
                line.setup = next;
                ++i;
            }
            // If a setup was taken, i has moved onto it, so X and Y are the next two arguments
            // either way. The bound comes first, so that argv is not read past its end.
            if (i + 2 >= argc || std::sscanf(argv[i + 1], "%d%c", &x, &rest) != 1 ||
                std::sscanf(argv[i + 2], "%d%c", &y, &rest) != 1 || x < 0 || y < 0) {
                line.action = CommandLine::Wrong;
                line.problem = "--explain needs a setup and the pixel's X and Y, whole numbers from 0";
                return line;
            }
            line.action = CommandLine::Explain;
            line.explainX = x;
            line.explainY = y;
            i += 2;
        } else if (options && argument == "--grid") {
            // pairs or operators, and the layer after a colon: back, front or 3 to 8.
            std::string value = i + 1 < argc ? argv[++i] : "";
            // Without a colon, substr(0, npos) is the whole value and the layer is the front.
            // "pairs:" leaves an empty layer name, which matches nothing below and is refused.
            std::size_t colon = value.find(':');
            std::string kind = value.substr(0, colon), layer = colon == std::string::npos ? "front" : value.substr(colon + 1);
            // Layers count from 0 at the back, so -1 can mark a name not recognized.
            int index = layer == "back" ? 0 : layer == "front" ? 1 : -1;
            // The digits count layers from 1: "3" gives index 2 and "8" gives 7. "1" and "2" are
            // not accepted, those layers being named back and front. Reading a single digit needs
            // maxLayerCount to stay at 9 or below.
            if (layer.size() == 1 && layer[0] >= '3' && layer[0] <= char('0' + maxLayerCount)) index = layer[0] - '1';
            if ((kind != "pairs" && kind != "operators") || index < 0) {
                line.action = CommandLine::Wrong;
                line.problem = "--grid needs pairs or operators, with :back, :front or :3 to :" +
                               std::to_string(maxLayerCount) + " for another layer than the front";
                return line;
            }
            line.grid = kind == "pairs" ? HeadlessRequest::Pairs : HeadlessRequest::Operators;
            line.gridLayer = index;
        } else if (options && (argument == "--readout" || argument == "--loupe" || argument == "--size")) {
            // One reader serves the three options. They differ in the separator, x or a comma, and
            // in the least value: int(size) is 1 for a size and 0 for a pixel, so "0x600" is
            // refused while "0,0" is the top left pixel.
            bool size = argument == "--size", loupe = argument == "--loupe";
            int a = -1, b = -1;
            char rest = 0;
            if (i + 1 == argc || std::sscanf(argv[i + 1], size ? "%dx%d%c" : "%d,%d%c", &a, &b, &rest) != 2 ||
                a < int(size) || b < int(size)) {
                line.action = CommandLine::Wrong;
                line.problem = size ? "--size needs WIDTHxHEIGHT, both whole numbers from 1"
                                    : argument + " needs X,Y: the pixel's, whole numbers from 0";
                return line;
            }
            (size ? line.width : loupe ? line.loupeX : line.readoutX) = a;
            (size ? line.height : loupe ? line.loupeY : line.readoutY) = b;
            ++i;
        } else if (options && argument == "--check") {
            PixelCheck check;
            char rest = 0;
            // The form with alpha is tried first. "10,20,30,40@5,6" converts 6 items, and 7 means
            // that something follows Y, perhaps a tolerance.
            int n = i + 1 < argc ? std::sscanf(argv[i + 1], "%d,%d,%d,%d@%d,%d%c", &check.rgba[0], &check.rgba[1],
                                               &check.rgba[2], &check.rgba[3], &check.x, &check.y, &rest)
                                 : 0;
            // Without alpha, "10,20,30@5,6" stops the first scan after 3 items. The second scan
            // converts 5, and the 1 added puts both forms on the same count: 6 for a whole check,
            // 7 with something after it.
            if (n < 6) {
                // Stands for no alpha given. It is set again here because an incomplete first scan
                // may have stored a number in it.
                check.rgba[3] = -1;
                n = i + 1 < argc ? std::sscanf(argv[i + 1], "%d,%d,%d@%d,%d%c", &check.rgba[0], &check.rgba[1],
                                               &check.rgba[2], &check.x, &check.y, &rest) + 1
                                 : 0;
            }
            // A tolerance after the pixel: +-T, or the sign written as one character.
            const char* at = i + 1 < argc ? std::strrchr(argv[i + 1], ',') : nullptr;
            // The last comma is the one before Y, so the sign is looked for from Y on, not among
            // the colours.
            bool tolerant = at != nullptr && (std::strstr(at, "+-") != nullptr || std::strstr(at, "\xc2\xb1") != nullptr);
            if (tolerant) {
                // Both spellings of the sign are two bytes long, hence the same step of 2 to the
                // number: "+-1.5" gives 1.5.
                const char* t = std::strstr(at, "+-") != nullptr ? std::strstr(at, "+-") + 2 : std::strstr(at, "\xc2\xb1") + 2;
                char* end = nullptr;
                check.tolerance = std::strtod(t, &end);
                // Refuses a sign with no number after it and text after the number. The comparison
                // is written negated so that NaN, which strtod accepts, fails it too.
                if (end == t || *end != '\0' || !(check.tolerance >= 0)) n = 0;
            } else if (n == 7) {
                n = 0;  // something after the pixel that is no tolerance
            }
            bool inRange = check.x >= 0 && check.y >= 0;
            // Alpha may be -1, for not given; the other three channels start at 0.
            for (int c = 0; c < 4; ++c) inRange = inRange && check.rgba[c] >= (c == 3 ? -1 : 0) && check.rgba[c] <= 255;
            // Setting n to 0 above leads here as well, so a bad tolerance, a short check and a
            // value out of range share one message.
            if (n < 6 || !inRange) {
                line.action = CommandLine::Wrong;
                line.problem = "--check needs R,G,B[,A]@X,Y[+-T]: bytes from 0 to 255, X and Y from 0";
                return line;
            }
            line.checks.push_back(check);
            ++i;
        } else if (options && (argument == "--example" || argument == "-o")) {
            // -o and --example each take the next argument as plain text; whether the target is a
            // known one is not judged here.
            if (i + 1 == argc) {
                line.action = CommandLine::Wrong;
                line.problem = argument + " needs " + (argument == "-o" ? "a file" : "a target");
                return line;
            }
            (argument == "-o" ? line.output : line.exampleTarget) = argv[++i];
            // -o leaves the action alone, so it may stand before or after the option it belongs
            // to.
            if (argument == "--example") line.action = CommandLine::Example;
        } else if (options && argument.size() > 1 && argument[0] == '-') {
            // Reached after the known options have been tried. A lone "-" is too short for this
            // branch and is kept as a file name.
            line.action = CommandLine::Wrong;
            line.problem = "unknown option " + argument;
            return line;
        } else if (argument.size() > 8 && argument.compare(argument.size() - 8, 8, ".palvane") == 0) {
            // Also true when --explain has already taken a setup, so the limit of one holds over
            // the whole line.
            if (!line.setup.empty()) {
                line.action = CommandLine::Wrong;
                line.problem = "at most one setup file";
                return line;
            }
            line.setup = argument;
        } else {
            // Order matters: these names become the layers from bottom to top.
            line.files.push_back(argument);
        }
    }
    // From here on the whole line is known. The checks run in order and the first that fails gives
    // the message, so a line with several faults reports one.
    if (line.action == CommandLine::Explain && (line.setup.empty() || !line.output.empty() || !line.files.empty())) {
        line.action = CommandLine::Wrong;
        line.problem = line.setup.empty() ? "--explain needs a setup" : "--explain takes a setup alone, no -o and no files";
        return line;
    }
    // These options are read without regard to the action, since --json may come before --explain;
    // here they are held against it.
    if (line.json && line.action != CommandLine::Explain) {
        line.action = CommandLine::Wrong;
        line.problem = "--json goes with --explain";
        return line;
    }
    // Coordinates below 0 were refused while reading, so 0 or more means the option was given and
    // the default -1 that it was not.
    if (line.readoutX >= 0 && (line.action != CommandLine::Render || line.grid != HeadlessRequest::NoGrid)) {
        line.action = CommandLine::Wrong;
        line.problem = "--readout goes with --render, over the scene rather than a grid";
        return line;
    }
    // Unlike the readout, the loupe is allowed over a grid, so the grid is not tested here.
    if (line.loupeX >= 0 && line.action != CommandLine::Render) {
        line.action = CommandLine::Wrong;
        line.problem = "--loupe goes with --render";
        return line;
    }
    if (line.grid != HeadlessRequest::NoGrid && line.action != CommandLine::Render) {
        line.action = CommandLine::Wrong;
        line.problem = "--grid goes with --render";
        return line;
    }
    if (!line.checks.empty() && line.action != CommandLine::Render) {
        line.action = CommandLine::Wrong;
        line.problem = "--check goes with --render";
        return line;
    }
    // The two actions that write a file take their scene from a setup or the default, so they
    // share the need for -o and the refusal of texture files.
    bool writes = line.action == CommandLine::Example || line.action == CommandLine::Render;
    const char* option = line.action == CommandLine::Render ? "--render" : "--example";
    // If -o is missing and files are given too, the missing -o is what gets reported.
    if (writes && (line.output.empty() || !line.files.empty())) {
        line.action = CommandLine::Wrong;
        line.problem = line.output.empty() ? std::string(option) + " needs -o FILE"
                                           : std::string(option) + " takes a setup, no texture files";
    } else if (!writes && !line.output.empty()) {
        line.action = CommandLine::Wrong;
        line.problem = "-o goes with --example or --render";
    } else if (line.action != CommandLine::Render && line.action != CommandLine::Explain && line.width > 0) {
        // A size read from the line is at least 1 by 1, so a width of 0 means that --size was not
        // given.
        line.action = CommandLine::Wrong;
        line.problem = "--size goes with --render or --explain";
    } else if (!line.setup.empty() && !line.files.empty()) {
        line.action = CommandLine::Wrong;
        line.problem = "a setup file takes no texture files beside it";
    } else if (line.files.size() > std::size_t(maxLayerCount)) {
        // A line with texture files gets this far only as a plain start: the other actions that
        // reach the checks have already refused files.
        line.action = CommandLine::Wrong;
        line.problem = "at most " + std::to_string(maxLayerCount) + " texture files, one a layer, " +
                       std::to_string(line.files.size()) + " given";
    }
    return line;
}

// Works in two passes: every path is made and measured first, and the scene is touched only after
// all have passed, which is how a failure leaves it unchanged. An empty list still sets the layer
// count back to minLayerCount.
bool useCommandLineFiles(SceneState& scene, const std::vector<std::string>& files, std::string* problem) {
    // Caps the count at the size of the paths array, whatever length of list is handed in; further
    // names are ignored.
    std::size_t count = std::min(files.size(), std::size_t(maxLayerCount));
    // With one file, files[0] goes to layer 1 and layer 0 keeps its texture; with three, they go
    // to layers 0, 1 and 2.
    int first = count == 1 ? 1 : 0;  // one file is the front's
    std::string paths[maxLayerCount];
    for (std::size_t i = 0; i < count; ++i) {
        // With an error_code, absolute reports a failure, such as a current folder that no longer
        // exists, instead of throwing. The file itself need not exist.
        std::error_code error;
        // Not resolved through links: the path shown is the one given, made absolute.
        std::filesystem::path absolute = std::filesystem::absolute(files[i], error).lexically_normal();
        paths[i] = absolute.string();
        // An empty name is tested for itself, as it names no file whatever absolute makes of it.
        if (error || files[i].empty()) {
            *problem = "cannot make an absolute path of \"" + files[i] + "\"";
            return false;
        }
        // The closing zero needs a place too, so a path of pathBufferSize - 1 characters is the
        // longest that fits, and that is the limit the message gives.
        if (paths[i].size() >= std::size_t(pathBufferSize)) {
            *problem = "path of " + std::to_string(paths[i].size()) + " characters, at most " +
                       std::to_string(pathBufferSize - 1) + ": " + paths[i];
            return false;
        }
    }
    // Layers over the first two as the drawer adds them: straight alpha, each
    // 0.1 nearer than the nearest.
    scene.layerCount = minLayerCount;
    while (scene.layerCount < int(count)) addLayer(scene, scene.layerCount - 1);
    // The length check above makes this copy fit, the + 1 being the closing zero. Layers have to
    // be added before this loop, so that each file has one to go to.
    for (std::size_t i = 0; i < count; ++i)
        std::memcpy(sceneLayer(scene, first + int(i)).texturePath, paths[i].c_str(), paths[i].size() + 1);
    return true;
}
