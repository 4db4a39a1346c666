/*
 * Keeps rows of text cells in memory and serves them to Qt views as a flat, editable table.
 * Changes to the row list are wrapped in the matching model signals, so views and their persistent
 * indexes stay in step with m_rows. A row may hold fewer cells than the model has columns: reading
 * a missing cell gives empty text, and writing one pads the row first.
 */
#include "CellRowsModel.h"

#include <algorithm>
#include <numeric>
#include <vector>

CellRowsModel::CellRowsModel(int columns, QObject *parent)
    : QAbstractTableModel(parent)
    , m_columns(columns)
{
}

void CellRowsModel::appendRows(const QList<QStringList> &rows)
{
    // With nothing to add, the last row computed below would fall before the first, which is no
    // valid range for beginInsertRows.
    if (rows.isEmpty())
        return;
    // The last row is inclusive: with 3 rows held and 2 appended, the range is 3 to 4.
    beginInsertRows(QModelIndex(), int(m_rows.size()), int(m_rows.size() + rows.size() - 1));
    m_rows.append(rows);
    endInsertRows();
}

void CellRowsModel::clear()
{
    beginResetModel();
    m_rows.clear();
    endResetModel();
}

void CellRowsModel::sortAscending()
{
    std::vector<int> order(size_t(m_rows.size()));
    std::iota(order.begin(), order.end(), 0);
    // Row numbers are sorted, not the rows, so old positions stay known for moving the indexes
    // afterwards.
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return QString::compare(m_rows[a].value(0), m_rows[b].value(0), Qt::CaseInsensitive) < 0;
    });
    // Has to go out before persistentIndexList() is read, since selection models save their
    // selection as persistent indexes on this signal.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    std::vector<int> newRowOf(order.size());
    QList<QStringList> sorted;
    sorted.reserve(m_rows.size());
    for (size_t to = 0; to < order.size(); ++to) {
        // The inverse of order: rows b, c, a give order 2, 0, 1 and newRowOf 1, 2, 0.
        newRowOf[size_t(order[to])] = int(to);
        sorted.append(m_rows[order[to]]);
    }
    m_rows = sorted;
    // The selection and the current row travel with their rows.
    const QModelIndexList before = persistentIndexList();
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex &index : before)
        after.append(index.row() < int(newRowOf.size()) ? createIndex(newRowOf[size_t(index.row())], index.column())
                                                        : QModelIndex());
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

int CellRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int CellRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_columns;
}

QVariant CellRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return m_rows.value(index.row()).value(index.column());
}

bool CellRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || role != Qt::EditRole || index.row() >= m_rows.size())
        return false;
    QStringList &cells = m_rows[index.row()];
    // Rows can arrive shorter than the column written to; writing column 2 of a one-cell row first
    // grows it to three cells.
    while (cells.size() <= index.column())
        cells.append(QString());
    cells[index.column()] = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags CellRowsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

bool CellRowsModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || row + count > m_rows.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    m_rows.remove(row, count);
    endRemoveRows();
    return true;
}
