// SPDX-License-Identifier: MIT
#include "tests/support/trial_stone.h"

#include "board/point_set.h"
#include "rules/chains.h"

// Maps the chains before the stone is placed; undoing writes only journaled cells, so the counters
// and a stone outside the journal stay.
StonePlay playStone(int side, int cell, int value) {
    ChainMap chains(BoardSets::read(game.board).of(side));
    return playStone(side, cell, value, chains);
}

void undoCapture(const CaptureJournal& journal) {
    for (auto* node = journal.head; node != nullptr; node = node->next) {
        game.board.at(node->element.cell) = node->element.previousValue;
    }
}
