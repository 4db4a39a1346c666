#pragma once

#include "RecipeIndexColumns.h"

#include "windows/main/RecipeListModel.h"

#include <array>

// The rows of the recipe index: the recipe list's rows (column 0 the title, followed by
// the source while photos are shown, the title's length as its tag), with a column for
// each further field of the recipe, read from the book when a row is shown. A row whose
// recipe has left the book shows empty cells there.
//
// The rows sort by any column (sort()); each column keeps the direction it was sorted in
// last, which a heading click on another column starts from (Qt::InitialSortOrderRole).
// Every fill lists the rows by title, ascending, so the title column starts ascending
// again.
class RecipeIndexModel : public RecipeListModel
{
    Q_OBJECT
public:
    explicit RecipeIndexModel(QObject *parent = nullptr);

    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

    // The text of a cell (column 0: the row's whole text).
    QString cellText(int row, int column) const;

    // Orders the rows by the column in that direction; rows equal there stay in title order.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    // The direction the column was last sorted in (ascending until then).
    Qt::SortOrder direction(int column) const;

private:
    std::array<Qt::SortOrder, RecipeIndexColumns::Count> m_direction;
    // The rows stand as the book listed them (by title, ascending): sorting them that
    // way again changes nothing, and a refill per keystroke need not pay for it.
    bool m_titleOrder = true;
};
