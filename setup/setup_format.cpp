#include "setup_format.h"

#include "target_formats.h"

#include <nlohmann/json.hpp>

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

namespace {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

const char* const formatName = "palvane-setup";

// The shortest decimal that reads back as the same float, as the double
// nearest it: the file then shows 0.1, not 0.10000000149011612.
double written(float value) {
    char text[32];
    for (int digits = 1; digits <= 9; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (std::strtof(text, nullptr) == value) break;
    }
    return std::strtod(text, nullptr);
}

Json floats(const float* values, int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(written(values[i]));
    return list;
}

Json flags(const int* values, int count) {
    Json list = Json::array();
    for (int i = 0; i < count; ++i) list.push_back(values[i] != 0);
    return list;
}

std::string pathText(const char* path, const std::string& folder) {
    if (folder.empty() || path[0] == '\0') return path;
    fs::path absolute = fs::absolute(path).lexically_normal(), base = fs::absolute(folder).lexically_normal();
    fs::path relative = absolute.lexically_relative(base);
    if (relative.empty() || *relative.begin() == "..") return absolute.string();
    return relative.string();
}

template <typename Row, std::size_t N>
const char* labelOf(const Row (&rows)[N], int row) {
    return rows[row >= 0 && row < int(N) ? row : 0].label;
}

Json layerJson(const LayerSetup& layer, const std::string& folder) {
    Json blend;
    blend["source"] = labelOf(SourceBlendFactors, layer.sourceFactor);
    blend["destination"] = labelOf(DestinationBlendFactors, layer.destinationFactor);
    blend["colourEquation"] = labelOf(BlendEquations, layer.colourEquation);
    blend["alphaLinked"] = layer.alphaLinked != 0;
    blend["alphaSource"] = labelOf(SourceBlendFactors, layer.alphaSourceFactor);
    blend["alphaDestination"] = labelOf(DestinationBlendFactors, layer.alphaDestinationFactor);
    blend["alphaEquation"] = labelOf(BlendEquations, layer.alphaEquation);
    blend["constant"] = floats(layer.constantColour, 4);
    blend["logicOp"] = labelOf(LogicOps, layer.logicOp);
    blend["writeMask"] = flags(layer.writeMask, 4);
    Json out;
    out["texture"] = pathText(layer.texturePath, folder);
    out["visible"] = layer.visible != 0;
    out["spinning"] = layer.spinning != 0;
    out["spinAngle"] = written(layer.spinAngle);
    out["premultiplied"] = layer.premultiplied != 0;
    out["srgbTexture"] = layer.srgbTexture != 0;
    out["blend"] = blend;
    return out;
}

}  // namespace

std::string setupText(const Setup& setup, const std::string& folder) {
    const SceneSetup& s = setup.scene;
    Json scene;
    scene["background"] = floats(s.backgroundColor, 3);
    scene["spheres"] = s.renderBackground != 0;
    scene["rotation"] = floats(s.rotation, 16);
    scene["translation"] = floats(s.translation, 2);
    scene["textureFolder"] = pathText(s.textureFolder, folder);
    scene["renderTarget"] = labelOf(TargetFormats, s.renderTarget);
    scene["targetSamples"] = s.targetSamples == 4 ? 4 : 1;
    scene["markOverOne"] = s.markOverOne != 0;
    // As the window shows it: no comparison while either side is the window
    // or both are one target.
    scene["compare"] = s.compare != 0 && s.renderTarget != 0 && s.compareTarget != 0 && s.compareTarget != s.renderTarget;
    scene["compareTarget"] = labelOf(TargetFormats, s.compareTarget);
    scene["compareSplit"] = written(s.compareSplit);
    Json file;
    file["format"] = formatName;
    file["version"] = setupVersion;
    file["scene"] = scene;
    file["back"] = layerJson(setup.back, folder);
    file["front"] = layerJson(setup.front, folder);
    return file.dump(2) + "\n";
}

namespace {

// JSON has one kind of number: 1 and 1.0 are the same whole number.
bool wholeNumber(const Json& value, long long* out) {
    if (value.is_number_unsigned() && value.get<unsigned long long>() > (unsigned long long)LLONG_MAX) return false;
    if (value.is_number_integer()) {
        *out = value.get<long long>();
        return true;
    }
    if (!value.is_number_float()) return false;
    double d = value.get<double>();
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 1e15) return false;
    *out = (long long)d;
    return true;
}

// No setup nests deeper than a few levels; deeper values are not built, as
// the library's copies of them recurse once a level.
const int deepestNesting = 64;

// A parse callback that notes the first key an object holds twice, as the
// place it lies ("scene.spheres"): the parser alone would keep one of them
// without a word. It also notes a list or object nested deeper than
// deepestNesting, and keeps it from being built.
Json::parser_callback_t duplicateKeyWatch(std::string* duplicate, bool* tooDeep) {
    struct Open {
        std::string where;
        std::set<std::string> keys;
    };
    auto objects = std::make_shared<std::vector<Open>>();
    auto lastKey = std::make_shared<std::string>();
    return [=](int depth, Json::parse_event_t event, Json& parsed) {
        bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= deepestNesting) {
            *tooDeep = true;
            return false;  // discarded: neither it nor what it holds is built
        }
        if (event == Json::parse_event_t::object_start) {
            std::string where = objects->empty() ? "" : objects->back().where + *lastKey + ".";
            objects->push_back({where, {}});
        } else if (event == Json::parse_event_t::object_end) {
            if (!objects->empty()) objects->pop_back();
        } else if (event == Json::parse_event_t::key && !objects->empty()) {
            *lastKey = parsed.get<std::string>();
            if (!objects->back().keys.insert(*lastKey).second && duplicate->empty())
                *duplicate = objects->back().where + *lastKey;
        }
        return true;
    };
}

// A reading that stops at the first fault, naming the key where it lies.
struct Reader {
    std::string reason;
    std::vector<std::string>* unknown;
    std::string folder;

    bool fail(const std::string& where, const std::string& what) {
        if (reason.empty()) reason = where + ": " + what;
        return false;
    }

    // The object's keys that are not among the known ones.
    void noteUnknown(const Json& object, const std::string& where, std::initializer_list<const char*> known) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool listed = false;
            for (const char* k : known) listed = listed || it.key() == k;
            if (!listed && unknown != nullptr) unknown->push_back(where + "." + it.key());
        }
    }

    const Json* member(const Json& object, const std::string& where, const char* key) {
        auto it = object.find(key);
        if (it == object.end()) {
            fail(where + "." + key, "missing");
            return nullptr;
        }
        return &*it;
    }

    bool object(const Json& value, const std::string& where) {
        return value.is_object() || fail(where, "not an object");
    }

    bool flag(const Json& object, const std::string& where, const char* key, int* out) {
        const Json* v = member(object, where, key);
        if (v == nullptr) return false;
        if (!v->is_boolean()) return fail(where + "." + key, "not true or false");
        *out = v->get<bool>() ? 1 : 0;
        return true;
    }

    bool number(const Json& value, const std::string& where, float low, float high, float* out) {
        if (!value.is_number()) return fail(where, "not a number");
        double d = value.get<double>();
        if (!std::isfinite(d)) return fail(where, "not a finite number");
        if (d < low || d > high) {
            char text[96];
            std::snprintf(text, sizeof text, "%g is out of range (%g to %g)", d, double(low), double(high));
            return fail(where, text);
        }
        *out = float(d);
        return true;
    }

    bool numbers(const Json& object, const std::string& where, const char* key, int count, float low, float high,
                 float* out) {
        const Json* v = member(object, where, key);
        if (v == nullptr) return false;
        std::string at = where + "." + key;
        if (!v->is_array() || int(v->size()) != count)
            return fail(at, "not a list of " + std::to_string(count) + " numbers");
        for (int i = 0; i < count; ++i)
            if (!number((*v)[i], at + "[" + std::to_string(i) + "]", low, high, out + i)) return false;
        return true;
    }

    bool flags(const Json& object, const std::string& where, const char* key, int count, int* out) {
        const Json* v = member(object, where, key);
        if (v == nullptr) return false;
        std::string at = where + "." + key;
        if (!v->is_array() || int(v->size()) != count)
            return fail(at, "not a list of " + std::to_string(count) + " true or false");
        for (int i = 0; i < count; ++i) {
            if (!(*v)[i].is_boolean()) return fail(at + "[" + std::to_string(i) + "]", "not true or false");
            out[i] = (*v)[i].get<bool>() ? 1 : 0;
        }
        return true;
    }

    // A name among the first count rows' labels: its row.
    template <typename Row>
    bool named(const Json& object, const std::string& where, const char* key, const Row* rows, int count,
               const char* kind, int* out) {
        const Json* v = member(object, where, key);
        if (v == nullptr) return false;
        std::string at = where + "." + key;
        if (!v->is_string()) return fail(at, "not a name");
        std::string name = v->get<std::string>();
        for (int row = 0; row < count; ++row)
            if (name == rows[row].label) {
                *out = row;
                return true;
            }
        return fail(at, name + " is no " + kind);
    }

    bool path(const Json& object, const std::string& where, const char* key, char* out) {
        const Json* v = member(object, where, key);
        if (v == nullptr) return false;
        std::string at = where + "." + key;
        if (!v->is_string()) return fail(at, "not a path");
        std::string text = v->get<std::string>();
        if (text.find('\0') != std::string::npos) return fail(at, "the path holds a NUL character");
        if (!text.empty() && fs::path(text).is_relative()) {
            fs::path base = folder.empty() ? fs::current_path() : fs::path(folder);
            text = (base / text).lexically_normal().string();
            if (text.size() > 1 && text.back() == '/') text.pop_back();  // "." gives the folder itself
        }
        if (text.size() >= std::size_t(pathBufferSize))
            return fail(at, "the path is too long (" + std::to_string(text.size()) + " bytes, at most " +
                                std::to_string(pathBufferSize - 1) + ")");
        std::memcpy(out, text.c_str(), text.size() + 1);
        return true;
    }
};


bool readLayer(Reader& r, const Json& file, const char* name, LayerSetup* layer) {
    const Json* l = r.member(file, "", name);
    std::string where = name;
    if (l == nullptr || !r.object(*l, where)) return false;
    r.noteUnknown(*l, where, {"texture", "visible", "spinning", "spinAngle", "premultiplied", "srgbTexture", "blend"});
    const Json* angle = r.member(*l, where, "spinAngle");
    if (!r.path(*l, where, "texture", layer->texturePath) || !r.flag(*l, where, "visible", &layer->visible) ||
        !r.flag(*l, where, "spinning", &layer->spinning) || angle == nullptr ||
        !r.number(*angle, where + ".spinAngle", 0.0f, 360.0f, &layer->spinAngle) ||
        !r.flag(*l, where, "premultiplied", &layer->premultiplied) ||
        !r.flag(*l, where, "srgbTexture", &layer->srgbTexture))
        return false;
    if (layer->spinAngle >= 360.0f) layer->spinAngle = 0.0f;  // the same turn
    const Json* b = r.member(*l, where, "blend");
    std::string at = where + ".blend";
    if (b == nullptr || !r.object(*b, at)) return false;
    r.noteUnknown(*b, at, {"source", "destination", "colourEquation", "alphaLinked", "alphaSource", "alphaDestination",
                           "alphaEquation", "constant", "logicOp", "writeMask"});
    return r.named(*b, at, "source", SourceBlendFactors, sourceFactorRowCount, "source factor", &layer->sourceFactor) &&
           r.named(*b, at, "destination", DestinationBlendFactors, destinationFactorRowCount, "destination factor",
                   &layer->destinationFactor) &&
           r.named(*b, at, "colourEquation", BlendEquations, equationRowCount, "colour equation",
                   &layer->colourEquation) &&
           r.flag(*b, at, "alphaLinked", &layer->alphaLinked) &&
           r.named(*b, at, "alphaSource", SourceBlendFactors, sourceFactorRowCount, "source factor",
                   &layer->alphaSourceFactor) &&
           r.named(*b, at, "alphaDestination", DestinationBlendFactors, destinationFactorRowCount,
                   "destination factor", &layer->alphaDestinationFactor) &&
           r.named(*b, at, "alphaEquation", BlendEquations, blendEquationCount, "alpha equation",
                   &layer->alphaEquation) &&
           r.numbers(*b, at, "constant", 4, 0.0f, 1.0f, layer->constantColour) &&
           r.named(*b, at, "logicOp", LogicOps, logicOpRowCount, "logic op", &layer->logicOp) &&
           r.flags(*b, at, "writeMask", 4, layer->writeMask);
}

bool readScene(Reader& r, const Json& file, SceneSetup* s) {
    const Json* sc = r.member(file, "", "scene");
    if (sc == nullptr || !r.object(*sc, "scene")) return false;
    r.noteUnknown(*sc, "scene", {"background", "spheres", "rotation", "translation", "textureFolder", "renderTarget",
                                 "targetSamples", "markOverOne", "compare", "compareTarget", "compareSplit"});
    const float big = 1e6f;
    const Json* samples = r.member(*sc, "scene", "targetSamples");
    const Json* split = r.member(*sc, "scene", "compareSplit");
    if (!r.numbers(*sc, "scene", "background", 3, 0.0f, 1.0f, s->backgroundColor) ||
        !r.flag(*sc, "scene", "spheres", &s->renderBackground) ||
        !r.numbers(*sc, "scene", "rotation", 16, -big, big, s->rotation) ||
        !r.numbers(*sc, "scene", "translation", 2, -big, big, s->translation) ||
        !r.path(*sc, "scene", "textureFolder", s->textureFolder) ||
        !r.named(*sc, "scene", "renderTarget", TargetFormats, targetFormatCount, "render target", &s->renderTarget) ||
        samples == nullptr || !r.flag(*sc, "scene", "markOverOne", &s->markOverOne) ||
        !r.flag(*sc, "scene", "compare", &s->compare) ||
        !r.named(*sc, "scene", "compareTarget", TargetFormats, targetFormatCount, "render target", &s->compareTarget) ||
        split == nullptr || !r.number(*split, "scene.compareSplit", 0.0f, 1.0f, &s->compareSplit))
        return false;
    long long count = 0;
    if (!wholeNumber(*samples, &count) || (count != 1 && count != 4)) return r.fail("scene.targetSamples", "not 1 or 4");
    s->targetSamples = int(count);
    // A comparison the window would not show, or a target against itself.
    if (s->compare != 0 && s->renderTarget == 0)
        return r.fail("scene.compare", "a comparison needs a render target other than the window");
    if (s->compare != 0 && s->compareTarget == 0)
        return r.fail("scene.compareTarget", "the window is no target to compare with");
    if (s->compare != 0 && s->compareTarget == s->renderTarget)
        return r.fail("scene.compareTarget", std::string(TargetFormats[s->compareTarget].label) +
                                                 " is the render target itself");
    return true;
}

}  // namespace

bool readSetupText(const std::string& text, const std::string& folder, Setup* setup, std::string* reason,
                   std::vector<std::string>* unknown) {
    std::string duplicate;
    bool tooDeep = false;
    Json file = Json::parse(text, duplicateKeyWatch(&duplicate, &tooDeep), false);
    if (tooDeep) {
        *reason = "its values are nested deeper than " + std::to_string(deepestNesting);
        return false;
    }
    if (file.is_discarded()) {
        *reason = "it is not JSON";
        return false;
    }
    if (!duplicate.empty()) {
        *reason = duplicate + ": the key appears twice";
        return false;
    }
    if (!file.is_object() || !file.contains("format") || file["format"] != formatName) {
        *reason = "it is not a Palvane setup (its \"format\" is not \"palvane-setup\")";
        return false;
    }
    long long version = 0;
    const Json& stated = file["version"];
    if (!wholeNumber(stated, &version)) {
        // A whole number past a signed one's range is still a version, if not ours.
        *reason = stated.is_number_unsigned() ? "it is version " + stated.dump() + ", and this Palvane reads version " +
                                                    std::to_string(setupVersion)
                                              : "its \"version\" is not a whole number";
        return false;
    }
    if (version != setupVersion) {
        *reason = "it is version " + std::to_string(version) + ", and this Palvane reads version " +
                  std::to_string(setupVersion);
        return false;
    }
    std::vector<std::string> seen;
    Reader r{"", &seen, folder};
    Setup read = *setup;
    r.noteUnknown(file, "", {"format", "version", "scene", "back", "front"});
    if (!readScene(r, file, &read.scene) || !readLayer(r, file, "back", &read.back) ||
        !readLayer(r, file, "front", &read.front)) {
        *reason = r.reason;
        return false;
    }
    for (std::string& key : seen)
        if (key[0] == '.') key.erase(0, 1);
    if (unknown != nullptr) *unknown = seen;
    *setup = read;
    return true;
}
