/*
 * Turns a drag into a rotation of a caller-owned, column-major 4×4 matrix. Both ends of the drag
 * are lifted onto a unit ball, and their cross and dot products give the axis and angle from one
 * to the other. That rotation multiplies the matrix from the left, after which its three axes are
 * made orthonormal again.
 */
#include "arcball.h"

#include <cmath>

namespace {

struct Vec3 {
    double x, y, z;
};

Vec3 cross(Vec3 a, Vec3 b) { return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x}; }
double dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
Vec3 scaled(Vec3 a, double s) { return {a.x * s, a.y * s, a.z * s}; }
Vec3 minus(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
// A zero vector comes back unchanged rather than divided by zero.
Vec3 normalised(Vec3 a) {
    double length = std::sqrt(dot(a, a));
    return length > 0 ? scaled(a, 1.0 / length) : a;
}

// Points outside the disc slide onto the ball's rim.
Vec3 onBall(double x, double y) {
    // Inside the disc z completes a unit vector: (0.6, 0) lifts to (0.6, 0, 0.8).
    double r2 = x * x + y * y;
    if (r2 >= 1.0) return normalised({x, y, 0.0});
    return {x, y, std::sqrt(1.0 - r2)};
}

Vec3 column(const float m[16], int c) { return {m[4 * c], m[4 * c + 1], m[4 * c + 2]}; }
void setColumn(float m[16], int c, Vec3 v) {
    m[4 * c] = float(v.x);
    m[4 * c + 1] = float(v.y);
    m[4 * c + 2] = float(v.z);
}

// Gram-Schmidt, so that many small drags never add up to a shear or a scale.
void orthonormalise(float m[16]) {
    // The first axis keeps its direction, the second loses its part along it, and the third is
    // rebuilt from both.
    Vec3 x = normalised(column(m, 0));
    Vec3 y = normalised(minus(column(m, 1), scaled(x, dot(x, column(m, 1)))));
    setColumn(m, 0, x);
    setColumn(m, 1, y);
    setColumn(m, 2, cross(x, y));
}

}  // namespace

void setIdentity(float matrix[16]) {
    for (int i = 0; i < 16; ++i) matrix[i] = (i % 5 == 0) ? 1.0f : 0.0f;
}

void composeArcballDrag(float matrix[16], float fromX, float fromY, float toX, float toY) {
    Vec3 a = onBall(fromX, fromY), b = onBall(toX, toY);
    Vec3 axis = cross(a, b);
    double sine = std::sqrt(dot(axis, axis)), cosine = dot(a, b);
    // Equal or opposite points define no axis, so the matrix stays as it was.
    if (sine < 1e-9) return;
    axis = scaled(axis, 1.0 / sine);
    // From (0, 0) to (1, 0) the axis is +y and the angle 90 degrees.
    double angle = std::atan2(sine, cosine), c = std::cos(angle), s = std::sin(angle), t = 1 - c;
    // Rotation about `axis`, row-major r[row][col].
    double r[3][3] = {
        {t * axis.x * axis.x + c, t * axis.x * axis.y - s * axis.z, t * axis.x * axis.z + s * axis.y},
        {t * axis.x * axis.y + s * axis.z, t * axis.y * axis.y + c, t * axis.y * axis.z - s * axis.x},
        {t * axis.x * axis.z - s * axis.y, t * axis.y * axis.z + s * axis.x, t * axis.z * axis.z + c},
    };
    float turned[16];
    for (int i = 0; i < 16; ++i) turned[i] = matrix[i];
    // Column 3 turns too, so any translation swings about the origin; results go to a copy because
    // each row needs the old values.
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 3; ++row)
            turned[4 * col + row] = float(r[row][0] * matrix[4 * col] + r[row][1] * matrix[4 * col + 1] +
                                          r[row][2] * matrix[4 * col + 2]);
    for (int i = 0; i < 16; ++i) matrix[i] = turned[i];
    orthonormalise(matrix);
}
