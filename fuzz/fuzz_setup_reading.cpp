// libFuzzer target over the setup reader: any text gives a whole setup or a
// reason, and a setup it reads writes out as text that reads back as the
// same setup.
#include "setup_format.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text(reinterpret_cast<const char*>(data), size);
    Setup read = setupOf(scene), again = read;
    std::string reason;
    if (!readSetupText(text, "/fuzz", &read, &reason, nullptr)) {
        if (reason.empty()) std::abort();  // a refusal always says why
        return 0;
    }
    if (!readSetupText(setupText(read, "/fuzz"), "/fuzz", &again, &reason, nullptr) || !(again == read)) std::abort();
    return 0;
}
