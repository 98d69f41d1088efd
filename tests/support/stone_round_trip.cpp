// SPDX-License-Identifier: MIT
#include "tests/support/stone_round_trip.h"

#include <utility>

#include "board/game_state.h"
#include "rules/move.h"
#include "tests/support/plain_rules.h"
#include "tests/support/positions.h"
#include "tests/support/trial_stone.h"

namespace {

// Plays one stone on the global game and compares the outcome with a reference capture worked out
// on a copy of the board. checkStoneRoundTrip makes its copies before the trial starts, then
// journalFault holds the journal against the live board and counters, and plainFault holds both
// against the reference. Each helper returns the first broken rule as text, or an empty string,
// and a later check runs only while that string is empty.
std::string journalFault(const StonePlay& play, const BoardCopy& before, int side, int cell,
                         int value) {
    const int mover = side == SIDE_PLAYER ? 1 : -1;
    std::pair<int, int> counters{before.playerCount, before.computerTally};
    int last = -1;
    for (auto* node = play.journal.head; node != nullptr; node = node->next) {
        const CaptureEntry& entry = node->element;
        // Starting from -1 admits cell 0, and the strict order rejects repeats. The range is
        // tested before the cell indexes the board.
        if (entry.cell <= last || entry.cell >= BOARD_POINTS) {
            return "the journal is in ascending order, each point once";
        }
        last = entry.cell;
        if (game.board.at(entry.cell) != mover) return "a journaled point is the mover's +-1";
        // The stone stood on its point before the capture: a 2 played on an empty point must be
        // journaled as 2, though the earlier copy holds 0 there.
        const int placed = entry.cell == cell ? value : before.cells[entry.cell];
        if (entry.previousValue != placed) {
            return "the journal keeps the value from before the capture";
        }
        const auto [player, computer] = plainTakeWeights(side, placed);
        counters.first += player;
        counters.second += computer;
    }
    if (!play.closedLoop && play.journal.count != 0) return "no journal without a closed loop";
    if (std::pair{game.playerCount, game.computerTally} != counters) {
        return "the counters move by the capture weights of the journaled points";
    }
    return "";
}

// `after` is the position with the stone played, `plainAfter` what the plain
// rules make of the position before it.
std::string plainFault(const StonePlay& play, const BoardCopy& after, const PlainStone& plain,
                       const BoardCopy& plainAfter) {
    if (play.closedLoop != plain.closedLoop) {
        return "the loop test answers as the plain labelled walk";
    }
    size_t i = 0;
    for (auto* node = play.journal.head; node != nullptr; node = node->next, ++i) {
        if (i == plain.taken.size() || !(node->element == plain.taken[i])) {
            return "the capture journals what the plain cell-by-cell capture takes";
        }
    }
    // Catches a journal that ends early: two entries against three taken points leave i at 2.
    if (i != plain.taken.size()) {
        return "the capture journals what the plain cell-by-cell capture takes";
    }
    if (!(after == plainAfter)) return "the capture leaves the board and counters of the plain one";
    return "";
}

}  // namespace

StoneRoundTrip checkStoneRoundTrip(int side, int cell, int value) {
    const BoardCopy before = BoardCopy::take();
    BoardCopy plainAfter = before;
    const PlainStone plain = plainPlayStone(plainAfter, side, cell, value);
    StoneRoundTrip trip;
    {
        const TrialStone trial(side, cell, value);
        trip.captured = trial.play.journal.count != 0;
        trip.fault = journalFault(trial.play, before, side, cell, value);
        if (trip.fault.empty())
            trip.fault = plainFault(trial.play, BoardCopy::take(), plain, plainAfter);
        // Returning here still ends the trial, so the board and counters are restored after a
        // failure too.
        if (!trip.fault.empty()) return trip;
        // The first half of the take-back on its own; the trial repeats it
        // when it ends, which changes nothing more.
        undoCapture(trial.play.journal);
        if (game.board.at(cell) != value) {
            trip.fault = "the journal written back keeps the stone";
            return trip;
        }
    }
    // Compared outside the block because the trial's destructor takes the stone back at the
    // closing brace.
    if (!(BoardCopy::take() == before)) trip.fault = "the stone taken back restores the board";
    return trip;
}
