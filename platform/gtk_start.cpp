#include "gtk_start.h"

#include <gtk/gtk.h>

#include <clocale>
#include <cstdlib>

namespace {

// GLib takes HOME as it is, so an empty one puts .cache/, .config/ and .local/
// into the working folder; unset, GLib asks the user database.
void forgetEmptyHome() {
    const char* home = std::getenv("HOME");
    if (home != nullptr && home[0] == '\0') unsetenv("HOME");
}

}  // namespace

bool gtkReady() {
    static int state = 0;  // 0 not tried, 1 running, -1 no display
    if (state == 0) {
        forgetEmptyHome();
        // The user's language for GTK's own texts, but numbers as C writes
        // them: ImGui and printf follow LC_NUMERIC, and the panel's "0.500"
        // must read and parse the same in every locale.
        gtk_disable_setlocale();
        std::setlocale(LC_ALL, "");
        std::setlocale(LC_NUMERIC, "C");
        // The render window is an X11 window; a dialog can only be kept above it
        // when GTK speaks X11 too.
        gdk_set_allowed_backends("x11");
        state = gtk_init_check(nullptr, nullptr) ? 1 : -1;
    }
    return state == 1;
}
