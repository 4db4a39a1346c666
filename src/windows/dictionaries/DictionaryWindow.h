#pragma once

#include "DictionaryMenuStates.h"
#include "DictionaryRemoval.h"
#include "TypeAheadSearch.h"

#include "platform/CommandWindow.h"

#include <QMainWindow>

#include <memory>

class ConfirmDeleteSheet;
class DictionaryListBox;
class DictionaryRows;
class DictionaryRowsModel;
class LockedLayout;
class QLabel;
class QToolButton;

// What the three dictionary windows share: a main list of the dictionary's named
// entries with each entry's dictionary row in a hidden last column, renaming in
// place, the height fitted once to the list, type-ahead, removal after a sheet, and
// (for ingredients and units of measure) the alternates list beside it. The window
// keeps no copy of the dictionary: every change goes straight into the global one.
class DictionaryWindow : public QMainWindow, public CommandWindow
{
    Q_OBJECT
public:
    // The line above each dictionary's list: how an entry is edited, by mouse and by keys.
    static inline const QString editHint = QStringLiteral("Double-click, F2 or Return edits an entry.");

    ~DictionaryWindow() override;

    DictionaryKind kind() const { return m_kind; }
    DictionaryListBox *mainList() const { return m_list; }
    // What the main list shows: the dictionary's entries in order.
    DictionaryRowsModel *entries() const { return m_entries; }
    // Null in the preparation methods window, which has no alternates.
    DictionaryListBox *alternatesList() const { return m_alternates; }
    QToolButton *removeEntryButton() const { return m_removeEntry; }
    QToolButton *addAlternate() const { return m_addAlternate; }
    QToolButton *removeAlternate() const { return m_removeAlternate; }

    // Refills the main list from the dictionary and empties the alternates list.
    virtual void doOpen() = 0;

    // The dictionary row held by a row of the main list; -1 for no such row.
    qint64 dictionaryRowOf(int listRow) const;
    int hiddenColumn() const;

    // --- Events ---------------------------------------------------------------------------
    void Event_Open();
    // Fits the height to the list, once, at the first activation.
    void Event_Activate();
    // Type-ahead; always answers false (the key is not marked handled).
    bool Event_KeyDown(const QString &key);
    void enableMenuItems() override;

    // --- Alternates ---------------------------------------------------------------------
    bool alternatesList_CellClick(int row, int column);
    void alternatesList_DoubleClick();
    void alternatesList_CellLostFocus(int row, int column);
    void alternatesList_Change();
    void addAlternate_Action();
    void removeAlternate_Action();
    void doAddAlternate();
    void doUpdateAlternates();
    // The dictionary row whose alternates the list shows; -1 when it shows none.
    qint64 alternatesRow() const { return m_alternatesRow; }

    // Opens the selected entry's name for editing in place, as a double click on it does
    // (F2 or Return in the list). Answers false when no entry is selected.
    bool renameSelectedEntry();

    // --- Removal --------------------------------------------------------------------------
    // Asks for the removal of the selected entry and carries it out when confirmed.
    // Does nothing when no entry is selected.
    void doDeleteEntry();
    // The sheet showing now, if any (for tests and the menu states).
    ConfirmDeleteSheet *removalSheet() const { return m_sheet; }

    // Properties the window keeps for its handlers.
    qint64 cellClickRow = 0;
    qint64 cellClickCol = 0;
    qint64 altClickRow = 0;
    bool resizeWindowNeeded = true;
    qint64 listboxSizeRequired = 0;
    QString entryString() const { return m_typeAhead.entryString(); }
    qint64 lastKeyTime() const { return m_typeAhead.lastKeyTime(); }

    // The list's top in the window's design, and the design size.
    int listTop() const { return m_listTop; }

    // Centres the window on the screen of the front window (the main screen when
    // none is open), before it is first shown.
    void placeCentred();

protected:
    DictionaryWindow(DictionaryKind kind, const QString &title, const QSize &designSize,
                     const QSize &minimumSize, int listTop);

    // Builds the main list with `columns` columns (the last one hidden).
    DictionaryListBox *makeMainList(int columns, const QRect &rect);
    void makeAlternates(const QRect &listRect, const QRect &addRect, const QRect &removeRect);
    QToolButton *makeRemoveButton(const QString &caption, const QString &tooltip, const QRect &rect);
    QLabel *makeLabel(const QString &text, const QRect &rect, int locks);
    LockedLayout *designLayout() const { return m_layout; }

    // After an entry was renamed or removed: every window showing recipes draws them
    // again, so no page or preview keeps showing what the dictionary no longer holds.
    static void entryChanged();

    // Lists the dictionary's rows in the main list, in order, and measures it.
    void fillList(std::shared_ptr<const DictionaryRows> rows);
    // Shows the alternates of a dictionary row (read by row, never by name).
    void showAlternatesOf(qint64 dictionaryRow);
    // Follows the main list's selection: buttons, alternates. Answers the selected row.
    int followSelection();

    // Per window: the sheet, its message and what the window keeps of the request.
    virtual ConfirmDeleteSheet *makeRemovalSheet(int listRow) = 0;
    virtual DictionaryMenuStates::Column menuColumn() const = 0;

    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    DictionaryListBox *m_list = nullptr;
    DictionaryRowsModel *m_entries = nullptr;
    DictionaryListBox *m_alternates = nullptr;
    QToolButton *m_removeEntry = nullptr;
    QToolButton *m_addAlternate = nullptr;
    QToolButton *m_removeAlternate = nullptr;

private:
    // Grows the window's design, once, where a larger system font needs more room than
    // the design gave its labels and buttons.
    void fitDesignToFont();
    QString alternatesTextOf(qint64 dictionaryRow) const;
    // After the entry of `dictionaryRow` was removed: the list goes on without it, as
    // filled again (no row selected, no alternates, a new type-ahead word).
    void entryRemoved(qint64 dictionaryRow);
    void storeAlternates(qint64 dictionaryRow, const QString &text);

    DictionaryKind m_kind;
    QWidget *m_central = nullptr;
    LockedLayout *m_layout = nullptr;
    int m_listTop = 0;
    QSize m_minimumSize;
    bool m_fittedToFont = false;
    TypeAheadSearch m_typeAhead;
    qint64 m_alternatesRow = -1;
    ConfirmDeleteSheet *m_sheet = nullptr;
    bool m_closed = false;
};
