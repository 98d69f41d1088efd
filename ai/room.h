// SPDX-License-Identifier: MIT
// Room on the stack for a record that a search node makes on some of its
// paths only.
//
// std::optional would do, but this compiler (GCC 12) zeroes the whole of an
// optional's storage when it is made empty, and for a chain map or a frontier
// plan that costs more than most of what a node does.  The record must need
// no destructor, since the room never runs one.
#pragma once

#include <new>
#include <type_traits>
#include <utility>

template <class T>
struct Room {
    static_assert(std::is_trivially_destructible_v<T>);
    alignas(T) unsigned char bytes[sizeof(T)];

    template <class... Args>
    T& make(Args&&... args) {
        return *new (bytes) T(std::forward<Args>(args)...);
    }
    // The record made last; there must be one.
    T& made() { return *std::launder(reinterpret_cast<T*>(bytes)); }
};
