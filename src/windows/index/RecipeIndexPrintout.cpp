#include "RecipeIndexPrintout.h"

#include "RecipeIndexColumns.h"

#include "platform/AppServices.h"
#include "book/recipeList.h"
#include "model/globals.h"
#include "model/recipeClass.h"
#include "platform/DrawingSurface.h"
#include "windows/main/MainWindowGeometry.h"

#include <QImage>

#include <algorithm>
#include <cmath>

namespace {

const QString kFont = QStringLiteral("Helvetica");
constexpr int kMargin = 10;
constexpr int kRatingWidth = 67;
constexpr double kShares[6] = {0.25, 0.39, 0.57, 0.63, 0.69, 0.75};
constexpr int kCells = 7;

qint64 cutToInt(double value)
{
    return qint64(std::trunc(value));
}

QImage printStar()
{
    if (AppServices *app = AppServices::instance())
        return app->printStar; // null when it could not be made: no stars then
    return QImage();
}

// The headings of the text columns, line by line.
const QList<QStringList> &headingLines()
{
    static const QList<QStringList> headings = {
        {QStringLiteral("Title")},  {QStringLiteral("Courses")},
        {QStringLiteral("Main Ingredient")}, {QStringLiteral("Cook"), QStringLiteral("Time")},
        {QStringLiteral("Prep"), QStringLiteral("Time")}, {QStringLiteral("Serves")},
        {QStringLiteral("Source")},
    };
    return headings;
}

// The page as the printout goes down it.
struct Page
{
    DrawingSurface &g;
    qint64 pointSize;
    const RecipeIndexPrintout::Columns &columns;
    QString header;
    qint64 number = 1;
    qint64 y = 0;
    bool holdsRows = false;

    void drawHead()
    {
        const double w = g.width();
        g.setTextFont(kFont);
        g.setBold(true);
        g.setItalic(true);
        g.setTextSize(double(pointSize) * 1.5);
        y = cutToInt(g.textHeight());
        // The title line starts at the page's edge, not at the columns' margin.
        g.drawString(header, 0, double(y), 0);
        const double headerEnd = g.stringWidth(header);
        y = cutToInt(g.textHeight() + double(y));

        g.setTextSize(double(pointSize) * 0.8);
        g.setItalic(false);
        g.setBold(false);
        const double line = g.textHeight();
        const int *x = columns.left;
        // The first lines of the two-line headings stand a line higher, beside the title
        // line: where a long book name reaches over them, the headings go a line lower.
        if (headerEnd + 5 > double(x[3]))
            y = cutToInt(double(y) + line);
        const double base = double(y);
        const QList<QStringList> &headings = headingLines();
        for (int k = 0; k < kCells; ++k) {
            // A heading of two lines has its first one a line higher.
            const QStringList &lines = headings.at(k);
            for (qsizetype i = 0; i < lines.size(); ++i)
                g.drawString(lines.at(i), x[k], base - double(lines.size() - 1 - i) * line, 0);
        }
        g.drawString(QStringLiteral("Rating"), x[7], base, 0);
        y += 5;
        g.drawLine(0, double(y), w, double(y));

        g.setTextSize(double(pointSize));
        y = cutToInt(double(y) + g.textHeight() + 5);
        holdsRows = false;
    }

    // The page number, centred at the foot, in the row style.
    void drawNumber()
    {
        const QString text = QStringLiteral("Page ") + QString::number(number);
        const qint64 x = cutToInt(g.width()) / 2 - cutToInt(g.stringWidth(text)) / 2;
        g.drawString(text, double(x), g.height() - 5, 0);
    }

    void breakPage()
    {
        drawNumber();
        g.nextPage();
        drawHead();
        ++number;
    }

    // Rows end this far above the page's foot: a line and the margin.
    double bottomLimit() const { return g.height() - g.textHeight() - 10; }
};

} // namespace

RecipeIndexPrintout::Columns RecipeIndexPrintout::columnsFor(DrawingSurface &g, qint64 pointSize,
                                                             const QList<std::shared_ptr<recipeClass>> &recipes)
{
    // Each column is at least as wide as its heading (both lines of "Cook" over "Time")
    // and its longest word, and the gap to the next column: headings never run into
    // each other and cells wrap between words, not inside them.
    const QString font = g.textFont();
    const double size = g.textSize();
    const bool bold = g.bold();
    const bool italic = g.italic();
    g.setTextFont(kFont);
    g.setBold(false);
    g.setItalic(false);

    QList<int> floor;
    g.setTextSize(double(pointSize) * 0.8);
    for (const QStringList &heading : headingLines())
        floor << int(std::ceil(std::max(g.stringWidth(heading.first()), g.stringWidth(heading.last())))) + 5;

    g.setTextSize(double(pointSize));
    QList<double> words(kCells, 0.0);
    for (const std::shared_ptr<recipeClass> &recipe : recipes)
        for (int k = 0; k < kCells; ++k)
            words[k] = std::max(words[k], g.widestWord(RecipeIndexColumns::cellText(*recipe, k)));
    QList<int> least;
    for (int k = 0; k < kCells; ++k)
        least << std::max(floor.at(k), int(std::ceil(words.at(k))) + 5);

    g.setTextFont(font);
    g.setTextSize(size);
    g.setBold(bold);
    g.setItalic(italic);
    return columnsFor(g.width(), least, floor);
}

RecipeIndexPrintout::Columns RecipeIndexPrintout::columnsFor(double pageWidth)
{
    return columnsFor(pageWidth, {}, {});
}

RecipeIndexPrintout::Columns RecipeIndexPrintout::columnsFor(double pageWidth, const QList<int> &least,
                                                             const QList<int> &floor)
{
    Columns c;
    const double available = pageWidth - kMargin - kRatingWidth;
    c.left[0] = kMargin;
    for (int k = 1; k <= 6; ++k)
        c.left[k] = int(cutToInt(available * kShares[k - 1] + kMargin));
    c.left[7] = int(cutToInt(pageWidth - kRatingWidth));

    QList<int> widths;
    for (int k = 0; k < kCells; ++k)
        widths << std::max(0, c.left[k + 1] - c.left[k]);
    widths = RecipeIndexColumns::fitted(widths, least, floor);
    for (int k = 1; k < kCells; ++k)
        c.left[k] = c.left[k - 1] + widths.at(k - 1);

    for (int k = 0; k < kCells; ++k)
        c.wrap[k] = c.left[k + 1] - c.left[k] - 5;
    c.untriedWrap = pageWidth - c.left[7];
    return c;
}

QString RecipeIndexPrintout::header(const QString &displayName)
{
    return QStringLiteral("Recipe Index for ") + MainWindowGeometry::withoutExtension(displayName);
}

void RecipeIndexPrintout::PrintRecipeIndex(DrawingSurface &g, qint64 pointSize, const QStringList &titles)
{
    QList<std::shared_ptr<recipeClass>> recipes;
    recipes.reserve(titles.size());
    for (const QString &title : titles) {
        const recipeList *book = globals::theRecipes.get();
        if (std::shared_ptr<recipeClass> recipe = book ? book->getRecipe(book->findRecipe(title)) : nullptr)
            recipes << std::move(recipe);
    }

    const Columns columns = columnsFor(g, pointSize, recipes);
    Page page{g, pointSize, columns, header(globals::FileDisplayName)};
    page.drawHead();
    const QImage star = printStar();

    for (const std::shared_ptr<recipeClass> &recipe : std::as_const(recipes)) {
        // Each cell as the lines it wraps into; the row is as tall as its tallest cell.
        const double line = g.textHeight();
        QStringList cells[kCells];
        qsizetype lines = 0;
        qint64 h = 0;
        for (int k = 0; k < kCells; ++k) {
            const QString text = RecipeIndexColumns::cellText(*recipe, k);
            cells[k] = g.wrapLines(text, columns.wrap[k]);
            lines = std::max(lines, cells[k].size());
            h = cutToInt(std::max(double(h), double(cells[k].size()) * line));
        }
        if (double(page.y + h) > page.bottomLimit() && page.holdsRows)
            page.breakPage();

        // The stars and "Untried" go with the row's first line.
        const qint64 rating = recipe->getRating();
        const auto drawRating = [&] {
            if (rating == 1) {
                g.drawString(QStringLiteral("Untried"), columns.left[7], double(page.y), columns.untriedWrap);
                return;
            }
            if (star.isNull())
                return;
            const int stars = RecipeIndexColumns::starsFor(rating);
            for (int k = 0; k < stars; ++k)
                g.drawPicture(star, QRectF(columns.left[7] + 13 * k, double(page.y - 11), star.width(), star.height()));
        };

        if (double(page.y + h) <= page.bottomLimit() || line <= 0) {
            for (int k = 0; k < kCells; ++k)
                g.drawString(RecipeIndexColumns::cellText(*recipe, k), columns.left[k], double(page.y), columns.wrap[k]);
            drawRating();
            page.y += h + 5;
            page.holdsRows = true;
            continue;
        }

        // A row taller than the room on a page of its own: as many of its lines as fit,
        // then the rest on the next pages, each page with its head and number.
        bool first = true;
        qsizetype from = 0;
        while (from < lines) {
            qsizetype fit = lines - from;
            while (fit > 1 && double(page.y + cutToInt(double(fit) * line)) > page.bottomLimit())
                --fit;
            for (int k = 0; k < kCells; ++k) {
                const QStringList part = cells[k].mid(from, fit);
                if (!part.isEmpty())
                    g.drawString(part.join(QLatin1Char('\n')), columns.left[k], double(page.y), 0);
            }
            if (first)
                drawRating();
            first = false;
            from += fit;
            if (from < lines) {
                page.breakPage();
            } else {
                page.y += cutToInt(double(fit) * line) + 5;
                page.holdsRows = true;
            }
        }
    }
    if (page.number > 1)
        page.drawNumber();
}
