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
#include <numeric>

namespace {

const QString kFont = QStringLiteral("Helvetica");
constexpr int kMargin = 10;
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
        // The title line starts at the page's edge, not at the columns' margin; a book's
        // name too long for it goes on below, inside the page.
        const QStringList headerLines = g.wrapLines(header, w);
        g.drawString(header, 0, double(y), w);
        const double headerEnd = g.stringWidth(headerLines.last());
        y = cutToInt(double(headerLines.size()) * g.textHeight() + double(y));

        g.setTextSize(double(pointSize) * 0.8);
        g.setItalic(false);
        g.setBold(false);
        const double line = g.textHeight();
        const int *x = columns.left;
        // A heading of two lines has its first one a line higher; a heading of two
        // words in a column too narrow for both takes two lines too.
        QList<QStringList> headings = headingLines();
        double raised = w;
        for (int k = 0; k < kCells; ++k) {
            QStringList &lines = headings[k];
            if (lines.size() == 1 && g.stringWidth(lines.first()) > double(columns.wrap[k]))
                lines = g.wrapLines(lines.first(), columns.wrap[k]);
            if (lines.size() > 1)
                raised = std::min(raised, double(x[k]));
        }
        // The raised lines stand beside the title line: where a long book name reaches
        // over them, the headings go a line lower.
        if (headerEnd + 5 > raised)
            y = cutToInt(double(y) + line);
        const double base = double(y);
        for (int k = 0; k < kCells; ++k) {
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

// Where a row's cells stand: each cell's lines and the line of the row it starts on (the
// rating last, as a cell of one line). Cells break only between words; a word wider
// than its column (large type on narrow paper) shows whole and reaches into the next
// column, and a cell that a word from the left would run into starts below it.
struct RowLayout
{
    QStringList cells[kCells];
    int start[kCells + 1] = {};
    // The cell's lines are those the surface wraps the text into at the column's width,
    // from the row's first line: it is drawn as wrapped text.
    bool asWrapped[kCells] = {};

    qsizetype lineCount() const
    {
        qsizetype lines = qsizetype(start[kCells]) + 1;
        for (int k = 0; k < kCells; ++k)
            lines = std::max(lines, qsizetype(start[k]) + cells[k].size());
        return lines;
    }
};

RowLayout layOutRow(DrawingSurface &g, const RecipeIndexPrintout::Columns &columns, const recipeClass &recipe,
                    const QImage &star)
{
    RowLayout row;
    const double pageWidth = g.width();
    // Where each line of the cells laid out so far ends, by the row's line.
    QList<double> ends;
    const auto place = [&](int k, const QList<double> &widths) {
        // A word from a cell on the left may reach this column only where this cell
        // shows nothing; a gap of 3 keeps the two apart.
        const double x = double(columns.left[k]);
        int at = 0;
        const auto clear = [&](int from) {
            for (qsizetype j = 0; j < widths.size(); ++j)
                if (widths.at(j) > 0 && from + j < ends.size() && ends.at(from + j) + 3 > x)
                    return false;
            return true;
        };
        while (!clear(at))
            ++at;
        if (ends.size() < at + widths.size())
            ends.resize(at + widths.size(), 0.0);
        for (qsizetype j = 0; j < widths.size(); ++j)
            if (widths.at(j) > 0)
                ends[at + j] = std::max(ends.at(at + j), x + widths.at(j));
        return at;
    };
    for (int k = 0; k < kCells; ++k) {
        const QString text = RecipeIndexColumns::cellText(recipe, k);
        const double x = double(columns.left[k]);
        // Where every word fits its column with room to spare (nearly always), the cell
        // wraps as it always did; only a longer word needs the lines that keep it whole.
        // (A word's width on a line may differ from its width alone by a hair.)
        const bool wordsFit = g.widestWord(text) + 1 <= double(columns.wrap[k]);
        row.cells[k] = wordsFit ? g.wrapLines(text, columns.wrap[k])
                                : g.wrapLinesKeepingWords(text, columns.wrap[k], pageWidth - x);
        QList<double> widths;
        for (const QString &l : std::as_const(row.cells[k]))
            widths << g.stringWidth(l);
        row.start[k] = place(k, widths);
        row.asWrapped[k] = row.start[k] == 0 && (wordsFit || row.cells[k] == g.wrapLines(text, columns.wrap[k]));
    }
    double rating = 0;
    if (recipe.getRating() == 1)
        rating = g.stringWidth(QStringLiteral("Untried"));
    else if (const int stars = RecipeIndexColumns::starsFor(recipe.getRating()); stars > 0 && !star.isNull())
        rating = double(13 * (stars - 1) + star.width());
    row.start[kCells] = place(kCells, {rating});
    return row;
}

// Gives up to `room` points to the columns of `widths` whose cells are wider than they
// are (below `want`, their widest cell whole), by how much text each holds (`hold`):
// point by point to the column whose text takes the most lines for its width, so that
// the columns holding most end up taking about as many lines as each other. None grows
// beyond its want. Answers the points given.
int giveByHolding(QList<int> &widths, const QList<int> &want, const QList<double> &hold, int room)
{
    int given = 0;
    for (; given < room; ++given) {
        qsizetype most = -1;
        double mostLines = 0;
        for (qsizetype k = 0; k < widths.size(); ++k) {
            if (widths.at(k) >= want.value(k) || hold.value(k) <= 0)
                continue;
            const double lines = hold.at(k) / double(std::max(1, widths.at(k) - 5));
            if (most < 0 || lines > mostLines) {
                most = k;
                mostLines = lines;
            }
        }
        if (most < 0)
            break;
        ++widths[most];
    }
    return given;
}

// The columns with the room some columns have beyond what their cells need (their
// widest cell whole, and never below `least`) moved to the columns whose cells need more
// than they have, by how much text each holds: a column of short course names does not
// keep room that a long source wraps for want of.
RecipeIndexPrintout::Columns givenByHolding(RecipeIndexPrintout::Columns c, const QList<int> &want,
                                            const QList<int> &least, const QList<double> &hold)
{
    QList<int> widths;
    for (int k = 0; k < kCells; ++k)
        widths << c.left[k + 1] - c.left[k];
    QList<int> spare(kCells, 0);
    int spareTotal = 0;
    int needTotal = 0;
    for (int k = 0; k < kCells; ++k) {
        spare[k] = std::max(0, widths.at(k) - std::max(want.value(k), least.value(k)));
        spareTotal += spare.at(k);
        if (widths.at(k) < want.value(k) && hold.value(k) > 0)
            needTotal += want.at(k) - widths.at(k);
    }
    const int moved = std::min(spareTotal, needTotal);
    if (moved <= 0)
        return c;
    // Taken from the columns with room to spare, in proportion to it.
    int taken = 0;
    for (int k = 0; k < kCells; ++k) {
        const int cut = int(qint64(spare.at(k)) * moved / spareTotal);
        widths[k] -= cut;
        spare[k] -= cut;
        taken += cut;
    }
    for (int k = 0; taken < moved; k = (k + 1) % kCells) {
        if (spare.at(k) > 0) {
            --widths[k];
            --spare[k];
            ++taken;
        }
    }
    const int given = giveByHolding(widths, want, hold, moved);
    widths[0] += moved - given; // none left over in practice; never lost
    for (int k = 1; k < kCells; ++k)
        c.left[k] = c.left[k - 1] + widths.at(k - 1);
    for (int k = 0; k < kCells; ++k)
        c.wrap[k] = c.left[k + 1] - c.left[k] - 5;
    return c;
}

} // namespace

RecipeIndexPrintout::Columns RecipeIndexPrintout::columnsFor(DrawingSurface &g, qint64 pointSize,
                                                             const QList<std::shared_ptr<recipeClass>> &recipes)
{
    // Each column is at least as wide as its heading and its longest word, and the gap
    // to the next column: headings never run into each other and cells wrap between
    // words, not inside them. Where the page is too narrow for that (large type), a
    // heading of two words goes on two lines and the rating column gives up what its
    // stars and "Untried" leave empty, before any word has to be broken.
    const QString font = g.textFont();
    const double size = g.textSize();
    const bool bold = g.bold();
    const bool italic = g.italic();
    g.setTextFont(kFont);
    g.setBold(false);
    g.setItalic(false);

    const auto ceilOf = [](double width) { return int(std::ceil(width)); };
    QList<int> headingWhole;
    QList<int> headingWords;
    g.setTextSize(double(pointSize) * 0.8);
    for (const QStringList &heading : headingLines()) {
        double whole = 0;
        double word = 0;
        for (const QString &line : heading) {
            whole = std::max(whole, g.stringWidth(line));
            word = std::max(word, g.widestWord(line));
        }
        headingWhole << ceilOf(whole) + 5;
        headingWords << ceilOf(word) + 5;
    }
    double rating = g.stringWidth(QStringLiteral("Rating"));

    g.setTextSize(double(pointSize));
    QList<double> words(kCells, 0.0);
    // How wide each column's cells are whole, each on one line.
    QList<double> cells(kCells, 0.0);
    // How much text each column holds: its cells set on one line, end to end.
    QList<double> hold(kCells, 0.0);
    int stars = 0;
    bool untried = false;
    for (const std::shared_ptr<recipeClass> &recipe : recipes) {
        for (int k = 0; k < kCells; ++k) {
            const QString text = RecipeIndexColumns::cellText(*recipe, k);
            const double word = g.widestWord(text);
            words[k] = std::max(words[k], word);
            for (const QString &line : g.wrapLines(text, 0)) {
                const double lineWidth = g.stringWidth(line);
                cells[k] = std::max(cells[k], lineWidth);
                hold[k] += lineWidth;
            }
        }
        stars = std::max(stars, RecipeIndexColumns::starsFor(recipe->getRating()));
        untried = untried || recipe->getRating() == 1;
    }
    if (untried)
        rating = std::max(rating, g.stringWidth(QStringLiteral("Untried")));
    if (stars > 0)
        rating = std::max(rating, double(13 * (stars - 1) + std::max(12, printStar().width())));
    QList<int> leastWhole;
    QList<int> leastWords;
    QList<int> wantWhole;
    QList<int> wantWords;
    for (int k = 0; k < kCells; ++k) {
        leastWhole << std::max(headingWhole.at(k), ceilOf(words.at(k)) + 5);
        leastWords << std::max(headingWords.at(k), ceilOf(words.at(k)) + 5);
        wantWhole << std::max(leastWhole.last(), ceilOf(cells.at(k)) + 5);
        wantWords << std::max(leastWords.last(), ceilOf(cells.at(k)) + 5);
    }

    g.setTextFont(font);
    g.setTextSize(size);
    g.setBold(bold);
    g.setItalic(italic);

    const double width = g.width();
    const int ratingNeed = ceilOf(rating);
    // The designed page while it holds every heading on one line and every word whole.
    const int designedRating = std::max(kRatingWidth, ratingNeed);
    // A column holding text longer than its share of the page keeps at least its share:
    // the short texts' words are made whole from the room the others leave, never from
    // the titles' or the sources' share.
    const auto keepingShares = [&](QList<int> least, const QList<int> &want, int ratingWidth) {
        const Columns shares = columnsFor(width, {}, {}, ratingWidth);
        for (int k = 0; k < kCells; ++k) {
            const int share = shares.left[k + 1] - shares.left[k];
            if (want.at(k) > share)
                least[k] = std::max(least.at(k), share);
        }
        return least;
    };
    const auto total = [](const QList<int> &widths) { return std::accumulate(widths.begin(), widths.end(), 0); };
    const QList<int> wholeDesigned = keepingShares(leastWhole, wantWhole, designedRating);
    if (double(total(wholeDesigned)) <= width - kMargin - designedRating)
        return givenByHolding(columnsFor(width, wholeDesigned, headingWhole, designedRating, wantWhole), wantWhole,
                              wholeDesigned, hold);
    const double room = width - kMargin - ratingNeed;
    const QList<int> wholeNarrow = keepingShares(leastWhole, wantWhole, ratingNeed);
    if (double(total(wholeNarrow)) <= room)
        return givenByHolding(columnsFor(width, wholeNarrow, headingWhole, ratingNeed, wantWhole), wantWhole,
                              wholeNarrow, hold);
    const QList<int> wordsNarrow = keepingShares(leastWords, wantWords, ratingNeed);
    if (double(total(wordsNarrow)) <= room)
        return givenByHolding(columnsFor(width, wordsNarrow, headingWords, ratingNeed, wantWords), wantWords,
                              wordsNarrow, hold);

    // Not every column can hold its longest word. A word wider than its column shows
    // whole and pushes what it reaches over on its right a line down. Every column
    // starts at its heading's width.
    Columns c = columnsFor(width, headingWords, headingWords, ratingNeed);
    QList<int> widths = headingWords;
    int left = int(std::floor(room)) - std::accumulate(widths.begin(), widths.end(), 0);
    if (left <= 0)
        return c;
    // A column holding text longer than its share of the page gets its share before
    // any other column grows past its heading: a long source in a column a word wide
    // takes a line a word and makes every row that tall, while a time's word that
    // reaches into the next column costs a row a line at most. Where the headings leave
    // less than those shares, the room is shared by what the columns hold, so that the
    // rows' longest cells take about as many lines as each other.
    const Columns shares = columnsFor(width, {}, {}, ratingNeed);
    QList<int> toShare = widths;
    for (int k = 0; k < kCells; ++k) {
        const int share = shares.left[k + 1] - shares.left[k];
        if (wantWords.at(k) > share)
            toShare[k] = std::max(widths.at(k), share);
    }
    left -= giveByHolding(widths, toShare, hold, left);
    // The titles are what a reader runs down: they keep their words whole first.
    const int titleGrowth = std::min(leastWords.at(0) - widths.at(0), left);
    if (titleGrowth > 0) {
        widths[0] += titleGrowth;
        left -= titleGrowth;
    }
    // The source's longest word may reach over the rating column, but not past the page.
    const int sourceFloor = std::min(leastWords.at(kCells - 1) - 5 - ratingNeed + 1 - widths.at(kCells - 1), left);
    if (sourceFloor > 0) {
        widths[kCells - 1] += sourceFloor;
        left -= sourceFloor;
    }
    // The rest by what the columns hold, each up to its widest cell whole.
    left -= giveByHolding(widths, wantWords, hold, left);
    // What is left once every cell stands whole goes to the titles.
    widths[0] += std::max(0, left);
    for (int k = 1; k < kCells; ++k)
        c.left[k] = c.left[k - 1] + widths.at(k - 1);
    for (int k = 0; k < kCells; ++k)
        c.wrap[k] = c.left[k + 1] - c.left[k] - 5;
    return c;
}

RecipeIndexPrintout::Columns RecipeIndexPrintout::columnsFor(double pageWidth)
{
    return columnsFor(pageWidth, {}, {});
}

RecipeIndexPrintout::Columns RecipeIndexPrintout::columnsFor(double pageWidth, const QList<int> &least,
                                                             const QList<int> &floor, int ratingWidth,
                                                             const QList<int> &wanted)
{
    Columns c;
    const double available = pageWidth - kMargin - ratingWidth;
    c.left[0] = kMargin;
    for (int k = 1; k <= 6; ++k)
        c.left[k] = int(cutToInt(available * kShares[k - 1] + kMargin));
    c.left[7] = int(cutToInt(pageWidth - ratingWidth));

    QList<int> widths;
    for (int k = 0; k < kCells; ++k)
        widths << std::max(0, c.left[k + 1] - c.left[k]);
    widths = RecipeIndexColumns::fitted(widths, least, floor, wanted);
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
        const double line = g.textHeight();
        const qint64 rating = recipe->getRating();
        const RowLayout row = layOutRow(g, columns, *recipe, star);
        const qsizetype lines = row.lineCount();
        const qint64 h = cutToInt(double(lines) * line);
        if (double(page.y + h) > page.bottomLimit() && page.holdsRows)
            page.breakPage();

        // The stars or "Untried", on the row's first line unless a word above reaches
        // over them.
        const auto drawRating = [&](double baseline) {
            if (rating == 1) {
                g.drawString(QStringLiteral("Untried"), columns.left[7], baseline, columns.untriedWrap);
                return;
            }
            if (star.isNull())
                return;
            const int stars = RecipeIndexColumns::starsFor(rating);
            for (int k = 0; k < stars; ++k)
                g.drawPicture(star, QRectF(columns.left[7] + 13 * k, baseline - 11, star.width(), star.height()));
        };

        if (double(page.y + h) <= page.bottomLimit() || line <= 0) {
            for (int k = 0; k < kCells; ++k) {
                const QString text = RecipeIndexColumns::cellText(*recipe, k);
                if (row.asWrapped[k])
                    g.drawString(text, columns.left[k], double(page.y), columns.wrap[k]);
                else
                    g.drawString(row.cells[k].join(QLatin1Char('\n')), columns.left[k],
                                 double(page.y) + double(row.start[k]) * line, 0);
            }
            drawRating(double(page.y) + double(row.start[kCells]) * line);
            page.y += h + 5;
            page.holdsRows = true;
            continue;
        }

        // A row taller than the room on a page of its own: as many of its lines as fit,
        // then the rest on the next pages, each page with its head and number.
        qsizetype from = 0;
        while (from < lines) {
            qsizetype fit = lines - from;
            while (fit > 1 && double(page.y + cutToInt(double(fit) * line)) > page.bottomLimit())
                --fit;
            for (int k = 0; k < kCells; ++k) {
                // The cell's lines that fall on this page, from where they start.
                const qsizetype first = std::max(from, qsizetype(row.start[k]));
                const qsizetype last = std::min(from + fit, qsizetype(row.start[k]) + row.cells[k].size());
                if (first < last)
                    g.drawString(row.cells[k].mid(first - row.start[k], last - first).join(QLatin1Char('\n')),
                                 columns.left[k], double(page.y) + double(first - from) * line, 0);
            }
            if (row.start[kCells] >= from && row.start[kCells] < from + fit)
                drawRating(double(page.y) + double(row.start[kCells] - from) * line);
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
