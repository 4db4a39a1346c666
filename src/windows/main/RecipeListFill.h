#pragma once

#include <QImage>
#include <QList>
#include <QString>
#include <QTableWidgetItem>

class QTableWidget;
class recipeList;

// Filling a list of recipes from the open book: the main window's list, the recipe index
// and the recipe chooser all show the recipes that pass a course filter and every word of
// a search text, one row per recipe, sorted.
//
// A row's column-0 cell holds the title, directly followed by the source in detail mode;
// its data kTitleLengthRole is the number of characters of the title, so the first that
// many characters of the cell text are the title. In detail mode the row's picture is
// the recipe's thumbnail and rows are 38 pixels high.
class RecipeListFill
{
public:
    static constexpr int kTitleLengthRole = Qt::UserRole;
    static constexpr int kDetailRowHeight = 38;

    struct Row
    {
        QString text;
        qint64 titleLength = 0;
        QImage thumb; // detail mode only; null for none
    };

    // The rows in list order. Free slots are passed over; the course test runs before
    // the word test, and the word test stops at the first word a recipe lacks.
    static QList<Row> rows(const recipeList &book, const QString &courseFilter,
                           const QString &searchText, bool detailMode);

    // Rebuilds the list from nothing with those rows (the selection goes with the old
    // rows); other columns are left empty for the caller. The list is left sorted on
    // column 0, ascending.
    static void updateList(const recipeList &book, QTableWidget *list, const QString &courseFilter,
                           const QString &searchText, bool detailMode);

    // The title of a row's column-0 cell.
    static QString titleOf(const QTableWidgetItem *cell);

    // The order of the rows: letter case ignored first, so "apple pie" and "Apple Pie"
    // sit together; exact text breaks ties.
    static bool lessThan(const QString &a, const QString &b);

    // A cell that sorts by lessThan, so a list that sorts itself keeps the same order.
    class Cell : public QTableWidgetItem
    {
    public:
        using QTableWidgetItem::QTableWidgetItem;
        bool operator<(const QTableWidgetItem &other) const override;
    };
};
