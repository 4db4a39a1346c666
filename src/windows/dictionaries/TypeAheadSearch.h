#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// Typing letters or digits in a list (the dictionaries, the recipe lists, the meal
// menus) jumps to the first entry that begins with what was typed; keys typed within
// half a second of each other make one word. The window owns one of these per list (the
// menu planner one for both of its lists, so a word goes on from one to the other) and
// feeds it the tick count (1/60 s).
class TypeAheadSearch
{
public:
    // A pause longer than this many ticks between keys starts a new word.
    static constexpr qint64 wordPauseTicks = 30;

    // Letters and digits take part, letter case ignored; any other key leaves the
    // search alone.
    static bool takesPart(const QString &key);

    // Which row a typed word finds. A sorted list takes the first row that does not sort
    // before the word; a list in the user's own order (the meal menus) only a row that
    // begins with it. Either way, with no such row, the last row.
    enum class Match { AtOrAfter, BeginsWith };

    // The row to select for `typed` in a list sorted ascending by `column0`, letter
    // case ignored: the first row whose leading characters sort at or after the typed
    // text, else the last row; -1 for an empty list.
    static int rowFor(const QStringList &column0, const QString &typed);
    // The same for a list of `rows` rows whose texts are asked for one by one, so a long
    // list makes only the texts of the rows before the one found.
    using RowText = std::function<QString(int row)>;
    static int rowFor(int rows, const RowText &column0, const QString &typed, Match match = Match::AtOrAfter);

    // Handles one key at tick `now`: extends or restarts the word and answers the
    // row to select. Answers -1 and changes nothing when the key does not take part or
    // the list is empty. The caller selects the row and then calls keyHandled() with
    // the tick count at the end of its handling.
    int keyDown(const QString &key, qint64 now, const QStringList &column0);
    int keyDown(const QString &key, qint64 now, int rows, const RowText &column0, Match match = Match::AtOrAfter);
    // The same for a list that finds the row of a typed word itself (-1 when empty), as
    // a list of a whole dictionary does without reading its rows one by one.
    using RowOfWord = std::function<int(const QString &typed)>;
    int keyDownWith(const QString &key, qint64 now, const RowOfWord &rowOf);
    void keyHandled(qint64 now) { m_lastKeyTime = now; }

    // The list was filled again: the next key begins a new word.
    void restart() { m_entryString.clear(); }

    QString entryString() const { return m_entryString; }
    qint64 lastKeyTime() const { return m_lastKeyTime; }

private:
    QString m_entryString;
    qint64 m_lastKeyTime = 0;
};
