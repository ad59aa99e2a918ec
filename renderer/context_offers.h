// What the GL context current now offers, asked of it: an extension by name,
// and whether the texture bound to the active unit holds alpha alone (which
// the layer shaders colour from the vertex, as the fixed-function path does).
#pragma once

bool contextOffers(const char* extension);
bool boundTextureIsAlphaOnly();
