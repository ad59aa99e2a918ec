// Every setting a user makes, of a layer and of the scene, declared once:
// its key in the setup file, its kind and range, and what a change of it
// means. The setup file's writer and reader, ==, undo's reload test and the
// render key all walk these tables, so a field added to the list
// (scene_field_list.h) is declared, saved, read, compared, undone and keyed
// with no other edit.
#pragma once

#include "scene_state.h"


enum class FieldKind {
    Flags,    // int[count]: true or false each
    Bools,    // bool[count]: true or false each
    Numbers,  // float[count], each finite and within low..high
    Turn,     // float: degrees, read within 0..360, 360 being 0
    Path,     // char[pathBufferSize]: a path, relative to the setup's folder in the file
    Row,      // int: a row of a table of names, written as its name
    Enum,     // GLenum: one of a table's values, written as its name
    Whole,    // int: a whole number, one of choices
};

// A table of names whose rows a Row field holds, or whose values an Enum
// field holds.
struct FieldNames {
    const char* (*label)(int row);
    int count;         // rows a file may name
    const char* kind;  // for a refusal: "source factor"
    GLenum (*value)(int row) = nullptr;  // an Enum field's
};

enum FieldUse : unsigned {
    ReloadsTexture = 1,  // a change is a new texture upload
    ShapesPicture = 2,   // a kept picture of the scene depends on it
    TurnedByFrames = 4,  // the frame moves it on: no change of the user's
    Derived = 8,         // kept equal to other fields (the panel's rows of the stage): not saved, read or compared
};

struct SceneField {
    const char* key;    // in the file
    const char* group;  // nullptr, or the object within the layer's or scene's that holds it ("blend")
    FieldKind kind;
    int count;          // values: a list of count in the file when above 1
    float low, high;    // Numbers
    FieldNames names;   // Row
    const int* choices;  // Whole: choiceCount allowed values
    int choiceCount;
    int sinceVersion;  // a file of an earlier version lacks it: the default stays
    unsigned uses;     // FieldUse
    // The member in a record (LayerSetup or SceneSetup), typed where the
    // row is made: where it is, whether two records hold the same there
    // (paths to their end of text), and a copy of it from one to another.
    void* (*at)(void* record);
    bool (*same)(const void* a, const void* b);
    void (*copy)(void* to, const void* from);
};

extern const SceneField layerFields[];
extern const int layerFieldCount;
extern const SceneField sceneFields[];
extern const int sceneFieldCount;

// A field's place in a record.
inline void* fieldIn(void* record, const SceneField& field) { return field.at(record); }
inline const void* fieldIn(const void* record, const SceneField& field) {
    return field.at(const_cast<void*>(record));
}

// Every field with any of the uses (0: every field) equal; derived ones
// aside unless asked for, as a view showing them does.
bool sameFields(const SceneField* fields, int count, const void* a, const void* b, unsigned uses = 0,
                bool withDerived = false);

// The records compared field by field as the list declares them.
bool operator==(const LayerSetup& a, const LayerSetup& b);
bool operator==(const SceneSetup& a, const SceneSetup& b);
inline bool operator!=(const LayerSetup& a, const LayerSetup& b) { return !(a == b); }
inline bool operator!=(const SceneSetup& a, const SceneSetup& b) { return !(a == b); }
