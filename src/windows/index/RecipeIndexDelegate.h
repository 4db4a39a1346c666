#pragma once

#include "windows/main/RecipeRowDelegate.h"

#include <QFontMetrics>

// Paints the rows of the recipe index: the title column as the recipe lists paint it
// (while photos are shown, the recipe's thumbnail and beside it the title alone, since
// the source has a column of its own), the rating column as stars or "Untried", and
// every other column the list's own way.
class RecipeIndexDelegate : public RecipeRowDelegate
{
public:
    explicit RecipeIndexDelegate(QObject *parent = nullptr);

    // The grey of "Untried" on a row that is not selected.
    static inline const QColor untriedColor = QColor(125, 125, 125);
    // Stars stand this many pixels apart.
    static constexpr int starSpacing = 13;

    // The width the rating column needs for five stars or "Untried" in the list's font.
    static int ratingWidth(const QFontMetrics &metrics);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

private:
    void paintRating(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
};
