#include "gtk_start.h"

#include <gtk/gtk.h>

bool gtkReady() {
    static int state = 0;  // 0 not tried, 1 running, -1 no display
    if (state == 0) {
        // The render window is an X11 window; a dialog can only be kept above it
        // when GTK speaks X11 too.
        gdk_set_allowed_backends("x11");
        state = gtk_init_check(nullptr, nullptr) ? 1 : -1;
    }
    return state == 1;
}
