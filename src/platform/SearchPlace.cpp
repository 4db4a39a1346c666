#include "SearchPlace.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <algorithm>

namespace {
QModelIndex rowOf(const QAbstractItemModel *model, const QString &text)
{
    if (text.isEmpty() || model->rowCount() == 0)
        return QModelIndex();
    const QModelIndexList found =
        model->match(model->index(0, 0), Qt::DisplayRole, text, 1, Qt::MatchFixedString | Qt::MatchCaseSensitive);
    return found.value(0);
}
} // namespace

SearchPlace::Rows SearchPlace::of(const QAbstractItemView *list)
{
    Rows rows;
    const QItemSelectionModel *selection = list ? list->selectionModel() : nullptr;
    if (!selection || !list->model())
        return rows;
    QModelIndexList chosen = selection->selectedRows(0);
    std::sort(chosen.begin(), chosen.end(), [](const QModelIndex &a, const QModelIndex &b) { return a.row() < b.row(); });
    for (const QModelIndex &cell : chosen)
        rows.selected << cell.data(Qt::DisplayRole).toString();
    const QModelIndex current = selection->currentIndex();
    if (current.isValid())
        rows.current = list->model()->index(current.row(), 0).data(Qt::DisplayRole).toString();
    return rows;
}

void SearchPlace::put(QAbstractItemView *list, const Rows &rows)
{
    QItemSelectionModel *selection = list ? list->selectionModel() : nullptr;
    if (!selection || !list->model())
        return;
    const QAbstractItemModel *model = list->model();
    QItemSelection chosen;
    for (const QString &text : rows.selected)
        if (const QModelIndex row = rowOf(model, text); row.isValid())
            chosen.select(row, row);
    selection->select(chosen, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    if (const QModelIndex current = rowOf(model, rows.current); current.isValid()) {
        selection->setCurrentIndex(current, QItemSelectionModel::NoUpdate);
        list->scrollTo(current);
    }
}

void SearchPlace::beforeRefill(const QAbstractItemView *list)
{
    // The list as the last refill left it: the cook has not moved, and the place stands
    // (a row that a word hid is not given up). Anything else is the cook's new place.
    const Rows now = of(list);
    if (!m_refilled || now != m_left)
        m_place = now;
}

void SearchPlace::afterRefill(QAbstractItemView *list)
{
    put(list, m_place);
    m_left = of(list);
    m_refilled = true;
}
