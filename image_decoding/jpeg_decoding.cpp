// JPEG through libjpeg-turbo: grey and YCbCr to RGB, CMYK (Adobe's inverted
// form included) to RGB, then turned as its EXIF orientation says. A file that
// ends early, or whose entropy data stops short, is refused: libjpeg only
// warns of either and fills the rest with grey.
#include "exif_orientation.h"
#include "format_decoders.h"

#include <jpeglib.h>
#include <jerror.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace {

// Progressive files may hold any number of scans, each a pass over the
// whole image; libjpeg-turbo's own advice is to stop a decoder past a few
// hundred.
const int largestScanCount = 500;

struct JpegErrors {
    jpeg_error_mgr manager;
    std::jmp_buf jump;
    bool ended = false;
    bool tooLarge = false;  // past libjpeg's own largest side (65500), said as it reads the header
    std::string message;
};

void onError(j_common_ptr info) {
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    errors->tooLarge = info->err->msg_code == JERR_IMAGE_TOO_BIG;
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    errors->message = text;
    std::longjmp(errors->jump, 1);
}

// libjpeg only warns when the file ends (it then reads an end marker of its
// own) and again when the entropy data then proves short (it fills in grey).
// The first alone may be a file without its end marker, whose pixels are all
// there; the second is a refusal.
void onMessage(j_common_ptr info, int level) {
    if (level >= 0) return;  // trace messages
    auto* errors = reinterpret_cast<JpegErrors*>(info->err);
    int code = info->err->msg_code;
    if (code == JWRN_JPEG_EOF) errors->ended = true;
    if (code != JWRN_HIT_MARKER) return;  // a stray byte or such: the pixels are all there
    char text[JMSG_LENGTH_MAX];
    (*info->err->format_message)(info, text);
    errors->message = text;
    std::longjmp(errors->jump, 1);
}

void onProgress(j_common_ptr info) {
    auto* decompress = reinterpret_cast<j_decompress_ptr>(info);
    if (decompress->input_scan_number > largestScanCount) {
        auto* errors = reinterpret_cast<JpegErrors*>(info->err);
        errors->message = "more than " + std::to_string(largestScanCount) + " progressive scans";
        std::longjmp(errors->jump, 1);
    }
}

// The APP1 marker that holds EXIF data, if any.
int orientationOf(j_decompress_ptr info) {
    for (jpeg_saved_marker_ptr marker = info->marker_list; marker != nullptr; marker = marker->next)
        if (marker->marker == JPEG_APP0 + 1 && marker->data_length > 6 &&
            std::memcmp(marker->data, "Exif\0\0", 6) == 0)
            return exifOrientation(marker->data, marker->data_length);
    return 1;
}

void cmykToRgb(const JSAMPLE* cmyk, unsigned char* rgb, int width, bool inverted) {
    for (int x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
        unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
        for (int c = 0; c < 3; ++c) {
            unsigned ink = inverted ? cmyk[c] : 255u - cmyk[c];
            rgb[c] = static_cast<unsigned char>((ink * k + 127) / 255);
        }
    }
}

// What a longjmp may come back to: set up before setjmp, reached through a
// pointer, so that nothing of it lives in a register across the jump.
struct JpegRun {
    jpeg_decompress_struct info{};  // zero: destroying it is safe however far creating it got
    JpegErrors errors;
    jpeg_progress_mgr progress;
    std::vector<JSAMPLE> cmykRow;
    bool sizeKnown = false;
    int orientation = 1;
};

bool readJpeg(JpegRun* run, std::FILE* file, int maxSide, DecodedImage* image, Refusal* why) {
    jpeg_decompress_struct& info = run->info;
    if (setjmp(run->errors.jump)) return false;
    jpeg_create_decompress(&info);
    info.progress = &run->progress;
    jpeg_stdio_src(&info, file);
    jpeg_save_markers(&info, JPEG_APP0 + 1, 0xffff);
    jpeg_read_header(&info, TRUE);
    run->sizeKnown = true;
    bool cmyk = info.jpeg_color_space == JCS_CMYK || info.jpeg_color_space == JCS_YCCK;
    info.out_color_space = cmyk ? JCS_CMYK : JCS_RGB;
    run->orientation = orientationOf(&info);
    // A turned image is turned top row first, then the caller turns it over.
    if (run->orientation != 1) image->bottomFirst = false;
    // jpeg_start_decompress reserves its buffers for the size: checked before.
    if (!startImage(int(info.image_width), int(info.image_height), 3, maxSide, image, why)) return false;
    jpeg_start_decompress(&info);
    if (cmyk) run->cmykRow.resize(std::size_t(info.output_width) * 4);
    while (info.output_scanline < info.output_height) {
        unsigned char* row = rowOf(*image, int(info.output_scanline));
        JSAMPROW into = cmyk ? run->cmykRow.data() : row;
        jpeg_read_scanlines(&info, &into, 1);
        if (cmyk) cmykToRgb(run->cmykRow.data(), row, image->width, info.saw_Adobe_marker);
    }
    jpeg_finish_decompress(&info);
    // A progressive file cut between two scans decodes without a gap, but
    // with the later scans' detail missing.
    return !(run->errors.ended && info.progressive_mode);
}

}  // namespace

bool decodeJpeg(std::FILE* file, int maxSide, DecodedImage* image, Refusal* why) {
    JpegRun run;
    run.info.err = jpeg_std_error(&run.errors.manager);
    run.errors.manager.error_exit = onError;
    run.errors.manager.emit_message = onMessage;
    run.progress.progress_monitor = onProgress;
    bool ok = readJpeg(&run, file, maxSide, image, why);
    jpeg_destroy_decompress(&run.info);
    if (ok) return orientImage(image, run.orientation, why);
    if (why->id != ImageRefusal::None) return false;
    if (run.errors.tooLarge && !sizeAllowed(run.info.image_width, run.info.image_height, maxSide, image, why)) return false;
    if (run.errors.ended) return refuse(why, run.sizeKnown ? ImageRefusal::EndsBeforePixels : ImageRefusal::EndsInHeader);
    return refuse(why, ImageRefusal::Damaged, run.errors.message);
}
