/*
 * Gives a refusal its fixed words by table lookup, so that opening a file and reading a TGA report
 * from one list.
 */
#include "texture_refusals.h"

#include "filled_text.h"

namespace {

// One row for each enumerator, in the enum's order; a new refusal needs its row here too. The TGA
// rows restate limits checked in tga_reading.cpp, such as sides of 2 to 512 in
// isAllowedTextureSide, so change them together.
const WordsRow<TextureRefusal> refusalTexts[] = {
    {TextureRefusal::NoSuchFile, "no such file"},
    {TextureRefusal::LinkToNothing, "a link to nothing"},
    {TextureRefusal::NotReadable, "not readable"},
    {TextureRefusal::Socket, "a socket"},
    {TextureRefusal::FolderOnTheWay, "a folder on the way is a file"},
    {TextureRefusal::PathTooLong, "path too long"},
    {TextureRefusal::TooManyLinks, "too many links"},
    {TextureRefusal::CannotOpen, "cannot be opened"},
    {TextureRefusal::CannotExamine, "cannot be examined"},
    {TextureRefusal::Directory, "a directory"},
    {TextureRefusal::Fifo, "a FIFO"},
    {TextureRefusal::CharacterDevice, "a character device"},
    {TextureRefusal::BlockDevice, "a block device"},
    {TextureRefusal::NotRegularFile, "not a regular file"},
    {TextureRefusal::TgaType, "not an uncompressed true-colour or grey TGA"},
    {TextureRefusal::TgaSide, "a side that is not a power of two from 2 to 512"},
    {TextureRefusal::TgaDepth, "not 8, 24 or 32 bits a pixel"},
    {TextureRefusal::TgaEndsBeforePixels, "the file ends before its pixels, or no memory for them"},
    {TextureRefusal::PathNotEntered, "its texture path cannot be entered"},
    {TextureRefusal::FolderNotEntered, "cannot be entered: "},
};

}  // namespace

// tgaStatusReason passes this pointer on as it is, while openRegularFile copies the words into its
// caller's string.
const char* textureRefusal(TextureRefusal id) { return wordsOf(refusalTexts, id); }
