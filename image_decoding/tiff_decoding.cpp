// TIFF through libtiff's RGBA reader, which reads every photometric kind and
// turns the image to its top-left origin. Two things it does are undone:
// unassociated (straight) RGB alpha, which it would premultiply, is copied as
// stored by put routines of our own (the reader's documented hook); and a file
// stored with associated alpha is made straight afterwards.
#include "format_decoders.h"

#include <tiffio.h>

#include <cstdarg>
#include <cstring>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// No one allocation of the reader may pass this (libtiff's own limit knob):
// a damaged header can ask for any size.
const tmsize_t largestAllocation = tmsize_t(1) << 30;

struct TiffRead {
    int fd = -1;
    toff_t offset = 0;
    bool ended = false;
    std::string message;  // libtiff's first error
};

tmsize_t readBytes(thandle_t handle, void* into, tmsize_t size) {
    auto* read = static_cast<TiffRead*>(handle);
    tmsize_t done = 0;
    while (done < size) {
        ssize_t got = pread(read->fd, static_cast<char*>(into) + done, std::size_t(size - done), off_t(read->offset));
        if (got <= 0) break;
        done += got;
        read->offset += toff_t(got);
    }
    if (done < size) read->ended = true;
    return done;
}

tmsize_t writeBytes(thandle_t, void*, tmsize_t) { return 0; }

toff_t seekTo(thandle_t handle, toff_t offset, int whence) {
    auto* read = static_cast<TiffRead*>(handle);
    struct stat info;
    toff_t base = whence == SEEK_CUR ? read->offset : whence == SEEK_END && fstat(read->fd, &info) == 0 ? toff_t(info.st_size) : 0;
    read->offset = base + offset;
    return read->offset;
}

int closeNothing(thandle_t) { return 0; }  // the caller closes the file

toff_t sizeOf(thandle_t handle) {
    struct stat info;
    return fstat(static_cast<TiffRead*>(handle)->fd, &info) == 0 ? toff_t(info.st_size) : 0;
}

int noMap(thandle_t, void**, toff_t*) { return 0; }
void noUnmap(thandle_t, void*, toff_t) {}

int onError(TIFF*, void* data, const char*, const char* format, va_list arguments) {
    auto* read = static_cast<TiffRead*>(data);
    if (read->message.empty()) {
        char text[512];
        std::vsnprintf(text, sizeof text, format, arguments);
        read->message = text;
    }
    return 1;  // handled: nothing on stderr
}

int onWarning(TIFF*, void*, const char*, const char*, va_list) { return 1; }

inline std::uint32_t pack(unsigned r, unsigned g, unsigned b, unsigned a) {
    return r | g << 8 | b << 16 | a << 24;
}
inline unsigned to8(std::uint16_t v) { return (v * 255u + 32767u) / 65535u; }

// Straight RGB with alpha, as stored: the same walk as the reader's own
// routines, without the multiplication.
void straightContig8(TIFFRGBAImage* image, std::uint32_t* cp, std::uint32_t, std::uint32_t, std::uint32_t w,
                     std::uint32_t h, std::int32_t fromskew, std::int32_t toskew, unsigned char* pp) {
    int samples = image->samplesperpixel;
    fromskew *= samples;
    for (; h > 0; --h) {
        for (std::uint32_t x = w; x > 0; --x, pp += samples) *cp++ = pack(pp[0], pp[1], pp[2], pp[3]);
        cp += toskew;
        pp += fromskew;
    }
}

void straightContig16(TIFFRGBAImage* image, std::uint32_t* cp, std::uint32_t, std::uint32_t, std::uint32_t w,
                      std::uint32_t h, std::int32_t fromskew, std::int32_t toskew, unsigned char* pp) {
    int samples = image->samplesperpixel;
    auto* wp = reinterpret_cast<std::uint16_t*>(pp);
    fromskew *= samples;
    for (; h > 0; --h) {
        for (std::uint32_t x = w; x > 0; --x, wp += samples)
            *cp++ = pack(to8(wp[0]), to8(wp[1]), to8(wp[2]), to8(wp[3]));
        cp += toskew;
        wp += fromskew;
    }
}

void straightSeparate8(TIFFRGBAImage*, std::uint32_t* cp, std::uint32_t, std::uint32_t, std::uint32_t w,
                       std::uint32_t h, std::int32_t fromskew, std::int32_t toskew, unsigned char* r,
                       unsigned char* g, unsigned char* b, unsigned char* a) {
    for (; h > 0; --h) {
        for (std::uint32_t x = w; x > 0; --x) *cp++ = pack(*r++, *g++, *b++, *a++);
        r += fromskew, g += fromskew, b += fromskew, a += fromskew;
        cp += toskew;
    }
}

void straightSeparate16(TIFFRGBAImage*, std::uint32_t* cp, std::uint32_t, std::uint32_t, std::uint32_t w,
                        std::uint32_t h, std::int32_t fromskew, std::int32_t toskew, unsigned char* r8,
                        unsigned char* g8, unsigned char* b8, unsigned char* a8) {
    auto *r = reinterpret_cast<std::uint16_t*>(r8), *g = reinterpret_cast<std::uint16_t*>(g8);
    auto *b = reinterpret_cast<std::uint16_t*>(b8), *a = reinterpret_cast<std::uint16_t*>(a8);
    for (; h > 0; --h) {
        for (std::uint32_t x = w; x > 0; --x) *cp++ = pack(to8(*r++), to8(*g++), to8(*b++), to8(*a++));
        r += fromskew, g += fromskew, b += fromskew, a += fromskew;
        cp += toskew;
    }
}

void keepStraightAlpha(TIFFRGBAImage* image) {
    if (image->alpha != EXTRASAMPLE_UNASSALPHA || image->photometric != PHOTOMETRIC_RGB) return;
    if (image->isContig) {
        if (image->bitspersample == 8) image->put.contig = straightContig8;
        if (image->bitspersample == 16) image->put.contig = straightContig16;
    } else {
        if (image->bitspersample == 8) image->put.separate = straightSeparate8;
        if (image->bitspersample == 16) image->put.separate = straightSeparate16;
    }
}

bool failure(const TiffRead& read, bool sizeKnown, Refusal* why) {
    if (read.ended) return refuse(why, sizeKnown ? ImageRefusal::EndsBeforePixels : ImageRefusal::EndsInHeader);
    return refuse(why, ImageRefusal::Damaged, read.message.empty() ? "its pixels cannot be read" : read.message);
}

bool readTiff(TIFF* tiff, TiffRead* read, int maxSide, DecodedImage* image, Refusal* why) {
    // The size the directory gives, before the reader sets up anything for it.
    std::uint32_t width = 0, height = 0;
    TIFFGetField(tiff, TIFFTAG_IMAGEWIDTH, &width);
    TIFFGetField(tiff, TIFFTAG_IMAGELENGTH, &height);
    if (!sizeAllowed(width, height, maxSide, image, why)) return false;
    char refusal[1024] = "";
    TIFFRGBAImage reader;
    if (!TIFFRGBAImageOK(tiff, refusal) || !TIFFRGBAImageBegin(&reader, tiff, 1, refusal))
        return read->ended ? failure(*read, false, why) : refuse(why, ImageRefusal::KindNotRead, refusal);
    reader.req_orientation = image->bottomFirst ? ORIENTATION_BOTLEFT : ORIENTATION_TOPLEFT;
    keepStraightAlpha(&reader);
    int alpha = reader.alpha;
    // The reader writes 32-bit pixels, R G B A in memory order on this
    // little-endian machine: straight into the image's block.
    bool ok = startImage(int(reader.width), int(reader.height), 4, maxSide, image, why);
    if (ok && !TIFFRGBAImageGet(&reader, reinterpret_cast<std::uint32_t*>(image->rows.get()), reader.width,
                                reader.height))
        ok = failure(*read, true, why);
    TIFFRGBAImageEnd(&reader);
    if (!ok) return false;
    if (alpha == EXTRASAMPLE_ASSOCALPHA) unpremultiply(image);
    if (alpha == 0) {  // no alpha: RGB, packed in place (each pixel moves down)
        // Byte by byte, in order: every byte is read before anything lands on
        // it, and the loop is a few instructions a pixel where a memmove call
        // a pixel cost a tenth of the decode.
        unsigned char* p = image->rows.get();
        for (std::size_t i = 0, n = std::size_t(image->width) * image->height; i < n; ++i) {
            p[3 * i] = p[4 * i];
            p[3 * i + 1] = p[4 * i + 1];
            p[3 * i + 2] = p[4 * i + 2];
        }
        image->channels = 3;
    }
    return true;
}

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "the RGBA reader's pixels are taken as bytes");

}  // namespace

bool decodeTiff(std::FILE* file, int maxSide, DecodedImage* image, Refusal* why) {
    TiffRead read;
    read.fd = fileno(file);
    TIFFOpenOptions* options = TIFFOpenOptionsAlloc();
    TIFFOpenOptionsSetMaxSingleMemAlloc(options, largestAllocation);
    TIFFOpenOptionsSetErrorHandlerExtR(options, onError, &read);
    TIFFOpenOptionsSetWarningHandlerExtR(options, onWarning, &read);
    // Deferred (D): the strips' tables, whose length the header's size sets,
    // are read only once that size has passed.
    TIFF* tiff = TIFFClientOpenExt("TIFF", "rmD", &read, readBytes, writeBytes, seekTo, closeNothing, sizeOf, noMap,
                                   noUnmap, options);
    TIFFOpenOptionsFree(options);
    if (tiff == nullptr) return failure(read, false, why);
    bool ok = readTiff(tiff, &read, maxSide, image, why);
    TIFFClose(tiff);
    return ok;
}
