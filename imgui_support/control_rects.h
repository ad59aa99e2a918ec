// Where each control of the panel lay in the last frame, by name, so that tests
// and end-to-end drivers can find controls to click. What a control shows is
// ImGui's to tell, not this record's.
#pragma once

#include <string>

struct ControlRect {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;  // display pixels
    float centreX() const { return (x0 + x1) * 0.5f; }
    float centreY() const { return (y0 + y1) * 0.5f; }
};

void recordControl(const std::string& name);  // the last ImGui item
void recordControlAt(const std::string& name, const ControlRect& rect);
void forgetControls();
bool findControl(const std::string& name, ControlRect* rect);
