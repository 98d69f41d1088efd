// SPDX-License-Identifier: MIT
// Every click script of tests/fixtures replays to its recorded log, byte for byte.
#include <gtest/gtest.h>

#include <string>

#include "tests/support/game_script.h"

namespace {

class FixtureTest : public testing::TestWithParam<const char*> {};

TEST_P(FixtureTest, ReplayWritesTheRecordedLog) {
    const std::string name = GetParam();
    const std::string script = fixtureFile(name + ".txt");
    const std::string expected = fixtureFile(name + ".log");
    ASSERT_FALSE(script.empty()) << name;
    ASSERT_FALSE(expected.empty()) << name;
    EXPECT_EQ(replayScript(parseScript(script)), expected);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, FixtureTest,
                         testing::Values("buttons", "c01", "capture", "game01", "game04", "game10",
                                         "newgame"));

}  // namespace
