// SPDX-License-Identifier: MIT
// The heap in use by this program, counted by its own operator new and
// delete, and the resident memory the kernel reports.
//
// The count is exact in every build: plain, under the sanitizers (their
// malloc serves the counted blocks) and under valgrind.  The engine takes its
// heap only through new (list blocks, large grids), so a list block that is
// never returned or a grid left behind shows up here, while a list node that
// is never given back to its free list shows up as blocks that keep coming.
#pragma once

// Bytes handed out by operator new and not yet deleted, as the allocator
// sizes the blocks.
long long heapBytesInUse();

// How many times operator new has been called.
long long heapAllocations();

// A "kB" field of /proc/self/status, such as "VmRSS" or "VmHWM"; -1 when it
// cannot be read.
long statusKilobytes(const char* field);
