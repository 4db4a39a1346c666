#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

// The arithmetic of the main window's layout: where the divider may stand and what the
// list and the preview beside it become, and the window's title. Kept apart from the widgets so it can be checked on its own.
// All positions are pixels in the window's content area.
class MainWindowGeometry
{
public:
    static constexpr int designWidth = 750;
    static constexpr int designHeight = 500;
    static constexpr int minimumWidth = 680;
    static constexpr int minimumHeight = 275;
    static constexpr int maximumExtent = 32000;

    static constexpr int listLeft = 20;
    static constexpr int designSplitterLeft = 220;
    static constexpr int splitterWidth = 10;
    static constexpr int smallestSplitterLeft = 180; // the list stays 159 wide
    static constexpr int previewRightGap = 20;
    static constexpr int smallestResizedPreview = 150;

    struct Split {
        int splitterLeft = designSplitterLeft;
        int listWidth = 0;
        int previewLeft = 0;
        int previewWidth = 0;
        bool operator==(const Split &) const = default;
    };

    // The list ends a pixel before the divider, the preview begins a pixel after it and
    // ends 20 pixels before the window's right edge.
    static Split forSplitter(int splitterLeft, int windowWidth);

    // The furthest right the divider can be dragged: the window width less 170.
    static int dragLimit(int windowWidth) { return windowWidth - 170; }
    // A divider position kept between 180 and the drag limit (180 wins if they cross).
    static int clampSplitter(int proposed, int windowWidth);

    // A drag step: the divider stands at `splitterLeft`, the mouse was pressed at
    // `horzPosn` inside it and is now at `x` inside it.
    static Split drag(int splitterLeft, int x, int horzPosn, int windowWidth);

    // While the window is resized the preview keeps at least 150 pixels: when it would
    // be narrower, the divider moves left. Nothing to change: no value.
    static std::optional<Split> resizing(int splitterLeft, int windowWidth);

    // The window title for a book's display name: the name without its extension;
    // noBookTitle without a name.
    static QString titleForBook(const QString &displayName);
    static inline const QString noBookTitle = QStringLiteral("No Recipe Book Open");
    // The name without its extension (only what follows the last "." goes); an empty
    // name stays empty. The titles and heads that name the book after a fixed text.
    static QString withoutExtension(const QString &displayName);
};
