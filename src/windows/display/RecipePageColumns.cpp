#include "RecipePageColumns.h"

#include "model/AppCore.h"

#include <algorithm>
#include <cmath>

namespace {

qint64 toInt(double v)
{
    return AppCore::toInteger(v);
}

// Room a word takes on a line: its measure rounded up, and a point more, which the
// text layout can set it wider than its advance.
qint64 roomFor(double word)
{
    return word > 0 ? toInt(std::ceil(word)) + 1 : 0;
}

} // namespace

RecipePageColumns::Columns RecipePageColumns::of(const Needs &needs)
{
    const qint64 width = needs.width;
    Columns c;
    c.columnWidth = toInt(double(width) / 4.0);
    const qint64 sideWord = toInt(std::ceil(needs.sideWord));
    qint64 side = std::max(c.columnWidth, std::min(sideWord + 15, toInt(double(width) * 0.4)));
    const qint64 amountWidth = toInt(std::ceil(needs.amount));
    qint64 amountEnd = std::max(c.columnWidth, std::min(amountWidth + 20, (4 * c.columnWidth - side) / 2));

    // What each column may give up: the amounts down to their widest (from the notes'
    // margin), the side column down to its widest word, never below a sixth of the page.
    const qint64 leastAmountEnd = std::min(amountEnd, amountWidth + 20);
    const qint64 sideWhole = toInt(std::ceil(std::max(needs.sideWord, needs.sideWhole)));
    const qint64 leastSide = std::min(side, std::max(sideWhole + 15, toInt(double(width) / 6.0)));
    const auto giveUp = [](qint64 &edge, qint64 least, qint64 &missing) {
        const qint64 given = std::clamp<qint64>(missing, 0, edge - least);
        edge -= given;
        missing -= given;
    };

    // Where the columns cannot make room enough for a name's word, they stay: that
    // line's name goes under its amount, where the left column's whole width holds it.
    qint64 nameShort = roomFor(needs.nameWord) - (width - side - (amountEnd + 10));
    qint64 squeezedAmountEnd = amountEnd;
    qint64 squeezedSide = side;
    giveUp(squeezedAmountEnd, leastAmountEnd, nameShort);
    giveUp(squeezedSide, leastSide, nameShort);
    if (nameShort <= 0) {
        amountEnd = squeezedAmountEnd;
        side = squeezedSide;
    }
    // The notes and instructions wrap 20 short of the side column; a name under its
    // amount goes on to the side column's edge, as the name column does.
    qint64 textShort = roomFor(needs.textWord) - (4 * c.columnWidth - side - 40);
    if (nameShort > 0)
        textShort = std::max(textShort, roomFor(needs.nameWord) - (width - side - 20));
    giveUp(side, leastSide, textShort);

    c.sideWidth = side;
    c.rightColumnX = 3 * c.columnWidth - (side - c.columnWidth);
    c.amountEnd = amountEnd;
    c.nameX = amountEnd + 10;
    c.nameWidth = std::max<qint64>(1, width - side - c.nameX);
    return c;
}
