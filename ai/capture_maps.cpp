// SPDX-License-Identifier: MIT
#include "ai/capture_maps.h"

namespace search_parts {

ChainMap* CaptureMaps::of(PointSet stones) {
    for (int i = 0; i < count; ++i) {
        if (keys[i] == stones) return &maps[i].made();
    }
    if (count == SIZE) return nullptr;
    keys[count] = stones;
    return &maps[count++].make(stones);
}

CaptureMaps captureMaps;

}  // namespace search_parts
