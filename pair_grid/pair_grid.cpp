#include "pair_grid.h"

#include "clipboard.h"
#include "control_panel.h"
#include "frame_timer.h"
#include "grid_geometry.h"
#include "pixel_inspector.h"
#include "render_handlers.h"
#include "scene_state.h"

#include <GL/freeglut.h>
#include <imgui.h>
#include <imgui_impl_opengl2.h>

#include <string>

namespace {

struct PairGrid {
    GridLayer layer = GridLayer::None;
    ImGuiContext* context = nullptr;
    bool pointerIn = false;
    int pointerX = 0, pointerY = 0;  // GLUT window pixels, origin top left
    int pressedColumn = -1, pressedRow = -1;
};

PairGrid grid;

// Short enough for a corner of a cell, long enough to tell the factors apart.
const char* const sourceShort[gridColumns] = {"ZERO", "ONE", "DC", "1-DC", "SA", "1-SA", "DA", "1-DA", "SAT"};
const char* const destinationShort[gridRows] = {"ZERO", "ONE", "SC", "1-SC", "SA", "1-SA", "DA", "1-DA"};

TextureLayer& gridLayer() { return grid.layer == GridLayer::Back ? scene.back : scene.front; }

void viewportSize(int* width, int* height) {
    GLint viewport[4];
    glGetIntegerv(GL_VIEWPORT, viewport);
    *width = viewport[2];
    *height = viewport[3];
}

// A cell in ImGui's coordinates (origin top left).
ImVec2 cellTopLeft(const CellRect& cell, int height) { return ImVec2(float(cell.x), float(height - cell.y - cell.height)); }
ImVec2 cellBottomRight(const CellRect& cell, int height) {
    return ImVec2(float(cell.x + cell.width), float(height - cell.y));
}

void label(ImDrawList* draw, ImVec2 at, const char* text) {
    ImVec2 size = ImGui::CalcTextSize(text);
    draw->AddRectFilled(at, ImVec2(at.x + size.x + 4, at.y + size.y), IM_COL32(0, 0, 0, 170));
    draw->AddText(ImVec2(at.x + 2, at.y), IM_COL32(240, 240, 240, 255), text);
}

// Labels along the top and left edges, the current pair outlined, the hovered
// pair named: all at the cells' edges or beside the pointer, never over a
// cell's centre.
void drawGridOverlay(int width, int height) {
    ImGuiContext* previous = ImGui::GetCurrentContext();
    ImGui::SetCurrentContext(grid.context);
    ImGuiIO& io = ImGui::GetIO();
    io.DisplaySize = ImVec2(float(width), float(height));
    io.DeltaTime = 1.0f / 60.0f;
    io.MousePos = grid.pointerIn ? ImVec2(float(grid.pointerX), float(grid.pointerY)) : ImVec2(-1, -1);
    ImGui_ImplOpenGL2_NewFrame();
    ImGui::NewFrame();
    ImDrawList* draw = ImGui::GetForegroundDrawList();
    for (int column = 0; column < gridColumns; ++column)
        label(draw, cellTopLeft(gridCell(column, 0, width, height), height), sourceShort[column]);
    for (int row = 0; row < gridRows; ++row) {
        CellRect cell = gridCell(0, row, width, height);
        ImVec2 corner = cellTopLeft(cell, height);
        label(draw, ImVec2(corner.x, corner.y + cell.height - ImGui::GetFontSize()), destinationShort[row]);
    }
    const TextureLayer& layer = gridLayer();
    CellRect current = gridCell(layer.sourceFactor, layer.destinationFactor, width, height);
    ImVec2 a = cellTopLeft(current, height), b = cellBottomRight(current, height);
    draw->AddRect(ImVec2(a.x + 1, a.y + 1), ImVec2(b.x - 1, b.y - 1), IM_COL32(255, 220, 0, 255), 0.0f, 0, 2.0f);
    int column, row;
    if (grid.pointerIn && cellAt(grid.pointerX, grid.pointerY, width, height, &column, &row)) {
        CellRect hovered = gridCell(column, row, width, height);
        draw->AddRect(cellTopLeft(hovered, height), cellBottomRight(hovered, height), IM_COL32(255, 255, 255, 200));
        ImGui::SetTooltip("%s, %s", SourceBlendFactors[column].label, DestinationBlendFactors[row].label);
    }
    ImGui::Render();
    ImGui_ImplOpenGL2_RenderDrawData(ImGui::GetDrawData());
    ImGui::SetCurrentContext(previous);
}

void showGridOrNormal() {
    if (grid.layer == GridLayer::None) {
        inspectorDisplay();
        return;
    }
    double elapsed = frameTimer.lap();
    int width, height;
    viewportSize(&width, &height);
    renderPairGrid(elapsed, width, height);
    drawGridOverlay(width, height);
    glutSwapBuffers();
    serveClipboard();
}

void movePointer(int x, int y) {
    grid.pointerIn = true;
    grid.pointerX = x;
    grid.pointerY = y;
    inspectorPointerMoved(x, y);
}

void crossPointer(int state) {
    if (state == GLUT_LEFT) grid.pointerIn = false;
    inspectorPointerCrossed(state);
}

void pressKey(unsigned char key, int x, int y) {
    const unsigned char escape = 27;
    if (key == 'g' || key == 'G' || (key == escape && grid.layer != GridLayer::None)) {
        GridLayer wanted = key == 'g' ? GridLayer::Front : key == 'G' ? GridLayer::Back : GridLayer::None;
        showPairGrid(grid.layer == GridLayer::None ? wanted : GridLayer::None);
        movePointer(x, y);
        return;
    }
    if (grid.layer == GridLayer::None) inspectorKeyPressed(key, x, y);
}

// A click, press and release on one cell, takes that cell's pair.
void pressButton(int button, int state, int x, int y) {
    movePointer(x, y);
    if (grid.layer == GridLayer::None || button != GLUT_LEFT_BUTTON) return;
    int width, height, column, row;
    viewportSize(&width, &height);
    bool onCell = cellAt(x, y, width, height, &column, &row);
    if (state == GLUT_DOWN) {
        grid.pressedColumn = onCell ? column : -1;
        grid.pressedRow = onCell ? row : -1;
        return;
    }
    if (!onCell || column != grid.pressedColumn || row != grid.pressedRow) return;
    TextureLayer& layer = gridLayer();
    layer.sourceFactor = column;
    layer.destinationFactor = row;
    showPairGrid(GridLayer::None);
    syncControlPanel();  // the lists show the new pair at once
}

}  // namespace

void pairGridDisplay() { showGridOrNormal(); }

void showPairGrid(GridLayer layer) {
    grid.layer = layer;
    grid.pressedColumn = grid.pressedRow = -1;
}

GridLayer shownPairGrid() { return grid.layer; }

void renderPairGrid(double elapsedSeconds, int width, int height) {
    advanceSpin(scene.front, elapsedSeconds);
    advanceSpin(scene.back, elapsedSeconds);
    GridLayer layer = grid.layer == GridLayer::Back ? GridLayer::Back : GridLayer::Front;
    if (copyUnchangedGrid(layer, width, height)) return;
    renderGridCells(layer, width, height);
    keepGrid(layer, width, height);
}

void installPairGrid() {
    int current = glutGetWindow();
    glutSetWindow(scene.renderWindow);
    ImGuiContext* previous = ImGui::GetCurrentContext();
    grid.context = ImGui::CreateContext();
    ImGui::SetCurrentContext(grid.context);
    ImGui::GetIO().IniFilename = nullptr;
    ImGui::GetIO().LogFilename = nullptr;
    ImGui::StyleColorsDark();
    ImGui_ImplOpenGL2_Init();
    ImGui::SetCurrentContext(previous);

    glutDisplayFunc(showGridOrNormal);
    glutPassiveMotionFunc(movePointer);
    glutMotionFunc(movePointer);
    glutEntryFunc(crossPointer);
    glutKeyboardFunc(pressKey);
    glutMouseFunc(pressButton);
    glutSetWindow(current);
}
