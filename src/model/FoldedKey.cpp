#include "FoldedKey.h"

#include <QString>

namespace {

char16_t asciiFolded(uchar c)
{
    return char16_t(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
}

bool isAscii(QByteArrayView utf8)
{
    for (const char c : utf8)
        if (uchar(c) >= 0x80)
            return false;
    return true;
}

} // namespace

FoldedKey::FoldedKey(QStringView text)
{
    fold(text);
    finish();
}

FoldedKey FoldedKey::fromUtf8(QByteArrayView utf8)
{
    FoldedKey key;
    if (isAscii(utf8)) {
        key.m_units.reserve(utf8.size());
        for (const char c : utf8)
            key.m_units.append(asciiFolded(uchar(c)));
    } else {
        key.fold(QString::fromUtf8(utf8));
    }
    key.finish();
    return key;
}

void FoldedKey::fold(QStringView text)
{
    bool ascii = true;
    for (const QChar c : text)
        if (c.unicode() >= 0x80) {
            ascii = false;
            break;
        }
    if (ascii) {
        m_units.reserve(text.size());
        for (const QChar c : text)
            m_units.append(asciiFolded(uchar(c.unicode())));
        return;
    }
    // Some letters fold to more than one (full case folding): only the string's own
    // folding gives the keys the lookups have always used.
    const QString folded = text.toString().toCaseFolded();
    m_units.append(reinterpret_cast<const char16_t *>(folded.constData()), folded.size());
}

void FoldedKey::finish()
{
    // FNV-1a over the UTF-16 units, then a finalizer that spreads the high bits, which
    // place the key in its table.
    quint32 h = 2166136261u;
    for (const char16_t u : m_units) {
        h ^= u;
        h *= 16777619u;
    }
    h ^= h >> 16;
    h *= 0x85ebca6bu;
    h ^= h >> 13;
    h *= 0xc2b2ae35u;
    h ^= h >> 16;
    m_hash = h;
}

bool FoldedKey::matches(QByteArrayView utf8) const
{
    const qsizetype n = utf8.size();
    qsizetype i = 0;
    for (; i < n && i < m_units.size(); ++i) {
        const uchar c = uchar(utf8.at(i));
        if (c >= 0x80)
            return fromUtf8(utf8) == *this;
        if (asciiFolded(c) != m_units.at(i))
            return false;
    }
    if (i < n && !isAscii(utf8.sliced(i)))
        return fromUtf8(utf8) == *this;
    return i == n && i == m_units.size();
}
