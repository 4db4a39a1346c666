/*
 * Lets the user edit the extra items in a window that works on its own copy of the rows.
 * Event_Open() fills the table from the store, the handlers change only the table, and
 * closeEvent() writes the rows back and then tells the preferences and an open list window. The
 * event filter sees keys before the fields and the table do: it notes whether a key is typing,
 * which the text handlers pass on to completion, and turns row keys into deleting or editing.
 * Clicks and row keys both leave their cell in cellClickRow and cellClickCol, from where
 * shoppingListItems_DoubleClick() starts the edit.
 */
#include "shoppingListAddWindow.h"

#include "ExtraItemEntry.h"
#include "ShoppingListProduction.h"
#include "ShoppingListWindow.h"
#include "ShoppingMenuStates.h"

#include "platform/AppServices.h"
#include "platform/preferencesClass.h"
#include "commands/theMenuBar.h"
#include "model/globals.h"
#include "platform/DesignFont.h"
#include "platform/FieldPasteRule.h"
#include "platform/ListKeyboard.h"
#include "platform/LockedLayout.h"
#include "platform/PictureResources.h"
#include "platform/PromptService.h"
#include "platform/ScreenUtils.h"
#include "platform/WindowBackdrop.h"
#include "platform/WindowRegistry.h"
#include "windows/editor/EditorListBox.h"
#include "windows/editor/FieldCompletion.h"
#include "windows/editor/IngredientEntryRules.h"

#include <QCloseEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>

namespace {
// The rectangles in the constructor are given within this content area, which does not include the
// menu bar.
constexpr int kDesignWidth = 536;
constexpr int kDesignHeight = 400;
const QString kDeleteItem = QStringLiteral("Delete Item");
const QString kClassName = QStringLiteral("shoppingListAddWindow");
} // namespace

// A window that is merely covered or minimised still counts as visible and is returned. A new one
// is filled and placed before it is shown.
shoppingListAddWindow *shoppingListAddWindow::sharedInstance()
{
    // A closed window lingers hidden until it is deleted; it is not reused.
    auto *open = WindowRegistry::instance().instanceOf<shoppingListAddWindow>();
    if (open && open->isVisible())
        return open;
    auto *window = new shoppingListAddWindow;
    window->Event_Open();
    ScreenUtils::centreOnScreenOfFrontWindow(window);
    window->show();
    return window;
}

void shoppingListAddWindow::registerSharedInstance()
{
    AppServices::setSharedWindowFactory(kClassName, [] { return static_cast<QWidget *>(sharedInstance()); });
}

shoppingListAddWindow::shoppingListAddWindow()
    : QMainWindow(nullptr)
    , CommandWindow(this, WindowKind::Document)
{
    // Qt deletes the window after an accepted close, so it has to be created with new, and a
    // pointer to it must not be kept past that.
    setAttribute(Qt::WA_DeleteOnClose);
    WindowRegistry::setLogicalTitle(this, QStringLiteral("Add to Shopping List"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint
                   | Qt::WindowMaximizeButtonHint);
    // Installed before the sizes at the end of the constructor are worked out, since they add the
    // menu bar's height.
    installMenuBar();

    auto *central = new QWidget(this);
    central->setObjectName(QStringLiteral("shoppingListAddContent"));
    setCentralWidget(central);
    m_layout = new LockedLayout(central, QSize(kDesignWidth, kDesignHeight));
    using E = LockedLayout;
    const QFont font = DesignFont::font(12);

    auto field = [&](const char *name, const QRect &rect, LockedLayout::Edges locks, const QString &tip) {
        auto *f = new QLineEdit(central);
        f->setObjectName(QString::fromLatin1(name));
        f->setFont(font);
        f->setToolTip(tip);
        f->setCursor(Qt::IBeamCursor);
        // An item pasted or dropped comes in without control characters, its line breaks
        // and tabs blanks, as in the editor's fields. The rule goes on first, so the
        // window's own watch of the keys (which keeps a paste from completing) sees
        // them before it.
        FieldPasteRule::attach(f, FieldPasteRule::plainText(ControlCharacters::Keep::Nothing));
        // Qt calls the filter installed last before the earlier ones, which is what makes the
        // order of these two calls matter.
        f->installEventFilter(this);
        m_layout->add(f, rect, locks);
        return f;
    };
    auto button = [&](const char *name, const QString &caption, const QRect &rect, const QString &tip) {
        auto *b = new QPushButton(caption, central);
        b->setObjectName(QString::fromLatin1(name));
        b->setFont(font);
        b->setToolTip(tip);
        m_layout->add(b, rect, E::LockRight | E::LockBottom);
        return b;
    };
    auto label = [&](const char *name, const QString &text, const QRect &rect, LockedLayout::Edges locks) {
        auto *l = new QLabel(text, central);
        l->setObjectName(QString::fromLatin1(name));
        l->setFont(font);
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignCenter);
        m_layout->add(l, rect, locks);
        return l;
    };

    m_qty = field("qtyEntry", QRect(20, 326, 140, 22), E::LockLeft | E::LockBottom,
                  QStringLiteral("Enter the quantity of the shopping list item."));
    m_item = field("ingredientEntry", QRect(173, 326, 251, 22), E::LockLeft | E::LockRight | E::LockBottom,
                   QStringLiteral("Enter an item to append to each shopping list."));
    m_add = button("addButton", QStringLiteral("Add"), QRect(448, 326, 68, 20),
                   QStringLiteral("Click to add the entered item to the shopping list."));
    m_add->setDefault(true);
    // Both fields start empty; from here on updateButtons() decides.
    m_add->setEnabled(false);
    m_done = button("doneButton", QStringLiteral("Done"), QRect(436, 360, 80, 20),
                    QStringLiteral("Click to save your changes and close this window."));

    m_list = new EditorListBox(central);
    m_list->setObjectName(QStringLiteral("shoppingListItems"));
    m_list->setFont(font);
    m_list->setFirstColumnPercent(25);
    // Several rows, with gaps between them, can be chosen at once, and doDeleteItem() has to cope
    // with that.
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->setToolTip(QStringLiteral("Shows list of ingredients that will be appended to shopping lists."));
    m_list->setAccessibleName(QStringLiteral("Extra Items"));
    m_layout->add(m_list, QRect(20, 14, 496, 276), E::LockLeft | E::LockTop | E::LockRight | E::LockBottom);

    m_label1 = label("Label1", QStringLiteral("Amount"), QRect(20, 302, 140, 20), E::LockLeft | E::LockBottom);
    m_label2 = label("Label2", QStringLiteral("Item"), QRect(173, 302, 251, 20),
                     E::LockLeft | E::LockRight | E::LockBottom);
    // The captions name their fields, for a screen reader too.
    m_label1->setBuddy(m_qty);
    m_label2->setBuddy(m_item);

    m_delete = new QPushButton(QIcon(PictureResources::DeleteIcon()), kDeleteItem, central);
    m_delete->setObjectName(QStringLiteral("deleteItemButton"));
    m_delete->setFont(font);
    m_delete->setToolTip(QStringLiteral("Click to remove the selected shopping list item(s)."));
    // A click leaves the focus where it was, and Tab passes the button by.
    m_delete->setFocusPolicy(Qt::NoFocus);
    m_delete->setEnabled(false);
    m_layout->add(m_delete, QRect(20, 360, 139, 28), E::LockLeft | E::LockBottom);

    // Each call places its second widget after its first, so the pairs must form a chain: Amount,
    // Item, Add, Done, list.
    setTabOrder(m_qty, m_item);
    setTabOrder(m_item, m_add);
    setTabOrder(m_add, m_done);
    setTabOrder(m_done, m_list);

    // textChanged also fires when the program changes the text, so the clear() calls in
    // addButton_Action() run these handlers too.
    connect(m_qty, &QLineEdit::textChanged, this, [this] { qtyEntry_TextChange(); });
    connect(m_item, &QLineEdit::textChanged, this, [this] { ingredientEntry_TextChange(); });
    // Return in either field presses Add, the window's default button.
    for (QLineEdit *f : {m_qty, m_item})
        connect(f, &QLineEdit::returnPressed, this, [this] {
            // A default button answers Return by itself only in a QDialog; this is a QMainWindow,
            // so the fields pass Return on. With Add disabled nothing happens.
            if (m_add->isEnabled())
                addButton_Action();
        });
    connect(m_add, &QPushButton::clicked, this, [this] { addButton_Action(); });
    connect(m_done, &QPushButton::clicked, this, [this] { doneButton_Action(); });
    connect(m_delete, &QPushButton::clicked, this, [this] { deleteItemButton_Action(); });
    m_list->onCellClick = [this](int row, int column, int, int) { return shoppingListItems_CellClick(row, column); };
    m_list->onDoubleClick = [this] { shoppingListItems_DoubleClick(); };
    // Keeps Delete Item in step with the selection, on which updateButtons() bases it.
    m_list->onChange = [this] { updateButtons(); };
    // The list is no text field: Select All with the list in use selects its rows.
    m_list->onGotFocus = [] { globals::theFocusedWidget = nullptr; };
    m_list->onConstructContextualMenu = [this](QMenu &menu, int, int) {
        return shoppingListItems_ConstructContextualMenu(menu);
    };
    m_list->onContextualMenuAction = [this](QAction *item) { return shoppingListItems_ContextualMenuAction(item); };
    // Delete Item never takes the focus: the list's Delete and Backspace keys do its work.
    m_list->installEventFilter(this);

    // The size hint is used because the bar has not been laid out yet. A bar 22 high gives a
    // minimum of 450 by 222 and a first size of 536 by 422; without a bar nothing is added.
    const int bar = menuWidget() ? menuWidget()->sizeHint().height() : 0;
    setMinimumSize(450, 200 + bar);
    setMaximumSize(32000, 32000);
    resize(kDesignWidth, kDesignHeight + bar);
}

shoppingListAddWindow::~shoppingListAddWindow() = default;

// --- The rows ---------------------------------------------------------------------------------

void shoppingListAddWindow::appendRow(const ShoppingListExtras::Item &item)
{
    // The count before the insertion is the index of the new last row: with 3 rows, the new one is
    // row 3.
    const int row = m_list->rowCount();
    m_list->insertRow(row);
    auto *amount = new QTableWidgetItem(item.amount);
    amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // The table takes ownership of both cells and deletes them with their row.
    m_list->setItem(row, 0, amount);
    m_list->setItem(row, 1, new QTableWidgetItem(item.item));
}

// Read in the table's present order, so a reordering counts. A missing cell gives an empty text,
// and a cell still being edited gives its old text until the edit is committed.
QList<ShoppingListExtras::Item> shoppingListAddWindow::rows() const
{
    QList<ShoppingListExtras::Item> items;
    for (int row = 0; row < m_list->rowCount(); ++row) {
        const QTableWidgetItem *amount = m_list->item(row, 0);
        const QTableWidgetItem *item = m_list->item(row, 1);
        items.append({amount ? amount->text() : QString(), item ? item->text() : QString()});
    }
    return items;
}

// --- Window events ----------------------------------------------------------------------------

void shoppingListAddWindow::Event_Open()
{
    // Without preferences the backdrop is shown as if the window colour were chosen.
    WindowBackdrop::show(centralWidget(), !globals::thePreferences || globals::thePreferences->useWindowColor);
    // Emptied first, so that a second call does not double the rows.
    m_list->setRowCount(0);
    for (const ShoppingListExtras::Item &item : ShoppingListExtras::stored())
        appendRow(item);
}

void shoppingListAddWindow::closeEvent(QCloseEvent *event)
{
    // The base class runs first because it may refuse the close; then the window stays open and
    // nothing is stored.
    QMainWindow::closeEvent(event);
    if (!event->isAccepted())
        return;
    // A cell still being edited keeps what was typed in it.
    m_list->commitEdit();
    // Add keeps the rows within the store's room; should there be more, the first ones
    // are kept rather than none.
    ShoppingListExtras::store(rows().mid(0, ShoppingListExtras::maxItems));
    if (globals::thePreferences)
        globals::thePreferences->changed();
    // An open list beside this window shows the items now, not when it is next uncovered.
    if (globals::shoppingListOpen && globals::theShoppingListWindow)
        globals::theShoppingListWindow->showTheListAsItStands();
    ShoppingListProduction::showMainWindowIfLast(this);
}

void shoppingListAddWindow::updateButtons()
{
    // Delete Item depends on the selection and Add on the item text alone: an amount without an
    // item does not enable Add.
    m_delete->setEnabled(!m_list->selectedItems().isEmpty());
    m_add->setEnabled(!m_item->text().isEmpty());
}

// The chosen rows are collected first, since removing one alters the selection and the numbers
// below it. They are then removed from the bottom up: with rows 1 and 3 chosen, taking 3 first
// leaves 1 in place, while taking 1 first would turn old row 4 into row 3. A row counts only when
// all of it is selected.
void shoppingListAddWindow::doDeleteItem()
{
    QList<int> selected;
    for (int row = 0; row < m_list->rowCount(); ++row)
        if (m_list->selectionModel()->isRowSelected(row, QModelIndex()))
            selected.append(row);
    for (qsizetype i = selected.size() - 1; i >= 0; --i)
        m_list->removeRow(selected.at(i));
    updateButtons();
    // Puts the user back at the start of an entry, whichever way the deletion was asked for.
    m_qty->setFocus();
}

void shoppingListAddWindow::enableMenuItems()
{
    // The Extras column is looked up with its conditions read at this moment, so each call
    // reflects the current book and search.
    theMenuBar::instance().applyEnabledStates(ShoppingMenuStates::current(ShoppingMenuStates::Column::Extras));
}

bool shoppingListAddWindow::eventFilter(QObject *watched, QEvent *event)
{
    // The keys of the list itself, not of a cell's editor within it (a key the editor
    // leaves comes on to the list).
    if (watched == m_list && event->type() == QEvent::KeyPress && m_list->hasFocus()) {
        const ListKeyboard::RowKey key = ListKeyboard::rowKeyOf(static_cast<QKeyEvent *>(event));
        // When Delete Item is disabled the key is not taken and goes on to the list.
        if (key == ListKeyboard::RowKey::Remove && m_delete->isEnabled()) {
            doDeleteItem();
            return true;
        }
        // F2 or Return edits the one chosen row's cell the keys are in, as a double click
        // edits the cell it falls on; with none or several chosen, Return goes on to Add.
        const QModelIndexList chosen = m_list->selectionModel()->selectedRows();
        // With row 2 chosen and the current cell at row 2, column 1, that cell is edited; if the
        // current cell lies in another row, column 0 of row 2 is. The position goes through the
        // click fields so that keys and mouse share one way into editing.
        if (key == ListKeyboard::RowKey::Edit && chosen.size() == 1) {
            const QModelIndex current = m_list->currentIndex();
            const bool onChosen = current.isValid() && current.row() == chosen.first().row();
            cellClickRow = chosen.first().row();
            cellClickCol = onChosen ? current.column() : 0;
            shoppingListItems_DoubleClick();
            return true;
        }
    }
    // The key is only observed here, not consumed. The filter runs before the field handles the
    // key, so processShortCut is already right when the resulting textChanged arrives.
    if (watched == m_qty || watched == m_item) {
        if (event->type() == QEvent::FocusIn)
            globals::theFocusedWidget = static_cast<QWidget *>(watched);
        else if (event->type() == QEvent::KeyPress)
            entry_KeyDown(static_cast<QKeyEvent *>(event)->text());
    }
    return QMainWindow::eventFilter(watched, event);
}

void shoppingListAddWindow::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is ignored, but Escape with any other modifier is left to the base class.
    // Clicking Done leads through close() to closeEvent(), which stores the rows.
    if (event->key() == Qt::Key_Escape && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        m_done->click();
        return;
    }
    QMainWindow::keyPressEvent(event);
}

// --- Entry --------------------------------------------------------------------------------------

bool shoppingListAddWindow::entry_KeyDown(const QString &key)
{
    // Holds the verdict on the last key for both text handlers. The event filter does not use the
    // return value.
    processShortCut = IngredientEntryRules::isTypingKey(key);
    return false;
}

void shoppingListAddWindow::qtyEntry_TextChange()
{
    FieldCompletion::amountWhileTyping(processShortCut, m_qty);
}

void shoppingListAddWindow::ingredientEntry_TextChange()
{
    FieldCompletion::whileTyping(processShortCut, m_item, &IngredientEntryRules::completeIngredient);
    // Comes after completion, so Add is judged by the text that completion leaves in the field.
    updateButtons();
}

void shoppingListAddWindow::addButton_Action()
{
    // No row comes back for an entry that cannot be added; the fields then keep their text.
    const std::optional<ShoppingListExtras::Item> row = ExtraItemEntry::rowFor(m_qty->text(), m_item->text());
    if (!row)
        return;
    // Checked before appending, so the table never passes the limit through Add: if the limit were
    // 50, the 50th row would go in and the 51st be refused. The entry stays in the fields and can
    // be added once a row is deleted.
    if (m_list->rowCount() >= ShoppingListExtras::maxItems) {
        PromptService::instance()->inform(this, ExtraItemEntry::fullMessage(), ExtraItemEntry::fullExplanation(),
                                          PromptMessage::Icon::Caution);
        return;
    }
    appendRow(*row);
    m_list->scrollToBottom();
    m_qty->clear();
    // Emptying this field also disables Add, through ingredientEntry_TextChange() and
    // updateButtons().
    m_item->clear();
    m_qty->setFocus();
}

void shoppingListAddWindow::doneButton_Action()
{
    close();
}

// --- The list -----------------------------------------------------------------------------------

bool shoppingListAddWindow::shoppingListItems_CellClick(int row, int column)
{
    // A click only records its cell; editing waits for shoppingListItems_DoubleClick().
    cellClickRow = row;
    cellClickCol = column;
    return false;
}

void shoppingListAddWindow::shoppingListItems_DoubleClick()
{
    // The cell clicked may have gone since (its row deleted): then nothing is edited.
    QTableWidgetItem *cell = m_list->item(int(cellClickRow), int(cellClickCol));
    if (cellClickRow < 0 || cellClickCol < 0 || !cell)
        return;
    // Typing now goes to a cell, so neither entry field counts as the focused one any longer.
    globals::theFocusedWidget = nullptr;
    // The cell edited is the current one, so that closing the window mid-edit keeps it.
    m_list->setCurrentItem(cell);
    m_list->editItem(cell);
}

bool shoppingListAddWindow::shoppingListItems_ConstructContextualMenu(QMenu &menu)
{
    // The same constant is compared in shoppingListItems_ContextualMenuAction(), so the caption
    // can be changed in one place.
    menu.addAction(kDeleteItem);
    return true;
}

bool shoppingListAddWindow::shoppingListItems_ContextualMenuAction(QAction *item)
{
    // The action is recognised by its caption; a null action or another caption deletes nothing,
    // yet the call still returns true.
    if (item && item->text() == kDeleteItem)
        doDeleteItem();
    return true;
}

void shoppingListAddWindow::deleteItemButton_Action()
{
    // The button, the context menu and the list's remove key all end in this one routine, so they
    // delete alike.
    doDeleteItem();
}
