// SPDX-License-Identifier: MIT
#include "ai/search.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <utility>
#include <vector>

#include "ai/candidates.h"
#include "ai/kept_maps.h"
#include "board/point_set.h"
#include "tests/support/console_redirect.h"
#include "tests/support/game_script.h"
#include "tests/support/plain_search.h"
#include "tests/support/positions.h"
#include "tests/support/trial_stone.h"

namespace {

struct Result {
    int cell;
    int score;
    std::string trace;
    BoardCopy after;

    std::pair<int, int> cellAndScore() const { return {cell, score}; }
};

using CellAndScore = std::pair<int, int>;

// One player stone at (4, 4), no computer point, the counters exact.
void placeOnePlayerStone() {
    game.board.at(44) = 1;
    game.playerCount = 1;
}

template <typename Search>
Result runWithin(Search search, int ply, int maxPly, int alpha, int beta) {
    const ConsoleRedirect log(ConsoleTarget::CAPTURE);
    SearchContext context;
    context.maxPly = maxPly;
    Result result{};
    result.cell = search(ply, context, result.score, alpha, beta);
    result.trace = log.text();
    result.after = BoardCopy::take();
    return result;
}

template <typename Search>
Result run(Search search, int ply, int maxPly) {
    return runWithin(search, ply, maxPly, -SEARCH_INFINITY, SEARCH_INFINITY);
}

class Search : public testing::Test {
   protected:
    void SetUp() override { resetGame(); }
};

TEST_F(Search, LeavesAreWorthTheCounters) {
    game.board.at(44) = 1;
    game.playerCount = 7;
    game.computerTally = -3;
    EXPECT_EQ(run(searchMove, 3, 3).cellAndScore(), (CellAndScore{0, 4}));
    EXPECT_EQ(run(searchMove, 4, 4).cellAndScore(), (CellAndScore{0, 3}));
}

// [LEAF]: on any board, a search that starts at its last ply is a leaf,
// worth the counters alone (less the discount of the defend search's depth).
TEST_F(Search, ALeafIsWorthTheCountersOnAnyBoard) {
    std::mt19937 random(2611);
    for (int round = 0; round < 200; ++round) {
        randomBoard(random, 0.1 + 0.8 * (round % 5) / 5.0);
        const int maxPly = 2 + round % 4;
        const Result leaf = run(searchMove, maxPly, maxPly);
        const int counters = game.playerCount + game.computerTally;
        ASSERT_EQ(leaf.cellAndScore(), (CellAndScore{0, leafValue(maxPly, counters)}))
            << "round " << round;
        ASSERT_EQ(leaf.score, counters - (maxPly == 4 ? 1 : 0)) << "round " << round;
    }
}

// [NO_MOVES]: a side with no empty point beside its points has no candidate,
// and its node is worth the counters alone (less one where the computer is to
// move), whatever else the board holds.
TEST_F(Search, ANodeWithoutCandidatesIsWorthTheCountersOnAnyBoard) {
    std::mt19937 random(2612);
    for (int round = 0; round < 200; ++round) {
        randomBoard(random, 0.2 + 0.6 * (round % 4) / 4.0);
        const int ply = round % 4;
        const int side = ply % 2 == 1 ? SIDE_PLAYER : SIDE_COMPUTER;
        const int other = side == SIDE_PLAYER ? -1 : 1;
        const BoardSets sets = BoardSets::read(game.board);
        for (PointSet near = candidatePoints(sets.of(side), sets.empty); !near.empty();
             near.removeLowest())
            game.board.at(near.lowest()) = other;
        const int counters = game.playerCount + game.computerTally;
        const Result node = run(searchMove, ply, ply + 3);
        ASSERT_EQ(node.cellAndScore(), (CellAndScore{0, valueWithoutCandidates(side, counters)}))
            << "round " << round;
        ASSERT_EQ(node.score, counters - (side == SIDE_COMPUTER ? 1 : 0)) << "round " << round;
    }
}

// [SIGN]: the search reads only whose each point is: a board whose stones
// carry other magnitudes of the same signs gives the same cell, value and
// trace.
TEST_F(Search, OnlyTheSignsOfTheCellsAreRead) {
    std::mt19937 random(2613);
    std::uniform_int_distribution<int> magnitude(1, 9);
    for (int round = 0; round < 60; ++round) {
        randomBoard(random, 0.3 + 0.6 * (round % 3) / 3.0);
        const BoardCopy ones = [] {
            BoardCopy copy = BoardCopy::take();
            for (int& cell : copy.cells)
                cell = (cell > 0) - (cell < 0);
            return copy;
        }();
        for (const auto& [ply, maxPly] : {std::pair{0, 3}, std::pair{1, 4}}) {
            ones.restore();
            const Result plain = run(searchMove, ply, maxPly);
            for (int i = 0; i < BOARD_POINTS; ++i) {
                const int cell = game.board.at(i);
                if (cell != 0) game.board.at(i) = cell * magnitude(random);
            }
            const Result scaled = run(searchMove, ply, maxPly);
            ASSERT_EQ(scaled.cellAndScore(), plain.cellAndScore()) << "round " << round;
            ASSERT_EQ(scaled.trace, plain.trace) << "round " << round;
        }
    }
}

TEST_F(Search, ASideWithoutCandidatesIsWorthTheCountersLessOneForTheComputer) {
    placeOnePlayerStone();
    EXPECT_EQ(run(searchMove, 0, 3).cellAndScore(), (CellAndScore{0, 0}));

    for (int i = 0; i < BOARD_POINTS; ++i)
        game.board.at(i) = i < 50 ? 1 : -1;
    game.playerCount = 50;
    game.computerTally = -50;
    EXPECT_EQ(run(searchMove, 1, 4).score, 0);
    EXPECT_EQ(run(searchMove, 2, 4).score, -1);
}

TEST_F(Search, EqualValuesKeepTheEarliestCandidate) {
    // One stone and no computer point: every defending trial is worth the same.
    placeOnePlayerStone();
    EXPECT_EQ(run(searchMove, 1, 4).cellAndScore(), (CellAndScore{33, 1}));
}

int sideAt(int ply) {
    return ply % 2 == 1 ? SIDE_PLAYER : SIDE_COMPUTER;
}

// The value of the leaf that the trial of the side at `ply` on `cell` leads
// to, in a search to ply + 1: the stone played through the move protocol,
// with the magnitude a trial stone carries, its weight and a loop's bonus
// added, the counters as the leaf finds them.
int leafChildValue(int ply, int cell) {
    const int side = sideAt(ply);
    const TrialStone trial(side, cell, side == SIDE_PLAYER ? ply + 1 : -(ply + 1));
    addToCounters(stoneWeight(side));
    if (trial.play.closedLoop) addToCounters(loopBonus(ply));
    return leafValue(ply + 1, game.playerCount + game.computerTally);
}

// [TIES]: a node whose children are leaves, searched without bounds, takes the
// earliest of its candidates whose value is best, each child's value found
// from the move protocol on its own.
TEST_F(Search, TheEarliestOfTheBestChildrenStaysOnRandomPositions) {
    std::mt19937 random(2614);
    int laterTies = 0;
    for (int round = 0; round < 300; ++round) {
        randomBoard(random, 0.2 + 0.7 * (round % 6) / 6.0);
        const int ply = round % 4;
        const int side = sideAt(ply);
        const BoardSets sets = BoardSets::read(game.board);
        const PointSet candidates = candidatePoints(sets.of(side), sets.empty);
        if (candidates.empty()) continue;
        int bestCell = -1;
        int bestValue = 0;
        int best = 0;  // how many children have the best value
        for (PointSet left = candidates; !left.empty(); left.removeLowest()) {
            const int value = leafChildValue(ply, left.lowest());
            const bool better = side == SIDE_PLAYER ? value > bestValue : value < bestValue;
            if (bestCell < 0 || better) {
                bestCell = left.lowest();
                bestValue = value;
                best = 0;
            }
            best += value == bestValue;
        }
        ASSERT_EQ(run(searchMove, ply, ply + 1).cellAndScore(), (CellAndScore{bestCell, bestValue}))
            << "round " << round;
        laterTies += best >= 2 && bestCell != candidates.lowest();
    }
    EXPECT_GT(laterTies, 20);
}

// [BOUNDS] and [STOPS]: a node tests only the bound it was handed for its side
// (alpha where it maximises, beta where it minimises).  Moved further in, that
// bound stops it no later, so its value moves only towards its first child's:
// down where it maximises, up where it minimises, to the first child itself at
// the far end.  Its children, leaves or frontier nodes, do not depend on that
// bound.  At every bound it answers as the plain search; and where its
// children are leaves the other bound, which it only moves, changes nothing.
TEST_F(Search, TheTestedBoundStopsANodeNoLaterTheFurtherInItLies) {
    std::mt19937 random(2615);
    std::uniform_int_distribution<int> otherBound(-150, 150);
    int stopsEarlier = 0;
    for (int round = 0; round < 120; ++round) {
        randomBoard(random, 0.4 + 0.5 * (round % 5) / 5.0);
        const int ply = round % 4;
        const bool maximising = sideAt(ply) == SIDE_PLAYER;
        const BoardSets sets = BoardSets::read(game.board);
        const PointSet candidates = candidatePoints(sets.of(sideAt(ply)), sets.empty);
        if (candidates.empty()) continue;
        for (const int maxPly : {ply + 1, ply + 2}) {
            const std::string where =
                "round " + std::to_string(round) + " to ply " + std::to_string(maxPly);
            // The tested bound from its loosest to its tightest.
            std::vector<int> bounds{-SEARCH_INFINITY};
            for (int bound = -120; bound <= 120; bound += 6)
                bounds.push_back(bound);
            bounds.push_back(SEARCH_INFINITY);
            if (!maximising) {
                for (int& bound : bounds)
                    bound = -bound;
            }
            int previous = 0;
            for (std::size_t i = 0; i < bounds.size(); ++i) {
                const int alpha = maximising ? bounds[i] : -SEARCH_INFINITY;
                const int beta = maximising ? SEARCH_INFINITY : bounds[i];
                const Result fast = runWithin(searchMove, ply, maxPly, alpha, beta);
                const Result plain = runWithin(plainSearch, ply, maxPly, alpha, beta);
                const std::string at = where + " bound " + std::to_string(bounds[i]);
                ASSERT_EQ(fast.cellAndScore(), plain.cellAndScore()) << at;
                ASSERT_EQ(fast.trace, plain.trace) << at;
                if (i == 0) {
                    ASSERT_EQ(fast.cellAndScore(), run(searchMove, ply, maxPly).cellAndScore())
                        << at;
                } else {
                    ASSERT_TRUE(maximising ? fast.score <= previous : fast.score >= previous) << at;
                    stopsEarlier += fast.score != previous;
                }
                previous = fast.score;
                if (i + 1 == bounds.size()) {
                    ASSERT_EQ(fast.cell, candidates.lowest()) << at;
                    if (maxPly == ply + 1) {
                        ASSERT_EQ(fast.score, leafChildValue(ply, candidates.lowest())) << at;
                    }
                }
                if (maxPly == ply + 1) {
                    const int moved = otherBound(random);
                    const Result other =
                        runWithin(searchMove, ply, maxPly, maximising ? alpha : moved,
                                  maximising ? moved : beta);
                    ASSERT_EQ(other.cellAndScore(), fast.cellAndScore())
                        << at << ", other bound " << moved;
                }
            }
        }
    }
    EXPECT_GT(stopsEarlier, 50);
}

TEST_F(Search, TraceOnlyAtTheAttackRootBeforePointSix) {
    // The computer's stone at (7, 0) makes point 6 its candidate.
    setBoard(R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . x . o . .
    )");
    game.playerCount = 1;
    game.computerTally = -1;
    EXPECT_EQ(run(searchMove, 0, 3).trace, ".\n");
    EXPECT_EQ(run(searchMove, 1, 4).trace, "");
    // Moved to (7, 7), it leaves point 6 to nobody but the player.
    game.board.at(cellAt(7, 0)) = 0;
    game.board.at(cellAt(7, 7)) = -1;
    EXPECT_EQ(run(searchMove, 0, 3).trace, "");
}

TEST_F(Search, AClosedLoopCountsStoneCaptureAndBonusBeforeTheLeaf) {
    // The player's trial at ply 3 closes the diamond around an empty point:
    // +1 for the stone, +11 for the point, +5 for the loop, then the leaf's -1.
    setBoard(R"(
        o o o o o o o o o o
        o o o o o o o o o o
        o o o o o o o o o o
        o o o o o x o o o o
        o o o o x . x o o o
        o o o o o . o o o o
        o o o o o o o o o o
        o o o o o o o o o o
        o o o o o o o o o o
        o o o o o o o o o o
    )");
    recountCounters();
    const int base = game.playerCount + game.computerTally;
    Result r = run(searchMove, 3, 4);
    EXPECT_EQ(r.cell, 45);
    EXPECT_EQ(r.score, base + 1 + 11 + 5 - 1);
}

void expectSameAsPlain(int ply, int maxPly, const std::string& where);

// Below every trial of a node above the frontier, the frontier node's side
// has no candidate: each child is worth the counters as the trials left them
// (less one when the computer is to move there), the first child's value
// stands for its alike siblings, and the earliest candidate stays.
TEST_F(Search, ChildrenWithoutCandidatesAreWorthTheCountersAsTheTrialsLeftThem) {
    // The player owns nothing.
    const char* const playerOwnsNothing = R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . o . . . .
        . . . . o . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
    )";
    // The player's two stones walled in but for (2, 0), the root's one
    // candidate, after which it has none; and the same in the other colours.
    const char* const playerWalledIn = R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        o o o o . . . . . .
        x x . o . . . . . .
    )";
    const char* const computerWalledIn = R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        x x x x . . . . . .
        o o . x . . . . . .
    )";
    // The player's corner stone with one free neighbour, (1, 0), which the
    // computer can take: searched from ply 4 to 6, where a leaf counts no
    // less, the child that takes it leaves the player without candidates and
    // is worth one less than the others.
    const char* const playerOneFreePoint = R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        o o . . . . . . . .
        x . . . . . . . . .
    )";
    // The player's corner stone whose one free neighbour, (1, 0), is its one
    // candidate: searched from ply 3 to 6, its stone there gives it the
    // candidates (2, 0) and (2, 1), which none of its stones had before.
    const char* const playerNewCandidates = R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        o o . . . . . . . .
        x . . . . . . . . .
    )";
    // The values: the counters, 1 for each player's trial, less 1 for each
    // computer's trial and for the computer left without candidates.
    const struct {
        const char* name;
        const char* picture;
        int playerCount, computerTally;
        int ply, maxPly;
        CellAndScore answer;
    } cases[] = {
        {"from ply 2, the player owning nothing", playerOwnsNothing, 20, -3, 2, 4, {33, 16}},
        {"the defend search, the player walled in", playerWalledIn, 12, -5, 1, 4, {2, 7}},
        {"the attack search, the computer walled in", computerWalledIn, 5, -12, 0, 3, {2, -8}},
        {"from ply 4 to 6, its last candidate taken", playerOneFreePoint, 1, -2, 4, 6, {1, -2}},
        {"from ply 3 to 6, new candidates", playerNewCandidates, 2, -2, 3, 6, {1, 1}},
    };
    for (const auto& c : cases) {
        resetGame();
        setBoard(c.picture);
        game.playerCount = c.playerCount;
        game.computerTally = c.computerTally;
        EXPECT_EQ(run(searchMove, c.ply, c.maxPly).cellAndScore(), c.answer) << c.name;
        expectSameAsPlain(c.ply, c.maxPly, c.name);
    }
    // The player walled in again, and far off three stones of the computer
    // around (7, 5), which its stone on (7, 4) encloses: where that loop can
    // be closed, no node is worth its first child unplayed, and the alike
    // trials take the value that a child without candidates hands up (the
    // counters high enough that every child is worth more than nothing).
    resetGame();
    setBoard(R"(
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . o . .
        . . . . . . o . o .
        . . . . . . . . . .
        . . . . . . . . . .
        . . . . . . . . . .
        o o o o . . . . . .
        x x . o . . . . . .
    )");
    game.playerCount = 60;
    game.computerTally = -8;
    expectSameAsPlain(1, 4, "the defend search, the player walled in, a loop of the computer's");
}

// Positions whose searches take the rarer paths, each held to the plain
// search and to itself with its shortcuts off.
TEST_F(Search, RarePathsAsThePlainSearch) {
    const struct {
        const char* name;
        const char* picture;
        int ply, maxPly;
    } cases[] = {
        // The computer's open diamond around (1, 1), which its stone on
        // (1, 0) closes, taking the player's trial stone there: the player's
        // map after that capture must lack it, else its stones on (0, 0),
        // (0, 2) and (2, 2) would be one chain through it, and (1, 3) would
        // close a loop around the computer's (1, 2).
        {"a capture of the trial stone two plies up", R"(
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            x o x . . . . . . .
            o . o . . . . . . .
            x . . . . . . . . .
        )",
         1, 4},
        // The computer's open diamond around (1, 3), which its stone on
        // (1, 2) closes, taking the empty (1, 3): the player's frontier child
        // must lack that point, where after the player's (1, 1) its stone
        // would close a loop.
        {"a frontier child after a capture of empty points", R"(
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
            . o . . . . . . . .
            o . o . . . . . . .
            x . x . . . . . . .
            . . . . . . . . . .
            . . . . . . . . . .
        )",
         1, 4},
    };
    for (const auto& c : cases) {
        resetGame();
        setBoard(c.picture);
        recountCounters();
        expectSameAsPlain(c.ply, c.maxPly, c.name);
    }
}

// Compares the game's search with the plain one, trial by trial, and with
// itself with its shortcuts switched off in every combination: each shortcut
// changes only the work done.  (The settled node and the alike trials read
// the frontier plan, which a node above the frontier makes for whichever of
// the three is on, so every combination of those is one the search runs; the
// capture maps serve frontier nodes that the frontier shortcut plans, so
// without it they change nothing, and those combinations are left out.)
void expectSameAsPlain(int ply, int maxPly, const std::string& where) {
    const BoardCopy before = BoardCopy::take();
    Result fast = run(searchMove, ply, maxPly);
    ASSERT_TRUE(fast.after == before) << where << ": the search must leave the position as it was";
    Result plain = run(plainSearch, ply, maxPly);
    ASSERT_EQ(fast.cell, plain.cell) << where;
    ASSERT_EQ(fast.score, plain.score) << where;
    ASSERT_EQ(fast.trace, plain.trace) << where;
    // Every combination of the switches but all on, which `fast` is.
    for (int on = 0; on < 15; ++on) {
        const SearchShortcuts off{(on & 1) != 0, (on & 2) != 0, (on & 4) != 0, (on & 8) != 0};
        if (!off.frontier && off.captureMaps) continue;
        const auto withOff = [off](int p, SearchContext& context, int& score, int a, int b) {
            return searchMoveWith(off, p, context, score, a, b);
        };
        const Result slow = run(withOff, ply, maxPly);
        const std::string which = where + (off.frontier ? "" : ", frontier shortcut off") +
                                  (off.alikeTrials ? "" : ", alike trials off") +
                                  (off.settledNode ? "" : ", settled node off") +
                                  (off.captureMaps ? "" : ", capture maps off");
        ASSERT_TRUE(slow.after == before) << which;
        ASSERT_EQ(slow.cell, fast.cell) << which;
        ASSERT_EQ(slow.score, fast.score) << which;
        ASSERT_EQ(slow.trace, fast.trace) << which;
    }
}

TEST(SearchAgreement, SameAsThePlainSearchAndWithoutShortcutsOnRandomPositions) {
    std::mt19937 random(4242);
    for (int round = 0; round < 240; ++round) {
        // Crowded boards keep the plain search quick; sparse ones are in the games below.
        randomBoard(random, 0.55 + 0.4 * (round % 6) / 6.0);
        const std::string where = "round " + std::to_string(round);
        expectSameAsPlain(1, 4, where + " defend");
        expectSameAsPlain(0, 3, where + " attack");
        expectSameAsPlain(2, 4, where + " from ply 2");
    }
}

// A sparse random board with one side's ring, open at one or two points, around
// a roomy inside that holds some stones of both sides: the other side's
// stones there, away from the ring, are what a loop closed later would take.
void ringBoard(std::mt19937& random) {
    randomBoard(random, 0.25);
    const int side = random() % 2 ? 1 : -1;
    const int cols = 5 + random() % 5, rows = 5 + random() % 5;
    const int left = random() % (BOARD_SIZE + 1 - cols);
    const int bottom = random() % (BOARD_SIZE + 1 - rows);
    std::vector<int> ring;
    for (int c = left; c < left + cols; ++c) {
        for (int r = bottom; r < bottom + rows; ++r) {
            const int cell = cellAt(c, r);
            if (c == left || c == left + cols - 1 || r == bottom || r == bottom + rows - 1) {
                game.board.at(cell) = side;
                ring.push_back(cell);
            } else {
                game.board.at(cell) = random() % 5 == 0 ? -side : random() % 6 == 0 ? side : 0;
            }
        }
    }
    for (int gaps = 1 + random() % 2; gaps > 0; --gaps)
        game.board.at(ring[random() % ring.size()]) = 0;
}

// The first empty point from `from` on, round the board, beside a stone of
// `side` (1 the player's, -1 the computer's); -1 where there is none.
int emptyBesideFrom(int from, int side) {
    for (int i = 0; i < BOARD_POINTS; ++i) {
        const int cell = (from + i) % BOARD_POINTS;
        if (game.board.at(cell) != 0) continue;
        for (PointSet near = PointSet::block(cell); !near.empty(); near.removeLowest()) {
            if (game.board.at(near.lowest()) == side) return cell;
        }
    }
    return -1;
}

TEST(SearchAgreement, SameAsThePlainSearchAndWithoutShortcutsAroundRings) {
    std::mt19937 random(77);
    for (int round = 0; round < 200; ++round) {
        ringBoard(random);
        const std::string where = "ring round " + std::to_string(round);
        expectSameAsPlain(1, 4, where + " defend");
        expectSameAsPlain(0, 3, where + " attack");
        expectSameAsPlain(2, 4, where + " from ply 2");
    }
}

// The maps that the store keeps, after a search, answer as maps of the
// board's stones made afresh: the same loops and the same enclosures.
void expectKeptMapsOfTheBoard(const std::string& where) {
    const BoardSets sets = BoardSets::read(game.board);
    for (const int side : {SIDE_PLAYER, SIDE_COMPUTER}) {
        ChainMap& kept = search_parts::keptMaps.of(side, sets.of(side));
        ChainMap fresh(sets.of(side));
        const PointSet closing = fresh.closingAmong(sets.empty);
        ASSERT_EQ(kept.closingAmong(sets.empty), closing) << where << ": side " << side;
        for (PointSet left = closing; !left.empty(); left.removeLowest()) {
            const int cell = left.lowest();
            ASSERT_EQ(kept.enclosureThrough(cell), fresh.enclosureThrough(cell))
                << where << ": the kept enclosure at " << cell << " of side " << side;
        }
    }
}

// A side's kept map is its stones': other stones of that side make it again,
// with nothing it found before, the same stones keep it, and the other
// side's stays.
TEST(SearchAgreement, KeptMapsAreThoseOfTheStonesTheyAreKeptBy) {
    using search_parts::keptMaps;
    forgetKeptMaps();
    // The diamond closes at (5, 4) around (5, 5); open at the top it does not.
    const PointSet open = PointSet::single(cellAt(4, 5)) | PointSet::single(cellAt(6, 5));
    const PointSet diamond = open | PointSet::single(cellAt(5, 6));
    const int closing = cellAt(5, 4);
    const PointSet inside = PointSet::single(cellAt(5, 5));
    const PointSet corner = PointSet::single(cellAt(9, 9));
    keptMaps.of(SIDE_COMPUTER, corner);
    EXPECT_EQ(keptMaps.of(SIDE_PLAYER, diamond).enclosureThrough(closing), inside);
    EXPECT_EQ(keptMaps.of(SIDE_PLAYER, diamond).enclosureThrough(closing), inside);
    EXPECT_FALSE(keptMaps.of(SIDE_PLAYER, open).closesLoopAt(closing));
    EXPECT_TRUE(keptMaps.of(SIDE_PLAYER, open).enclosureThrough(closing).empty());
    EXPECT_EQ(keptMaps.of(SIDE_COMPUTER, corner).chainThrough(cellAt(8, 8)),
              corner | PointSet::single(cellAt(8, 8)));
    EXPECT_EQ(keptMaps.of(SIDE_PLAYER, diamond).enclosureThrough(closing), inside);
    forgetKeptMaps();
}

// The kept maps (ai/kept_maps.h) are keyed by each side's stones: a search
// after others, of other positions and other games, must find what a search
// that keeps nothing finds.  Positions come in runs that change one side's
// stones by a stone and keep the other's, the case in which a side's kept map
// stays and the other's is made again, with new games between them; the
// store is never forgotten in between, so every search meets what the
// searches before it kept, and each is held to the plain search.
TEST(SearchAgreement, SameWhateverTheKeptMapsHoldFromEarlierSearches) {
    std::mt19937 random(2027);
    forgetKeptMaps();
    for (int round = 0; round < 120; ++round) {
        if (round % 7 == 0) resetGame();
        if (round % 2 == 0) {
            ringBoard(random);
        } else {
            randomBoard(random, 0.55 + 0.4 * (round % 6) / 6.0);
        }
        recountCounters();
        for (int step = 0; step < 6; ++step) {
            const std::string where =
                "kept round " + std::to_string(round) + " step " + std::to_string(step);
            for (const auto& [ply, maxPly] : {std::pair{1, 4}, std::pair{0, 3}, std::pair{2, 4}}) {
                // The alike trials off, more nodes ask the kept maps.
                const auto search = [&](int p, SearchContext& context, int& score, int a, int b) {
                    return searchMoveWith({true, step % 2 == 0, true}, p, context, score, a, b);
                };
                const Result kept = run(search, ply, maxPly);
                expectKeptMapsOfTheBoard(where);
                const Result plain = run(plainSearch, ply, maxPly);
                ASSERT_EQ(kept.cell, plain.cell) << where << " from ply " << ply;
                ASSERT_EQ(kept.score, plain.score) << where << " from ply " << ply;
                ASSERT_EQ(kept.trace, plain.trace) << where << " from ply " << ply;
            }
            // One side gains a stone beside its own, as between one answer
            // and the next, where the next searches ask about its chains.
            const int side = step % 2 == 0 ? 1 : -1;
            const int empty = emptyBesideFrom(random() % BOARD_POINTS, side);
            if (empty < 0) break;
            game.board.at(empty) = side;
        }
    }
    forgetKeptMaps();
}

TEST(SearchAgreement, SameAsThePlainSearchAndWithoutShortcutsInTheRecordedGames) {
    for (const char* name : {"capture", "c01", "game04"}) {
        const std::vector<ScriptEvent> events = fixtureScript(name);
        const ConsoleRedirect quiet(ConsoleTarget::DISCARD);
        resetGame();
        ScriptReplay replay(events);
        while (replay.toNextAnswer()) {
            const std::string where =
                std::string(name) + " answer " + std::to_string(replay.answerIndex());
            expectSameAsPlain(1, 4, where + " defend");
            expectSameAsPlain(0, 3, where + " attack");
            replay.answer();
        }
    }
}

}  // namespace
