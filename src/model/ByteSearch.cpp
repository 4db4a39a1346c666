#include "ByteSearch.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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
#if defined(__SSE2__)
    const __m128i first = _mm_set1_epi8(w[0]);
    const __m128i second = _mm_set1_epi8(w[1]);
    // Sixteen starting positions at once; the loads read t[i] .. t[i + 16], all inside
    // the text while i + 16 <= last + 1 (the word has at least two bytes).
    for (; i + 16 <= last + 1; i += 16) {
        const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i));
        const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(t + i + 1));
        unsigned mask = unsigned(_mm_movemask_epi8(_mm_and_si128(_mm_cmpeq_epi8(a, first), _mm_cmpeq_epi8(b, second))));
        while (mask) {
            const int bit = __builtin_ctz(mask);
            if (std::memcmp(t + i + bit + 2, w + 2, size_t(m - 2)) == 0)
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
        if (t[i + 1] == w[1] && std::memcmp(t + i + 2, w + 2, size_t(m - 2)) == 0)
            return true;
    }
    return false;
}
