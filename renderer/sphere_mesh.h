// The lit spheres behind the layers, as the renderer's own mesh: a sphere of
// slices around its z axis and stacks from pole to pole, the same triangles,
// in the same order and to the same float bits, as freeglut's
// glutSolidSphere draws through the fixed-function vertex arrays, so that
// the background is unchanged and drawing it needs no GLUT.
#pragma once

// Draws the sphere about the current model-view origin, with its normals,
// through vertex and normal arrays (left disabled afterwards).
void drawSolidSphere(float radius, int slices, int stacks);
