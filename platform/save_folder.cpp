/*
 * Tries the folders in order of preference and returns the home folder unchecked when none passes.
 */
#include "save_folder.h"

#include <glib.h>
#include <unistd.h>

namespace {

bool writable(const char* folder) {
    // Null means no such folder is known. Creating a file needs both write and search permission.
    return folder != nullptr && g_file_test(folder, G_FILE_TEST_IS_DIR) && access(folder, W_OK | X_OK) == 0;
}

}  // namespace

std::string saveStartFolder() {
    gchar* current = g_get_current_dir();
    std::string chosen = current;
    g_free(current);
    if (writable(chosen.c_str())) return chosen;
    const char* pictures = g_get_user_special_dir(G_USER_DIRECTORY_PICTURES);
    if (writable(pictures)) return pictures;
    return g_get_home_dir();
}
