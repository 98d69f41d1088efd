// SPDX-License-Identifier: MIT
#include "rules/seeds.h"

namespace {

constexpr std::array<unsigned short, BLOCK_PATTERNS> seedsOfEveryBlock() {
    std::array<unsigned short, BLOCK_PATTERNS> table{};
    for (unsigned block = 0; block < BLOCK_PATTERNS; ++block)
        table[block] = static_cast<unsigned short>(seedsOf(block & ~blockBit(SELF)));
    return table;
}

// The positions of a block that touch each position, itself left out.
constexpr std::array<unsigned, BLOCK_POSITIONS> TOUCHING = [] {
    std::array<unsigned, BLOCK_POSITIONS> touching{};
    for (int j = 0; j < BLOCK_POSITIONS; ++j) {
        for (int k = 0; k < BLOCK_POSITIONS; ++k) {
            const int dr = blockRowOffset(j) - blockRowOffset(k);
            const int dc = blockColumnOffset(j) - blockColumnOffset(k);
            if (dr >= -1 && dr <= 1 && dc >= -1 && dc <= 1 && j != k) touching[j] |= blockBit(k);
        }
    }
    return touching;
}();

// The groups of a block's points, the point itself left out: a group grows
// from the lowest point left through the points it touches until it grows no
// more, then the next one.
constexpr unsigned char groupsOf(unsigned block) {
    const unsigned owned = block & (BLOCK_PATTERNS - 1) & ~blockBit(SELF);
    unsigned char groups = 0;
    for (unsigned left = owned; left != 0; ++groups) {
        unsigned group = left & (~left + 1);
        for (unsigned before = 0; before != group;) {
            before = group;
            for (int k = 0; k < BLOCK_POSITIONS; ++k) {
                if ((before & blockBit(k)) != 0) group |= TOUCHING[k] & owned;
            }
        }
        left &= ~group;
    }
    return groups;
}

constexpr std::array<unsigned char, BLOCK_PATTERNS> groupsOfEveryBlock() {
    std::array<unsigned char, BLOCK_PATTERNS> table{};
    for (unsigned block = 0; block < BLOCK_PATTERNS; ++block)
        table[block] = groupsOf(block);
    return table;
}

}  // namespace

constexpr std::array<unsigned short, BLOCK_PATTERNS> SEEDS_OF_BLOCK = seedsOfEveryBlock();
constexpr std::array<unsigned char, BLOCK_PATTERNS> GROUPS_OF_BLOCK = groupsOfEveryBlock();

// Every group has its seed but the one of N and E without W and S.
static_assert([] {
    for (unsigned block = 0; block < BLOCK_PATTERNS; ++block) {
        const bool unseeded =
            (block & (blockBit(N) | blockBit(E))) == (blockBit(N) | blockBit(E)) &&
            (block & (blockBit(W) | blockBit(S))) == 0;
        if (GROUPS_OF_BLOCK[block] !=
            __builtin_popcount(SEEDS_OF_BLOCK[block]) + (unseeded ? 1 : 0))
            return false;
    }
    return true;
}());
static_assert(SEEDS_OF_BLOCK[blockBit(N) | blockBit(E) | blockBit(SELF)] == 0,
              "N with E alone, the point ignored");
// Each position's step is its neighbour's.
static_assert(BLOCK_STEP[S] == -BOARD_SIZE && BLOCK_STEP[N] == BOARD_SIZE && BLOCK_STEP[E] == 1 &&
              BLOCK_STEP[W] == -1 && BLOCK_STEP[NW] == BOARD_SIZE - 1 && BLOCK_STEP[SELF] == 0);
