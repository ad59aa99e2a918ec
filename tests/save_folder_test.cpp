// Where the save dialog starts, as an unprivileged user sees it (the test
// drops to the user nobody when it runs as root): the current folder while it
// can be written, else the pictures folder, else home. Each case in a child
// process of its own, with its own home, XDG settings and current folder.
#include "save_folder.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

const uid_t nobody = 65534;

struct FolderCase {
    const char* what;
    bool currentWritable;
    bool pictures;      // a pictures folder in the user's XDG settings
    const char* want;   // "current", "pictures" or "home"
};

// The folder the child process gets, read back through a pipe.
std::string startFolderAs(const std::string& current, const std::string& home) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return "";
    pid_t child = fork();
    if (child == 0) {
        close(pipeEnds[0]);
        if (geteuid() == 0 && (setgid(nobody) != 0 || setuid(nobody) != 0)) _exit(3);
        setenv("HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home + "/.config").c_str(), 1);
        if (chdir(current.c_str()) != 0) _exit(4);
        std::string folder = saveStartFolder();
        if (write(pipeEnds[1], folder.data(), folder.size()) < 0) _exit(5);
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string got;
    char buffer[512];
    for (ssize_t n; (n = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) got.append(buffer, std::size_t(n));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 0 ? got : "child failed: " + std::to_string(status);
}

TEST(SaveFolder, AnUnwritableCurrentFolderGivesThePicturesFolderOrHome) {
    const FolderCase cases[] = {
        {"a writable current folder", true, true, "current"},
        {"the samples folder, with pictures set", false, true, "pictures"},
        {"the samples folder, no pictures folder", false, false, "home"},
    };
    for (const FolderCase& c : cases) {
        SCOPED_TRACE(c.what);
        TempFolder base;
        chmod(base.path().c_str(), 0755);  // the user can reach what lies inside
        std::string home = base.file("home"), samples = base.file("samples"), pictures = home + "/Pictures";
        mkdir(home.c_str(), 0755);
        mkdir((home + "/.config").c_str(), 0755);
        mkdir(samples.c_str(), c.currentWritable ? 0777 : 0555);
        chmod(samples.c_str(), c.currentWritable ? 0777 : 0555);
        if (c.pictures) {
            mkdir(pictures.c_str(), 0755);
            std::ofstream(home + "/.config/user-dirs.dirs") << "XDG_PICTURES_DIR=\"$HOME/Pictures\"\n";
        }
        if (geteuid() == 0) {
            for (const std::string& owned : {home, home + "/.config", pictures, home + "/.config/user-dirs.dirs"})
                if (access(owned.c_str(), F_OK) == 0 && chown(owned.c_str(), nobody, nobody) != 0) ADD_FAILURE() << owned;
        }
        std::string want = std::string(c.want) == "current" ? samples : std::string(c.want) == "pictures" ? pictures : home;
        EXPECT_EQ(startFolderAs(samples, home), want);
        chmod(samples.c_str(), 0755);  // removable again
    }
}

}  // namespace
