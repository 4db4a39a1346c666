#pragma once

#include <QString>
#include <QStringList>

// What the dictionaries agree on about keys and alternates: a key is a text case-folded
// (the rows themselves are indexed by EntryIndex through FoldedKey, which folds alike).
class DictionaryIndex
{
public:
    static QString key(const QString &text) { return text.toCaseFolded(); }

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
};
