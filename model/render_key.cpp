/*
 * Copies out the settings and texture names a picture rests on, and compares two such copies
 * through the field tables.
 */
#include "render_key.h"

#include "layer_blend.h"
#include "scene_fields.h"

RenderKey renderKeyOf(const SceneState& scene, int windowWidth, int windowHeight, unsigned textureGeneration) {
    RenderKey key;
    key.scene = scene;
    key.layerCount = scene.layerCount;
    for (int i = 0; i < scene.layerCount && i < maxLayerCount; ++i) {
        key.layers[i] = sceneLayer(scene, i);
        // The settled stage goes in, so a row chosen but not yet settled already changes the key.
        key.layers[i].blend = storedBlend(sceneLayer(scene, i));
        key.textures[i] = sceneLayer(scene, i).textureName;
        key.secondTextures[i] = sceneLayer(scene, i).secondTextureName;
    }
    key.textureGeneration = textureGeneration;
    key.width = windowWidth;
    key.height = windowHeight;
    return key;
}

bool operator==(const RenderKey& a, const RenderKey& b) {
    // The layer counts must be found equal before the loop, which runs to a's count for both keys.
    // Slots past that count are not compared, nor are fields that do not shape the picture.
    if (a.layerCount != b.layerCount || a.textureGeneration != b.textureGeneration || a.width != b.width ||
        a.height != b.height || !sameFields(sceneFields, sceneFieldCount, &a.scene, &b.scene, ShapesPicture))
        return false;
    for (int i = 0; i < a.layerCount && i < maxLayerCount; ++i)
        if (a.textures[i] != b.textures[i] || a.secondTextures[i] != b.secondTextures[i] ||
            !sameFields(layerFields, layerFieldCount, &a.layers[i], &b.layers[i], ShapesPicture))
            return false;
    return true;
}
