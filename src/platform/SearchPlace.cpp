#include "SearchPlace.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>

#include <algorithm>

namespace {
// A row's text as the place keeps it: its first cell's text, cut to the length its
// Qt::UserRole gives where it gives one (a recipe row: its title without the source
// shown after it, which a save may change).
QString keyOf(const QModelIndex &cell)
{
    const QString text = cell.data(Qt::DisplayRole).toString();
    bool ok = false;
    const int length = cell.data(Qt::UserRole).toInt(&ok);
    return ok && length >= 0 && length <= text.size() ? text.left(length) : text;
}

// The first listed row of that title, asked of the model: a recipe list finds it
// without reading the rows (SearchPlace::kTitleRole).
QModelIndex rowOf(const QAbstractItemModel *model, const QString &text)
{
    if (text.isEmpty() || model->rowCount() == 0)
        return QModelIndex();
    const QModelIndexList found = model->match(model->index(0, 0), SearchPlace::kTitleRole, text, 1,
                                               Qt::MatchFixedString | Qt::MatchCaseSensitive);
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
        rows.selected << keyOf(cell);
    const QModelIndex current = selection->currentIndex();
    if (current.isValid())
        rows.current = keyOf(list->model()->index(current.row(), 0));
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

void SearchPlace::listMovedByItself(const QAbstractItemView *list)
{
    const Rows now = of(list);
    if (m_refilled && now.selected.isEmpty() && m_left.selected.isEmpty())
        m_left = now;
}

void SearchPlace::beforeBookRefill(const QAbstractItemView *list,
                                   const std::function<QString(const QString &text)> &neighbourInBook)
{
    beforeRefill(list);
    m_placeRow = -1;
    m_placeNeighbour.clear();
    // The row the place stands on: the first chosen row, else the current row (the
    // neighbour a deletion left, which may go too).
    const QString stand = m_place.selected.isEmpty() ? m_place.current : m_place.selected.constFirst();
    if (!list || !list->model() || stand.isEmpty())
        return;
    if (const QModelIndex first = rowOf(list->model(), stand); first.isValid())
        m_placeRow = first.row();
    else if (neighbourInBook)
        m_placeNeighbour = neighbourInBook(stand);
}

void SearchPlace::afterBookRefill(QAbstractItemView *list, const QString &oldText, const QString &newText,
                                  const std::function<bool(const QString &text)> &gone)
{
    const auto follow = [&](QString &text) {
        if (!oldText.isEmpty() && text.compare(oldText, Qt::CaseInsensitive) == 0)
            text = newText;
    };
    for (QString &text : m_place.selected)
        follow(text);
    follow(m_place.current);
    const bool chose = !m_place.selected.isEmpty();
    bool placeGone = false;
    if (gone) {
        m_place.selected.removeIf(gone);
        if (!m_place.current.isEmpty() && gone(m_place.current)) {
            m_place.current = m_place.selected.value(0);
            placeGone = !chose;
        }
        placeGone = placeGone || (chose && m_place.selected.isEmpty());
    }
    // Every chosen recipe deleted (or, with none chosen, the current one): its neighbour,
    // the row now where the first stood (the one above where it was the last), is the
    // current row, the cook's place, so that Down chooses it and cleared search words
    // come back to it. Where words hid the first, its neighbour is the one beside it in
    // the book's order: the words cleared list it there.
    const int rows = list && list->model() ? list->model()->rowCount() : 0;
    if (placeGone) {
        if (m_placeRow >= 0 && rows > 0)
            m_place.current = keyOf(list->model()->index(std::min(m_placeRow, rows - 1), 0));
        else if (m_placeRow < 0 && !m_placeNeighbour.isEmpty())
            m_place.current = m_placeNeighbour;
    }
    afterRefill(list);
}
