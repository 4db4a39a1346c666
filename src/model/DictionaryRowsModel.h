#pragma once

#include "DictionaryRows.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QStringList>

#include <memory>
#include <vector>

// A dictionary window's list as a view over the rows the dictionary holds: one list row
// for each entry with text in a shown field, in DictionaryOrder, its cells the entry's
// first `shownFields` fields and, in a last column, its dictionary row number. The list
// keeps only the order (a number a row), never the texts, so the largest dictionary is
// listed in little more memory than it holds already; removing an entry takes its row
// out and renaming one gives its cells new text, each without the others being read.
class DictionaryRowsModel : public QAbstractTableModel
{
    Q_OBJECT
public:
    explicit DictionaryRowsModel(int shownFields, QObject *parent = nullptr);

    // Lists the entries the rows hold now (none for no rows). The pointer keeps the rows
    // alive while they are listed; it may share its owner with their dictionary.
    void fill(std::shared_ptr<const DictionaryRows> rows);
    // Whether the rows have had rows added since they were listed.
    bool rowsAddedSinceFill() const;

    int shownFields() const { return m_shownFields; }
    // The dictionary row of a list row; -1 for no such list row.
    qint64 dictionaryRow(int listRow) const;
    // The list row of a dictionary row; -1 when it is not listed.
    int listRowOf(qint64 dictionaryRow) const;
    // What a cell shows: an edited cell its edited text (until the list is filled again),
    // any other the dictionary's text; the last column the dictionary row in decimal.
    QString text(int listRow, int column) const;

    // Type-ahead: the first list row whose text in column 0, cut to the length of
    // `typed`, is not below it (letter case ignored), else the last row; -1 for an empty
    // list. An edited row is judged by what it shows, where it stands.
    int rowAtOrAfter(const QString &typed) const;

    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    // An edit of a shown cell; the dictionary is not changed here (the window decides
    // what the edit asks of it).
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Takes entries out of the list (their dictionary rows were blanked).
    bool removeRows(int row, int count, const QModelIndex &parent = QModelIndex()) override;

private:
    struct Edited
    {
        QStringList cells; // the shown cells as the list shows them now
        QString sortedBy;  // the text of column 0 the row was put in order by
    };
    // Column 0 as the row was put in order by.
    QString sortText(int listRow) const;
    QString storedText(quint32 dictionaryRow, int field) const;

    int m_shownFields;
    std::shared_ptr<const DictionaryRows> m_rows;
    qint64 m_rowsAtFill = 0;
    std::vector<quint32> m_order;
    QHash<quint32, Edited> m_edited;
};
