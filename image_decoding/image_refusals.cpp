// The one table of the decoders' refusals: each kind's name and message. The
// message fills in the format, the file's size, the image's size and the
// largest texture, and the detail the decoder gave.
#include "format_decoders.h"

#include <cstring>
#include <string>

#include <sys/stat.h>

namespace {

// One row of the table; the fields in braces inside message are filled in by refusalMessage.
struct RefusalText {
    ImageRefusal id;
    const char* name;
    const char* message;
};

// Rows are found by id, so their order is free, except that None must stay first as the fallback
// of textOf.
const RefusalText refusalTexts[] = {
    {ImageRefusal::None, "none", ""},
    {ImageRefusal::NoSignature, "no-signature", "no image signature"},
    {ImageRefusal::EmptySize, "empty-size", "its header gives a size of {width} x {height}"},
    {ImageRefusal::LargerThanTexture, "larger-than-texture",
     "{width} x {height}, larger than the largest texture, {largest}"},
    {ImageRefusal::FileTooLarge, "file-too-large", "the {format} is larger than {detail}"},
    {ImageRefusal::EndsInHeader, "ends-in-header", "the {format} ends inside its header (the file has {bytes} bytes)"},
    {ImageRefusal::EndsBeforePixels, "ends-before-pixels",
     "the {format} ends before its pixels{detail} (the file has {bytes} bytes)"},
    {ImageRefusal::Damaged, "damaged", "the {format} is damaged: {detail}"},
    {ImageRefusal::KindNotRead, "kind-not-read", "the {format} is of a kind not read: {detail}"},
    {ImageRefusal::NoImage, "no-image", "the {format} holds no image"},
    {ImageRefusal::Animated, "animated", "an animated {format}: only still images are read"},
    {ImageRefusal::NoMemory, "no-memory", "no memory for its pixels"},
    {ImageRefusal::NoDecoder, "no-decoder", "the {format} decoder could not be started{detail}"},
    {ImageRefusal::Misnamed, "misnamed", "named as a {format}, but its first bytes are no {format} signature (nor is it a TGA)"},
};

const RefusalText& textOf(ImageRefusal id) {
    for (const RefusalText& t : refusalTexts)
        if (t.id == id) return t;
    return refusalTexts[0];
}

// Replaces every occurrence, as the Misnamed message names {format} twice. The search resumes
// after the inserted value, so a value containing the field itself cannot make the loop run
// forever.
void fill(std::string* text, const char* field, const std::string& value) {
    std::size_t length = std::strlen(field);
    for (std::size_t at = 0; (at = text->find(field, at)) != std::string::npos; at += value.size())
        text->replace(at, length, value);
}

}  // namespace

const char* imageRefusalName(ImageRefusal refusal) { return textOf(refusal).name; }

std::string refusalMessage(const Refusal& why, ImageKind kind, int fd, const DecodedImage& image, int maxSide) {
    std::string text = textOf(why.id).message;
    fill(&text, "{format}", imageKindName(kind));
    fill(&text, "{width}", std::to_string(image.width));
    fill(&text, "{height}", std::to_string(image.height));
    fill(&text, "{largest}", std::to_string(maxSide));
    // The file is asked for its size only when the message shows it. If fstat fails, the whole
    // parenthesis goes, so the text removed here must match the table's wording exactly.
    if (text.find("{bytes}") != std::string::npos) {
        struct stat info;
        if (fstat(fd, &info) == 0) fill(&text, "{bytes}", std::to_string(info.st_size));
        else fill(&text, " (the file has {bytes} bytes)", "");
    }
    // Filled in last, because the detail can be a library's own words: braces in it are then left
    // as they are.
    fill(&text, "{detail}", why.detail);
    return text;
}

// With no file or image to hand, it passes descriptor -1 and zero sizes. EndsInHeader then loses
// its byte count cleanly, but EmptySize would read "0 x 0" and LargerThanTexture would give a
// limit of 0.
std::string imageRefusalMessage(ImageRefusal refusal, ImageKind kind) {
    return refusalMessage({refusal, ""}, kind, -1, DecodedImage{}, 0);
}
