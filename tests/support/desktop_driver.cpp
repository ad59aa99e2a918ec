#include "desktop_driver.h"

#include <stb_image.h>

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

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return out + "'";
}

void pause(int milliseconds) { std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds)); }

}  // namespace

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

bool waitFor(const std::function<bool()>& condition, double seconds) {
    auto deadline = Clock::now() + std::chrono::duration<double>(seconds);
    while (Clock::now() < deadline) {
        if (condition()) return true;
        pause(100);
    }
    return false;
}

void pressKeys(const std::string& window, const std::string& keys) {
    commandOutput("xdotool windowfocus --sync " + window + " key --clearmodifiers " + keys + " 2>/dev/null");
}

void typeText(const std::string& window, const std::string& text) {
    commandOutput("xdotool windowfocus --sync " + window + " type --delay 5 " + quoted(text) + " 2>/dev/null");
}

bool enterPathInChooser(const std::string& window, const std::string& path) {
    auto gone = [&] {
        std::string info = commandOutput("xwininfo -id " + window + " 2>/dev/null");
        return info.find("IsViewable") == std::string::npos;
    };
    for (int attempt = 0; attempt < 3; ++attempt) {
        pressKeys(window, "ctrl+l");
        pressKeys(window, "ctrl+a");
        typeText(window, path);
        pressKeys(window, "Return");
        if (waitFor(gone, 10)) return true;
    }
    pressKeys(window, "Escape");
    return false;
}

void clickAt(int x, int y) {
    commandOutput("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) +
                  " click 1 2>/dev/null");
}

void dragFrom(int x, int y, int toX, int toY) {
    commandOutput("xdotool mousemove --sync " + std::to_string(x) + " " + std::to_string(y) +
                  " mousedown 1 sleep 0.1 mousemove --sync " + std::to_string((x + toX) / 2) + " " +
                  std::to_string((y + toY) / 2) + " sleep 0.1 mousemove --sync " + std::to_string(toX) + " " +
                  std::to_string(toY) + " sleep 0.1 mouseup 1 2>/dev/null");
}

Geometry windowGeometry(const std::string& window) {
    std::istringstream lines(commandOutput("xdotool getwindowgeometry --shell " + window + " 2>/dev/null"));
    Geometry g;
    for (std::string line; std::getline(lines, line);) {
        auto equals = line.find('=');
        if (equals == std::string::npos) continue;
        std::string key = line.substr(0, equals);
        int value = std::atoi(line.c_str() + equals + 1);
        if (key == "X") g.x = value;
        if (key == "Y") g.y = value;
        if (key == "WIDTH") g.width = value;
        if (key == "HEIGHT") g.height = value;
    }
    return g;
}

Geometry childGeometry(const std::string& window) {
    std::istringstream lines(commandOutput("xwininfo -children -id " + window + " 2>/dev/null"));
    Geometry g;
    for (std::string line; std::getline(lines, line);) {
        auto closing = line.find_last_of(')');
        if (line.find("0x") == std::string::npos || closing == std::string::npos) continue;
        if (std::sscanf(line.c_str() + closing + 1, " %dx%d+%d+%d", &g.width, &g.height, &g.x, &g.y) == 4) return g;
    }
    return Geometry();
}

Screenshot screenshotOf(const std::string& window) {
    char path[] = "/tmp/palvane-shot-XXXXXX";
    int fd = mkstemp(path);
    if (fd >= 0) close(fd);
    commandOutput("import -window " + window + " png:" + path + " 2>/dev/null");
    Screenshot shot;
    int channels = 0;
    unsigned char* pixels = stbi_load(path, &shot.width, &shot.height, &channels, 3);
    if (pixels != nullptr) shot.rgb.assign(pixels, pixels + std::size_t(shot.width) * shot.height * 3);
    stbi_image_free(pixels);
    unlink(path);
    return shot;
}

bool regionDiffers(const Screenshot& a, const Screenshot& b, int x0, int y0, int x1, int y1) {
    if (a.width != b.width || a.height != b.height || x1 > a.width || y1 > a.height) return false;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
            if (std::memcmp(a.at(x, y), b.at(x, y), 3) != 0) return true;
    return false;
}

int closeEachWindow(const std::string& nameRegex, double seconds) {
    int closed = 0;
    for (std::string window; !(window = waitForWindow(nameRegex, seconds)).empty();) {
        pressKeys(window, "Return");
        auto deadline = Clock::now() + std::chrono::seconds(10);
        while (Clock::now() < deadline) {
            std::vector<std::string> still = visibleWindows(nameRegex);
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
    std::vector<char*> argv = {const_cast<char*>(binary.c_str())};
    for (const std::string& a : arguments) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    program.outputPath = folder + "/.stdout";
    program.pid = fork();
    if (program.pid == 0) {
        if (chdir(folder.c_str()) != 0) _exit(126);
        int out = open(program.outputPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        dup2(out, STDOUT_FILENO);
        execv(binary.c_str(), argv.data());
        _exit(127);
    }
    return program;
}

void stopProgram(RunningProgram& program) {
    if (program.pid <= 0) return;
    kill(program.pid, SIGTERM);
    int status = 0;
    waitpid(program.pid, &status, 0);
    program.pid = -1;
}

std::string fileText(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Start-up builds the panel only after both loads and their boxes: closes each
// box as it comes until the panel is there, and says how many there were.
int closeBoxesUntilThePanel(const std::string& window) {
    const std::string boxName = "^HATA$";
    int closed = 0;
    for (int tries = 0; tries < 400 && childGeometry(window).width == 0; ++tries) {
        std::vector<std::string> boxes = visibleWindows(boxName);
        if (boxes.empty()) {
            commandOutput("sleep 0.05");
            continue;
        }
        pressKeys(boxes.front(), "Return");
        for (int wait = 0; wait < 200; ++wait) {  // that box gone; the next may already be up
            std::vector<std::string> still = visibleWindows(boxName);
            if (std::find(still.begin(), still.end(), boxes.front()) == still.end()) break;
            commandOutput("sleep 0.05");
        }
        ++closed;
    }
    return childGeometry(window).width > 0 ? closed : -1;
}
