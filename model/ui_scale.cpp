/*
 * One scale shared by all callers multiplies laid-out lengths; zero, negative or NaN input becomes
 * 1.
 */
#include "ui_scale.h"

#include <cmath>

namespace {

float theScale = 1.0f;

}  // namespace

float uiScale() { return theScale; }

void setUiScale(float scale) { theScale = scale > 0.0f ? scale : 1.0f; }

float scaled(float length) { return length * theScale; }

int scaledPixels(int length) { return int(std::lround(double(length) * theScale)); }
