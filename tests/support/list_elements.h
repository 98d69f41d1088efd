// SPDX-License-Identifier: MIT
// A list's elements in order, read by position (CellList::itemAt), for the
// tests to compare with the elements they expect.
#pragma once

#include <vector>

#include "board/cell_list.h"

template <typename Element>
std::vector<Element> listElements(const CellList<Element>& list) {
    std::vector<Element> elements;
    for (int i = 0; i < list.count; ++i)
        elements.push_back(list.itemAt(i));
    return elements;
}
