/*
 * Describes the LayerSetup and SceneSetup records as tables of SceneField rows, so that code can
 * walk their members by offset, size and kind without naming them. Small constexpr builders fill
 * in the rows of the common kinds, and the label and value functions tie a member to the table of
 * choices it draws on. The compiler checks that each table covers its record from first byte to
 * last. sameFields then uses the same rows at run time to compare two records, choosing members by
 * their use flags.
 */
#include "scene_fields.h"

#include "target_formats.h"

#include <cstring>

namespace {

// The choice tables name their value members differently (factor, equation, operation), so each
// gets plain functions of one common shape that a FieldNames can point to. None checks its
// argument: a row must lie between 0 and the count given beside the function.
const char* sourceLabel(int row) { return SourceBlendFactors[row].label; }
const char* destinationLabel(int row) { return DestinationBlendFactors[row].label; }
const char* equationLabel(int row) { return BlendEquations[row].label; }
const char* logicOpLabel(int row) { return LogicOps[row].label; }
GLenum sourceValue(int row) { return SourceBlendFactors[row].factor; }
GLenum destinationValue(int row) { return DestinationBlendFactors[row].factor; }
GLenum equationValue(int row) { return BlendEquations[row].equation; }
GLenum logicOpValue(int row) { return LogicOps[row].operation; }
const char* targetLabel(int row) { return TargetFormats[row].label; }
const char* sortLabel(int row) { return LayerSorts[row].label; }
const char* transparencyLabel(int row) { return Transparencies[row].label; }
const char* weightLabel(int row) { return OitWeights[row].label; }
const char* accumulationLabel(int row) { return OitAccumulations[row].label; }
const char* compareByLabel(int row) { return CompareBys[row].label; }

// The Rows variants serve members that store a row's index and give labels alone. The Factors
// variants add a value function, for members that store the GLenum itself.
constexpr FieldNames sourceRows{sourceLabel, sourceFactorRowCount, "source factor"};
constexpr FieldNames destinationRows{destinationLabel, destinationFactorRowCount, "destination factor"};
constexpr FieldNames sourceFactors{sourceLabel, sourceFactorRowCount, "source factor", sourceValue};
constexpr FieldNames destinationFactors{destinationLabel, destinationFactorRowCount, "destination factor",
                                        destinationValue};
constexpr FieldNames colourEquations{equationLabel, equationRowCount, "colour equation", equationValue};
// Reads the same table as the colour equations but ends at blendEquationCount, so any rows past
// that are choices for colour alone.
constexpr FieldNames alphaEquations{equationLabel, blendEquationCount, "alpha equation", equationValue};
constexpr FieldNames logicOps{logicOpLabel, logicOpRowCount, "logic op", logicOpValue};
constexpr FieldNames targets{targetLabel, targetFormatCount, "render target"};
constexpr FieldNames sorts{sortLabel, layerSortCount, "sort"};
constexpr FieldNames transparencies{transparencyLabel, transparencyCount, "transparency"};
constexpr FieldNames weights{weightLabel, oitWeightCount, "weight function"};
constexpr FieldNames accumulations{accumulationLabel, oitAccumulationCount, "accumulation format"};
constexpr FieldNames compareBys{compareByLabel, compareByCount, "comparison"};
// Fills the names slot of kinds that have no list of choices.
constexpr FieldNames noNames{nullptr, 0, ""};

// The targetSamples row states this list's length as a literal 2, so a value added here stays out
// of reach until that number changes too.
constexpr int sampleCounts[] = {1, 4};
constexpr float far = 1e6f;  // a motion or a depth past this is no scene's

// Expands to two arguments, offset and size, which is why the calls below look one short of the
// builders' parameters. sizeof doesn't evaluate its operand, so the null pointer is never
// followed. A nested member such as blend.logicOp works as well.
#define FIELD_OF(Record, member) offsetof(Record, member), sizeof(((Record*)nullptr)->member)

// The element count comes from the size, so one int gives 1 and an array gives its length. The
// member must really be made of ints, as nothing here checks its type.
constexpr SceneField flags(const char* key, const char* group, std::size_t offset, std::size_t size,
                           unsigned uses, int since = 1) {
    return {key, group, FieldKind::Flags, offset, size, int(size / sizeof(int)), 0, 0, noNames, nullptr, 0, since,
            uses};
}

// low and high hold for every element of the member, as with the 0 to 1 given once for the whole
// background colour.
constexpr SceneField numbers(const char* key, const char* group, std::size_t offset, std::size_t size, float low,
                             float high, unsigned uses, int since = 1) {
    return {key, group, FieldKind::Numbers, offset, size, int(size / sizeof(float)), low, high, noNames, nullptr, 0,
            since, uses};
}

constexpr SceneField row(const char* key, const char* group, std::size_t offset, std::size_t size,
                         const FieldNames& names, unsigned uses, int since = 1) {
    return {key, group, FieldKind::Row, offset, size, 1, 0, 0, names, nullptr, 0, since, uses};
}

// Like value and path, this fixes since at 1; a member of these kinds that needs another number
// has to be given a parameter for it or a row written out in full.
constexpr SceneField bools(const char* key, const char* group, std::size_t offset, std::size_t size,
                           unsigned uses) {
    return {key, group, FieldKind::Bools, offset, size, int(size / sizeof(bool)), 0, 0, noNames, nullptr, 0, 1,
            uses};
}

constexpr SceneField value(const char* key, const char* group, std::size_t offset, std::size_t size,
                           const FieldNames& names, unsigned uses) {
    return {key, group, FieldKind::Enum, offset, size, 1, 0, 0, names, nullptr, 0, 1, uses};
}

// The count is 1 although size spans the whole character array: a path is one text, not a list of
// elements.
constexpr SceneField path(const char* key, std::size_t offset, std::size_t size, unsigned uses) {
    return {key, nullptr, FieldKind::Path, offset, size, 1, 0, 0, noNames, nullptr, 0, 1, uses};
}

constexpr unsigned Picture = ShapesPicture;

}  // namespace

// Rows must follow the order of the members in LayerSetup. The two Derived rows have no key, yet
// they must stay, since the coverage check counts their bytes. spinAngle is written out because no
// builder makes a Turn. premultiplied lives in the blend member but carries no group, unlike its
// neighbours. spinning has no use flags, so a comparison limited to certain uses passes over it,
// while spinAngle counts towards Picture and can differ from one frame to the next.
constexpr SceneField layerFields[] = {
    path("texture", FIELD_OF(LayerSetup, texturePath), ReloadsTexture),
    flags("visible", nullptr, FIELD_OF(LayerSetup, visible), Picture),
    flags("spinning", nullptr, FIELD_OF(LayerSetup, spinning), 0),
    {"spinAngle", nullptr, FieldKind::Turn, FIELD_OF(LayerSetup, spinAngle), 1, 0, 360, noNames, nullptr, 0, 1,
     Picture | TurnedByFrames},
    row(nullptr, nullptr, FIELD_OF(LayerSetup, sourceFactor), sourceRows, Derived),
    row(nullptr, nullptr, FIELD_OF(LayerSetup, destinationFactor), destinationRows, Derived),
    value("source", "blend", FIELD_OF(LayerSetup, blend.colourSource), sourceFactors, Picture),
    value("destination", "blend", FIELD_OF(LayerSetup, blend.colourDestination), destinationFactors, Picture),
    value("alphaSource", "blend", FIELD_OF(LayerSetup, blend.alphaSource), sourceFactors, Picture),
    value("alphaDestination", "blend", FIELD_OF(LayerSetup, blend.alphaDestination), destinationFactors, Picture),
    value("colourEquation", "blend", FIELD_OF(LayerSetup, blend.colourEquation), colourEquations, Picture),
    value("alphaEquation", "blend", FIELD_OF(LayerSetup, blend.alphaEquation), alphaEquations, Picture),
    value("logicOp", "blend", FIELD_OF(LayerSetup, blend.logicOp), logicOps, Picture),
    numbers("constant", "blend", FIELD_OF(LayerSetup, blend.constant), 0, 1, Picture),
    bools("alphaLinked", "blend", FIELD_OF(LayerSetup, blend.alphaLinked), Picture),
    bools("writeMask", "blend", FIELD_OF(LayerSetup, blend.writeMask), Picture),
    bools("premultiplied", nullptr, FIELD_OF(LayerSetup, blend.premultipliedSource), ReloadsTexture | Picture),
    flags("srgbTexture", nullptr, FIELD_OF(LayerSetup, srgbTexture), ReloadsTexture),
    numbers("depth", nullptr, FIELD_OF(LayerSetup, depth), -far, far, Picture, 2),
    numbers("shift", nullptr, FIELD_OF(LayerSetup, shift), -far, far, Picture, 2),
    flags("depthWrite", nullptr, FIELD_OF(LayerSetup, depthWrite), Picture, 2),
};

// Rows must follow the order of the members in SceneSetup. targetSamples is written out because it
// alone takes its values from a fixed list, which no builder accepts. textureFolder has no use
// flags, so only a comparison with uses 0 looks at it.
constexpr SceneField sceneFields[] = {
    numbers("background", nullptr, FIELD_OF(SceneSetup, backgroundColor), 0, 1, Picture),
    flags("spheres", nullptr, FIELD_OF(SceneSetup, renderBackground), Picture),
    numbers("rotation", nullptr, FIELD_OF(SceneSetup, rotation), -far, far, Picture),
    numbers("translation", nullptr, FIELD_OF(SceneSetup, translation), -far, far, Picture),
    path("textureFolder", FIELD_OF(SceneSetup, textureFolder), 0),
    row("renderTarget", nullptr, FIELD_OF(SceneSetup, renderTarget), targets, Picture),
    {"targetSamples", nullptr, FieldKind::Whole, FIELD_OF(SceneSetup, targetSamples), 1, 0, 0, noNames, sampleCounts,
     2, 1, Picture},
    flags("markOverOne", nullptr, FIELD_OF(SceneSetup, markOverOne), Picture),
    flags("compare", nullptr, FIELD_OF(SceneSetup, compare), Picture),
    row("compareTarget", nullptr, FIELD_OF(SceneSetup, compareTarget), targets, Picture),
    numbers("compareSplit", nullptr, FIELD_OF(SceneSetup, compareSplit), 0, 1, Picture),
    row("compareBy", nullptr, FIELD_OF(SceneSetup, compareBy), compareBys, Picture, 3),
    flags("depthTest", nullptr, FIELD_OF(SceneSetup, depthTest), Picture, 2),
    row("sort", nullptr, FIELD_OF(SceneSetup, sort), sorts, Picture, 2),
    row("transparency", nullptr, FIELD_OF(SceneSetup, transparency), transparencies, Picture, 3),
    row("oitWeight", nullptr, FIELD_OF(SceneSetup, oitWeight), weights, Picture, 3),
    row("oitAccumulation", nullptr, FIELD_OF(SceneSetup, oitAccumulation), accumulations, Picture, 3),
    flags("oitTexturePremultiplied", nullptr, FIELD_OF(SceneSetup, oitTexturePremultiplied), Picture, 3),
};

#undef FIELD_OF

const int layerFieldCount = sizeof layerFields / sizeof layerFields[0];
const int sceneFieldCount = sizeof sceneFields / sizeof sceneFields[0];

namespace {

// The table lists the record's members in order, each once, with nothing
// between or after them but the padding an int's alignment puts after the
// stage's flags: a member added to the record and not here fails.
template <std::size_t N>
constexpr bool coversRecord(const SceneField (&fields)[N], std::size_t recordSize) {
    // next is the first byte no row has accounted for yet. A row that starts before it, being
    // repeated or out of order, fails, and so does one that leaves a gap of an int's size or more.
    std::size_t next = 0;
    for (const SceneField& field : fields) {
        // With one-byte bools, alphaLinked, writeMask and premultiplied take 6 bytes from a
        // multiple of 4, so the int srgbTexture starts 2 bytes later. That gap is under
        // alignof(int) and ends on an int boundary, so it passes.
        bool padded = field.offset > next && field.offset - next < alignof(int) && field.offset % alignof(int) == 0;
        if (field.offset != next && !padded) return false;
        next = field.offset + field.size;
    }
    // Padding is forgiven only in front of a row: the last member has to end exactly where the
    // record does.
    return next == recordSize;
}

static_assert(coversRecord(layerFields, sizeof(LayerSetup)), "every member of LayerSetup has its row in layerFields");
static_assert(coversRecord(sceneFields, sizeof(SceneSetup)), "every member of SceneSetup has its row in sceneFields");

}  // namespace

namespace {

// Equal as a setup compares: paths to their end of text, the rest byte for byte.
bool sameField(const SceneField& field, const void* a, const void* b) {
    const void* x = fieldIn(a, field);
    const void* y = fieldIn(b, field);
    // Bytes after the terminator may be left over from a longer text and must not count. Both
    // arrays need a terminator within their size.
    if (field.kind == FieldKind::Path)
        return std::strcmp(static_cast<const char*>(x), static_cast<const char*>(y)) == 0;
    // Comparing bytes makes 0.0f and -0.0f differ, and a NaN equal to an identical NaN.
    return std::memcmp(x, y, field.size) == 0;
}

}  // namespace

// With uses 0 every row but the Derived ones is compared; otherwise just those sharing a flag with
// uses. Asked for ReloadsTexture on layerFields, it looks at texture, premultiplied and
// srgbTexture. Both pointers must be to the record the table describes, as void* lets any type
// through. If no row qualifies, the answer is true.
bool sameFields(const SceneField* fields, int count, const void* a, const void* b, unsigned uses) {
    for (int i = 0; i < count; ++i) {
        if (uses != 0 && (fields[i].uses & uses) == 0) continue;
        // This holds under any mask, so two layers that differ only in sourceFactor or
        // destinationFactor count as the same.
        if ((fields[i].uses & Derived) != 0) continue;
        if (!sameField(fields[i], a, b)) return false;
    }
    return true;
}
