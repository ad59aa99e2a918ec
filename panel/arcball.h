// Arcball rotation: a drag across a disc turns the matrix as a ball under the
// pointer would turn. Matrices are 4 × 4 in glMultMatrixf (column-major) order.
#pragma once

void setIdentity(float matrix[16]);

// Turns `matrix` by the rotation that carries the disc point `from` to `to`
// (both relative to the disc's centre, in units of its radius, y up), applied
// after what the matrix already does, and keeps its 3 × 3 part orthonormal.
void composeArcballDrag(float matrix[16], float fromX, float fromY, float toX, float toY);
