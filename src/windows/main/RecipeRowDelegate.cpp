#include "RecipeRowDelegate.h"

#include "platform/preferencesClass.h"
#include "platform/DesignFont.h"
#include "model/globals.h"

#include <QApplication>
#include <QIcon>
#include <QImage>
#include <QPainter>
#include <QPixmap>

namespace {

// The row picture, whichever form the list holds it in.
QPixmap rowPicture(const QModelIndex &index, const QSize &room)
{
    const QVariant data = index.data(Qt::DecorationRole);
    switch (data.typeId()) {
    case QMetaType::QPixmap:
        return data.value<QPixmap>();
    case QMetaType::QImage:
        return QPixmap::fromImage(data.value<QImage>());
    case QMetaType::QIcon:
        return data.value<QIcon>().pixmap(room);
    default:
        return {};
    }
}

} // namespace

RecipeRowDelegate::RecipeRowDelegate(QObject *parent)
    : QStyledItemDelegate(parent)
    , showsSource([] { return !globals::thePreferences || globals::thePreferences->showSource; })
{
}

QString RecipeRowDelegate::titleOf(const QString &text, int tag)
{
    return tag >= 0 && tag < text.size() ? text.left(tag) : text;
}

QString RecipeRowDelegate::sourceOf(const QString &text, int tag)
{
    return tag >= 0 && tag < text.size() ? text.mid(tag) : QString();
}

QColor RecipeRowDelegate::sourceColor(const QPalette &palette)
{
    // About a third of the way from the text to the ground: 80, 80, 80 for black on white.
    const QColor text = palette.color(QPalette::Text);
    const QColor ground = palette.color(QPalette::Base);
    auto mix = [](int t, int g) { return (t * 69 + g * 31) / 100; };
    return QColor(mix(text.red(), ground.red()), mix(text.green(), ground.green()), mix(text.blue(), ground.blue()));
}

QStyleOptionViewItem RecipeRowDelegate::markedWhenSelected(const QStyleOptionViewItem &given)
{
    QStyleOptionViewItem option = given;
    if (!(option.state & QStyle::State_Selected))
        option.state &= ~QStyle::State_HasFocus;
    return option;
}

void RecipeRowDelegate::paintBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    background.icon = QIcon();
    background.features &= ~QStyleOptionViewItem::HasDecoration;
    const QWidget *widget = option.widget;
    QStyle *style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);
}

void RecipeRowDelegate::paint(QPainter *painter, const QStyleOptionViewItem &given, const QModelIndex &index) const
{
    QStyleOptionViewItem option = markedWhenSelected(given);
    if (!showsSource || !showsSource()) {
        option.textElideMode = titleElide;
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    paintBackground(painter, option, index);

    painter->save();
    const QRect cell = option.rect;
    int left = cell.left() + 4;
    const QPixmap picture = rowPicture(index, QSize(cell.height() - 2, cell.height() - 2));
    if (!picture.isNull()) {
        const QSize size = picture.size().scaled(QSize(cell.height() - 2, cell.height() - 2), Qt::KeepAspectRatio)
                               .boundedTo(picture.size());
        const QRect target(QPoint(left, cell.top() + (cell.height() - size.height()) / 2), size);
        painter->drawPixmap(target, picture);
        // Titles line up whatever their pictures' widths when the room is kept.
        left = reservePictureRoom ? left + pictureRoom(cell.height()) : target.right() + 1 + 8;
    } else if (reservePictureRoom) {
        left += pictureRoom(cell.height());
    }
    const int width = std::max(0, cell.right() - left - 2);

    const QString text = index.data(Qt::DisplayRole).toString();
    const int tag = index.siblingAtColumn(0).data(Qt::UserRole).toInt();

    const QFont titleFont = DesignFont::sized(option.font, titlePointSize);
    const QFontMetrics titleMetrics(titleFont);
    // The baseline the list would give a one-line row.
    const int baseline = cell.top() + (cell.height() + titleMetrics.ascent() - titleMetrics.descent()) / 2;

    // The title stands 4 units above that baseline and the source 7 units below it
    // (design units: pixels on screen).
    const int titleBaseline = baseline - 4;
    const int sourceBaseline = baseline + 7;

    // A row's text is drawn in the list's own text colour, which the palette pairs with
    // the list's ground: on the selection colour, in the selection's text colour, unless
    // the list keeps the row's colours.
    const bool selected = option.state.testFlag(QStyle::State_Selected) && !keepsColoursWhenSelected;
    const QColor onSelection = option.palette.color(QPalette::HighlightedText);
    painter->setFont(titleFont);
    painter->setPen(selected ? onSelection : option.palette.color(QPalette::Text));
    if (sourceLine && tag < text.size()) {
        painter->drawText(left, titleBaseline, titleMetrics.elidedText(titleOf(text, tag), titleElide, width));
        const QFont sourceFont = DesignFont::sized(option.font, sourcePointSize);
        const QFontMetrics sourceMetrics(sourceFont);
        painter->setFont(sourceFont);
        painter->setPen(selected ? onSelection : sourceColor(option.palette));
        painter->drawText(left, sourceBaseline, sourceMetrics.elidedText(sourceOf(text, tag), Qt::ElideRight, width));
    } else {
        painter->drawText(left, baseline, titleMetrics.elidedText(titleOf(text, tag), titleElide, width));
    }
    painter->restore();
}
