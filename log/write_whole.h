// SPDX-License-Identifier: MIT
// One write of a few bytes to a descriptor, carried through: again after a
// signal (EINTR) and after a partial write.  It calls write(2) alone, so a
// signal or an I/O error handler may use it.
#pragma once

#include <cstddef>

// Writes the `length` bytes at `bytes` to `fd`; false when a write fails or
// writes nothing, with errno as it left it.
bool writeWhole(int fd, const char* bytes, std::size_t length);
