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
    using Map = QHash<QString, QList<qint64>>;

    static QString key(const QString &text) { return text.toCaseFolded(); }

    static void insert(Map &map, const QString &text, qint64 row)
    {
        QList<qint64> &rows = map[key(text)];
        if (rows.isEmpty() || rows.constLast() < row) {
            rows.append(row);
            return;
        }
        const auto at = std::lower_bound(rows.begin(), rows.end(), row);
        if (at == rows.end() || *at != row)
            rows.insert(at, row);
    }

    static void erase(Map &map, const QString &text, qint64 row)
    {
        const auto it = map.find(key(text));
        if (it == map.end())
            return;
        it->removeOne(row);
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
