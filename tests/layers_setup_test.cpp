// Setups of many layers, through the field tables, with no window. Every
// field of both tables set off its default, one at a time, on every layer of
// a full list, must change ==, change the saved text and come back from it
// equal, be one undo step, and change the render key just when it shapes the
// picture: a field the writer, the reader, ==, undo or the key missed fails
// here, and a field added to the list is tested with no edit. Version 1 files open as the back
// and the front layer; a list of the wrong length is refused.
#include "render_key.h"
#include "scene_fields.h"
#include "setup_format.h"
#include "setup_history.h"
#include "setup_value.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

// The field in the record given some other value its kind allows.
void changeField(const SceneField& field, void* record) {
    void* at = fieldIn(record, field);
    int* ints = static_cast<int*>(at);
    float* reals = static_cast<float*>(at);
    switch (field.kind) {
    case FieldKind::Flags: ints[field.count - 1] = ints[field.count - 1] != 0 ? 0 : 1; break;
    case FieldKind::Bools: {
        bool* on = static_cast<bool*>(at);
        on[field.count - 1] = !on[field.count - 1];
        break;
    }
    case FieldKind::Enum: {
        GLenum* value = static_cast<GLenum*>(at);
        int row = 0;
        while (row < field.names.count && field.names.value(row) != *value) ++row;
        *value = field.names.value((row + 1) % field.names.count);
        break;
    }
    case FieldKind::Numbers: {
        float other = field.low + (field.high - field.low) * 0.375f;
        reals[field.count - 1] = reals[field.count - 1] == other ? field.low : other;
        break;
    }
    case FieldKind::Turn: reals[0] = reals[0] == 123.5f ? 7.25f : 123.5f; break;
    case FieldKind::Path: std::strcpy(static_cast<char*>(at), "/elsewhere/changed.png"); break;
    case FieldKind::Row: ints[0] = (ints[0] + 1) % field.names.count; break;
    case FieldKind::Whole:
        for (int c = 0; c < field.choiceCount; ++c)
            if (field.choices[c] != ints[0]) {
                ints[0] = field.choices[c];
                break;
            }
        break;
    }
}

// A setup whose every field is sound to write: a render target, so that a
// comparison changed on is one the window shows.
::Setup fullSetup(int layers) {
    ::Setup setup = defaultSetup();
    setup.scene.renderTarget = 1;
    setup.layerCount = layers;
    for (int i = minLayerCount; i < layers; ++i) setup.layers[i].depth = layerDepthStep * float(i);
    return setup;
}

// The change made in a scene, as the user would make it, is one step of
// undo and redo (an angle the frames turn is none); the render key sees it
// when the field shapes the picture.
void expectUndoAndKeySeeIt(const ::Setup& base, const ::Setup& changed, unsigned uses) {
    SceneState scene;
    putSetup(scene, base);
    SceneHistory history;
    noteSceneChanges(history, scene, false);
    const RenderKey before = renderKeyOf(scene, 700, 600, 0);
    putSetup(scene, changed);
    EXPECT_EQ(renderKeyOf(scene, 700, 600, 0) != before, (uses & ShapesPicture) != 0) << "the render key";
    noteSceneChanges(history, scene, true);
    EXPECT_TRUE(history.undo.empty()) << "a step taken while the change is under way";
    noteSceneChanges(history, scene, false);
    if (uses & TurnedByFrames) {
        EXPECT_FALSE(undoSceneChange(history, scene).made) << "a turn of the frames taken as a step";
        return;
    }
    ASSERT_TRUE(undoSceneChange(history, scene).made) << "undo does not see it";
    EXPECT_TRUE(setupOf(scene) == base) << "undo does not put it back";
    ASSERT_TRUE(redoSceneChange(history, scene).made);
    EXPECT_TRUE(setupOf(scene) == changed) << "redo does not make it again";
}

void expectChangeIsKept(const ::Setup& base, const ::Setup& changed, const char* what, unsigned uses) {
    SCOPED_TRACE(what);
    expectUndoAndKeySeeIt(base, changed, uses);
    EXPECT_FALSE(changed == base) << "== does not see it";
    std::string baseText = setupText(base, ""), text = setupText(changed, "");
    EXPECT_NE(text, baseText) << "the writer does not write it";
    ::Setup read = base;
    std::string reason;
    ASSERT_TRUE(readSetupText(text, "", &read, &reason, nullptr)) << reason;
    EXPECT_TRUE(read == changed) << "the reader does not read it back";
    EXPECT_EQ(setupText(read, ""), text);
}

TEST(LayersSetup, EveryFieldOfEveryLayerAndOfTheSceneIsComparedSavedAndRead) {
    const ::Setup base = fullSetup(maxLayerCount);
    for (int layer = 0; layer < maxLayerCount; ++layer)
        for (int f = 0; f < layerFieldCount; ++f) {
            if (layerFields[f].uses & Derived) continue;  // kept equal to others, not a setting of its own
            ::Setup changed = base;
            changeField(layerFields[f], &changed.layers[layer]);
            expectChangeIsKept(base, changed, (layerName(layer) + " " + layerFields[f].key).c_str(),
                               layerFields[f].uses);
        }
    for (int f = 0; f < sceneFieldCount; ++f) {
        if (sceneFields[f].uses & Derived) continue;
        ::Setup changed = base;
        changeField(sceneFields[f], &changed.scene);
        expectChangeIsKept(base, changed, (std::string("scene ") + sceneFields[f].key).c_str(),
                           sceneFields[f].uses);
    }
}

TEST(LayersSetup, TheListKeepsItsLengthAndOrder) {
    for (int count = minLayerCount; count <= maxLayerCount; ++count) {
        SCOPED_TRACE(count);
        ::Setup wanted = fullSetup(count);
        for (int i = 0; i < count; ++i) wanted.layers[i].sourceFactor = i;  // which is which
        ::Setup read = defaultSetup();
        std::string reason;
        ASSERT_TRUE(readSetupText(setupText(wanted, ""), "", &read, &reason, nullptr)) << reason;
        EXPECT_EQ(read.layerCount, count);
        EXPECT_TRUE(read == wanted);
    }
}

// A list of count copies of the first layer, in place of the text's list.
std::string withLayers(int count) {
    ::Setup setup = fullSetup(minLayerCount);
    std::string text = setupText(setup, "");
    std::size_t list = text.find("\"layers\": [");
    std::string layer = setupText(setup, "").substr(list);
    std::size_t open = layer.find('{'), close = layer.find("\n    }") + 6;
    std::string one = layer.substr(open, close - open);
    std::string many;
    for (int i = 0; i < count; ++i) many += (i ? ", " : "") + one;
    return text.substr(0, list) + "\"layers\": [" + many + "]\n}\n";
}

TEST(LayersSetup, AListOfTheWrongLengthIsRefusedWithItsReason) {
    const struct {
        int count;
        const char* reason;
    } cases[] = {
        {9, "layers: 9 layers, at most 8"},
        {1, "layers: 1 layer, at least 2"},
        {0, "layers: 0 layers, at least 2"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        ::Setup before = fullSetup(3), read = before;
        std::string reason;
        EXPECT_FALSE(readSetupText(withLayers(c.count), "", &read, &reason, nullptr));
        EXPECT_EQ(reason, c.reason);
        EXPECT_TRUE(read == before);
    }
    ::Setup read;
    std::string reason;
    EXPECT_TRUE(readSetupText(withLayers(maxLayerCount), "", &read, &reason, nullptr)) << reason;
}

// As version 1 wrote it: the back and the front layer by name, no depths.
const char* const versionOne = R"({
  "format": "palvane-setup",
  "version": 1,
  "scene": {
    "background": [0.25, 0.0, 0.0], "spheres": false,
    "rotation": [1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1], "translation": [1.5, 0.0],
    "textureFolder": "/textures", "renderTarget": "GL_RGBA8", "targetSamples": 1, "markOverOne": false,
    "compare": false, "compareTarget": "GL_SRGB8_ALPHA8", "compareSplit": 0.5
  },
  "back": {
    "texture": "/textures/b.tga", "visible": true, "spinning": false, "spinAngle": 0.0,
    "premultiplied": false, "srgbTexture": false,
    "blend": {"source": "GL_ONE", "destination": "GL_ONE", "colourEquation": "GL_FUNC_ADD", "alphaLinked": true,
              "alphaSource": "GL_ONE", "alphaDestination": "GL_ONE", "alphaEquation": "GL_FUNC_ADD",
              "constant": [0.0, 0.0, 0.0, 0.0], "logicOp": "off", "writeMask": [true, true, true, true]}
  },
  "front": {
    "texture": "/textures/f.tga", "visible": false, "spinning": true, "spinAngle": 45.0,
    "premultiplied": true, "srgbTexture": false,
    "blend": {"source": "GL_DST_COLOR", "destination": "GL_ZERO", "colourEquation": "GL_MAX", "alphaLinked": true,
              "alphaSource": "GL_SRC_ALPHA", "alphaDestination": "GL_ONE_MINUS_SRC_ALPHA",
              "alphaEquation": "GL_FUNC_ADD", "constant": [0.0, 0.0, 0.0, 0.0], "logicOp": "off",
              "writeMask": [true, true, true, true]}
  }
}
)";

TEST(LayersSetup, AVersionOneFileOpensAsTheBackAndTheFrontLayer) {
    ::Setup read = fullSetup(5);
    std::string reason;
    std::vector<std::string> unknown;
    ASSERT_TRUE(readSetupText(versionOne, "", &read, &reason, &unknown)) << reason;
    EXPECT_TRUE(unknown.empty());
    ASSERT_EQ(read.layerCount, 2);
    EXPECT_STREQ(read.layers[0].texturePath, "/textures/b.tga");
    EXPECT_STREQ(read.layers[1].texturePath, "/textures/f.tga");
    EXPECT_EQ(read.layers[1].visible, 0);
    EXPECT_EQ(read.layers[1].spinAngle, 45.0f);
    EXPECT_EQ(read.layers[1].blend.colourSource, GLenum(GL_DST_COLOR));
    EXPECT_EQ(std::string(SourceBlendFactors[read.layers[1].sourceFactor].label), "GL_DST_COLOR") << "the panel's row";
    // What version 1 did not hold is the defaults: the front 0.1 nearer,
    // both writing depth, tested in list order.
    EXPECT_EQ(read.layers[0].depth, 0.0f);
    EXPECT_EQ(read.layers[1].depth, layerDepthStep);
    EXPECT_EQ(read.layers[0].depthWrite, 1);
    EXPECT_EQ(read.layers[1].shift[0], 0.0f);
    EXPECT_EQ(read.scene.depthTest, 1);
    EXPECT_EQ(read.scene.sort, int(SortOff));
    EXPECT_EQ(read.scene.translation[0], 1.5f);
    // Saved again, it is the latest version, and reads back the same.
    std::string text = setupText(read, "");
    EXPECT_NE(text.find("\"version\": " + std::to_string(setupVersion)), std::string::npos);
    ::Setup again;
    ASSERT_TRUE(readSetupText(text, "", &again, &reason, nullptr)) << reason;
    EXPECT_TRUE(again == read);
}

}  // namespace
