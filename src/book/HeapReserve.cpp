#include "HeapReserve.h"

// Before the test below: the C library's headers say which library it is.
#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__) && defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#endif

void HeapReserve::prepare()
{
#if defined(__linux__) && defined(__GLIBC__)
    static bool done = false;
    if (done)
        return;
    done = true;

    constexpr std::size_t kRoom = std::size_t(96) << 20;
    constexpr std::size_t kStep = std::size_t(16) << 20;
    constexpr std::uintptr_t kLargePage = std::uintptr_t(2) << 20;
    // Blocks up to 32 MB come from the heap, not from a mapping of their own that is
    // faulted in and given back each time; the heap's top is not given back to the
    // system when books are closed, and grows in large steps.
    mallopt(M_MMAP_THRESHOLD, 32 << 20); // the most the library allows
    mallopt(M_TRIM_THRESHOLD, 512 << 20);
    mallopt(M_TOP_PAD, 64 << 20);

    // Blocks taken one after another from the heap's end move it once (the pad) and lie
    // side by side; the large-page advice covers the whole pages they span. Freed at
    // once, the room stays with the heap.
    constexpr std::size_t kBlocks = kRoom / kStep;
    void *blocks[kBlocks] = {};
    std::uintptr_t low = UINTPTR_MAX, high = 0;
    for (std::size_t i = 0; i < kBlocks; ++i) {
        blocks[i] = std::malloc(kStep - 64);
        if (!blocks[i])
            break;
        const auto at = reinterpret_cast<std::uintptr_t>(blocks[i]);
        low = std::min(low, at);
        high = std::max(high, at + kStep - 64);
    }
    const std::uintptr_t start = (low + kLargePage - 1) & ~(kLargePage - 1);
    const std::uintptr_t end = high & ~(kLargePage - 1);
    if (high > low && end > start && end - start <= kRoom + kStep)
        madvise(reinterpret_cast<void *>(start), end - start, MADV_HUGEPAGE);
    for (void *block : blocks)
        std::free(block);
#endif
}
