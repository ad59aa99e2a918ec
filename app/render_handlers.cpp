/*
 * Draws the frame, spheres first and then two textured layers blended over them, and answers
 * GLUT's display, reshape and idle callbacks. onIdle keeps asking for a redraw; onDisplay measures
 * the time since the last one, and renderFrame turns it into spin before drawing. The modelview
 * matrix builds up across the calls: drawBackground resets it and places the view, applyPairMotion
 * adds the user's motion, and drawLayer works on a pushed copy. Their order therefore decides what
 * moves with what.
 */
#include "render_handlers.h"

#include "frame_timer.h"

#include <GL/freeglut.h>
#include <GL/glu.h>

#include <cmath>

namespace {

const double spinDegreesPerSecond = 100.0;

void drawSpheres() {
    glEnable(GL_LIGHTING);
    glDisable(GL_TEXTURE_2D);
    glPushMatrix();
    glTranslatef(0.0f, 20.0f, -100.0f);
    glColor3f(0.9f, 0.1f, 0.2f);
    glutSolidSphere(10.0, 20, 20);
    // Adds to the first translation, so this sphere's centre lies at (30, 30, -100) in the matrix
    // the function was entered with.
    glTranslatef(30.0f, 10.0f, 0.0f);
    glColor3f(0.1f, 0.9f, 0.2f);
    glutSolidSphere(20.0, 20, 20);
    glPopMatrix();
    // The layers are drawn textured and unlit, so both switches go back before they follow.
    glDisable(GL_LIGHTING);
    glEnable(GL_TEXTURE_2D);
}

}  // namespace

void setLayerBlend(const TextureLayer& layer) {
    glBlendFunc(SourceBlendFactors[layer.sourceFactor].factor,
                DestinationBlendFactors[layer.destinationFactor].factor);
}

void drawLayer(const TextureLayer& layer, float depthOffset) {
    glPushMatrix();
    glRotatef(layer.spinAngle, 0.0f, 0.0f, 1.0f);
    if (depthOffset != 0.0f) glTranslatef(0.0f, 0.0f, depthOffset);
    // The transform nearest the quad applies first: it grows to 20 by 20 about its own centre,
    // then shifts in depth, then turns.
    glScalef(20.0f, 20.0f, 1.0f);
    glColor3f(1.0f, 1.0f, 1.0f);
    glBindTexture(GL_TEXTURE_2D, layer.textureName);
    drawLayerQuad();
    glPopMatrix();
}

void advanceSpin(TextureLayer& layer, double elapsedSeconds) {
    if (!layer.spinning) return;
    // Wrapped, or the float angle grows until the per-frame step rounds to zero.
    double angle = std::fmod(double(layer.spinAngle) + spinDegreesPerSecond * elapsedSeconds, 360.0);
    // fmod keeps the sign of its input, so -10 becomes 350 here.
    if (angle < 0.0) angle += 360.0;
    float stored = float(angle);
    // A double just below 360 can round up to 360.0f when narrowed; that is stored as 0, which
    // keeps the angle in [0, 360).
    layer.spinAngle = stored < 360.0f ? stored : 0.0f;
}

void drawLayerQuad() {
    glBegin(GL_QUADS);
    glTexCoord2f(0.0f, 1.0f);
    glVertex3f(-0.5f, 0.5f, 0.0f);
    glTexCoord2f(0.0f, 0.0f);
    glVertex3f(-0.5f, -0.5f, 0.0f);
    glTexCoord2f(1.0f, 0.0f);
    glVertex3f(0.5f, -0.5f, 0.0f);
    glTexCoord2f(1.0f, 1.0f);
    glVertex3f(0.5f, 0.5f, 0.0f);
    glEnd();
}

void drawBackground() {
    glClearColor(scene.backgroundColor[0], scene.backgroundColor[1], scene.backgroundColor[2], 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

    glLoadIdentity();
    glTranslatef(0.0f, 7.0f, -50.0f);
    if (scene.renderBackground) drawSpheres();
}

void applyPairMotion() {
    // The user's motion turns and moves the layers only, never the spheres.
    glTranslatef(scene.translation[0], scene.translation[1], 0.0f);
    glMultMatrixf(scene.rotation);
}

void renderFrame(double elapsedSeconds) {
    drawBackground();
    applyPairMotion();

    // Both angles advance whether or not the layer is visible, so a hidden one reappears where its
    // spin has taken it.
    advanceSpin(scene.front, elapsedSeconds);
    advanceSpin(scene.back, elapsedSeconds);

    glEnable(GL_BLEND);
    // The back layer goes first because the front one blends with what the framebuffer already
    // holds.
    setLayerBlend(scene.back);
    if (scene.back.visible) drawLayer(scene.back, 0.0f);
    setLayerBlend(scene.front);
    if (scene.front.visible) drawLayer(scene.front, frontLayerOffset);
    glDisable(GL_BLEND);
}

void onDisplay() {
    double elapsed = frameTimer.lap();
    renderFrame(elapsed);
    glutSwapBuffers();
}

void onReshape(int width, int height) {
    if (height <= 0) height = 1;  // nothing shows at that size; avoid the zero aspect
    glViewport(0, 0, width, height);
    glMatrixMode(GL_PROJECTION);
    glLoadIdentity();
    gluPerspective(50.0, double(width) / double(height), double(0.1f), 1000.0);
    // drawBackground's glLoadIdentity acts on the current matrix, so leaving the projection
    // selected would wipe it out.
    glMatrixMode(GL_MODELVIEW);
    glutPostRedisplay();
}

void onIdle() {
    // glutPostRedisplay marks the current window, so the render window has to be made current
    // first.
    if (glutGetWindow() != scene.renderWindow) glutSetWindow(scene.renderWindow);
    glutPostRedisplay();
}
