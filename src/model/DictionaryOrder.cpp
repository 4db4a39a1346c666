#include "DictionaryOrder.h"

#include <QString>

#include <algorithm>
#include <utility>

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

// An entry of plain ASCII with nine of its characters, from `depth` × 9 on, packed seven
// bits each into one number that orders as the text does: a text that ends early is
// filled with 0, which sorts before every character; the lowest bit says that the text
// goes on past these nine, so an entry that ends here sorts before one that goes on.
// Almost every comparison is then one of numbers, not of texts spread over the rows.
struct Keyed
{
    quint32 high;
    quint32 low;
    quint32 row;

    quint64 key() const { return (quint64(high) << 32) | low; }
    void setKey(quint64 k)
    {
        high = quint32(k >> 32);
        low = quint32(k);
    }
    bool operator<(const Keyed &other) const
    {
        return high != other.high ? high < other.high : low != other.low ? low < other.low : row < other.row;
    }
};
constexpr qsizetype kPerKey = 9;

quint64 keyOf(QByteArrayView text, qsizetype depth)
{
    const qsizetype from = depth * kPerKey;
    quint64 key = 0;
    for (qsizetype i = 0; i < kPerKey; ++i) {
        const qsizetype at = from + i;
        const quint64 c = at < text.size() ? folded(uchar(text[at])) : 0;
        key |= c << (57 - 7 * i);
    }
    if (text.size() > from + kPerKey)
        key |= 1;
    return key;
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
    // Past the ASCII both begin with (a character boundary in each), the rest is compared
    // as strings: other letters fold by Qt's own tables, some of them to ASCII.
    const int order = QString::fromUtf8(a.sliced(i)).compare(QString::fromUtf8(b.sliced(i)), Qt::CaseInsensitive);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::vector<quint32> DictionaryOrder::listed(const DictionaryRows &rows, int shownFields)
{
    const qint64 count = rows.count();
    std::vector<Keyed> plain;
    std::vector<quint32> other;
    plain.reserve(size_t(count));
    for (qint64 row = 0; row < count; ++row) {
        const QByteArrayView line = rows.line(row);
        bool shown = false;
        for (int field = 0; field < shownFields && !shown; ++field)
            shown = !DictionaryRows::fieldOf(line, field).isEmpty();
        if (!shown)
            continue;
        const QByteArrayView text = DictionaryRows::fieldOf(line, 0);
        if (isPlainAscii(text)) {
            Keyed entry{0, 0, quint32(row)};
            entry.setKey(keyOf(text, 0));
            plain.push_back(entry);
        } else {
            other.push_back(quint32(row));
        }
    }

    // Entries whose nine characters tie and go on are put in order by their next nine,
    // run by run, until none ties.
    struct Run
    {
        size_t from, to;
        qsizetype depth;
    };
    std::vector<Run> runs{Run{0, plain.size(), 0}};
    while (!runs.empty()) {
        const Run run = runs.back();
        runs.pop_back();
        if (run.depth > 0)
            for (size_t i = run.from; i < run.to; ++i)
                plain[i].setKey(keyOf(DictionaryRows::fieldOf(rows.line(plain[i].row), 0), run.depth));
        std::sort(plain.begin() + qsizetype(run.from), plain.begin() + qsizetype(run.to));
        for (size_t i = run.from; i < run.to;) {
            size_t j = i + 1;
            while (j < run.to && plain[j].key() == plain[i].key())
                ++j;
            if (j - i > 1 && (plain[i].key() & 1))
                runs.push_back(Run{i, j, run.depth + 1});
            i = j;
        }
    }

    const auto textOf = [&rows](quint32 row) { return DictionaryRows::fieldOf(rows.line(row), 0); };
    std::vector<quint32> ordered;
    ordered.reserve(plain.size());
    for (const Keyed &entry : plain)
        ordered.push_back(entry.row);
    plain = std::vector<Keyed>();
    if (other.empty())
        return ordered;

    // Entries with other characters (few in most dictionaries) are compared whole, then
    // merged in.
    std::stable_sort(other.begin(), other.end(),
                     [&](quint32 x, quint32 y) { return compare(textOf(x), textOf(y)) < 0; });
    std::vector<quint32> merged;
    merged.reserve(ordered.size() + other.size());
    std::merge(ordered.begin(), ordered.end(), other.begin(), other.end(), std::back_inserter(merged),
               [&](quint32 x, quint32 y) {
                   const int order = compare(textOf(x), textOf(y));
                   return order < 0 || (order == 0 && x < y);
               });
    return merged;
}
