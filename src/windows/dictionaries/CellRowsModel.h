#pragma once

#include <QAbstractTableModel>
#include <QStringList>

// A short list of rows of text cells that the list itself holds and edits (the
// alternates of one entry): rows added, removed, edited in place and sorted, a selection
// travelling with its rows through the sort.
class CellRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit CellRowsModel(int columns, QObject *parent = nullptr);

    void appendRows(const QList<QStringList> &rows);
    void clear();
    // Sorts ascending on column 0, letter case ignored; rows of equal text keep their order.
    void sortAscending();

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

private:
    int m_columns;
    QList<QStringList> m_rows;
};
