// The display's scale, read as GTK reads it on X11: GDK_SCALE, a whole
// number, where it is set; else the X resource Xft.dpi, 96 being 1. Kept
// within 1 to 4: the layout is made for at least its own size.
#pragma once

// From the two settings as text (null where unset).
float scaleFromSettings(const char* gdkScale, const char* xftDpi);

// From the environment and the X server's resources (1 without a display).
// It opens and closes a connection of its own: call it while another one
// (GLUT's) is open, since a server whose last client leaves resets and
// refuses whoever connects next.
float displayScale();
