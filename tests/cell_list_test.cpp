// SPDX-License-Identifier: MIT
#include "board/cell_list.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Exercises the linked lists behind CellQueue and CaptureJournal through their public fields as
// well as their methods. This helper follows the next links from head, so it shows the real order
// of the nodes without going through itemAt and the read position it remembers. The tests build
// short lists with append and prepend, then check that head, cursor, tail and count still agree
// after each change.
std::vector<int> contents(const CellQueue& list) {
    std::vector<int> cells;
    for (auto* node = list.head; node != nullptr; node = node->next)
        cells.push_back(node->element);
    return cells;
}

TEST(CellList, ConstructedListIsEmpty) {
    CellQueue list;
    EXPECT_EQ(list.count, 0);
    EXPECT_EQ(list.head, nullptr);
    EXPECT_EQ(list.cursor, nullptr);
    EXPECT_EQ(list.tail, nullptr);
    // Removing from an empty list must change nothing: count stays 0 rather than dropping to -1.
    list.removeFirst();
    list.clear();
    EXPECT_EQ(list.count, 0);
}

TEST(CellList, ItemAtOnAnEmptyListYieldsAValueInitialisedElement) {
    CellQueue cells;
    EXPECT_EQ(cells.itemAt(0), 0);
    EXPECT_EQ(cells.itemAt(3), 0);
    CaptureJournal journal;
    EXPECT_EQ(journal.itemAt(0), (CaptureEntry{0, 0}));
}

TEST(CellList, AppendKeepsOrderAndCursorAtTheNewNode) {
    CellQueue list;
    list.append(5);
    list.append(7);
    EXPECT_EQ(list.itemAt(0), 5);
    EXPECT_EQ(list.itemAt(1), 7);
    EXPECT_EQ(list.count, 2);
    EXPECT_EQ(list.cursor, list.tail);
    EXPECT_EQ(list.tail->element, 7);
}

TEST(CellList, PrependInsertsBeforeTheHead) {
    CellQueue list;
    list.prepend(4);
    EXPECT_EQ(list.head, list.tail);
    EXPECT_EQ(list.cursor, list.head);
    EXPECT_EQ(list.count, 1);
    list.append(3);
    list.prepend(9);
    EXPECT_EQ(contents(list), (std::vector<int>{9, 4, 3}));
    EXPECT_EQ(list.cursor->element, 9);
    EXPECT_EQ(list.tail->element, 3);
}

TEST(CellList, RemoveFirstMovesACursorThatPointedAtTheHead) {
    CellQueue list;
    list.append(1);
    list.append(2);
    // prepend leaves the cursor on the new head, so the removal below takes away the very node it
    // points at and the cursor must move on to 1.
    list.prepend(0);
    list.removeFirst();
    EXPECT_EQ(contents(list), (std::vector<int>{1, 2}));
    EXPECT_EQ(list.cursor->element, 1);

    CellQueue other;
    other.append(1);
    other.append(2);
    // Here the cursor stands on the tail, 2, after the appends, so removing 1 leaves it alone.
    // Removing the last node then has to null all three pointers.
    other.removeFirst();
    EXPECT_EQ(other.cursor->element, 2);
    other.removeFirst();
    EXPECT_EQ(other.head, nullptr);
    EXPECT_EQ(other.cursor, nullptr);
    EXPECT_EQ(other.tail, nullptr);
    EXPECT_EQ(other.count, 0);
}

TEST(CellList, OutOfRangeIndexYieldsTheHead) {
    CellQueue list;
    list.append(8);
    list.append(9);
    EXPECT_EQ(list.itemAt(-1), 8);
    // Index 2 equals count, the first position past the end.
    EXPECT_EQ(list.itemAt(2), 8);
}

TEST(CellList, AppendAloneIsFirstInFirstOut) {
    CellQueue list;
    for (int i = 0; i < 300; ++i)
        list.append(i);
    for (int i = 0; i < 300; ++i) {
        ASSERT_EQ(list.itemAt(0), i);
        list.removeFirst();
    }
    EXPECT_EQ(list.count, 0);
}

TEST(CellList, ReadingByPositionFollowsInsertionsAndRemovals) {
    // itemAt remembers where it read last; every change at the head must
    // make it start over.
    CellQueue list;
    for (int i = 10; i < 20; ++i)
        list.append(i);
    EXPECT_EQ(list.itemAt(5), 15);
    list.prepend(9);
    // The list is now 9, 10, 11 and so on, so position 5 holds 14; a remembered node from the read
    // above would still give 15.
    EXPECT_EQ(list.itemAt(5), 14);
    list.removeFirst();
    list.removeFirst();
    EXPECT_EQ(list.itemAt(5), 16);
    // Position 2 lies before the last read at 5, which next links alone cannot reach from there.
    EXPECT_EQ(list.itemAt(2), 13);
    list.append(20);
    EXPECT_EQ(list.itemAt(9), 20);
}

TEST(CellList, JournalEntriesKeepBothFields) {
    CaptureJournal journal;
    journal.append({55, 2});
    journal.append({23, -1});
    EXPECT_EQ(journal.itemAt(0), (CaptureEntry{55, 2}));
    EXPECT_EQ(journal.itemAt(1), (CaptureEntry{23, -1}));
}

TEST(CellList, MovedListTakesTheNodes) {
    CellQueue from;
    from.append(1);
    from.append(2);
    CellQueue to = std::move(from);
    EXPECT_EQ(from.count, 0);
    EXPECT_EQ(from.head, nullptr);
    EXPECT_EQ(contents(to), (std::vector<int>{1, 2}));
}

}  // namespace
