#include "RecipePage.h"

#include "NutritionBox.h"
#include "PageColumn.h"
#include "RecipePageColumns.h"

#include "platform/AppServices.h"
#include "platform/DrawingSurface.h"
#include "platform/PictureResources.h"
#include "model/AppCore.h"
#include "model/IngredientNameForm.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/RecipeScaling.h"
#include "model/recipeClass.h"

#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Int() of the layout: a real value truncated toward zero.
qint64 toInt(double v)
{
    return AppCore::toInteger(v);
}

RecipePage::RecipeFinder &finder()
{
    static RecipePage::RecipeFinder f;
    return f;
}

std::shared_ptr<recipeClass> fetchRecipe(const QString &title)
{
    if (finder())
        return finder()(title);
    AppServices *app = AppServices::instance();
    return app ? app->getRecipeByName(title) : nullptr;
}

// The photo text the cached photo was decoded from.
QString &cachedPhotoText()
{
    static QString text;
    return text;
}

QImage &cachedPhotoImage()
{
    if (AppServices *app = AppServices::instance())
        return app->cachedPhoto;
    static QImage standalone;
    return standalone;
}

// The pictures as images, converted once (the resources keep the same pixmap for ever).
QImage imageOf(const QPixmap &pixmap)
{
    static QHash<qint64, QImage> converted;
    auto it = converted.find(pixmap.cacheKey());
    if (it == converted.end())
        it = converted.insert(pixmap.cacheKey(), pixmap.toImage());
    return *it;
}

QImage whiteStar()
{
    return imageOf(PictureResources::whitestar());
}

QImage noteIcon()
{
    return imageOf(PictureResources::noteicon());
}

QImage printStar()
{
    if (AppServices *app = AppServices::instance())
        return app->printStar; // null when it could not be made: no stars then
    return QImage();
}

void drawPictureAt(DrawingSurface &g, const QImage &picture, double x, double y)
{
    if (!picture.isNull())
        g.drawPicture(picture, QRectF(x, y, picture.width(), picture.height()));
}

} // namespace

std::shared_ptr<recipeClass> RecipePage::recipeFor(const QString &title)
{
    return title.isEmpty() ? nullptr : fetchRecipe(title);
}

void RecipePage::setRecipeFinder(RecipeFinder f)
{
    finder() = std::move(f);
}

qint64 RecipePage::pointSizeForWidth(qint64 pointSize, qint64 width)
{
    pointSize = std::clamp<qint64>(pointSize, 1, kLargestPointSize);
    if (width < 350)
        return pointSize / 2;
    if (width < 450)
        return (pointSize * 3) / 4;
    return pointSize;
}

void RecipePage::setScreenHints(QPainter &painter)
{
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
}

QList<RecipePage::TextStyle> RecipePage::textStyles(qint64 pointSize, qint64 width)
{
    const double body = double(pointSizeForWidth(pointSize, width));
    QList<TextStyle> styles;
    for (const double size : {body, 1.5 * body})
        for (const bool bold : {false, true})
            for (const bool italic : {false, true})
                styles.append({size, bold, italic});
    return styles;
}

QString RecipePage::commonLetters()
{
    QString letters;
    for (char16_t c = u' '; c <= u'~'; ++c)
        letters += QChar(c);
    return letters + QStringLiteral("\u00b0\u00bc\u00bd\u00be\u00e9\u00e8\u00e0\u00e7\u00f1\u2013\u2014\u2019\u201c\u201d");
}

void RecipePage::preparePictures()
{
    whiteStar();
    noteIcon();
}

QString RecipePage::servingsLine(const QString &serves, const fractionClass &scale, bool scaled)
{
    return QStringLiteral("Serves ") + (scaled ? RecipeScaling::scaledServes(serves, scale) : serves);
}

QImage RecipePage::photoFor(const QString &photoText)
{
    QImage &photo = cachedPhotoImage();
    if (photoText.isEmpty()) {
        cachedPhotoText().clear();
        photo = QImage();
        return photo;
    }
    if (photoText != cachedPhotoText() || photo.isNull()) {
        photo = AppCore::convertStringToPicture(photoText);
        cachedPhotoText() = photoText;
    }
    return photo;
}

double RecipePage::drawFlowing(DrawingSurface &g, const QString &text, qint64 x, qint64 y,
                               qint64 wrapWidth, qint64 pageHeight, bool toPrinter,
                               const std::function<qint64()> &newPage)
{
    const double th = g.textHeight();
    if (!toPrinter) {
        g.drawString(text, x, y, wrapWidth);
        return y + g.stringHeight(text, wrapWidth);
    }
    // Long notes and instructions go on over as many pages as they need; a line whose
    // letters would reach into the bottom margin goes to the next page. Each line keeps
    // its paragraph's direction and its place in the text's width, as on screen.
    double baseline = y;
    for (const DrawingSurface::TextLine &line : g.textLines(text, wrapWidth)) {
        if (!g.lineFitsAbove(baseline, double(pageHeight))) {
            // An empty line (the blank lines a text ends in) never starts a page.
            if (line.text.isEmpty())
                continue;
            baseline = double(newPage());
        }
        g.drawTextLine(line, x, baseline, wrapWidth);
        baseline += th;
    }
    return baseline;
}

void RecipePage::printField(DrawingSurface &g, const QString &label, bool boldLabel, const QString &value,
                            const QString &unit, qint64 x, qint64 &y, qint64 width, bool showIfEmpty,
                            bool ruleBelow)
{
    if (value.isEmpty() && !showIfEmpty)
        return;
    PageColumn row;
    NutritionBox::layOutRow(g, row, label, boldLabel, value, unit, x, y, width, ruleBelow);
    row.drawPage(g, 0);
}

void RecipePage::PrintPage(DrawingSurface &g, qint64 width, qint64 height, const QString &title,
                           qint64 pointSize, bool toPrinter, qint64 yOffset, qint64 scaleNumerator,
                           qint64 scaleDenominator, bool onScreen)
{
    // The recipe is looked up at every drawing, so the page always shows the recipe the
    // title names now (an editor's working copy, or the book's recipe of the book open
    // now); only its decoded photo is kept between drawings. Nothing for no title or a
    // scale of nothing.
    if (title.isEmpty() || scaleDenominator == 0)
        return;
    PrintPage(g, width, height, fetchRecipe(title), pointSize, toPrinter, yOffset, scaleNumerator, scaleDenominator,
              onScreen);
}

void RecipePage::PrintPage(DrawingSurface &g, qint64 width, qint64 height, const std::shared_ptr<recipeClass> &recipe,
                           qint64 pointSize, bool toPrinter, qint64 yOffset, qint64 scaleNumerator,
                           qint64 scaleDenominator, bool onScreen)
{
    using globals::thePresentationHeight;

    // 1. Narrow drawings use smaller type. The size comes from the preferences file, so
    // a number no font can have is held to one that can be drawn (and multiplied).
    pointSize = pointSizeForWidth(std::clamp<qint64>(pointSize, 1, kLargestPointSize), width);

    // 2. The scale; a zero denominator fails the fraction's own check.
    fractionClass scale;
    scale.set(scaleNumerator, scaleDenominator);
    if (scale.denominator == 0)
        return;
    const bool scaled = scaleNumerator != scaleDenominator;

    // 3. The recipe drawn last.
    if (AppServices *app = AppServices::instance())
        app->cachedLocalRecipe = recipe;
    if (!recipe) {
        // The title names no recipe (renamed or cut while a viewer shows it).
        thePresentationHeight = 0;
        return;
    }
    const recipeClass &r = *recipe;

    const double titleSize = 1.5 * double(pointSize);
    g.setTextFont(fontName);
    g.setBold(false);
    g.setItalic(false);
    g.setTextSize(pointSize);
    const QString servings = r.getServes().isEmpty() ? QString() : servingsLine(r.getServes(), scale, scaled);
    const QString cookTime = r.getCookTime().isEmpty() ? QString() : QStringLiteral("Cooking time: ") + r.getCookTime();
    const QString prepTime = r.getPrepTime().isEmpty() ? QString() : QStringLiteral("Prep time: ") + r.getPrepTime();

    // The amount a line shows: scaled, with its unit; empty for a label and for a
    // recipe line whose amount is not shown.
    // `name`: the ingredient's name in the form the count shown asks ("1 egg" of "2 eggs"
    // halved).
    const auto amountOf = [&](const ingredientClass &line, QString &name) -> QString {
        switch (line.getIngredientType()) {
        case ingredientClass::Recipe:
            return recipeClass::usedRecipeAmount(line.getQty());
        case ingredientClass::Label:
            return QString();
        default: {
            const RecipeScaling::ScaledAmount amount =
                RecipeScaling::scaledLine(line, scaled ? scale : fractionClass{1, 1, true});
            // The unit's form follows the numbers computed, not the text shown again.
            const QString unit = globals::theMeasurements
                ? globals::theMeasurements->getMeasure(line.getMeasure(), amount.read())
                : QString();
            const QString shown = unit.isEmpty() ? amount.written : amount.written + QLatin1Char(' ') + unit;
            name = IngredientNameForm::shown(line, amount.read(), amount.notScaled);
            // An amount the scaled page shows as written says so.
            return amount.notScaled ? shown + QLatin1Char(' ') + RecipeScaling::notScaledNote() : shown;
        }
        }
    };
    QStringList amounts; // each line's, worked out once
    QStringList names;   // each ingredient's name as its amount asks
    double widestAmount = 0;
    for (qint64 i = 0; i < r.getNumIngredients(); ++i) {
        const std::shared_ptr<ingredientClass> line = r.getIngredient(i);
        QString name;
        amounts << (line ? amountOf(*line, name) : QString());
        names << name;
        widestAmount = std::max(widestAmount, g.stringWidth(amounts.constLast()));
    }
    // The columns stand where the words of each need them (RecipePageColumns): measured
    // in the style each text is drawn in.
    const auto widestIn = [&](const QString &text, bool bold, bool italic) {
        g.setBold(bold);
        g.setItalic(italic);
        const double widest = text.isEmpty() ? 0.0 : g.widestWord(text);
        g.setBold(false);
        g.setItalic(false);
        return widest;
    };
    RecipePageColumns::Needs needs;
    needs.width = width;
    const QStringList sideTexts = {r.getSource(), servings, cookTime, prepTime,
                                   r.getCourse1(), r.getCourse2(), r.getCourse3()};
    needs.sideWord = g.widestWord(sideTexts.join(QLatin1Char(' ')));
    for (const QString &text : sideTexts)
        needs.sideWhole = std::max(needs.sideWhole, g.widestWholePart(text, true));
    needs.amount = widestAmount;
    // The widest word of an ingredient line's name and preparation, in their styles.
    const auto nameWordOf = [&](const ingredientClass &line, const QString &name) {
        switch (line.getIngredientType()) {
        case ingredientClass::Recipe:
            return widestIn(line.getLabel() + QStringLiteral(" (recipe)"), false, true);
        case ingredientClass::Label:
            return widestIn(line.getLabel(), true, false);
        default:
            return std::max(widestIn(name, true, false),
                            line.getPrep() >= 0 && globals::thePreparations
                                ? widestIn(QStringLiteral(", ") + globals::thePreparations->getPrep(line.getPrep()), false, true)
                                : 0.0);
        }
    };
    for (qint64 i = 0; i < r.getNumIngredients(); ++i)
        if (const std::shared_ptr<ingredientClass> line = r.getIngredient(i))
            needs.nameWord = std::max(needs.nameWord, nameWordOf(*line, names.at(i)));
    needs.textWord = std::max(widestIn(r.getNotes(), false, true), widestIn(r.getInstructions(), false, false));
    const RecipePageColumns::Columns columns = RecipePageColumns::of(needs);
    const qint64 sideWidth = columns.sideWidth;
    const qint64 rightColumnX = columns.rightColumnX;
    const qint64 amountEnd = columns.amountEnd;
    const qint64 nameX = columns.nameX;
    const qint64 nameWidth = columns.nameWidth;

    // The title keeps clear of the rating at its right: 70 holds five stars, and
    // "Untried" in the usual sizes; larger type (a viewer in full screen) needs more
    // for the word. Ratings from outside the program may lie beyond the six the editor
    // offers.
    const qint64 rating = std::clamp<qint64>(r.getRating(), 0, 6);
    const QString untried = QStringLiteral("Untried");
    const double ratingRoom = rating == 1 ? std::max(70.0, std::ceil(g.stringWidth(untried)) + 10) : 70.0;

    // 5. The title's height decides where the right column starts, how tall the band
    // behind it is and where the notes begin. It is measured at the width it is drawn
    // at: a title measured wider than it is drawn would put its last line below the
    // band, white on the page and into the notes.
    g.setTextFont(fontName);
    g.setForeColor(Qt::black);
    g.setUnderline(false);
    g.setBold(true);
    g.setItalic(true);
    g.setTextSize(titleSize);
    const double titleWidth = g.width() - ratingRoom;
    const double titleHeight = g.stringHeight(r.getTitle(), titleWidth);
    g.setTextSize(pointSize);

    // 6.
    qint64 y = toInt(g.textHeight() + toInt(titleHeight) + 30) + (toPrinter ? 0 : yOffset);

    // 7. The shaded right column.
    if (onScreen) {
        g.setForeColor(shadeColor);
        g.fillRect(rightColumnX + 5, yOffset + 20, sideWidth, height - yOffset);
        g.setForeColor(Qt::black);
    }

    // 8.-13. The side column is laid out once, line by line, and drawn from that
    // layout: on screen whole; on paper down the first page as far as there is room,
    // the rest at the top of the pages after it, line by line, as the left column goes
    // on. Its lines keep to the column and to the page whatever their length.
    PageColumn side;

    // 8. The photo, centred in the right column and never wider than it; on paper never
    // taller than the room the first page has for it, so it is never cut at the foot.
    const QImage photo = photoFor(r.getPicture());
    if (!photo.isNull()) {
        double factor = photo.width() > sideWidth ? (double(sideWidth) / photo.width()) * 0.95 : 1.0;
        if (toPrinter && photo.height() * factor > double(height - y) && height > y)
            factor = double(height - y) / photo.height();
        const qint64 w = toInt(photo.width() * factor);
        const qint64 h = toInt(photo.height() * factor);
        const qint64 x = (width - w) - (sideWidth - w) / 2;
        side.addPicture(photo, QRectF(x, y, w, h));
        y = toInt(y + h + g.textHeight() + 5);
    }
    g.setBold(false);
    g.setItalic(false);
    g.setTextSize(pointSize);

    // 9. Source.
    const qint64 sideText = sideWidth - 10;
    side.addText(g, r.getSource(), rightColumnX + 10, y, sideText);
    y = toInt(y + g.stringHeight(r.getSource(), sideText));

    // 10. Servings.
    if (!servings.isEmpty()) {
        y = toInt(y + g.textHeight() + 5);
        // Wrapped within the column (its text starts 10 in).
        side.addText(g, servings, rightColumnX + 10, y, sideText);
        y = toInt(y + g.stringHeight(servings, sideText));
    }

    // 11. Times. They wrap within the column rather than run off the page's edge; only
    // their extra lines move y, the next step's advance makes the gap.
    auto time = [&](const QString &text) {
        y = toInt(y + g.textHeight() + 5);
        side.addText(g, text, rightColumnX + 10, y, sideText);
        y = toInt(y + g.stringHeight(text, sideText) - g.textHeight());
    };
    if (!cookTime.isEmpty())
        time(cookTime);
    if (!prepTime.isEmpty())
        time(prepTime);
    y = toInt(y + g.textHeight() + 5);

    // 12. Courses.
    QString courses = r.getCourse1();
    if (!r.getCourse2().isEmpty())
        courses += QStringLiteral(", ") + r.getCourse2();
    if (!r.getCourse3().isEmpty())
        courses += QStringLiteral(", ") + r.getCourse3();
    if (!courses.isEmpty()) {
        const QString label = QStringLiteral("Courses:");
        const qsizetype labelLine = side.lineCount();
        side.addText(g, label, rightColumnX + 10, y, 0);
        qint64 x = toInt(rightColumnX + 5 + pointSize + g.stringWidth(label));
        // Where a course's name would not fit beside the label, the courses go under it,
        // and the label goes to a page only with them.
        if (g.widestWord(courses) > double(width - x)) {
            x = rightColumnX + 10;
            y = toInt(y + g.textHeight());
            side.keepWithNext(labelLine);
        }
        side.addText(g, courses, x, y, width - x);
        y = toInt(y + g.textHeight() + toInt(g.stringHeight(courses, width - x)));
    }

    // 13. Nutrition facts.
    if (r.containsNutritionalData())
        NutritionBox(r, rightColumnX, sideWidth, pointSize, onScreen)
            .layOut(g, side, y, onScreen ? bandColor : QColor(Qt::black));

    // A page goes on with its first baseline at 40, as the left column's do: the side
    // column's first letters there stand where a line of body text would have its own.
    if (toPrinter)
        side.flow(double(height), 40 - g.textAscent());
    side.drawPage(g, 0);

    // 14. Where the side column ends on the page being drawn: below the page's foot
    // while it goes on over the next, nowhere on the pages after its last.
    const qsizetype sidePages = side.pageCount();
    const qint64 sideEnd = y;
    qsizetype page = 0;
    const auto sideBottom = [&]() -> qint64 {
        if (page + 1 < sidePages)
            return std::numeric_limits<qint64>::max() / 2;
        if (page + 1 > sidePages)
            return 0;
        return toInt(side.onPage(double(sideEnd), page) + 2 * g.textHeight());
    };
    qint64 rightColumnBottom = sideBottom();
    const auto startPage = [&]() -> qint64 {
        g.nextPage();
        ++page;
        side.drawPage(g, page);
        rightColumnBottom = sideBottom();
        return 40;
    };

    // 15. Title band, title and rating. The title's baseline stands 20 below the top,
    // lower where large type (a viewer in full screen) rises higher than that: the tops
    // of its letters are never cut off above the band.
    g.setBold(true);
    g.setItalic(true);
    g.setTextSize(titleSize);
    const qint64 titleTop = std::max<qint64>(20, toInt(std::ceil(g.textAscent())) + 2);
    y = toPrinter ? titleTop : yOffset + titleTop;
    if (onScreen) {
        g.setForeColor(bandColor);
        // A quarter of a line below the title's last baseline, and never short of what
        // its letters reach below it: small type rounds the quarter down past them.
        const qint64 band = std::max(toInt(titleHeight) + toInt(g.textHeight()) / 4,
                                     toInt(std::ceil(titleHeight + g.textDescent())));
        g.fillRect(0, y - g.textHeight(), width, band);
        g.setForeColor(Qt::white);
    }
    g.drawString(r.getTitle(), 0, y, titleWidth);
    g.setBold(false);
    g.setItalic(false);
    g.setTextSize(pointSize);

    if (rating == 1) {
        g.drawString(untried, g.width() - g.stringWidth(untried) - 5, y - 2, 0);
    } else {
        const QImage star = onScreen ? whiteStar() : printStar();
        for (qint64 i = 2; i <= rating; ++i)
            drawPictureAt(g, star, g.width() - 13 * (i - 1) - 1, y - 12);
    }

    // 16. The left column.
    y = toInt(y + toInt(titleHeight) + g.textHeight());
    g.setForeColor(Qt::black);
    g.setItalic(true);
    if (!r.getNotes().isEmpty()) {
        const double below = drawFlowing(g, r.getNotes(), 20, y, rightColumnX - 20, height, toPrinter, startPage);
        y = toInt(below + g.textHeight() + 5);
    }
    g.setItalic(false);

    // One ingredient line laid out before it is drawn, so that on paper a line that
    // would run into the bottom margin goes whole to the next page.
    struct Row
    {
        QStringList amount;    // right-aligned to the amounts' edge
        QString nameText;      // bold (an ingredient), italic (a used recipe) or bold (a label)
        QStringList name;      // its lines
        QStringList prep;      // italic; its first line after the name's last, the rest below
        qint64 prepX = 0;      // where the preparation's first line starts
        qint64 nameX = 0;      // where the name's lines start
        qint64 nameWidth = 0;  // and how wide they wrap
        qint64 nameLine = 0;   // the row's line the name starts on
        bool noteIcon = false;
        qint64 lines = 1;
    };
    const auto layoutRow = [&](const ingredientClass &line, const QString &amount, const QString &name) {
        Row row;
        if (!amount.isEmpty()) {
            row.amount = g.stringWidth(amount) <= double(amountEnd) ? QStringList{amount}
                                                                   : g.wrapLines(amount, double(amountEnd - 20));
        }
        // A name with a word wider than the name column, even after the columns gave
        // way (RecipePageColumns), starts under its amount at the notes' margin and goes
        // on to where the name column ends: the left column's whole width holds the word.
        row.nameX = nameX;
        row.nameWidth = nameWidth;
        const qint64 wholeWidth = nameX + nameWidth - 20;
        if (wholeWidth > nameWidth && std::ceil(nameWordOf(line, name)) + 1 > double(row.nameWidth)) {
            row.nameX = 20;
            row.nameWidth = wholeWidth;
            row.nameLine = row.amount.size();
        }
        switch (line.getIngredientType()) {
        case ingredientClass::Recipe:
            g.setItalic(true);
            row.nameText = line.getLabel() + QStringLiteral(" (recipe)");
            row.name = g.wrapLines(row.nameText, double(row.nameWidth));
            g.setItalic(false);
            break;
        case ingredientClass::Label:
            g.setBold(true);
            row.nameText = line.getLabel();
            row.name = g.wrapLines(row.nameText, double(row.nameWidth));
            g.setBold(false);
            break;
        default: {
            row.nameText = name;
            g.setBold(true);
            row.name = g.wrapLines(row.nameText, double(row.nameWidth));
            qint64 x = toInt(row.nameX + g.stringWidth(row.name.constLast()));
            g.setBold(false);
            row.noteIcon = !toPrinter && globals::theIngredients
                && !globals::theIngredients->getNotes(line.getName()).isEmpty() && !noteIcon().isNull();
            if (row.noteIcon)
                x = x + noteIcon().width() + 4;
            row.prepX = x;
            if (line.getPrep() >= 0) {
                const QString prep = QStringLiteral(", ")
                    + (globals::thePreparations ? globals::thePreparations->getPrep(line.getPrep()) : QString());
                // What does not fit after the name goes on below it, whole words
                // moved down rather than broken.
                g.setItalic(true);
                row.prep = g.wrapLinesAfter(prep, double(row.nameX + row.nameWidth - x), double(row.nameWidth));
                g.setItalic(false);
            }
            break;
        }
        }
        const qint64 nameLines = row.nameLine + std::max<qint64>(1, row.name.size())
            + std::max<qint64>(0, row.prep.size() - 1);
        row.lines = std::max<qint64>({1, row.amount.size(), nameLines});
        return row;
    };
    // Draws the row from y. On paper a line of it that would reach below the page goes
    // on at the top of the next, and so on however tall the row is; answers the
    // baseline of its last line.
    const auto drawRow = [&](const ingredientClass &line, const Row &row) -> double {
        const double th = g.textHeight();
        QList<double> at;    // each line's baseline
        QList<qsizetype> on; // and the page it falls on, counted from this one
        double start = y;
        qint64 startLine = 0;
        for (qint64 k = 0; k < row.lines; ++k) {
            if (toPrinter && k > startLine && !g.lineFitsAbove(start + double(k - startLine) * th, double(height))) {
                start = 40;
                startLine = k;
            }
            at << start + double(k - startLine) * th;
            on << (on.isEmpty() ? 0 : on.constLast() + (startLine == k ? 1 : 0));
        }

        // The parts of the row, each from its first line down, in the order they are drawn.
        struct Part
        {
            QString text;
            qint64 line = 0;
            double x = 0;
            double wrapWidth = 0;
            bool bold = false;
            bool italic = false;
            bool fromLeft = false; // laid out left to right in either direction
            bool icon = false;
        };
        QList<Part> parts;
        for (qsizetype k = 0; k < row.amount.size(); ++k)
            parts.append(Part{row.amount.at(k), k, double(toInt(amountEnd - g.stringWidth(row.amount.at(k)))), 0,
                              false, false, false, false});
        const bool isRecipe = line.getIngredientType() == ingredientClass::Recipe;
        // The parts of a line keep their order and their place in either direction: a
        // Hebrew name starts where every name does, its preparation right after it.
        if (!row.nameText.isEmpty())
            parts.append(Part{row.nameText, row.nameLine, double(row.nameX), double(row.nameWidth), !isRecipe, isRecipe,
                              true, false});
        const qint64 lastNameRow = row.nameLine + std::max<qsizetype>(1, row.name.size()) - 1;
        if (row.noteIcon)
            parts.append(Part{QString(), lastNameRow, double(row.prepX), 0, false, false, false, true});
        // The first line within the room after the name, the others within the column.
        if (!row.prep.isEmpty() && !row.prep.constFirst().isEmpty())
            parts.append(Part{row.prep.constFirst(), lastNameRow, double(row.prepX),
                              double(row.nameX + row.nameWidth - row.prepX), false, true, true, false});
        if (row.prep.size() > 1)
            parts.append(Part{row.prep.mid(1).join(QLatin1Char('\n')), lastNameRow + 1, double(row.nameX), 0, false,
                              true, false, false});

        for (qsizetype page = 0; page <= on.constLast(); ++page) {
            if (page > 0)
                startPage();
            for (const Part &part : std::as_const(parts)) {
                if (part.icon) {
                    if (on.at(part.line) == page) {
                        const QImage icon = noteIcon();
                        drawPictureAt(g, icon, part.x - icon.width() - 2, at.at(part.line) - icon.height() + 1);
                    }
                    continue;
                }
                g.setBold(part.bold);
                g.setItalic(part.italic);
                QList<DrawingSurface::TextLine> lines = g.textLines(part.text, part.wrapWidth);
                const qint64 last = std::min<qint64>(part.line + lines.size(), row.lines) - 1;
                if (on.at(part.line) == page && on.at(last) == page) {
                    // Whole on this page: drawn in one piece, as it was laid out.
                    if (part.fromLeft)
                        g.drawStringFromLeft(part.text, part.x, at.at(part.line), part.wrapWidth);
                    else
                        g.drawString(part.text, part.x, at.at(part.line), part.wrapWidth);
                    continue;
                }
                for (qint64 k = part.line; k <= last; ++k) {
                    DrawingSurface::TextLine &piece = lines[k - part.line];
                    if (on.at(k) != page || piece.text.isEmpty())
                        continue;
                    piece.rightToLeft = piece.rightToLeft && !part.fromLeft;
                    g.drawTextLine(piece, part.x, at.at(k), part.wrapWidth);
                }
            }
        }
        g.setBold(false);
        g.setItalic(false);
        return at.constLast();
    };

    const double lineHeight = g.textHeight();
    // Whether that many lines, and a gap, stand on a page from its first baseline.
    const auto fitOnAPage = [&](qint64 lines, double gap) {
        return g.lineFitsAbove(40 + double(lines - 1) * lineHeight + gap, double(height));
    };
    for (qint64 i = 0; i < r.getNumIngredients(); ++i) {
        const std::shared_ptr<ingredientClass> line = r.getIngredient(i);
        if (!line) {
            y = toInt(y + lineHeight + 5);
            continue;
        }
        const Row row = layoutRow(*line, amounts.at(i), names.at(i));
        // A line goes to the next page whole where it fits on one; a taller one starts
        // here and goes on line by line. A divider label goes to a page only with the
        // line it heads: the whole of it where the two fit on a page together, else its
        // first line.
        qint64 keep = fitOnAPage(row.lines, 0) ? row.lines : 1;
        double gap = 0;
        if (line->getIngredientType() == ingredientClass::Label && i + 1 < r.getNumIngredients()) {
            const std::shared_ptr<ingredientClass> next = r.getIngredient(i + 1);
            const qint64 nextLines = next ? layoutRow(*next, amounts.at(i + 1), names.at(i + 1)).lines : 1;
            keep = row.lines + (fitOnAPage(row.lines + nextLines, 5) ? nextLines : 1);
            gap = 5;
        }
        if (toPrinter && y > 40 && !g.lineFitsAbove(double(y) + double(keep - 1) * lineHeight + gap, double(height)))
            y = startPage();
        y = toInt(drawRow(*line, row));
        y = toInt(y + lineHeight + 5);
    }
    y = toInt(y + g.textHeight());

    // Beside the side column the instructions keep to the left column; on paper, once
    // they start below it, they take the whole width, unless the side column still
    // has lines to go on with at the top of a later page, beside them.
    const bool besideColumn = onScreen || y <= rightColumnBottom;
    const qint64 w = besideColumn ? rightColumnX - 20 : width - 40;
    const QString instructions = r.getInstructions();
    const double instructionsHeight = g.stringHeight(instructions, w);
    const qint64 instructionsY = y;
    drawFlowing(g, instructions, 20, y, w, height, toPrinter, startPage);
    // What the side column has left after the last line of the left column goes on
    // pages of its own.
    while (toPrinter && page + 1 < sidePages)
        startPage();

    // 17. How far the page reaches below what is visible: to the lower end of the
    // instructions and the side column beside them. The instructions' height counts
    // from where they start, not from the side column's foot, or a page whose side
    // column reaches past the instructions' start scrolls on into empty screens.
    thePresentationHeight =
        toInt(g.textHeight() + std::max(double(instructionsY) + instructionsHeight, double(rightColumnBottom)) - height);
    if (!toPrinter)
        thePresentationHeight = thePresentationHeight - yOffset + 50;
}
