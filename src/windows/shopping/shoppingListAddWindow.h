#pragma once

#include "commands/EditCommands.h"
#include "model/ShoppingListExtras.h"
#include "platform/CommandWindow.h"

#include <QMainWindow>

class EditorListBox;
class LockedLayout;
class QLabel;
class QLineEdit;
class QMenu;
class QAction;
class QPushButton;

// "Add to Shopping List": the extra items every shopping list carries, one row each
// (the amount right-aligned, the item). Items are typed with completion of the unit and
// the item from the dictionaries and added, edited in place by a double click,
// reordered by dragging and deleted. The rows are the window's own copy: the store and
// the preferences take them when the window closes, however it closes.
class shoppingListAddWindow : public QMainWindow, public CommandWindow, public SelectionButtonsAccess
{
    Q_OBJECT
public:
    // The open window, else a new one (opened, centred and shown).
    static shoppingListAddWindow *sharedInstance();
    static void registerSharedInstance();

    shoppingListAddWindow();
    ~shoppingListAddWindow() override;

    QLineEdit *qtyEntry() const { return m_qty; }
    QLineEdit *ingredientEntry() const { return m_item; }
    QPushButton *addButton() const { return m_add; }
    QPushButton *doneButton() const { return m_done; }
    EditorListBox *shoppingListItems() const { return m_list; }
    QLabel *Label1() const { return m_label1; }
    QLabel *Label2() const { return m_label2; }
    QPushButton *deleteItemButton() const { return m_delete; }

    qint64 cellClickRow = 0;
    qint64 cellClickCol = 0;
    bool processShortCut = false;

    // The rows as they stand.
    QList<ShoppingListExtras::Item> rows() const;

    // --- Handlers ---------------------------------------------------------------------------
    bool entry_KeyDown(const QString &key);
    void qtyEntry_TextChange();
    void ingredientEntry_TextChange();
    void addButton_Action();
    void doneButton_Action();
    bool shoppingListItems_CellClick(int row, int column);
    void shoppingListItems_DoubleClick();
    bool shoppingListItems_ConstructContextualMenu(QMenu &menu);
    bool shoppingListItems_ContextualMenuAction(QAction *item);
    void deleteItemButton_Action();

    // --- Window ------------------------------------------------------------------------------
    void Event_Open();
    void updateButtons() override;
    void doDeleteItem();
    void enableMenuItems() override;

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Escape closes the window as Done does (its rows are kept); a cell being edited
    // takes Escape itself and drops the edit.
    void keyPressEvent(QKeyEvent *event) override;

private:
    void appendRow(const ShoppingListExtras::Item &item);

    LockedLayout *m_layout = nullptr;
    QLineEdit *m_qty = nullptr;
    QLineEdit *m_item = nullptr;
    QPushButton *m_add = nullptr;
    QPushButton *m_done = nullptr;
    EditorListBox *m_list = nullptr;
    QLabel *m_label1 = nullptr;
    QLabel *m_label2 = nullptr;
    QPushButton *m_delete = nullptr;
};
