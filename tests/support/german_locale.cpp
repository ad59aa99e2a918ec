/*
 * Probes for an installed locale and builds one only if setlocale refuses it; the process's active
 * locale ends as it began, only the environment changes.
 */
#include "german_locale.h"

#include <clocale>
#include <cstdlib>
#include <filesystem>

std::string useGermanLocale() {
    unsetenv("LC_ALL");
    unsetenv("LC_NUMERIC");
    setenv("LANG", "de_DE.UTF-8", 1);
    // Copied, since the next setlocale call may overwrite the returned buffer.
    std::string previous = std::setlocale(LC_ALL, nullptr);
    bool installed = std::setlocale(LC_ALL, "de_DE.UTF-8") != nullptr;
    std::setlocale(LC_ALL, previous.c_str());
    if (installed) return "";
    // Built once per machine, under /tmp, and kept: it takes a few seconds.
    const std::string folder = "/tmp/palvane-locales";
    if (!std::filesystem::exists(folder + "/de_DE.UTF-8/LC_NUMERIC")) {
        std::filesystem::create_directories(folder);
        std::string command = "localedef -i de_DE -f UTF-8 " + folder + "/de_DE.UTF-8 >/dev/null 2>&1";
        // localedef can exit non-zero over mere warnings, so that counts as failure only when
        // LC_NUMERIC is missing too.
        if (std::system(command.c_str()) != 0 && !std::filesystem::exists(folder + "/de_DE.UTF-8/LC_NUMERIC"))
            return "localedef could not build de_DE.UTF-8 (is Debian's locales package installed?)";
    }
    setenv("LOCPATH", folder.c_str(), 1);
    return "";
}
