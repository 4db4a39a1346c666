#include "DictionaryOrder.h"

#include <QChar>

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#ifdef __linux__
#include <sys/mman.h>
#endif

namespace {

inline uchar folded(uchar c)
{
    return c >= 'A' && c <= 'Z' ? uchar(c + ('a' - 'A')) : c;
}

// Text of ASCII alone, without a NUL: its order is the order of its bytes folded.
bool isPlainAscii(QByteArrayView text)
{
    for (const char c : text)
        if (uchar(c) >= 0x80 || c == 0)
            return false;
    return true;
}

// The UTF-16 units of a UTF-8 text as QString::compare with Qt::CaseInsensitive compares
// them: each unit folded on its own, so a character beyond the first plane gives its high
// half as it stands and the low half of its folded character. Read straight from the
// bytes, so comparing two entries makes no string.
class FoldedUnits
{
public:
    explicit FoldedUnits(QByteArrayView utf8)
        : m_at(reinterpret_cast<const uchar *>(utf8.data()))
        , m_end(m_at + utf8.size())
    {
    }
    bool atEnd() const { return m_low == 0 && m_at == m_end; }
    // The next unit; only when not atEnd.
    char16_t next()
    {
        if (m_low != 0)
            return std::exchange(m_low, char16_t(0));
        const uchar c = *m_at++;
        if (c < 0x80)
            return folded(c);
        // The rows hold valid UTF-8 (DictionaryRows), so the sequence is whole.
        char32_t cp;
        int more;
        if (c < 0xE0) {
            cp = c & 0x1F;
            more = 1;
        } else if (c < 0xF0) {
            cp = c & 0x0F;
            more = 2;
        } else {
            cp = c & 0x07;
            more = 3;
        }
        for (; more > 0 && m_at != m_end; --more)
            cp = (cp << 6) | (*m_at++ & 0x3F);
        if (!QChar::requiresSurrogates(cp))
            return char16_t(QChar::toCaseFolded(cp));
        m_low = QChar::lowSurrogate(QChar::toCaseFolded(cp));
        return QChar::highSurrogate(cp);
    }
    // Passes over `count` units.
    void skip(qsizetype count)
    {
        for (; count > 0 && !atEnd(); --count)
            next();
    }

private:
    const uchar *m_at;
    const uchar *m_end;
    char16_t m_low = 0; // the low half still to come of a character beyond the first plane
};

// Plain ASCII: nine characters, from `depth` × 9 on, packed seven bits each; a text that
// ends early is filled with 0, which sorts before every character.
constexpr qsizetype kAsciiPerKey = 9;
quint64 asciiKey(QByteArrayView text, qsizetype depth)
{
    const qsizetype from = depth * kAsciiPerKey;
    quint64 key = 0;
    for (qsizetype i = 0; i < kAsciiPerKey; ++i) {
        const qsizetype at = from + i;
        const quint64 c = at < text.size() ? folded(uchar(text[at])) : 0;
        key |= c << (57 - 7 * i);
    }
    if (text.size() > from + kAsciiPerKey)
        key |= 1;
    return key;
}

// Any other text: three folded UTF-16 units, from `depth` × 3 on, then how many of them
// the text has (a text that ends early sorts before one holding U+0000 there).
constexpr qsizetype kUnitsPerKey = 3;
quint64 unitsKey(QByteArrayView text, qsizetype depth)
{
    FoldedUnits units(text);
    units.skip(depth * kUnitsPerKey);
    quint64 key = 0;
    int present = 0;
    for (; present < kUnitsPerKey && !units.atEnd(); ++present)
        key |= quint64(units.next()) << (48 - 16 * present);
    key |= quint64(present) << 1;
    if (!units.atEnd())
        key |= 1;
    return key;
}

// The arrays of a large dictionary are written from end to end just after they are
// made, and a page of memory touched for the first time costs the system a trap (on a
// virtual machine a costly one: more than the sort itself). Where the system offers
// large pages, such an array is backed by them, a trap for each five hundred pages.
void mayUseLargePages(void *data, size_t bytes)
{
#ifdef MADV_HUGEPAGE
    constexpr uintptr_t kLargePage = uintptr_t(2) << 20;
    constexpr uintptr_t kPage = 4096;
    const uintptr_t from = (reinterpret_cast<uintptr_t>(data) + kPage - 1) & ~(kPage - 1);
    const uintptr_t to = (reinterpret_cast<uintptr_t>(data) + bytes) & ~(kPage - 1);
    if (data && to > from + 2 * kLargePage)
        madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE);
#else
    Q_UNUSED(data);
    Q_UNUSED(bytes);
#endif
}

// Entries to put in order, kept as two arrays side by side: for each a number for its
// beginning that orders as the text does, and its row. Almost every comparison in the
// sort is then one of numbers, not of texts spread over the rows. The lowest bit of the
// number says that the text goes on past what it holds, so an entry that ends there sorts
// before one that goes on; entries whose numbers tie and go on are compared again on the
// number of their next part. The rows, once in order, are the list itself: nothing as
// large as the dictionary is made beyond these (fresh memory costs more than the sort).
struct Entries
{
    std::vector<quint64> keys;
    std::vector<quint32> rows;

    void reserve(size_t count)
    {
        keys.reserve(count);
        rows.reserve(count);
        mayUseLargePages(keys.data(), count * sizeof(quint64));
        mayUseLargePages(rows.data(), count * sizeof(quint32));
    }
    void add(quint64 key, quint32 row)
    {
        keys.push_back(key);
        rows.push_back(row);
    }
};

// Few entries: by insertion, in order of (number, row).
void insertInOrder(quint64 *keys, quint32 *rows, size_t count)
{
    for (size_t i = 1; i < count; ++i) {
        const quint64 key = keys[i];
        const quint32 row = rows[i];
        size_t j = i;
        for (; j > 0 && (keys[j - 1] > key || (keys[j - 1] == key && rows[j - 1] > row)); --j) {
            keys[j] = keys[j - 1];
            rows[j] = rows[j - 1];
        }
        keys[j] = key;
        rows[j] = row;
    }
}

// Puts entries in order of (number, row) where they stand: by the number's bytes from
// `byte` down, each pass sharing the entries out among the values of one byte (a pass on
// a byte they all share left out), then each share by the next byte; a few entries are
// put in order by insertion, and entries of one number by their rows.
void sortByKey(quint64 *keys, quint32 *rows, size_t count, int byte = 7)
{
    constexpr size_t kFewestForPasses = 48;
    for (;; --byte) {
        if (count < kFewestForPasses) {
            insertInOrder(keys, rows, count);
            return;
        }
        if (byte < 0) {
            std::sort(rows, rows + count);
            return;
        }
        const int shift = 8 * byte;
        const auto digit = [shift](quint64 key) { return size_t((key >> shift) & 0xFF); };
        std::array<size_t, 256> counts{};
        for (size_t i = 0; i < count; ++i)
            ++counts[digit(keys[i])];
        if (counts[digit(keys[0])] == count)
            continue;
        std::array<size_t, 256> next{};
        std::array<size_t, 256> end{};
        size_t at = 0;
        for (size_t b = 0; b < 256; ++b) {
            next[b] = at;
            at += counts[b];
            end[b] = at;
        }
        for (size_t b = 0; b < 256; ++b) {
            while (next[b] < end[b]) {
                const size_t d = digit(keys[next[b]]);
                if (d == b) {
                    ++next[b];
                    continue;
                }
                std::swap(keys[next[b]], keys[next[d]]);
                std::swap(rows[next[b]], rows[next[d]]);
                ++next[d];
            }
        }
        for (size_t b = 0; b < 256; ++b)
            if (counts[b] > 1)
                sortByKey(keys + (end[b] - counts[b]), rows + (end[b] - counts[b]), counts[b], byte - 1);
        return;
    }
}

// Puts the entries, their numbers made by `keyAt` at depth 0, in order: the whole, then
// each run of entries whose numbers tie and go on by their next numbers, until none ties.
template <typename KeyAt>
void putInOrder(Entries &entries, const KeyAt &keyAt)
{
    std::vector<quint64> &keys = entries.keys;
    std::vector<quint32> &rows = entries.rows;
    struct Run
    {
        size_t from, to;
        qsizetype depth;
    };
    std::vector<Run> runs{Run{0, keys.size(), 0}};
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        if (run.depth > 0)
            for (size_t i = run.from; i < run.to; ++i)
                keys[i] = keyAt(rows[i], run.depth);
        sortByKey(keys.data() + run.from, rows.data() + run.from, run.to - run.from);
        for (size_t i = run.from; i < run.to;) {
            size_t j = i + 1;
            while (j < run.to && keys[j] == keys[i])
                ++j;
            if (j - i > 1 && (keys[i] & 1))
                runs.push_back(Run{i, j, run.depth + 1});
            i = j;
        }
    }
    keys = std::vector<quint64>();
}

} // namespace

int DictionaryOrder::compare(QByteArrayView a, QByteArrayView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    qsizetype i = 0;
    for (; i < n; ++i) {
        const uchar x = uchar(a[i]);
        const uchar y = uchar(b[i]);
        if ((x | y) & 0x80)
            break;
        if (x != y && folded(x) != folded(y))
            return folded(x) < folded(y) ? -1 : 1;
    }
    if (i == n)
        return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
    // Past the ASCII both begin with (a character boundary in each), unit by unit.
    FoldedUnits x(a.sliced(i));
    FoldedUnits y(b.sliced(i));
    while (!x.atEnd() && !y.atEnd()) {
        const char16_t u = x.next();
        const char16_t v = y.next();
        if (u != v)
            return u < v ? -1 : 1;
    }
    return x.atEnd() == y.atEnd() ? 0 : (x.atEnd() ? -1 : 1);
}

std::vector<quint32> DictionaryOrder::listed(const DictionaryRows &rows, int shownFields)
{
    const qint64 count = rows.count();
    const auto textOf = [&rows](quint32 row) { return DictionaryRows::fieldOf(rows.line(row), 0); };
    Entries plain;
    Entries other;
    plain.reserve(size_t(count));
    // A file kept in order (the starter dictionaries, one a program wrote in order) is
    // listed as it stands: while each entry is not below the one before, no sort is due.
    bool inOrder = true;
    bool first = true;
    QByteArrayView before;
    for (qint64 row = 0; row < count; ++row) {
        const QByteArrayView line = rows.line(row);
        bool shown = false;
        for (int field = 0; field < shownFields && !shown; ++field)
            shown = !DictionaryRows::fieldOf(line, field).isEmpty();
        if (!shown)
            continue;
        const QByteArrayView text = DictionaryRows::fieldOf(line, 0);
        if (inOrder) {
            inOrder = first || compare(before, text) <= 0;
            first = false;
            before = text;
        }
        if (isPlainAscii(text))
            plain.add(asciiKey(text, 0), quint32(row));
        else
            other.add(unitsKey(text, 0), quint32(row));
    }
    if (inOrder) {
        if (other.rows.empty())
            return std::move(plain.rows);
        std::vector<quint32> ordered;
        ordered.reserve(plain.rows.size() + other.rows.size());
        std::merge(plain.rows.cbegin(), plain.rows.cend(), other.rows.cbegin(), other.rows.cend(),
                   std::back_inserter(ordered));
        return ordered;
    }

    putInOrder(plain, [&textOf](quint32 row, qsizetype depth) { return asciiKey(textOf(row), depth); });
    if (other.rows.empty())
        return std::move(plain.rows);

    // Entries with other characters (few in most dictionaries) are put in order apart,
    // then merged in.
    putInOrder(other, [&textOf](quint32 row, qsizetype depth) { return unitsKey(textOf(row), depth); });
    std::vector<quint32> merged;
    merged.reserve(plain.rows.size() + other.rows.size());
    auto next = other.rows.cbegin();
    for (const quint32 row : plain.rows) {
        for (; next != other.rows.cend(); ++next) {
            const int order = compare(textOf(*next), textOf(row));
            if (order > 0 || (order == 0 && *next > row))
                break;
            merged.push_back(*next);
        }
        merged.push_back(row);
    }
    merged.insert(merged.end(), next, other.rows.cend());
    return merged;
}
