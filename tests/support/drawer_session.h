// The real binary started on two solid textures, its blend drawer driven
// where the drawer's layout, run headless at the window's size, puts each
// control.
#pragma once

#include "blend_drawer_layout.h"
#include "drawer_targets.h"
#include "desktop_driver.h"
#include "headless_panel.h"
#include "scene_shots.h"
#include "temp_folder.h"
#include "tga_bytes.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

inline const std::string renderWindowName = "^Palvane v0\\.2 :: ";
inline const int layerX = 250, layerY = 310;  // inside both layers, below the drawer, away from the spheres

inline void drawerFrame() { layoutBlendDrawer(scene, drawerTargets()); }

inline HeadlessLayout drawerLayout() { return sceneLayout(styleBlendDrawer, drawerFrame); }

class BlendDrawerEndToEnd : public ::testing::Test {
protected:
    void SetUp() override {
        folder.write("back.tga", solidTga(200, 40, 40, -1));
        folder.write("front.tga", solidTga(40, 200, 40, 128));
        program = startProgram(PALVANE_BINARY, folder.path());
        window = waitForWindow(renderWindowName);
        ASSERT_FALSE(window.empty());
        ASSERT_TRUE(waitFor([&] { return childGeometry(window).width == 700; }));
        at = windowGeometry(window);
        // Front over back by its alpha, on black.
        ASSERT_TRUE(waitFor([&] {
            std::vector<int> p = pixel(layerX, layerY);
            return std::abs(p[0] - 120) <= 3 && std::abs(p[1] - 120) <= 3;
        })) << pixel(layerX, layerY)[0] << " " << pixel(layerX, layerY)[1];
        // The inspector's readout follows the pointer and would change the
        // very pixels the waits below watch for the drawer: hidden, once the
        // scene shows as it does with the pointer over the panel.
        move(695, 595);
        std::vector<unsigned char> plain = settledScene(window);
        ASSERT_FALSE(plain.empty()) << "the scene never held still";
        move(layerX, layerY);
        pressKeys(window, "i");
        ASSERT_TRUE(waitFor([&] { return sceneShot(window) == plain; })) << "i did not hide the readout";
    }
    void TearDown() override { stopProgram(program); }

    std::vector<int> pixel(int x, int y) {
        Screenshot shot = screenshotOf(window);
        if (shot.width != 700) return {-1, -1, -1};
        const unsigned char* p = shot.at(x, y);
        return {p[0], p[1], p[2]};
    }

    void move(int x, int y) {
        movePointer(at.x + x, at.y + y);
    }

    // A control of the drawer clicked where its layout puts it, and the same
    // in the layout; true once the window shows a change where it lies (the
    // list open).
    bool clickInDrawer(HeadlessPanel& drawer, const std::string& name, const std::string& watch) {
        Screenshot before = screenshotOf(window);
        ControlRect c = drawer.control(name);
        clickAt(at.x + int(c.centreX()), at.y + int(c.centreY()));
        drawer.click(name);
        if (watch.empty()) return true;
        ControlRect w = drawer.control(watch);
        return waitFor([&] {
            return regionDiffers(screenshotOf(window), before, int(w.x0), int(w.y0), int(w.x1), int(w.y1));
        });
    }

    // A list of the drawer opened and one of its items chosen, the pointer
    // then back on the layers; false when the list did not open.
    bool chooseInDrawer(HeadlessPanel& drawer, const std::string& list, const std::string& item) {
        if (!clickInDrawer(drawer, list, item)) return false;
        clickInDrawer(drawer, item, "");
        move(layerX, layerY);
        return true;
    }

    // b pressed, and true once the drawer shows where its layout puts a control.
    bool openDrawer(HeadlessPanel& drawer) {
        Screenshot closed = screenshotOf(window);
        pressKeys(window, "b");
        ControlRect c = drawer.control("front colour equation");
        return waitFor([&] {
            return regionDiffers(screenshotOf(window), closed, int(c.x0), int(c.y0), int(c.x1), int(c.y1));
        });
    }

    // What the clipboard holds once it holds the marker (empty after 10 s).
    std::string clipboardWith(const std::string& marker) {
        std::string copied;
        bool found = waitFor([&] {
            copied = commandOutput("timeout 5 xclip -o -selection clipboard 2>/dev/null");
            return copied.find(marker) != std::string::npos;
        });
        return found ? copied : "";
    }

    TempFolder folder;
    RunningProgram program;
    std::string window;
    Geometry at;
};

