#include "IngredientLineParser.h"

#include "model/AppCore.h"
#include "model/RecipeScaling.h"
#include "model/globals.h"
#include "model/measurementClass.h"

#include <QRegularExpression>

#include <array>
#include <cmath>

namespace {

const QChar kBlank = QLatin1Char(' ');
const QString kToTaste = QStringLiteral("to taste");

// The amount words, in the order they are looked for: the last one found wins.
const std::array<QString, 3> kAmountWords = {
    QStringLiteral("dash"), QStringLiteral("pinch"), QStringLiteral("smidge")};

// The quantity multiplied by a number word ("2" and "16" give "32"); the quantity as it
// was when the product is out of reach of a number.
QString multiplied(const QString &quantity, const QString &numberWord)
{
    const double product = AppCore::fractionToDecimal(quantity) * AppCore::fractionToDecimal(numberWord);
    return std::isfinite(product) ? IngredientLineParser::numberText(product) : quantity;
}

// One number, however written ("2", "1-1/2", "3/4", "1,5"), that a package size may
// multiply; a range or words are no such number.
bool isOneNumber(const QString &text)
{
    return RecipeScaling::isPlainQuantity(text);
}

int wordCount(const QString &text)
{
    return int(text.count(kBlank)) + 1;
}

// The steps every line ends with: a unit the dictionary does not know joins the
// ingredient, and the ingredient gives up its preparation; the parts come trimmed.
template<typename Known>
IngredientLineParser::Parts finished(IngredientLineParser::Parts p, const Known &known)
{
    // A unit the dictionary does not know is a word of the ingredient ("2 large eggs").
    if (!p.unit.isEmpty() && !known(p.unit)) {
        p.ingredient = p.unit + kBlank + p.ingredient;
        p.unit.clear();
    }

    if (p.preparation.compare(kToTaste, Qt::CaseInsensitive) != 0) {
        const qsizetype dashes = p.ingredient.indexOf(QStringLiteral(" --"));
        if (dashes >= 0)
            p.ingredient.replace(dashes, 3, QStringLiteral(","));
        qsizetype separator = p.ingredient.indexOf(QLatin1Char(','));
        if (separator < 0)
            separator = p.ingredient.indexOf(QLatin1Char(';'));
        if (separator >= 0) {
            p.preparation = p.ingredient.mid(separator + 1).trimmed();
            p.ingredient = p.ingredient.left(separator).trimmed();
        } else {
            p.preparation.clear();
        }
    }

    p.quantity = p.quantity.trimmed();
    p.unit = p.unit.trimmed();
    p.ingredient = p.ingredient.trimmed();
    p.preparation = p.preparation.trimmed();
    return p;
}

} // namespace

QString IngredientLineParser::Parts::amount() const
{
    const QString qty = quantity.trimmed();
    const QString u = unit.trimmed();
    return u.isEmpty() ? qty : qty + kBlank + u;
}

IngredientLineParser::Parts IngredientLineParser::parse(const QString &line)
{
    return parse(line, [](const QString &unit) {
        return globals::theMeasurements && globals::theMeasurements->contains(unit) >= 0;
    });
}

IngredientLineParser::Parts IngredientLineParser::parse(const QString &input, const UnitLookup &isKnownUnit)
{
    auto known = [&isKnownUnit](const QString &unit) { return isKnownUnit && isKnownUnit(unit); };
    Parts p;
    QString line = input.trimmed();
    // Pages keep a number and its unit together with a no-break space ("2&nbsp;cups" as a
    // character, or the narrow one of "250 g"): it parts words as a blank does.
    for (const char16_t noBreak : {u'\u00A0', u'\u2007', u'\u202F'})
        line.replace(QChar(noBreak), kBlank);

    // A heading within the list ("Frosting:"); "For 2 people:" is an ingredient line.
    if (line.endsWith(QLatin1Char(':')) && containsNoNumbers(line)) {
        p.isLabel = true;
        p.label = line;
        return p;
    }

    line = withPlainFractions(line);

    // Amount words, also inside a longer word: "pinch" beats "dash", "smidge" both.
    QString amountWord;
    for (const QString &candidate : kAmountWords)
        if (line.contains(candidate, Qt::CaseInsensitive))
            amountWord = candidate;
    if (!amountWord.isEmpty()) {
        p.quantity = amountWord;
        line.remove(line.indexOf(amountWord, 0, Qt::CaseInsensitive), amountWord.size());
    }

    // Tabs are blanks; pairs of blanks become one in a single pass (three leave two).
    line.replace(QLatin1Char('\t'), kBlank);
    line.replace(QStringLiteral("  "), QStringLiteral(" "));

    const qsizetype open = line.indexOf(QLatin1Char('('));
    const qsizetype close = line.indexOf(QLatin1Char(')'));
    const bool packageSize = open >= 0 && close > open;
    if (packageSize) {
        // A package size: "2 (16 ounce) cans tomatoes".
        p.quantity = line.left(open).trimmed();
        p.unit = line.mid(open + 1, close - open - 1).trimmed();
        if (!p.unit.isEmpty()) {
            const QString size = word(p.unit, 1).trimmed();
            if (isOneNumber(p.quantity) && isNumericWord(size)) {
                p.quantity = multiplied(p.quantity, size);
                p.unit = p.unit.mid(size.size() + 1).trimmed();
            }
        }
        p.ingredient = line.mid(close + 1).trimmed();
    } else {
        // The amount the line begins with, read as every amount is read and taken whole
        // (RecipeScaling::leadingAmount): a range however joined ("2-3", "2–3",
        // "2 to 3", "2 or 3", "1 1/2 - 2"), a mixed number, a decimal with a point or a
        // comma ("1,5"), the words before its number ("about 2"), and what the amount
        // rule leaves as written beside it ("2-3-4", "1 / 2", "1 x 400 g", "2x"), so
        // that no number of it ends up in an ingredient's name. The words after it
        // follow the word rules: the first is the unit, unless it is a number that
        // multiplies the quantity ("2 8 ounce packages").
        const RecipeScaling::LeadingAmount leading =
            amountWord.isEmpty() ? RecipeScaling::leadingAmount(line) : RecipeScaling::LeadingAmount{};
        qsizetype end = leading.end;
        // The unit of a size counted by a times sign is the size's ("1 x 400 g can"),
        // standing apart or run into its number ("2 x 400g").
        if (end > 0 && leading.sizeUnitMayFollow && end < line.size()) {
            const bool runIn = line.at(end) != kBlank;
            const QString next = word(runIn ? line.mid(end) : line.mid(end + 1), 1);
            if (!next.isEmpty() && known(next))
                end += (runIn ? 0 : 1) + next.size();
        }
        QString rest = line.mid(end);
        // A number run into a word is a quantity only when the word is a unit
        // ("500g flour"); "7up" stays a name.
        if (end > 0 && !rest.isEmpty() && rest.at(0) != kBlank && !known(word(rest, 1)))
            end = 0;
        if (end > 0) {
            p.quantity = line.left(end).trimmed();
            rest = line.mid(end);
            // The one blank that parts the quantity from the next word; a second one
            // leaves an empty word, as between any two words.
            if (rest.startsWith(kBlank))
                rest.remove(0, 1);
            int unitWord = 1;
            p.unit = word(rest, unitWord).trimmed();
            if (isNumericWord(p.unit) && isOneNumber(p.quantity)) {
                p.quantity = multiplied(p.quantity, p.unit);
                p.unit = word(rest, ++unitWord).trimmed();
            }
            // The ingredient is what follows the unit; an amount alone ("3",
            // "2 1/2") names none.
            p.ingredient = rest.section(kBlank, unitWord).trimmed();
            // Words before an amount that leaves no name after it are the name, with
            // its amount after it ("Eggs 2", "Flour 2 cups"): the line is not lost.
            const bool nameAfter = !p.ingredient.isEmpty() || (!p.unit.isEmpty() && !known(p.unit));
            if (!nameAfter && !RecipeScaling::startsWithNumber(line)) {
                p.quantity.clear();
                p.unit.clear();
                p.ingredient.clear();
                end = 0;
            }
        }
        if (end == 0) {
            p.unit.clear();
            const qsizetype taste = line.indexOf(QStringLiteral(" to taste"), 0, Qt::CaseInsensitive);
            if (taste >= 0) {
                p.ingredient = line.left(taste).trimmed();
                p.preparation = kToTaste;
            } else {
                p.ingredient = line;
            }
            // A first word that is no amount is part of the ingredient, not its amount
            // ("paprika", "fresh parsley, chopped"); an amount word stays the quantity.
            if (amountWord.isEmpty())
                p.quantity.clear();
        }
    }

    p = finished(p, known);
    // Words before a "(" that are more than an amount: "2 cups chicken broth (or water)".
    if (packageSize && wordCount(p.quantity) > 2) {
        if (!p.ingredient.isEmpty()) {
            p.preparation = p.preparation.isEmpty()
                ? p.ingredient
                : p.ingredient.trimmed() + QStringLiteral(", ") + p.preparation.trimmed();
            p.ingredient.clear();
        }
        p.ingredient = p.quantity;
        const QString unit = word(p.ingredient, 2);
        p.quantity = known(unit) && !unit.isEmpty() ? word(p.ingredient, 1) + kBlank + unit : word(p.ingredient, 1);
        p.ingredient = p.ingredient.mid(p.quantity.size()).trimmed();
    }

    return p;
}

bool IngredientLineParser::containsNoNumbers(const QString &text)
{
    for (const QString &w : text.split(kBlank))
        if (isNumericWord(w))
            return false;
    return true;
}

bool IngredientLineParser::isNumericWord(const QString &word)
{
    return AppCore::isDecimalNumber(word);
}

QString IngredientLineParser::word(const QString &text, int n)
{
    return n >= 1 ? text.section(kBlank, n - 1, n - 1) : QString();
}

QString IngredientLineParser::withPlainFractions(const QString &line)
{
    // Read as every amount is read ("1½" and "1 1/2" are "1-1/2"); a fraction that runs
    // into a word ("½cup") is parted from it, so the word is the unit.
    static const QRegularExpression runsIntoWord(QStringLiteral("([0-9]/[0-9]+)(?=\\p{L})"));
    QString out = AppCore::plainFractions(line);
    out.replace(runsIntoWord, QStringLiteral("\\1 "));
    return out;
}

QString IngredientLineParser::numberText(double value)
{
    if (!std::isfinite(value))
        return QStringLiteral("0");
    if (value == std::floor(value) && std::fabs(value) < 1e15)
        return QString::number(qint64(value));
    QString text = QString::number(value, 'f', 6);
    while (text.endsWith(QLatin1Char('0')))
        text.chop(1);
    if (text.endsWith(QLatin1Char('.')))
        text.chop(1);
    return text;
}
