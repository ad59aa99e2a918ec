#include "sphere_mesh.h"

#include <GL/gl.h>

#include <cmath>
#include <cstdlib>
#include <vector>

namespace {

struct Circle {
    std::vector<float> sine, cosine;  // size + 1 entries, the last closing the turn
};

// Samples around a turn (or half of one), the angle's step taken in float and
// each sine and cosine in double, as the reference computes them; a negative
// count goes the other way round.
Circle circle(int n, bool half) {
    const int size = std::abs(n);
    const float pi = float(M_PI);
    const float angle = (half ? 1 : 2) * pi / float(n == 0 ? 1 : n);
    Circle c;
    c.sine.assign(std::size_t(size) + 1, 0.0f);
    c.cosine.assign(std::size_t(size) + 1, 0.0f);
    c.cosine[0] = 1.0f;
    for (int i = 1; i < size; ++i) {
        c.sine[std::size_t(i)] = float(std::sin(double(angle * float(i))));
        c.cosine[std::size_t(i)] = float(std::cos(double(angle * float(i))));
    }
    c.sine[std::size_t(size)] = half ? 0.0f : c.sine[0];
    c.cosine[std::size_t(size)] = half ? -1.0f : c.cosine[0];
    return c;
}

struct Mesh {
    std::vector<float> vertices, normals;  // x, y, z each
    std::vector<GLushort> strips;          // stacks strips of (slices + 1) * 2 indices
};

void addPoint(Mesh& m, float x, float y, float z, float radius) {
    m.vertices.insert(m.vertices.end(), {x * radius, y * radius, z * radius});
    m.normals.insert(m.normals.end(), {x, y, z});
}

// The top pole, then each ring from the top down, then the bottom pole; one
// strip a stack, each closing its ring by repeating the first pair.
Mesh sphere(float radius, int slices, int stacks) {
    Mesh m;
    if (slices <= 0 || stacks < 2) return m;
    Circle around = circle(-slices, false), down = circle(stacks, true);
    m.vertices = {0.0f, 0.0f, radius};
    m.normals = {0.0f, 0.0f, 1.0f};
    for (int i = 1; i < stacks; ++i)
        for (int j = 0; j < slices; ++j)
            addPoint(m, around.cosine[std::size_t(j)] * down.sine[std::size_t(i)],
                     around.sine[std::size_t(j)] * down.sine[std::size_t(i)], down.cosine[std::size_t(i)], radius);
    m.vertices.insert(m.vertices.end(), {0.0f, 0.0f, -radius});
    m.normals.insert(m.normals.end(), {0.0f, 0.0f, -1.0f});
    const GLushort bottom = GLushort(m.vertices.size() / 3 - 1);
    auto pair = [&](int a, int b) { m.strips.insert(m.strips.end(), {GLushort(a), GLushort(b)}); };
    for (int j = 0; j < slices; ++j) pair(j + 1, 0);
    pair(1, 0);
    for (int i = 0; i < stacks - 2; ++i) {
        int ring = 1 + i * slices;
        for (int j = 0; j < slices; ++j) pair(ring + j + slices, ring + j);
        pair(ring + slices, ring);
    }
    int last = 1 + (stacks - 2) * slices;
    for (int j = 0; j < slices; ++j) pair(bottom, last + j);
    pair(bottom, last);
    return m;
}

}  // namespace

void drawSolidSphere(float radius, int slices, int stacks) {
    Mesh m = sphere(radius, slices, stacks);
    if (m.strips.empty()) return;
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, m.vertices.data());
    glNormalPointer(GL_FLOAT, 0, m.normals.data());
    const GLsizei perStrip = GLsizei((slices + 1) * 2);
    for (int i = 0; i < stacks; ++i)
        glDrawElements(GL_TRIANGLE_STRIP, perStrip, GL_UNSIGNED_SHORT, m.strips.data() + std::size_t(i) * std::size_t(perStrip));
    glDisableClientState(GL_VERTEX_ARRAY);
    glDisableClientState(GL_NORMAL_ARRAY);
}
