// A German locale for tests of number formatting: the system's own when it has
// one, else compiled with localedef into a folder that LOCPATH then names.
#pragma once

#include <string>

// Sets LANG to de_DE.UTF-8 (and LOCPATH where needed) in this process's
// environment, for itself and the programs it starts; unsets LC_ALL and
// LC_NUMERIC. Returns "" or what went wrong.
std::string useGermanLocale();
