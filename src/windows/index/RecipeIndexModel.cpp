/*
 * Adds the index's further columns and its sorting to the recipe list model. Column 0 is answered
 * by the base class; the other cells are read from the recipe through cellText(), which data() and
 * sort() share. sort() works out a new row order and hands it to reorderRows(), noting the
 * direction for headerData() to report. A model reset puts the title column's state back to
 * ascending.
 */
#include "RecipeIndexModel.h"

#include "book/RecipeListQuery.h"
#include "model/RecipeRating.h"
#include "model/recipeClass.h"

#include <algorithm>
#include <numeric>

RecipeIndexModel::RecipeIndexModel(QObject *parent)
    : RecipeListModel(parent)
{
    m_direction.fill(Qt::AscendingOrder);
    // The book lists the rows by title, ascending.
    connect(this, &QAbstractItemModel::modelReset, this, [this] {
        // The other columns keep their last direction over a reset; the rows themselves are back
        // in title order.
        m_direction[0] = Qt::AscendingOrder;
        m_titleOrder = true;
    });
}

int RecipeIndexModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : RecipeIndexColumns::Count;
}

QString RecipeIndexModel::cellText(int row, int column) const
{
    // Column 0 needs no recipe, so its text remains even where recipeAt() finds none and the other
    // cells are empty.
    if (column == 0)
        return rowText(row);
    const recipeClass *recipe = recipeAt(row);
    return recipe ? RecipeIndexColumns::cellText(*recipe, column) : QString();
}

QVariant RecipeIndexModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.column() == 0)
        return RecipeListModel::data(index, role);
    // An index kept from before the rows changed may point past the end; it gets an empty value.
    if (index.row() >= rowCount() || index.column() >= RecipeIndexColumns::Count)
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    // The rating is drawn as stars: a screen reader says them in words, not the number
    // the cell holds.
    if (role == Qt::AccessibleTextRole && index.column() == RecipeIndexColumns::Rating)
        return RecipeRating::spoken(RecipeIndexColumns::leadingInteger(cellText(index.row(), index.column())));
    return {};
}

QVariant RecipeIndexModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    // This check also guards the array and list lookups below, which take the section as it is.
    if (orientation != Qt::Horizontal || section < 0 || section >= RecipeIndexColumns::Count)
        return RecipeListModel::headerData(section, orientation, role);
    switch (role) {
    case Qt::DisplayRole:
        return RecipeIndexColumns::headings().at(section);
    case Qt::InitialSortOrderRole:
        return int(m_direction[size_t(section)]);
    default:
        return RecipeListModel::headerData(section, orientation, role);
    }
}

Qt::SortOrder RecipeIndexModel::direction(int column) const
{
    return column >= 0 && column < RecipeIndexColumns::Count ? m_direction[size_t(column)] : Qt::AscendingOrder;
}

void RecipeIndexModel::sort(int column, Qt::SortOrder order)
{
    if (column < 0 || column >= RecipeIndexColumns::Count)
        return;
    // Noted before the early return, so the direction is right even when no row has to move.
    m_direction[size_t(column)] = order;
    const bool titleOrder = column == 0 && order == Qt::AscendingOrder;
    if (titleOrder && m_titleOrder)
        return;
    // Any other order clears the flag, so the next ascending title sort does its work again.
    m_titleOrder = titleOrder;

    // Each cell is read once, not at every comparison.
    const size_t rows = size_t(rowCount());
    std::vector<QString> texts(rows);
    std::vector<QString> keys(rows);
    for (size_t row = 0; row < rows; ++row) {
        // The titles are needed whatever the column, since they settle ties.
        texts[row] = rowText(int(row));
        keys[row] = column == 0 ? texts[row] : cellText(int(row), column);
    }
    // A Serves cell is read by the grammar once, not at every comparison either.
    std::vector<qint64> counts;
    // For other columns `counts` stays empty, which is how `before` knows to compare the texts.
    if (column == RecipeIndexColumns::Serves) {
        counts.resize(rows);
        for (size_t row = 0; row < rows; ++row)
            counts[row] = RecipeIndexColumns::servesKey(keys[row]);
    }
    const auto before = [&](int a, int b) {
        const int c = counts.empty() ? RecipeIndexColumns::compare(column, keys[size_t(a)], keys[size_t(b)])
                                     : RecipeIndexColumns::compareServes(counts[size_t(a)], counts[size_t(b)]);
        if (c != 0)
            return c < 0;
        return RecipeListQuery::lessThan(texts[size_t(a)], texts[size_t(b)]);
    };
    std::vector<int> placed(rows);
    // placed[i] is the present row that goes to position i: servings of 6, 2 and 4 sorted
    // ascending give 1, 2, 0.
    std::iota(placed.begin(), placed.end(), 0);
    // Descending swaps the arguments instead of negating the result, since a negated test would
    // hold for equal rows both ways and std::stable_sort needs a strict order. The swap turns the
    // title tie-break round as well.
    if (order == Qt::AscendingOrder)
        std::stable_sort(placed.begin(), placed.end(), before);
    else
        std::stable_sort(placed.begin(), placed.end(), [&](int a, int b) { return before(b, a); });
    reorderRows(placed);
}
