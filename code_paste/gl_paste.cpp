// OpenGL and WebGL calls read back: glBlendFunc and its kin as C calls
// (GL_ names) or as a WebGL context's methods (gl.SRC_ALPHA, any context's
// name), with names given to variables and macros earlier in the text.
#include "paste_reading.h"

#include "paste_refusals.h"
#include "pasted_text.h"

#include "blend_names.h"

#include <GL/glext.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>

namespace {

struct Call {
    std::string function;           // "BlendFunc", whatever its spelling
    std::vector<std::string> arguments;
    bool web = false;               // a method of a context: gl.blendFunc
};

// The dot counts, so that a context's call is picked up whole, as gl.blendFunc, and callsIn can
// tell it from a C call.
bool identifierChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0 || c == '_' || c == '.'; }

// The calls this reader takes or looks for: only their arguments are read.
bool ours(const std::string& function) {
    return function.rfind("Blend", 0) == 0 || function.rfind("Draw", 0) == 0 ||  // a draw ends a state
           function == "ColorMask" || function == "LogicOp" || function == "Enable" || function == "Disable";
}

// Every whole call in a statement: a name before a bracket, its arguments
// split at the commas of its own bracket; other calls are passed over.
std::vector<Call> callsIn(const Statement& statement) {
    const std::string& s = statement.text();
    std::vector<Call> calls;
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '(') continue;
        std::size_t end = i;
        while (end > 0 && s[end - 1] == ' ') --end;
        std::size_t start = end;
        while (start > 0 && identifierChar(s[start - 1])) --start;
        if (start == end || end - start > longestValue) continue;
        std::string name = s.substr(start, end - start);
        Call call;
        std::size_t dot = name.rfind('.');
        call.web = dot != std::string::npos;
        std::string bare = call.web ? name.substr(dot + 1) : name;
        if (!call.web && bare.rfind("gl", 0) == 0 && bare.size() > 2 && std::isupper(static_cast<unsigned char>(bare[2])))
            call.function = bare.substr(2);
        else if (call.web && !bare.empty())
            call.function = std::string(1, char(std::toupper(static_cast<unsigned char>(bare[0])))) + bare.substr(1);
        else
            continue;
        std::size_t close = statement.closing(i);
        if (close == std::string::npos || !ours(call.function)) continue;  // no closing bracket: not a whole call
        if (s.find_first_not_of(' ', i + 1) != close)
            for (std::size_t at = i + 1; at <= close;) {
                std::size_t next = std::min(statement.valueEnd(at), close);
                call.arguments.push_back(statement.piece(at, next));
                at = next + 1;
            }
        calls.push_back(call);
    }
    return calls;
}

// GL_SRC_ALPHA from any of its spellings: GL_SRC_ALPHA, gl.SRC_ALPHA,
// WebGL2RenderingContext.SRC_ALPHA.
std::string glSpelling(const std::string& argument) {
    std::size_t dot = argument.rfind('.');
    if (dot == std::string::npos) return argument;
    return "GL_" + argument.substr(dot + 1);
}

// A value by its GL name (OpenGL's column of the name table) or, as traces
// and minified code write it, its number.
bool lookUp(const BlendNameRow* rows, int count, const std::string& name, GLenum* value) {
    double number = -1;
    bool numbered = pastedNumber(name, &number);
    const int gl = int(CodeTarget::OpenGL);
    for (int i = 0; i < count; ++i)
        if (numbered ? number == double(rows[i].gl) : rows[i].in[gl] != nullptr && name == rows[i].in[gl]) {
            *value = rows[i].gl;
            return true;
        }
    return false;
}

// GL's capabilities this reader knows, by name or number.
bool capability(const std::string& name, const char* glName, GLenum gl) {
    double number = -1;
    return name == glName || (pastedNumber(name, &number) && number == double(gl));
}

// A name given a value: a variable or a macro, and the statement that gives it.
struct Named {
    std::string value;
    std::size_t statement;
};

struct Reader {
    PasteReading& out;
    std::map<std::string, Named> names;  // variables and macros: their value as written
    std::vector<bool> used;                // a statement read, or whose name a read call used
    bool logicOpEnabled = false;
    GLenum logicOp = 0;
    StateParts parts{};
    bool drawn = false;  // a draw call since the state's last part: the next part begins another

    // The state as drawn with: the logic op only while it is enabled.
    LayerBlend finished() const {
        LayerBlend b = out.blend;
        b.logicOp = logicOpEnabled ? logicOp : 0;
        return b;
    }
    // A part about to be set: set already, or after a draw, it begins the next state.
    void part(unsigned which) {
        bool again = parts.again(which);
        if ((again || drawn) && !out.taken.empty()) {
            out.nextState(finished());
            parts.clear();
            parts.again(which);
        }
        drawn = false;
    }

    // A name's value as written, through variables and macros.
    std::string value(std::string argument) {
        for (int hops = 0; hops < 8; ++hops) {
            auto known = names.find(argument);
            if (known == names.end()) break;
            used[known->second.statement] = true;
            argument = known->second.value;
        }
        return argument;
    }
    std::string resolved(const std::string& argument) {
        std::string v = value(argument);
        bool number = !v.empty() && (std::isdigit(static_cast<unsigned char>(v[0])) != 0 || v[0] == '.' || v[0] == '-');
        return number ? v : glSpelling(v);
    }

    const char* api() const { return out.api == CodeTarget::WebGL ? "WebGL" : "OpenGL"; }

    bool factor(const std::string& argument, GLenum* value) {
        std::string name = resolved(argument);
        if (lookUp(BlendFactorNames, blendFactorNameCount, name, value)) return true;
        out.refusal = pasteRefusal(PasteRefusal::NoFactor, {{"name", name}, {"api", api()}, {"others", ""}});
        return false;
    }

    bool equation(const std::string& argument, GLenum* value) {
        std::string name = resolved(argument);
        if (lookUp(BlendEquationNames, blendEquationNameCount, name, value)) return true;
        out.refusal = pasteRefusal(PasteRefusal::NoEquation, {{"name", name}, {"api", api()}});
        return false;
    }

    bool flag(const std::string& argument, bool* value) {
        std::string name = resolved(argument);
        if (name == "GL_TRUE" || name == "true" || name == "1" || name == "GL_true") return *value = true, true;
        if (name == "GL_FALSE" || name == "false" || name == "0" || name == "GL_false") return *value = false, true;
        out.refusal = pasteRefusal(PasteRefusal::NoGlBoolean, {{"name", argument}});
        return false;
    }

    // False when the text is refused; *read whether the call was one of ours.
    bool take(const Call& call, bool* read) {
        LayerBlend& b = out.blend;
        const std::vector<std::string>& a = call.arguments;
        *read = true;
        auto arity = [&](std::size_t n) {
            if (a.size() == n) return true;
            out.refusal = pasteRefusal(PasteRefusal::ArgumentCount, {{"function", "gl" + call.function},
                                                                     {"wanted", std::to_string(n)},
                                                                     {"given", std::to_string(a.size())}});
            return false;
        };
        if (call.function.rfind("Draw", 0) == 0) {
            drawn = true;
            *read = false;  // drawn with, not read
        } else if (call.function == "BlendFunc") {
            GLenum s, d;
            if (!arity(2) || !factor(a[0], &s) || !factor(a[1], &d)) return false;
            part(FactorsPart);
            b.colourSource = b.alphaSource = s;
            b.colourDestination = b.alphaDestination = d;
            b.alphaLinked = true;
            out.taken.push_back(std::string("colour and alpha ") + blendFactorName(s) + ", " + blendFactorName(d));
        } else if (call.function == "BlendFuncSeparate") {
            GLenum f[4];
            if (!arity(4)) return false;
            for (int i = 0; i < 4; ++i)
                if (!factor(a[std::size_t(i)], &f[i])) return false;
            part(FactorsPart);
            b.colourSource = f[0], b.colourDestination = f[1], b.alphaSource = f[2], b.alphaDestination = f[3];
            b.alphaLinked = f[0] == f[2] && f[1] == f[3];
            out.taken.push_back(std::string("colour ") + blendFactorName(f[0]) + ", " + blendFactorName(f[1]) +
                                "; alpha " + blendFactorName(f[2]) + ", " + blendFactorName(f[3]));
        } else if (call.function == "BlendEquation") {
            GLenum e;
            if (!arity(1) || !equation(a[0], &e)) return false;
            part(EquationsPart);
            b.colourEquation = b.alphaEquation = e;
            out.taken.push_back(std::string("equation ") + blendEquationName(e));
        } else if (call.function == "BlendEquationSeparate") {
            GLenum c, e;
            if (!arity(2) || !equation(a[0], &c) || !equation(a[1], &e)) return false;
            part(EquationsPart);
            b.colourEquation = c;
            b.alphaEquation = e;
            out.taken.push_back(std::string("equations ") + blendEquationName(c) + ", " + blendEquationName(e));
        } else if (call.function == "BlendColor") {
            if (!arity(4)) return false;
            float constant[4];
            for (int i = 0; i < 4; ++i)
                if (!pastedConstant(resolved(a[std::size_t(i)]), "gl" + call.function, &constant[i], &out.refusal))
                    return false;
            part(ConstantPart);
            std::copy(constant, constant + 4, b.constant);
            out.taken.push_back("constant colour");
        } else if (call.function == "ColorMask") {
            if (!arity(4)) return false;
            bool mask[4];
            for (int i = 0; i < 4; ++i)
                if (!flag(a[std::size_t(i)], &mask[i])) return false;
            part(MaskPart);
            std::copy(mask, mask + 4, b.writeMask);
            out.taken.push_back("write mask");
        } else if (call.function == "LogicOp") {
            std::string name = arity(1) ? resolved(a[0]) : "";
            if (name.empty()) return false;
            GLenum op = 0;
            if (!lookUp(LogicOpNames, logicOpNameCount, name, &op)) {
                out.refusal = pasteRefusal(PasteRefusal::NoLogicOp, {{"name", name}, {"api", "OpenGL"}});
                return false;
            }
            part(LogicOpPart);
            logicOp = op;
            out.taken.push_back(std::string("logic op ") + logicOpName(logicOp));
        } else if (call.function == "Enable" || call.function == "Disable") {
            if (!arity(1)) return false;
            std::string name = resolved(a[0]);
            bool on = call.function == "Enable";
            if (capability(name, "GL_BLEND", GL_BLEND)) {
                part(EnablePart);
                if (!on) {
                    // Blending off: the fragment as it is.
                    b.colourSource = b.alphaSource = GL_ONE;
                    b.colourDestination = b.alphaDestination = GL_ZERO;
                    b.colourEquation = b.alphaEquation = GL_FUNC_ADD;
                    out.taken.push_back("blending off");
                }
            } else if (capability(name, "GL_COLOR_LOGIC_OP", GL_COLOR_LOGIC_OP)) {
                part(LogicEnablePart);
                logicOpEnabled = on;
            } else {
                *read = false;
            }
        } else {
            *read = false;
        }
        return true;
    }
};

bool hasGlCalls(const std::vector<std::vector<Call>>& calls, bool* web) {
    bool c = false, js = false;
    for (const std::vector<Call>& inStatement : calls)
        for (const Call& call : inStatement) {
            if (call.function.rfind("Blend", 0) != 0 && call.function != "ColorMask" && call.function != "LogicOp")
                continue;
            (call.web ? js : c) = true;
        }
    *web = js && !c;
    return c || js;
}

}  // namespace

// The OpenGL and WebGL reader; false when the text has no such calls.
bool readGlPaste(const std::vector<Statement>& statements, PasteReading* out) {
    std::vector<std::vector<Call>> calls;
    calls.reserve(statements.size());
    for (const Statement& s : statements) calls.push_back(callsIn(s));
    bool web = false;
    if (!hasGlCalls(calls, &web)) return false;
    out->api = web ? CodeTarget::WebGL : CodeTarget::OpenGL;
    Reader reader{*out, {}, std::vector<bool>(statements.size(), false)};
    reader.logicOp = out->blend.logicOp;
    reader.logicOpEnabled = out->blend.logicOp != 0;
    for (std::size_t at = 0; at < statements.size(); ++at) {
        const Statement& statement = statements[at];
        const std::string& s = statement.text();
        // A value given a name: GLenum src = GL_SRC_ALPHA, const src = gl.SRC_ALPHA, #define SRC GL_SRC_ALPHA.
        if (s.rfind("#define ", 0) == 0) {
            std::size_t nameEnd = s.find(' ', 8);
            if (nameEnd != std::string::npos)
                reader.names[s.substr(8, nameEnd - 8)] = Named{statement.piece(nameEnd + 1, s.size()), at};
            continue;
        }
        std::size_t equals = s.find('=');
        if (calls[at].empty() && equals != std::string::npos && s.find('(') == std::string::npos) {
            // Each name of a chain (a = b = GL_ONE) takes the chain's value.
            std::size_t valueAt = statement.chainValue(0);
            std::string value = statement.piece(valueAt, statement.valueEnd(valueAt));
            std::size_t previous = 0;  // just past the chain's last = so far
            int depth = 0;
            for (std::size_t i = 0; i < valueAt && !value.empty(); ++i) {
                char c = s[i];
                depth += c == '[' || c == '{' ? 1 : (c == ']' || c == '}') && depth > 0 ? -1 : 0;
                bool assigns = depth == 0 && c == '=' && s[i + 1] != '=' &&
                               (i == 0 || std::strchr("=!<>+-*/%&|^", s[i - 1]) == nullptr);
                if (!assigns) continue;
                std::size_t end = i;
                while (end > previous && s[end - 1] == ' ') --end;
                std::size_t first = end;
                while (first > previous && s[first - 1] != ' ' && s[first - 1] != ',') --first;
                if (end > first) reader.names[s.substr(first, end - first)] = Named{value, at};
                previous = i + 1;
            }
            continue;
        }
        bool anyRead = false;
        for (const Call& call : calls[at]) {
            bool read = false;
            if (!reader.take(call, &read)) return out->found = false, true;
            anyRead |= read;
        }
        if (anyRead) {
            reader.used[at] = true;
            out->found = true;
        }
    }
    // What no read call took, a name's statement too: another API's line taken for a variable is not read.
    for (std::size_t at = 0; at < statements.size(); ++at)
        if (!reader.used[at]) out->unread.push_back(statements[at].text());
    out->blend = reader.finished();
    return true;
}
