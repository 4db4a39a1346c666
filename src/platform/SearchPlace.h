#pragma once

#include <QString>
#include <QStringList>

class QAbstractItemView;

// Where the cook is in a list narrowed live by search words: the rows chosen and the
// current row, by their texts. Each keystroke fills the list again, and a word that
// matches nothing empties it; once the words list those rows again, the list comes back
// as the cook left it, rows chosen and current row, not on its first row with nothing
// chosen. What the cook changes between two keystrokes is the new place; what a refill
// left is not.
class SearchPlace
{
public:
    // Before the list is filled again for the search words.
    void beforeRefill(const QAbstractItemView *list);
    // After it is filled: the rows of the place that are listed are chosen again and the
    // current row is put back, in view, when it is listed.
    void afterRefill(QAbstractItemView *list);

    // The rows chosen and the current row of a list, by the text of their first column.
    struct Rows
    {
        QStringList selected;
        QString current; // empty: none
        bool operator==(const Rows &other) const = default;
    };
    static Rows of(const QAbstractItemView *list);
    // Chooses the listed rows of `rows` and makes its current row current (each the first
    // row of that text); rows not listed are left out.
    static void put(QAbstractItemView *list, const Rows &rows);

private:
    Rows m_place;
    Rows m_left; // what the last refill left the list showing
    bool m_refilled = false;
};
