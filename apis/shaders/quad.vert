#version 450
// A layer's quad: its four corners in clip coordinates, GL's y up, given as
// push constants; texture coordinates (0,0) to (1,1), the texture's first row
// at t = 0, as GL has it.
layout(push_constant) uniform Quad { vec4 corners[4]; } quad;
layout(location = 0) out vec2 uv;
void main() {
    const int corner[6] = int[](0, 1, 2, 0, 2, 3);
    const vec2 coordinates[4] = vec2[](vec2(0, 0), vec2(1, 0), vec2(1, 1), vec2(0, 1));
    int at = corner[gl_VertexIndex];
    vec4 position = quad.corners[at];
    uv = coordinates[at];
    gl_Position = vec4(position.x, -position.y, position.z, position.w);  // Vulkan's y runs down
}
