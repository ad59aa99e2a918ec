// Blend code pasted from a user's engine read back into a layer's stage: the
// API it is written for, known by its names, and the state its lines set,
// over the layer's own for what they leave out. All or nothing: a name that
// is no blend factor or equation of its API refuses the whole text. No GL.
#pragma once

#include "code_targets.h"
#include "code_text.h"
#include "layer_blend.h"

#include <string>
#include <vector>

struct PasteReading {
    bool found = false;      // some blend state was read
    CodeTarget api = CodeTarget::OpenGL;
    LayerBlend blend;        // the layer's stage with what was read
    std::vector<std::string> taken;   // what was read, a phrase each ("colour GL_ONE, GL_ONE_MINUS_SRC_ALPHA")
    std::vector<std::string> unread;  // the statements it could not read, as written
    std::string refusal;     // why nothing is taken ("GL_ONE_MINUS_SRC_MAGIC is no blend factor of OpenGL")
    // A text that sets a part of the state again holds another state, for
    // the next layer up: the states before the last (which is `blend`, with
    // `taken`), the first first, each with what was read of it.
    // The layer's sampling where the text sets it (texture parameters), for
    // the last state and each earlier one.
    LayerSampling sampling = {};
    bool samplingRead = false;
    // Alpha to coverage, where the text turns it on or off (for the last state).
    bool alphaToCoverage = false, coverageRead = false;
    struct State {
        LayerBlend blend;
        std::vector<std::string> taken;
        LayerSampling sampling = {};
        bool samplingRead = false;
    };
    std::vector<State> earlier;

    int stateCount() const { return found ? int(earlier.size()) + 1 : 0; }
    // Ends the state read so far as `finished`, the next one going on from the blend as it is.
    void nextState(const LayerBlend& finished) {
        earlier.push_back({finished, std::move(taken), sampling, samplingRead});
        taken.clear();
        samplingRead = false;
    }
};

// The parts of a state a text sets: one set a second time begins the next state.
enum StatePart : unsigned {
    FactorsPart = 1, EquationsPart = 2, ConstantPart = 4, MaskPart = 8, LogicOpPart = 16, EnablePart = 32,
    LogicEnablePart = 64
};
class StateParts {
public:
    bool any() const { return set_ != 0; }
    void clear() { set_ = 0; }
    // True when the part was set already in this state: the caller ends it first.
    bool again(unsigned part) {
        bool repeated = (set_ & part) != 0;
        if (repeated) set_ = 0;
        set_ |= part;
        return repeated;
    }
private:
    unsigned set_ = 0;
};


// What a reader took, as the line says it: a whole stage ("colour GL_ONE,
// GL_ONE, GL_FUNC_ADD; alpha ..."), and its write mask ("write mask RGB").
std::string stagePhrase(const LayerBlend& blend);
std::string maskPhrase(const LayerBlend& blend);
