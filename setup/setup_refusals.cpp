/*
 * Turns a refusal's id and the values of its case into the sentence part a user reads. The words
 * come from one constant table and the values are filled into their places in braces, so no state
 * is kept between calls.
 */
#include "setup_refusals.h"

namespace {

// One row for each id, in the enum's order. The words start in lower case and carry no full stop,
// since setup_view.cpp sets them between "The setup was not opened: " and a closing ".". The 1 MiB
// is written out here and again in that file's paste refusal, so a new limit must change both.
const WordsRow<SetupRefusal> refusalTexts[] = {
    {SetupRefusal::CannotRead, "it cannot be read: {error}"},
    {SetupRefusal::Folder, "it is a folder"},
    {SetupRefusal::NotRegularFile, "it is not a regular file (a FIFO, a device or a socket)"},
    {SetupRefusal::LargerThanLimit, "it is larger than 1 MiB"},
    {SetupRefusal::NestedTooDeep, "its values are nested deeper than {deepest}"},
    {SetupRefusal::NotJson, "it is not JSON"},
    {SetupRefusal::KeyTwice, "{key}: the key appears twice"},
    {SetupRefusal::NotSetup, "it is not a Palvane setup (its \"format\" is not \"palvane-setup\")"},
    {SetupRefusal::VersionUnknown, "it is version {version}, and this Palvane reads versions 1 to {latest}"},
    {SetupRefusal::VersionNotWhole, "its \"version\" is not a whole number"},
    {SetupRefusal::Missing, "missing"},
    {SetupRefusal::NotObject, "not an object"},
    {SetupRefusal::NotTrueOrFalse, "not true or false"},
    {SetupRefusal::NotNumber, "not a number"},
    {SetupRefusal::NotFinite, "not a finite number"},
    {SetupRefusal::OutOfRange, "{value} is out of range ({low} to {high})"},
    {SetupRefusal::NotNumberList, "not a list of {count} numbers"},
    {SetupRefusal::NotTrueOrFalseList, "not a list of {count} true or false"},
    {SetupRefusal::NotName, "not a name"},
    {SetupRefusal::UnknownName, "{name} is no {kind}"},
    {SetupRefusal::NotPath, "not a path"},
    {SetupRefusal::PathHoldsNul, "the path holds a NUL character"},
    {SetupRefusal::PathTooLong, "the path is too long ({length} bytes, at most {longest})"},
    {SetupRefusal::NotChoice, "not {allowed}"},
    {SetupRefusal::CompareNeedsTarget, "a comparison needs a render target other than the window"},
    {SetupRefusal::CompareWithWindow, "the window is no target to compare with"},
    {SetupRefusal::CompareWithItself, "{target} is the render target itself"},
    {SetupRefusal::NotLayerList, "not a list of layers"},
    {SetupRefusal::TooFewLayers, "{layers}, at least {least}"},
    {SetupRefusal::TooManyLayers, "{layers}, at most {most}"},
};

}  // namespace

// The field names must match the braces of the row: OutOfRange with value 7, low 0 and high 1
// reads "7 is out of range (0 to 1)".
std::string setupRefusal(SetupRefusal id, std::initializer_list<TextField> fields) {
    return filledText(wordsOf(refusalTexts, id), fields);
}
