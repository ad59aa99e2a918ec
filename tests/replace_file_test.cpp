// Whole-file writes on a disk that fills up: a small tmpfs, mounted in a
// mount namespace of a child's own (with a user namespace when not root). The
// write that does not fit fails with the disk's reason, leaves no file beside
// the name, and the file already under the name is still whole.
#include "replace_file.h"
#include "temp_folder.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Becomes root of a new mount namespace; "" or what failed.
std::string ownMountNamespace() {
    uid_t uid = getuid();
    gid_t gid = getgid();
    if (geteuid() == 0) return unshare(CLONE_NEWNS) == 0 ? "" : std::string("unshare: ") + std::strerror(errno);
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0) return std::string("unshare: ") + std::strerror(errno);
    auto put = [](const char* file, const std::string& text) {
        std::ofstream out(file);
        out << text;
        return bool(out);
    };
    if (!put("/proc/self/setgroups", "deny") || !put("/proc/self/uid_map", "0 " + std::to_string(uid) + " 1") ||
        !put("/proc/self/gid_map", "0 " + std::to_string(gid) + " 1"))
        return "cannot map the user";
    return "";
}

std::string fileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Run in the child: each failed check is a line on the pipe.
std::string fullDisk(const std::string& folder) {
    std::string problem = ownMountNamespace();
    if (!problem.empty()) return "no namespace for the tmpfs (" + problem + ")";
    if (mount("none", "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("tmpfs", folder.c_str(), "tmpfs", 0, "size=64k") != 0)
        return std::string("cannot mount a tmpfs: ") + std::strerror(errno);
    std::string path = folder + "/palvane.png", said;
    std::ofstream(path) << "the frame saved before";
    std::vector<unsigned char> large(256 * 1024, 0x5a), small(1000, 0x33);
    std::string reason;
    if (replaceFile(path, large.data(), large.size(), &reason)) said += "a file larger than the disk was written\n";
    if (reason != "cannot write the file: No space left on device") said += "reason: " + reason + "\n";
    if (fileText(path) != "the frame saved before") said += "the file before is not whole\n";
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        (void)entry;
        ++entries;
    }
    if (entries != 1) said += "something was left beside it\n";
    // Room again: the same call replaces it whole.
    if (!replaceFile(path, small.data(), small.size(), &reason))
        said += "a small file was not written: " + reason + "\n";
    if (fileText(path) != std::string(small.begin(), small.end())) said += "the small file is not what was written\n";
    return said;
}

TEST(ReplaceFile, AFullDiskFailsWithItsReasonAndKeepsTheFileBefore) {
    TempFolder folder;
    int pipeEnds[2];
    ASSERT_EQ(pipe(pipeEnds), 0);
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        close(pipeEnds[0]);
        std::string said = fullDisk(folder.path());
        ssize_t ignored = write(pipeEnds[1], said.data(), said.size());
        (void)ignored;
        _exit(0);
    }
    close(pipeEnds[1]);
    std::string said;
    char buffer[512];
    for (ssize_t got; (got = read(pipeEnds[0], buffer, sizeof buffer)) > 0;) said.append(buffer, std::size_t(got));
    close(pipeEnds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_EQ(said, "");
}

// What is under the name and no regular file the user may write stays as it
// was: the write is refused with its reason, and nothing is left beside it.
TEST(ReplaceFile, OnlyAWritableRegularFileIsReplaced) {
    TempFolder folder;
    std::string fifo = folder.file("fifo"), readOnly = folder.file("kept.c"), inside = folder.file("folder");
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
    std::ofstream(readOnly) << "kept";
    ASSERT_EQ(chmod(readOnly.c_str(), 0444), 0);
    ASSERT_TRUE(std::filesystem::create_directory(inside));
    const struct {
        std::string path, reason;
    } cases[] = {
        {fifo, "it is not a regular file (a FIFO, a device or a socket)"},
        {"/dev/null", "it is not a regular file (a FIFO, a device or a socket)"},
        {readOnly, "it is read-only"},
        {inside, "it is a folder"},
    };
    const unsigned char bytes[] = {'n', 'e', 'w'};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string reason;
        EXPECT_FALSE(replaceFile(c.path, bytes, sizeof bytes, &reason));
        EXPECT_EQ(reason, c.reason);
    }
    struct stat after {};
    ASSERT_EQ(stat(fifo.c_str(), &after), 0);
    EXPECT_TRUE(S_ISFIFO(after.st_mode)) << "the FIFO was replaced";
    ASSERT_EQ(stat(readOnly.c_str(), &after), 0);
    EXPECT_EQ(after.st_mode & 0777, 0444u);
    EXPECT_EQ(fileText(readOnly), "kept");
    int entries = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) entries += entry.exists() ? 1 : 0;
    EXPECT_EQ(entries, 3) << "a file was left beside the names";
}

TEST(ReplaceFile, TheNewFileTakesTheNameWithTheUsualPermissions) {
    TempFolder folder;
    std::string path = folder.file("frame.png"), reason;
    const unsigned char bytes[] = {1, 2, 3};
    mode_t mask = umask(022);
    ASSERT_TRUE(replaceFile(path, bytes, sizeof bytes, &reason)) << reason;
    umask(mask);
    EXPECT_EQ(fileText(path), std::string("\x01\x02\x03"));
    EXPECT_EQ(std::filesystem::status(path).permissions(),
              std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                  std::filesystem::perms::group_read | std::filesystem::perms::others_read);
}

}  // namespace
