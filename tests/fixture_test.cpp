// Every click script of tests/fixtures replays to its recorded log, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_script.h"

namespace {

class FixtureTest : public testing::TestWithParam<const char*> {};

TEST_P(FixtureTest, ReplayWritesTheRecordedLog) {
    const std::string base = std::string(KVADRIN_FIXTURES) + "/" + GetParam();
    const std::string script = readFile(base + ".txt");
    const std::string expected = readFile(base + ".log");
    ASSERT_FALSE(script.empty()) << base;
    ASSERT_FALSE(expected.empty()) << base;
    EXPECT_EQ(replayScript(parseScript(script)), expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureTest,
                         testing::Values("buttons", "c01", "capture", "game01", "game04", "game10",
                                         "newgame"));

}  // namespace
