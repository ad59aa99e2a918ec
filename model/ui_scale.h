// How much larger than laid out everything is drawn: the display's scale,
// read once at start (1 keeps every pixel as laid out). The window's size, the
// panel's height, and every ImGui context's font and style follow it.
#pragma once

float uiScale();
void setUiScale(float scale);  // at start, before any window or context

// A length laid out at scale 1, at the current scale.
float scaled(float length);
int scaledPixels(int length);  // rounded to whole pixels
