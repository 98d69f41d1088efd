// SPDX-License-Identifier: MIT
#include "tests/support/heap_meter.h"

#include <malloc.h>

#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>

namespace {

// Replaces the program's global operator new and delete with versions that count. The forms of new
// lead to countedAllocation and those of delete to countedRelease, which share the two counters
// below; a test reads them before and after the work it measures. statusKilobytes stands apart and
// asks the kernel instead.
long long bytesInUse = 0;
long long allocationCount = 0;

// The allocator's own record of a block's size serves both new and delete, so
// the pointer handed out is the allocator's, and leak checkers see the
// program's pointers to its blocks as they are.
void* countedAllocation(std::size_t size) {
    // Counted before malloc, so a failed request counts as well; releases never lower this number.
    ++allocationCount;
    // malloc(0) may return null, which operator new would take for a failure.
    void* block = std::malloc(size == 0 ? 1 : size);
    // The usable size can exceed the request, so 20 bytes asked for may count as 24;
    // countedRelease subtracts the same measure.
    if (block != nullptr) bytesInUse += static_cast<long long>(malloc_usable_size(block));
    return block;
}

void countedRelease(void* block) {
    if (block == nullptr) return;
    // The size must be read before free, while the block is still valid.
    bytesInUse -= static_cast<long long>(malloc_usable_size(block));
    std::free(block);
}

}  // namespace

void* operator new(std::size_t size) {
    if (void* p = countedAllocation(size)) return p;
    throw std::bad_alloc();
}
void* operator new[](std::size_t size) {
    // Goes through the single-object form, so it counts once and throws the same bad_alloc.
    return operator new(size);
}
void* operator new(std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return countedAllocation(size);
}
void* operator new[](std::size_t size, const std::nothrow_t& /*tag*/) noexcept {
    return countedAllocation(size);
}
void operator delete(void* p) noexcept {
    countedRelease(p);
}
void operator delete[](void* p) noexcept {
    countedRelease(p);
}
void operator delete(void* p, std::size_t /*size*/) noexcept {
    countedRelease(p);
}
void operator delete[](void* p, std::size_t /*size*/) noexcept {
    countedRelease(p);
}
// The language calls this form when a constructor throws inside a nothrow new.
void operator delete(void* p, const std::nothrow_t& /*tag*/) noexcept {
    countedRelease(p);
}
void operator delete[](void* p, const std::nothrow_t& /*tag*/) noexcept {
    countedRelease(p);
}

long long heapBytesInUse() {
    return bytesInUse;
}

long long heapAllocations() {
    return allocationCount;
}

long statusKilobytes(const char* field) {
    std::FILE* status = std::fopen("/proc/self/status", "r");
    if (status == nullptr) return -1;
    const std::size_t length = std::strlen(field);
    char line[256];
    long kilobytes = -1;
    while (std::fgets(line, sizeof line, status) != nullptr) {
        // The colon makes the whole name match: "Vm" does not find the "VmRSS:" line.
        if (std::strncmp(line, field, length) == 0 && line[length] == ':') {
            // strtol skips the blanks before the number and stops at the unit after it.
            kilobytes = std::strtol(line + length + 1, nullptr, 10);
            break;
        }
    }
    std::fclose(status);
    return kilobytes;
}
