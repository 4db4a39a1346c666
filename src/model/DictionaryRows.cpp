/*
 * Keeps rows of tab-joined UTF-8 in one growing block and finds each by a 32-bit offset and
 * length. New text goes to the block's end; a changed row's old bytes stay behind, counted as
 * unused, until placeFor copies the live texts to a new block and moves their offsets. A view of a
 * row therefore holds only until the block next changes.
 */
#include "DictionaryRows.h"

#include <limits>

void DictionaryRows::clear()
{
    m_block = QByteArray();
    m_rows = std::vector<Place>();
    m_unused = 0;
}

void DictionaryRows::reserve(qsizetype rows)
{
    m_rows.reserve(size_t(rows));
}

void DictionaryRows::appendPlace(qsizetype from, qsizetype to)
{
    m_rows.push_back(Place{quint32(from), quint32(to - from)});
}

DictionaryRows::Place DictionaryRows::placeFor(const QByteArray &text)
{
    // Rows changed again and again leave their old texts behind: when those outweigh
    // the rows, the block is written afresh with only what the rows refer to.
    constexpr qsizetype kMostUnused = 16 * 1024 * 1024;
    // With 40 MB in the block, 18 MB unused is left alone, while 21 MB is over half and brings a
    // rewrite. The second test rewrites sooner when the new text would pass what a 32-bit offset
    // can reach.
    if ((m_unused > kMostUnused && m_unused > m_block.size() / 2)
        || m_block.size() + text.size() > qsizetype(std::numeric_limits<quint32>::max())) {
        QByteArray fresh;
        fresh.reserve(m_block.size() - m_unused + text.size());
        for (Place &p : m_rows) {
            const quint32 from = quint32(fresh.size());
            fresh.append(m_block.constData() + p.from, p.size);
            p.from = from;
        }
        m_block = std::move(fresh);
        m_unused = 0;
    }
    if (text.isEmpty())
        return Place();
    const Place place{quint32(m_block.size()), quint32(text.size())};
    m_block.append(text);
    return place;
}

void DictionaryRows::append(const QStringList &fields)
{
    m_rows.push_back(placeFor(joined(fields)));
}

void DictionaryRows::set(qint64 row, const QStringList &fields)
{
    const QByteArray text = joined(fields);
    m_unused += m_rows[size_t(row)].size;
    // The row lets go of its old text first, so a rewrite inside placeFor does not copy bytes
    // already counted as unused.
    m_rows[size_t(row)] = Place();
    m_rows[size_t(row)] = placeFor(text);
}

QString DictionaryRows::text(qint64 row, int index) const
{
    const QByteArrayView bytes = field(row, index);
    return bytes.isEmpty() ? QString() : QString::fromUtf8(bytes);
}

QByteArrayView DictionaryRows::fieldOf(QByteArrayView line, int index)
{
    qsizetype from = 0;
    for (int i = 0; i < index; ++i) {
        const qsizetype tab = line.indexOf('\t', from);
        // A field past the last one kept is empty: in "a", tab, "b", index 1 gives "b" and index 2
        // ends here.
        if (tab < 0)
            return QByteArrayView();
        from = tab + 1;
    }
    const qsizetype tab = line.indexOf('\t', from);
    return line.sliced(from, (tab < 0 ? line.size() : tab) - from);
}

QByteArray DictionaryRows::joined(const QStringList &fields)
{
    // Only empty fields at the end are dropped, so "a", "", "c", "" keeps two tabs and "c" stays
    // at index 2.
    qsizetype used = fields.size();
    while (used > 0 && fields.at(used - 1).isEmpty())
        --used;
    QByteArray out;
    for (qsizetype i = 0; i < used; ++i) {
        if (i > 0)
            out += '\t';
        out += fields.at(i).toUtf8();
    }
    return out;
}

bool DictionaryRows::isValidUtf8(QByteArrayView bytes)
{
    const auto *at = reinterpret_cast<const uchar *>(bytes.data());
    const auto *const end = at + bytes.size();
    while (at != end) {
        const uchar c = *at++;
        if (c < 0x80)
            continue;
        int more;
        char32_t cp;
        char32_t least;
        if (c >= 0xC2 && c <= 0xDF) {
            more = 1;
            cp = c & 0x1F;
            least = 0x80;
        } else if ((c & 0xF0) == 0xE0) {
            more = 2;
            cp = c & 0x0F;
            least = 0x800;
        } else if (c >= 0xF0 && c <= 0xF4) {
            more = 3;
            cp = c & 0x07;
            least = 0x10000;
        } else {
            return false;
        }
        if (end - at < more)
            return false;
        for (int k = 0; k < more; ++k) {
            if ((at[k] & 0xC0) != 0x80)
                return false;
            cp = (cp << 6) | (at[k] & 0x3F);
        }
        at += more;
        // Rejects longer forms than needed (E0 80 AF gives 0x2F, below 0x800), surrogate halves
        // (ED A0 80 gives 0xD800) and values past the last character (F4 90 80 80 gives 0x110000).
        if (cp < least || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF))
            return false;
    }
    return true;
}
