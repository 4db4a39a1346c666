#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <vector>

// The rows of a dictionary as one block of UTF-8 text: each row is its fields joined by
// tabs (no field holds a tab), trailing empty fields left out, so a row is one line of
// the dictionary's file and costs its bytes and eight more. A file's bytes as read are
// the block itself; a row changed later gets its new text at the block's end.
class DictionaryRows
{
public:
    qint64 count() const { return qint64(m_rows.size()); }
    void clear();
    void reserve(qsizetype rows);

    // The block, for a reader to append a file to (SupportFile::loadDictionary). Rows
    // are places in it, so it may grow but must never otherwise change.
    QByteArray *block() { return &m_block; }
    QByteArrayView blockView() const { return m_block; }

    // A row whose text is the block's bytes [from, to): valid UTF-8 joined as above.
    void appendPlace(qsizetype from, qsizetype to);
    void append(const QStringList &fields);
    void set(qint64 row, const QStringList &fields);

    // The row's fields as they are kept, joined by tabs.
    QByteArrayView line(qint64 row) const
    {
        const Place &p = m_rows[size_t(row)];
        return QByteArrayView(m_block.constData() + p.from, p.size);
    }
    QByteArrayView field(qint64 row, int index) const { return fieldOf(line(row), index); }
    // The field as a string; "" (a null string) for an empty field.
    QString text(qint64 row, int index) const;

    static QByteArrayView fieldOf(QByteArrayView line, int index);
    // The fields joined as a row keeps them.
    static QByteArray joined(const QStringList &fields);
    // Whether the bytes are UTF-8 that QString::fromUtf8 reads without a replacement.
    static bool isValidUtf8(QByteArrayView bytes);

private:
    struct Place
    {
        quint32 from = 0;
        quint32 size = 0;
    };
    Place placeFor(const QByteArray &text);

    QByteArray m_block;
    std::vector<Place> m_rows;
    qsizetype m_unused = 0; // bytes of the block no row refers to any longer
};
