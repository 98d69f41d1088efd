// SPDX-License-Identifier: MIT
#include "board/match_score.h"

#include <gtest/gtest.h>

#include "board/game_state.h"
#include "tests/support/positions.h"

namespace {

// The state of the match before and after scoring a board with the given counts. The two counts
// add up to 100 when the board is full.
struct ScoreCase {
    const char* name;
    int player, computer;  // the exact counts
    bool overBefore;
    int playerWinsBefore, computerWinsBefore;
    bool overAfter;
    int playerWinsAfter, computerWinsAfter;
    GameResult result;
};

TEST(MatchScore, EndOfGameAndWins) {
    const ScoreCase cases[] = {
        {"player wins", 63, 37, false, 0, 0, true, 1, 0, GameResult::PLAYER_WON},
        {"computer wins", 41, 59, false, 2, 3, true, 2, 4, GameResult::COMPUTER_WON},
        {"draw", 50, 50, false, 1, 1, true, 1, 1, GameResult::DRAW},
        {"counted once", 63, 37, true, 1, 0, true, 1, 0, GameResult::PLAYER_WON},
        {"not full", 40, 37, false, 0, 0, false, 0, 0, GameResult::PLAYER_WON},
        {"tenth win resets", 70, 30, false, 9, 4, true, 0, 0, GameResult::PLAYER_WON},
        {"tenth computer win", 20, 80, false, 3, 9, true, 0, 0, GameResult::COMPUTER_WON},
    };
    for (const ScoreCase& c : cases) {
        resetGame();
        // Fills the cells from 0 upwards, the player's stones first: for 63 and 37, cells 0 to 62
        // get 1 and cells 63 to 99 get -1. "not full" stops after 77 cells and leaves 23 empty.
        for (int i = 0; i < c.player + c.computer; ++i)
            game.board.at(i) = i < c.player ? 1 : -1;
        const PointCounts counts = countPoints(game.board);
        game.gameOver = c.overBefore;
        game.playerWins = c.playerWinsBefore;
        game.computerWins = c.computerWinsBefore;
        scoreFinishedGame(counts);
        EXPECT_EQ(game.gameOver, c.overAfter) << c.name;
        EXPECT_EQ(game.playerWins, c.playerWinsAfter) << c.name;
        EXPECT_EQ(game.computerWins, c.computerWinsAfter) << c.name;
        // The result depends on the counts alone: 40 to 37 gives PLAYER_WON although that game is
        // not over, so it says who won only once gameOver is set.
        EXPECT_EQ(gameResult(counts), c.result) << c.name;
        // The gameOver flag set by the first call is what keeps this one from counting the win
        // again. After a tenth win both totals, the loser's 4 included, are back at 0 and must
        // stay there.
        scoreFinishedGame(counts);  // a later redraw adds nothing
        EXPECT_EQ(game.playerWins, c.playerWinsAfter) << c.name;
        EXPECT_EQ(game.computerWins, c.computerWinsAfter) << c.name;
    }
}

TEST(NewGame, ResetsTheGameAndKeepsTheMatch) {
    resetGame();
    game.board.at(12) = 1;
    game.board.at(40) = -1;
    game.playerCount = 5;
    game.computerTally = -9;
    game.lastPlayerCol = 3;
    game.lastComputerRow = 4;
    game.gameOver = true;
    game.openingDefence = false;
    game.playerWins = 2;
    game.computerWins = 7;
    // The second pass calls newGame on a game that is already new, which must change nothing, the
    // match wins included.
    for (int times = 0; times < 2; ++times) {
        newGame();
        for (int i = 0; i < BOARD_POINTS; ++i)
            ASSERT_EQ(game.board.at(i), 0);
        EXPECT_EQ(game.playerCount, 0);
        EXPECT_EQ(game.computerTally, 0);
        EXPECT_EQ(
            game.lastPlayerCol + game.lastPlayerRow + game.lastComputerCol + game.lastComputerRow,
            0);
        EXPECT_FALSE(game.gameOver);
        EXPECT_TRUE(game.openingDefence);
        EXPECT_EQ(game.playerWins, 2);
        EXPECT_EQ(game.computerWins, 7);
    }
}

TEST(Recount, CountersBecomeTheExactCounts) {
    resetGame();
    // Stones count by sign, not by size: these 37 cells add up to 56 and the 41 after them to -81,
    // yet the counters must become 37 and -41. The computer's tally is kept negative.
    for (int i = 0; i < 37; ++i)
        game.board.at(i) = i % 2 ? 1 : 2;
    for (int i = 37; i < 78; ++i)
        game.board.at(i) = i % 2 ? -1 : -3;
    game.playerCount = 500;
    game.computerTally = 12;
    recountCounters();
    EXPECT_EQ(game.playerCount, 37);
    EXPECT_EQ(game.computerTally, -41);
}

}  // namespace
