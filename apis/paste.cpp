#include "paste.h"

#include "api_backend.h"
#include "pasted_assignment.h"

namespace {

// The struct reader's APIs, each its backend's.
std::vector<const StructApi*> structApis() {
    std::vector<const StructApi*> apis;
    for (int t = 0; t < codeTargetCount; ++t)
        if (const StructApi* api = apiBackend(CodeTarget(t)).structApi) apis.push_back(api);
    return apis;
}

// Alpha to coverage as the API's text turns it on or off, the last word
// standing: GL's capability by glEnable and glDisable, a record's field or a
// property by a truth value, ShaderLab's AlphaToMask by On or Off.
void readCoverage(const std::vector<Statement>& statements, PasteReading* out) {
    const char* name = apiBackend(out->api).coverageName;
    if (name == nullptr) return;
    bool capability = out->api == CodeTarget::OpenGL || out->api == CodeTarget::WebGL;
    for (const Statement& statement : statements) {
        const std::string& text = statement.text();
        if (text.find(name) == std::string::npos) continue;
        std::string value;
        if (capability) {
            bool enable = text.find("nable(") != std::string::npos, disable = text.find("isable(") != std::string::npos;
            if (!enable && !disable) continue;
            value = disable ? "false" : "true";
        } else if (out->api == CodeTarget::ShaderLab) {
            std::size_t at = text.find(name) + std::string(name).size();
            std::size_t from = text.find_first_not_of(' ', at);
            if (from == std::string::npos) continue;
            value = text.substr(from, text.find_first_of(" \n", from) - from);
        } else {
            value = assignedValue(text, name);
        }
        for (const char* on : {"VK_TRUE", "TRUE", "YES", "true", "On", "1"})
            if (value == on) out->alphaToCoverage = out->coverageRead = true;
        for (const char* off : {"VK_FALSE", "FALSE", "NO", "false", "Off", "0"})
            if (value == off) out->alphaToCoverage = false, out->coverageRead = true;
    }
    if (out->coverageRead) {
        out->taken.push_back(std::string("alpha to coverage ") + (out->alphaToCoverage ? "on" : "off"));
        markRead(&out->unread, {name});
    }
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
        if (reading.refusal.empty() && reading.found) readCoverage(statements, &reading);
        if (!reading.refusal.empty()) {
            reading.found = false;
            reading.blend = current;
            reading.sampling = currentSampling;
            reading.samplingRead = false;
            reading.coverageRead = false;
        }
    }
    return reading;
}
