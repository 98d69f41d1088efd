// SPDX-License-Identifier: MIT
#include "rules/move.h"

#include "board/game_state.h"
#include "rules/capture.h"
#include "rules/evaluation.h"

// The chain map holds the side's stones from before this one, so it can still give the walls once
// the board is written; without a loop the journal and taken set stay empty.
StonePlay playStone(int side, int cell, int value, ChainMap& chains) {
    StonePlay play;
    play.closedLoop = chains.closesLoopAt(cell);
    game.board.at(cell) = value;
    if (play.closedLoop) {
        play.taken = enclosedBy(chains.chainThrough(cell));
        play.journal = takeEnclosed(side, play.taken);
    }
    return play;
}

void playMove(int side, int cell) {
    const int value = side == SIDE_PLAYER ? 1 : -1;
    const CounterChange weight = stoneWeight(side);
    ChainMap chains(BoardSets::read(game.board).of(side));
    StonePlay play = playStone(side, cell, value, chains);
    for (auto* node = play.journal.head; node != nullptr; node = node->next) {
        // A point that the capture journals at the new stone itself is counted here and again
        // after the loop.
        addToCounters(weight);
        game.board.at(node->element.cell) = value;
    }
    addToCounters(weight);
}
