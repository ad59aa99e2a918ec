#include "replace_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

namespace {

bool fail(std::string* reason, const char* what, int error) {
    *reason = std::string(what) + ": " + std::strerror(error);
    return false;
}

}  // namespace

bool replaceFile(const std::string& path, const unsigned char* bytes, std::size_t size, std::string* reason) {
    // Only a regular file the user may write is replaced: a FIFO, a device
    // or a read-only file under the name keeps it.
    struct stat there {};
    if (stat(path.c_str(), &there) == 0) {
        if (S_ISDIR(there.st_mode)) return *reason = "it is a folder", false;
        if (!S_ISREG(there.st_mode)) return *reason = "it is not a regular file (a FIFO, a device or a socket)", false;
        // Mode bits, not only access(): root may write anything, yet a file
        // its owner made read-only is kept as it is.
        if ((there.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0) return *reason = "it is read-only", false;
        if (access(path.c_str(), W_OK) != 0) return fail(reason, "it cannot be written", errno);
    }
    std::string::size_type slash = path.rfind('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash);
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    std::string pattern = folder + "/." + name + ".XXXXXX";
    std::vector<char> temporary(pattern.begin(), pattern.end());
    temporary.push_back('\0');
    int fd = mkstemp(temporary.data());
    if (fd < 0) return fail(reason, "cannot write in the folder", errno);
    auto abandon = [&](const char* what) {
        int error = errno;
        close(fd);
        unlink(temporary.data());
        return fail(reason, what, error);
    };
    for (std::size_t written = 0; written < size;) {
        ssize_t n = write(fd, bytes + written, size - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return abandon("cannot write the file");
        written += std::size_t(n);
    }
    // mkstemp makes it private; a saved picture is as readable as any new file.
    mode_t mask = umask(0);
    umask(mask);
    if (fchmod(fd, 0666 & ~mask) != 0 || fsync(fd) != 0) return abandon("cannot write the file");
    if (close(fd) != 0) {
        int error = errno;
        unlink(temporary.data());
        return fail(reason, "cannot write the file", error);
    }
    if (rename(temporary.data(), path.c_str()) != 0) {
        int error = errno;
        unlink(temporary.data());
        return fail(reason, "cannot take the name", error);
    }
    return true;
}
