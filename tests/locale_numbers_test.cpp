// Numbers in a German locale once GTK has started: GTK may speak German, but
// every number the panel shows or parses reads as C writes it.
#include "german_locale.h"
#include "gtk_start.h"
#include "headless_panel.h"
#include "scene_state.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cstdio>
#include <string>

namespace {

TEST(LocaleNumbers, AfterGtkStartsInGermanThePanelStillReadsAndWritesAPoint) {
    std::string problem = useGermanLocale();
    ASSERT_EQ(problem, "");
    ASSERT_TRUE(gtkReady());
    EXPECT_EQ(std::string(std::setlocale(LC_MESSAGES, nullptr)).rfind("de_DE", 0), 0u)
        << "GTK's own texts keep the user's language";
    EXPECT_STREQ(std::setlocale(LC_NUMERIC, nullptr), "C");
    char printed[16];
    std::snprintf(printed, sizeof printed, "%.2f", 1.0);
    EXPECT_STREQ(printed, "1.00");

    HeadlessPanel panel;
    scene.backgroundColor[2] = 0.0f;
    panel.frame(2);
    EXPECT_EQ(panel.shownText("blu:"), "0.000");
    panel.doubleClick("blu:");
    panel.key(ImGuiKey_A, true);
    panel.type("0.5");
    panel.key(ImGuiKey_Enter);
    panel.frame(2);
    EXPECT_FLOAT_EQ(scene.backgroundColor[2], 0.5f);
    EXPECT_EQ(panel.shownText("blu:"), "0.500");
}

}  // namespace
