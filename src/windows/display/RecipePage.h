#pragma once

#include <QColor>
#include <QImage>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class DrawingSurface;
class QPainter;
class fractionClass;
class recipeClass;

// Draws one recipe as a page: the title band with the rating across the top, a right
// column a quarter of the width wide (photo, source, servings, times, courses, the
// nutrition facts box) and, left of it, the notes, the ingredient lines and the
// instructions. The main window's preview, the recipe viewer and the printout all draw
// through here, so a recipe looks the same on screen and on paper.
class RecipePage
{
public:
    // The largest type the page is drawn in, whatever the preferences say.
    static constexpr qint64 kLargestPointSize = 288;

    static inline const QColor bandColor = QColor(105, 115, 145);
    static inline const QColor shadeColor = QColor(190, 195, 210);
    static inline const QString fontName = QStringLiteral("Helvetica");

    // Draws the recipe of that title. On paper (toPrinter) further pages are started when
    // a page is full and yOffset is not used; on screen yOffset shifts the page up or
    // down. Leaves in thePresentationHeight how far the drawing reaches below `height`.
    // A recipe that cannot be found is not drawn; the presentation height is then 0.
    static void PrintPage(DrawingSurface &g, qint64 width, qint64 height, const QString &title,
                          qint64 pointSize, bool toPrinter, qint64 yOffset, qint64 scaleNumerator,
                          qint64 scaleDenominator, bool onScreen);
    // The same for a recipe already found (a viewer's, as it shows it); none draws nothing.
    static void PrintPage(DrawingSurface &g, qint64 width, qint64 height, const std::shared_ptr<recipeClass> &recipe,
                          qint64 pointSize, bool toPrinter, qint64 yOffset, qint64 scaleNumerator,
                          qint64 scaleDenominator, bool onScreen);

    // One row of the nutrition facts box, wrapped within `width`, as the box lays it
    // out; advances y by the lines it took.
    static void printField(DrawingSurface &g, const QString &label, bool boldLabel, const QString &value,
                           const QString &unit, qint64 x, qint64 &y, qint64 width, bool showIfEmpty,
                           bool ruleBelow);

    // --- The rules the drawing follows, open to tests ---------------------------------------
    // The body text size for a drawing `width` wide.
    static qint64 pointSizeForWidth(qint64 pointSize, qint64 width);
    // The servings line, scaled when `scaled` is true, by the scaling rule every view of
    // a recipe shares (RecipeScaling).
    static QString servingsLine(const QString &serves, const fractionClass &scale, bool scaled);

    // The hints a page is drawn with on a screen, in the main window's preview and in a
    // viewer: smooth edges, letters and pictures. What draws a page's letters ahead of
    // time (FirstPageWarmUp) draws with the same hints, or it would make ready letters
    // the screen never asks for.
    static void setScreenHints(QPainter &painter);

    // One face, size and style the page draws text in.
    struct TextStyle
    {
        double size = 0;
        bool bold = false;
        bool italic = false;
        bool operator==(const TextStyle &) const = default;
    };
    // The styles of a page drawn `width` wide at `pointSize`: the body text and, half
    // as large again, the title and the nutrition heading, each plain, bold, italic and
    // bold italic (the page measures in some it does not draw in). Every one is drawn
    // in fontName.
    static QList<TextStyle> textStyles(qint64 pointSize, qint64 width);
    // Letters recipes are mostly written in, all of them in the page's face.
    static QString commonLetters();
    // The page's own pictures (the rating stars, the note mark) made ready to draw.
    static void preparePictures();

    // Where the drawing finds a recipe by its title. The application's lookup (an open
    // editor's working copy first, else the book's recipe) unless replaced.
    using RecipeFinder = std::function<std::shared_ptr<recipeClass>(const QString &title)>;
    static void setRecipeFinder(RecipeFinder finder);
    // The recipe the drawing finds for that title now; nullptr for none.
    static std::shared_ptr<recipeClass> recipeFor(const QString &title);

    // The decoded photo for a photo text: decoded once and kept while the same text is
    // drawn, so a photo is not decoded again at every paint.
    static QImage photoFor(const QString &photoText);

private:
    // Draws text at x on paper line by line, calling newPage (which answers the first
    // baseline of the new page) before a line that would reach below the page; an empty
    // line that would is left out, so it never starts a page. On screen in one piece.
    // Answers the baseline below the last line drawn.
    static double drawFlowing(DrawingSurface &g, const QString &text, qint64 x, qint64 y, qint64 wrapWidth,
                              qint64 pageHeight, bool toPrinter, const std::function<qint64()> &newPage);
};
