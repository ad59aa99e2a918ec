/*
 * Turns a Setup into indented JSON text and back, driven by the sceneFields and layerFields
 * tables: a SceneField gives a key, a kind, a place in the record and perhaps a group, so one
 * table serves both directions. Writing goes from setupText through recordJson to fieldJson.
 * Reading goes from readSetupText through the watched parse and the format and version checks to
 * readScene and readLayers, which use readRecord and readField. One Reader carries the first
 * refusal and the unknown keys, and the caller's Setup is assigned after the checks have passed.
 */
#include "setup_format.h"

#include "setup_refusals.h"
#include "layer_blend.h"
#include "scene_fields.h"
#include "target_formats.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <memory>
#include <set>

namespace {

// The unnamed second parameter just picks the overload. A float has to be compared after strtof:
// "0.1" then equals 0.1f at one digit, whereas strtod would give the double 0.1, which differs
// from 0.1f.
float readBack(const char* text, float) { return std::strtof(text, nullptr); }
double readBack(const char* text, double) { return std::strtod(text, nullptr); }

// The fewest digits that read back as the value, in its own precision.
template <typename Real>
std::string shortestText(Real value) {
    char text[32];
    // 0.25f fails at one digit ("0.2") and stops at two ("0.25"). Seventeen digits are enough for
    // a finite double, so such a value ends on an exact text, and the longest, with sign and
    // exponent, fits the 32 characters.
    for (int digits = 1; digits <= 17; ++digits) {
        std::snprintf(text, sizeof text, "%.*g", digits, double(value));
        if (readBack(text, value) == value) break;
    }
    return text;
}

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// Reading refuses a file whose "format" is not exactly this text, so changing it would shut out
// the files already written.
const char* const formatName = "palvane-setup";

// The shortest decimal that reads back as the same float, as the double
// nearest it: the file then shows 0.1, not 0.10000000149011612.
double written(float value) { return std::strtod(shortestText(value).c_str(), nullptr); }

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
    // Paths are compared by their text, without following links. With the folder /a/b,
    // /a/b/c/t.png is written as c/t.png, while /a/t.png would be ../t.png and so stays absolute.
    // The test takes the whole first component, so a name that merely begins with two dots still
    // counts as inside. Reader::path turns the relative form back.
    if (folder.empty() || path[0] == '\0') return path;
    fs::path absolute = fs::absolute(path).lexically_normal(), base = fs::absolute(folder).lexically_normal();
    fs::path relative = absolute.lexically_relative(base);
    if (relative.empty() || *relative.begin() == "..") return absolute.string();
    return relative.string();
}

// The object of a field's group within the record's object, made on first use.
Json& groupOf(Json& object, const SceneField& field) {
    if (field.group == nullptr) return object;
    return object[field.group];
}

Json fieldJson(const SceneField& field, const void* record, const std::string& folder) {
    // The pointers below are views of one address; the field's kind decides which is read, so a
    // kind that does not match the member's real type would misread it.
    const void* at = fieldIn(record, field);
    const int* ints = static_cast<const int*>(at);
    const float* reals = static_cast<const float*>(at);
    switch (field.kind) {
    case FieldKind::Flags: return field.count == 1 ? Json(ints[0] != 0) : flags(ints, field.count);
    case FieldKind::Bools: {
        const bool* on = static_cast<const bool*>(at);
        if (field.count == 1) return on[0];
        Json list = Json::array();
        for (int i = 0; i < field.count; ++i) list.push_back(on[i]);
        return list;
    }
    case FieldKind::Enum: {
        GLenum value = *static_cast<const GLenum*>(at);
        // The file holds the label, not the number. A value the table lacks is written as the
        // first label, because readField refuses a name that is not in the table.
        for (int row = 0; row < field.names.count; ++row)
            if (field.names.value(row) == value) return field.names.label(row);
        return field.names.label(0);
    }
    case FieldKind::Numbers: return field.count == 1 ? Json(written(reals[0])) : floats(reals, field.count);
    case FieldKind::Turn: return written(reals[0]);
    case FieldKind::Path: return pathText(static_cast<const char*>(at), folder);
    // Here the record holds the row's index itself, unlike Enum, which holds the row's value. An
    // index outside the table is written as row 0.
    case FieldKind::Row: return field.names.label(ints[0] >= 0 && ints[0] < field.names.count ? ints[0] : 0);
    case FieldKind::Whole:
        for (int c = 0; c < field.choiceCount; ++c)
            if (field.choices[c] == ints[0]) return ints[0];
        // A value outside the choices would be refused on reading, so the first choice is written
        // in its place.
        return field.choices[0];
    }
    return nullptr;
}

Json recordJson(const SceneField* fields, int count, const void* record, const std::string& folder) {
    Json out = Json::object();
    // Fields marked Derived are left out here, in knownKeys and in readRecord. The three have to
    // agree: a field written but not known there would come back as an unknown key. The ordered
    // JSON type keeps the table's order in the file.
    for (int i = 0; i < count; ++i)
        if ((fields[i].uses & Derived) == 0) groupOf(out, fields[i])[fields[i].key] = fieldJson(fields[i], record, folder);
    return out;
}

}  // namespace

std::string setupText(const Setup& setup, const std::string& folder) {
    const SceneSetup& s = setup.scene;
    // The compare value set below is false in the same cases in which readScene refuses a
    // comparison. A setup with compare on and both targets equal is thus written with false, and
    // its file can be read again.
    Json scene = recordJson(sceneFields, sceneFieldCount, &s, folder);
    // As the window shows it: no comparison while either side is the window
    // or both are one target.
    scene["compare"] = s.compare != 0 && s.renderTarget != 0 && s.compareTarget != 0 && s.compareTarget != s.renderTarget;
    Json layers = Json::array();
    // Capped at maxLayerCount, as readLayers refuses a longer list.
    for (int i = 0; i < setup.layerCount && i < maxLayerCount; ++i)
        layers.push_back(recordJson(layerFields, layerFieldCount, &setup.layers[i], folder));
    Json file;
    file["format"] = formatName;
    file["version"] = setupVersion;
    file["scene"] = scene;
    file["layers"] = layers;
    return file.dump(2) + "\n";
}

namespace {

// JSON has one kind of number: 1 and 1.0 are the same whole number.
bool wholeNumber(const Json& value, long long* out) {
    // Unsigned numbers also count as integers for the library, so one above LLONG_MAX has to be
    // turned away first, or it would wrap to a negative value below.
    if (value.is_number_unsigned() && value.get<unsigned long long>() > (unsigned long long)LLONG_MAX) return false;
    if (value.is_number_integer()) {
        *out = value.get<long long>();
        return true;
    }
    if (!value.is_number_float()) return false;
    double d = value.get<double>();
    // 2.0 passes as 2 and 2.5 is refused. Up to 1e15 a double holds whole numbers exactly and the
    // cast stays in range; the finite test comes first, as a NaN or an infinity cannot be cast.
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
    // One entry for each object or list still open in the parse, outermost first.
    struct Open {
        std::string where;  // its place, as a key's is written: "layers[1]."
        bool list = false;
        int elements = 0;  // a list's, so far
        std::set<std::string> keys;
    };
    // The parser works with copies of the callback, so the stack and the last key sit behind
    // shared pointers that the copies share. duplicate and tooDeep are plain pointers: what they
    // point to has to outlive the parse.
    auto open = std::make_shared<std::vector<Open>>();
    auto lastKey = std::make_shared<std::string>();
    // The place of the value that starts now, in what holds it.
    auto placeOfNext = [=]() -> std::string {
        if (open->empty()) return "";
        Open& holder = open->back();
        if (!holder.list) return holder.where + *lastKey;
        std::string where = holder.where + "[" + std::to_string(holder.elements) + "]";
        // Asking for a place also counts the element, so it has to be asked for once per list
        // element: at the start of an object or a list, and at a plain value.
        ++holder.elements;
        return where;
    };
    return [=](int depth, Json::parse_event_t event, Json& parsed) {
        bool opens = event == Json::parse_event_t::object_start || event == Json::parse_event_t::array_start;
        if (opens && depth >= deepestNesting) {
            *tooDeep = true;
            // The root is at depth 0, so 64 levels are built and the next one is refused. Nothing
            // is pushed for a refused value, so the stack keeps to the values that are built.
            return false;  // discarded: neither it nor what it holds is built
        }
        if (opens) {
            bool list = event == Json::parse_event_t::array_start;
            std::string where = placeOfNext();
            // An object's place ends in a dot, ready for a key, while a list's does not, as its
            // index follows directly: "layers", then "layers[1]." and from it "layers[1].name".
            // The root's place stays empty, so top-level keys have no leading dot.
            open->push_back({list || where.empty() ? where : where + ".", list, 0, {}});
        } else if (event == Json::parse_event_t::object_end || event == Json::parse_event_t::array_end) {
            if (!open->empty()) open->pop_back();
        } else if (event == Json::parse_event_t::value) {
            // Called for its counting alone; the place of a plain value is not needed.
            if (!open->empty() && open->back().list) placeOfNext();
        } else if (event == Json::parse_event_t::key && !open->empty()) {
            *lastKey = parsed.get<std::string>();
            // insert reports false for a key this object already holds. Keys are kept per object,
            // so two layers may use the same ones, and a later duplicate does not replace the
            // first one noted.
            if (!open->back().keys.insert(*lastKey).second && duplicate->empty())
                *duplicate = open->back().where + *lastKey;
        }
        return true;
    };
}

// A reading that stops at the first fault, naming the key where it lies.
struct Reader {
    // Empty until the first fault.
    std::string reason;
    std::vector<std::string>* unknown;
    // Relative texture paths start here; when it is empty they start at the current folder.
    std::string folder;

    // Returns false so that a caller can refuse and leave in one statement. A later call does not
    // overwrite the first reason.
    bool fail(const std::string& where, SetupRefusal why, std::initializer_list<TextField> fields = {}) {
        if (reason.empty()) reason = where + ": " + setupRefusal(why, fields);
        return false;
    }

    // The object's keys that are not among the known ones.
    void noteUnknown(const Json& object, const std::string& where, const std::vector<std::string>& known) {
        for (auto it = object.begin(); it != object.end(); ++it) {
            bool listed = std::find(known.begin(), known.end(), it.key()) != known.end();
            // For the file's own object where is empty, which gives ".extra"; readSetupText takes
            // the leading dot off at the end.
            if (!listed && unknown != nullptr) unknown->push_back(where + "." + it.key());
        }
    }

    const Json* member(const Json& object, const std::string& where, const char* key) {
        // The result points into the object and lives no longer than it does. A null result means
        // the fault has already been noted, so callers just return false.
        auto it = object.find(key);
        if (it == object.end()) {
            fail(where + "." + key, SetupRefusal::Missing);
            return nullptr;
        }
        return &*it;
    }

    bool object(const Json& value, const std::string& where) {
        return value.is_object() || fail(where, SetupRefusal::NotObject);
    }

    bool flag(const Json& object, const std::string& where, const char* key, int* out) {
        const Json* v = member(object, where, key);
        if (v == nullptr) return false;
        // The numbers 0 and 1 are not taken for false and true.
        if (!v->is_boolean()) return fail(where + "." + key, SetupRefusal::NotTrueOrFalse);
        *out = v->get<bool>() ? 1 : 0;
        return true;
    }

    bool number(const Json& value, const std::string& where, float low, float high, float* out) {
        // Both limits are allowed values, and *out is written after the last check.
        if (!value.is_number()) return fail(where, SetupRefusal::NotNumber);
        double d = value.get<double>();
        if (!std::isfinite(d)) return fail(where, SetupRefusal::NotFinite);
        // Compared as the float it is kept as: a file's 0.05 is the limit
        // 0.05f, not a hair below it.
        if (float(d) < low || float(d) > high) {
            // As written, to the digit that puts it out: 1000000.1 is not "1e+06".
            return fail(where, SetupRefusal::OutOfRange,
                        {{"value", shortestText(d)}, {"low", shortestText(low)}, {"high", shortestText(high)}});
        }
        *out = float(d);
        return true;
    }

    bool numbers(const Json& object, const std::string& where, const char* key, int count, float low, float high,
                 float* out) {
        const Json* v = member(object, where, key);
        if (v == nullptr) return false;
        std::string at = where + "." + key;
        // The length has to match exactly; a short list is not filled up, nor a long one cut.
        if (!v->is_array() || int(v->size()) != count)
            return fail(at, SetupRefusal::NotNumberList, {{"count", std::to_string(count)}});
        // Values ahead of a faulty one are already in out by then. That does no harm in a read,
        // since the record belongs to readSetupText's own Setup, which is dropped on a refusal.
        for (int i = 0; i < count; ++i)
            if (!number((*v)[i], at + "[" + std::to_string(i) + "]", low, high, out + i)) return false;
        return true;
    }

    bool flags(const Json& object, const std::string& where, const char* key, int count, int* out) {
        const Json* v = member(object, where, key);
        if (v == nullptr) return false;
        std::string at = where + "." + key;
        if (!v->is_array() || int(v->size()) != count)
            return fail(at, SetupRefusal::NotTrueOrFalseList, {{"count", std::to_string(count)}});
        for (int i = 0; i < count; ++i) {
            if (!(*v)[i].is_boolean()) return fail(at + "[" + std::to_string(i) + "]", SetupRefusal::NotTrueOrFalse);
            out[i] = (*v)[i].get<bool>() ? 1 : 0;
        }
        return true;
    }

    // A name among the table's: its row.
    bool named(const Json& object, const std::string& where, const char* key, const FieldNames& names, int* out) {
        const Json* v = member(object, where, key);
        if (v == nullptr) return false;
        std::string at = where + "." + key;
        if (!v->is_string()) return fail(at, SetupRefusal::NotName);
        std::string name = v->get<std::string>();
        for (int row = 0; row < names.count; ++row)
            if (name == names.label(row)) {
                *out = row;
                return true;
            }
        return fail(at, SetupRefusal::UnknownName, {{"name", name}, {"kind", names.kind}});
    }

    bool path(const Json& object, const std::string& where, const char* key, char* out) {
        const Json* v = member(object, where, key);
        if (v == nullptr) return false;
        std::string at = where + "." + key;
        if (!v->is_string()) return fail(at, SetupRefusal::NotPath);
        std::string text = v->get<std::string>();
        // JSON can hold a NUL inside a string, but pathText reads the buffer as a C string, which
        // would end there and name another file.
        if (text.find('\0') != std::string::npos) return fail(at, SetupRefusal::PathHoldsNul);
        // An empty path stays empty, as pathText writes it, and does not become the folder.
        if (!text.empty() && fs::path(text).is_relative()) {
            // With the folder /a/b, "c/t.png" becomes /a/b/c/t.png and "../t.png" becomes
            // /a/t.png. The size test below keeps a lone "/" from being emptied.
            fs::path base = folder.empty() ? fs::current_path() : fs::path(folder);
            text = (base / text).lexically_normal().string();
            if (text.size() > 1 && text.back() == '/') text.pop_back();  // "." gives the folder itself
        }
        // Measured after the folder is joined on, as that is the text stored. One byte is kept for
        // the terminator, which the copy below includes.
        if (text.size() >= std::size_t(pathBufferSize))
            return fail(at, SetupRefusal::PathTooLong,
                        {{"length", std::to_string(text.size())}, {"longest", std::to_string(pathBufferSize - 1)}});
        std::memcpy(out, text.c_str(), text.size() + 1);
        return true;
    }
};


// The keys an object of the record may hold: its fields' and their groups'.
std::vector<std::string> knownKeys(const SceneField* fields, int count, const char* group) {
    std::vector<std::string> keys;
    for (int i = 0; i < count; ++i) {
        if (fields[i].uses & Derived) continue;
        // Without a group this gives the keys of the record's own object: a grouped field counts
        // there by its group's name. With a group it gives the keys inside that group, and null
        // skips the fields that lie elsewhere.
        const char* key = group == nullptr ? (fields[i].group != nullptr ? fields[i].group : fields[i].key)
                                           : fields[i].group != nullptr && std::strcmp(fields[i].group, group) == 0
                                                 ? fields[i].key
                                                 : nullptr;
        // Several fields can share a group, whose name is listed once.
        if (key != nullptr && std::find(keys.begin(), keys.end(), key) == keys.end()) keys.push_back(key);
    }
    return keys;
}

bool readField(Reader& r, const Json& object, const std::string& where, const SceneField& field, void* record) {
    // Each kind here has to accept what fieldJson writes for it, or a written setup could not be
    // read again.
    void* at = fieldIn(record, field);
    int* ints = static_cast<int*>(at);
    float* reals = static_cast<float*>(at);
    std::string place = where + "." + field.key;
    switch (field.kind) {
    case FieldKind::Flags:
        return field.count == 1 ? r.flag(object, where, field.key, ints)
                                : r.flags(object, where, field.key, field.count, ints);
    case FieldKind::Bools: {
        // The Reader writes flags as ints while this record holds bools, which may differ in size,
        // so they are read aside and converted. The record's bools stay as they were if one is
        // refused.
        std::vector<int> read(std::size_t(field.count), 0);
        bool* on = static_cast<bool*>(at);
        if (!(field.count == 1 ? r.flag(object, where, field.key, read.data())
                               : r.flags(object, where, field.key, field.count, read.data())))
            return false;
        for (int i = 0; i < field.count; ++i) on[i] = read[std::size_t(i)] != 0;
        return true;
    }
    case FieldKind::Enum: {
        int row = 0;
        // The table's row is looked up by name, then the value in that row is stored; Row below
        // stores the row number instead.
        if (!r.named(object, where, field.key, field.names, &row)) return false;
        *static_cast<GLenum*>(at) = field.names.value(row);
        return true;
    }
    case FieldKind::Numbers:
        // A field of one number is written bare, without a list, so it is read that way too.
        if (field.count > 1) return r.numbers(object, where, field.key, field.count, field.low, field.high, reals);
        if (const Json* v = r.member(object, where, field.key))
            return r.number(*v, place, field.low, field.high, reals);
        return false;
    case FieldKind::Turn:
        if (const Json* v = r.member(object, where, field.key)) {
            if (!r.number(*v, place, 0.0f, 360.0f, reals)) return false;
            // The stored turn is thus at least 0 and below 360. This also catches a number such as
            // 359.99999999, which becomes 360 when rounded to a float.
            if (*reals >= 360.0f) *reals = 0.0f;  // the same turn
            return true;
        }
        return false;
    case FieldKind::Path: return r.path(object, where, field.key, static_cast<char*>(at));
    case FieldKind::Row: return r.named(object, where, field.key, field.names, ints);
    case FieldKind::Whole:
        if (const Json* v = r.member(object, where, field.key)) {
            long long number = 0;
            // Compared as long long, so 4294967300 does not match a choice of 4, as it would once
            // cut to 32 bits. A string or 2.5 skips the loop and gets the same refusal as a number
            // that is not a choice.
            bool whole = wholeNumber(*v, &number);
            for (int c = 0; whole && c < field.choiceCount; ++c)
                if (number == field.choices[c]) {
                    *ints = field.choices[c];
                    return true;
                }
            // Choices 1, 2 and 4 give "1 or 2 or 4".
            std::string allowed;
            for (int c = 0; c < field.choiceCount; ++c)
                allowed += (c == 0 ? "" : " or ") + std::to_string(field.choices[c]);
            return r.fail(place, SetupRefusal::NotChoice, {{"allowed", allowed}});
        }
        return false;
    }
    return false;
}

// Every field of the record from its object (and the objects of its groups);
// a field newer than the file's version, when the file lacks it, keeps the
// record's default.
bool readRecord(Reader& r, const Json& object, const std::string& where, const SceneField* fields, int count,
                int version, void* record) {
    if (!r.object(object, where)) return false;
    r.noteUnknown(object, where, knownKeys(fields, count, nullptr));
    std::vector<std::string> groupsSeen;
    for (int i = 0; i < count; ++i) {
        const SceneField& field = fields[i];
        if (field.uses & Derived) continue;
        // A field is looked for in the record's own object unless it has a group, which then
        // becomes the holder.
        const Json* holder = &object;
        std::string at = where;
        if (field.group != nullptr) {
            at = where + "." + field.group;
            auto it = object.find(field.group);
            if (it == object.end()) {
                // Decided by the field at hand: a missing group is passed over for a field newer
                // than the file, but the first older field in that group refuses the file.
                if (version < field.sinceVersion) continue;
                return r.fail(at, SetupRefusal::Missing);
            }
            if (!r.object(*it, at)) return false;
            // The fields of a group come here one by one; its unknown keys are noted the first
            // time, or they would be reported once per field.
            if (std::find(groupsSeen.begin(), groupsSeen.end(), field.group) == groupsSeen.end()) {
                groupsSeen.push_back(field.group);
                r.noteUnknown(*it, at, knownKeys(fields, count, field.group));
            }
            holder = &*it;
        }
        // A newer key that an older file does hold is read and checked like the others.
        if (version < field.sinceVersion && !holder->contains(field.key)) continue;
        if (!readField(r, *holder, at, field, record)) return false;
    }
    return true;
}

bool readScene(Reader& r, const Json& file, int version, SceneSetup* s) {
    const Json* sc = r.member(file, "", "scene");
    if (sc == nullptr || !readRecord(r, *sc, "scene", sceneFields, sceneFieldCount, version, s)) return false;
    // A comparison the window would not show, or a target against itself.
    if (s->compare != 0 && s->renderTarget == 0)
        return r.fail("scene.compare", SetupRefusal::CompareNeedsTarget);
    if (s->compare != 0 && s->compareTarget == 0)
        return r.fail("scene.compareTarget", SetupRefusal::CompareWithWindow);
    // Both targets are nonzero by now: 0 against 0 was already refused as needing a target.
    if (s->compare != 0 && s->compareTarget == s->renderTarget)
        return r.fail("scene.compareTarget", SetupRefusal::CompareWithItself,
                      {{"target", TargetFormats[s->compareTarget].label}});
    return true;
}

std::string layersCounted(std::size_t count) {
    return std::to_string(count) + (count == 1 ? " layer" : " layers");
}

// Version 2: the list, bottom to top. Version 1: the back and the front
// layer, by name, at their default depths.
bool readLayers(Reader& r, const Json& file, int version, Setup* setup) {
    if (version == 1) {
        // minLayerCount sizes this list and the loop below, while just two names are given, so
        // raising it above 2 would leave null names here.
        const char* names[minLayerCount] = {"back", "front"};
        setup->layerCount = minLayerCount;
        for (int i = 0; i < minLayerCount; ++i) {
            const Json* l = r.member(file, "", names[i]);
            // The version is passed on, so a layer field from version 2 that is absent here keeps
            // its default.
            if (l == nullptr || !readRecord(r, *l, names[i], layerFields, layerFieldCount, version, &setup->layers[i]))
                return false;
            rowsFollowStage(setup->layers[i]);
        }
        return true;
    }
    const Json* list = r.member(file, "", "layers");
    if (list == nullptr) return false;
    if (!list->is_array()) return r.fail("layers", SetupRefusal::NotLayerList);
    // Both length checks come before the count is stored, so it fits an int and the loops below
    // stay within maxLayerCount layers.
    if (list->size() < std::size_t(minLayerCount))
        return r.fail("layers", SetupRefusal::TooFewLayers,
                      {{"layers", layersCounted(list->size())}, {"least", std::to_string(minLayerCount)}});
    if (list->size() > std::size_t(maxLayerCount))
        return r.fail("layers", SetupRefusal::TooManyLayers,
                      {{"layers", layersCounted(list->size())}, {"most", std::to_string(maxLayerCount)}});
    setup->layerCount = int(list->size());
    for (int i = 0; i < setup->layerCount; ++i)
        if (!readRecord(r, (*list)[std::size_t(i)], "layers[" + std::to_string(i) + "]", layerFields, layerFieldCount,
                        version, &setup->layers[i]))
            return false;
    for (int i = 0; i < setup->layerCount; ++i) rowsFollowStage(setup->layers[i]);  // the panel's rows, as the stage has them
    return true;
}

}  // namespace

bool readSetupText(const std::string& text, const std::string& folder, Setup* setup, std::string* reason,
                   std::vector<std::string>* unknown) {
    std::string duplicate;
    bool tooDeep = false;
    // The last argument turns exceptions off: a syntax error gives a discarded value, tested
    // below.
    Json file = Json::parse(text, duplicateKeyWatch(&duplicate, &tooDeep), false);
    // Tested first, as leaving out a nested value does not discard the root: what was parsed can
    // look whole though a part is gone.
    if (tooDeep) {
        *reason = setupRefusal(SetupRefusal::NestedTooDeep, {{"deepest", std::to_string(deepestNesting)}});
        return false;
    }
    if (file.is_discarded()) {
        *reason = setupRefusal(SetupRefusal::NotJson);
        return false;
    }
    if (!duplicate.empty()) {
        *reason = setupRefusal(SetupRefusal::KeyTwice, {{"key", duplicate}});
        return false;
    }
    // The order matters: the key is looked up once the file is known to be an object that holds
    // it. A list or a bare number stops at the first test.
    if (!file.is_object() || !file.contains("format") || file["format"] != formatName) {
        *reason = setupRefusal(SetupRefusal::NotSetup);
        return false;
    }
    long long version = 0;
    // A missing key is added here as null, which is not a whole number, so a file without a
    // version is refused like one whose version is text.
    const Json& stated = file["version"];
    if (!wholeNumber(stated, &version)) {
        // A whole number past a signed one's range is still a version, if not ours.
        *reason = stated.is_number_unsigned()
                      ? setupRefusal(SetupRefusal::VersionUnknown,
                                     {{"version", stated.dump()}, {"latest", std::to_string(setupVersion)}})
                      : setupRefusal(SetupRefusal::VersionNotWhole);
        return false;
    }
    // Checked as long long, before the version is cut to an int for the readers below.
    if (version < 1 || version > setupVersion) {
        *reason = setupRefusal(SetupRefusal::VersionUnknown,
                               {{"version", std::to_string(version)}, {"latest", std::to_string(setupVersion)}});
        return false;
    }
    std::vector<std::string> seen;
    // Unknown keys gather in a local list, so *unknown is left alone when the file is refused.
    Reader r{"", &seen, folder};
    // Starts from the defaults, which is what a field newer than the file keeps when the file
    // lacks it.
    Setup read = defaultSetup();
    // The top-level keys depend on the version: "layers" in a version 1 file is reported as
    // unknown, not read, and so is "back" in a later one.
    if (version == 1)
        r.noteUnknown(file, "", {"format", "version", "scene", "back", "front"});
    else
        r.noteUnknown(file, "", {"format", "version", "scene", "layers"});
    if (!readScene(r, file, int(version), &read.scene) || !readLayers(r, file, int(version), &read)) {
        *reason = r.reason;
        return false;
    }
    // ".extra" becomes "extra"; a key from deeper down, such as "scene.extra", has no leading dot
    // and stays as it is.
    for (std::string& key : seen)
        if (key[0] == '.') key.erase(0, 1);
    if (unknown != nullptr) *unknown = seen;
    *setup = read;
    return true;
}
