#version 450
// A layer whose factors read SRC1: its texel at index 0, its second colour at
// index 1 (the device's dualSrcBlend): the constant, or the second texture
// sampled where the first is.
layout(set = 0, binding = 0) uniform sampler2D layerTexture;
layout(set = 0, binding = 1) uniform sampler2D secondTexture;
layout(push_constant) uniform Second {
    layout(offset = 64) vec4 colour;
    layout(offset = 80) int textured;
} second;
layout(location = 0) in vec2 uv;
layout(location = 0, index = 0) out vec4 colour;
layout(location = 0, index = 1) out vec4 secondColour;
void main() {
    colour = texture(layerTexture, uv);
    secondColour = second.textured != 0 ? texture(secondTexture, uv) : second.colour;
}
