// The APIs whose blend state is a record's fields: Vulkan's
// VkPipelineColorBlendAttachmentState and colour blend state, Direct3D 11
// and 12's render-target blend descs. Fields are read wherever a known name
// is given a value (`.srcColorBlendFactor = X`, `desc.SrcBlend = X;`), or by
// their place in a list after the record's type (`{VK_TRUE, ...}`), and
// values by the API's own names in the code text's tables.
#include "paste_reading.h"

#include "paste_refusals.h"
#include "pasted_text.h"

#include "blend_names.h"
#include "struct_apis.h"

#include <GL/glext.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <cstring>
#include <map>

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
// or Swift's setBlendColor(red: r, green: g, blue: b, alpha: a). False with
// no refusal when the statement sets none.
bool metalBlendColour(const std::string& s, float constant[4], std::string* refusal) {
    if (s.find("setBlendColor") == std::string::npos) return false;
    const char* const keys[4] = {"ed:", "green:", "blue:", "alpha:"};
    float read[4];
    for (int c = 0; c < 4; ++c) {
        std::size_t at = s.find(keys[c]);
        if (at == std::string::npos) return false;
        at = s.find_first_not_of(' ', at + std::strlen(keys[c]));
        std::size_t end = at == std::string::npos ? s.size() : s.find_first_of(" ,)]", at);
        std::string written = at == std::string::npos ? "" : s.substr(at, std::min(end, at + longestValue) - at);
        if (!pastedConstant(written, "setBlendColor", &read[c], refusal)) return false;
    }
    std::copy(read, read + 4, constant);
    return true;
}

bool nameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_'; }

// The value given to the field at `at` (just past its name): after `=` or
// `:`, up to the next top-level comma, semicolon or closing bracket; of a
// chain, a.SrcBlend = a.SrcBlendAlpha = X, the X every field in it takes.
// Where it starts, or npos when the field is given none.
std::size_t valueStart(const Statement& statement, std::size_t at) {
    const std::string& s = statement.text();
    while (at < s.size() && s[at] == ' ') ++at;
    if (at >= s.size() || (s[at] != '=' && s[at] != ':') || (at + 1 < s.size() && s[at + 1] == '=')) return std::string::npos;
    std::size_t from = statement.chainValue(at + 1);
    while (from < s.size() && s[from] == ' ') ++from;
    return from < statement.valueEnd(from) ? from : std::string::npos;
}

// An item of a brace list: where it lies in the statement.
struct Item {
    std::size_t from, to;
};

// The items of the brace list opening at `open`; false when it does not close.
bool listItems(const Statement& statement, std::size_t open, std::vector<Item>* items) {
    std::size_t close = statement.closing(open);
    if (close == std::string::npos) return false;
    items->clear();
    for (std::size_t at = open + 1; at <= close;) {
        std::size_t next = std::min(statement.valueEnd(at), close);
        items->push_back({at, next});
        at = next + 1;
    }
    // {} and a trailing comma
    if (!items->empty() && statement.piece(items->back().from, items->back().to).empty()) items->pop_back();
    return true;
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
    const std::vector<const StructApi*>& apis;  // every API the struct reader knows
    PasteReading& out;
    const Statement* statement = nullptr;  // the one being read
    bool enabled = true, logicEnabled = false;
    GLenum logicOp = 0;
    bool maskSet = false, constantSet = false, logicSet = false;
    StateParts parts{};

    // The state as drawn with: blending off is the fragment as it is, unless a
    // logic op replaces it; the logic op only while enabled.
    LayerBlend finished() const {
        LayerBlend b = out.blend;
        b.alphaLinked = b.alphaSource == b.colourSource && b.alphaDestination == b.colourDestination;
        if (!enabled && !logicEnabled) {
            b.colourSource = b.alphaSource = GL_ONE;
            b.colourDestination = b.alphaDestination = GL_ZERO;
            b.colourEquation = b.alphaEquation = GL_FUNC_ADD;
        }
        b.logicOp = logicEnabled ? logicOp : 0;
        return b;
    }

    // What was read of the state, as the line says it.
    std::vector<std::string> summary(const LayerBlend& b) const {
        std::vector<std::string> taken = {stagePhrase(b)};
        if (maskSet) taken.push_back(maskPhrase(b));
        if (constantSet) taken.push_back("constant colour");
        if (logicSet && b.logicOp != 0) taken.push_back(std::string("logic op ") + logicOpName(b.logicOp));
        return taken;
    }

    // A field about to be set: one the state has set already begins the next
    // state, which goes on from this one's values.
    void part(Slot slot) {
        if (!parts.again(1u << unsigned(slot))) return;
        LayerBlend done = finished();
        out.taken = summary(done);
        out.nextState(done);
        maskSet = constantSet = logicSet = false;
        parts.again(1u << unsigned(slot));
    }

    bool fail(const std::string& why) {
        out.refusal = why;
        return false;
    }

    // ", but of Direct3D 11" where the value is another record API's: a desc given its twin's names.
    std::string otherApis(const BlendNameRow* rows, int count, const std::string& v) const {
        GLenum ignored = 0;
        for (const StructApi* other : apis)
            if (other->target != api.target && valueNamed(rows, count, other->target, v, &ignored))
                return std::string(" but of ") + targetEntry(other->target).name;
        return "";
    }

    bool flag(const std::string& v, bool* on) {
        if (v == "VK_TRUE" || v == "TRUE" || v == "true" || v == "YES" || v == "1") return *on = true, true;
        if (v == "VK_FALSE" || v == "FALSE" || v == "false" || v == "NO" || v == "0") return *on = false, true;
        return fail(pasteRefusal(PasteRefusal::NoTrueOrFalse, {{"name", v}, {"api", targetEntry(api.target).name}}));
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
        part(slot);
        switch (slot) {
        case Slot::ColourSource:
        case Slot::ColourDestination:
        case Slot::AlphaSource:
        case Slot::AlphaDestination: {
            GLenum f = 0;
            if (!valueNamed(BlendFactorNames, blendFactorNameCount, this->api.target, v, &f))
                return fail(pasteRefusal(PasteRefusal::NoFactor,
                                        {{"name", v},
                                         {"api", api},
                                         {"others", otherApis(BlendFactorNames, blendFactorNameCount, v)}}));
            (slot == Slot::ColourSource        ? b.colourSource
             : slot == Slot::ColourDestination ? b.colourDestination
             : slot == Slot::AlphaSource       ? b.alphaSource
                                               : b.alphaDestination) = f;
            return true;
        }
        case Slot::ColourOp:
        case Slot::AlphaOp: {
            GLenum e = 0;
            if (!valueNamed(BlendEquationNames, blendEquationNameCount, this->api.target, v, &e))
                return fail(pasteRefusal(PasteRefusal::NoOperation,
                                        {{"name", v},
                                         {"api", api},
                                         {"others", otherApis(BlendEquationNames, blendEquationNameCount, v)}}));
            (slot == Slot::ColourOp ? b.colourEquation : b.alphaEquation) = e;
            return true;
        }
        case Slot::Enable: return flag(v, &enabled);
        case Slot::LogicOpEnable: return flag(v, &logicEnabled);
        case Slot::LogicOp:
            logicSet = true;
            return valueNamed(LogicOpNames, logicOpNameCount, this->api.target, v, &logicOp) ||
                   fail(pasteRefusal(PasteRefusal::NoLogicOp, {{"name", v}, {"api", api}}));
        case Slot::WriteMask: {
            maskSet = true;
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
            // Four numbers in braces, each one a constant's channel.
            std::string list = v;
            if (!list.empty() && list.front() == '{' && list.back() == '}') list = list.substr(1, list.size() - 2);
            float constant[4];
            if (!pastedConstants(list, 4, true, fieldName(int(Slot::Constants)), constant, &out.refusal))
                return out.refusal.empty() ? fail(pasteRefusal(PasteRefusal::NoFourNumbers, {{"value", v}})) : false;
            std::copy(constant, constant + 4, b.constant);
            constantSet = true;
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
            return fail(pasteRefusal(PasteRefusal::FieldLeftOut,
                                     {{"type", type}, {"field", fieldName(slot)}, {"api", targetEntry(api.target).name}}));
        return set(Slot(slot), zero);
    }

    std::string itemText(const Item& item) const { return statement->piece(item.from, item.to); }
    std::size_t itemStart(const Item& item) const {
        std::size_t at = statement->text().find_first_not_of(' ', item.from);
        return at == std::string::npos || at >= item.to ? item.to : at;
    }
    bool itemIsList(const Item& item) const {
        std::size_t at = itemStart(item);
        return at < item.to && statement->text()[at] == '{';
    }

    // The record's fields by their place in the list; *read once one is.
    bool setByPlace(const Layout& layout, std::vector<Item> items, bool* read) {
        // An array of records: the first is the one drawn with.
        if (!items.empty() && itemIsList(items[0]) && layout.order[0] != renderTargets) {
            std::vector<Item> first;
            if (!listItems(*statement, itemStart(items[0]), &first)) return true;
            items = first;
        }
        std::vector<std::string> texts;
        for (const Item& item : items) texts.push_back(itemText(item));
        if (!byPlace(texts)) return true;
        for (std::size_t i = 0; i < layout.order.size(); ++i) {
            int field = layout.order[i];
            if (field == notRead) continue;
            if (field == renderTargets) {
                std::vector<Item> targets;
                if (i < items.size() && itemIsList(items[i]) && listItems(*statement, itemStart(items[i]), &targets))
                    for (const Layout& desc : api.layouts)
                        if (&desc != &layout && desc.order[0] != notRead)
                            return setByPlace(desc, targets, read);
                return true;
            }
            if (!(i < items.size() ? set(Slot(field), texts[i]) : setZero(field, layout.type))) return false;
            *read = true;
        }
        return true;
    }

    // Each list that follows one of the API's record types in the statement:
    // `VkPipelineColorBlendAttachmentState a = {...}`, `D3D11_BLEND_DESC{...}`.
    bool readPlaces(bool* read) {
        const std::string& s = statement->text();
        for (const Layout& layout : api.layouts) {
            std::size_t at = s.find(layout.type);
            if (at == std::string::npos || (at > 0 && nameChar(s[at - 1]))) continue;
            std::size_t open = at + std::strlen(layout.type);
            if (open < s.size() && nameChar(s[open])) continue;
            while (open < s.size() && (nameChar(s[open]) || std::strchr(" =[]*&", s[open]) != nullptr)) ++open;
            std::vector<Item> items;
            if (open >= s.size() || s[open] != '{' || !listItems(*statement, open, &items)) continue;
            if (!setByPlace(layout, items, read)) return false;
        }
        return true;
    }
};

// Direct3D's blend factor as its call gives it: the array named by
// OMSetBlendFactor(x) or OMSetBlendState(state, x, mask); "" where no such
// call is made or it passes null (all ones, which only a constant factor
// would see: the layer keeps its own).
std::string blendFactorArgument(const Statement& statement) {
    const std::string& s = statement.text();
    for (const char* call : {"OMSetBlendFactor", "OMSetBlendState"}) {
        std::size_t at = s.find(call);
        if (at == std::string::npos) continue;
        std::size_t open = s.find_first_not_of(' ', at + std::strlen(call));
        std::size_t close = open == std::string::npos ? open : statement.closing(open);
        if (close == std::string::npos || s[open] != '(') continue;
        std::vector<std::string> arguments;
        for (std::size_t from = open + 1; from <= close;) {
            std::size_t next = std::min(statement.valueEnd(from), close);
            arguments.push_back(statement.piece(from, next));
            from = next + 1;
        }
        std::size_t which = std::strcmp(call, "OMSetBlendFactor") == 0 ? 0 : 1;
        if (arguments.size() <= which) continue;
        std::string name = arguments[which];
        if (!name.empty() && name[0] == '&') name.erase(0, 1);
        for (const char* suffix : {"[0]", ".data()"})
            if (name.size() > std::strlen(suffix) && name.compare(name.size() - std::strlen(suffix), std::string::npos, suffix) == 0)
                name.erase(name.size() - std::strlen(suffix));
        return name;
    }
    return "";
}

}  // namespace

bool readStructPaste(const std::vector<Statement>& statements, const std::vector<const StructApi*>& apis,
                     PasteReading* out) {
    // The API whose names come first: a desc of one given the other's names is refused as such.
    const StructApi* api = nullptr;
    for (std::size_t at = 0; at < statements.size() && api == nullptr; ++at) {
        std::size_t earliest = std::string::npos;
        for (const StructApi* candidate : apis)
            for (const char* marker : candidate->markers) {
                std::size_t found = statements[at].text().find(marker);
                if (found < earliest) earliest = found, api = candidate;
            }
    }
    if (api == nullptr) return false;
    out->api = api->target;
    Reading reading{*api, apis, *out};
    reading.logicOp = out->blend.logicOp;
    reading.logicEnabled = out->blend.logicOp != 0;
    LayerBlend& b = out->blend;
    if (api->target == CodeTarget::Metal) {
        // A Metal descriptor's own defaults, whatever the layer had.
        b.colourSource = b.alphaSource = GL_ONE;
        b.colourDestination = b.alphaDestination = GL_ZERO;
        b.colourEquation = b.alphaEquation = GL_FUNC_ADD;
        std::fill(b.writeMask, b.writeMask + 4, true);
    }
    std::map<std::string, std::string> arrays;  // a name given a brace list, for Direct3D's blend factor
    std::string factorArgument;
    std::size_t factorStatement = 0;
    for (std::size_t index = 0; index < statements.size(); ++index) {
        const Statement& statement = statements[index];
        const std::string& s = statement.text();
        reading.statement = &statement;
        bool read = false;
        if (!reading.readPlaces(&read)) return out->found = false, true;
        for (std::size_t at = 0; at < s.size(); ++at) {
            if (!nameChar(s[at]) || (at > 0 && nameChar(s[at - 1]))) continue;
            std::size_t end = at;
            while (end < s.size() && nameChar(s[end])) ++end;
            std::size_t after = end;
            if (after < s.size() && s[after] == '[') {
                std::size_t close = statement.closing(after);
                after = close == std::string::npos ? s.size() : close + 1;
            }
            std::string word = s.substr(at, std::min(end - at, longestValue + 1));
            std::size_t valueAt = valueStart(statement, after);
            bool valued = valueAt != std::string::npos;
            auto value = [&] { return statement.piece(valueAt, statement.valueEnd(valueAt)); };
            if (valued && s[valueAt] == '{') arrays[word] = value();
            for (const Field& field : api->fields) {
                // The blend factor is an array of any name ending so: frontBlendFactor[4] = {...}.
                bool array = field.slot == Slot::Constants && api->target != CodeTarget::Vulkan &&
                             word.size() >= std::strlen(field.name) &&
                             word.compare(word.size() - std::strlen(field.name), std::string::npos, field.name) == 0;
                if (word != field.name && !array) continue;
                if (!valued || (after != end && !array)) break;
                if (!reading.set(field.slot, value())) return out->found = false, true;
                read = true;
                break;
            }
            at = end;
        }
        if (api->target == CodeTarget::Metal) {
            if (metalBlendColour(s, b.constant, &out->refusal)) read = reading.constantSet = true;
            else if (!out->refusal.empty()) return out->found = false, true;
        }
        std::string argument = blendFactorArgument(statement);
        if (!argument.empty()) factorArgument = argument, factorStatement = index, read = true;
        if (read) out->found = true;
        else out->unread.push_back(s);
    }
    if (!factorArgument.empty()) {
        reading.statement = &statements[factorStatement];
        auto named = arrays.find(factorArgument);
        if (named != arrays.end() && !reading.set(Slot::Constants, named->second)) return out->found = false, true;
    }
    out->blend = reading.finished();
    if (out->found) out->taken = reading.summary(out->blend);
    return true;
}
