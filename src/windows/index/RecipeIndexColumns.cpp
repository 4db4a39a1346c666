#include "RecipeIndexColumns.h"

#include "book/RecipeListQuery.h"
#include "model/AmountGrammar.h"
#include "model/RecipeRating.h"
#include "model/recipeClass.h"

#include <QHash>

#include <algorithm>
#include <limits>
#include <numeric>

const QStringList &RecipeIndexColumns::headings()
{
    static const QStringList names = {
        QStringLiteral("Title"), QStringLiteral("Courses"), QStringLiteral("Main Ingredient"),
        QStringLiteral("Cook"),  QStringLiteral("Prep"),    QStringLiteral("Serves"),
        QStringLiteral("Source"), QStringLiteral("Rating"),
    };
    return names;
}

QString RecipeIndexColumns::firstCourse(const recipeClass &recipe)
{
    for (const QString &course : {recipe.getCourse1(), recipe.getCourse2(), recipe.getCourse3()})
        if (!course.isEmpty())
            return course;
    return {};
}

QString RecipeIndexColumns::cellText(const recipeClass &recipe, int column)
{
    switch (column) {
    case Title:
        return recipe.getTitle();
    case Courses:
        return firstCourse(recipe);
    case MainIngredient:
        return recipe.getMainIngredient();
    case Cook:
        return recipe.getCookTime();
    case Prep:
        return recipe.getPrepTime();
    case Serves:
        return recipe.getServes();
    case Source:
        return recipe.getSource();
    case Rating:
        return QString::number(recipe.getRating());
    default:
        return {};
    }
}

qint64 RecipeIndexColumns::leadingInteger(const QString &text)
{
    // Far beyond any count of servings; the digits after it no longer change the order.
    constexpr qint64 ceiling = 1'000'000'000'000'000;
    // The count the amount grammar reads: "1,5" is one and a half, "1 000" and "1 200
    // guests" a thousand and more, "½" and "1/2" a half, "1 1/2" one and a half, "2-3"
    // begins with 2.
    const AmountGrammar::Servings count = AmountGrammar::servesCount(text);
    if (!count.found || count.low.denominator <= 0)
        return 0;
    const qint64 whole = count.low.numerator / count.low.denominator;
    return std::clamp(whole, -ceiling, ceiling);
}

int RecipeIndexColumns::starsFor(qint64 rating)
{
    return RecipeRating::stars(rating);
}

int RecipeIndexColumns::compareServes(const QString &a, const QString &b)
{
    if (a.isEmpty() || b.isEmpty())
        return int(b.isEmpty()) - int(a.isEmpty());
    return compareServes(servesKey(a), servesKey(b));
}

qint64 RecipeIndexColumns::servesKey(const QString &text)
{
    // Below every count a text can hold, so that an empty cell sorts first.
    return text.isEmpty() ? std::numeric_limits<qint64>::min() : leadingInteger(text);
}

int RecipeIndexColumns::compareServes(qint64 a, qint64 b)
{
    return a == b ? 0 : (a > b ? 1 : -1);
}

int RecipeIndexColumns::compare(int column, const QString &a, const QString &b)
{
    switch (column) {
    case Title:
        return RecipeListQuery::lessThan(a, b) ? -1 : (RecipeListQuery::lessThan(b, a) ? 1 : 0);
    case Serves:
        return compareServes(a, b);
    default:
        return QString::compare(a, b, Qt::CaseInsensitive);
    }
}

const QList<int> &RecipeIndexColumns::shares()
{
    static const QList<int> percent = {22, 14, 18, 6, 6, 6, 21};
    return percent;
}

QList<int> RecipeIndexColumns::widths(int available, const QList<int> &least)
{
    return widths(available, least, least);
}

QList<int> RecipeIndexColumns::widths(int available, const QList<int> &least, const QList<int> &wanted)
{
    const QList<int> &share = shares();
    const int columns = int(share.size());
    auto leastOf = [&least](int column) { return std::max(0, least.value(column)); };

    QList<int> width(Count, 0);
    width[Rating] = std::max({ratingWidth, leastOf(Rating), wanted.value(Rating)});
    const int room = std::max(0, available - width[Rating]);

    // The rest in shares; what rounding leaves over goes to the title.
    const int total = std::accumulate(share.begin(), share.end(), 0);
    QList<int> designed(columns, 0);
    int given = 0;
    for (int c = 0; c < columns; ++c) {
        designed[c] = int(qint64(room) * share[c] / total);
        given += designed[c];
    }
    designed[Title] += room - given;

    QList<int> floor(columns, 0);
    QList<int> want(columns, 0);
    qint64 wantTotal = 0;
    qint64 floorTotal = 0;
    for (int c = 0; c < columns; ++c) {
        floor[c] = leastOf(c);
        want[c] = std::max(floor[c], wanted.value(c));
        wantTotal += want[c];
        floorTotal += floor[c];
    }
    QList<int> text;
    if (wantTotal <= room || floorTotal > room) {
        // Every cell whole, the room to spare in shares; or not even the headings fit.
        text = fitted(designed, want, floor);
    } else {
        // Every heading whole, and what the headings leave given in turns: first to the
        // short texts (times, servings, course names) so that they stay whole as long as
        // they can, then to the title and the source, which tell the rows apart, and last
        // to the main ingredient. Within a turn the widest wishes are cut to a common width.
        text = floor;
        qint64 left = room - floorTotal;
        const QList<QList<int>> turns = {{Courses, Cook, Prep, Serves}, {Title, Source}, {MainIngredient}};
        for (const QList<int> &turn : turns)
            left -= raiseTowards(text, want, turn, left);
    }
    for (int c = 0; c < columns; ++c)
        width[c] = text.at(c);
    return width;
}

qint64 RecipeIndexColumns::giveByHolding(QList<int> &width, const QList<int> &want, const QList<double> &hold,
                                         qint64 room)
{
    qint64 given = 0;
    for (; given < room; ++given) {
        int most = -1;
        double mostLines = 0;
        for (int c = 0; c < int(width.size()); ++c) {
            if (width.at(c) >= want.value(c) || hold.value(c) <= 0)
                continue;
            const double lines = hold.at(c) / double(std::max(1, width.at(c) - 5));
            if (most < 0 || lines > mostLines) {
                most = c;
                mostLines = lines;
            }
        }
        if (most < 0)
            break;
        ++width[most];
    }
    return given;
}

QList<int> RecipeIndexColumns::printedWidths(int room, const PrintedNeeds &needs)
{
    constexpr int columns = Source + 1;
    const auto at = [](const QList<int> &list, int column) { return std::max(0, list.value(column)); };
    QList<int> least(columns, 0);
    QList<int> heading(columns, 0);
    QList<int> cellWord(columns, 0);
    QList<int> word(columns, 0);
    QList<int> whole(columns, 0);
    QList<int> designed(columns, 0);
    qint64 leastTotal = 0;
    for (int c = 0; c < columns; ++c) {
        heading[c] = at(needs.heading, c);
        // A heading wraps at its blanks ("Main" above "Ingredient" over "flour"), never
        // inside a word, and a number is never parted ("12 345" servings): no column is
        // narrower than its heading's longest word or its cells' widest number.
        least[c] = std::max({heading[c], at(needs.number, c), at(needs.letters, c)});
        cellWord[c] = std::max(least[c], at(needs.word, c));
        word[c] = std::max(heading[c], cellWord[c]);
        whole[c] = std::max({word[c], at(needs.whole, c), at(needs.headingWhole, c)});
        designed[c] = at(needs.designed, c);
        leastTotal += least[c];
    }
    // Only a page too narrow for every heading's words and number side by side (large
    // type on small paper) lets a column be narrower than its heading's longest word: the
    // heading then stands whole over its neighbour's head, raised by a line, rather than
    // be cut or set smaller. A number is never parted, nor a letter: no column is
    // narrower than its widest letter, or its letters would stand over the next column's.
    const QList<int> all = {Title, Courses, MainIngredient, Cook, Prep, Serves, Source};
    bool crowded = false;
    if (leastTotal > room) {
        crowded = true;
        leastTotal = 0;
        for (int c = 0; c < columns; ++c) {
            least[c] = std::max(at(needs.number, c), at(needs.letters, c));
            cellWord[c] = std::max(least[c], at(needs.word, c));
            leastTotal += least[c];
        }
    }
    // The two times hold texts of one kind ("20 minutes", "1 200 minutes"): they stand
    // alike, as wide as the wider one needs, so a word parted in one is parted alike in
    // the other; on a page too narrow for that beside the other columns' numbers and
    // letters, each keeps its own.
    const int bothTimes = std::max(least.at(Cook), least.at(Prep));
    const bool timesAlike = leastTotal + 2 * bothTimes - least.at(Cook) - least.at(Prep) <= room;
    for (QList<int> *list : {&least, &cellWord}) {
        if (!timesAlike)
            break;
        const int both = std::max(list->at(Cook), list->at(Prep));
        leastTotal += list == &least ? 2 * both - least[Cook] - least[Prep] : 0;
        (*list)[Cook] = (*list)[Prep] = both;
    }
    QList<int> width = least;
    qint64 left = qint64(room) - leastTotal;
    if (left <= 0)
        return width; // not even that fits: each keeps its least
    if (crowded) {
        // No column is left too narrow for a couple of letters of its words; past that,
        // the room goes where the text is, point by point to the column whose text takes
        // the most lines for its width, so no row runs long for want of room there while
        // another column keeps room its words do not need; the two times alike.
        const int few = std::max(room / int(3 * all.size()), needs.letter);
        QList<int> fair(columns, 0);
        for (int c = 0; c < columns; ++c)
            fair[c] = std::max(least[c], std::min({heading[c], cellWord[c], few}));
        if (timesAlike)
            fair[Cook] = fair[Prep] = std::max(fair[Cook], fair[Prep]);
        left -= raiseTowards(width, fair, all, left);
        // A title, which a recipe is looked up by, weighs half as much again as the
        // other columns' text.
        QList<double> hold = needs.hold;
        hold.resize(columns);
        hold[Cook] = hold[Prep] = std::max(hold.at(Cook), hold.at(Prep));
        for (int c = 0; c < columns; ++c)
            hold[c] *= c == Title ? 1.5 : 1.0;
        // Up to each column's longest word: room beyond it waits until no word breaks.
        QList<int> most = cellWord;
        left -= giveByHolding(width, most, hold, left);
        if (timesAlike) {
            const int times = std::min(width.at(Cook), width.at(Prep));
            left += width.at(Cook) + width.at(Prep) - 2 * times;
            width[Cook] = width[Prep] = times;
        }
    }
    const QList<int> shortOnes = {Courses, MainIngredient, Cook, Prep, Serves};
    qint64 words = 0;
    for (int c : all)
        words += cellWord[c] - width[c];
    // Title and Source at least as wide as keeps their longest cells on a page.
    QList<int> pageFloor = width;
    for (int c : {Title, Source})
        pageFloor[c] = std::max(width[c], std::min(at(needs.pageFloor, c), whole[c]));
    if (words > left) {
        // The page cannot hold every longest word (large type on narrow paper): some
        // words must break. Title and Source keep their longest cells on a page; then
        // the room keeps as many words whole as it can, then the headings' words; what
        // is left, too little for any word still broken, goes to Title and Source by
        // what they hold.
        left -= giveByHolding(width, pageFloor, needs.hold, left);
        left -= keepWordsWhole(width, needs.wordCounts, needs.cellCounts, left);
        left -= raiseTowards(width, word, all, left);
        left -= giveByHolding(width, whole, needs.hold, left);
        if (left > 0) {
            width[Title] += int((left + 1) / 2);
            width[Source] += int(left / 2);
        }
        return width;
    }
    // Every longest word of the cells whole; Title and Source their longest cells on a
    // page; then the headings' words.
    left -= raiseTowards(width, cellWord, all, left);
    left -= giveByHolding(width, pageFloor, needs.hold, left);
    left -= raiseTowards(width, word, all, left);

    // Title and Source share the rest by what they hold, each up to its widest cell:
    // point by point to whichever takes the most lines for its width, so neither keeps
    // room while the other runs its rows long.
    left -= giveByHolding(width, whole, needs.hold, left);
    // The short columns' cells and headings whole, the widest cut to a common width.
    left -= raiseTowards(width, whole, shortOnes, left);
    // The room left makes the page as designed, and what the designed page does not
    // take goes to Title and Source.
    left -= raiseTowards(width, designed, all, left);
    if (left > 0) {
        width[Title] += int((left + 1) / 2);
        width[Source] += int(left / 2);
    }
    return width;
}

qint64 RecipeIndexColumns::keepWordsWhole(QList<int> &width, const QList<QMap<int, qint64>> &wordCounts,
                                          const QList<QMap<int, qint64>> &cellCounts, qint64 room)
{
    if (room <= 0)
        return 0;
    // What each width keeps whole: the words of that need, and the cells whose longest
    // word it is.
    QList<QMap<int, qint64>> counts = wordCounts;
    counts.resize(std::max(counts.size(), cellCounts.size()));
    for (qsizetype c = 0; c < cellCounts.size(); ++c)
        for (auto it = cellCounts.at(c).constBegin(); it != cellCounts.at(c).constEnd(); ++it)
            counts[c][it.key()] += it.value();
    const int columns = int(std::min(width.size(), counts.size()));

    // Columns of the same texts ("20 minutes" under Cook and Prep) widen together, to one
    // width: one is never left with its words broken where the other holds them whole.
    // The two times are such columns whatever they hold: "1 200 minutes" of
    // preparation is no reason to part "minutes" there and keep it whole beside it.
    const auto sameTexts = [&](int a, int b) {
        return (counts.at(a) == counts.at(b) && !counts.at(a).isEmpty()) || (a == Cook && b == Prep);
    };
    QList<QList<int>> groups;
    for (int c = 0; c < columns; ++c) {
        bool joined = false;
        for (QList<int> &group : groups)
            if (sameTexts(group.first(), c)) {
                group << c;
                joined = true;
                break;
            }
        if (!joined)
            groups << QList<int>{c};
    }
    // Each group's ways to widen: to one of its words' widths, at a cost in points, keeping
    // that many more words and cells whole, so many of them in the columns of short texts.
    struct Way
    {
        int to = 0;
        qint64 cost = 0;
        qint64 kept = 0;
        qint64 keptShort = 0;
    };
    const auto isShort = [](int c) { return c >= Courses && c <= Serves; };
    // What a word kept whole is worth by its column: a title's, which a recipe is looked
    // up by, three; a course's, a main ingredient's, a time's or a count's, a word or two
    // misread when broken ("Desse/rt", "min/ute/s"), two; a source's, read last and often
    // the same down the page, one.
    const auto weight = [](int c) { return c == Source ? 1 : (c == Title ? 3 : 2); };
    QList<QList<Way>> ways;
    for (const QList<int> &group : std::as_const(groups)) {
        QList<Way> options;
        QList<int> targets;
        for (int c : group)
            targets += counts.at(c).keys();
        std::sort(targets.begin(), targets.end());
        targets.erase(std::unique(targets.begin(), targets.end()), targets.end());
        for (const int to : std::as_const(targets)) {
            Way way{to, 0, 0, 0};
            for (int c : group) {
                if (to <= width.at(c))
                    continue;
                way.cost += to - width.at(c);
                for (auto it = counts.at(c).constBegin(); it != counts.at(c).constEnd() && it.key() <= to; ++it)
                    if (it.key() > width.at(c)) {
                        way.kept += it.value() * weight(c);
                        way.keptShort += isShort(c) ? it.value() : 0;
                    }
            }
            if (way.cost > 0 && way.cost <= room)
                options << way;
        }
        ways << options;
    }

    // The widening of every group together that keeps the most whole within the room:
    // the most words and cells, then the most of them in the short columns (a course or
    // a time is read at a glance), then the fewest points. Each group takes one way or none.
    struct Best
    {
        qint64 kept = -1;
        qint64 keptShort = 0;
        qint64 cost = 0;
        bool operator<(const Best &o) const
        {
            if (kept != o.kept)
                return kept < o.kept;
            if (keptShort != o.keptShort)
                return keptShort < o.keptShort;
            return cost > o.cost;
        }
    };
    const qsizetype points = qsizetype(room);
    QList<Best> best(points + 1, Best{0, 0, 0});
    // choice[g][r]: the way group g takes where r points are left for groups 0..g (-1 none).
    QList<QList<int>> choice(groups.size(), QList<int>(points + 1, -1));
    for (qsizetype g = 0; g < groups.size(); ++g) {
        QList<Best> next = best;
        for (qsizetype r = 0; r <= points; ++r) {
            for (qsizetype w = 0; w < ways.at(g).size(); ++w) {
                const Way &way = ways.at(g).at(w);
                if (way.cost > r)
                    continue;
                const Best &before = best.at(r - qsizetype(way.cost));
                const Best taken{before.kept + way.kept, before.keptShort + way.keptShort, before.cost + way.cost};
                if (next.at(r) < taken) {
                    next[r] = taken;
                    choice[g][r] = int(w);
                }
            }
        }
        best = next;
    }
    qsizetype r = points;
    qint64 used = 0;
    for (qsizetype g = groups.size() - 1; g >= 0; --g) {
        const int w = choice.at(g).at(r);
        if (w < 0)
            continue;
        const Way &way = ways.at(g).at(w);
        for (int c : groups.at(g))
            width[c] = std::max(width.at(c), way.to);
        used += way.cost;
        r -= qsizetype(way.cost);
    }
    return used;
}

qint64 RecipeIndexColumns::raiseTowards(QList<int> &width, const QList<int> &want, const QList<int> &columns,
                                        qint64 room)
{
    // How much the columns would grow with their wishes cut to `cap`.
    auto growthAt = [&](qint64 cap) {
        qint64 sum = 0;
        for (int c : columns)
            sum += std::max<qint64>(0, std::min<qint64>(want.value(c), cap) - width.value(c));
        return sum;
    };
    qint64 widest = 0;
    for (int c : columns)
        widest = std::max<qint64>(widest, want.value(c));
    if (room <= 0)
        return 0;
    if (growthAt(widest) <= room) {
        const qint64 grown = growthAt(widest);
        for (int c : columns)
            width[c] = std::max(width[c], want.value(c));
        return grown;
    }
    qint64 low = 0;
    qint64 high = widest;
    while (low < high) {
        const qint64 mid = (low + high + 1) / 2;
        if (growthAt(mid) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    qint64 grown = growthAt(low);
    for (int c : columns)
        width[c] = int(std::max<qint64>(width[c], std::min<qint64>(want.value(c), low)));
    // The pixels the common width leaves over, one each to the columns it cut.
    for (int c : columns) {
        if (grown < room && width[c] == low && want.value(c) > low) {
            ++width[c];
            ++grown;
        }
    }
    return grown;
}

QList<int> RecipeIndexColumns::fitted(QList<int> width, const QList<int> &least, const QList<int> &floor,
                                      const QList<int> &wanted)
{
    const int columns = int(width.size());
    auto floorOf = [&floor](int column) { return std::max(0, floor.value(column)); };
    const qint64 room = std::accumulate(width.begin(), width.end(), qint64(0));

    // What each column needs: its least width, or, when those do not all fit, the widest
    // of them cut to the largest common width that lets them (never below the floor).
    QList<int> need(columns, 0);
    for (int c = 0; c < columns; ++c)
        need[c] = std::max(floorOf(c), least.value(c));
    auto sumAt = [&](qint64 cap) {
        qint64 sum = 0;
        for (int c = 0; c < columns; ++c)
            sum += std::max<qint64>(floorOf(c), std::min<qint64>(need[c], cap));
        return sum;
    };
    const qint64 widest = need.isEmpty() ? 0 : *std::max_element(need.begin(), need.end());
    if (sumAt(widest) > room) {
        qint64 low = 0;
        qint64 high = widest;
        while (low < high) {
            const qint64 mid = (low + high + 1) / 2;
            if (sumAt(mid) <= room)
                low = mid;
            else
                high = mid - 1;
        }
        qint64 left = room - sumAt(low);
        for (int c = 0; c < columns; ++c)
            need[c] = int(std::max<qint64>(floorOf(c), std::min<qint64>(need[c], low)));
        if (left < 0) // not even the floors fit
            return need;
        // The pixels the common width leaves over, one each to the columns it cut.
        for (int c = 0; c < columns && left > 0; ++c) {
            if (need[c] == low && least.value(c) > low) {
                ++need[c];
                --left;
            }
        }
        return need;
    }

    // Columns below what they need take it from the others' room to spare: first the
    // room a column's text does not need, then, where that is not enough, the rest of
    // what the others have beyond their need.
    qint64 deficit = 0;
    QList<int> unneeded(columns, 0);
    QList<int> slack(columns, 0);
    for (int c = 0; c < columns; ++c) {
        if (width[c] < need[c]) {
            deficit += need[c] - width[c];
            width[c] = need[c];
            continue;
        }
        if (!wanted.isEmpty())
            unneeded[c] = std::max(0, width[c] - std::max(need[c], wanted.value(c)));
    }
    deficit -= takeFrom(width, unneeded, deficit);
    for (int c = 0; c < columns; ++c)
        slack[c] = std::max(0, width[c] - need[c]);
    takeFrom(width, slack, deficit);
    return width;
}

qint64 RecipeIndexColumns::takeFrom(QList<int> &width, QList<int> spare, qint64 amount)
{
    const qint64 total = std::accumulate(spare.begin(), spare.end(), qint64(0));
    amount = std::min(amount, total);
    if (amount <= 0)
        return 0;
    const int columns = int(width.size());
    qint64 taken = 0;
    for (int c = 0; c < columns; ++c) {
        const qint64 cut = qint64(spare[c]) * amount / total;
        width[c] -= int(cut);
        spare[c] -= int(cut);
        taken += cut;
    }
    // The last pixels of the cut (fewer than one a column), one each from the columns
    // that still have some to give.
    for (int c = 0; taken < amount; c = (c + 1) % columns) {
        if (spare[c] > 0) {
            --width[c];
            --spare[c];
            ++taken;
        }
    }
    return taken;
}

bool RecipeIndexColumns::holdsEveryWord(const QList<int> &widths, const PrintedNeeds &needs)
{
    for (int c = Title; c <= Source; ++c)
        if (widths.value(c) < std::max({needs.heading.value(c), needs.number.value(c), needs.letters.value(c),
                                        needs.word.value(c)}))
            return false;
    return true;
}

RecipeIndexColumns::PrintedBands RecipeIndexColumns::printedBands(int titleRoom, int bandRoom,
                                                                  const PrintedNeeds &needs, const BandLines &lines)
{
    constexpr int columns = Source + 1;
    const auto at = [](const QList<int> &list, int column) { return std::max(0, list.value(column)); };
    PrintedBands bands;
    bands.band = QList<int>(columns, 0);
    bands.left = QList<int>(columns, 0);
    bands.width = QList<int>(columns, 0);
    bands.width[Title] = std::max(1, titleRoom);
    // What keeps each column's words whole (its heading's longest word, its widest number
    // and letter, its cells' longest word), and what sets its widest cell and its heading
    // on one line.
    QList<int> need(columns, 0);
    QList<int> want(columns, 0);
    for (int c = Courses; c < columns; ++c) {
        need[c] = std::max({at(needs.heading, c), at(needs.number, c), at(needs.letters, c), at(needs.word, c)});
        want[c] = std::max({need[c], at(needs.whole, c), at(needs.headingWhole, c)});
    }
    // The two times hold texts of one kind ("20 minutes"): they stand alike.
    need[Cook] = need[Prep] = std::max(need[Cook], need[Prep]);
    want[Cook] = want[Prep] = std::max(want[Cook], want[Prep]);
    QList<double> hold = needs.hold;
    hold.resize(columns);
    hold[Cook] = hold[Prep] = std::max(hold.at(Cook), hold.at(Prep));

    // The columns under the title in their order, as many to a band as hold their needs
    // side by side; a column wider than a whole band has one to itself.
    const int room = std::max(1, bandRoom);
    for (int c = Courses; c < columns; ++c)
        bands.width[c] = std::min(need.at(c), room);
    const auto fits = [&](int first, int last) {
        int used = 0;
        for (int c = first; c <= last; ++c)
            used += bands.width.at(c);
        return first == last || used <= room;
    };
    // The room a band's words leave, given to its columns (`width` holds their needs and
    // takes their widths); answers how many lines the rows take in it, 0 unmeasured.
    const auto fillBand = [&](const QList<int> &band, QList<int> &width) {
        qint64 left = room;
        QList<int> bandWant(columns, 0);
        for (int c : band) {
            left -= width.at(c);
            bandWant[c] = want.at(c);
        }
        // Each way of giving the room: by what the columns hold, up to each one's widest
        // cell, the rest to the last; or all of it to one column ("Family cookbook, page
        // 12" on two lines rather than three beside times that take two all the same).
        QList<QList<int>> ways;
        QList<int> byHolding = width;
        const qint64 rest = left - giveByHolding(byHolding, bandWant, hold, left);
        byHolding[band.last()] += int(std::max<qint64>(0, rest));
        ways << byHolding;
        for (int c : band) {
            if (!lines || left <= 0)
                break;
            QList<int> toOne = width;
            toOne[c] += int(left);
            ways << toOne;
        }
        qint64 fewest = -1;
        for (const QList<int> &way : std::as_const(ways)) {
            const qint64 measured = lines ? lines(band, way) : 0;
            if (fewest < 0 || measured < fewest) {
                fewest = measured;
                width = way;
            }
        }
        return fewest;
    };
    const auto range = [](int first, int last) {
        QList<int> band;
        for (int c = first; c <= last; ++c)
            band << c;
        return band;
    };

    // Where the bands start: as many columns to a band as fit, or, where the rows are
    // measured, the bands (still in the columns' order) that take the fewest lines
    // together, fewer bands first among those: a column moved to a band of its own can
    // leave the others the room that keeps them on one line ("20 minutes" and "ground
    // parsley" beside each other, the source under them), where filling each band
    // would wrap every row's source and name into a line more.
    QList<int> starts;
    if (!lines) {
        for (int c = Courses; c < columns; ++c)
            if (starts.isEmpty() || !fits(starts.last(), c))
                starts << c;
    } else {
        // For the columns up to each one: the fewest lines, bands, and where its band starts.
        struct Best
        {
            qint64 lines = -1;
            int bands = 0;
            int start = 0;
        };
        QList<Best> best(columns);
        QHash<int, qint64> measured; // by a band's first and last column
        for (int last = Courses; last < columns; ++last) {
            for (int first = last; first >= Courses && fits(first, last); --first) {
                const Best before = first > Courses ? best.at(first - 1) : Best{0, 0, 0};
                if (before.lines < 0)
                    continue;
                const int key = first * columns + last;
                if (!measured.contains(key)) {
                    QList<int> width = bands.width;
                    measured.insert(key, fillBand(range(first, last), width));
                }
                const Best through{before.lines + measured.value(key), before.bands + 1, first};
                Best &here = best[last];
                if (here.lines < 0 || through.lines < here.lines
                    || (through.lines == here.lines && through.bands < here.bands))
                    here = through;
            }
        }
        for (int last = columns - 1; last >= Courses; last = best.at(last).start - 1)
            starts.prepend(best.at(last).start);
    }

    bands.count = 1 + int(starts.size());
    for (qsizetype b = 0; b < starts.size(); ++b) {
        const int first = starts.at(b);
        const int last = b + 1 < starts.size() ? starts.at(b + 1) - 1 : columns - 1;
        const QList<int> band = range(first, last);
        for (int c : band)
            bands.band[c] = int(b + 1);
        fillBand(band, bands.width);
        int x = 0;
        for (int c : band) {
            bands.left[c] = x;
            x += bands.width.at(c);
        }
    }
    return bands;
}
