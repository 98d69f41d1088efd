// SPDX-License-Identifier: MIT
#include "ai/candidates.h"

PointSet candidatePoints(PointSet own, PointSet empty) {
    // Masking after growing drops occupied points, whichever side holds them.
    return own.grown() & empty;
}
