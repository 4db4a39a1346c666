#pragma once

#include <QPalette>
#include <QStyledItemDelegate>

#include <algorithm>
#include <functional>

// Paints a recipe row of the main list. With sources shown, a row holds the title in
// the list's text colour over the source in a smaller, paler line, after the recipe's
// thumbnail when it has one; the title's length is the cell's tag (Qt::UserRole), so the row text splits into
// title and source. With sources hidden the row is painted the list's own way.
class RecipeRowDelegate : public QStyledItemDelegate
{
public:
    explicit RecipeRowDelegate(QObject *parent = nullptr);

    static constexpr int titlePointSize = 12;
    static constexpr int sourcePointSize = 10;
    // The source line's colour: the list's text colour toned towards the list's ground,
    // dark grey on a white list, light grey on a dark one.
    static QColor sourceColor(const QPalette &palette);

    // Whether sources are shown, asked at every paint (the preference by default).
    std::function<bool()> showsSource;
    // In detail mode, whether the source is painted under the title. Without it the title
    // stands alone on the row's middle beside the picture (the recipe index shows the
    // source in a column of its own).
    bool sourceLine = true;
    // A selected row keeps the title's and the source's own colours over the selection
    // colour; otherwise it takes the selection's text colour.
    bool keepsColoursWhenSelected = false;
    // Whether a row without a picture keeps the picture's room before its title, so that
    // the titles of rows with and without pictures line up (the recipe index while it
    // shows photos).
    bool reservePictureRoom = false;
    // Where a title too long for its row is shortened: at its end, or in its middle where
    // titles that differ only at their end must still be told apart (the recipe index).
    Qt::TextElideMode titleElide = Qt::ElideRight;
    // The room before a title that stands beside a picture, in a row of that height.
    static int pictureRoom(int rowHeight) { return std::max(0, rowHeight - 2) + 8; }

    // The title and the source of a row text whose title is `tag` characters long; a
    // tag that covers the whole text (or more) gives the whole text as the title.
    static QString titleOf(const QString &text, int tag);
    static QString sourceOf(const QString &text, int tag);

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;

protected:
    // The list makes its first row current as soon as it takes the focus, and some
    // styles fill the current row's focus frame: with nothing selected, that row would
    // stand out as if it were chosen (or a heading). Only a selected row is marked.
    static QStyleOptionViewItem markedWhenSelected(const QStyleOptionViewItem &given);
    // The cell's background and selection the style's way, without its text and picture.
    void paintBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
};
