// Drives real windows on the test display with xdotool, the way a user would,
// and starts the real binary in a folder of the test's. Window ids are the
// decimal strings that xdotool prints.
#pragma once

#include <functional>
#include <string>
#include <sys/types.h>
#include <vector>

std::string commandOutput(const std::string& command);  // stdout of a shell command

std::vector<std::string> visibleWindows(const std::string& nameRegex);
std::string waitForWindow(const std::string& nameRegex, double seconds = 20);  // "" on timeout
bool waitUntilGone(const std::string& nameRegex, double seconds = 20);
// Polls the condition every 100 ms until it holds or the time is up.
bool waitFor(const std::function<bool()>& condition, double seconds = 10);

void pressKeys(const std::string& window, const std::string& keys);  // e.g. "Return", "ctrl+l"
void typeText(const std::string& window, const std::string& text);

// Types a path into a GTK file chooser's location bar and confirms it, as a
// user would. Return again while the chooser is still up 3 s later (a busy
// GTK's completion of the typed name may take the first), and the whole path
// again after three; after three tries it cancels, so that a test fails
// rather than hangs. True when the chooser went with the path.
bool enterPathInChooser(const std::string& window, const std::string& path);
// xdotool's words that move the pointer to x, y on the screen and wait until
// the display has it there: "mousemove --sync X Y", without --sync where the
// pointer is there already, since xdotool would then wait 15 s for a motion
// that never comes. movePointer runs them.
std::string pointerMoveWords(int x, int y);
void movePointer(int x, int y);

// The window that owns the clipboard selection now, 0 for none.
unsigned long clipboardOwner();
void clickAt(int x, int y);
void dragFrom(int x, int y, int toX, int toY);

struct Geometry {
    int x = 0, y = 0, width = 0, height = 0;  // x, y on the screen
};
Geometry windowGeometry(const std::string& window);
// The first child window, as xwininfo lists it (relative to its parent); all
// zero while there is none. The render window's child is the panel.
Geometry childGeometry(const std::string& window);

// The visible window's pixels as RGB, top row first, its subwindows included;
// empty while it is not mapped.
struct Screenshot {
    int width = 0, height = 0;
    std::vector<unsigned char> rgb;
    const unsigned char* at(int x, int y) const { return rgb.data() + 3 * (std::size_t(y) * width + x); }
};
Screenshot screenshotOf(const std::string& window);

// Shoots the window until its pixel at x, y (from the top left) satisfies the
// predicate or the time is up; the RGB last seen goes to *seen (-1s while no
// shot reached the pixel).
bool waitForPixel(const std::string& window, int x, int y, const std::function<bool(const std::vector<int>&)>& holds,
                  double seconds = 10, std::vector<int>* seen = nullptr);

// Whether two shots of one window differ anywhere in x0..x1 × y0..y1 (pixels
// from the top left, ends excluded); false for shots of another size.
bool regionDiffers(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1);

// Closes every visible window named by the regex by pressing Return in it,
// one after another; returns how many it closed before none came for `seconds`.
int closeEachWindow(const std::string& nameRegex, double seconds);

struct RunningProgram {
    pid_t pid = -1;
    std::string outputPath;  // its standard output
};
RunningProgram startProgram(const std::string& binary, const std::string& folder,
                            const std::vector<std::string>& arguments = {});
void stopProgram(RunningProgram& program);
std::string fileText(const std::string& path);

// Start-up builds the panel only after both loads and their boxes: closes each
// box as it comes until the panel is there, and says how many there were
// (-1 when the panel never came).
int closeBoxesUntilThePanel(const std::string& window);
