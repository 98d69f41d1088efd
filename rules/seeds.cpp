// SPDX-License-Identifier: MIT
#include "rules/seeds.h"

namespace {

// The scan positions of a block's bits: bit 3 * (dr + 1) + (dc + 1) of a
// block is the point at scan position 3 * (dc + 1) + (dr + 1).
constexpr unsigned scanOrder(unsigned block) {
    unsigned own = 0;
    for (int dr = 0; dr < 3; ++dr) {
        for (int dc = 0; dc < 3; ++dc) {
            if ((block & (1u << (3 * dr + dc))) != 0) own |= scanBit(3 * dc + dr);
        }
    }
    return own;
}
static_assert(scanOrder(1u << 1) == scanBit(S) && scanOrder(1u << 3) == scanBit(W));
static_assert(scanOrder(1u << 8) == scanBit(NE) && scanOrder(1u << 6) == scanBit(NW));

constexpr std::array<unsigned short, BLOCK_PATTERNS> seedsOfEveryBlock() {
    std::array<unsigned short, BLOCK_PATTERNS> table{};
    for (unsigned block = 0; block < BLOCK_PATTERNS; ++block)
        table[block] = static_cast<unsigned short>(seedsOf(scanOrder(block) & ~scanBit(SELF)));
    return table;
}

}  // namespace

constexpr std::array<unsigned short, BLOCK_PATTERNS> SEEDS_OF_BLOCK = seedsOfEveryBlock();
static_assert(SEEDS_OF_BLOCK[1u << 5 | 1u << 7 | 1u << 4] == 0,
              "N with E alone, the point ignored");
