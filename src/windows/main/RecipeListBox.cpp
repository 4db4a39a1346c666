#include "RecipeListBox.h"

#include "MainContextualMenu.h"
#include "RecipeRowDelegate.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

RecipeListBox::RecipeListBox(QWidget *parent)
    : QTableWidget(parent)
    , m_delegate(new RecipeRowDelegate(this))
{
    setColumnCount(1);
    horizontalHeader()->hide();
    horizontalHeader()->setStretchLastSection(true);
    verticalHeader()->hide();
    setShowGrid(false);
    setWordWrap(false);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::ExtendedSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setDragEnabled(false);
    setDragDropMode(QAbstractItemView::NoDragDrop);
    setTabKeyNavigation(false);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setSortingEnabled(false);
    setCornerButtonEnabled(false);
    setItemDelegate(m_delegate);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setFocusPolicy(Qt::StrongFocus);
}

QList<int> RecipeListBox::selectedRowNumbers() const
{
    QList<int> rows;
    const QModelIndexList selected = selectionModel()->selectedIndexes();
    rows.reserve(selected.size());
    for (const QModelIndex &index : selected)
        rows.append(index.row());
    std::sort(rows.begin(), rows.end());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    return rows;
}

int RecipeListBox::selectedRowCount() const
{
    return int(selectedRowNumbers().size());
}

QString RecipeListBox::rowText(int row) const
{
    const QTableWidgetItem *cell = item(row, 0);
    return cell ? cell->text() : QString();
}

QString RecipeListBox::rowTitle(int row) const
{
    const QTableWidgetItem *cell = item(row, 0);
    if (!cell)
        return {};
    const QVariant tag = cell->data(Qt::UserRole);
    return RecipeRowDelegate::titleOf(cell->text(), tag.isValid() ? tag.toInt() : int(cell->text().size()));
}

QStringList RecipeListBox::rowTexts() const
{
    QStringList texts;
    texts.reserve(rowCount());
    for (int row = 0; row < rowCount(); ++row)
        texts.append(rowText(row));
    return texts;
}

void RecipeListBox::clearSelectionOfRows()
{
    selectionModel()->clearSelection();
}

void RecipeListBox::selectOnlyRow(int row)
{
    const QModelIndex index = model()->index(row, 0);
    if (!index.isValid())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

void RecipeListBox::setScrollPosition(int topRow)
{
    // The range must know the rows of the last fill before the position is set.
    updateGeometries();
    verticalScrollBar()->setValue(std::max(0, topRow));
}

int RecipeListBox::scrollPosition() const
{
    return verticalScrollBar()->value();
}

bool RecipeListBox::passesToWindow(const QKeyEvent *event)
{
    if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
        return false;
    switch (event->key()) {
    case Qt::Key_Backspace:
    case Qt::Key_Delete:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return true;
    default:
        break;
    }
    // Every other key with text: the list would search with it.
    const QString text = event->text();
    return !text.isEmpty() && text.at(0).isPrint();
}

void RecipeListBox::keyboardSearch(const QString &)
{
    // The window does the type-ahead.
}

void RecipeListBox::keyPressEvent(QKeyEvent *event)
{
    if (passesToWindow(event)) {
        event->ignore();
        return;
    }
    QTableWidget::keyPressEvent(event);
}

void RecipeListBox::contextMenuEvent(QContextMenuEvent *event)
{
    MainContextualMenu::show(this, event, onConstructContextualMenu, onContextualMenuAction);
}
