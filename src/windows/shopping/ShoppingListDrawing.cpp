#include "ShoppingListDrawing.h"

#include "model/AmountGrammar.h"
#include "model/AppCore.h"
#include "model/ShoppingListExtras.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "platform/DesignFont.h"
#include "platform/DrawingSurface.h"
#include "platform/NumberWithUnit.h"
#include "text/ShoppingListText.h"


#include <algorithm>
#include <cmath>
#include <initializer_list>

namespace {

// The list is drawn in a sans face, the design's Helvetica, on screen and paper alike.
QString listFont()
{
    return DesignFont::family(QStringLiteral("Helvetica"));
}

// One drawing: the position of the next baseline, the page, and the notes met so far.
class Layout
{
public:
    Layout(DrawingSurface &g, qint64 pointSize, bool toPrinter)
        : g(g)
        , size(double(pointSize))
        , toPrinter(toPrinter)
        , column(AppCore::toInteger(g.width() / 3))
    {
    }

    DrawingSurface &g;
    const double size;
    const bool toPrinter;
    qint64 column; // where the amounts end
    static constexpr qint64 leaderStart = ShoppingListDrawing::leaderStart;
    // The list is laid out from its unscrolled top and moved by the scroll offset only
    // as it is drawn: whole positions then stay the same however far it is scrolled, and
    // so does its height.
    qint64 y = 0;
    qint64 offset = 0;
    QStringList notes;

    // Where the current baseline is drawn.
    double at(qint64 shift = 0) const { return double(y + offset + shift); }

    // The baseline moves down by the line height and the gap; every position is whole.
    void advance(double gap) { y = AppCore::toInteger(double(y) + g.textHeight() + gap); }

    // On paper: a line whose letters would reach below the page (into the page
    // setup's margin) goes to the top of a new one.
    void pageTest()
    {
        if (toPrinter && !g.lineFitsAbove(double(y), g.height()))
            newPage();
    }
    // On paper: what is to stand together from the current baseline down to a last one
    // that far below (an entry's lines, a heading with its first entry) goes to the
    // next page whole where it does not fit here but fits there. What is taller than a
    // page starts here, where its first line fits, and goes on line by line.
    void keepTogether(double lastBaselineBelow)
    {
        if (!toPrinter || g.lineFitsAbove(double(y) + lastBaselineBelow, g.height()))
            return;
        const bool fitsAPage = g.lineFitsAbove(40 + lastBaselineBelow, g.height());
        if ((fitsAPage && y > 40) || !g.lineFitsAbove(double(y), g.height()))
            newPage();
    }
    // How far the baseline moves down in steps of a line and each of the gaps, as
    // advance() moves it.
    double gapsBelow(std::initializer_list<double> gaps) const
    {
        qint64 below = 0;
        for (const double gap : gaps)
            below = AppCore::toInteger(double(below) + g.textHeight() + gap);
        return double(below);
    }
    // How far below a first baseline the last one stands of what keeps together with
    // it: all of its `lines` where they fit on a page from `below` down, else the first.
    double keptBelow(double below, qsizetype lines) const
    {
        const double whole = below + double(lines - 1) * g.textHeight();
        return g.lineFitsAbove(40 + whole, g.height()) ? whole : below;
    }
    void newPage()
    {
        g.nextPage();
        y = 40;
    }

    void style(double textSize, bool bold, bool italic)
    {
        g.setTextSize(textSize);
        g.setBold(bold);
        g.setItalic(italic);
    }

    void rule()
    {
        advance(5);
        pageTest();
        g.drawLine(0, at(), g.width(), at());
    }

    // The lines of a text drawn one under the other from the current baseline; answers
    // the baseline of the last, unscrolled. On paper a line that would reach below the
    // page goes on at the top of the next. A text that fits is drawn in one piece, as it
    // was measured.
    double drawLines(const QString &text, double x, double wrapWidth)
    {
        const QList<DrawingSurface::TextLine> lines = g.textLines(text, wrapWidth);
        const double last = double(y) + double(lines.size() - 1) * g.textHeight();
        if (!toPrinter || g.lineFitsAbove(last, g.height())) {
            g.drawString(text, x, at(), wrapWidth);
            return last;
        }
        for (qsizetype i = 0; i < lines.size(); ++i) {
            if (i > 0) {
                advance(0);
                pageTest();
            }
            g.drawTextLine(lines.at(i), x, at(), wrapWidth);
        }
        return double(y);
    }

    // The leader of ". " from x 55 up to where the amount starts, its dots a whole
    // number of steps from there: the leaders of all lines begin in one column and
    // their dots stand in columns too. It stops a blank short of the amount, and where
    // the amount leaves no room it has none.
    void drawLeader(double amountStart)
    {
        const QString dot = QStringLiteral(". ");
        const double step = g.stringWidth(dot);
        if (column - leaderStart <= 0 || step <= 0)
            return;
        const qsizetype steps = qsizetype(std::floor((amountStart - double(leaderStart)) / step));
        if (steps > 0)
            g.drawString(dot.repeated(steps), double(leaderStart), at());
    }

    // An entry: the tick, the amount ending at the column behind its leader, the name
    // from 10 right of the column and, when the name has a note, the note's number
    // raised after it. An amount wider than the room between the leader's start and the
    // column wraps there between its parts, each line ending at the column, so it never
    // reaches the tick;
    // a name wraps at the page's edge, keeping room for its number. On paper the entry
    // goes to the next page whole where it fits on one, else on line by line.
    struct Entry
    {
        QStringList amountLines;
        QStringList nameLines;
        QString number;
        double nameX = 0;
        // The name's first line stands beside the amount's first, or under its last
        // where the name goes on below the amount.
        qsizetype nameRow = 0;
        qsizetype rows() const { return std::max(amountLines.size(), nameRow + nameLines.size()); }
    };
    Entry layOutEntry(const QString &amount, const QString &name, const QString &note) const
    {
        Entry e;
        const double amountRoom = double(column - leaderStart);
        e.amountLines = ShoppingListDrawing::amountLines(g, amount, amountRoom);
        e.number = note.isEmpty() ? QString() : QString::number(notes.size() + 1);
        const double numberRoom = e.number.isEmpty() ? 0.0 : 2 + g.stringWidth(e.number);
        e.nameX = double(column + 10);
        double nameRoom = g.width() - e.nameX - numberRoom;
        // A word the names' column cannot hold, where the amounts leave it no more room,
        // would be cut there; the name goes on under its amount instead: from the
        // leader's start where the line holds it whole there, else from the page's left
        // edge, the whole line given to it. Only a word wider than the whole line is cut,
        // and there, where the fewest of its letters go on below.
        const double belowRoom = g.width() - double(leaderStart) - numberRoom;
        const double lineRoom = g.width() - numberRoom;
        const double word = g.widestWord(name);
        if (nameRoom > 0 && word > nameRoom && lineRoom > nameRoom) {
            const bool fromLeader = word <= belowRoom;
            e.nameX = fromLeader ? double(leaderStart) : 0.0;
            e.nameRow = e.amountLines.size();
            nameRoom = fromLeader ? belowRoom : lineRoom;
        }
        // A name that fits is one line, placed as it always was; only a longer one is
        // broken into the lines of its column.
        e.nameLines =
            nameRoom > 0 && g.stringWidth(name) > nameRoom ? g.wrapLines(name, nameRoom) : g.wrapLines(name, 0);
        return e;
    }

    void drawEntry(const QString &amount, const QString &name, const QString &note)
    {
        advance(3);
        const Entry e = layOutEntry(amount, name, note);
        const QStringList &amountLines = e.amountLines;
        const QStringList &nameLines = e.nameLines;
        const QString &number = e.number;
        const double nameX = e.nameX;
        const qsizetype rows = e.rows();
        keepTogether(double(rows - 1) * g.textHeight());
        g.drawLine(20, at(), 45, at());

        if (!note.isEmpty())
            notes.append(note);
        for (qsizetype i = 0; i < rows; ++i) {
            if (i > 0) {
                advance(0);
                pageTest();
            }
            if (i < amountLines.size()) {
                const QString &part = amountLines.at(i);
                const double start = double(column) - g.stringWidth(part);
                if (i == 0)
                    drawLeader(start);
                if (!part.isEmpty())
                    g.drawString(part, start, at());
            }
            if (const qsizetype n = i - e.nameRow; n >= 0 && n < nameLines.size()) {
                // The parts of an entry keep their order and place in either direction,
                // as on the recipe page: a Hebrew name starts where every name does and
                // its ", sifted" follows it, never standing by the amount.
                g.drawStringFromLeft(nameLines.at(n), nameX, at(), 0);
                // The number stands after the name's last line, on its page.
                if (n + 1 == nameLines.size() && !number.isEmpty())
                    g.drawString(number, nameX + 2 + g.stringWidth(nameLines.at(n)), at(-3));
            }
        }
    }
};

// The notes kept with an ingredient, their lines apart; empty for a row without notes.
QString notesOf(qint64 row)
{
    if (!globals::theIngredients || row < 0)
        return QString();
    QString notes = globals::theIngredients->getNotes(row);
    notes.replace(QChar(1), QChar(13));
    return notes;
}

// A line's name and preparation as the list draws them. An entry is laid out left to
// right in either script, as on the recipe page: a name written right to left is closed
// by a left-to-right mark, so that its ", preparation" follows it there even when the
// preparation is written right to left too (the two would otherwise run together as one
// right-to-left text, the preparation first).
QString drawnName(const ingredientClass &line)
{
    const bool rightToLeft = globals::theIngredients
        && globals::theIngredients->getIngredient(line.getName()).isRightToLeft();
    return ShoppingListText::lineName(line, rightToLeft ? QString(QChar(0x200E)) : QString());
}

} // namespace

qint64 ShoppingListDrawing::amountColumn(double width, double widestAmount, double widestPart, double widestUnit,
                                         double widestNameWord)
{
    const qint64 third = AppCore::toInteger(width / 3);
    // A point more than a text measures alone: set on a line it may measure a hair wider.
    const auto needed = [](double text) { return qint64(std::ceil(double(leaderStart) + text)) + 1; };
    const qint64 most = std::min(AppCore::toInteger(2 * width / 3),
                                 qint64(std::floor(width - 10 - widestNameWord)) - 1);
    for (const double text : {widestAmount, widestPart})
        if (needed(text) <= most)
            return std::max(third, needed(text));
    // The amounts wrap between their parts, and no number or unit of theirs is parted,
    // on any paper: the column holds the widest of those, and as much more, up to two
    // thirds, as the names' longest word leaves; the names keep the rest of the line.
    const qint64 least = std::min(needed(widestUnit), qint64(std::floor(width)) - 20);
    return std::max({third, least, most});
}

QStringList ShoppingListDrawing::amountParts(const QString &amount, bool insideNumbers)
{
    // Where the numbers read whole stand: a join inside one ("250 or 500") parts nothing
    // unless the column can hold no less.
    const QList<NumberWithUnit::Span> numbers = NumberWithUnit::spans(amount);
    const auto insideNumber = [&](qsizetype at) {
        return std::any_of(numbers.begin(), numbers.end(),
                           [at](const NumberWithUnit::Span &n) { return at > n.start && at < n.start + n.number; });
    };
    QStringList parts;
    qsizetype from = 0;
    for (const AmountGrammar::Span &join : AmountGrammar::joinsBetweenAmounts(amount)) {
        if (!insideNumbers && insideNumber(join.start))
            continue;
        parts << amount.mid(from, join.end - from).trimmed();
        from = join.end;
    }
    if (const QString rest = amount.mid(from).trimmed(); !rest.isEmpty() || parts.isEmpty())
        parts << rest;
    return parts;
}

QStringList ShoppingListDrawing::amountPieces(const QString &amount)
{
    QStringList pieces;
    for (const QString &part : amountParts(amount, true))
        pieces += DrawingSurface::wholeParts(part, true);
    return pieces;
}

QStringList ShoppingListDrawing::amountLines(const DrawingSurface &g, const QString &amount, double room)
{
    if (room <= 0 || g.stringWidth(amount) <= room)
        return {amount};
    QStringList lines;
    QString line;
    const auto put = [&](const QStringList &pieces) {
        for (const QString &piece : pieces) {
            const QString joined = line.isEmpty() ? piece : line + QLatin1Char(' ') + piece;
            if (g.stringWidth(joined) <= room) {
                line = joined;
                continue;
            }
            if (!line.isEmpty())
                lines << line;
            // A piece wider than the column goes on at its blanks; its last line may take
            // the next piece beside it.
            QStringList pieceLines = g.stringWidth(piece) <= room ? QStringList{piece} : g.wrapLines(piece, room);
            line = pieceLines.takeLast();
            lines += pieceLines;
        }
    };
    const QStringList parts = amountParts(amount);
    const bool partsFit = std::all_of(parts.begin(), parts.end(),
                                      [&](const QString &part) { return g.stringWidth(part) <= room; });
    // Where a part is wider than the column, the amount goes on between what no line
    // parts in it (a number with its unit, a join, a word), so that no word is cut first.
    put(partsFit ? parts : amountPieces(amount));
    lines << line;
    return lines;
}

void ShoppingListDrawing::PrintShoppingList(DrawingSurface &g, qint64 pointSize, bool toPrinter)
{
    Layout d(g, pointSize, toPrinter);
    const double large = 1.5 * d.size;
    g.setTextFont(listFont());
    {
        // The amounts and names as they are drawn: the widest amount sets where the
        // amounts end, as far as the names' longest word (with a note's number after
        // it) leaves room.
        d.style(d.size, false, false);
        double widestAmount = 0;
        double widestPart = 0;
        double widestUnit = 0;
        double widestWord = 0;
        qint64 notes = 0;
        const auto measure = [&](const QString &amount, const QString &name, const QString &note) {
            widestAmount = std::max(widestAmount, g.stringWidth(amount));
            for (const QString &part : amountParts(amount))
                widestPart = std::max(widestPart, g.stringWidth(part));
            for (const QString &piece : amountPieces(amount))
                widestUnit = std::max(widestUnit, g.stringWidth(piece));
            notes += note.isEmpty() ? 0 : 1;
            const double number = note.isEmpty() ? 0.0 : 2 + g.stringWidth(QString::number(notes));
            widestWord = std::max(widestWord, g.widestWord(name) + number);
        };
        if (!ShoppingListText::titles().isEmpty())
            for (const auto &line : globals::shoppingListIngredients) {
                if (!line)
                    break;
                measure(ShoppingListText::lineAmount(*line), drawnName(*line), notesOf(line->getName()));
            }
        for (const ShoppingListExtras::Item &extra : ShoppingListExtras::stored())
            measure(extra.amount, extra.item,
                    notesOf(globals::theIngredients ? globals::theIngredients->find(extra.item) : -1));
        d.column = amountColumn(g.width(), widestAmount, widestPart, widestUnit, widestWord);
    }
    d.style(large, true, true);
    d.offset = toPrinter ? 0 : globals::shoppingListScrollPosn;
    // The heading's letters start below the top: at large sizes they reach higher than 20.
    d.y = std::max<qint64>(20, qint64(std::ceil(g.textAscent())));

    const QStringList titles = ShoppingListText::titles();
    const bool recipePart = !titles.isEmpty();
    if (recipePart) {
        d.y = AppCore::toInteger(d.drawLines(QStringLiteral("Shopping list for recipes:"), 0, g.width()));
        d.style(d.size, true, false);
        for (qsizetype i = 0; i < titles.size(); ++i) {
            d.advance(5);
            const QString title =
                titles.at(i) + ShoppingListText::scalingNote(titles.at(i), ShoppingListText::factorAt(i));
            d.keepTogether(double(g.textLines(title, g.width() - 20).size() - 1) * g.textHeight());
            d.y = AppCore::toInteger(d.drawLines(title, 20, g.width() - 20));
        }
        g.setBold(false);
        d.rule();
        d.advance(5);
        for (const auto &line : globals::shoppingListIngredients) {
            if (!line)
                break;
            const QString amount = ShoppingListText::lineAmount(*line);
            d.drawEntry(amount == QLatin1String("0") ? QString() : amount, drawnName(*line), notesOf(line->getName()));
        }
    }

    const QList<ShoppingListExtras::Item> extras = ShoppingListExtras::stored();
    if (!extras.isEmpty()) {
        if (recipePart) {
            d.advance(25);
            // The heading goes to a page only with its rule and its first item.
            d.style(d.size, false, false);
            const ShoppingListExtras::Item &first = extras.constFirst();
            const qint64 row = globals::theIngredients ? globals::theIngredients->find(first.item) : -1;
            const qsizetype rows = d.layOutEntry(first.amount, first.item, notesOf(row)).rows();
            d.keepTogether(d.keptBelow(d.gapsBelow({5, 5, 3}), rows));
            d.style(d.size, true, false);
            g.drawString(QStringLiteral("Additional items"), 0, d.at());
        } else {
            d.y = AppCore::toInteger(d.drawLines(QStringLiteral("Shopping list"), 0, g.width()));
        }
        d.style(d.size, false, false);
        d.rule();
        d.advance(5);
        for (const ShoppingListExtras::Item &extra : extras) {
            const qint64 row = globals::theIngredients ? globals::theIngredients->find(extra.item) : -1;
            d.drawEntry(extra.amount, extra.item, notesOf(row));
        }
    }

    if (!d.notes.isEmpty()) {
        d.y = AppCore::toInteger(double(d.y) + 2 * g.textHeight() + 25);
        // The heading goes to a page only with its rule and its first note: the whole
        // note where the three fit on a page together, else the note's first line.
        const double width = g.width() - 55;
        d.keepTogether(d.keptBelow(d.gapsBelow({5, 3}), g.textLines(d.notes.constFirst(), width).size()));
        g.setBold(true);
        g.drawString(QStringLiteral("Notes"), 0, d.at());
        g.setBold(false);
        d.rule();
        d.advance(3);
        for (qsizetype n = 0; n < d.notes.size(); ++n) {
            const QString &note = d.notes.at(n);
            const double height = g.stringHeight(note, width);
            // The whole note on one page where it fits on one: its last line must stand
            // on it too.
            d.keepTogether(height - g.textHeight());
            const QString number = QString::number(n + 1);
            g.drawString(number, 45 - g.stringWidth(number), d.at());
            // A note taller than a page goes on at the next one line by line.
            const double last = d.drawLines(note, 55, width);
            // No page test after a note: the next note tests its own room, and the
            // last one leaves no empty page behind.
            d.y = AppCore::toInteger(last + 2 * g.textHeight() + 3);
        }
    }

    if (!toPrinter) {
        globals::theShoppingListHeight = AppCore::toInteger(double(d.y) - g.height() + 20);
        globals::shoppingListHeightRequired = d.y + d.offset;
    }
}
