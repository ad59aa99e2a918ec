// Pasted blend code of any API read into a layer's stage, through each API's
// reader (api_backend.h).
#pragma once

#include "paste_reading.h"

#include <string>

// In time and memory linear in the text's length, whatever it holds.
PasteReading readPastedBlend(const std::string& text, const LayerBlend& current,
                             const LayerSampling& currentSampling = {});
