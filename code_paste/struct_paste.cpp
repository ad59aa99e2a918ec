// The APIs whose blend state is a record's fields: Vulkan's
// VkPipelineColorBlendAttachmentState and colour blend state, Direct3D 11
// and 12's render-target blend descs. Fields are read wherever a known name
// is given a value (`.srcColorBlendFactor = X`, `desc.SrcBlend = X;`), or by
// their place in a list after the record's type (`{VK_TRUE, ...}`), and
// values by the API's own names in the code text's tables.
#include "paste_reading.h"

#include "blend_names.h"
#include "struct_apis.h"

#include <GL/glext.h>

#include <cctype>
#include <cstdlib>
#include <cstring>

namespace {

// Swift's spellings of Metal's names as Objective-C's: .sourceAlpha and
// MTLBlendFactor.sourceAlpha are MTLBlendFactorSourceAlpha.
std::string metalName(const std::string& value, const char* type) {
    std::size_t dot = value.rfind('.');
    if (dot == std::string::npos || dot + 1 >= value.size()) return value;
    std::string member = value.substr(dot + 1);
    member[0] = char(std::toupper(static_cast<unsigned char>(member[0])));
    return type + member;
}

// Metal's blend colour: [encoder setBlendColorRed:r green:g blue:b alpha:a],
// or Swift's setBlendColor(red: r, green: g, blue: b, alpha: a).
bool metalBlendColour(const std::string& s, float constant[4]) {
    if (s.find("setBlendColor") == std::string::npos) return false;
    const char* const keys[4] = {"ed:", "green:", "blue:", "alpha:"};
    for (int c = 0; c < 4; ++c) {
        std::size_t at = s.find(keys[c]);
        if (at == std::string::npos) return false;
        constant[c] = std::strtof(s.c_str() + at + std::strlen(keys[c]), nullptr);
    }
    return true;
}

bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The value given to the field at `at` (just past its name): after `=` or
// `:`, up to the next top-level comma, semicolon or closing bracket.
bool valueAfter(const std::string& s, std::size_t at, std::string* value) {
    while (at < s.size() && s[at] == ' ') ++at;
    if (at >= s.size() || (s[at] != '=' && s[at] != ':') || (at + 1 < s.size() && s[at + 1] == '=')) return false;
    ++at;
    int depth = 0;
    value->clear();
    for (; at < s.size(); ++at) {
        char c = s[at];
        if (c == '{' || c == '(' || c == '[') ++depth;
        if ((c == '}' || c == ')' || c == ']') && depth-- == 0) break;
        if ((c == ',' || c == ';') && depth == 0) break;
        if (c != ' ') *value += c;
    }
    // A chain, a.SrcBlend = a.SrcBlendAlpha = X: every field in it takes X.
    std::size_t last = value->rfind('=');
    if (last != std::string::npos && value->find("==") == std::string::npos) value->erase(0, last + 1);
    return !value->empty();
}

// The items of the brace list opening at `open`, blanks removed; false when
// it does not close.
bool listItems(const std::string& s, std::size_t open, std::vector<std::string>* items) {
    items->assign(1, "");
    int depth = 0;
    for (std::size_t at = open + 1; at < s.size(); ++at) {
        char c = s[at];
        if ((c == '}' || c == ')' || c == ']') && depth-- == 0) {
            if (items->back().empty()) items->pop_back();  // {} and a trailing comma
            return true;
        }
        if (c == '{' || c == '(' || c == '[') ++depth;
        if (c == ',' && depth == 0) items->emplace_back();
        else if (c != ' ') items->back() += c;
    }
    return false;
}

// A list given by place, not by designators: `{VK_TRUE, ...}`, not `{.blendEnable = VK_TRUE}`.
bool byPlace(const std::vector<std::string>& items) {
    if (items.size() < 2) return false;  // {} and {0} only clear the record; its fields come after
    for (const std::string& item : items)
        if (item.empty() || item[0] == '.' || (item[0] != '{' && item.find_first_of("=:") != std::string::npos))
            return false;
    return true;
}

struct Reading {
    const StructApi& api;
    PasteReading& out;
    bool enabled = true, logicEnabled = false;
    GLenum logicOp = 0;

    bool fail(const std::string& why) {
        out.refusal = why;
        return false;
    }

    bool flag(const std::string& v, bool* on) {
        if (v == "VK_TRUE" || v == "TRUE" || v == "true" || v == "YES" || v == "1") return *on = true, true;
        if (v == "VK_FALSE" || v == "FALSE" || v == "false" || v == "NO" || v == "0") return *on = false, true;
        return fail(v + " is no true or false of " + targetEntry(api.target).name);
    }

    bool set(Slot slot, const std::string& written) {
        LayerBlend& b = out.blend;
        bool metal = this->api.target == CodeTarget::Metal;
        bool isFactor = slot == Slot::ColourSource || slot == Slot::ColourDestination || slot == Slot::AlphaSource ||
                        slot == Slot::AlphaDestination;
        bool isOp = slot == Slot::ColourOp || slot == Slot::AlphaOp;
        std::string v = metal && isFactor ? metalName(written, "MTLBlendFactor")
                        : metal && isOp   ? metalName(written, "MTLBlendOperation")
                                          : written;
        const char* api = targetEntry(this->api.target).name;
        switch (slot) {
        case Slot::ColourSource:
        case Slot::ColourDestination:
        case Slot::AlphaSource:
        case Slot::AlphaDestination: {
            GLenum f = 0;
            if (!valueNamed(BlendFactorNames, blendFactorNameCount, this->api.target, v, &f)) return fail(v + " is no blend factor of " + api);
            (slot == Slot::ColourSource        ? b.colourSource
             : slot == Slot::ColourDestination ? b.colourDestination
             : slot == Slot::AlphaSource       ? b.alphaSource
                                               : b.alphaDestination) = f;
            return true;
        }
        case Slot::ColourOp:
        case Slot::AlphaOp: {
            GLenum e = 0;
            if (!valueNamed(BlendEquationNames, blendEquationNameCount, this->api.target, v, &e)) return fail(v + " is no blend operation of " + api);
            (slot == Slot::ColourOp ? b.colourEquation : b.alphaEquation) = e;
            return true;
        }
        case Slot::Enable: return flag(v, &enabled);
        case Slot::LogicOpEnable: return flag(v, &logicEnabled);
        case Slot::LogicOp:
            return valueNamed(LogicOpNames, logicOpNameCount, this->api.target, v, &logicOp) || fail(v + " is no logic op of " + api);
        case Slot::WriteMask: {
            // Flags joined by |, a number, or the whole mask's own name.
            if (v.find("ALL") != std::string::npos || v.find("All") != std::string::npos || v == ".all") {
                std::fill(b.writeMask, b.writeMask + 4, true);
                return true;
            }
            char* end = nullptr;
            long bits = std::strtol(v.c_str(), &end, 0);
            bool number = end != v.c_str() && *end == '\0';
            for (int c = 0; c < 4; ++c)
            {
                static const char* const swift[4] = {".red", ".green", ".blue", ".alpha"};
                b.writeMask[c] = number ? (bits & (1L << c)) != 0
                                        : v.find(this->api.channelBits[c]) != std::string::npos ||
                                              (metal && v.find(swift[c]) != std::string::npos);
            }
            return true;
        }
        case Slot::Constants: {
            std::string list = v;
            if (!list.empty() && list.front() == '{') list = list.substr(1, list.size() - 2);
            for (int c = 0; c < 4; ++c) {
                char* end = nullptr;
                b.constant[c] = std::strtof(list.c_str(), &end);
                if (end == list.c_str()) return fail(v + " is no list of four numbers");
                list = end;
                while (!list.empty() && (list[0] == 'f' || list[0] == 'F' || list[0] == ',')) list.erase(0, 1);
            }
            return true;
        }
        }
        return true;
    }

    const char* fieldName(int slot) const {
        for (const Field& f : api.fields)
            if (int(f.slot) == slot) return f.name;
        return "a field";
    }

    // A field the list leaves out, zero as C makes it.
    bool setZero(int slot, const char* type) {
        const char* zero = nullptr;
        switch (Slot(slot)) {
        case Slot::ColourSource:
        case Slot::ColourDestination:
        case Slot::AlphaSource:
        case Slot::AlphaDestination: zero = api.zeroFactor; break;
        case Slot::ColourOp:
        case Slot::AlphaOp: zero = api.zeroOp; break;
        case Slot::LogicOp: zero = api.zeroLogicOp; break;
        case Slot::Constants: zero = "{0,0,0,0}"; break;
        default: zero = "0"; break;
        }
        if (zero == nullptr)
            return fail(std::string(type) + " leaves " + fieldName(slot) + " out, and its zero is no value of " +
                        targetEntry(api.target).name);
        return set(Slot(slot), zero);
    }

    // The record's fields by their place in the list; *read once one is.
    bool setByPlace(const Layout& layout, std::vector<std::string> items, bool* read) {
        // An array of records: the first is the one drawn with.
        if (!items.empty() && !items[0].empty() && items[0][0] == '{' && layout.order[0] != renderTargets) {
            std::vector<std::string> first;
            if (!listItems(items[0], 0, &first)) return true;
            items = first;
        }
        if (!byPlace(items)) return true;
        for (std::size_t i = 0; i < layout.order.size(); ++i) {
            int field = layout.order[i];
            if (field == notRead) continue;
            if (field == renderTargets) {
                std::vector<std::string> targets;
                if (i < items.size() && !items[i].empty() && items[i][0] == '{' && listItems(items[i], 0, &targets))
                    for (const Layout& desc : api.layouts)
                        if (&desc != &layout && desc.order[0] != notRead)
                            return setByPlace(desc, targets, read);
                return true;
            }
            if (!(i < items.size() ? set(Slot(field), items[i]) : setZero(field, layout.type))) return false;
            *read = true;
        }
        return true;
    }

    // Each list that follows one of the API's record types in the statement:
    // `VkPipelineColorBlendAttachmentState a = {...}`, `D3D11_BLEND_DESC{...}`.
    bool readPlaces(const std::string& s, bool* read) {
        for (const Layout& layout : api.layouts) {
            std::size_t at = s.find(layout.type);
            if (at == std::string::npos || (at > 0 && nameChar(s[at - 1]))) continue;
            std::size_t open = at + std::strlen(layout.type);
            if (open < s.size() && nameChar(s[open])) continue;
            while (open < s.size() && (nameChar(s[open]) || std::strchr(" =[]*&", s[open]) != nullptr)) ++open;
            std::vector<std::string> items;
            if (open >= s.size() || s[open] != '{' || !listItems(s, open, &items)) continue;
            if (!setByPlace(layout, items, read)) return false;
        }
        return true;
    }
};

}  // namespace

bool readStructPaste(const std::string& text, PasteReading* out) {
    const StructApi* api = nullptr;
    for (const StructApi& candidate : structApis())
        for (const char* marker : candidate.markers)
            if (api == nullptr && text.find(marker) != std::string::npos) api = &candidate;
    if (api == nullptr) return false;
    out->api = api->target;
    Reading reading{*api, *out};
    reading.logicOp = out->blend.logicOp;
    reading.logicEnabled = out->blend.logicOp != 0;
    for (const std::string& s : pastedStatements(text)) {
        bool read = false;
        if (!reading.readPlaces(s, &read)) return out->found = false, true;
        for (std::size_t at = 0; at < s.size(); ++at) {
            if (!nameChar(s[at]) || (at > 0 && nameChar(s[at - 1]))) continue;
            std::size_t end = at;
            while (end < s.size() && nameChar(s[end])) ++end;
            std::string word = s.substr(at, end - at);
            for (const Field& field : api->fields) {
                // The blend factor is an array of any name ending so: frontBlendFactor[4] = {...}.
                bool array = field.slot == Slot::Constants && api->target != CodeTarget::Vulkan &&
                             word.size() >= std::strlen(field.name) &&
                             word.compare(word.size() - std::strlen(field.name), std::string::npos, field.name) == 0;
                if (word != field.name && !array) continue;
                std::size_t after = end;
                if (array && after < s.size() && s[after] == '[') after = s.find(']', after) + 1;
                if (after == 0) break;
                std::string value;
                if (!valueAfter(s, after, &value)) break;
                if (!reading.set(field.slot, value)) return out->found = false, true;
                read = true;
                break;
            }
            at = end;
        }
        if (api->target == CodeTarget::Metal && metalBlendColour(s, out->blend.constant)) read = true;
        if (read) out->found = true;
        else out->unread.push_back(s);
    }
    LayerBlend& b = out->blend;
    b.alphaLinked = b.alphaSource == b.colourSource && b.alphaDestination == b.colourDestination;
    // Blending off is the fragment as it is, unless a logic op replaces it.
    if (!reading.enabled && !reading.logicEnabled) {
        b.colourSource = b.alphaSource = GL_ONE;
        b.colourDestination = b.alphaDestination = GL_ZERO;
        b.colourEquation = b.alphaEquation = GL_FUNC_ADD;
    }
    b.logicOp = reading.logicEnabled ? reading.logicOp : 0;
    if (out->found)
        out->taken.push_back(std::string("colour ") + blendFactorName(b.colourSource) + ", " +
                             blendFactorName(b.colourDestination) + ", " + blendEquationName(b.colourEquation) +
                             "; alpha " + blendFactorName(b.alphaSource) + ", " + blendFactorName(b.alphaDestination) +
                             ", " + blendEquationName(b.alphaEquation));
    return true;
}
