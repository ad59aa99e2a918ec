// OpenGL and WebGL calls read back: glBlendFunc and its kin as C calls
// (GL_ names) or as a WebGL context's methods (gl.SRC_ALPHA, any context's
// name), with names given to variables and macros earlier in the text.
#include "paste_reading.h"

#include "blend_names.h"

#include <GL/glext.h>

#include <cctype>
#include <cstdlib>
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

// Every call in a statement: a name before a bracket, its arguments split at
// the commas of its own bracket.
std::vector<Call> callsIn(const std::string& s) {
    std::vector<Call> calls;
    // Tries each opening bracket, those within another call's arguments too, so a nested call is
    // listed after the one around it. The name is found by walking back from the bracket, over
    // blanks and then over identifier characters.
    for (std::size_t i = 0; i < s.size(); ++i) {
        if (s[i] != '(') continue;
        std::size_t end = i;
        while (end > 0 && s[end - 1] == ' ') --end;
        std::size_t start = end;
        while (start > 0 && identifierChar(s[start - 1])) --start;
        std::string name = s.substr(start, end - start);
        if (name.empty()) continue;
        Call call;
        std::size_t dot = name.rfind('.');
        call.web = dot != std::string::npos;
        std::string bare = call.web ? name.substr(dot + 1) : name;
        // Both spellings end as one name for take to compare: glBlendFunc loses its gl,
        // gl.blendFunc its context, and its b becomes a capital. A C name needs a capital after
        // gl, so glow( is passed over.
        if (!call.web && bare.rfind("gl", 0) == 0 && bare.size() > 2 && std::isupper(static_cast<unsigned char>(bare[2])))
            call.function = bare.substr(2);
        else if (call.web && !bare.empty())
            call.function = std::string(1, char(std::toupper(static_cast<unsigned char>(bare[0])))) + bare.substr(1);
        else
            continue;
        int depth = 0;
        std::string argument;
        std::size_t j = i + 1;
        for (; j < s.size(); ++j) {
            char c = s[j];
            if (c == '(' || c == '[') ++depth;
            // A bracket closing at depth 0 is the call's own; at a greater depth it closes an
            // inner one, whose commas do not split. glBlendFunc(pick(a, b), GL_ONE) so has two
            // arguments, pick(a,b) and GL_ONE.
            if ((c == ')' || c == ']') && depth-- == 0) break;
            if (c == ',' && depth == 0) {
                call.arguments.push_back(argument);
                argument.clear();
                continue;
            }
            if (c != ' ') argument += c;
        }
        if (j == s.size()) continue;  // no closing bracket: not a whole call
        // Empty brackets give no arguments rather than one empty one, as take checks the count.
        if (!argument.empty() || !call.arguments.empty()) call.arguments.push_back(argument);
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

// Finds the row whose name, as nameOf spells it, is exactly this one. The value is written only on
// a match, so it must not be used after false.
template <typename Name>
bool lookUp(const BlendNameRow* rows, int count, Name nameOf, const std::string& name, GLenum* value) {
    for (int i = 0; i < count; ++i)
        if (name == nameOf(rows[i].gl)) {
            *value = rows[i].gl;
            return true;
        }
    return false;
}

// Carries one reading from call to call. Blending goes straight into out.blend, where a later call
// overrides an earlier one; the logic op and its switch are kept here until readGlPaste joins them
// at the end.
struct Reader {
    PasteReading& out;
    std::map<std::string, std::string> names;  // variables and macros: their value as written
    bool logicOpEnabled = false;
    GLenum logicOp = 0;

    // A name's value as written, through variables and macros.
    std::string value(std::string argument) {
        // A name may stand for another: with A defined as B and B as GL_ONE, A ends as GL_ONE. The
        // limit of eight steps stops a circle such as A = B, B = A.
        for (int hops = 0; hops < 8; ++hops) {
            auto known = names.find(argument);
            if (known == names.end()) break;
            argument = known->second;
        }
        return argument;
    }
    std::string resolved(const std::string& argument) {
        std::string v = value(argument);
        // A number must not reach glSpelling, which would take the dot of 0.5 for a context's and
        // return GL_5.
        bool number = !v.empty() && (std::isdigit(static_cast<unsigned char>(v[0])) != 0 || v[0] == '.' || v[0] == '-');
        return number ? v : glSpelling(v);
    }

    const char* api() const { return out.api == CodeTarget::WebGL ? "WebGL" : "OpenGL"; }

    bool factor(const std::string& argument, GLenum* value) {
        std::string name = resolved(argument);
        if (lookUp(BlendFactorNames, blendFactorNameCount, blendFactorName, name, value)) return true;
        out.refusal = name + " is no blend factor of " + api();
        return false;
    }

    bool equation(const std::string& argument, GLenum* value) {
        std::string name = resolved(argument);
        if (lookUp(BlendEquationNames, blendEquationNameCount, blendEquationName, name, value)) return true;
        out.refusal = name + " is no blend equation of " + api();
        return false;
    }

    bool flag(const std::string& argument, bool* value) {
        std::string name = resolved(argument);
        if (name == "GL_TRUE" || name == "true" || name == "1" || name == "GL_true") return *value = true, true;
        if (name == "GL_FALSE" || name == "false" || name == "0" || name == "GL_false") return *value = false, true;
        out.refusal = argument + " is no GL_TRUE or GL_FALSE";
        return false;
    }

    // False when the text is refused; *read whether the call was one of ours.
    bool take(const Call& call, bool* read) {
        LayerBlend& b = out.blend;
        const std::vector<std::string>& a = call.arguments;
        *read = true;
        // Each branch that reads arguments calls this first, since indexing them relies on the
        // count.
        auto arity = [&](std::size_t n) {
            if (a.size() == n) return true;
            out.refusal = "gl" + call.function + " takes " + std::to_string(n) + " arguments, not " + std::to_string(a.size());
            return false;
        };
        if (call.function == "BlendFunc") {
            GLenum s, d;
            if (!arity(2) || !factor(a[0], &s) || !factor(a[1], &d)) return false;
            b.colourSource = b.alphaSource = s;
            b.colourDestination = b.alphaDestination = d;
            b.alphaLinked = true;
            out.taken.push_back(std::string("colour and alpha ") + blendFactorName(s) + ", " + blendFactorName(d));
        } else if (call.function == "BlendFuncSeparate") {
            GLenum f[4];
            if (!arity(4)) return false;
            for (int i = 0; i < 4; ++i)
                if (!factor(a[std::size_t(i)], &f[i])) return false;
            b.colourSource = f[0], b.colourDestination = f[1], b.alphaSource = f[2], b.alphaDestination = f[3];
            // Linked only when alpha repeats both colour factors: GL_ONE, GL_ZERO, GL_ONE, GL_ZERO
            // is linked; with GL_ONE as the last it is not.
            b.alphaLinked = f[0] == f[2] && f[1] == f[3];
            out.taken.push_back(std::string("colour ") + blendFactorName(f[0]) + ", " + blendFactorName(f[1]) +
                                "; alpha " + blendFactorName(f[2]) + ", " + blendFactorName(f[3]));
        } else if (call.function == "BlendEquation") {
            GLenum e;
            if (!arity(1) || !equation(a[0], &e)) return false;
            b.colourEquation = b.alphaEquation = e;
            out.taken.push_back(std::string("equation ") + blendEquationName(e));
        } else if (call.function == "BlendEquationSeparate") {
            GLenum c, e;
            if (!arity(2) || !equation(a[0], &c) || !equation(a[1], &e)) return false;
            b.colourEquation = c;
            b.alphaEquation = e;
            out.taken.push_back(std::string("equations ") + blendEquationName(c) + ", " + blendEquationName(e));
        } else if (call.function == "BlendColor") {
            if (!arity(4)) return false;
            for (int i = 0; i < 4; ++i) {
                std::string number = resolved(a[std::size_t(i)]);
                // strtof stops at the suffix of 0.5f, and the test below would then refuse it as
                // having text left over. A lone f becomes empty here, which needs its own test, as
                // strtof ends at the terminator there too.
                if (!number.empty() && (number.back() == 'f' || number.back() == 'F')) number.pop_back();
                char* end = nullptr;
                float v = std::strtof(number.c_str(), &end);
                if (number.empty() || *end != '\0') {
                    out.refusal = a[std::size_t(i)] + " is no number for glBlendColor";
                    return false;
                }
                b.constant[i] = v;
            }
            out.taken.push_back("constant colour");
        } else if (call.function == "ColorMask") {
            if (!arity(4)) return false;
            for (int i = 0; i < 4; ++i)
                if (!flag(a[std::size_t(i)], &b.writeMask[i])) return false;
            out.taken.push_back("write mask");
        } else if (call.function == "LogicOp") {
            // A wrong count leaves the name empty, with arity's refusal already set. The op found
            // goes into the member and not the blend, because glLogicOp alone does not switch
            // logic ops on.
            std::string name = arity(1) ? resolved(a[0]) : "";
            if (name.empty()) return false;
            if (!lookUp(LogicOpNames, logicOpNameCount, logicOpName, name, &logicOp)) {
                out.refusal = name + " is no logic op of OpenGL";
                return false;
            }
            out.taken.push_back(std::string("logic op ") + logicOpName(logicOp));
        } else if (call.function == "Enable" || call.function == "Disable") {
            if (!arity(1)) return false;
            std::string name = resolved(a[0]);
            bool on = call.function == "Enable";
            // Enabling blending counts as read but changes nothing; disabling it has to be written
            // as factors, source x 1 + destination x 0.
            if (name == "GL_BLEND") {
                if (!on) {
                    // Blending off: the fragment as it is.
                    b.colourSource = b.alphaSource = GL_ONE;
                    b.colourDestination = b.alphaDestination = GL_ZERO;
                    b.colourEquation = b.alphaEquation = GL_FUNC_ADD;
                    out.taken.push_back("blending off");
                }
            } else if (name == "GL_COLOR_LOGIC_OP") {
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

// Decides whether the text is for this reader. glEnable and glDisable alone do not claim it, but a
// name that begins with Blend does, even glBlendFunci, which take then leaves unread. One C call
// among a context's makes the whole text OpenGL.
bool hasGlCalls(const std::string& text, bool* web) {
    bool c = false, js = false;
    for (const std::string& s : pastedStatements(text))
        for (const Call& call : callsIn(s)) {
            if (call.function.rfind("Blend", 0) != 0 && call.function != "ColorMask" && call.function != "LogicOp")
                continue;
            (call.web ? js : c) = true;
        }
    *web = js && !c;
    return c || js;
}

}  // namespace

// The OpenGL and WebGL reader; false when the text has no such calls.
bool readGlPaste(const std::string& text, PasteReading* out) {
    bool web = false;
    if (!hasGlCalls(text, &web)) return false;
    out->api = web ? CodeTarget::WebGL : CodeTarget::OpenGL;
    Reader reader{*out, {}, false, 0};
    // Starts from the layer's own logic op, so a text that says nothing of logic ops keeps it.
    reader.logicOp = out->blend.logicOp;
    reader.logicOpEnabled = out->blend.logicOp != 0;
    for (const std::string& s : pastedStatements(text)) {
        // A value given a name: GLenum src = GL_SRC_ALPHA, const src = gl.SRC_ALPHA, #define SRC GL_SRC_ALPHA.
        std::size_t equals = s.find('=');
        if (s.rfind("#define ", 0) == 0) {
            // The name starts at 8, the length of "#define ", and ends at the next blank; the rest
            // is its value. A macro without a value is passed over.
            std::size_t nameEnd = s.find(' ', 8);
            if (nameEnd != std::string::npos) reader.names[s.substr(8, nameEnd - 8)] = s.substr(nameEnd + 1);
            continue;
        }
        std::vector<Call> calls = callsIn(s);
        // The name is the last word before the equals sign: const GLenum src = GL_ONE stores
        // GL_ONE under src. Statements are taken in order, so a name must be given before the call
        // that uses it.
        if (calls.empty() && equals != std::string::npos && s.find('(') == std::string::npos) {
            std::string left = s.substr(0, equals), right = s.substr(equals + 1);
            while (!left.empty() && left.back() == ' ') left.pop_back();
            std::size_t space = left.rfind(' ');
            std::string name = space == std::string::npos ? left : left.substr(space + 1);
            std::size_t first = right.find_first_not_of(' ');
            if (!name.empty() && first != std::string::npos) reader.names[name] = right.substr(first);
            continue;
        }
        bool anyRead = false;
        for (const Call& call : calls) {
            bool read = false;
            // A refusal ends the reading but still returns true, so that no other reader tries the
            // text. What earlier calls wrote stays in out->blend until readPastedBlend puts the
            // layer's state back.
            if (!reader.take(call, &read)) return out->found = false, true;
            anyRead |= read;
        }
        // One call read is enough for the whole statement to count as read; one with none, even a
        // lone closing brace, is listed as unread.
        if (!anyRead) out->unread.push_back(s);
        else out->found = true;
    }
    // Joined after the last statement, so glLogicOp and the glEnable for it may come in either
    // order. An op enabled neither by the text nor on the layer before gives 0, which is off.
    out->blend.logicOp = reader.logicOpEnabled ? reader.logicOp : 0;
    return true;
}
