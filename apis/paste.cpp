#include "paste.h"

#include "api_backend.h"

namespace {

// The struct reader's APIs, each its backend's.
std::vector<const StructApi*> structApis() {
    std::vector<const StructApi*> apis;
    for (int t = 0; t < codeTargetCount; ++t)
        if (const StructApi* api = apiBackend(CodeTarget(t)).structApi) apis.push_back(api);
    return apis;
}

}  // namespace

// The readers in turn, each taking the text where it is in its terms: GL's
// calls first, then a record's fields, WebGPU's, three.js's, ShaderLab's and
// the canvas's.
PasteReading readPastedBlend(const std::string& text, const LayerBlend& current, const LayerSampling& currentSampling) {
    PasteReading reading;
    reading.blend = current;
    reading.sampling = currentSampling;
    std::vector<Statement> statements = pastedStatements(text);
    static const std::vector<const StructApi*> records = structApis();
    auto reads = [&](const ApiBackend& api) { return api.paste(statements, text, &reading); };
    if (reads(openGlApi) || readStructPaste(statements, records, &reading) || reads(webGpuApi) || reads(threeJsApi) ||
        reads(shaderLabApi) || reads(canvasApi)) {
        const ApiBackend& api = apiBackend(reading.api);
        if (reading.refusal.empty() && reading.found && api.pasteSampling != nullptr) api.pasteSampling(text, &reading);
        if (!reading.refusal.empty()) {
            reading.found = false;
            reading.blend = current;
            reading.sampling = currentSampling;
            reading.samplingRead = false;
        }
    }
    return reading;
}
