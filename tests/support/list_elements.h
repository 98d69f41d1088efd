// SPDX-License-Identifier: MIT
// A list's elements in order, read by position as the game's readers do.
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
