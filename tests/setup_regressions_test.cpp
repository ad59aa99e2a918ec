// Every kept input of the setup reader's fuzzer, replayed: each is a whole
// setup that writes out and reads back as itself, or a refusal that says why
// (the sanitizer pass would see anything worse). A name with "truncated" or
// "bad" in it must be refused.
#include "setup_format.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

namespace {

TEST(SetupRegressions, EveryKeptInputIsWholeOrRefusedWithAReason) {
    int replayed = 0;
    for (const auto& entry : std::filesystem::directory_iterator(PALVANE_SETUP_REGRESSIONS)) {
        std::string name = entry.path().filename().string();
        SCOPED_TRACE(name);
        std::ifstream in(entry.path(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        ::Setup read = setupOf(scene);
        std::string reason;
        bool whole = readSetupText(text.str(), "/fuzz", &read, &reason, nullptr);
        bool refused = name.find("truncated") != std::string::npos || name.find("bad") != std::string::npos;
        EXPECT_EQ(whole, !refused) << reason;
        if (whole) {
            ::Setup again = setupOf(scene);
            EXPECT_TRUE(readSetupText(setupText(read, "/fuzz"), "/fuzz", &again, &reason, nullptr)) << reason;
            EXPECT_TRUE(again == read);
        } else {
            EXPECT_FALSE(reason.empty());
        }
        ++replayed;
    }
    EXPECT_GT(replayed, 0);
}

}  // namespace
