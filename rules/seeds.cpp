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

// The groups of a block's points, the point itself left out: each point
// takes the lowest label of the points it touches, until none changes.
constexpr int BLOCK_POINT = 4;  // the point itself, in the middle of its block

constexpr unsigned char groupsOf(unsigned block) {
    int label[9] = {};
    for (int j = 0; j < 9; ++j)
        label[j] = j;
    const auto owned = [block](int j) { return j != BLOCK_POINT && (block & (1u << j)) != 0; };
    for (bool changed = true; changed;) {
        changed = false;
        for (int j = 0; j < 9; ++j) {
            for (int k = 0; k < 9; ++k) {
                const int dr = j / 3 - k / 3;
                const int dc = j % 3 - k % 3;
                const bool touch = dr >= -1 && dr <= 1 && dc >= -1 && dc <= 1 && j != k;
                if (owned(j) && owned(k) && touch && label[k] < label[j]) {
                    label[j] = label[k];
                    changed = true;
                }
            }
        }
    }
    unsigned char groups = 0;
    for (int j = 0; j < 9; ++j)
        groups += static_cast<unsigned char>(owned(j) && label[j] == j);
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
        const unsigned own = scanOrder(block);
        const bool unseeded = (own & (scanBit(N) | scanBit(E))) == (scanBit(N) | scanBit(E)) &&
                              (own & (scanBit(W) | scanBit(S))) == 0;
        if (GROUPS_OF_BLOCK[block] !=
            __builtin_popcount(SEEDS_OF_BLOCK[block]) + (unseeded ? 1 : 0))
            return false;
    }
    return true;
}());
static_assert(SEEDS_OF_BLOCK[1u << 5 | 1u << 7 | 1u << 4] == 0,
              "N with E alone, the point ignored");
