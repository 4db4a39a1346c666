#pragma once

#include <QString>

class LockedLayout;
class MainCanvas;
class QComboBox;
class QLabel;
class QLineEdit;
class QPixmap;
class QPushButton;
class QWidget;

// The controls the windows that list the book's recipes share (the main window and the
// recipe index): the bevel buttons with their icons, and the row under the list with the
// course filter, the Courses button and the search box. Each window connects them to its
// own handlers.
class RecipeListControls
{
public:
    // A button with caption and icon that takes no keyboard focus, in the design's
    // 12-pixel face.
    static QPushButton *bevelButton(QWidget *parent, const QString &name, const QString &caption, const QPixmap &icon,
                                    const QString &tip);

    // "Show" and the course filter at the bottom left, the Courses button beside them,
    // and the search box at the bottom right: the field's frame is a picture with the
    // field and the clear button (hidden at first) lying on it, so the three move
    // together. Placed on `layout` for a window designed 750 pixels wide, 500 high.
    struct FilterRow
    {
        QLabel *label = nullptr;
        QComboBox *filterMenu = nullptr;
        QPushButton *coursesButton = nullptr;
        MainCanvas *searchCanvas = nullptr;
        MainCanvas *cancelSearchCanvas = nullptr;
        QLineEdit *searchField = nullptr;
    };
    static FilterRow addFilterRow(QWidget *parent, LockedLayout &layout);

    // The course the filter shows: "All" for its first row, which stands for every
    // course whatever its text; else the row's text.
    static QString filterText(const QComboBox *filterMenu);
};
