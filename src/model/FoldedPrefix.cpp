/*
 * Matches typed text against UTF-8 entries one code point at a time, without building a string for
 * each entry. The constructor folds the typed text once into m_folded; a comparison then decodes
 * the entry, folds each character by the same one-to-one rule and stops at the first difference.
 */
#include "FoldedPrefix.h"

#include <QChar>

namespace {

// The next character of UTF-8 text and the byte after it; a byte that begins no
// character reads as U+FFFD on its own.
char32_t next(const char *&at, const char *end)
{
    const uchar c = uchar(*at++);
    if (c < 0x80)
        return c;
    int more = 0;
    char32_t cp = 0;
    if ((c & 0xE0) == 0xC0) {
        more = 1;
        cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        more = 2;
        cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        more = 3;
        cp = c & 0x07;
    } else {
        return 0xFFFD;
    }
    // When a sequence is cut short or broken, only its lead byte has been consumed, so the next
    // call resumes at the byte after it.
    if (end - at < more)
        return 0xFFFD;
    for (int k = 0; k < more; ++k) {
        const uchar t = uchar(at[k]);
        if ((t & 0xC0) != 0x80)
            return 0xFFFD;
        cp = (cp << 6) | (t & 0x3F);
    }
    at += more;
    return cp;
}

char32_t folded(char32_t cp)
{
    if (cp < 0x80)
        return cp >= 'A' && cp <= 'Z' ? cp + ('a' - 'A') : cp;
    return QChar::toCaseFolded(cp);
}

} // namespace

FoldedPrefix::FoldedPrefix(QStringView typed)
{
    m_folded.reserve(size_t(typed.size()));
    for (qsizetype i = 0; i < typed.size(); ++i) {
        const QChar c = typed.at(i);
        char32_t cp = c.unicode();
        if (c.isHighSurrogate() && i + 1 < typed.size() && typed.at(i + 1).isLowSurrogate())
            cp = QChar::surrogateToUcs4(c, typed.at(++i));
        m_folded.push_back(folded(cp));
    }
    // Judged after folding: a typed Kelvin sign (U+212A) folds to k and so counts as ASCII here.
    m_firstAscii = !m_folded.empty() && m_folded.front() < 0x80;
}

bool FoldedPrefix::beginsAt(const char *from, const char *end) const
{
    for (const char32_t want : m_folded) {
        if (from == end)
            return false;
        if (folded(next(from, end)) != want)
            return false;
    }
    return true;
}

bool FoldedPrefix::within(QByteArrayView utf8) const
{
    const char *at = utf8.data();
    const char *const end = at + utf8.size();
    if (m_folded.empty())
        return true;
    while (at != end) {
        if (beginsAt(at, end))
            return true;
        // Steps over a whole character, so no match is tried from the middle of one.
        next(at, end);
    }
    return false;
}
