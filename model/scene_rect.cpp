/*
 * Shares the window's height between panel and scene, and tests points against the scene's part.
 */
#include "scene_rect.h"

#include "ui_scale.h"

#include <algorithm>

int panelHeight() { return scaledPixels(236); }

SceneRect sceneRect(int windowWidth, int windowHeight) {
    SceneRect rect;
    rect.width = std::max(0, windowWidth);
    // In a window of 200 under a panel of 236, y stops at 200 and the height is 0.
    rect.y = std::min(std::max(0, windowHeight), panelHeight());
    rect.height = std::max(0, windowHeight - panelHeight());
    return rect;
}

bool overScene(const SceneRect& scene, int windowHeight, int pointerX, int pointerY) {
    // Turns the y axis over: with a height of 600, pointer row 0 becomes 599.
    int fromBottom = windowHeight - 1 - pointerY;
    return pointerX >= scene.x && pointerX < scene.x + scene.width && fromBottom >= scene.y &&
           fromBottom < scene.y + scene.height;
}
