#pragma once

#include <QByteArrayView>
#include <QStringView>
#include <QVarLengthArray>

// A dictionary key: a text case-folded as QString::toCaseFolded folds it, with its hash.
// The dictionaries keep their entries as UTF-8 and look them up through such keys, so
// an entry needs no folded copy of its own: a stored entry is compared with a key as it
// stands. Plain ASCII, the common case, is folded without a string of its own.
class FoldedKey
{
public:
    explicit FoldedKey(QStringView text);
    static FoldedKey fromUtf8(QByteArrayView utf8);

    quint32 hash() const { return m_hash; }
    // Whether the stored UTF-8 text folds to this key.
    bool matches(QByteArrayView utf8) const;
    bool operator==(const FoldedKey &other) const { return m_hash == other.m_hash && m_units == other.m_units; }

private:
    FoldedKey() = default;
    void fold(QStringView text);
    void finish();

    QVarLengthArray<char16_t, 48> m_units;
    quint32 m_hash = 0;
};
