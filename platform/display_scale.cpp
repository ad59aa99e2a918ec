/*
 * Turns two text settings into one scale factor. displayScale fetches both, the X resource over a
 * short-lived connection and GDK_SCALE from the environment, and scaleFromSettings chooses: a
 * whole GDK_SCALE of at least 1 wins, then a positive dpi, then 1. A setting that does not parse
 * counts as unset.
 */
#include "display_scale.h"

#include <X11/Xlib.h>
#include <X11/Xresource.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace {

const float smallest = 1.0f, largest = 4.0f;

// A number that is the whole text and nothing else; false otherwise.
bool number(const char* text, double* value) {
    if (text == nullptr || *text == '\0') return false;
    char* end = nullptr;
    errno = 0;
    double read = std::strtod(text, &end);
    while (end != nullptr && (*end == ' ' || *end == '\t' || *end == '\n')) ++end;
    // errno catches overflow, and isfinite refuses the "inf" and "nan" that strtod accepts.
    if (errno != 0 || end == nullptr || *end != '\0' || !std::isfinite(read)) return false;
    *value = read;
    return true;
}

// Xft.dpi as the server's resource database holds it, or null.
std::string xftDpiResource() {
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return "";
    std::string dpi;
    if (const char* resources = XResourceManagerString(display)) {
        XrmInitialize();
        XrmDatabase database = XrmGetStringDatabase(resources);
        char* type = nullptr;
        XrmValue value;
        if (database != nullptr && XrmGetResource(database, "Xft.dpi", "Xft.Dpi", &type, &value) &&
            value.addr != nullptr)
            dpi.assign(value.addr, value.size > 0 ? value.size - 1 : 0);
        // value points into the database, so its text has to be copied out before this.
        if (database != nullptr) XrmDestroyDatabase(database);
    }
    XCloseDisplay(display);
    return dpi;
}

}  // namespace

float scaleFromSettings(const char* gdkScale, const char* xftDpi) {
    double value = 0;
    // GTK takes GDK_SCALE as a whole number and ignores a zero.
    if (number(gdkScale, &value) && value >= 1.0 && value == std::floor(value))
        return std::min(largest, float(value));
    // A GDK_SCALE such as "1.5" also ends up here. 144 dpi gives 1.5; 72 gives 0.75, raised to 1.
    if (number(xftDpi, &value) && value > 0.0) return std::clamp(float(value / 96.0), smallest, largest);
    return smallest;
}

float displayScale() {
    std::string dpi = xftDpiResource();
    return scaleFromSettings(std::getenv("GDK_SCALE"), dpi.empty() ? nullptr : dpi.c_str());
}
