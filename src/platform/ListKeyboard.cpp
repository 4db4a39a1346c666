#include "ListKeyboard.h"

#include <QAbstractItemDelegate>
#include <QAbstractItemView>
#include <QCoreApplication>
#include <QFocusEvent>
#include <QFocusFrame>
#include <QHash>
#include <QItemSelectionModel>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <utility>

ListKeyboard::ListKeyboard(QAbstractItemView *list)
    : QObject(list)
    , m_list(list)
{
    setObjectName(QStringLiteral("ListKeyboard"));
    list->setTabKeyNavigation(false);
    list->installEventFilter(this);
    // Filled again, a list loses its current row, and a row added or taken out can push it
    // out of view.
    if (QAbstractItemModel *model = list->model()) {
        connect(model, &QAbstractItemModel::modelAboutToBeReset, this, &ListKeyboard::noteCurrentRow);
        connect(model, &QAbstractItemModel::modelReset, this, &ListKeyboard::settleCurrentRowLater);
        connect(model, &QAbstractItemModel::layoutChanged, this, &ListKeyboard::settleCurrentRowLater);
        connect(model, &QAbstractItemModel::rowsInserted, this, &ListKeyboard::settleCurrentRowLater);
        connect(model, &QAbstractItemModel::rowsRemoved, this, &ListKeyboard::settleCurrentRowLater);
    }
}

ListKeyboard::RowKey ListKeyboard::rowKeyOf(const QKeyEvent *event)
{
    // With a modifier the key is a shortcut of its own (Ctrl+Return, Shift+Delete).
    if (!event || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
        return RowKey::None;
    switch (event->key()) {
    case Qt::Key_F2:
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return RowKey::Edit;
    case Qt::Key_Delete:
    case Qt::Key_Backspace:
        return RowKey::Remove;
    default:
        return RowKey::None;
    }
}

bool ListKeyboard::movesOn(int endEditHint)
{
    return endEditHint == QAbstractItemDelegate::EditNextItem || endEditHint == QAbstractItemDelegate::EditPreviousItem;
}

QModelIndex ListKeyboard::nextCellInRow(const QAbstractItemView *list, const QModelIndex &cell, bool forward)
{
    const QAbstractItemModel *model = cell.model();
    if (!list || !model)
        return QModelIndex();
    const int columns = model->columnCount(cell.parent());
    for (int column = cell.column() + (forward ? 1 : -1); column >= 0 && column < columns;
         column += forward ? 1 : -1) {
        const QModelIndex next = model->index(cell.row(), column, cell.parent());
        // A hidden column (a dictionary's row numbers) has no width on screen.
        if ((model->flags(next) & Qt::ItemIsEditable) && list->visualRect(next).width() > 0)
            return next;
    }
    return QModelIndex();
}

void ListKeyboard::goOnFromCellEditor(QAbstractItemView *list, const QPersistentModelIndex &cell, bool forward)
{
    if (!list)
        return;
    // The row may have gone with the edit (a new row left empty): the keys stay in the list.
    const QModelIndex next = cell.isValid() ? nextCellInRow(list, cell, forward) : QModelIndex();
    if (next.isValid() && list->isVisible()) {
        list->setFocus(Qt::TabFocusReason);
        list->selectionModel()->setCurrentIndex(next, QItemSelectionModel::NoUpdate);
        list->edit(next);
        return;
    }
    if (!cell.isValid() || !list->isVisible())
        return;
    list->setFocus(forward ? Qt::TabFocusReason : Qt::BacktabFocusReason);
    QKeyEvent tab(QEvent::KeyPress, forward ? Qt::Key_Tab : Qt::Key_Backtab,
                  forward ? Qt::NoModifier : Qt::ShiftModifier);
    QCoreApplication::sendEvent(list, &tab);
}

void ListKeyboard::settleCurrentRowLater()
{
    if (m_settlePending)
        return;
    m_settlePending = true;
    // The window selects its rows after it has filled them, and Qt marks a current row
    // after the focus event: the current row is chosen once all of that is done.
    QMetaObject::invokeMethod(
        this,
        [this] {
            m_settlePending = false;
            keepCurrentRow();
        },
        Qt::QueuedConnection);
}

bool ListKeyboard::listIsWhole() const
{
    // Qt takes a list down from its own class to QObject, and deletes its children (a
    // model of its own among them, which empties itself on the way) after its item view
    // part is gone; events and the model's signals still come meanwhile. Once the list is
    // no longer an item view, none of its members may be called. Asked of the list as a
    // QObject, which it stays to the end.
    const QObject *list = m_list;
    return qobject_cast<const QAbstractItemView *>(list) != nullptr;
}

void ListKeyboard::noteCurrentRow()
{
    if (!listIsWhole())
        return;
    // A second refill before the first has settled keeps what the first one found.
    const QModelIndex current = m_list->currentIndex();
    QAbstractItemModel *model = m_list->model();
    if (!current.isValid() || !model || current.parent().isValid())
        return;
    m_before = {};
    m_before.row = current.row();
    const int rows = model->rowCount();
    auto textOf = [model](int row) { return model->index(row, 0).data(Qt::DisplayRole).toString(); };
    // The row itself, then its neighbours below and above, nearest first: the rows it is
    // found again by, or the first of them still there when it went.
    m_before.texts << textOf(current.row());
    for (int step = 1; step <= kNeighboursNoted; ++step) {
        if (current.row() + step < rows)
            m_before.texts << textOf(current.row() + step);
    }
    for (int step = 1; step <= kNeighboursNoted; ++step) {
        if (current.row() - step >= 0)
            m_before.texts << textOf(current.row() - step);
    }
}

int ListKeyboard::rowWhereTheCookWas(const Before &before) const
{
    QAbstractItemModel *model = m_list->model();
    const int rows = model->rowCount();
    if (before.row < 0)
        return 0; // as Qt marks a current row on a list's first focus
    // The row's text again (the refill kept it), else the nearest neighbour still listed,
    // below before above: the rows went from under the cook, the list closes up there.
    QHash<QString, int> listed;
    listed.reserve(rows);
    for (int row = rows - 1; row >= 0; --row)
        listed.insert(model->index(row, 0).data(Qt::DisplayRole).toString(), row);
    for (const QString &text : before.texts)
        if (const auto found = listed.constFind(text); found != listed.constEnd())
            return *found;
    return std::clamp(before.row, 0, rows - 1);
}

void ListKeyboard::keepCurrentRow()
{
    const Before before = std::exchange(m_before, Before{});
    if (!listIsWhole())
        return;
    // The list that has, or will have again when its window is active, the keys.
    if (m_list->window()->focusWidget() != m_list)
        return;
    QItemSelectionModel *selection = m_list->selectionModel();
    QAbstractItemModel *model = m_list->model();
    if (!selection || !model || model->rowCount() == 0)
        return;
    QModelIndex current = m_list->currentIndex();
    if (!current.isValid()) {
        int row = -1;
        for (const QModelIndex &index : selection->selectedIndexes())
            if (!index.parent().isValid() && (row < 0 || index.row() < row))
                row = index.row();
        // None selected: where the cook was before the rows were filled again.
        if (row < 0)
            row = rowWhereTheCookWas(before);
        current = model->index(row, 0);
        // The current row only: what is selected stays as it is.
        selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
    }
    m_list->scrollTo(current);
}

void ListKeyboard::attach(QAbstractItemView *list)
{
    if (list && !of(list))
        new ListKeyboard(list);
}

ListKeyboard *ListKeyboard::of(const QAbstractItemView *list)
{
    return list ? list->findChild<ListKeyboard *>(QStringLiteral("ListKeyboard"), Qt::FindDirectChildrenOnly)
                : nullptr;
}

void ListKeyboard::showRing(bool shown)
{
    if (!shown) {
        if (m_ring)
            m_ring->setWidget(nullptr);
        return;
    }
    if (!m_ring) {
        // Qt's own focus frame: drawn round the list, outside its edges, over its
        // neighbours, and moved and sized with it. It takes the colour of the selection,
        // as the frame of a focused text field does.
        m_ring = new QFocusFrame(m_list);
        m_ring->setObjectName(QStringLiteral("focusRing"));
        QPalette palette = m_ring->palette();
        palette.setColor(QPalette::WindowText, m_list->palette().color(QPalette::Active, QPalette::Highlight));
        m_ring->setPalette(palette);
    }
    m_ring->setWidget(m_list);
}

void ListKeyboard::paintCurrentRowMark(QAbstractItemView *list)
{
    const QModelIndex current = list->currentIndex();
    if (!list->hasFocus() || !current.isValid())
        return;
    const QRect cell = list->visualRect(current);
    if (!cell.isValid())
        return;
    QPainter painter(list->viewport());
    QPen pen(list->palette().color(QPalette::Active, QPalette::Highlight));
    pen.setCosmetic(true);
    painter.setPen(pen);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(QRect(0, cell.top(), list->viewport()->width(), cell.height()).adjusted(0, 0, -1, -1));
}

int ListKeyboard::selectableRow(const QAbstractItemModel *model, int from, int step, int column,
                                const QModelIndex &parent)
{
    const int rows = model->rowCount(parent);
    int row = from;
    while (row >= 0 && row < rows && !(model->flags(model->index(row, column, parent)) & Qt::ItemIsSelectable))
        row += step;
    return row >= 0 && row < rows ? row : -1;
}

bool ListKeyboard::selectCurrentRow(bool down)
{
    QItemSelectionModel *selection = m_list->selectionModel();
    QAbstractItemModel *model = m_list->model();
    if (!selection || !model || selection->hasSelection() || model->rowCount() == 0
        || m_list->selectionMode() == QAbstractItemView::NoSelection)
        return false;
    QModelIndex current = m_list->currentIndex();
    if (!current.isValid())
        current = model->index(0, 0);
    const QModelIndex parent = current.parent();
    const int row = selectableRow(model, current.row(), down ? 1 : -1, current.column(), parent);
    if (row < 0)
        return false;
    current = model->index(row, current.column(), parent);
    selection->setCurrentIndex(current, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(current);
    return true;
}

bool ListKeyboard::selectEndRow(bool last)
{
    QItemSelectionModel *selection = m_list->selectionModel();
    QAbstractItemModel *model = m_list->model();
    if (!selection || !model || model->rowCount() == 0 || m_list->selectionMode() == QAbstractItemView::NoSelection)
        return false;
    const int column = std::max(0, m_list->currentIndex().column());
    const int row = selectableRow(model, last ? model->rowCount() - 1 : 0, last ? -1 : 1, column, {});
    if (row < 0)
        return true;
    const QModelIndex target = model->index(row, column);
    selection->setCurrentIndex(target, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    m_list->scrollTo(target);
    return true;
}

bool ListKeyboard::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_list || !listIsWhole())
        return false;
    switch (event->type()) {
    case QEvent::FocusIn:
        showRing(true);
        // Qt marks a first row current as the focus comes in, but only for a list that never
        // had one; after that, the current row is made sure of here, once Qt is done. A
        // click chooses its own row: the list must not move under the pointer.
        if (static_cast<QFocusEvent *>(event)->reason() != Qt::MouseFocusReason)
            settleCurrentRowLater();
        break;
    case QEvent::FocusOut:
        showRing(false);
        break;
    case QEvent::Hide:
        showRing(false);
        break;
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if ((key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab) && (modifiers & Qt::ControlModifier)) {
            // Ctrl+Tab goes on as Tab does: to the next control.
            const bool back = key->key() == Qt::Key_Backtab || (modifiers & Qt::ShiftModifier);
            QKeyEvent tab(QEvent::KeyPress, back ? Qt::Key_Backtab : Qt::Key_Tab,
                          back ? Qt::ShiftModifier : Qt::NoModifier);
            QCoreApplication::sendEvent(m_list, &tab);
            return true;
        }
        if ((key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) && modifiers == Qt::NoModifier)
            return selectCurrentRow(key->key() == Qt::Key_Down);
        // A table's Home and End keep to the current row's cells; our lists are lists
        // of rows, where Home and End go to the first and the last.
        if ((key->key() == Qt::Key_Home || key->key() == Qt::Key_End) && modifiers == Qt::NoModifier)
            return selectEndRow(key->key() == Qt::Key_End);
        break;
    }
    default:
        break;
    }
    return false;
}
