/*
 * Drives a program on the X display from outside: it forks the program, sends keys and pointer
 * moves through xdotool, and reads geometry and pixels over one Xlib connection. Windows are
 * passed around as the decimal ids xdotool prints, turned into Xlib ids where a question goes to
 * the server directly. Input is sent without reporting success, so callers confirm its effect by
 * polling for a window, a pixel or a condition until a deadline. Running out of time or failing to
 * read comes back as an empty, false or negative result, not as an exception.
 */
#include "desktop_driver.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <csignal>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <thread>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Makes one shell word of the text: a quote inside it closes the string, adds an escaped quote and
// opens it again, so it's becomes 'it'\''s'.
std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

// One connection to the test display for the whole test, which asks it for
// pixels and geometry without a program started per question. A window that
// went away mid-question is an error X reports, here an empty answer.
Display* testDisplay() {
    // Opened at the first call, with the DISPLAY of that moment, and kept until the process ends;
    // it can be null, which callers check. The handler is needed because Xlib's default one ends
    // the process on an error.
    static Display* display = [] {
        XSetErrorHandler([](Display*, XErrorEvent*) { return 0; });
        return XOpenDisplay(nullptr);
    }();
    return display;
}

Window windowId(const std::string& window) { return Window(std::strtoul(window.c_str(), nullptr, 10)); }

// A channel of a pixel as 8 bits, from the visual's mask.
unsigned char channel(unsigned long pixel, unsigned long mask) {
    // Without a set bit the search for the lowest one below would not end.
    if (mask == 0) return 0;
    int shift = 0;
    while (((mask >> shift) & 1) == 0) ++shift;
    // Scales by the mask's own maximum: with mask 0xf800 the shift is 11 and top is 31, so 31
    // gives 255 and 16 gives 131.
    unsigned long value = (pixel & mask) >> shift, top = mask >> shift;
    return static_cast<unsigned char>(value * 255 / top);
}

}  // namespace

// Collects standard output only and drops the exit status, so a command that failed or could not
// start looks like one that printed nothing.
std::string commandOutput(const std::string& command) {
    std::string output;
    if (std::FILE* pipe = popen(command.c_str(), "r")) {
        char chunk[4096];
        std::size_t n;
        while ((n = std::fread(chunk, 1, sizeof chunk, pipe)) > 0) output.append(chunk, n);
        pclose(pipe);
    }
    return output;
}

std::vector<std::string> visibleWindows(const std::string& nameRegex) {
    std::istringstream lines(commandOutput("xdotool search --onlyvisible --name " + quoted(nameRegex) + " 2>/dev/null"));
    std::vector<std::string> windows;
    for (std::string line; std::getline(lines, line);)
        if (!line.empty()) windows.push_back(line);
    return windows;
}

// Looks before it pauses, so a window already up is returned at once; with several matches the
// first that xdotool lists wins.
std::string waitForWindow(const std::string& nameRegex, double seconds) {
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        std::vector<std::string> windows = visibleWindows(nameRegex);
        if (!windows.empty()) return windows.front();
        pause(50);
    }
    return "";
}

bool waitUntilGone(const std::string& nameRegex, double seconds) {
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        if (visibleWindows(nameRegex).empty()) return true;
        pause(50);
    }
    return false;
}

// The condition runs on the calling thread, so it may capture locals by reference and may itself
// call waitFor. The deadline is checked only between calls, so a slow condition can overrun it.
bool waitFor(const std::function<bool()>& condition, double seconds) {
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        if (condition()) return true;
        pause(100);
    }
    return false;
}

// The keys reach the shell unquoted, so they must be plain key names; several can be given with
// spaces between them.
void pressKeys(const std::string& window, const std::string& keys) {
    commandOutput("xdotool windowfocus --sync " + window + " key --clearmodifiers " + keys + " 2>/dev/null");
}

void typeText(const std::string& window, const std::string& text) {
    commandOutput("xdotool windowfocus --sync " + window + " type --delay 1 " + quoted(text) + " 2>/dev/null");
}

bool enterPathInChooser(const std::string& window, const std::string& path) {
    // A destroyed window makes xwininfo print no map state and an unmapped one prints another
    // state, so both count as gone.
    auto gone = [&] {
        std::string info = commandOutput("xwininfo -id " + window + " 2>/dev/null");
        return info.find("IsViewable") == std::string::npos;
    };
    // Selecting everything before typing lets a new attempt replace what the last one left. Each
    // attempt waits up to three times 3 s, so giving up takes about 27 s.
    for (int attempt = 0; attempt < 3; ++attempt) {
        pressKeys(window, "ctrl+l");
        pressKeys(window, "ctrl+a");
        typeText(window, path);
        pressKeys(window, "Return");
        for (int press = 0; press < 3; ++press) {
            if (waitFor(gone, 3)) return true;
            pressKeys(window, "Return");
        }
    }
    pressKeys(window, "Escape");
    return false;
}

// With --sync xdotool waits for the pointer to move, which does not happen if it is already at the
// target, so the option is left out then. The words are returned, not run, so that callers can
// chain clicks and drags into the same command.
std::string pointerMoveWords(int x, int y) {
    Display* display = testDisplay();
    Window root, child;
    int atX = -1, atY = -1, inX, inY;
    unsigned int buttons;
    bool there = display != nullptr &&
                 XQueryPointer(display, DefaultRootWindow(display), &root, &child, &atX, &atY, &inX, &inY, &buttons) &&
                 atX == x && atY == y;
    return std::string(there ? "mousemove " : "mousemove --sync ") + std::to_string(x) + " " + std::to_string(y);
}

// 0 means either no display or a clipboard nobody owns.
unsigned long clipboardOwner() {
    Display* display = testDisplay();
    return display == nullptr ? 0 : XGetSelectionOwner(display, XInternAtom(display, "CLIPBOARD", False));
}

void movePointer(int x, int y) { commandOutput("xdotool " + pointerMoveWords(x, y) + " 2>/dev/null"); }

void clickAt(int x, int y) { commandOutput("xdotool " + pointerMoveWords(x, y) + " click 1 2>/dev/null"); }

// The program sees each move with the button held in a frame of its own,
// however quick the events come.
void dragFrom(int x, int y, int toX, int toY) {
    // Stops halfway so that the drag has two moves: from x 10 to 31 it passes 20.
    commandOutput("xdotool " + pointerMoveWords(x, y) + " mousedown 1 mousemove --sync " + std::to_string((x + toX) / 2) + " " +
                  std::to_string((y + toY) / 2) + " mousemove --sync " + std::to_string(toX) + " " +
                  std::to_string(toY) + " mouseup 1 2>/dev/null");
}

Geometry windowGeometry(const std::string& window) {
    Geometry g;
    Display* display = testDisplay();
    XWindowAttributes attributes;
    if (display == nullptr || !XGetWindowAttributes(display, windowId(window), &attributes)) return g;
    Window child;
    // The attributes' own x and y are relative to the parent, which may be a window manager's
    // frame; translating the corner to the root gives the place on the screen.
    XTranslateCoordinates(display, windowId(window), attributes.root, 0, 0, &g.x, &g.y, &child);
    g.width = attributes.width;
    g.height = attributes.height;
    return g;
}

// Measures the first child in the server's list, the lowest in the stack, with its position
// relative to the window. Without a child the default geometry is returned, which
// closeBoxesUntilThePanel takes as no panel yet.
Geometry childGeometry(const std::string& window) {
    Geometry g;
    Display* display = testDisplay();
    Window root, parent, *children = nullptr;
    unsigned count = 0;
    if (display == nullptr || !XQueryTree(display, windowId(window), &root, &parent, &children, &count)) return g;
    XWindowAttributes attributes;
    if (count > 0 && XGetWindowAttributes(display, children[0], &attributes)) {
        g.x = attributes.x;
        g.y = attributes.y;
        g.width = attributes.width;
        g.height = attributes.height;
    }
    if (children != nullptr) XFree(children);
    return g;
}

namespace {

// The window's pixels in x, y, width × height as RGB; empty while it is not
// mapped or the area leaves it.
Screenshot shotOf(const std::string& window, int x, int y, int width, int height) {
    Screenshot shot;
    Display* display = testDisplay();
    XWindowAttributes attributes;
    if (display == nullptr || !XGetWindowAttributes(display, windowId(window), &attributes) ||
        attributes.map_state != IsViewable)
        return shot;
    // A negative size asks for the whole window and has to be replaced before the bounds are
    // checked.
    if (width < 0) width = attributes.width;
    if (height < 0) height = attributes.height;
    // The server refuses an area that leaves the window, so it is turned down here first.
    if (x < 0 || y < 0 || width <= 0 || height <= 0 || x + width > attributes.width || y + height > attributes.height)
        return shot;
    // Still null if the window goes away after the checks above.
    XImage* image = XGetImage(display, windowId(window), x, y, unsigned(width), unsigned(height), AllPlanes, ZPixmap);
    if (image == nullptr) return shot;
    shot.width = image->width;
    shot.height = image->height;
    shot.rgb.resize(std::size_t(shot.width) * shot.height * 3);
    unsigned char* out = shot.rgb.data();
    bool plain = image->bits_per_pixel == 32 && image->byte_order == LSBFirst && image->red_mask == 0xff0000 &&
                 image->green_mask == 0xff00 && image->blue_mask == 0xff;
    for (int row = 0; row < shot.height; ++row) {
        // Rows start bytes_per_line apart, which can be more than the width's own bytes.
        const unsigned char* in =
            reinterpret_cast<const unsigned char*>(image->data) + std::size_t(row) * image->bytes_per_line;
        for (int column = 0; column < shot.width; ++column) {
            if (plain) {  // B, G, R, X in memory: the common case, without a call a pixel
                *out++ = in[4 * column + 2];
                *out++ = in[4 * column + 1];
                *out++ = in[4 * column];
                continue;
            }
            unsigned long pixel = XGetPixel(image, column, row);
            *out++ = channel(pixel, image->red_mask);
            *out++ = channel(pixel, image->green_mask);
            *out++ = channel(pixel, image->blue_mask);
        }
    }
    XDestroyImage(image);
    return shot;
}

}  // namespace

Screenshot screenshotOf(const std::string& window) { return shotOf(window, 0, 0, -1, -1); }

bool waitForPixel(const std::string& window, int x, int y, const std::function<bool(const std::vector<int>&)>& holds,
                  double seconds, std::vector<int>* seen) {
    // Stays at -1 if no pixel could ever be read, which a failure message can then tell from
    // black.
    std::vector<int> last = {-1, -1, -1};
    bool held = waitFor(
        [&] {
            Screenshot shot = shotOf(window, x, y, 1, 1);
            if (shot.width != 1) return false;
            const unsigned char* p = shot.at(0, 0);
            last = {p[0], p[1], p[2]};
            return holds(last);
        },
        seconds);
    if (seen != nullptr) *seen = last;
    return held;
}

// x1 and y1 are exclusive. Shots of different sizes, or a region beyond them, count as not
// differing, so false alone does not prove that the pixels match.
bool regionDiffers(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1) {
    if (a.width != b.width || a.height != b.height || x1 > a.width || y1 > a.height) return false;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (std::memcmp(a.at(x, y), b.at(x, y), 3) != 0) return true;
    return false;
}

// Ends once no match has shown up for the given seconds, so even a run that finds nothing takes
// that long.
int closeEachWindow(const std::string& nameRegex, double seconds) {
    int closed = 0;
    for (std::string window; !(window = waitForWindow(nameRegex, seconds)).empty();) {
        pressKeys(window, "Return");
        auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            std::vector<std::string> still = visibleWindows(nameRegex);
            // Waits for this very id to go, since otherwise the next search could find the same
            // window and count it twice.
            if (std::find(still.begin(), still.end(), window) == still.end()) break;
            pause(50);
        }
        ++closed;
    }
    return closed;
}

RunningProgram startProgram(const std::string& binary, const std::string& folder,
                            const std::vector<std::string>& arguments) {
    RunningProgram program;
    // The pointers borrow from the caller's strings, which outlive the fork; execv needs the null
    // at the end.
    std::vector<char*> argv = {const_cast<char*>(binary.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    program.outputPath = folder + "/.stdout";
    program.pid = fork();
    if (program.pid == 0) {
        // The child changes folder before opening the output and running the binary, so relative
        // paths would be looked up from the new folder.
        if (chdir(folder.c_str()) != 0) _exit(126);
        int out = open(program.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        execv(binary.c_str(), argv.data());
        // Reached only if execv failed; _exit keeps the child from running the test process's exit
        // handlers or flushing its copied buffers.
        _exit(127);
    }
    return program;
}

void stopProgram(RunningProgram& program) {
    // Also protects kill from -1, which would signal every process it may reach. The pid is set
    // back to -1 below, so a second stop does nothing.
    if (program.pid <= 0) return;
    kill(program.pid, SIGTERM);
    int status = 0;
    // Blocks until the program has ended and reaps it, so no zombie is left.
    waitpid(program.pid, &status, 0);
    program.pid = -1;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

int closeBoxesUntilThePanel(const std::string& window) {
    const std::string boxName = "^HATA$";
    int closed = 0;
    bool panel = waitFor(
        [&] {
            // The panel is the window's first child with a width; it is looked for before any box,
            // and finding it ends the wait.
            if (childGeometry(window).width > 0) return true;
            std::vector<std::string> boxes = visibleWindows(boxName);
            if (boxes.empty()) return false;
            pressKeys(boxes.front(), "Return");
            // That box gone; the next may already be up.
            waitFor([&] {
                std::vector<std::string> still = visibleWindows(boxName);
                return std::find(still.begin(), still.end(), boxes.front()) == still.end();
            });
            // Returning false after a closed box sends the outer wait round again, for the next
            // box or the panel; all of it shares the 20 s.
            ++closed;
            return false;
        },
        20);
    // -1 tells a panel that never came from a start without boxes, which gives 0.
    return panel ? closed : -1;
}
