#include "ByteSearch.h"

#include <cstring>

#if defined(__x86_64__) && defined(__GNUC__)
#include <immintrin.h>
#define CV_BYTESEARCH_AVX2 1
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

// Where the word could start is tested by its first and its last byte together: in
// text two letters side by side (the "sa" of "saffron") turn up far more often than
// the word's first and last letters at the word's distance. Only there are the bytes
// between compared.

namespace {

bool middleMatches(const char *at, const char *word, qsizetype size)
{
    return size <= 2 || std::memcmp(at + 1, word + 1, size_t(size - 2)) == 0;
}

#if defined(CV_BYTESEARCH_AVX2)
// Thirty-two starting positions at once where the processor has the instructions; the
// loads read t[i] .. t[i + m - 1 + 31], all inside the text while i + 32 <= last + 1.
// Answers the first position it did not test; *found when the word stands before it.
__attribute__((target("avx2"))) qsizetype scan32(const char *t, qsizetype last, const char *w, qsizetype m,
                                                 bool *found)
{
    const __m256i first = _mm256_set1_epi8(w[0]);
    const __m256i final = _mm256_set1_epi8(w[m - 1]);
    qsizetype i = 0;
    for (; i + 32 <= last + 1; i += 32) {
        const __m256i a = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(t + i));
        const __m256i b = _mm256_loadu_si256(reinterpret_cast<const __m256i *>(t + i + m - 1));
        unsigned mask =
            unsigned(_mm256_movemask_epi8(_mm256_and_si256(_mm256_cmpeq_epi8(a, first), _mm256_cmpeq_epi8(b, final))));
        while (mask) {
            const int bit = __builtin_ctz(mask);
            if (middleMatches(t + i + bit, w, m)) {
                *found = true;
                return i;
            }
            mask &= mask - 1;
        }
    }
    return i;
}

bool hasAvx2()
{
    static const bool yes = __builtin_cpu_supports("avx2");
    return yes;
}
#endif

} // namespace

bool ByteSearch::contains(QByteArrayView text, QByteArrayView word)
{
    const qsizetype n = text.size();
    const qsizetype m = word.size();
    if (m == 0)
        return true;
    if (m > n)
        return false;
    const char *t = text.data();
    const char *w = word.data();
    if (m == 1)
        return std::memchr(t, w[0], size_t(n)) != nullptr;

    // Positions i where the word could start run from 0 to last.
    const qsizetype last = n - m;
    qsizetype i = 0;
#if defined(CV_BYTESEARCH_AVX2)
    if (hasAvx2()) {
        bool found = false;
        i = scan32(t, last, w, m, &found);
        if (found)
            return true;
    }
#endif
#if defined(CV_BYTESEARCH_AVX2) || defined(__SSE2__)
    // Sixteen starting positions at once, on what is left; the loads read t[i] ..
    // t[i + m - 1 + 15], all inside the text while i + 16 <= last + 1.
    const __m128i first = _mm_set1_epi8(w[0]);
    const __m128i final = _mm_set1_epi8(w[m - 1]);
    for (; i + 16 <= last + 1; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i + m - 1));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, final))));
        while (mask) {
            const int bit = __builtin_ctz(mask);
            if (middleMatches(t + i + bit, w, m))
                return true;
            mask &= mask - 1;
        }
    }
#endif
    // The positions left (all of them without the wide compares).
    for (; i <= last; ++i) {
        const void *at = std::memchr(t + i, w[0], size_t(last - i + 1));
        if (!at)
            return false;
        i = static_cast<const char *>(at) - t;
        if (t[i + m - 1] == w[m - 1] && middleMatches(t + i, w, m))
            return true;
    }
    return false;
}
