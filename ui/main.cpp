#include "board/game_state.h"

int main() { return game.board.colCount() == BOARD_SIZE ? 0 : 1; }
