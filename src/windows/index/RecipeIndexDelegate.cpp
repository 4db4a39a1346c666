/*
 * Draws an index cell according to its column: the title goes to the base delegate, the rating is
 * drawn here as stars or a word, and the rest goes to Qt's standard item painting. The constructor
 * sets two inherited members, one of which paint() reads again for the source. Every column but
 * the title has its option passed through markedWhenSelected() first.
 */
#include "RecipeIndexDelegate.h"

#include "RecipeIndexColumns.h"

#include "platform/PictureResources.h"

#include <QApplication>
#include <QPainter>
#include <QStyle>

#include <algorithm>

RecipeIndexDelegate::RecipeIndexDelegate(QObject *parent)
    : RecipeRowDelegate(parent)
{
    // The title alone: the source has a column of its own.
    sourceLine = false;
    // Many titles and sources differ only at their end ("... No. 12", "..., page 34"): a
    // cell too narrow for its text keeps both ends and leaves out the middle.
    titleElide = Qt::ElideMiddle;
}

int RecipeIndexDelegate::ratingWidth(const QFontMetrics &metrics)
{
    // Five stars span four spacings and one star, with a pixel at either side: a star 12 wide
    // gives 1 + 52 + 12 + 1 = 66.
    const int stars = 1 + 4 * starSpacing + PictureResources::star().width() + 1;
    const int untried = metrics.horizontalAdvance(QStringLiteral("Untried")) + 8;
    return std::max(stars, untried);
}

void RecipeIndexDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    switch (index.column()) {
    case RecipeIndexColumns::Title:
        RecipeRowDelegate::paint(painter, option, index);
        return;
    case RecipeIndexColumns::Rating:
        paintRating(painter, markedWhenSelected(option), index);
        return;
    case RecipeIndexColumns::Source: {
        QStyleOptionViewItem source = markedWhenSelected(option);
        // The option's own elide mode would apply here, so the mode set in the constructor is
        // copied in.
        source.textElideMode = titleElide;
        QStyledItemDelegate::paint(painter, source, index);
        return;
    }
    default:
        QStyledItemDelegate::paint(painter, markedWhenSelected(option), index);
        return;
    }
}

void RecipeIndexDelegate::paintRating(QPainter *painter, const QStyleOptionViewItem &option,
                                      const QModelIndex &index) const
{
    paintBackground(painter, option, index);
    const QString text = index.data(Qt::DisplayRole).toString();
    const bool selected = option.state.testFlag(QStyle::State_Selected);
    const QRect cell = option.rect;

    painter->save();
    // Stars stand at fixed offsets whatever the cell's width, so the clip keeps them out of the
    // next column when this one is narrow.
    painter->setClipRect(cell);
    if (RecipeIndexColumns::leadingInteger(text) == 1) {
        // Where the list would put the cell's text, in the list's own size.
        QStyleOptionViewItem textOption = option;
        // The style places the text by what the option holds, so the option is filled from the
        // index before the rectangle is asked for.
        initStyleOption(&textOption, index);
        const QWidget *widget = option.widget;
        QStyle *style = widget ? widget->style() : QApplication::style();
        const QRect textRect = style->subElementRect(QStyle::SE_ItemViewItemText, &textOption, widget);
        painter->setFont(option.font);
        painter->setPen(selected ? option.palette.color(QPalette::HighlightedText) : untriedColor);
        painter->drawText(textRect, Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine,
                          QStringLiteral("Untried"));
    } else {
        const QPixmap &star = selected ? PictureResources::whitestar() : PictureResources::star();
        const int top = cell.top() + cell.height() / 2 - star.height() / 2;
        // A rating of 4 gives three stars, at 1, 14 and 27 pixels from the cell's left edge; 0
        // gives none and leaves just the background.
        const int stars = RecipeIndexColumns::starsFor(RecipeIndexColumns::leadingInteger(text));
        for (int k = 0; k < stars; ++k)
            painter->drawPixmap(cell.left() + k * starSpacing + 1, top, star);
    }
    painter->restore();
}
