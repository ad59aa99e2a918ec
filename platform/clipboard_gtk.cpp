#include "clipboard.h"

#include "gtk_start.h"

#include <gtk/gtk.h>

namespace {

bool owning = false;

}  // namespace

void copyTextToClipboard(const char* text) {
    if (!gtkReady()) return;
    gtk_clipboard_set_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), text, -1);
    owning = true;
    serveClipboard();
}

void serveClipboard() {
    if (!owning) return;  // GTK is not started before the first copy
    while (gtk_events_pending()) gtk_main_iteration_do(FALSE);
}

bool clipboardText(std::string* text) {
    if (!gtkReady()) return false;
    gchar* held = gtk_clipboard_wait_for_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD));
    if (held == nullptr) return false;
    *text = held;
    g_free(held);
    return true;
}
