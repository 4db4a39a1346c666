/*
 * Builds the rows of a recipe's scale menu and turns a chosen row back into a multiplier. Both
 * directions use the same row tables and match a row by its exact text. offersServings decides for
 * both whether the servings rows apply, so scaleOf refuses a row that rowsFor would leave out. No
 * choice is stored here; each call reads the serves text again.
 */
#include "ServingsScale.h"

#include "AmountGrammar.h"

namespace {

// The order carries meaning: scaleOf takes a row's index plus one as its number of servings.
const QStringList &servingsRows()
{
    static const QStringList rows = {
        QStringLiteral("1 Serving"),  QStringLiteral("2 Servings"), QStringLiteral("3 Servings"),
        QStringLiteral("4 Servings"), QStringLiteral("5 Servings"), QStringLiteral("6 Servings"),
        QStringLiteral("7 Servings"), QStringLiteral("8 Servings"), QStringLiteral("9 Servings"),
        QStringLiteral("10 Servings")};
    return rows;
}

struct Factor {
    QString row;
    float by;
    qint64 numerator;
    qint64 denominator;
};

const QList<Factor> &factors()
{
    static const QList<Factor> list = {
        {QStringLiteral("Quarter the Recipe"), 0.25f, 1, 4},
        {QStringLiteral("Half the Recipe"), 0.5f, 1, 2},
        {QStringLiteral("Double the Recipe"), 2.0f, 2, 1},
        {QStringLiteral("Quadruple the Recipe"), 4.0f, 4, 1},
    };
    return list;
}

} // namespace

bool ServingsScale::offersServings(const QString &serves)
{
    // The count the amount grammar reads ("1 000" is a thousand, no servings row).
    const AmountGrammar::Servings count = AmountGrammar::servesCount(serves);
    // A hyphen anywhere in the text rules the servings rows out, not only one between two numbers.
    if (!count.found || count.low.denominator <= 0 || serves.contains(QLatin1Char('-')))
        return false;
    // Integer division drops the fraction before the range test: 5/2 gives 2 and passes, 1/2 gives
    // 0 and fails, 21/2 gives 10 and still passes.
    const qint64 n = count.low.numerator / count.low.denominator;
    return n >= 1 && n <= 10;
}

QStringList ServingsScale::allRows()
{
    return rows(true);
}

QStringList ServingsScale::rowsFor(const QString &serves)
{
    return rows(offersServings(serves));
}

QStringList ServingsScale::rows(bool withServings)
{
    QStringList menu = {dontScale, separator};
    if (withServings)
        menu << servingsRows() << separator;
    for (const Factor &f : factors())
        menu << f.row;
    return menu;
}

std::optional<ServingsScale::Scale> ServingsScale::scaleOf(const QString &row, const QString &serves)
{
    Scale scale;
    if (row == dontScale) {
        scale.fraction.set(1, 1);
        return scale;
    }
    for (const Factor &f : factors()) {
        if (row == f.row) {
            scale.by = f.by;
            scale.fraction.set(f.numerator, f.denominator);
            return scale;
        }
    }
    const qsizetype servings = servingsRows().indexOf(row);
    if (servings < 0 || !offersServings(serves))
        return std::nullopt;
    const qint64 n = servings + 1;
    const fractionClass from = AmountGrammar::servesCount(serves).low;
    // offersServings has already required a count of at least 1, so this never divides by zero.
    scale.by = float(double(n) / from.getDecimal());
    // N over the serves number exactly: 4 servings from 2.5 are 8/5, not 4/2.
    scale.fraction.set(n * from.getDenominator(), from.getNumerator());
    if (from.getDenominator() > 1)
        scale.fraction.reduce();
    return scale;
}

QString ServingsScale::rowAfterServesChange(const QString &row, const QString &newServes)
{
    // The separator is itself an entry of the menu, so contains alone would accept it as a choice.
    return rowsFor(newServes).contains(row) && row != separator ? row : dontScale;
}
