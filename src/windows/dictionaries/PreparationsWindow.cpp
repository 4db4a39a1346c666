/*
 * Shows the preparation methods as a single editable list, with no alternates. The window is
 * built, filled, centred and shown by sharedInstance, and afterwards reacts to the list's signals.
 * A click is remembered for the double click that may follow, and a finished edit is sent to the
 * rename under the entry's dictionary row. Removal from the context menu starts the base class's
 * request, for which makeRemovalSheet supplies the sheet.
 */
#include "PreparationsWindow.h"

#include "ConfirmDeleteSheet.h"
#include "DictionaryListBox.h"
#include "DictionaryRename.h"

#include "platform/LockedLayout.h"
#include "platform/WindowRegistry.h"
#include "model/globals.h"
#include "model/prepClass.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

PreparationsWindow *PreparationsWindow::sharedInstance()
{
    auto *open = WindowRegistry::instance().instanceOf<PreparationsWindow>();
    if (open && open->isVisible())
        return open;
    auto *window = new PreparationsWindow;
    // Done here and not in a constructor, where the base class could not yet reach this class's
    // doOpen. Centring comes before show so that the window does not appear elsewhere first.
    window->Event_Open();
    window->placeCentred();
    window->show();
    return window;
}

PreparationsWindow::PreparationsWindow()
    : DictionaryWindow(DictionaryKind::Preparations, QStringLiteral("Preparation Methods Dictionary"),
                       QSize(400, 500), QSize(300, 300), 46)
{
    using L = LockedLayout;
    // One visible name column and the hidden dictionary row. makeAlternates is not called, so
    // alternatesList() stays null for this window. Unlike the design width of 400, the minimum is
    // 300, so the window can be made narrower than it opens.
    makeMainList(2, QRect(20, 46, 360, 402));
    m_list->setObjectName(QStringLiteral("PreparationsListBox"));
    m_list->setAccessibleName(QStringLiteral("Preparation Methods"));
    makeRemoveButton(QStringLiteral("Remove Preparation"),
                     QStringLiteral("Click to remove the selected preparation method(s)."), QRect(20, 460, 180, 28))
        ->setObjectName(QStringLiteral("RemovePreparationButton"));
    m_label1 = makeLabel(editHint, QRect(20, 14, 291, 20),
                         L::LockLeft | L::LockTop);

    connect(m_list, &DictionaryListBox::cellClicked, this,
            [this](int row, int column) { PreparationsListBox_CellClick(row, column); });
    connect(m_list, &DictionaryListBox::cellDoubleClicked, this, &PreparationsWindow::PreparationsListBox_DoubleClick);
    connect(m_list, &DictionaryListBox::cellLostFocus, this, &PreparationsWindow::PreparationsListBox_CellLostFocus);
    connect(m_list, &DictionaryListBox::selectionChanged, this, &PreparationsWindow::PreparationsListBox_Change);
    connect(m_list, &QWidget::customContextMenuRequested, this,
            [this](const QPoint &at) { PreparationsListBox_ConstructContextualMenu(at); });
}

void PreparationsWindow::doOpen()
{
    // The list reads the dictionary's own rows, and keeps the dictionary while it shows them.
    const auto &dictionary = globals::thePreparations;
    // Owning the dictionary through a pointer to its rows keeps both alive for as long as the list
    // holds it.
    fillList(dictionary ? std::shared_ptr<const DictionaryRows>(dictionary, &dictionary->rows()) : nullptr);
}

void PreparationsWindow::updateRemoveButton()
{
    // The selected row it answers is not needed here.
    followSelection();
}

bool PreparationsWindow::PreparationsListBox_CellClick(int row, int column)
{
    cellClickRow = row;
    cellClickCol = column;
    return false;
}

void PreparationsWindow::PreparationsListBox_DoubleClick()
{
    // Both numbers come from the last click, so the row is compared with the current count before
    // the editor opens.
    if (cellClickRow >= 0 && cellClickCol >= 0 && cellClickRow < m_list->rowCount())
        m_list->editCell(int(cellClickRow), int(cellClickCol));
}

void PreparationsWindow::PreparationsListBox_CellLostFocus(int row, int)
{
    const qint64 entry = dictionaryRowOf(row);
    if (entry < 0 || !globals::thePreparations)
        return;
    const QString name = m_list->cell(row, 0);
    // The name goes to the rename as typed, and other windows are redrawn only if it answers true.
    if (DictionaryRename::renamePreparation(entry, name, globals::theRecipes.get()))
        entryChanged();
}

bool PreparationsWindow::PreparationsListBox_ConstructContextualMenu(const QPoint &at)
{
    QMenu menu(this);
    menu.addAction(QStringLiteral("Remove Preparation"));
    // The click position is relative to the list's viewport, so it is mapped from there and not
    // from the window. Dismissing the menu gives null and leaves the entry alone.
    if (QAction *chosen = menu.exec(m_list->viewport()->mapToGlobal(at)))
        PreparationsListBox_ContextualMenuAction(chosen->text());
    return true;
}

bool PreparationsWindow::PreparationsListBox_ContextualMenuAction(const QString &itemText)
{
    if (QString::compare(itemText, QStringLiteral("Remove Preparation"), Qt::CaseInsensitive) == 0)
        doDeletePreparation();
    return true;
}

ConfirmDeleteSheet *PreparationsWindow::makeRemovalSheet(int listRow)
{
    prepToDelete = m_list->cell(listRow, 0);
    // Taken while listRow is still current; the sheet then works with the dictionary row, which
    // does not depend on the list's order.
    prepNumToDelete = dictionaryRowOf(listRow);
    auto *sheet = new ConfirmDeletePrepWindow(this);
    sheet->setRowToDelete(prepNumToDelete);
    sheet->setWarning(ConfirmDeletePrepWindow::message(prepToDelete));
    return sheet;
}
