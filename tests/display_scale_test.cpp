// The display's scale as GTK reads it: GDK_SCALE, a whole number, first;
// else Xft.dpi over 96; kept within 1 to 4.
#include "display_scale.h"

#include <gtest/gtest.h>

namespace {

struct Setting {
    const char* gdkScale;
    const char* xftDpi;
    float scale;
};

TEST(DisplayScale, ReadFromGdkScaleThenXftDpi) {
    const Setting settings[] = {
        {nullptr, nullptr, 1.0f}, {"2", nullptr, 2.0f},  {nullptr, "192", 2.0f}, {nullptr, "144", 1.5f},
        {"2", "192", 2.0f},       {"1", "192", 1.0f},    {"0", "144", 1.5f},      {"", "144", 1.5f},
        {"1.5", nullptr, 1.0f},   {"two", "96", 1.0f},   {nullptr, "72", 1.0f},   {nullptr, "960", 4.0f},
        {"8", nullptr, 4.0f},     {nullptr, "96x", 1.0f}, {nullptr, "-192", 1.0f}, {nullptr, "nan", 1.0f},
    };
    for (const Setting& s : settings)
        EXPECT_FLOAT_EQ(scaleFromSettings(s.gdkScale, s.xftDpi), s.scale)
            << "GDK_SCALE " << (s.gdkScale ? s.gdkScale : "unset") << ", Xft.dpi " << (s.xftDpi ? s.xftDpi : "unset");
}

}  // namespace
