#include "ControlCharacters.h"

#include "file/FileCalls.h"

#include <algorithm>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

// The line breaks that are no CR or LF: a file's own line ends are read before a text
// reaches the rule, these come inside its lines.
bool isOtherLineBreak(char16_t code)
{
    return code == 0x0B || code == 0x0C || code == 0x85 || code == 0x2028 || code == 0x2029;
}

// The first character at or after `from` that `is` tells, or the text's size. `is` may
// only be true of a line break or of another character below U+000E: every value a
// book is read into passes here, nearly all of them without a single line break, so
// eight characters at a time are passed over where none of them can be one.
template<typename Test>
qsizetype firstWhere(QStringView text, qsizetype from, Test is)
{
    const char16_t *d = text.utf16();
    const qsizetype n = text.size();
    qsizetype i = std::max<qsizetype>(0, from);
#if defined(__SSE2__)
    const __m128i carriageReturn = _mm_set1_epi16(0x0D);
    const __m128i nextLine = _mm_set1_epi16(short(0x85));
    const __m128i paragraph = _mm_set1_epi16(short(0x2029));
    const __m128i one = _mm_set1_epi16(1);
    const __m128i zero = _mm_setzero_si128();
    for (; i + 8 <= n; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
        // At most U+000D, NEL, or U+2028 and U+2029 (which differ in their lowest bit).
        const __m128i low = _mm_cmpeq_epi16(_mm_subs_epu16(chunk, carriageReturn), zero);
        const __m128i high = _mm_or_si128(_mm_cmpeq_epi16(chunk, nextLine),
                                          _mm_cmpeq_epi16(_mm_or_si128(chunk, one), paragraph));
        if (_mm_movemask_epi8(_mm_or_si128(low, high)) == 0)
            continue;
        for (qsizetype k = i; k < i + 8; ++k)
            if (is(d[k]))
                return k;
    }
#endif
    for (; i < n; ++i)
        if (is(d[i]))
            return i;
    return n;
}

bool isAnyLineBreak(char16_t code)
{
    return code == u'\n' || code == u'\r' || isOtherLineBreak(code);
}

// Whether a CR at text[i] is followed by the LF that makes one line end with it.
bool crBeforeLf(const QString &text, qsizetype i)
{
    return text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n');
}

} // namespace

bool ControlCharacters::isControl(QChar c)
{
    const char16_t code = c.unicode();
    return code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F);
}

bool ControlCharacters::isDirectionalFormatting(QChar c)
{
    const char16_t code = c.unicode();
    return code == 0x200E || code == 0x200F || code == 0x061C || (code >= 0x202A && code <= 0x202E)
        || (code >= 0x2066 && code <= 0x2069);
}

bool ControlCharacters::isDirectionMarkOrIsolate(QChar c)
{
    const char16_t code = c.unicode();
    return code == 0x200E || code == 0x200F || code == 0x061C || (code >= 0x2066 && code <= 0x2069);
}

bool ControlCharacters::isLineBreak(QChar c)
{
    const char16_t code = c.unicode();
    return code == u'\n' || code == u'\r' || isOtherLineBreak(code);
}

ControlCharacters::LineEnd ControlCharacters::nextLineBreak(QStringView text, qsizetype from)
{
    const qsizetype i = firstWhere(text, from, isAnyLineBreak);
    if (i >= text.size())
        return {};
    const bool pair = text.at(i) == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n');
    return {i, pair ? i + 2 : i + 1};
}

namespace {
// Whether a text that keeps `marks` drops the character (line breaks and tabs aside): a
// control, or a control of writing direction the text does not keep.
bool isDropped(QChar c, ControlCharacters::Marks marks)
{
    if (ControlCharacters::isControl(c))
        return true;
    if (!ControlCharacters::isDirectionalFormatting(c))
        return false;
    return marks == ControlCharacters::Marks::Dropped || !ControlCharacters::isDirectionMarkOrIsolate(c);
}
} // namespace

bool ControlCharacters::holdsAny(const QString &text, Keep keep, Marks marks)
{
    for (const QChar c : text) {
        const char16_t code = c.unicode();
        if (code == u'\n' || code == u'\r') {
            if (keep == Keep::Nothing)
                return true;
            continue;
        }
        if (code == u'\t') {
            if (keep != Keep::LinesAndTabs)
                return true;
            continue;
        }
        if (isOtherLineBreak(code) || isDropped(c, marks))
            return true;
    }
    return false;
}

QString ControlCharacters::inSentence(const QString &text, qsizetype longest)
{
    // Cleaned as a field of one line cleans a paste: the marks and controls of writing
    // direction go with the rest, so none turns the sentence around.
    QString out = cleaned(text, Keep::Nothing).simplified();
    if (out.size() > longest) {
        qsizetype cut = std::max<qsizetype>(0, longest - 1);
        if (cut > 0 && out.at(cut - 1).isHighSurrogate())
            --cut;
        out = out.left(cut) + QChar(0x2026);
    }
    return out;
}

QString ControlCharacters::nameInSentence(const QString &path)
{
    return inSentence(path, path.size());
}

namespace {
// The file layer's messages name files too, by this same rule.
[[maybe_unused]] const bool namesShownByTheRule = (FileCalls::setNameRule(&ControlCharacters::nameInSentence), true);
} // namespace

QString ControlCharacters::cleaned(const QString &text, Keep keep, Marks marks)
{
    if (!holdsAny(text, keep, marks))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t code = c.unicode();
        if (isLineBreak(c)) {
            if (keep == Keep::Nothing) {
                out += QLatin1Char(' ');
                // A CR LF pair ends one line.
                if (crBeforeLf(text, i))
                    ++i;
            } else {
                out += isOtherLineBreak(code) ? QLatin1Char('\n') : c;
            }
        } else if (code == u'\t') {
            out += keep == Keep::LinesAndTabs ? c : QLatin1Char(' ');
        } else if (!isDropped(c, marks)) {
            out += c;
        }
    }
    return out;
}

QString ControlCharacters::withLineFeeds(const QString &text)
{
    const qsizetype first =
        firstWhere(text, 0, [](char16_t code) { return code != u'\n' && isAnyLineBreak(code); });
    if (first == text.size())
        return text;
    QString out = text.left(first);
    out.reserve(text.size());
    for (qsizetype i = first; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r')) {
            // A run of carriage returns before a line feed is the one line end.
            qsizetype next = i + 1;
            while (next < text.size() && text.at(next) == QLatin1Char('\r'))
                ++next;
            if (next < text.size() && text.at(next) == QLatin1Char('\n')) {
                out += QLatin1Char('\n');
                i = next;
                continue;
            }
        }
        out += isLineBreak(c) ? QChar(QLatin1Char('\n')) : c;
    }
    return out;
}

namespace {
bool madeBlank(QChar c, ControlCharacters::FileLineEnds ends)
{
    return ends == ControlCharacters::FileLineEnds::Blanked ? ControlCharacters::isLineBreak(c)
                                                            : isOtherLineBreak(c.unicode());
}
} // namespace

qsizetype ControlCharacters::firstLineBreak(QStringView text, FileLineEnds ends)
{
    if (ends == FileLineEnds::Blanked)
        return firstWhere(text, 0, isAnyLineBreak);
    return firstWhere(text, 0, isOtherLineBreak);
}

QString ControlCharacters::withBlanksForLineBreaks(const QString &text, FileLineEnds ends)
{
    const qsizetype first = firstLineBreak(text, ends);
    if (first == text.size())
        return text;
    QString out = text.left(first);
    out.reserve(text.size());
    for (qsizetype i = first; i < text.size(); ++i) {
        if (!madeBlank(text.at(i), ends)) {
            out += text.at(i);
            continue;
        }
        out += QLatin1Char(' ');
        if (crBeforeLf(text, i))
            ++i;
    }
    return out;
}

bool ControlCharacters::isInvisibleOfNoWidth(QChar c)
{
    const char16_t code = c.unicode();
    return code == 0xFEFF || code == 0x200B || code == 0x200C || code == 0x200D || code == 0x2060;
}

QString ControlCharacters::withoutInvisibleEnds(const QString &text)
{
    auto strayAt = [](QChar c) { return c.isSpace() || isInvisibleOfNoWidth(c); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && strayAt(text.at(begin)))
        ++begin;
    while (end > begin && strayAt(text.at(end - 1)))
        --end;
    // White space alone at the ends is the caller's to trim or keep.
    const bool invisibleAtEnds = std::any_of(text.cbegin(), text.cbegin() + begin, isInvisibleOfNoWidth)
        || std::any_of(text.cbegin() + end, text.cend(), isInvisibleOfNoWidth);
    return invisibleAtEnds ? text.mid(begin, end - begin) : text;
}
