/*
 * Reads text files under a size limit and writes setups back. readSetupFile takes the text from
 * readLimitedText and hands it to readSetupText; writeSetupFile passes setupText's result to
 * replaceFile. Both ask folderOf for the file's folder, so texture paths written relative to it
 * resolve against the same folder when the file is read.
 */
#include "setup_file.h"

#include "setup_refusals.h"
#include "replace_file.h"
#include "setup_format.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace {

// A bare name such as "a.json" gives the current folder, not an empty string, as the path is made
// absolute first.
std::string folderOf(const std::string& path) {
    return std::filesystem::absolute(path).lexically_normal().parent_path().string();
}

}  // namespace

bool readLimitedText(const std::string& path, std::string* result, std::string* reason) {
    // Not blocking: a FIFO is refused below, never waited on.
    int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        *reason = setupRefusal(SetupRefusal::CannotRead, {{"error", std::strerror(errno)}});
        return false;
    }
    struct stat info;
    std::string text;
    bool whole = false;
    if (fstat(fd, &info) != 0) {
        *reason = setupRefusal(SetupRefusal::CannotRead, {{"error", std::strerror(errno)}});
    } else if (S_ISDIR(info.st_mode)) {
        *reason = setupRefusal(SetupRefusal::Folder);
    } else if (!S_ISREG(info.st_mode)) {
        *reason = setupRefusal(SetupRefusal::NotRegularFile);
    } else if (std::size_t(info.st_size) > setupFileLimit) {
        *reason = setupRefusal(SetupRefusal::LargerThanLimit);
    } else {
        // Read to its end, but never past the limit, whatever it grew to.
        char buffer[65536];
        // The size is checked after each read, so at most one 64 KiB buffer beyond the limit is
        // held, and a file of exactly 1 MiB passes.
        ssize_t got = 0;
        while ((got = read(fd, buffer, sizeof buffer)) > 0 && text.size() <= setupFileLimit) text.append(buffer, std::size_t(got));
        if (got < 0)
            *reason = setupRefusal(SetupRefusal::CannotRead, {{"error", std::strerror(errno)}});
        else if (text.size() > setupFileLimit)
            *reason = setupRefusal(SetupRefusal::LargerThanLimit);
        else
            whole = true;
    }
    close(fd);
    // On a failure *result keeps what it held.
    if (whole) *result = std::move(text);
    return whole;
}

bool readSetupFile(const std::string& path, Setup* setup, std::string* reason, std::vector<std::string>* unknown) {
    std::string text;
    return readLimitedText(path, &text, reason) && readSetupText(text, folderOf(path), setup, reason, unknown);
}

bool writeSetupFile(const std::string& path, const Setup& setup, std::string* reason) {
    std::string text = setupText(setup, folderOf(path));
    return replaceFile(path, reinterpret_cast<const unsigned char*>(text.data()), text.size(), reason);
}
