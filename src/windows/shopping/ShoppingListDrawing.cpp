#include "ShoppingListDrawing.h"

#include "model/AppCore.h"
#include "model/ShoppingListExtras.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "platform/DesignFont.h"
#include "platform/DrawingSurface.h"
#include "text/ShoppingListText.h"

#include <cmath>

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
    const qint64 column; // where the amounts end
    static constexpr qint64 leaderStart = 55; // just right of the tick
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
    // On paper: a text whose last line would fall below the page starts a new one, unless
    // the page has only just begun (a text taller than a page is drawn where it starts).
    void roomFor(double lastBaselineBelow)
    {
        if (toPrinter && y > 40 && !g.lineFitsAbove(double(y) + lastBaselineBelow, g.height()))
            newPage();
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

    // The amount, ending at the column, behind a leader of ". " that starts at x 55 on
    // every line, its dots a whole number of steps from there: the leaders of all lines
    // begin in one column and their dots stand in columns too. The leader stops a blank
    // short of the amount, and where the amount leaves no room it has none.
    void drawAmount(const QString &amount)
    {
        const double start = double(column) - g.stringWidth(amount);
        const QString dot = QStringLiteral(". ");
        const double step = g.stringWidth(dot);
        if (column - leaderStart > 0 && step > 0) {
            const qsizetype steps = qsizetype(std::floor((start - double(leaderStart)) / step));
            if (steps > 0)
                g.drawString(dot.repeated(steps), double(leaderStart), at());
        }
        if (!amount.isEmpty())
            g.drawString(amount, start, at());
    }

    // An entry: the tick, the amount, the name and, when the name has a note, the
    // note's number raised after it.
    void drawEntry(const QString &amount, const QString &name, const QString &note)
    {
        advance(3);
        pageTest();
        g.drawLine(20, at(), 45, at());
        drawAmount(amount);
        g.drawString(name, double(column + 10), at());
        if (note.isEmpty())
            return;
        notes.append(note);
        g.drawString(QString::number(notes.size()), double(column + 12) + g.stringWidth(name), at(-3));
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

} // namespace

void ShoppingListDrawing::PrintShoppingList(DrawingSurface &g, qint64 pointSize, bool toPrinter)
{
    Layout d(g, pointSize, toPrinter);
    const double large = 1.5 * d.size;
    g.setTextFont(listFont());
    d.style(large, true, true);
    d.offset = toPrinter ? 0 : globals::shoppingListScrollPosn;
    d.y = 20;

    const QStringList titles = ShoppingListText::titles();
    const bool recipePart = !titles.isEmpty();
    if (recipePart) {
        g.drawString(QStringLiteral("Shopping list for recipes:"), 0, d.at());
        d.style(d.size, true, false);
        for (qsizetype i = 0; i < titles.size(); ++i) {
            d.advance(5);
            d.pageTest();
            g.drawString(titles.at(i) + ShoppingListText::scalingNote(titles.at(i), ShoppingListText::factorAt(i)),
                         20, d.at());
        }
        g.setBold(false);
        d.rule();
        d.advance(5);
        for (const auto &line : globals::shoppingListIngredients) {
            if (!line)
                break;
            const QString amount = ShoppingListText::lineAmount(*line);
            d.drawEntry(amount == QLatin1String("0") ? QString() : amount, ShoppingListText::lineName(*line),
                        notesOf(line->getName()));
        }
    }

    const QList<ShoppingListExtras::Item> extras = ShoppingListExtras::stored();
    if (!extras.isEmpty()) {
        if (recipePart) {
            d.advance(25);
            d.pageTest();
            d.style(d.size, true, false);
            g.drawString(QStringLiteral("Additional items"), 0, d.at());
        } else {
            g.drawString(QStringLiteral("Shopping list"), 0, d.at());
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
        d.pageTest();
        g.setBold(true);
        g.drawString(QStringLiteral("Notes"), 0, d.at());
        g.setBold(false);
        d.rule();
        d.advance(3);
        const double width = g.width() - 55;
        for (qsizetype n = 0; n < d.notes.size(); ++n) {
            const QString &note = d.notes.at(n);
            const double height = g.stringHeight(note, width);
            // The whole note on one page: its last line must stand on it too.
            d.roomFor(height - g.textHeight());
            const QString number = QString::number(n + 1);
            g.drawString(number, 45 - g.stringWidth(number), d.at());
            g.drawString(note, 55, d.at(), width);
            // No page test after a note: the next note tests its own room, and the
            // last one leaves no empty page behind.
            d.y = AppCore::toInteger(double(d.y) + height + g.textHeight() + 3);
        }
    }

    if (!toPrinter) {
        globals::theShoppingListHeight = AppCore::toInteger(double(d.y) - g.height() + 20);
        globals::shoppingListHeightRequired = d.y + d.offset;
    }
}
