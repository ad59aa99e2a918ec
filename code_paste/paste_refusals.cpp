/*
 * Turns a refusal's id and the values of its case into the sentence a reader stores as its
 * refusal. The words come from one table and the values fill its braces, so readers pass ids and
 * named fields and write no sentences of their own.
 */
#include "paste_refusals.h"

namespace {

// One row for each id, in the enum's order. The texts have no full stop, since put adds it. A name
// in braces must match the field name the callers pass, so rename both together.
const WordsRow<PasteRefusal> refusalTexts[] = {
    {PasteRefusal::NoFactor, "{name} is no blend factor of {api}{others}"},
    {PasteRefusal::NoEquation, "{name} is no blend equation of {api}"},
    {PasteRefusal::NoOperation, "{name} is no blend operation of {api}{others}"},
    {PasteRefusal::NoLogicOp, "{name} is no logic op of {api}"},
    {PasteRefusal::NoGlBoolean, "{name} is no GL_TRUE or GL_FALSE"},
    {PasteRefusal::NoTrueOrFalse, "{name} is no true or false of {api}"},
    {PasteRefusal::ArgumentCount, "{function} takes {wanted} arguments, not {given}"},
    {PasteRefusal::NoNumber, "{value} is no number for {where}"},
    {PasteRefusal::NotFinite, "{value} is not a finite number for {where}"},
    {PasteRefusal::OutOfRange, "{value} is out of range (0 to 1) for {where}"},
    {PasteRefusal::NoFourNumbers, "{value} is no list of four numbers"},
    {PasteRefusal::FieldLeftOut, "{type} leaves {field} out, and its zero is no value of {api}"},
    {PasteRefusal::ShaderLabFactorCount, "Blend takes two factors or four, not {given}"},
    {PasteRefusal::ShaderLabOperationCount, "BlendOp takes one operation or two"},
    {PasteRefusal::ThreeNeedsPremultiplied,
     "{blending} needs premultipliedAlpha = true in three.js, which draws nothing without it"},
    {PasteRefusal::NoThreeBlending, "{blending} is no blending of three.js"},
    {PasteRefusal::NoColourOfThree, "{value} is no colour of three numbers"},
    {PasteRefusal::ConstantNeedsChannels, "setBlendConstant needs r, g, b and a"},
    {PasteRefusal::ConstantNeedsFour, "setBlendConstant needs four numbers"},
    {PasteRefusal::NoCanvasOperator, "{name} is no compositing operator of the canvas"},
    {PasteRefusal::TooManyStates,
     "the text holds {count} blend states, and from {layer} up the list has room for {room} ({most} layers at most)"},
    {PasteRefusal::NoBlendState, "the clipboard holds no setup and no blend state"},
};

}  // namespace

// ArgumentCount with function glBlendFunc, wanted 2 and given 3 reads "glBlendFunc takes 2
// arguments, not 3".
std::string pasteRefusal(PasteRefusal id, std::initializer_list<TextField> fields) {
    return filledText(wordsOf(refusalTexts, id), fields);
}
