/*
 * Finds the row to select as the user types in a list. keyDown() wraps the list in a row lookup
 * for keyDownWith(), which keeps the word typed so far and asks that lookup for its row. The pause
 * is measured from the tick last given to keyHandled().
 */
#include "TypeAheadSearch.h"

namespace {
bool between(const QString &key, const char *low, const char *high)
{
    return QString::compare(key, QLatin1String(low), Qt::CaseInsensitive) >= 0
        && QString::compare(key, QLatin1String(high), Qt::CaseInsensitive) <= 0;
}
}

bool TypeAheadSearch::takesPart(const QString &key)
{
    if (key.isEmpty())
        return false;
    return between(key, "A", "Z") || between(key, "a", "z") || between(key, "0", "9");
}

int TypeAheadSearch::rowFor(const QStringList &column0, const QString &typed)
{
    return rowFor(int(column0.size()), [&column0](int row) { return column0.at(row); }, typed);
}

int TypeAheadSearch::rowFor(int rows, const RowText &column0, const QString &typed, Match match)
{
    if (rows <= 0)
        return -1;
    const qsizetype n = typed.size();
    for (int row = 0; row < rows; ++row) {
        // A shorter entry is compared whole: "sal" sorts before "salt".
        const int order = QStringView(column0(row)).left(n).compare(typed, Qt::CaseInsensitive);
        // Typing "sb" over "salt", "soup" compares "sa", then "so": AtOrAfter answers row 1, while
        // BeginsWith matches neither and falls through to the last row.
        if (match == Match::AtOrAfter ? order >= 0 : order == 0)
            return row;
    }
    return rows - 1;
}

int TypeAheadSearch::keyDown(const QString &key, qint64 now, const QStringList &column0)
{
    return keyDown(key, now, int(column0.size()), [&column0](int row) { return column0.at(row); });
}

int TypeAheadSearch::keyDown(const QString &key, qint64 now, int rows, const RowText &column0, Match match)
{
    if (rows <= 0)
        return -1;
    return keyDownWith(key, now, [&](const QString &typed) { return rowFor(rows, column0, typed, match); });
}

int TypeAheadSearch::keyDownWith(const QString &key, qint64 now, const RowOfWord &rowOf)
{
    if (!takesPart(key))
        return -1;
    // Kept from before the pause test, so a failed lookup also brings back a word that the pause
    // had cleared.
    const QString before = m_entryString;
    // A gap of exactly 30 ticks still extends the word; 31 starts a new one.
    if (now - m_lastKeyTime > wordPauseTicks)
        m_entryString.clear();
    m_entryString += key;
    const int row = rowOf(m_entryString);
    // An empty list takes no key: the word stays as it was.
    if (row < 0)
        m_entryString = before;
    return row;
}
