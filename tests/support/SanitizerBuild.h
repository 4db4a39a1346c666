#pragma once

// Built with AddressSanitizer (tools/test-sanitized.sh), a line as long as a book allows
// is read in minutes instead of a second: QTextStream grows its buffer for the line
// many times over, each time by a realloc that glibc does by moving the block's pages
// and the sanitizer's allocator by copying the whole block. The time is the sanitizer's;
// what the reader does is the same in both builds, and the normal build reads such a
// line in every run. The cases that read one are passed over there, each with this
// reason.
namespace sanitizerbuild {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// What the sanitizer's allocator holds besides what a program holds: every block freed
// waits in its quarantine (256 MB) before it is given out again, where glibc reuses or
// moves it at once. A bound on a reader's memory leaves room for it.
inline constexpr unsigned long long kAllocatorRoom = kAddressSanitizer ? 512ULL << 20 : 0;

inline constexpr const char *kLongestLineSkip =
    "Built with AddressSanitizer, whose realloc copies every block that QTextStream grows for the line: "
    "reading the longest line a book holds takes minutes (a second in the normal build, which runs this case).";

} // namespace sanitizerbuild

// Passes the running case over in the sanitized build where it reads up to the longest
// line a book holds.
#define CV_SKIP_LONGEST_LINE_IN_SANITIZED_BUILD(readsLongestLine)                                                  \
    do {                                                                                                           \
        if (sanitizerbuild::kAddressSanitizer && (readsLongestLine))                                               \
            QSKIP(sanitizerbuild::kLongestLineSkip);                                                               \
    } while (false)
