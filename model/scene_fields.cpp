/*
 * Builds the two tables of fields, one for the layer's record and one for the scene's, by
 * expanding each field list into rows. A row joins a field's key, limits and names with three
 * functions made for its member's type, which find, compare and copy it. Past that point the types
 * are gone and records travel as void pointers, so a table works only on the record type it was
 * built for. sameFields walks a table and picks the fields that count; both == operators rest on
 * it.
 */
#include "scene_fields.h"

#include "target_formats.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <type_traits>

namespace {

// The name tables as plain functions of one shape, which FieldNames can point to. None of them
// checks its row, so it must be at least 0 and below the count given beside the function.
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
const char* magFilterLabel(int row) { return MagFilters[row].label; }
const char* minFilterLabel(int row) { return MinFilters[row].label; }
const char* wrapLabel(int row) { return WrapModes[row].label; }
GLenum magFilterValue(int row) { return MagFilters[row].value; }
GLenum minFilterValue(int row) { return MinFilters[row].value; }
GLenum wrapValue(int row) { return WrapModes[row].value; }

// A Row field stores the row itself and needs labels alone. The Enum versions below use the same
// labels and add a function from the row to the GL value the field stores.
constexpr FieldNames sourceRows{sourceLabel, sourceFactorRowCount, "source factor"};
constexpr FieldNames destinationRows{destinationLabel, destinationFactorRowCount, "destination factor"};
constexpr FieldNames sourceFactors{sourceLabel, sourceFactorRowCount, "source factor", sourceValue};
constexpr FieldNames destinationFactors{destinationLabel, destinationFactorRowCount, "destination factor",
                                        destinationValue};
constexpr FieldNames colourEquations{equationLabel, equationRowCount, "colour equation", equationValue};
// Colour and alpha read the same table from row 0, each up to its own count, so a row at or past
// blendEquationCount is no name for alpha.
constexpr FieldNames alphaEquations{equationLabel, blendEquationCount, "alpha equation", equationValue};
constexpr FieldNames logicOps{logicOpLabel, logicOpRowCount, "logic op", logicOpValue};
constexpr FieldNames targets{targetLabel, targetFormatCount, "render target"};
constexpr FieldNames sorts{sortLabel, layerSortCount, "sort"};
constexpr FieldNames transparencies{transparencyLabel, transparencyCount, "transparency"};
constexpr FieldNames weights{weightLabel, oitWeightCount, "weight function"};
constexpr FieldNames accumulations{accumulationLabel, oitAccumulationCount, "accumulation format"};
constexpr FieldNames compareBys{compareByLabel, compareByCount, "comparison"};
constexpr FieldNames magFilters{magFilterLabel, magFilterCount, "magnification filter", magFilterValue};
constexpr FieldNames minFilters{minFilterLabel, minFilterCount, "minification filter", minFilterValue};
constexpr FieldNames wrapModes{wrapLabel, wrapModeCount, "wrap mode", wrapValue};
// The label function is null here; the count of 0 is what tells a caller that there is no row to
// ask for.
constexpr FieldNames noNames{nullptr, 0, ""};

constexpr int sampleCounts[] = {1, 4};
constexpr float far = 1e6f;  // a motion or a depth past this is no scene's

// Range, Names and Choices below each fill one part of this and leave the others empty, so one
// parameter of field serves all kinds.
struct FieldLimits {
    float low = 0, high = 0;
    FieldNames names = noNames;
    const int* choices = nullptr;
    int choiceCount = 0;
};
constexpr FieldLimits NoLimits{};
constexpr FieldLimits Range(float low, float high) { return {low, high, noNames, nullptr, 0}; }
constexpr FieldLimits Names(const FieldNames& names) { return {0, 0, names, nullptr, 0}; }
// The array's address is kept, not its values, so it needs static storage, as sampleCounts has.
template <std::size_t N>
constexpr FieldLimits Choices(const int (&choices)[N]) { return {0, 0, noNames, choices, int(N)}; }

constexpr unsigned Picture = ShapesPicture;

// What a kind of field may be declared as.
template <FieldKind K, typename T> struct KindHolds : std::false_type {};
// Flags, Bools and Numbers accept a single value or an array of their element type; the kinds
// below them accept exactly one type. A pair not listed falls to the false case above and stops
// the build in field.
template <typename T> struct KindHolds<FieldKind::Flags, T> : std::is_same<std::remove_all_extents_t<T>, int> {};
template <typename T> struct KindHolds<FieldKind::Bools, T> : std::is_same<std::remove_all_extents_t<T>, bool> {};
template <typename T> struct KindHolds<FieldKind::Numbers, T> : std::is_same<std::remove_all_extents_t<T>, float> {};
template <> struct KindHolds<FieldKind::Turn, float> : std::true_type {};
template <> struct KindHolds<FieldKind::Path, char[pathBufferSize]> : std::true_type {};
template <> struct KindHolds<FieldKind::Row, int> : std::true_type {};
template <> struct KindHolds<FieldKind::Enum, GLenum> : std::true_type {};
template <> struct KindHolds<FieldKind::Whole, int> : std::true_type {};

// T must be the member's exact type, as the pointers carry none.
template <typename T> bool sameValue(const void* a, const void* b) {
    const T& x = *static_cast<const T*>(a);
    const T& y = *static_cast<const T*>(b);
    // Paths are equal when their text is: bytes left behind the terminating zero by a longer,
    // earlier path do not count.
    if constexpr (std::is_same_v<T, char[pathBufferSize]>)
        return std::strncmp(x, y, pathBufferSize) == 0;
    else if constexpr (std::is_array_v<T>)
        return std::equal(std::begin(x), std::end(x), std::begin(y));
    else
        return x == y;
}

// An array is copied whole, so a path takes along the bytes behind its end too.
template <typename T> void copyValue(void* to, const void* from) {
    T& x = *static_cast<T*>(to);
    const T& y = *static_cast<const T*>(from);
    if constexpr (std::is_array_v<T>)
        std::copy(std::begin(y), std::end(y), std::begin(x));
    else
        x = y;
}

template <FieldKind K, typename T>
constexpr SceneField field(const char* key, const char* group, const FieldLimits& limits, int since,
                           unsigned uses, void* (*at)(void*)) {
    static_assert(KindHolds<K, T>::value, "a field's kind fits the member it declares");
    // The whole size over the innermost element's: a float[3] gives 12 / 4 = 3. A path is one
    // value, not pathBufferSize of them.
    int count = K == FieldKind::Path ? 1 : int(sizeof(T) / sizeof(std::remove_all_extents_t<T>));
    return {key,   group,          K,     count, limits.low, limits.high, limits.names, limits.choices,
            limits.choiceCount, since, uses, at, sameValue<T>, copyValue<T>};
}

// One table row, its closing comma included. Type and extent join into the member's full type, and
// place is either empty or the path to an inner object. The lambda captures nothing, which lets it
// turn into the plain pointer at. Its cast is right only for a pointer that was a Record pointer
// when it became void.
#define PALVANE_FIELD_ROW(Record, place, type, name, extent, kind, key, group, limits, since, uses, ...) \
    field<FieldKind::kind, type extent>(key, group, limits, since, uses,                                  \
                                        [](void* r) -> void* { return &static_cast<Record*>(r)->place name; }),
#define PALVANE_LAYER_ROW(...) PALVANE_FIELD_ROW(LayerSetup, , __VA_ARGS__)
// The same list that the == of LayerBlend expands, here reached through the layer's blend member.
#define PALVANE_BLEND_ROW(...) PALVANE_FIELD_ROW(LayerSetup, blend., __VA_ARGS__)
#define PALVANE_SCENE_ROW(...) PALVANE_FIELD_ROW(SceneSetup, , __VA_ARGS__)

}  // namespace

const SceneField layerFields[] = {PALVANE_LAYER_FIELDS_BEFORE_BLEND(PALVANE_LAYER_ROW)
                                      PALVANE_BLEND_FIELDS(PALVANE_BLEND_ROW)
                                          PALVANE_LAYER_FIELDS_AFTER_BLEND(PALVANE_LAYER_ROW)};

const SceneField sceneFields[] = {PALVANE_SCENE_FIELDS(PALVANE_SCENE_ROW)};

#undef PALVANE_FIELD_ROW
#undef PALVANE_LAYER_ROW
#undef PALVANE_BLEND_ROW
#undef PALVANE_SCENE_ROW

// Counted here because the header declares the arrays without a size, so sizeof cannot be taken of
// them elsewhere.
const int layerFieldCount = sizeof layerFields / sizeof layerFields[0];
const int sceneFieldCount = sizeof sceneFields / sizeof sceneFields[0];

bool sameFields(const SceneField* fields, int count, const void* a, const void* b, unsigned uses,
                bool withDerived) {
    for (int i = 0; i < count; ++i) {
        bool derived = (fields[i].uses & Derived) != 0;
        // withDerived alone decides on a derived field, whatever uses asks for. Another field is
        // skipped when uses is not 0 and shares no bit with it: asked for ShapesPicture (2), a
        // field with uses 3 is compared and one with uses 1 is not.
        if (derived ? !withDerived : uses != 0 && (fields[i].uses & uses) == 0) continue;
        // The casts are there because at also serves writers; same takes both places as const.
        if (!fields[i].same(fields[i].at(const_cast<void*>(a)), fields[i].at(const_cast<void*>(b)))) return false;
    }
    return true;
}

// With the default uses of 0 each field counts except the derived ones, so two layers that differ
// in those alone are equal.
bool operator==(const LayerSetup& a, const LayerSetup& b) { return sameFields(layerFields, layerFieldCount, &a, &b); }
bool operator==(const SceneSetup& a, const SceneSetup& b) { return sameFields(sceneFields, sceneFieldCount, &a, &b); }
