#pragma once

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>

class recipeClass;

// The eight columns of the recipe index: what each shows of a recipe, how its rows are
// ordered by it, and how wide each is. Kept apart from the window so it can be checked
// on its own.
class RecipeIndexColumns
{
public:
    enum Column { Title, Courses, MainIngredient, Cook, Prep, Serves, Source, Rating, Count };

    // "Title", "Courses", "Main Ingredient", "Cook", "Prep", "Serves", "Source", "Rating".
    static const QStringList &headings();

    // The text of a recipe's cell: its title, its first course that is set (course 1,
    // else 2, else 3), its main ingredient, cook time, preparation time, serves and
    // source as stored, and its rating as a whole number.
    static QString cellText(const recipeClass &recipe, int column);
    static QString firstCourse(const recipeClass &recipe);

    // The whole part of the count a text begins with, as the amount grammar reads a
    // Serves field (AmountGrammar::servesCount; blanks before it and a sign allowed;
    // "2.5" and "1,5" are 2 and 1, "4-6" is 4, "1 000" 1000, "1/2" 0); 0 when it begins
    // with none.
    static qint64 leadingInteger(const QString &text);

    // The stars a rating shows: one less than its value, none for 0 (no rating) and 1
    // (untried), at most five (a book from elsewhere may hold a larger value).
    static int starsFor(qint64 rating);

    // The order of two cells of a column: negative, 0 or positive as `a` sorts before,
    // with or after `b`. Titles sort as the book lists them; Serves by the whole part
    // of its leading number, empty cells first; every other column by its text, letter
    // case ignored.
    static int compare(int column, const QString &a, const QString &b);
    static int compareServes(const QString &a, const QString &b);
    // The Serves cell as the column orders it, read once per row for a sort: an empty
    // cell first, then by leadingInteger.
    static qint64 servesKey(const QString &text);
    static int compareServes(qint64 a, qint64 b);

    // The rating column's width, in pixels.
    static constexpr int ratingWidth = 67;
    // The share of the list's width each of the seven text columns takes (in percent).
    static const QList<int> &shares();
    // The widths of the eight columns for a list `available` pixels wide inside: the
    // rating column its 67 pixels, the seven others the rest in their shares. No column
    // is narrower than its entry in `least` (what its heading needs), taken from the
    // columns that have room to spare; when even that does not fit, each column keeps
    // its least width.
    static QList<int> widths(int available, const QList<int> &least);
    // The same for columns that would show their cells whole: no column narrower than
    // what it wants (`wanted`: its widest cell, and at least its heading) while they all
    // fit. When they do not, every column keeps its heading whole and the rest goes in
    // turns: the short times, servings and course names first, then the title and the
    // source, which tell the rows apart, and the main ingredient last; within a turn the
    // widest wishes are cut to a common width.
    static QList<int> widths(int available, const QList<int> &least, const QList<int> &wanted);

    // Columns of the `designed` widths (which divide their total among them) made no
    // narrower than `least`: what a narrow column needs is taken from the columns with
    // room to spare, in proportion to it. Where `wanted` says how wide each column's
    // text is, the room a column does not need for it (its design beyond that) goes
    // first, and a column holding longer text gives of its designed width only what
    // that does not cover. When all of `least` does not fit the total, the widest of
    // them give way to a common width, never below `floor`; when even `floor` does not
    // fit, each column keeps its floor.
    static QList<int> fitted(QList<int> designed, const QList<int> &least, const QList<int> &floor,
                             const QList<int> &wanted = {});

    // What each of the seven text columns of the printed index needs, in points, each
    // with the gap to the next column: its heading's longest word (`heading`, below which
    // the headings would run together), its heading on one line (`headingWhole`), its
    // cells' longest word (`word`), its widest cell on one line (`whole`), and its width
    // on the designed page (`designed`).
    struct PrintedNeeds
    {
        QList<int> heading;
        // Its cells' widest number with its unit ("12 345", "1 200 minutes", "0024"),
        // which no line parts.
        QList<int> number;
        QList<int> headingWhole;
        QList<int> word;
        QList<int> whole;
        QList<int> designed;
        // How much text each holds: its cells set on one line, end to end.
        QList<double> hold;
        // How many of its cells' words each column holds at each need (a word's width
        // with the gap): the words a width below that need would break.
        QList<QMap<int, qint64>> wordCounts;
        // How many of its cells each column holds at each need (its cell's longest word's
        // width with the gap): the cells a width below that need would print with a word
        // broken.
        QList<QMap<int, qint64>> cellCounts;
        // The least width at which each column's longest cell stands on one page (0:
        // not measured).
        QList<int> pageFloor;
        // The widest letter of the rows' size, with the gap: no column is narrower where
        // the page has the room, since a letter cannot be parted.
        int letter = 0;
        // The widest letter of each column's own cells, with the gap: a column narrower
        // than that sets the letter over the next column's text, so none ever is.
        QList<int> letters;
    };
    // The widths of the seven text columns of the printed index, `room` points together.
    // No text ever reaches into the next column. A heading keeps its words whole and a
    // cell its numbers: no column is narrower than its heading's longest word or its
    // widest number, and a heading of two words in a column too narrow for both wraps at
    // its blank. Only where the page cannot hold all of those side by side (large type
    // on A5) is a column narrower than its heading's word (the heading stands whole over
    // its neighbour's head), never than its numbers.
    // Where the page allows, every column is as wide as its longest word, Title and
    // Source share what remains by what they hold (`hold`), each up to its widest cell,
    // so that neither keeps room while the other runs its rows long; then the short
    // columns grow to their widest cells and headings, and what is left after that makes
    // the page as designed. Where the page cannot hold every longest word (large type on
    // narrow paper), Title and Source first take what keeps their longest cells on one
    // page (`pageFloor`), by what they hold; then the room goes where it keeps the most
    // words whole ("minutes" in every row before one long word of a title): of all the
    // ways to widen the columns, each to the width of one of its words, within the room,
    // the one that keeps the most, a title's word weighing three, a short column's two
    // and a source's one, columns of the same texts widened together ("20 minutes" under
    // Cook and Prep). A cell read with none of its words broken counts once more than its
    // words: a few points that make a whole cell of "20 minutes" or a title go before as
    // many that keep one more word whole in a long source that breaks elsewhere all the
    // same. Then the headings' words whole, as far as the room goes. What is left,
    // too little for any word still broken, goes to Title and Source. A word wider than
    // its column then breaks inside it, and only where no column holds room its own
    // words do not need.
    static QList<int> printedWidths(int room, const PrintedNeeds &needs);

    // A printed row in bands, for a page that cannot set the seven columns side by side
    // each as wide as its heading's longest word and its cells' longest word and widest
    // number (large type on small paper): the title alone across its band, `titleRoom`
    // wide, and the other columns under it in their order, as many to a band
    // (`bandRoom` wide) as hold those needs side by side. So no word is parted but one
    // wider than a whole band. Within a band the room its columns' words leave goes
    // where the text is, up to each column's widest cell on one line (point by point to
    // the column whose text takes the most lines for its width), the rest to the band's
    // last column. The two times stand alike.
    struct PrintedBands
    {
        int count = 1;
        // For each text column: its band (the title's 0), its left edge from the band's
        // start and its width with the gap to the next, in points.
        QList<int> band;
        QList<int> left;
        QList<int> width;
    };
    // How many lines the rows take in the columns of one band at these widths (each
    // row as many as its tallest cell there).
    using BandLines = std::function<qint64(const QList<int> &columns, const QList<int> &widths)>;
    // With `lines`, the room a band's words leave goes where the rows take the fewest
    // lines: as above, or all of it to one of the band's columns, whichever measures
    // fewest (the first of them on a tie); and the columns (still in their order) start
    // a new band where that makes the rows take the fewest lines together, fewer bands
    // first among those: the source on a band of its own where the times and the main
    // ingredient then stand on one line beside each other.
    static PrintedBands printedBands(int titleRoom, int bandRoom, const PrintedNeeds &needs,
                                     const BandLines &lines = {});
    // Whether these widths give every text column what keeps its words whole: its
    // heading's longest word and its cells' longest word, widest number and letter.
    static bool holdsEveryWord(const QList<int> &widths, const PrintedNeeds &needs);

private:
    // Widens columns, each to the width of one of its words, where that keeps the most
    // of their words (`wordCounts`) and cells (`cellCounts`) whole, by their columns'
    // weights, using at most `room` points; answers the points used.
    static qint64 keepWordsWhole(QList<int> &width, const QList<QMap<int, qint64>> &wordCounts,
                                 const QList<QMap<int, qint64>> &cellCounts, qint64 room);
    // Widens the `columns` of `width` towards their `want`, using at most `room` pixels,
    // the widest wishes cut to a common width; answers the pixels used.
    static qint64 raiseTowards(QList<int> &width, const QList<int> &want, const QList<int> &columns, qint64 room);
    // Gives up to `room` points to the columns below their `want`, point by point to the
    // one whose text (`hold`) takes the most lines for its width; answers the points given.
    static qint64 giveByHolding(QList<int> &width, const QList<int> &want, const QList<double> &hold, qint64 room);
    // Takes `amount` pixels from the columns of `width` in proportion to what each can
    // give (`spare`); answers the pixels taken (no more than they can give together).
    static qint64 takeFrom(QList<int> &width, QList<int> spare, qint64 amount);
};
