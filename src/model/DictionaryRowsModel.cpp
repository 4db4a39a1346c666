/*
 * Shows a dictionary as a flat, sorted table with the dictionary row number as its last column.
 * The order maps list rows to dictionary rows, and nearly every method goes through it. Edits are
 * kept here by dictionary row and laid over the stored texts; the dictionary itself is only read.
 * An edited or removed row does not cause a new sort, so the order stands until the next fill.
 */
#include "DictionaryRowsModel.h"

#include "DictionaryOrder.h"

#include <algorithm>

DictionaryRowsModel::DictionaryRowsModel(int shownFields, QObject *parent)
    : QAbstractTableModel(parent)
    , m_shownFields(shownFields)
{
}

void DictionaryRowsModel::fill(std::shared_ptr<const DictionaryRows> rows)
{
    beginResetModel();
    // The old order goes first: the largest dictionary is not held in order twice.
    m_order = std::vector<quint32>();
    // Edits are keyed by row number alone, so any kept would cover unrelated rows of the new
    // dictionary.
    m_edited.clear();
    m_rows = std::move(rows);
    m_rowsAtFill = m_rows ? m_rows->count() : 0;
    if (m_rows)
        m_order = DictionaryOrder::listed(*m_rows, m_shownFields);
    endResetModel();
}

bool DictionaryRowsModel::rowsAddedSinceFill() const
{
    // Only the count is compared: a row whose text was changed in place does not show here.
    return m_rows && m_rows->count() != m_rowsAtFill;
}

qint64 DictionaryRowsModel::dictionaryRow(int listRow) const
{
    if (listRow < 0 || size_t(listRow) >= m_order.size())
        return -1;
    return m_order[size_t(listRow)];
}

int DictionaryRowsModel::listRowOf(qint64 dictionaryRow) const
{
    // Cast to quint32, -1 would become 4294967295 and be searched for as a row.
    if (dictionaryRow < 0)
        return -1;
    // The order is sorted by text, not by row number, so the search has to go through it from the
    // start.
    const auto found = std::find(m_order.begin(), m_order.end(), quint32(dictionaryRow));
    return found == m_order.end() ? -1 : int(found - m_order.begin());
}

QString DictionaryRowsModel::storedText(quint32 dictionaryRow, int field) const
{
    // A row taken from the dictionary meanwhile shows nothing rather than another's text.
    if (!m_rows || qint64(dictionaryRow) >= m_rows->count())
        return QString();
    return m_rows->text(dictionaryRow, field);
}

QString DictionaryRowsModel::text(int listRow, int column) const
{
    const qint64 row = dictionaryRow(listRow);
    if (row < 0 || column < 0 || column > m_shownFields)
        return QString();
    if (column == m_shownFields)
        return QString::number(row);
    const auto edited = m_edited.constFind(quint32(row));
    if (edited != m_edited.constEnd())
        return edited->cells.value(column);
    return storedText(quint32(row), column);
}

QString DictionaryRowsModel::sortText(int listRow) const
{
    // The list row must be in range. For an edited row this gives the text it was sorted by, which
    // keeps the halving in rowAtOrAfter valid.
    const quint32 row = m_order[size_t(listRow)];
    const auto edited = m_edited.constFind(row);
    return edited != m_edited.constEnd() ? edited->sortedBy : storedText(row, 0);
}

int DictionaryRowsModel::rowAtOrAfter(const QString &typed) const
{
    const int rows = rowCount();
    if (rows == 0)
        return -1;
    const qsizetype n = typed.size();
    const auto reaches = [&typed, n](const QString &text) {
        // A shorter entry is compared whole: "sal" sorts before "salt".
        return QStringView(text).left(n).compare(typed, Qt::CaseInsensitive) >= 0;
    };
    // The rows stand in order of the texts they were sorted by, so the first that reaches
    // the typed text is found by halving. A row not edited since shows that text still.
    int low = 0;
    int high = rows;
    // Cutting each text to the typed length keeps the order. With "salt", "sand", "sea" and "se"
    // typed, the cuts are "sa", "sa", "se", so low ends at 2.
    while (low < high) {
        const int middle = low + (high - low) / 2;
        if (reaches(sortText(middle)))
            high = middle;
        else
            low = middle + 1;
    }
    // The halving judged edited rows by their old texts, so those are passed over here. With
    // "apple", "pear" edited to "bean", and "plum", typing "p" halves to row 1, moves on to row 2
    // and stays there, as "bean" does not reach "p".
    int found = low;
    while (found < rows && m_edited.contains(m_order[size_t(found)]))
        ++found;
    // An edited row stays where it stood and is judged by its new text.
    for (auto it = m_edited.constBegin(); it != m_edited.constEnd(); ++it) {
        const int at = listRowOf(it.key());
        if (at >= 0 && at < found && reaches(it->cells.value(0)))
            found = at;
    }
    // When no text reaches the typed one, the last row is the answer.
    return found < rows ? found : rows - 1;
}

int DictionaryRowsModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_order.size());
}

int DictionaryRowsModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : m_shownFields + 1;
}

QVariant DictionaryRowsModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || (role != Qt::DisplayRole && role != Qt::EditRole))
        return QVariant();
    return text(index.row(), index.column());
}

bool DictionaryRowsModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    // The row number column is turned away: it is worked out from the order and has no cell to
    // hold an edit.
    if (!index.isValid() || role != Qt::EditRole || index.column() >= m_shownFields)
        return false;
    const quint32 row = m_order[size_t(index.row())];
    auto edited = m_edited.find(row);
    if (edited == m_edited.end()) {
        Edited fresh;
        // The first edit copies all the shown fields, since text() then reads the row from its
        // edited cells alone.
        for (int field = 0; field < m_shownFields; ++field)
            fresh.cells << storedText(row, field);
        // Taken before the new value goes in and left alone by later edits, so it stays the text
        // the row was placed by.
        fresh.sortedBy = fresh.cells.value(0);
        edited = m_edited.insert(row, fresh);
    }
    edited->cells[index.column()] = value.toString();
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags DictionaryRowsModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemNeverHasChildren;
}

bool DictionaryRowsModel::removeRows(int row, int count, const QModelIndex &parent)
{
    if (parent.isValid() || row < 0 || count <= 0 || size_t(row) + size_t(count) > m_order.size())
        return false;
    beginRemoveRows(QModelIndex(), row, row + count - 1);
    // The edits go before the order is cut, because the order is what tells which dictionary rows
    // these list rows are.
    for (int i = row; i < row + count; ++i)
        m_edited.remove(m_order[size_t(i)]);
    m_order.erase(m_order.begin() + row, m_order.begin() + row + count);
    endRemoveRows();
    return true;
}
