#include "RecipeListBox.h"

#include "MainContextualMenu.h"
#include "RecipeListModel.h"
#include "RecipeRowDelegate.h"

#include "commands/RecipeSelection.h"
#include "platform/ListKeyboard.h"
#include "platform/TickClock.h"
#include "windows/dictionaries/TypeAheadSearch.h"

#include <QContextMenuEvent>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>

#include <algorithm>

RecipeListBox::RecipeListBox(QWidget *parent)
    : RecipeListBox(new RecipeListModel, new RecipeRowDelegate, parent)
{
}

RecipeListBox::RecipeListBox(RecipeListModel *model, RecipeRowDelegate *delegate, QWidget *parent)
    : QTableView(parent)
    , m_model(model)
    , m_delegate(delegate)
{
    m_model->setParent(this);
    m_delegate->setParent(this);
    setModel(m_model);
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
    // The rows are painted two lines high exactly while the list was filled in detail mode.
    m_delegate->showsSource = [this] { return m_model->detailMode(); };
    setItemDelegate(m_delegate);
    setContextMenuPolicy(Qt::DefaultContextMenu);
    setFocusPolicy(Qt::StrongFocus);
    // Tab leaves the list, a ring shows while it has the keys, the first Down selects.
    ListKeyboard::attach(this);

    connect(selectionModel(), &QItemSelectionModel::selectionChanged, this, [this] { selectionFollows(); });
    // The current row too reads as it was shown until the next fill: the neighbour a
    // deletion left current (not chosen) is found by its title once it is deleted in turn.
    connect(selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &current) {
        if (current.isValid())
            m_model->keepText(current.row());
    });
    connect(this, &QAbstractItemView::doubleClicked, this, [this] { emit rowDoubleClicked(); });
}

RecipeListBox::~RecipeListBox() = default;

void RecipeListBox::refill(bool detailMode, const std::function<void()> &fillModel)
{
    // The model's reset drops the selection without a word; the window follows the
    // selection, so it is told.
    const bool hadSelection = selectionModel()->hasSelection();
    // The header keeps its rows' heights across a refill of as many rows (Qt keeps the
    // sections on a reset): every row is given the height, not only the rows added.
    if (detailMode) {
        verticalHeader()->setDefaultSectionSize(kDetailRowHeight);
    } else {
        verticalHeader()->resetDefaultSectionSize();
        verticalHeader()->setDefaultSectionSize(verticalHeader()->defaultSectionSize());
    }
    fillModel();
    if (hadSelection)
        emit rowSelectionChanged();
}

void RecipeListBox::fill(const std::shared_ptr<const recipeList> &book, const QString &courseFilter,
                         const QString &searchText, bool detailMode)
{
    refill(detailMode, [&] {
        m_model->fill(book, courseFilter, searchText, detailMode);
        horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    });
}

void RecipeListBox::fillWithSlots(const std::shared_ptr<const recipeList> &book, const std::vector<qint32> &listed,
                                  bool detailMode, bool pictures)
{
    refill(detailMode, [&] { m_model->fillWithSlots(book, listed, detailMode, pictures); });
}

void RecipeListBox::fillList(QAbstractItemView *list, const std::shared_ptr<const recipeList> &book,
                             const QString &courseFilter, const QString &searchText, bool detailMode)
{
    if (auto *box = qobject_cast<RecipeListBox *>(list))
        box->fill(book, courseFilter, searchText, detailMode);
}

void RecipeListBox::selectionFollows()
{
    // The one selected row reads as it does now until the next fill, even when its
    // recipe leaves the book first: the refill after a change looks for that text.
    // (The ranges tell a single row without listing a whole book's selection.)
    const QItemSelection selection = selectionModel()->selection();
    if (selection.size() == 1 && selection.first().height() == 1)
        m_model->keepText(selection.first().top());
    emit rowSelectionChanged();
}

int RecipeListBox::rowCount() const
{
    return m_model->rowCount();
}

int RecipeListBox::measuredRowHeight() const
{
    return rowCount() > 0 ? rowHeight(0) : 0;
}

int RecipeListBox::currentRow() const
{
    return currentIndex().isValid() ? currentIndex().row() : -1;
}

QList<int> RecipeListBox::selectedRowNumbers() const
{
    return RecipeSelection::selectedRows(this);
}

int RecipeListBox::selectedRowCount() const
{
    return int(selectedRowNumbers().size());
}

QString RecipeListBox::rowText(int row) const
{
    return m_model->rowText(row);
}

QString RecipeListBox::rowTitle(int row) const
{
    return m_model->rowTitle(row);
}

QStringList RecipeListBox::selectedTitles() const
{
    QStringList titles;
    for (int row : selectedRowNumbers())
        titles.append(rowTitle(row));
    return titles;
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
    const QModelIndex index = m_model->index(row, 0);
    if (!index.isValid())
        return;
    selectionModel()->setCurrentIndex(index, QItemSelectionModel::NoUpdate);
    selectionModel()->select(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
}

bool RecipeListBox::typeAhead(TypeAheadSearch &search, const QString &key)
{
    if (!TypeAheadSearch::takesPart(key))
        return false;
    // Nothing to select: the typed text and its time stay as they were.
    if (rowCount() == 0)
        return true;
    const int row =
        search.keyDown(key, TickClock::instance()->ticks(), rowCount(), [this](int r) { return rowText(r); });
    RecipeSelection::clearListBoxSelection(this);
    if (row >= 0) {
        selectOnlyRow(row);
        setScrollPosition(row - 1);
    }
    // The next pause is measured from the end of this key's handling.
    search.keyHandled(TickClock::instance()->ticks());
    return true;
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

void RecipeListBox::keyboardSearch(const QString &search)
{
    // In the main window the window does the type-ahead.
    if (!m_keysToWindow)
        QTableView::keyboardSearch(search);
}

void RecipeListBox::focusInEvent(QFocusEvent *event)
{
    const bool hadCurrent = currentIndex().isValid();
    QTableView::focusInEvent(event);
    if (!hadCurrent && currentIndex().isValid())
        emit currentRowGivenOnFocus();
}

void RecipeListBox::keyPressEvent(QKeyEvent *event)
{
    if (m_keysToWindow && passesToWindow(event)) {
        event->ignore();
        return;
    }
    QTableView::keyPressEvent(event);
}

void RecipeListBox::paintEvent(QPaintEvent *event)
{
    QTableView::paintEvent(event);
    ListKeyboard::paintCurrentRowMark(this);
}

void RecipeListBox::contextMenuEvent(QContextMenuEvent *event)
{
    if (!onConstructContextualMenu) {
        QTableView::contextMenuEvent(event);
        return;
    }
    MainContextualMenu::show(this, event, onConstructContextualMenu, onContextualMenuAction);
}
