#include "RecipeIndexPrintout.h"

#include "RecipeIndexColumns.h"

#include "platform/AppServices.h"
#include "book/recipeList.h"
#include "model/AmountNumber.h"
#include "model/globals.h"
#include "model/recipeClass.h"
#include "platform/DrawingSurface.h"
#include "windows/main/MainWindowGeometry.h"

#include <QHash>
#include <QImage>

#include <algorithm>
#include <cmath>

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
        if (columns.bands > 1)
            drawHeadingsInBands(w, line);
        else
            drawHeadingsSideBySide(w, line, headerEnd);
        y += 5;
        g.drawLine(0, double(y), w, double(y));

        g.setTextSize(double(pointSize));
        y = cutToInt(double(y) + g.textHeight() + 5);
        holdsRows = false;
    }

    // The headings of columns that stand side by side, on the line below the book's
    // name.
    void drawHeadingsSideBySide(double w, double line, double headerEnd)
    {
        // Each heading in its lines ("Cook" above "Time"); a line wider than its column
        // wraps there at its blanks, never inside a word.
        struct Heading
        {
            QStringList lines;
            double x = 0;
            double width = 0;
            qsizetype raise = 0; // whole lines above the headings' baseline
        };
        QList<Heading> headings;
        for (int k = 0; k <= kCells; ++k) {
            Heading heading;
            const QStringList parts = k < kCells ? headingLines().at(k) : QStringList{QStringLiteral("Rating")};
            const double wrap = k < kCells ? double(columns.wrap[k]) : w - columns.left[7];
            for (const QString &part : parts)
                heading.lines += g.stringWidth(part) > wrap ? g.wrapLinesKeepingWords(part, wrap, w) : QStringList{part};
            for (const QString &text : std::as_const(heading.lines))
                heading.width = std::max(heading.width, g.stringWidth(text));
            // A heading's words are never cut nor set smaller: one wider than its column
            // (large type on small paper) reaches over the next column's head, never past
            // the page.
            heading.x = std::max(0.0, std::min(double(columns.left[k]), w - heading.width));
            headings << heading;
        }
        // Where a heading reaches over the next one's place, the later one stands raised
        // by whole lines until no two headings meet: each at the lowest height where it
        // keeps the gap of a column to every heading it stands beside.
        QList<double> ends; // by height: where the headings set there end
        qsizetype most = 1;
        for (Heading &heading : headings) {
            const qsizetype count = heading.lines.size();
            const auto clear = [&](qsizetype raise) {
                for (qsizetype t = raise; t < raise + count; ++t)
                    if (t < ends.size() && ends.at(t) + 5 > heading.x)
                        return false;
                return true;
            };
            while (!clear(heading.raise))
                ++heading.raise;
            if (ends.size() < heading.raise + count)
                ends.resize(heading.raise + count, -5.0);
            for (qsizetype t = heading.raise; t < heading.raise + count; ++t)
                ends[t] = heading.x + heading.width;
            most = std::max(most, heading.raise + count);
        }
        // One raised line stands beside the title line; more go below it. Where a long
        // book name reaches over the highest headings, they go a line lower still.
        double raised = w;
        for (const Heading &heading : std::as_const(headings))
            if (most > 1 && heading.raise + heading.lines.size() == most)
                raised = std::min(raised, heading.x);
        if (most > 2)
            y = cutToInt(double(y) + double(most - 2) * line);
        if (headerEnd + 5 > raised)
            y = cutToInt(double(y) + line);
        const double base = double(y);
        for (const Heading &heading : std::as_const(headings)) {
            const qsizetype count = heading.lines.size();
            for (qsizetype i = 0; i < count; ++i)
                g.drawString(heading.lines.at(i), heading.x,
                             base - double(heading.raise + count - 1 - i) * line, 0);
        }
    }

    // The headings of a row in bands, each band's under the last: "Title" and "Rating"
    // on the line below the book's name, then each band's headings at its columns, each
    // in its lines ("Cook" above "Time", "Main" above "Ingredient" in a column too narrow
    // for both), their last lines on one baseline. Every column holds its heading's
    // words, so none is raised or reaches over another.
    void drawHeadingsInBands(double w, double line)
    {
        double base = double(y);
        g.drawString(headingLines().at(0).join(QLatin1Char(' ')), columns.left[0], base, 0);
        g.drawString(QStringLiteral("Rating"), columns.left[7], base, 0);
        for (int band = 1; band < columns.bands; ++band) {
            QList<std::pair<int, QStringList>> headings;
            qsizetype most = 1;
            for (int k = 1; k < kCells; ++k) {
                if (columns.band[k] != band)
                    continue;
                QStringList lines;
                for (const QString &part : headingLines().at(k))
                    lines += g.wrapLinesKeepingWords(part, columns.wrap[k], w - columns.left[k]);
                most = std::max(most, lines.size());
                headings.append({k, lines});
            }
            base += double(most) * line;
            for (const auto &[k, lines] : std::as_const(headings))
                for (qsizetype i = 0; i < lines.size(); ++i)
                    g.drawString(lines.at(i), columns.left[k], base - double(lines.size() - 1 - i) * line, 0);
        }
        y = cutToInt(base);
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

// A row's cells, each wrapped inside its column (a word wider than its column breaks
// there rather than reach into the next one), the line of the row each cell starts on
// (its band's first), and how many lines the row takes.
struct RowLayout
{
    QStringList cells[kCells];
    qsizetype offset[kCells] = {};
    qsizetype lines = 1;

    qsizetype lineCount() const { return lines; }
};

// Where a row stands in bands its title is set in bold, heading the lines of its
// recipe: what `work` draws or measures of column `k` is in the title's style.
template<typename Work>
auto titleInBold(DrawingSurface &g, const RecipeIndexPrintout::Columns &columns, int k, Work work)
{
    const bool bold = k == 0 && columns.bands > 1;
    if (bold)
        g.setBold(true);
    auto result = work();
    if (bold)
        g.setBold(false);
    return result;
}

RowLayout layOutRow(DrawingSurface &g, const RecipeIndexPrintout::Columns &columns, const recipeClass &recipe)
{
    RowLayout row;
    // A band of empty cells takes no line; the title's band always one.
    QList<qsizetype> bandLines(std::max(1, columns.bands), 0);
    bandLines[0] = 1;
    for (int k = 0; k < kCells; ++k) {
        const QString text = RecipeIndexColumns::cellText(recipe, k);
        row.cells[k] = titleInBold(g, columns, k, [&] { return g.wrapLines(text, columns.wrap[k]); });
        if (columns.bands == 1 || !text.isEmpty())
            bandLines[columns.band[k]] = std::max(bandLines.at(columns.band[k]), row.cells[k].size());
    }
    QList<qsizetype> start(bandLines.size(), 0);
    qsizetype at = 0;
    for (qsizetype b = 0; b < bandLines.size(); ++b) {
        start[b] = at;
        at += bandLines.at(b);
    }
    row.lines = std::max<qsizetype>(1, at);
    for (int k = 0; k < kCells; ++k)
        row.offset[k] = start.at(columns.band[k]);
    return row;
}

// The columns of a row in bands (RecipeIndexColumns::printedBands) on a page `width`
// wide: the title from the margin to the rating column at the page's right edge, the
// bands under it from the margin to the page's edge, set in by the row size (or half of
// it) where that costs no band and no line, so the titles stand out down the page. The
// room a band's words leave goes where these recipes' rows take the fewest lines
// (measured on a few hundred of them at most, spread over the book).
RecipeIndexPrintout::Columns bandedColumns(DrawingSurface &g, double width, qint64 pointSize,
                                           const QList<std::shared_ptr<recipeClass>> &recipes,
                                           const RecipeIndexColumns::PrintedNeeds &needs, int ratingWidth)
{
    RecipeIndexPrintout::Columns c;
    c.left[0] = kMargin;
    c.left[7] = int(cutToInt(width - ratingWidth));
    c.untriedWrap = width - c.left[7];
    const int titleRoom = c.left[7] - kMargin;
    const int full = int(cutToInt(width)) - kMargin;
    const int indent = int(std::clamp<qint64>(pointSize, 0, full / 4));

    QList<const recipeClass *> sample;
    const qsizetype step = std::max<qsizetype>(1, recipes.size() / 300);
    for (qsizetype i = 0; i < recipes.size(); i += step)
        sample << recipes.at(i).get();
    const QString font = g.textFont();
    const double size = g.textSize();
    const bool bold = g.bold();
    const bool italic = g.italic();
    g.setTextFont(kFont);
    g.setTextSize(double(pointSize));
    g.setBold(false);
    g.setItalic(false);
    const auto lines = [&](const QList<int> &columns, const QList<int> &widths) {
        qint64 total = 0;
        for (const recipeClass *recipe : std::as_const(sample)) {
            qsizetype tallest = 0;
            for (const int k : columns) {
                const QString text = RecipeIndexColumns::cellText(*recipe, k);
                if (!text.isEmpty())
                    tallest = std::max(tallest, g.wrapLines(text, std::max(1, widths.at(k) - 5)).size());
            }
            total += tallest;
        }
        return total;
    };
    // Set in by the row size, by half of it, or not at all: the first that takes no more
    // lines and bands than the others.
    RecipeIndexColumns::PrintedBands bands;
    int setIn = 0;
    qint64 fewest = -1;
    for (const int in : {indent, indent / 2, 0}) {
        const RecipeIndexColumns::PrintedBands laid = RecipeIndexColumns::printedBands(titleRoom, full - in, needs, lines);
        QList<QList<int>> members(laid.count);
        for (int k = 1; k < kCells; ++k)
            members[laid.band.at(k)] << k;
        qint64 taken = 0;
        for (int b = 1; b < laid.count; ++b)
            taken += lines(members.at(b), laid.width);
        if (fewest < 0 || taken < fewest || (taken == fewest && laid.count < bands.count)) {
            bands = laid;
            setIn = in;
            fewest = taken;
        }
    }
    g.setTextFont(font);
    g.setTextSize(size);
    g.setBold(bold);
    g.setItalic(italic);

    c.bands = bands.count;
    for (int k = 0; k < kCells; ++k) {
        c.band[k] = bands.band.at(k);
        c.left[k] = k == 0 ? kMargin : kMargin + setIn + bands.left.at(k);
        // A wrap width of 0 would set the cell on one line.
        c.wrap[k] = std::max(1, bands.width.at(k) - 5);
    }
    return c;
}

} // namespace

RecipeIndexPrintout::Columns RecipeIndexPrintout::columnsFor(DrawingSurface &g, qint64 pointSize,
                                                             const QList<std::shared_ptr<recipeClass>> &recipes)
{
    const QString font = g.textFont();
    const double size = g.textSize();
    const bool bold = g.bold();
    const bool italic = g.italic();
    g.setTextFont(kFont);
    g.setBold(false);
    g.setItalic(false);

    // Each need holds the gap of 5 to the next column, and a point more than the text
    // measures alone: a word set on a line may measure a hair wider.
    const auto need = [](double width) { return width > 0 ? int(std::ceil(width)) + 1 + 5 : 5; };
    RecipeIndexColumns::PrintedNeeds needs;
    g.setTextSize(double(pointSize) * 0.8);
    for (const QStringList &heading : headingLines()) {
        double whole = 0;
        double word = 0;
        for (const QString &line : heading) {
            whole = std::max(whole, g.stringWidth(line));
            word = std::max(word, g.widestWord(line));
        }
        needs.headingWhole << need(whole);
        // A heading wraps at its blanks, never inside a word: "Serv" above "es" is no
        // heading a cook reads.
        needs.heading << need(word);
    }
    const double ratingHeading = g.stringWidth(QStringLiteral("Rating"));
    double rating = 0; // what the stars and "Untried" need

    g.setTextSize(double(pointSize));
    QList<double> words(kCells, 0.0);
    QList<double> cells(kCells, 0.0);
    QList<double> hold(kCells, 0.0);
    QList<double> numbers(kCells, 0.0);
    QList<double> letters(kCells, 0.0);
    QHash<QString, double> letterWidths;
    needs.wordCounts.resize(kCells);
    needs.cellCounts.resize(kCells);
    // A book repeats its words ("minutes" in every row): each is measured once.
    QHash<QString, double> measured;
    // The cell of each column that holds the most text.
    QList<double> mostHeld(kCells, 0.0);
    QStringList longest(kCells);
    int stars = 0;
    bool untried = false;
    for (const std::shared_ptr<recipeClass> &recipe : recipes) {
        for (int k = 0; k < kCells; ++k) {
            const QString text = RecipeIndexColumns::cellText(*recipe, k);
            if (text.isEmpty())
                continue;
            double cellWord = 0;
            // Measured on what the page never parts: a number read whole with its unit
            // ("12 345", "1 200 minutes"), which a line holds together where it can, as
            // well as a word.
            for (const QString &word : DrawingSurface::wholeParts(text, true)) {
                auto known = measured.constFind(word);
                if (known == measured.constEnd())
                    known = measured.insert(word, g.stringWidth(word));
                cellWord = std::max(cellWord, *known);
                if (AmountNumber::isDigit(word.front()))
                    numbers[k] = std::max(numbers[k], *known);
                ++needs.wordCounts[k][need(*known)];
            }
            words[k] = std::max(words[k], cellWord);
            // A word wider than its column breaks between letters; a letter never does.
            for (qsizetype i = 0; i < text.size(); ++i) {
                const qsizetype length = text.at(i).isHighSurrogate() && i + 1 < text.size() ? 2 : 1;
                const QString letter = text.mid(i, length);
                i += length - 1;
                auto known = letterWidths.constFind(letter);
                if (known == letterWidths.constEnd())
                    known = letterWidths.insert(letter, g.stringWidth(letter));
                letters[k] = std::max(letters[k], *known);
            }
            ++needs.cellCounts[k][need(cellWord)];
            double cellHold = 0;
            for (const QString &line : g.wrapLines(text, 0)) {
                const double lineWidth = g.stringWidth(line);
                cells[k] = std::max(cells[k], lineWidth);
                cellHold += lineWidth;
            }
            hold[k] += cellHold;
            if (cellHold > mostHeld[k]) {
                mostHeld[k] = cellHold;
                longest[k] = text;
            }
        }
        stars = std::max(stars, RecipeIndexColumns::starsFor(recipe->getRating()));
        untried = untried || recipe->getRating() == 1;
    }
    if (untried)
        rating = std::max(rating, g.stringWidth(QStringLiteral("Untried")));
    if (stars > 0)
        rating = std::max(rating, double(13 * (stars - 1) + std::max(12, printStar().width())));
    for (int k = 0; k < kCells; ++k) {
        needs.word << need(words.at(k));
        needs.number << need(numbers.at(k));
        needs.letters << need(letters.at(k));
        needs.whole << need(cells.at(k));
    }
    needs.hold = hold;
    needs.letter = need(g.stringWidth(QStringLiteral("W")));
    // Title and Source hold the long texts: each keeps at least the width at which its
    // longest cell stands on one page below the head, so no row runs over pages for want
    // of a few points there. The head takes at most a book name's line and the line
    // below it in the title's size, two heading lines more than one (a heading wrapped
    // into three, and a long book name over the raised lines), its rule's gap and a row
    // line; rows end a row line and 10 above the foot.
    const double line = g.textHeight();
    g.setTextSize(double(pointSize) * 1.5);
    const double titleLine = g.textHeight();
    g.setTextSize(double(pointSize) * 0.8);
    const double headingLine = g.textHeight();
    g.setTextSize(double(pointSize));
    const double head = 2 * titleLine + 2 * headingLine + 10 + line;
    const qsizetype pageLines =
        std::max<qsizetype>(1, qsizetype((g.height() - line - 10 - head) / line));
    needs.pageFloor = QList<int>(kCells, 0);
    for (const int k : {int(RecipeIndexColumns::Title), int(RecipeIndexColumns::Source)}) {
        int least = needs.heading.at(k);
        int most = std::max(least, needs.whole.at(k));
        while (least < most) {
            const int middle = least + (most - least) / 2;
            if (g.wrapLines(longest.at(k), middle - 5 - 1).size() <= pageLines)
                most = middle;
            else
                least = middle + 1;
        }
        needs.pageFloor[k] = least;
    }

    g.setTextFont(font);
    g.setTextSize(size);
    g.setBold(bold);
    g.setItalic(italic);

    // The rating column keeps its designed 67 while the other columns' longest words
    // fit beside it, and gives up what its heading, stars and "Untried" leave empty
    // where not.
    const double width = g.width();
    const int ratingNeed = int(std::ceil(std::max(rating, ratingHeading)));
    int ratingWidth = std::max(kRatingWidth, ratingNeed);
    qint64 wordsNeed = 0;
    for (int k = 0; k < kCells; ++k)
        wordsNeed += std::max(needs.heading.at(k), needs.word.at(k));
    if (double(wordsNeed) > width - kMargin - ratingWidth)
        ratingWidth = ratingNeed;

    const Columns designed = columnsFor(width, {}, {}, ratingWidth);
    for (int k = 0; k < kCells; ++k)
        needs.designed << designed.left[k + 1] - designed.left[k];
    const QList<int> widths = RecipeIndexColumns::printedWidths(designed.left[7] - kMargin, needs);
    if (!RecipeIndexColumns::holdsEveryWord(widths, needs))
        return bandedColumns(g, width, pointSize, recipes, needs, ratingWidth);
    Columns c = designed;
    for (int k = 1; k < kCells; ++k)
        c.left[k] = c.left[k - 1] + widths.at(k - 1);
    // A wrap width of 0 would set the cell on one line: a column too narrow for the gap
    // still wraps its text letter by letter.
    for (int k = 0; k < kCells; ++k)
        c.wrap[k] = std::max(1, c.left[k + 1] - c.left[k] - 5);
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
    // The room a fresh page has for rows, below its head.
    const double pageRoom = page.bottomLimit() - double(page.y);

    for (const std::shared_ptr<recipeClass> &recipe : std::as_const(recipes)) {
        const double line = g.textHeight();
        const qint64 rating = recipe->getRating();
        const RowLayout row = layOutRow(g, columns, *recipe);
        const qsizetype lines = row.lineCount();
        const qint64 h = cutToInt(double(lines) * line);
        // A row that does not fit what is left of the page starts the next, unless it
        // takes more than half a fresh page (large type on small paper): moved, it would
        // leave that much of every page empty, so it starts here, where a couple of its
        // lines fit, and goes on at the next page. One taller than a whole page goes on
        // over pages wherever it starts: it starts on a fresh one, its head at the top.
        const bool tall = double(h) > pageRoom / 2 && double(h) <= pageRoom;
        const bool linesFitHere = line > 0 && double(page.y) + 2 * line <= page.bottomLimit();
        if (double(page.y + h) > page.bottomLimit() && page.holdsRows && !(tall && linesFitHere))
            page.breakPage();

        // The stars or "Untried", on the row's first line.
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
            for (int k = 0; k < kCells; ++k)
                titleInBold(g, columns, k, [&] {
                    g.drawString(RecipeIndexColumns::cellText(*recipe, k), columns.left[k],
                                 double(page.y) + double(row.offset[k]) * line, columns.wrap[k]);
                    return 0;
                });
            drawRating(double(page.y));
            page.y += h + 5;
            page.holdsRows = true;
            continue;
        }

        // A row taller than the room left (a tall row, or one taller than a whole page):
        // as many of its lines as fit, then the rest on the next pages, each page with its
        // head and number.
        qsizetype from = 0;
        while (from < lines) {
            qsizetype fit = lines - from;
            while (fit > 1 && double(page.y + cutToInt(double(fit) * line)) > page.bottomLimit())
                --fit;
            for (int k = 0; k < kCells; ++k) {
                // The cell's lines that fall on this page, each already inside its column,
                // from where its band's lines start.
                const qsizetype first = std::max(from, row.offset[k]);
                const qsizetype end = std::min(from + fit, row.offset[k] + row.cells[k].size());
                if (first >= end)
                    continue;
                const QStringList part = row.cells[k].mid(first - row.offset[k], end - first);
                titleInBold(g, columns, k, [&] {
                    g.drawString(part.join(QLatin1Char('\n')), columns.left[k],
                                 double(page.y) + double(first - from) * line, 0);
                    return 0;
                });
            }
            if (from == 0)
                drawRating(double(page.y));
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
