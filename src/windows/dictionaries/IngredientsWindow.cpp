/*
 * Shows the ingredient dictionary as an editable list with the alternates beside it, and hands
 * renames and removals to shared code. sharedInstance builds the window and has it filled from the
 * global dictionary. From then on the list's signals drive it: a click records a cell, a double
 * click edits that cell, and the end of the edit renames the entry. List rows and dictionary rows
 * are different numbers, so handlers translate with dictionaryRowOf before they touch the
 * dictionary.
 */
#include "IngredientsWindow.h"

#include "ConfirmDeleteSheet.h"
#include "DictionaryAdditions.h"
#include "DictionaryListBox.h"
#include "DictionaryRename.h"

#include "platform/LockedLayout.h"
#include "platform/WindowRegistry.h"
#include "model/globals.h"
#include "model/ingredientList.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

IngredientsWindow *IngredientsWindow::sharedInstance()
{
    // A closed window lingers hidden until it is deleted; it is not reused.
    auto *open = WindowRegistry::instance().instanceOf<IngredientsWindow>();
    if (open && open->isVisible())
        return open;
    auto *window = new IngredientsWindow;
    // Opening waits until the object is complete, since a virtual call from the base constructor
    // would not reach this class's doOpen. Placement has to come before the first show.
    window->Event_Open();
    window->placeCentred();
    window->show();
    return window;
}

IngredientsWindow::IngredientsWindow()
    : DictionaryWindow(DictionaryKind::Ingredients, QStringLiteral("Ingredient Dictionary"),
                       QSize(649, 500), QSize(649, 300), 46)
{
    using L = LockedLayout;
    m_label1 = makeLabel(editHint, QRect(20, 14, 298, 20),
                         L::LockLeft | L::LockTop);
    m_label2 = makeLabel(QStringLiteral("Alternates"), QRect(331, 14, 298, 20), L::LockTop | L::LockRight);
    // Column 0 is the name and column 1 the hidden dictionary row. The top of 46 repeats the
    // listTop given to the base class, so the two change together.
    makeMainList(2, QRect(20, 46, 298, 402));
    m_list->setObjectName(QStringLiteral("ingredientListBox"));
    m_list->setAccessibleName(QStringLiteral("Ingredients"));
    m_list->setToolTip(QStringLiteral("List of all ingredients in the Cardovelle dictionary."));
    makeAlternates(QRect(331, 46, 298, 402), QRect(332, 460, 25, 22), QRect(356, 460, 25, 22));
    makeRemoveButton(QStringLiteral("Remove Ingredient"),
                     QStringLiteral("Click to remove the selected ingredient(s)."), QRect(20, 460, 180, 28))
        ->setObjectName(QStringLiteral("RemoveIngredientButton"));
    setTabOrder(m_list, m_alternates);

    connect(m_list, &DictionaryListBox::cellClicked, this,
            [this](int row, int column) { ingredientListBox_CellClick(row, column); });
    connect(m_list, &DictionaryListBox::cellDoubleClicked, this, &IngredientsWindow::ingredientListBox_DoubleClick);
    connect(m_list, &DictionaryListBox::cellLostFocus, this, &IngredientsWindow::ingredientListBox_CellLostFocus);
    connect(m_list, &DictionaryListBox::selectionChanged, this, &IngredientsWindow::ingredientListBox_Change);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { ingredientListBox_ConstructContextualMenu(at); });
}

void IngredientsWindow::doOpen()
{
    // The list reads the dictionary's own rows, and keeps the dictionary while it shows them.
    const auto &dictionary = globals::theIngredients;
    // This shared_ptr points at the rows but shares ownership of the dictionary, so the rows stay
    // valid even if the global is replaced meanwhile. With no dictionary, fillList gets null.
    fillList(dictionary ? std::shared_ptr<const DictionaryRows>(dictionary, &dictionary->rows()) : nullptr);
}

bool IngredientsWindow::ingredientListBox_CellClick(int row, int column)
{
    cellClickRow = row;
    cellClickCol = column;
    return false;
}

void IngredientsWindow::ingredientListBox_DoubleClick()
{
    // The signal's arguments are not used here; the cell comes from the last recorded click. The
    // row is checked again because the list may have become shorter since that click.
    if (cellClickRow >= 0 && cellClickCol >= 0 && cellClickRow < m_list->rowCount())
        m_list->editCell(int(cellClickRow), int(cellClickCol));
}

void IngredientsWindow::ingredientListBox_CellLostFocus(int row, int)
{
    const qint64 entry = dictionaryRowOf(row);
    if (entry < 0 || !globals::theIngredients)
        return;
    const QString name = m_list->cell(row, 0);
    // The deleted-ingredient marker names no entry: the old name comes back.
    if (DictionaryAdditions::isDeletedMarker(name)) {
        m_list->setCell(row, 0, globals::theIngredients->getIngredient(entry));
        return;
    }
    // Recipes are passed along with the new name, and windows are redrawn only when the rename
    // answers true.
    if (DictionaryRename::renameIngredient(entry, name, globals::theRecipes.get()))
        entryChanged();
}

void IngredientsWindow::ingredientListBox_Change()
{
    const int selected = followSelection();
    // This is a list row, not a dictionary row, and it keeps its last value when the selection is
    // cleared.
    if (selected >= 0)
        selectedIngredient = selected;
}

bool IngredientsWindow::ingredientListBox_ConstructContextualMenu(const QPoint &at)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Remove Ingredient"));
    // exec waits for a choice and answers null when the menu is dismissed, in which case nothing
    // is removed.
    if (QAction *chosen = menu.exec(m_list->viewport()->mapToGlobal(at)))
        ingredientListBox_ContextualMenuAction(chosen->text());
    return true;
}

bool IngredientsWindow::ingredientListBox_ContextualMenuAction(const QString &itemText)
{
    if (QString::compare(itemText, QStringLiteral("Remove Ingredient"), Qt::CaseInsensitive) == 0)
        doDeleteIngredient();
    return true;
}

ConfirmDeleteSheet *IngredientsWindow::makeRemovalSheet(int listRow)
{
    ingredientToDelete = m_list->cell(listRow, 0);
    // The sheet is given the dictionary row, as a list row would mean nothing to the dictionary.
    ingredientNumToDelete = dictionaryRowOf(listRow);
    auto *sheet = new ConfirmDeleteIngrWindow(this);
    sheet->setRowToDelete(ingredientNumToDelete);
    sheet->setWarning(ConfirmDeleteIngrWindow::message(ingredientToDelete));
    return sheet;
}
