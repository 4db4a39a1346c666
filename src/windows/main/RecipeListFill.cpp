/*
 * Picks the recipes of a book that pass a course filter and every search word, sorts them and
 * writes them into a QTableWidget. rows() works on plain values without a widget; updateList()
 * calls it and turns each Row into a Cell. The title's length travels along, from the Row into the
 * cell's data, so that titleOf() can cut the title out of a text that also holds the source.
 * lessThan() is the one order, used by the sort here and by Cell when the table sorts itself.
 */
#include "RecipeListFill.h"

#include "book/recipeList.h"

#include "model/recipeClass.h"

#include <QHeaderView>
#include <QTableWidget>

#include <algorithm>
#include <vector>

QList<RecipeListFill::Row> RecipeListFill::rows(const recipeList &book, const QString &courseFilter,
                                                const QString &searchText, bool detailMode)
{
    // Words are the blank-separated fields; an empty field matches every recipe, so it
    // is dropped here rather than tested 5000 times.
    const QStringList words = searchText.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Each word is made into a Keyword once, before the walk through the slots, not once per
    // recipe. Without words the vector stays empty and the course alone decides.
    std::vector<recipeClass::Keyword> matchers;
    matchers.reserve(size_t(words.size()));
    for (const QString &word : words)
        matchers.emplace_back(word);

    QList<Row> result;
    for (qint64 slot = 0; slot < recipeList::kSlots; ++slot) {
        const std::shared_ptr<recipeClass> recipe = book.getRecipe(slot);
        if (!recipe || !recipe->containsCourse(courseFilter))
            continue;
        bool passes = true;
        for (const recipeClass::Keyword &word : matchers) {
            if (!recipe->containsKeyword(word)) {
                passes = false;
                break;
            }
        }
        if (!passes)
            continue;
        Row row;
        row.text = recipe->itsTitle;
        // Taken before the source is appended: title "Soup" with source "Mom" gives the text
        // "SoupMom" and the length 4.
        row.titleLength = recipe->itsTitle.size();
        if (detailMode) {
            row.text += recipe->itsSource;
            row.thumb = recipe->getThumb();
        }
        result.append(std::move(row));
    }
    // The whole text is compared, so in detail mode recipes with equal titles are ordered by
    // source. Rows with identical texts stay in slot order, because the sort is stable.
    std::stable_sort(result.begin(), result.end(),
                     [](const Row &a, const Row &b) { return lessThan(a.text, b.text); });
    return result;
}

void RecipeListFill::updateList(const recipeList &book, QTableWidget *list,
                                const QString &courseFilter, const QString &searchText,
                                bool detailMode)
{
    if (!list)
        return;
    const QList<Row> found = rows(book, courseFilter, searchText, detailMode);

    // The rows go in already sorted; a list that sorts itself would sort again on every
    // row added.
    const bool sorting = list->isSortingEnabled();
    // Sorting must be off for correctness too: a table that sorts may move a row as soon as its
    // cell is set, and the loop's next row number would then meet the wrong row.
    list->setSortingEnabled(false);
    list->setUpdatesEnabled(false);

    // Going down to no rows deletes the old cells of every column, so nothing of the former list
    // is left beside the new titles.
    list->setRowCount(0);
    // A cell set in a column the list lacks is neither shown nor freed.
    if (list->columnCount() < 1)
        list->setColumnCount(1);
    if (detailMode)
        list->verticalHeader()->setDefaultSectionSize(kDetailRowHeight);
    else
        list->verticalHeader()->resetDefaultSectionSize();
    list->setRowCount(int(found.size()));
    for (int row = 0; row < found.size(); ++row) {
        const Row &r = found.at(row);
        auto *cell = new Cell(r.text);
        cell->setData(kTitleLengthRole, r.titleLength);
        if (!r.thumb.isNull())
            cell->setData(Qt::DecorationRole, r.thumb);
        list->setItem(row, 0, cell);
    }

    // The indicator is set before sorting comes back on, because setSortingEnabled(true) sorts at
    // once by the column and direction the indicator shows.
    list->horizontalHeader()->setSortIndicator(0, Qt::AscendingOrder);
    list->setSortingEnabled(sorting);
    list->setUpdatesEnabled(true);
}

QString RecipeListFill::titleOf(const QTableWidgetItem *cell)
{
    if (!cell)
        return QString();
    const QString text = cell->text();
    const QVariant length = cell->data(kTitleLengthRole);
    // A cell without the length is taken to hold nothing but a title.
    return length.isValid() ? text.left(qsizetype(length.toLongLong())) : text;
}

bool RecipeListFill::lessThan(const QString &a, const QString &b)
{
    const int folded = a.compare(b, Qt::CaseInsensitive);
    if (folded != 0)
        return folded < 0;
    // Reached only when the texts differ in letter case at most: "Apple Pie" comes before "apple
    // pie", since "A" is 65 and "a" is 97.
    return a < b;
}

bool RecipeListFill::Cell::operator<(const QTableWidgetItem &other) const
{
    return lessThan(text(), other.text());
}
