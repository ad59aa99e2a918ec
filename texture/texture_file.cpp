#include "texture_file.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

const char* kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return "a directory";
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISSOCK(mode)) return "a socket";
    if (S_ISCHR(mode)) return "a character device";
    if (S_ISBLK(mode)) return "a block device";
    return "not a regular file";
}

const char* whyNotOpened(const char* path, int error) {
    struct stat link;
    switch (error) {
    case ENOENT:
        return lstat(path, &link) == 0 && S_ISLNK(link.st_mode) ? "a link to nothing" : "no such file";
    case EACCES:
    case EPERM: return "not readable";
    case ENXIO: return "a socket";  // what opening one gives
    case ENOTDIR: return "a folder on the way is a file";
    case ENAMETOOLONG: return "path too long";
    case ELOOP: return "too many links";
    default: return "cannot be opened";
    }
}

}  // namespace

std::FILE* openRegularFile(const char* path, const char** reason) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer;
    // O_NOCTTY: a terminal device must not become ours.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *reason = whyNotOpened(path, errno);
        return nullptr;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *reason = fstat(fd, &info) != 0 ? "cannot be examined" : kindOf(info.st_mode);
        close(fd);
        return nullptr;
    }
    // A regular file: reads block as they should (the flag means nothing for
    // them here, but a network file system may honour it).
    int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        *reason = "cannot be opened";
        close(fd);
    }
    return file;
}
