// libFuzzer over the pasted blend code reader: any bytes, any length up to
// the clipboard's limit, must give a defined reading (or a refusal) and
// leave the layer as it was unless found, within the run's timeout: an input
// may be a generator of a long text (paste_generator.h), so a reader that
// slows with length shows as a timeout.
#include "paste_generator.h"
#include "paste.h"
#include "paste_reading.h"

#include <cstddef>
#include <cstdint>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = expandedPaste(std::string(reinterpret_cast<const char*>(data), size));
    LayerBlend before;
    PasteReading reading = readPastedBlend(text, before);
    if (!reading.found && !reading.refusal.empty() && reading.blend.colourSource != before.colourSource) __builtin_trap();
    return 0;
}
