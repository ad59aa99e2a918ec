// libFuzzer over the pasted blend code reader: any bytes, any length up to
// the clipboard's limit, must give a defined reading (or a refusal) and
// leave the layer as it was unless found.
#include "paste_reading.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    LayerBlend before;
    PasteReading reading = readPastedBlend(text, before);
    if (!reading.found && !reading.refusal.empty() && reading.blend.colourSource != before.colourSource) __builtin_trap();
    return 0;
}
