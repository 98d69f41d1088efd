// SPDX-License-Identifier: MIT
#include "ai/capture_maps.h"

namespace search_parts {

ChainMap& CaptureMaps::of(PointSet stones) {
    // `made` is tested first because reset() leaves the old key, which could still match.
    if (made && key == stones) return map.made();
    key = stones;
    made = true;
    return map.make(stones);
}

CaptureMaps captureMaps;

}  // namespace search_parts
