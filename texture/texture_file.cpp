#include "texture_file.h"

#include "texture_refusals.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

TextureRefusal kindOf(mode_t mode) {
    if (S_ISDIR(mode)) return TextureRefusal::Directory;
    if (S_ISFIFO(mode)) return TextureRefusal::Fifo;
    if (S_ISSOCK(mode)) return TextureRefusal::Socket;
    if (S_ISCHR(mode)) return TextureRefusal::CharacterDevice;
    if (S_ISBLK(mode)) return TextureRefusal::BlockDevice;
    return TextureRefusal::NotRegularFile;
}

TextureRefusal whyNotOpened(const char* path, int error) {
    struct stat link;
    switch (error) {
    case ENOENT:
        return lstat(path, &link) == 0 && S_ISLNK(link.st_mode) ? TextureRefusal::LinkToNothing
                                                                : TextureRefusal::NoSuchFile;
    case EACCES:
    case EPERM: return TextureRefusal::NotReadable;
    case ENXIO: return TextureRefusal::Socket;  // what opening one gives
    case ENOTDIR: return TextureRefusal::FolderOnTheWay;
    case ENAMETOOLONG: return TextureRefusal::PathTooLong;
    case ELOOP: return TextureRefusal::TooManyLinks;
    default: return TextureRefusal::CannotOpen;
    }
}

}  // namespace

std::FILE* openRegularFile(const char* path, std::string* reason) {
    // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer;
    // O_NOCTTY: a terminal device must not become ours.
    int fd = open(path, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) {
        *reason = textureRefusal(whyNotOpened(path, errno));
        return nullptr;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        *reason = textureRefusal(fstat(fd, &info) != 0 ? TextureRefusal::CannotExamine : kindOf(info.st_mode));
        close(fd);
        return nullptr;
    }
    // A regular file: reads block as they should (the flag means nothing for
    // them here, but a network file system may honour it).
    int flags = fcntl(fd, F_GETFL);
    if (flags != -1) fcntl(fd, F_SETFL, flags & ~O_NONBLOCK);
    std::FILE* file = fdopen(fd, "rb");
    if (file == nullptr) {
        *reason = textureRefusal(TextureRefusal::CannotOpen);
        close(fd);
    }
    return file;
}
