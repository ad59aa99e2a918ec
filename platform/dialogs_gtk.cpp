// The desktop dialogs on GTK 3, built as a library of their own: the program
// links it, unit tests of the callers link scripted dialogs instead.
#include "dialogs.h"

#include "gtk_start.h"
#include "save_folder.h"

#include <GL/glx.h>
#include <gdk/gdkx.h>
#include <gtk/gtk.h>

#include <cctype>
#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <algorithm>
#include <string>

namespace {

// The window whose GL context is current is the one the user is working in.
void keepAboveActiveWindow(GtkWidget* dialog) {
    GLXDrawable active = glXGetCurrentDrawable();
    GdkDisplay* display = gdk_display_get_default();
    if (active == 0 || !GDK_IS_X11_DISPLAY(display)) return;
    static GdkWindow* owner = nullptr;  // kept: GDK refers to it while dialogs live
    if (owner == nullptr || gdk_x11_window_get_xid(owner) != active) {
        if (owner != nullptr) g_object_unref(owner);
        owner = gdk_x11_window_foreign_new_for_display(display, active);
    }
    if (owner == nullptr) return;
    gtk_widget_realize(dialog);
    gdk_window_set_transient_for(gtk_widget_get_window(dialog), owner);
}

// Within the monitor's work area, which on a scaled display a chooser's
// natural size outgrows: at most nine tenths of it each way, in its middle.
// The chooser sizes itself once shown, so it is sized again after that.
void fitWorkArea(GtkWidget* dialog);

void refitWorkArea(GtkWidget* dialog, gpointer) { fitWorkArea(dialog); }

void fitWorkArea(GtkWidget* dialog) {
    GdkDisplay* display = gdk_display_get_default();
    GdkMonitor* monitor = gdk_display_get_primary_monitor(display);
    if (monitor == nullptr && gdk_display_get_n_monitors(display) > 0) monitor = gdk_display_get_monitor(display, 0);
    if (monitor == nullptr) return;
    GdkRectangle area;
    gdk_monitor_get_workarea(monitor, &area);
    int width = 0, height = 0;
    if (gtk_widget_get_mapped(dialog)) {
        gtk_window_get_size(GTK_WINDOW(dialog), &width, &height);
    } else {
        gtk_window_get_default_size(GTK_WINDOW(dialog), &width, &height);
        // No size asked for: a chooser opens at 800 x 600 (below), any other
        // dialog at its natural size, so that a message box stays as small as
        // its text.
        if (!GTK_IS_FILE_CHOOSER(dialog)) {
            GtkRequisition natural;
            gtk_widget_get_preferred_size(dialog, nullptr, &natural);
            if (width <= 0) width = natural.width;
            if (height <= 0) height = natural.height;
        }
    }
    const int roomX = area.width * 9 / 10, roomY = area.height * 9 / 10;
    width = width > 0 ? std::min(width, roomX) : std::min(800, roomX);
    height = height > 0 ? std::min(height, roomY) : std::min(600, roomY);
    gtk_window_set_default_size(GTK_WINDOW(dialog), width, height);
    gtk_window_resize(GTK_WINDOW(dialog), width, height);
    gtk_window_move(GTK_WINDOW(dialog), area.x + (area.width - width) / 2, area.y + (area.height - height) / 2);
}

int runModal(GtkWidget* dialog) {
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    fitWorkArea(dialog);
    g_signal_connect_after(dialog, "map", G_CALLBACK(refitWorkArea), nullptr);
    return gtk_dialog_run(GTK_DIALOG(dialog));
}

// Destroys the dialog and makes sure the X server has unmapped it before we
// return: GDK buffers its requests, and the program may not come back to GTK for
// a long time, leaving a dead dialog on screen.
void closeDialog(GtkWidget* dialog) {
    gtk_widget_destroy(dialog);
    while (gtk_events_pending()) gtk_main_iteration();
    gdk_display_sync(gdk_display_get_default());
}

const char* const loadFailedText = "HATA: dosya yuklenemedi!";
const char* const loadFailedTitle = "HATA";

void showBox(const char* text, const char* title) {
    GtkWidget* box = gtk_message_dialog_new(nullptr, GTK_DIALOG_MODAL, GTK_MESSAGE_ERROR,
                                            GTK_BUTTONS_OK, "%s", text);
    gtk_window_set_title(GTK_WINDOW(box), title);
    runModal(box);
    closeDialog(box);
}

// Files ending in any of the extensions, in any case: "*.[tT][gG][aA]".
GtkFileFilter* addFilter(GtkWidget* dialog, const char* name, std::initializer_list<const char*> extensions) {
    GtkFileFilter* filter = gtk_file_filter_new();
    gtk_file_filter_set_name(filter, name);
    for (const char* extension : extensions) {
        std::string pattern = "*.";
        for (const char* c = extension; *c != '\0'; ++c)
            pattern += std::string("[") + char(std::tolower(*c)) + char(std::toupper(*c)) + "]";
        gtk_file_filter_add_pattern(filter, pattern.c_str());
    }
    gtk_file_chooser_add_filter(GTK_FILE_CHOOSER(dialog), filter);
    return filter;
}

// The typed name follows the filter chosen, so that what is saved is what its
// extension says.
void filterChanged(GObject* chooser, GParamSpec*, gpointer) {
    GtkFileFilter* filter = gtk_file_chooser_get_filter(GTK_FILE_CHOOSER(chooser));
    const char* extension = filter != nullptr ? static_cast<const char*>(g_object_get_data(G_OBJECT(filter), "extension")) : nullptr;
    gchar* name = gtk_file_chooser_get_current_name(GTK_FILE_CHOOSER(chooser));
    if (extension != nullptr && name != nullptr && name[0] != '\0')
        gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(chooser), withExtension(name, extension).c_str());
    g_free(name);
}

// A file in the buffer is preselected; a folder (left by a folder choice) is
// opened itself; anything else opens the folder it names or the current one.
void startFrom(GtkFileChooser* chooser, const char* path) {
    if (path[0] != '\0' && g_file_test(path, G_FILE_TEST_IS_REGULAR)) {
        GFile* file = g_file_new_for_path(path);
        gtk_file_chooser_set_file(chooser, file, nullptr);
        g_object_unref(file);
        return;
    }
    gchar* folder = path[0] == '\0'                            ? g_get_current_dir()
                    : g_file_test(path, G_FILE_TEST_IS_DIR) ? g_strdup(path)
                                                            : g_path_get_dirname(path);
    if (g_file_test(folder, G_FILE_TEST_IS_DIR)) {
        GFile* file = g_file_new_for_path(folder);
        gtk_file_chooser_set_current_folder_file(chooser, file, nullptr);
        g_object_unref(file);
    }
    g_free(folder);
}

// The chosen local path, or null; g_free it.
gchar* runChooser(GtkWidget* dialog) {
    gchar* path = nullptr;
    if (runModal(dialog) == GTK_RESPONSE_ACCEPT)
        path = gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog));
    closeDialog(dialog);
    return path;
}

// Copies path into the chooser buffer when it fits with its NUL. A choice that
// does not fit is refused out loud: silence would look like a cancel.
bool storeChoice(char* buffer, gchar* path) {
    if (path == nullptr) return false;
    std::size_t length = std::strlen(path);
    bool fits = length < chooserBufferSize;
    if (fits) std::memcpy(buffer, path, length + 1);
    // The box's text is fixed: the reason goes to the debug line.
    if (!fits)
        std::fprintf(stdout, "debug: choice not kept (path of %zu characters, at most %zu): %s\n", length,
                     chooserBufferSize - 1, path);
    g_free(path);
    if (!fits) showBox(loadFailedText, loadFailedTitle);
    return fits;
}

}  // namespace

void showMessageBox(const char* text, const char* title) {
    if (!gtkReady()) {
        std::fprintf(stderr, "%s: %s\n", title, text);
        return;
    }
    showBox(text, title);
}

bool chooseTextureFile(char* buffer) {
    if (!gtkReady()) return false;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        "Open Texture", nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel", GTK_RESPONSE_CANCEL,
        "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    // The first filter is the one in force when the dialog opens.
    addFilter(dialog, "Uncompressed TGA files (*.tga)", {"tga"});
    addFilter(dialog, "Images (*.png, *.jpg, ...)", {"png", "jpg", "jpeg", "gif", "bmp", "tif", "tiff", "webp", "tga"});
    startFrom(GTK_FILE_CHOOSER(dialog), buffer);
    keepAboveActiveWindow(dialog);

    // The loader alone opens the choice: it knows a FIFO from a file without
    // waiting on it.
    return storeChoice(buffer, runChooser(dialog));
}

bool chooseTextureFolder(char* buffer) {
    if (!gtkReady()) return false;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        "Select Texture Path", nullptr, GTK_FILE_CHOOSER_ACTION_SELECT_FOLDER, "_Cancel",
        GTK_RESPONSE_CANCEL, "_Select", GTK_RESPONSE_ACCEPT, nullptr);
    startFrom(GTK_FILE_CHOOSER(dialog), "");
    keepAboveActiveWindow(dialog);
    return storeChoice(buffer, runChooser(dialog));
}

bool chooseOpenFile(const char* title, const SaveFilter& filter, std::string* path) {
    if (!gtkReady()) return false;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(title, nullptr, GTK_FILE_CHOOSER_ACTION_OPEN, "_Cancel",
                                                    GTK_RESPONSE_CANCEL, "_Open", GTK_RESPONSE_ACCEPT, nullptr);
    addFilter(dialog, filter.name, {filter.extension});
    startFrom(GTK_FILE_CHOOSER(dialog), "");
    keepAboveActiveWindow(dialog);
    gchar* chosen = runChooser(dialog);
    if (chosen == nullptr) return false;
    *path = chosen;
    g_free(chosen);
    return true;
}

bool chooseSaveFile(const char* title, const char* suggestedName, const SaveFilter* filters, int filterCount,
                    std::string* path, int* filter) {
    if (!gtkReady()) return false;
    GtkWidget* dialog = gtk_file_chooser_dialog_new(title, nullptr, GTK_FILE_CHOOSER_ACTION_SAVE, "_Cancel",
                                                    GTK_RESPONSE_CANCEL, "_Save", GTK_RESPONSE_ACCEPT, nullptr);
    GtkFileChooser* chooser = GTK_FILE_CHOOSER(dialog);
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    GtkFileFilter* offered[4] = {};
    filterCount = std::min(filterCount, 4);
    for (int f = 0; f < filterCount; ++f) {
        offered[f] = addFilter(dialog, filters[f].name, {filters[f].extension});
        g_object_set_data(G_OBJECT(offered[f]), "extension", const_cast<char*>(filters[f].extension));
    }
    startFrom(chooser, saveStartFolder().c_str());
    gtk_file_chooser_set_current_name(chooser, suggestedName);
    g_signal_connect(dialog, "notify::filter", G_CALLBACK(filterChanged), nullptr);
    keepAboveActiveWindow(dialog);
    *filter = 0;
    gchar* chosen = nullptr;
    if (runModal(dialog) == GTK_RESPONSE_ACCEPT) {
        chosen = gtk_file_chooser_get_filename(chooser);
        GtkFileFilter* inForce = gtk_file_chooser_get_filter(chooser);
        for (int f = 0; f < filterCount; ++f)
            if (offered[f] == inForce) *filter = f;
    }
    closeDialog(dialog);
    if (chosen == nullptr) return false;
    *path = chosen;
    g_free(chosen);
    return true;
}
