#pragma once

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <algorithm>

// Helpers for the dictionaries' case-folded indexes: each key maps to the rows that hold
// it, ascending, so the first row in row order is always the front of the list.
class DictionaryIndex
{
public:
    // The rows of one key. Nearly every key is held by one row, which is kept in place:
    // a list of its own for each would cost a block of memory an entry, and a dictionary
    // may hold millions of entries.
    class Rows
    {
    public:
        bool isEmpty() const { return m_first < 0; }
        qint64 constFirst() const { return m_first; }
        // Keeps the rows ascending; a row held already is not held twice.
        void insert(qint64 row)
        {
            if (m_first < 0 || row == m_first) {
                m_first = row;
                return;
            }
            if (row < m_first)
                std::swap(row, m_first);
            const auto at = std::lower_bound(m_more.begin(), m_more.end(), row);
            if (at == m_more.end() || *at != row)
                m_more.insert(at, row);
        }
        void remove(qint64 row)
        {
            if (row != m_first) {
                m_more.removeOne(row);
                return;
            }
            m_first = m_more.isEmpty() ? -1 : m_more.takeFirst();
        }

    private:
        qint64 m_first = -1;
        QList<qint64> m_more; // the rows after the first, ascending
    };
    using Map = QHash<QString, Rows>;

    static QString key(const QString &text) { return text.toCaseFolded(); }

    static void insert(Map &map, const QString &text, qint64 row) { map[key(text)].insert(row); }

    static void erase(Map &map, const QString &text, qint64 row)
    {
        const auto it = map.find(key(text));
        if (it == map.end())
            return;
        it->remove(row);
        if (it->isEmpty())
            map.erase(it);
    }

    // Puts text in place of the row's stored text, keeping the index in step.
    static void replace(Map &map, QString &stored, const QString &text, qint64 row)
    {
        erase(map, stored, row);
        stored = text;
        insert(map, stored, row);
    }

    // The first row holding the text, or -1.
    static qint64 first(const Map &map, const QString &text)
    {
        const auto it = map.constFind(key(text));
        return (it == map.constEnd() || it->isEmpty()) ? -1 : it->constFirst();
    }

    // The non-empty comma-separated alternates of a text, trimmed.
    static QStringList alternates(const QString &text)
    {
        QStringList out;
        const QStringList pieces = text.split(QLatin1Char(','));
        for (const QString &piece : pieces) {
            const QString t = piece.trimmed();
            if (t.isEmpty())
                continue;
            out << t;
        }
        return out;
    }

    static void insertAlternates(Map &map, const QString &text, qint64 row)
    {
        for (const QString &a : alternates(text))
            insert(map, a, row);
    }
    static void eraseAlternates(Map &map, const QString &text, qint64 row)
    {
        for (const QString &a : alternates(text))
            erase(map, a, row);
    }
    static void replaceAlternates(Map &map, QString &stored, const QString &text, qint64 row)
    {
        eraseAlternates(map, stored, row);
        stored = text;
        insertAlternates(map, stored, row);
    }

    // The alternate of `alternates` that is the text, as stored (letter case ignored in
    // the comparison); "" when none is.
    static QString alternateEqualTo(const QString &alternates, const QString &text)
    {
        const QString trimmed = text.trimmed();
        for (const QString &a : DictionaryIndex::alternates(alternates))
            if (a.compare(trimmed, Qt::CaseInsensitive) == 0)
                return a;
        return QString();
    }

    // Whether the text has no white space at either end.
    static bool isTrimmed(const QString &text)
    {
        return text.isEmpty() || (!text.front().isSpace() && !text.back().isSpace());
    }

    // The first row with the text as one whole comma-separated alternate; "" never matches.
    static qint64 firstAlternate(const Map &map, const QString &text)
    {
        const QString trimmed = text.trimmed();
        return trimmed.isEmpty() ? -1 : first(map, trimmed);
    }
};
