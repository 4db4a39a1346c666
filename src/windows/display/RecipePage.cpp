#include "RecipePage.h"

#include "platform/AppServices.h"
#include "platform/DrawingSurface.h"
#include "platform/PictureResources.h"
#include "model/AppCore.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/RecipeScaling.h"
#include "model/recipeClass.h"

#include <algorithm>
#include <cmath>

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
                               qint64 wrapWidth, qint64 pageHeight, bool toPrinter)
{
    const double th = g.textHeight();
    if (!toPrinter) {
        g.drawString(text, x, y, wrapWidth);
        return y + g.stringHeight(text, wrapWidth);
    }
    // Long notes and instructions go on over as many pages as they need.
    double baseline = y;
    const QStringList lines = g.wrapLines(text, wrapWidth);
    for (const QString &line : lines) {
        if (baseline > pageHeight) {
            g.nextPage();
            baseline = 40;
        }
        g.drawString(line, x, baseline, 0);
        baseline += th;
    }
    return baseline;
}

QString RecipePage::nutrientText(const QString &value, const QString &unit)
{
    // A value typed with its unit ("130mg", "66mg", "10%", "5 g") or in words ("trace")
    // carries what it means; only a value that ends in its number is given the unit.
    const QString typed = value.trimmed();
    if (typed.isEmpty() || !typed.back().isNumber())
        return value;
    return value + unit;
}

void RecipePage::printField(DrawingSurface &g, const QString &label, bool boldLabel, const QString &value,
                            const QString &unit, qint64 x, qint64 &y, qint64 width, bool showIfEmpty,
                            bool ruleBelow)
{
    if (value.isEmpty() && !showIfEmpty)
        return;
    const QString text = nutrientText(value, unit);
    qint64 lines = 1;
    if (boldLabel) {
        // The row wraps within its width as a row with a plain label does: the value
        // starts after the bold label, and what does not fit beside it goes on below,
        // from the row's left edge.
        g.setBold(true);
        const QStringList labelLines = g.wrapLines(label, width);
        g.drawString(label, x, y, width);
        // The blank that ends the label keeps the value off it.
        QString lastLabelLine = labelLines.value(labelLines.size() - 1);
        if (label.endsWith(QLatin1Char(' ')))
            lastLabelLine += QLatin1Char(' ');
        const qint64 labelEnd = toInt(g.stringWidth(lastLabelLine));
        g.setBold(false);
        lines = std::max<qint64>(1, labelLines.size());
        const double lastLabelRow = double(y) + double(lines - 1) * g.textHeight();
        QString rest = text;
        const QString firstWord = text.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (!firstWord.isEmpty() && g.stringWidth(firstWord) <= double(width - labelEnd)) {
            const QString beside = g.wrapLines(text, double(width - labelEnd)).value(0);
            g.drawString(beside, x + labelEnd, lastLabelRow, 0);
            rest = text.mid(text.indexOf(beside) + beside.size());
        }
        rest = rest.trimmed();
        if (!rest.isEmpty()) {
            g.drawString(rest, x, lastLabelRow + g.textHeight(), width);
            lines += std::max<qint64>(1, g.wrapLines(rest, width).size());
        }
    } else {
        const QString row = label + text;
        g.drawString(row, x, y, width);
        lines = std::max<qint64>(1, g.wrapLines(row, width).size());
    }
    // The rule goes under the row's last line, never through a wrapped value.
    const double lastBaseline = double(y) + double(lines - 1) * g.textHeight();
    if (ruleBelow)
        g.drawLine(x, lastBaseline + 3, x + width - 10, lastBaseline + 3);
    y = toInt(double(y) + double(lines) * g.textHeight() + 5);
}

void RecipePage::drawNutritionBox(DrawingSurface &g, const recipeClass &r, qint64 c, qint64 q,
                                  qint64 pointSize, bool onScreen, qint64 &y)
{
    const QColor lineColor = onScreen ? bandColor : QColor(Qt::black);
    auto bar = [&](qint64 barHeight) {
        g.setForeColor(lineColor);
        g.fillRect(c + 9, y - g.textHeight(), q - 12, barHeight);
        g.setForeColor(Qt::black);
        y += barHeight;
    };

    const qint64 top = y;
    g.setTextSize(1.5 * double(pointSize));
    y = toInt(y + g.textHeight());
    const QString heading = QStringLiteral("Nutrition Facts");
    g.drawString(heading, c + 10, y, q - 14);
    y = toInt(y + g.stringHeight(heading, q - 14) + 5);
    g.setTextSize(pointSize);

    // The rows keep 4 inside the frame's right edge, which is the page's edge: a value
    // that fills its row is then not cut off there.
    const qint64 x = c + 10, w = q - 14;    // main rows
    const qint64 xs = c + 15, ws = q - 19;  // sub-rows
    printField(g, QStringLiteral("Serving size: "), false, r.getServingSize(), QString(), x, y, w, !onScreen, false);
    bar(8);
    printField(g, QStringLiteral("Calories: "), true, r.getCalories(), QString(), x, y, w, !onScreen, false);
    printField(g, QStringLiteral("Calories from Fat: "), false, r.getCaloriesFromFat(), QString(), x, y, w,
               !onScreen, false);
    bar(4);
    printField(g, QStringLiteral("Total Fat: "), true, r.getTotalFat(), QStringLiteral(" g"), x, y, w, false, true);
    printField(g, QStringLiteral("Saturated Fat: "), false, r.getSaturatedFat(), QStringLiteral(" g"), xs, y, ws,
               false, true);
    printField(g, QStringLiteral("Cholesterol: "), true, r.getCholesterol(), QStringLiteral(" mg"), x, y, w, false,
               true);
    printField(g, QStringLiteral("Sodium: "), true, r.getSodium(), QStringLiteral(" mg"), x, y, w, false, true);
    printField(g, QStringLiteral("Total Carbs: "), true, r.getTotalCarbs(), QStringLiteral(" g"), x, y, w, false,
               true);
    printField(g, QStringLiteral("Dietary Fiber: "), false, r.getDietaryFiber(), QStringLiteral(" g"), xs, y, ws,
               false, true);
    printField(g, QStringLiteral("Sugars: "), false, r.getSugars(), QStringLiteral(" g"), xs, y, ws, false, true);
    printField(g, QStringLiteral("Protein: "), true, r.getProtein(), QStringLiteral(" g"), x, y, w, false, false);
    if (!r.getVitaminA().isEmpty() || !r.getVitaminC().isEmpty() || !r.getCalcium().isEmpty()
        || !r.getIron().isEmpty())
        bar(8);
    printField(g, QStringLiteral("Vitamin A: "), false, r.getVitaminA(), QStringLiteral("%"), x, y, w, false, true);
    printField(g, QStringLiteral("Vitamin C: "), false, r.getVitaminC(), QStringLiteral("%"), x, y, w, false, true);
    printField(g, QStringLiteral("Calcium: "), false, r.getCalcium(), QStringLiteral("%"), x, y, w, false, true);
    printField(g, QStringLiteral("Iron: "), false, r.getIron(), QStringLiteral("%"), x, y, w, false, true);
    printField(g, QString(), false, r.getOtherNutrients(), QString(), x, y, w, false, false);

    g.setForeColor(lineColor);
    g.drawRect(c + 6, top, q - 6, toInt(y - top - g.textHeight() - 1));
    g.setForeColor(Qt::black);
}

void RecipePage::PrintPage(DrawingSurface &g, qint64 width, qint64 height, const QString &title,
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

    // 3. Nothing to draw.
    if (title.isEmpty())
        return;

    // 4. The recipe is looked up at every drawing, so the page always shows the recipe
    // the title names now (an editor's working copy, or the book's recipe of the book
    // open now); only its decoded photo is kept between drawings.
    const std::shared_ptr<recipeClass> recipe = fetchRecipe(title);
    if (AppServices *app = AppServices::instance())
        app->cachedLocalRecipe = recipe;
    if (!recipe) {
        // The title names no recipe (renamed or cut while a viewer shows it).
        thePresentationHeight = 0;
        return;
    }
    const recipeClass &r = *recipe;

    const qint64 columnWidth = toInt(double(width) / 4.0);
    const double titleSize = 1.5 * double(pointSize);
    g.setTextFont(fontName);
    g.setBold(false);
    g.setItalic(false);
    g.setTextSize(pointSize);
    // The side column is a quarter of the page, wider where a word of its texts would
    // not fit it (words are never broken inside), up to two fifths of the page.
    const QString servings = r.getServes().isEmpty() ? QString() : servingsLine(r.getServes(), scale, scaled);
    const QString cookTime = r.getCookTime().isEmpty() ? QString() : QStringLiteral("Cooking time: ") + r.getCookTime();
    const QString prepTime = r.getPrepTime().isEmpty() ? QString() : QStringLiteral("Prep time: ") + r.getPrepTime();
    const qint64 widestSideWord = toInt(std::ceil(g.widestWord(
        QStringList{r.getSource(), servings, cookTime, prepTime, r.getCourse1(), r.getCourse2(), r.getCourse3()}
            .join(QLatin1Char(' ')))));
    const qint64 sideWidth =
        std::max(columnWidth, std::min(widestSideWord + 15, toInt(double(width) * 0.4)));
    const qint64 rightColumnX = 3 * columnWidth - (sideWidth - columnWidth);

    // 5. The title's height decides where the right column starts.
    g.setTextFont(fontName);
    g.setForeColor(Qt::black);
    g.setUnderline(false);
    g.setBold(true);
    g.setItalic(true);
    g.setTextSize(titleSize);
    const double titleHeight = g.stringHeight(r.getTitle(), g.width() - 10);
    g.setTextSize(pointSize);

    // 6.
    qint64 y = toInt(g.textHeight() + toInt(titleHeight) + 30) + (toPrinter ? 0 : yOffset);

    // 7. The shaded right column.
    if (onScreen) {
        g.setForeColor(shadeColor);
        g.fillRect(rightColumnX + 5, yOffset + 20, sideWidth, height - yOffset);
        g.setForeColor(Qt::black);
    }

    // 8. The photo, centred in the right column and never wider than it.
    const QImage photo = photoFor(r.getPicture());
    if (!photo.isNull()) {
        const double factor = photo.width() > sideWidth ? (double(sideWidth) / photo.width()) * 0.95 : 1.0;
        const qint64 w = toInt(photo.width() * factor);
        const qint64 h = toInt(photo.height() * factor);
        const qint64 x = (width - w) - (sideWidth - w) / 2;
        g.drawPicture(photo, QRectF(x, y, w, h));
        y = toInt(y + h + g.textHeight() + 5);
    }
    g.setBold(false);
    g.setItalic(false);
    g.setTextSize(pointSize);

    // 9. Source.
    const qint64 sideText = sideWidth - 10;
    g.drawString(r.getSource(), rightColumnX + 10, y, sideText);
    y = toInt(y + g.stringHeight(r.getSource(), sideText));

    // 10. Servings.
    if (!servings.isEmpty()) {
        y = toInt(y + g.textHeight() + 5);
        // Wrapped within the column (its text starts 10 in).
        g.drawString(servings, rightColumnX + 10, y, sideText);
        y = toInt(y + g.stringHeight(servings, sideText));
    }

    // 11. Times. They wrap within the column rather than run off the page's edge; only
    // their extra lines move y, the next step's advance makes the gap.
    auto time = [&](const QString &text) {
        y = toInt(y + g.textHeight() + 5);
        g.drawString(text, rightColumnX + 10, y, sideText);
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
        g.drawString(label, rightColumnX + 10, y, 0);
        qint64 x = toInt(rightColumnX + 5 + pointSize + g.stringWidth(label));
        // Where a course's name would not fit beside the label, the courses go under it.
        if (g.widestWord(courses) > double(width - x)) {
            x = rightColumnX + 10;
            y = toInt(y + g.textHeight());
        }
        g.drawString(courses, x, y, width - x);
        y = toInt(y + g.textHeight() + toInt(g.stringHeight(courses, width - x)));
    }

    // 13. Nutrition facts.
    if (r.containsNutritionalData())
        drawNutritionBox(g, r, rightColumnX, sideWidth, pointSize, onScreen, y);

    // 14.
    const qint64 rightColumnBottom = toInt(y + 2 * g.textHeight());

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
        g.fillRect(0, y - g.textHeight(), width, toInt(titleHeight) + toInt(g.textHeight()) / 4);
        g.setForeColor(Qt::white);
    }
    g.drawString(r.getTitle(), 0, y, g.width() - 70);
    g.setBold(false);
    g.setItalic(false);
    g.setTextSize(pointSize);

    // Ratings from outside the program may lie beyond the six the editor offers.
    const qint64 rating = std::clamp<qint64>(r.getRating(), 0, 6);
    if (rating == 1) {
        const QString untried = QStringLiteral("Untried");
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
        const double below = drawFlowing(g, r.getNotes(), 20, y, rightColumnX - 20, height, toPrinter);
        y = toInt(below + g.textHeight() + 5);
    }
    g.setItalic(false);

    // The amount a line shows: scaled, with its unit; empty for a label and for a
    // recipe line whose amount is not shown.
    const auto amountOf = [&](const ingredientClass &line) -> QString {
        switch (line.getIngredientType()) {
        case ingredientClass::Recipe:
            return recipeClass::usedRecipeAmount(line.getQty());
        case ingredientClass::Label:
            return QString();
        default: {
            QString amount = line.getQty();
            if (scaled)
                amount = RecipeScaling::scaleAmount(amount, scale);
            const QString unit =
                globals::theMeasurements ? globals::theMeasurements->getMeasure(line.getMeasure(), amount) : QString();
            return unit.isEmpty() ? amount : amount + QLatin1Char(' ') + unit;
        }
        }
    };
    // The amounts end a quarter into the page, or further right where the widest of
    // them needs it (starting at the notes' margin), up to half the main column; an
    // amount wider still is wrapped there, its lines ending at the same place.
    QStringList amounts; // each line's, worked out once
    double widestAmount = 0;
    for (qint64 i = 0; i < r.getNumIngredients(); ++i) {
        const std::shared_ptr<ingredientClass> line = r.getIngredient(i);
        amounts << (line ? amountOf(*line) : QString());
        widestAmount = std::max(widestAmount, g.stringWidth(amounts.constLast()));
    }
    const qint64 amountEnd =
        std::max(columnWidth, std::min(toInt(std::ceil(widestAmount)) + 20, rightColumnX / 2));
    // Draws the amount ending at the amounts' edge; answers how many lines it took.
    const auto drawAmount = [&](const QString &amount) -> qint64 {
        if (amount.isEmpty())
            return 1;
        if (const double wide = g.stringWidth(amount); wide <= double(amountEnd)) {
            g.drawString(amount, toInt(amountEnd - wide), y, 0);
            return 1;
        }
        const QStringList lines = g.wrapLines(amount, double(amountEnd - 20));
        for (qsizetype k = 0; k < lines.size(); ++k)
            g.drawString(lines.at(k), toInt(amountEnd - g.stringWidth(lines.at(k))),
                         y + double(k) * g.textHeight(), 0);
        return std::max<qint64>(1, lines.size());
    };

    // A used recipe's title or a divider label, after the amounts, wrapped short of the
    // side column; answers how many lines it took.
    const auto drawName = [&](const QString &text) -> qint64 {
        const qint64 x = amountEnd + 10;
        const qint64 wrap = std::max<qint64>(1, width - sideWidth - x);
        g.drawString(text, x, y, wrap);
        return std::max<qint64>(1, g.wrapLines(text, wrap).size());
    };

    for (qint64 i = 0; i < r.getNumIngredients(); ++i) {
        const std::shared_ptr<ingredientClass> line = r.getIngredient(i);
        qint64 amountLines = 1;
        const qint64 lineTop = y;
        if (line) {
            switch (line->getIngredientType()) {
            case ingredientClass::Recipe: {
                amountLines = drawAmount(amounts.at(i));
                g.setItalic(true);
                amountLines = std::max(amountLines, drawName(line->getLabel() + QStringLiteral(" (recipe)")));
                g.setItalic(false);
                break;
            }
            case ingredientClass::Label:
                g.setBold(true);
                amountLines = std::max(amountLines, drawName(line->getLabel()));
                g.setBold(false);
                break;
            default: {
                amountLines = drawAmount(amounts.at(i));

                const QString name = globals::theIngredients
                    ? globals::theIngredients->getIngredient(line->getName()) : QString();
                g.setBold(true);
                g.drawString(name, amountEnd + 10, y, 0);
                qint64 x = toInt(amountEnd + 10 + g.stringWidth(name));
                g.setBold(false);

                if (!toPrinter && globals::theIngredients
                    && !globals::theIngredients->getNotes(line->getName()).isEmpty()) {
                    const QImage icon = noteIcon();
                    if (!icon.isNull()) {
                        drawPictureAt(g, icon, x + 2, y - icon.height() + 1);
                        x = x + icon.width() + 4;
                    }
                }
                if (line->getPrep() >= 0) {
                    const QString prep = QStringLiteral(", ")
                        + (globals::thePreparations ? globals::thePreparations->getPrep(line->getPrep()) : QString());
                    const qint64 wrap = width - sideWidth - x;
                    g.setItalic(true);
                    g.drawString(prep, x, y, wrap);
                    y = toInt(y + g.stringHeight(prep, wrap) - g.textHeight());
                    g.setItalic(false);
                }
                break;
            }
            }
        }
        // A wrapped amount's lines below the row's first.
        y = std::max(y, toInt(lineTop + double(amountLines - 1) * g.textHeight()));
        y = toInt(y + g.textHeight() + 5);
        if (toPrinter && y > height) {
            g.nextPage();
            y = 40;
        }
    }
    y = toInt(y + g.textHeight());

    // Beside the right column the instructions keep to the left column; on paper, once
    // they start below it, they take the whole width.
    const qint64 w = (onScreen || y <= rightColumnBottom) ? rightColumnX - 20 : width - 40;
    const QString instructions = r.getInstructions();
    const double instructionsHeight = g.stringHeight(instructions, w);
    const qint64 instructionsY = y;
    drawFlowing(g, instructions, 20, y, w, height, toPrinter);

    // 17. How far the page reaches below what is visible.
    thePresentationHeight =
        toInt(g.textHeight() + instructionsHeight + std::max(instructionsY, rightColumnBottom) - height);
    if (!toPrinter)
        thePresentationHeight = thePresentationHeight - yOffset + 50;
}
