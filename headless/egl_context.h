// A GL context with no window and no display: EGL on Mesa's surfaceless
// platform, or failing that on the first EGL device, with a desktop GL
// compatibility context (the scene drawing takes fixed-function GL) made
// current with no surface. No X call is made.
#pragma once

#include <string>

// False with *problem ("no EGL device: ...") when no such context can be made.
bool openHeadlessContext(std::string* problem);

// The largest side a framebuffer takes on that context.
int headlessLargestSide();
