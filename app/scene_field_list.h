// Every setting a user makes, declared once. Each row gives a member of the
// record (its type, name, array extent and default) and what the setup file,
// ==, undo and the render key need of it (its key, the object holding it in
// the file, its kind, its range or names, the file version it came in and its
// uses). scene_state.h and blend_stage.h declare the records' members from
// these rows; scene_fields.cpp makes the table every consumer walks from the
// same rows, so a member cannot be declared and missed.
//
// X(type, name, extent, kind, key, group, limits, since, uses, default...)
//   extent  [n] for an array member, or nothing
//   kind    a FieldKind (scene_fields.h)
//   key     in the file; nullptr for a row kept equal to others (Derived)
//   group   nullptr, or the object in the layer's or scene's that holds it
//   limits  NoLimits, Range(low, high), Names(table) or Choices(list)
//   uses    FieldUse bits, with Picture short for ShapesPicture
#pragma once

// A layer's blend stage (LayerBlend), its own record.
#define PALVANE_BLEND_FIELDS(X)                                                                                     \
    X(GLenum, colourSource, , Enum, "source", "blend", Names(sourceFactors), 1, Picture, GL_ONE)                 \
    X(GLenum, colourDestination, , Enum, "destination", "blend", Names(destinationFactors), 1, Picture, GL_ZERO) \
    X(GLenum, alphaSource, , Enum, "alphaSource", "blend", Names(sourceFactors), 1, Picture, GL_ONE)             \
    X(GLenum, alphaDestination, , Enum, "alphaDestination", "blend", Names(destinationFactors), 1, Picture,     \
      GL_ZERO)                                                                                                      \
    X(GLenum, colourEquation, , Enum, "colourEquation", "blend", Names(colourEquations), 1, Picture, GL_FUNC_ADD) \
    X(GLenum, alphaEquation, , Enum, "alphaEquation", "blend", Names(alphaEquations), 1, Picture, GL_FUNC_ADD)    \
    X(GLenum, logicOp, , Enum, "logicOp", "blend", Names(logicOps), 1, Picture, 0)                                \
    X(float, constant, [4], Numbers, "constant", "blend", Range(0, 1), 1, Picture, {0, 0, 0, 0})                  \
    X(bool, alphaLinked, , Bools, "alphaLinked", "blend", NoLimits, 1, Picture, true)                             \
    X(bool, writeMask, [4], Bools, "writeMask", "blend", NoLimits, 1, Picture, {true, true, true, true})          \
    X(bool, premultipliedSource, , Bools, "premultiplied", nullptr, NoLimits, 1, ReloadsTexture | Picture, false)

// A layer's settings (LayerSetup) before and after its blend stage, which
// lies between them in the record and in the file.
#define PALVANE_LAYER_FIELDS_BEFORE_BLEND(X)                                                                     \
    X(char, texturePath, [pathBufferSize], Path, "texture", nullptr, NoLimits, 1, ReloadsTexture, "")           \
    X(int, visible, , Flags, "visible", nullptr, NoLimits, 1, Picture, 1)                                        \
    X(int, spinning, , Flags, "spinning", nullptr, NoLimits, 1, 0, 0)                                            \
    X(float, spinAngle, , Turn, "spinAngle", nullptr, Range(0, 360), 1, Picture | TurnedByFrames, 0.0f)          \
    X(int, sourceFactor, , Row, nullptr, nullptr, Names(sourceRows), 1, Derived, 4)                              \
    X(int, destinationFactor, , Row, nullptr, nullptr, Names(destinationRows), 1, Derived, 5)

#define PALVANE_LAYER_FIELDS_AFTER_BLEND(X)                                                                    \
    X(int, srgbTexture, , Flags, "srgbTexture", nullptr, NoLimits, 1, ReloadsTexture, 0)                       \
    X(float, depth, , Numbers, "depth", nullptr, Range(-far, far), 2, Picture, 0.0f)                           \
    X(float, shift, [2], Numbers, "shift", nullptr, Range(-far, far), 2, Picture, {0.0f, 0.0f})                \
    X(int, depthWrite, , Flags, "depthWrite", nullptr, NoLimits, 2, Picture, 1)                                \
    X(GLenum, magFilter, , Enum, "magFilter", nullptr, Names(magFilters), 4, Picture, GL_LINEAR)               \
    X(GLenum, minFilter, , Enum, "minFilter", nullptr, Names(minFilters), 4, Picture, GL_LINEAR)               \
    X(GLenum, wrap, , Enum, "wrap", nullptr, Names(wrapModes), 4, Picture, GL_REPEAT)                          \
    X(float, anisotropy, , Numbers, "anisotropy", nullptr, Range(1, 16), 4, Picture, 1.0f)                     \
    X(float, scale, , Numbers, "scale", nullptr, Range(0.05f, 4), 4, Picture, 1.0f)                            \
    X(int, edgeBleed, , Flags, "edgeBleed", nullptr, NoLimits, 4, ReloadsTexture | Picture, 0)              \
    X(float, secondColour, [4], Numbers, "secondColour", nullptr, Range(0, 1), 5, Picture, {0, 0, 0, 0})       \
    X(char, secondTexture, [pathBufferSize], Path, "secondTexture", nullptr, NoLimits, 5, ReloadsTexture, "")     \
    X(int, alphaToCoverage, , Flags, "alphaToCoverage", nullptr, NoLimits, 5, Picture, 0)

// The scene's settings besides its layers (SceneSetup).
#define PALVANE_SCENE_FIELDS(X)                                                                                   \
    X(float, backgroundColor, [3], Numbers, "background", nullptr, Range(0, 1), 1, Picture, {0.0f, 0.0f, 0.0f})  \
    X(int, renderBackground, , Flags, "spheres", nullptr, NoLimits, 1, Picture, 1)                               \
    X(float, rotation, [16], Numbers, "rotation", nullptr, Range(-far, far), 1, Picture,                         \
      {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1})                                                           \
    X(float, translation, [2], Numbers, "translation", nullptr, Range(-far, far), 1, Picture, {0.0f, 0.0f})      \
    X(char, textureFolder, [pathBufferSize], Path, "textureFolder", nullptr, NoLimits, 1, 0, "")                 \
    X(int, renderTarget, , Row, "renderTarget", nullptr, Names(targets), 1, Picture, 0)                          \
    X(int, targetSamples, , Whole, "targetSamples", nullptr, Choices(sampleCounts), 1, Picture, 1)               \
    X(int, markOverOne, , Flags, "markOverOne", nullptr, NoLimits, 1, Picture, 0)                                \
    X(int, compare, , Flags, "compare", nullptr, NoLimits, 1, Picture, 0)                                        \
    X(int, compareTarget, , Row, "compareTarget", nullptr, Names(targets), 1, Picture, 2)                        \
    X(float, compareSplit, , Numbers, "compareSplit", nullptr, Range(0, 1), 1, Picture, 0.5f)                    \
    X(int, compareBy, , Row, "compareBy", nullptr, Names(compareBys), 3, Picture, 0)                             \
    X(int, depthTest, , Flags, "depthTest", nullptr, NoLimits, 2, Picture, 1)                                    \
    X(int, sort, , Row, "sort", nullptr, Names(sorts), 2, Picture, 0)                                            \
    X(int, transparency, , Row, "transparency", nullptr, Names(transparencies), 3, Picture, 0)                   \
    X(int, oitWeight, , Row, "oitWeight", nullptr, Names(weights), 3, Picture, 0)                                \
    X(int, oitAccumulation, , Row, "oitAccumulation", nullptr, Names(accumulations), 3, Picture, 0)              \
    X(int, oitTexturePremultiplied, , Flags, "oitTexturePremultiplied", nullptr, NoLimits, 3, Picture, 0)

// A member of a record as a row declares it.
#define PALVANE_DECLARE_FIELD(type, name, extent, kind, key, group, limits, since, uses, ...) \
    type name extent = __VA_ARGS__;
