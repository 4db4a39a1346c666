#pragma once

#include <QObject>
#include <QFocusFrame>
#include <QPointer>
#include <QStringList>

class QAbstractItemModel;
class QAbstractItemView;
class QKeyEvent;
class QModelIndex;
class QPersistentModelIndex;

// How a list of ours meets the keyboard, the same in every window:
// - Tab and Shift+Tab leave the list for the next or previous control, as they leave a
//   text field; Ctrl+Tab and Ctrl+Shift+Tab do the same (the keys that leave a field
//   which takes Tab itself). The list's cells are walked with the arrow keys only.
// - A focus ring stands round the list while it has the keyboard focus, so the user
//   sees where the keys go; its current row is outlined (paintCurrentRowMark).
// - With no row selected, Up or Down selects the current row (the one the focus came
//   to, the first when there is none) instead of moving past it; a row that cannot be
//   selected (a built-in course) gives way to the next one that can, in the key's
//   direction.
// - Home and End select the first and the last row (the first and last that can be
//   selected).
// - The list with the keys always has a current row, in view: after its rows are filled
//   again (an Undo, an import, a deletion) it is the first selected row, else the row
//   that was current when it is still listed, else its nearest neighbour still listed
//   (below first: the rows deleted from under it close up), else the first; and the list
//   scrolls to it. So does the keyboard focus coming back to the list.
// - A row the cook may rename or edit in place opens its editor by F2, Return or Enter,
//   as a double click does, and chosen rows the window removes go by Delete or Backspace
//   (rowKeyOf). A list without the one row to edit leaves the key: Return then presses
//   the window's default button as before.
class ListKeyboard : public QObject
{
    Q_OBJECT
public:
    // What a key pressed in a list (not in a cell's editor) asks of its chosen rows.
    enum class RowKey
    {
        None,
        Edit, // F2, Return, Enter: the chosen row's editor, as a double click opens it
        Remove, // Delete, Backspace: the chosen rows removed, as the window's remove does
    };
    static RowKey rowKeyOf(const QKeyEvent *event);

    // Gives the list these keys; the helper lives as long as the list.
    static void attach(QAbstractItemView *list);
    // The helper of a list, if it has one.
    static ListKeyboard *of(const QAbstractItemView *list);

    // The ring shown round the list while it has the focus (hidden otherwise).
    QFocusFrame *focusRing() const { return m_ring; }

    // A cell editor of the list closed by Tab or Shift+Tab (QAbstractItemDelegate's
    // EditNextItem, EditPreviousItem) goes on in its own row only: the next (previous)
    // cell of that row that can be edited and is shown opens; with none, the keys leave
    // the list for the next (previous) control. A key never opens another row's editor:
    // a cook tabbing on from a unit's singular would rename the unit below. The list's
    // closeEditor closes the editor with no hint, does what the edit asks, and then
    // calls this with the cell where the editor stood.
    static bool movesOn(int endEditHint);
    static void goOnFromCellEditor(QAbstractItemView *list, const QPersistentModelIndex &cell, bool forward);
    // The next (previous) cell of `cell`'s row that can be edited and is shown; invalid
    // when there is none.
    static QModelIndex nextCellInRow(const QAbstractItemView *list, const QModelIndex &cell, bool forward);

    // While the list has the keyboard focus, its current row is outlined in the
    // selection colour, unfilled, across the list: the user sees where Up, Down and
    // Return act before any row is chosen. The list calls this at the end of its
    // paintEvent, over its rows.
    static void paintCurrentRowMark(QAbstractItemView *list);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ListKeyboard(QAbstractItemView *list);
    // Whether the list is still the item view it was: false while Qt takes it down.
    bool listIsWhole() const;
    // Up or Down with nothing selected: answers whether the key was taken.
    bool selectCurrentRow(bool down);
    // Home or End: the first or last selectable row becomes the one selected.
    bool selectEndRow(bool last);
    // The first row from `from` on, in steps of `step`, that can be selected; -1 if none.
    static int selectableRow(const QAbstractItemModel *model, int from, int step, int column,
                             const QModelIndex &parent);
    void showRing(bool shown);
    // After the rows change or the keys come in: the current row is made sure of once the
    // change is done.
    void settleCurrentRowLater();
    // A current row where there is none (the first selected, else where the cook was),
    // scrolled into view; only while the list holds its window's keyboard focus.
    void keepCurrentRow();
    // Before the rows are filled again: where the current row stands and what it and its
    // neighbours read.
    void noteCurrentRow();

    // How many rows on either side of the current one are noted: a deletion of more rows
    // at once leaves the current row at the place they stood.
    static constexpr int kNeighboursNoted = 32;
    struct Before {
        int row = -1;
        QStringList texts; // the current row's, then the neighbours' nearest first, below before above
    };
    Before m_before;
    // The row of the refilled list that stands where the noted current row stood.
    int rowWhereTheCookWas(const Before &before) const;

    QAbstractItemView *m_list;
    QPointer<QFocusFrame> m_ring;
    bool m_settlePending = false;
};
