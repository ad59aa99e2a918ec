// Learns, once, how the current GL context rounds a blended value stored in a
// half float, so that the CPU's model of float targets (target_formats.h)
// stores as it does. Called wherever a float target is first made.
#pragma once

void learnSmallFloatRounding();
