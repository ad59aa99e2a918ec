// The one table of why a texture was not read, as the debug line and the
// drawer say it: a file that cannot be opened or is no regular file, a TGA
// the reader does not take, a path or folder that cannot be entered. The
// decoded formats' refusals have their own table (image_decoding/).
#pragma once

#include <string>

enum class TextureRefusal {
    NoSuchFile,
    LinkToNothing,
    NotReadable,
    Socket,
    FolderOnTheWay,
    PathTooLong,
    TooManyLinks,
    CannotOpen,
    CannotExamine,
    Directory,
    Fifo,
    CharacterDevice,
    BlockDevice,
    NotRegularFile,
    TgaType,
    TgaSide,
    TgaDepth,
    TgaEndsBeforePixels,
    PathNotEntered,
    FolderNotEntered,  // followed by the system's reason
};

const char* textureRefusal(TextureRefusal id);
