#pragma once

#include <QString>
#include <QStringList>

#include <functional>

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
    // The role under which a row's model reads the row's title alone. The place finds a
    // listed row by match() on it (the whole title, letter case kept), so that a model
    // which can find a title without reading every row (a recipe list) keeps each
    // keystroke's cost to what the search itself finds.
    static constexpr int kTitleRole = Qt::UserRole + 1;

    // Before the list is filled again for the search words.
    void beforeRefill(const QAbstractItemView *list);
    // After it is filled: the rows of the place that are listed are chosen again and the
    // current row is put back, in view, when it is listed.
    void afterRefill(QAbstractItemView *list);
    // The list made a row current on its own, with nothing chosen (a Qt list makes its
    // first row current when it takes the focus without one): not the cook's move, so the
    // place stands, and words cleared later still land on it.
    void listMovedByItself(const QAbstractItemView *list);

    // The same around a refill for a change of the book (a recipe saved, renamed,
    // deleted), which moves the place with it: a row of the place stored under a new
    // title (`oldText` to `newText`; both empty when none was) is followed to it, and
    // where every chosen row is gone (`gone` says so of a text), or with none chosen the
    // current row is, the row that stands where the first of them (or the current row)
    // stood is the current row in their place; where search words hid it, the one
    // `neighbourInBook` names for it (the row beside it in the list without the words,
    // asked before the refill). This is the place from then on, kept while search words
    // hide it, so clearing them lands on it.
    void beforeBookRefill(const QAbstractItemView *list,
                          const std::function<QString(const QString &text)> &neighbourInBook = {});
    void afterBookRefill(QAbstractItemView *list, const QString &oldText, const QString &newText,
                         const std::function<bool(const QString &text)> &gone);

    // The rows chosen and the current row of a list, by the text of their first column
    // (a recipe row's title: the part its Qt::UserRole gives the length of, which its
    // kTitleRole reads alone).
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
    int m_placeRow = -1; // where the first chosen row stood before a book refill, -1 unlisted
    QString m_placeNeighbour; // unlisted: the row beside it in the book's order
    Rows m_left; // what the last refill left the list showing
    bool m_refilled = false;
};
