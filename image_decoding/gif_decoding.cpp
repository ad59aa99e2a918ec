// GIF through giflib: the first frame, placed on the logical screen, which is
// transparent around it; its transparent index (from the frame's graphic
// control) is transparent. Later frames are not read, so a file cut after
// the first frame still shows it.
#include "format_decoders.h"

#include <gif_lib.h>

#include <algorithm>
#include <vector>

namespace {

// Reached by giflib through UserData, so it has to outlive the GifFileType; decodeGif keeps it on
// its stack until after the close.
struct GifRead {
    std::FILE* file = nullptr;
    bool ended = false;
};

// A short count makes giflib fail with a general read error. The ended flag records that the file
// ran out, which failure needs to tell a cut file from a damaged one.
int readBytes(GifFileType* gif, GifByteType* into, int length) {
    auto* read = static_cast<GifRead*>(gif->UserData);
    std::size_t got = std::fread(into, 1, std::size_t(length), read->file);
    if (got < std::size_t(length)) read->ended = true;
    return int(got);
}

// A file that ran out is reported by how far it got: in the header while the size is unknown,
// before the pixels after that. Otherwise giflib's own text is used.
bool failure(const GifRead& read, bool sizeKnown, int error, Refusal* why) {
    if (read.ended) return refuse(why, sizeKnown ? ImageRefusal::EndsBeforePixels : ImageRefusal::EndsInHeader);
    const char* text = GifErrorString(error);
    return refuse(why, ImageRefusal::Damaged, text != nullptr ? text : "unknown error");
}

// The frame's rows, in the order a (possibly interlaced) frame stores them.
std::vector<int> rowOrder(int height, bool interlaced) {
    std::vector<int> order;
    if (!interlaced) {
        for (int y = 0; y < height; ++y) order.push_back(y);
        return order;
    }
    // Four passes fill in the rows ever more finely. A height of 10 gives 0, 8, then 4, then 2, 6,
    // then 1, 3, 5, 7, 9, each row once.
    const int starts[] = {0, 4, 2, 1}, steps[] = {8, 8, 4, 2};
    for (int pass = 0; pass < 4; ++pass)
        for (int y = starts[pass]; y < height; y += steps[pass]) order.push_back(y);
    return order;
}

// Walks the records until the first image, remembering the transparent index on the way, since a
// graphic control comes before the frame it applies to. A break leads to the shared failure at the
// end.
bool readFirstFrame(GifFileType* gif, int maxSide, DecodedImage* image, GifRead* read, Refusal* why) {
    int transparent = NO_TRANSPARENT_COLOR;
    for (;;) {
        GifRecordType type;
        if (DGifGetRecordType(gif, &type) == GIF_ERROR) break;
        if (type == TERMINATE_RECORD_TYPE) return refuse(why, ImageRefusal::NoImage);
        if (type == EXTENSION_RECORD_TYPE) {
            int code = 0;
            GifByteType* block = nullptr;
            if (DGifGetExtension(gif, &code, &block) == GIF_ERROR) break;
            // The first byte of an extension block is its length, and a graphic control has 4
            // bytes of data after it.
            if (code == GRAPHICS_EXT_FUNC_CODE && block != nullptr && block[0] >= 4) {
                GraphicsControlBlock control;
                if (DGifExtensionToGCB(block[0], block + 1, &control) == GIF_OK) transparent = control.TransparentColor;
            }
            // The remaining sub-blocks have to be read through before the next record can be;
            // giflib sets block to null at the end of the chain.
            while (block != nullptr)
                if (DGifGetExtensionNext(gif, &block) == GIF_ERROR) return failure(*read, true, gif->Error, why);
            continue;
        }
        if (type != IMAGE_DESC_RECORD_TYPE) continue;
        if (DGifGetImageDesc(gif) == GIF_ERROR) break;
        const GifImageDesc& frame = gif->Image;
        // A frame's own colour table takes precedence over the one for the whole file.
        const ColorMapObject* colours = frame.ColorMap != nullptr ? frame.ColorMap : gif->SColorMap;
        if (colours == nullptr) return refuse(why, ImageRefusal::Damaged, "its first frame has no colour table");
        if (frame.Width <= 0 || frame.Height <= 0) return refuse(why, ImageRefusal::Damaged, "its first frame is empty");
        // A frame may reach past the logical screen, and the image grows to hold it: a screen 10
        // wide with a frame 8 wide at left 4 gives 12. startImage therefore checks the size again.
        int width = std::max(gif->SWidth, frame.Left + frame.Width);
        int height = std::max(gif->SHeight, frame.Top + frame.Height);
        // Transparent around the frame.
        if (!startImage(width, height, 4, maxSide, image, why, true)) return false;
        std::vector<GifPixelType> line(std::size_t(frame.Width > 0 ? frame.Width : 1));
        for (int y : rowOrder(frame.Height, frame.Interlace)) {
            if (DGifGetLine(gif, line.data(), frame.Width) == GIF_ERROR) return failure(*read, true, gif->Error, why);
            unsigned char* out = rowOf(*image, frame.Top + y) + std::size_t(frame.Left) * 4;
            for (int x = 0; x < frame.Width; ++x, out += 4) {
                int index = line[std::size_t(x)];
                // Skipped pixels keep the zeros from startImage, which is transparent black.
                if (index == transparent) continue;
                // An index past the end of the table becomes opaque black instead of reading
                // outside it.
                const GifColorType colour =
                    index < colours->ColorCount ? colours->Colors[index] : GifColorType{0, 0, 0};
                out[0] = colour.Red;
                out[1] = colour.Green;
                out[2] = colour.Blue;
                out[3] = 255;
            }
        }
        return true;
    }
    return failure(*read, true, gif->Error, why);
}

}  // namespace

bool decodeGif(std::FILE* file, int maxSide, DecodedImage* image, Refusal* why) {
    GifRead read;
    read.file = file;
    int error = 0;
    // Opening already reads the signature and the logical screen. On failure there is no
    // GifFileType to ask, so the error code comes back through the local variable.
    GifFileType* gif = DGifOpen(&read, readBytes, &error);
    if (gif == nullptr) return failure(read, false, error, why);
    // The logical screen, as soon as it is read: the image is at least as large.
    bool ok = sizeAllowed(gif->SWidth > 0 ? gif->SWidth : 1, gif->SHeight > 0 ? gif->SHeight : 1, maxSide, image, why) &&
              readFirstFrame(gif, maxSide, image, &read, why);
    // Reached whether or not the frame was read, as this frees giflib's tables. The result of
    // closing does not change ok.
    DGifCloseFile(gif, &error);
    return ok;
}
