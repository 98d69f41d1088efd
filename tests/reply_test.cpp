// SPDX-License-Identifier: MIT
#include "ai/reply.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

#include "ai/turn.h"
#include "tests/support/console_redirect.h"
#include "tests/support/game_script.h"
#include "tests/support/positions.h"

namespace {

// Plays single computer answers on prepared boards and checks the console text, the chosen point
// and the counters together. Each fixture test starts from a reset global `game` with its own
// capture, so state and output do not carry over. Tests that write stones straight into the board
// call recountCounters before the move, because the searches score from the counters. Most then go
// through handlePress, which plays the player's stone and lets the computer answer; the closing
// property test calls computerTurn on random boards instead.
class Reply : public testing::Test {
   protected:
    void SetUp() override { resetGame(); }

    // The answer time differs from run to run, so it is masked to X before whole logs are
    // compared.
    std::string log() const { return maskTimes(capture.text()); }

    const ConsoleRedirect capture{ConsoleTarget::CAPTURE};
};

TEST_F(Reply, FirstReplyOfAGameDefendsByTheFlag) {
    EXPECT_TRUE(handlePress(4, 4, true));
    EXPECT_EQ(log(),
              "??: 4 x 4\n"
              "red:  4 x 4\n"
              "Premyslim.... RED : 1 , BLUE : 0\n"
              "------\n"
              "RED : 1 , BLUE : 0\n"
              "defend : 1    attack : 0\n"
              "Branim se\n"
              "Tah pocitace je 33\n"
              "Souper odpovedel za X milisekund\n");
    // A point's number is ten times its row plus its column: column 3, row 3 is point 33.
    EXPECT_EQ(game.lastComputerCol, 3);
    EXPECT_EQ(game.lastComputerRow, 3);
    EXPECT_EQ(game.computerTally, -1);
    EXPECT_EQ(game.board.at(33), -1);
    // The scores 1 and 0 alone would attack, so the flag made this reply defend; it must be
    // cleared afterwards for later replies to follow the scores.
    EXPECT_FALSE(game.openingDefence);
}

TEST_F(Reply, TheReplyCountsItsOwnStone) {
    // Called on its own, the reply leaves nothing for its caller to count.
    game.board.at(44) = 1;
    recountCounters();
    EXPECT_EQ(computerReply(), 33);
    EXPECT_EQ(game.board.at(33), -1);
    EXPECT_EQ(game.computerTally, -1);
    EXPECT_EQ(game.playerCount, 1);
}

TEST_F(Reply, TheTraceStandsBetweenTheRuleAndTheSecondCountersLine) {
    // Point 7 is column 7, row 0; a computer stone there makes point 6 an attack candidate, which
    // brings out the trace dot.
    game.board.at(7) = -1;
    game.board.at(44) = 1;
    game.openingDefence = false;
    recountCounters();
    EXPECT_TRUE(handlePress(6, 6, true));
    const std::string text = log();
    EXPECT_NE(text.find("Premyslim.... RED : 2 , BLUE : -1\n------\n.\nRED : 2 , BLUE : -1\n"),
              std::string::npos)
        << text;
    // The rule and its newline are 7 characters long. The dots after "Premyslim" are followed by a
    // space, so they cannot match first.
    EXPECT_EQ(text.find(".\n"), text.find("------\n") + 7)
        << "the first trace line follows the rule";
}

// Attack 5 gives |5| + 1 = 6, so defend 6 attacks and defend 7 defends. For -16 against -17 the
// limit is 18, so it attacks.
TEST(Decision, DefendsOnlyWhenThePlayersPointIsWorthMoreByMoreThanOne) {
    struct Case {
        int defendScore, attackScore;
        bool opening, defends;
    } cases[] = {
        {1, 0, true, true},                           // the first reply defends whatever the scores
        {1, 0, false, false},                         // |0| + 1 is not below 1
        {6, 5, false, false},                         // equal: attack
        {7, 5, false, true},   {7, -5, false, true},  // the magnitude of a negative attack
        {6, -5, false, false}, {-16, -17, false, false}, {-40, 2, true, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shouldDefend(c.defendScore, c.attackScore, c.opening), c.defends)
            << c.defendScore << " " << c.attackScore << " " << c.opening;
    }
}

TEST_F(Reply, APlayerStoneThatFillsTheBoardEndsTheGameWithoutAnAnswer) {
    for (int i = 0; i < BOARD_POINTS; ++i)
        game.board.at(i) = i % 2 == 0 ? 1 : -1;
    game.board.at(77) = 0;
    // Marker values: an answer that was wrongly played would overwrite them.
    game.lastComputerCol = 5;
    game.lastComputerRow = 8;
    recountCounters();
    const int tally = game.computerTally;
    EXPECT_TRUE(handlePress(7, 7, true));
    EXPECT_EQ(log(), "??: 7 x 7\nred:  7 x 7\n\nThe game is over.....\n");
    EXPECT_EQ(game.computerTally, tally);
    EXPECT_EQ(game.lastComputerCol, 5);
    EXPECT_EQ(game.lastComputerRow, 8);
}

TEST_F(Reply, AnOccupiedChosenPointGivesWayToTheOtherSearchesPoint) {
    // The computer owns nothing, so its attack search offers point 0, which the
    // player holds; the score rule attacks, and the stone goes to the player's
    // best point instead.
    game.board.at(0) = 1;
    game.openingDefence = false;
    recountCounters();
    EXPECT_TRUE(handlePress(9, 9, true));
    const std::string text = log();
    // Two player stones make the counters 2. The attack search has no candidate and scores 2 - 1 =
    // 1; |1| + 1 is not below 2, so the rule attacks.
    EXPECT_NE(text.find("defend : 2    attack : 1\nUtocim\nTah pocitace je 1\n"), std::string::npos)
        << text;
    EXPECT_EQ(game.board.at(0), 1);
    EXPECT_EQ(game.board.at(1), -1);
    EXPECT_EQ(game.lastComputerCol, 1);
    EXPECT_EQ(game.lastComputerRow, 0);
}

TEST_F(Reply, TheLastEmptyPointFilledByTheComputerEndsTheGame) {
    for (int i = 0; i < BOARD_POINTS; ++i)
        game.board.at(i) = rowOf(i) % 2 == 0 ? 1 : -1;
    // The player takes point 0, which leaves 99 as the computer's only move.
    game.board.at(0) = 0;
    game.board.at(99) = 0;
    game.openingDefence = false;
    recountCounters();
    EXPECT_TRUE(handlePress(0, 0, true));
    const std::string text = log();
    EXPECT_NE(text.find("Tah pocitace je 99\n\nThe game is over.....\nSouper odpovedel za X "
                        "milisekund\n"),
              std::string::npos)
        << text;
    EXPECT_EQ(game.lastComputerCol, 9);
    EXPECT_EQ(game.lastComputerRow, 9);
}

// On any position: the computer plays an empty point, names it, records it,
// and writes the end of the game exactly when no empty point is left.
TEST(ReplyProperties, PlaysAnEmptyPointAndEndsTheGameOnlyOnAFullBoard) {
    std::mt19937 random(31337);
    ConsoleRedirect capture(ConsoleTarget::CAPTURE);
    int endings = 0;
    for (int round = 0; round < 300; ++round) {
        resetGame();
        randomBoard(random, 0.6 + 0.4 * (round % 10) / 10.0);
        int empties = 0;
        for (int i = 0; i < BOARD_POINTS; ++i) {
            if (game.board.at(i) != 0) continue;
            // Every fifth board keeps a single empty point.
            if (round % 5 == 0 && empties > 0) game.board.at(i) = random() % 2 ? 1 : -1;
            // Counted after the possible fill, so in every fifth round the first empty point stays
            // and later ones do not count.
            empties += game.board.at(i) == 0;
        }
        if (empties == 0) continue;
        game.openingDefence = round % 3 == 0;
        const BoardCopy before = BoardCopy::take();
        capture.clear();
        computerTurn();
        const int played = cellAt(game.lastComputerCol, game.lastComputerRow);
        ASSERT_EQ(before.cells[played], 0) << "round " << round;
        ASSERT_LT(game.board.at(played), 0);
        const std::string text = capture.text();
        // The newline ends the number, so point 3 cannot match a printed 33.
        ASSERT_NE(text.find("Tah pocitace je " + std::to_string(played) + "\n"), std::string::npos);
        const bool over = text.find("\n\nThe game is over.....\n") != std::string::npos;
        ASSERT_EQ(over, boardIsFull()) << "round " << round << "\n" << text;
        endings += over;
    }
    // Guards against a vacuous pass: 60 of the 300 rounds are cut to at most one empty point.
    EXPECT_GT(endings, 40);
}

}  // namespace
