#include "IngredientLineParser.h"

#include "IngredientLineUnits.h"
#include "IngredientLineWords.h"
#include "ListGlyphs.h"
#include "NameQuantity.h"

#include "model/AmountGrammar.h"
#include "model/TrailingPreparation.h"
#include "model/AmountNumber.h"
#include "model/AppCore.h"
#include "model/ControlCharacters.h"
#include "model/MetricRange.h"
#include "model/NameChoice.h"
#include "model/PackageWords.h"
#include "model/RecipeScaling.h"
#include "model/TextEdges.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "windows/dictionaries/DictionaryAdditions.h"

#include <QSet>

#include <algorithm>
#include <cmath>
#include <optional>

namespace {

const QChar kBlank = QLatin1Char(' ');
const QString kToTaste = QStringLiteral("to taste");

// Whether the words before an amount end in a word that links a part of a thing to what
// is counted ("juice of", "Saft von", "leaves from"), as the grammar reads that link:
// such words name a part, and tell no more of how much than the count after them.
bool endsInPartLink(const QString &lead)
{
    return AmountGrammar::isPartLink(lead.section(kBlank, -1, -1, QString::SectionSkipEmpty));
}

// A number run into the unit it is measured in ("120g", "250ml"): where the number
// ends, or 0.
template<typename Known>
qsizetype runInUnitAt(const QString &word, const Known &known)
{
    return AmountGrammar::unitRunInAt(word, [&known](const QString &unit) { return known(unit); });
}

// A second measure after a slash, as pages give both systems ("300ml/11fl oz
// buttermilk"): the measure before the slash is the amount, the one after it the note's.
template<typename Known>
QString withoutSecondMeasure(const QString &line, const Known &known, QStringList *notes)
{
    const AmountGrammar::SecondMeasure m = AmountGrammar::secondMeasureAfterSlash(
        line, [&known](const QString &unit) { return known(unit); }, IngredientLineWords::isAmountLead);
    if (!m.note.isEmpty())
        *notes << m.note;
    return m.line;
}

// An amount after the name, as the grammar reads it ("Beurre doux : 120 g", "Eggs, 2
// large"): its parts set, the line's other parts left as they are.
void setAfterName(IngredientLineParser::Parts &p, const AmountGrammar::AfterName &read)
{
    p.quantity = read.quantity;
    p.unit = read.unit;
    p.ingredient = read.name;
    p.preparation = read.preparation;
}

template<typename Known>
bool readAmountAfterName(const QString &line, const Known &known, IngredientLineParser::Parts &p)
{
    const AmountGrammar::AfterName read
        = AmountGrammar::amountAfterName(line, [&known](const QString &unit) { return known(unit); });
    if (read.found)
        setAfterName(p, read);
    return read.found;
}

// Where a dash with a blank on either side stands in a name, after a word of letters and
// before its first comma or semicolon ("stalks \u2013 save leaves", "milk - this can be
// infused"): the blank before it; -1 where none does. A dash between numbers ("1/4 - to
// 1/2-inch") is a range's, and one before a number ("tomato \u2014 approximately 4 oz \u2014
// roughly chopped") leaves the measure to the note.
qsizetype spacedDashAt(const QString &name)
{
    const auto isDash = [](QChar c) { return c == QLatin1Char('-') || c == QChar(0x2013) || c == QChar(0x2014); };
    for (qsizetype at = 2; at + 2 < name.size(); ++at) {
        const QChar c = name.at(at);
        if (c == QLatin1Char(',') || c == QLatin1Char(';'))
            return -1;
        if (!isDash(c) || name.at(at - 1) != kBlank || name.at(at + 1) != kBlank || !name.at(at - 2).isLetter())
            continue;
        for (qsizetype after = at + 2; after < name.size(); ++after) {
            const QChar a = name.at(after);
            if (a == QLatin1Char(',') || a == QLatin1Char(';') || isDash(a))
                break;
            if (a.isDigit())
                return -1;
        }
        return at - 1;
    }
    return -1;
}

// The steps every line ends with: a unit the dictionary does not know is a word of the
// ingredient (an amount word stays the unit it is), the word that links a unit to its
// ingredient goes ("1 cup of flour"), and the ingredient gives up its preparation; the
// parts come trimmed.
template<typename Known>
IngredientLineParser::Parts finished(IngredientLineParser::Parts p, const Known &known)
{
    // A unit the dictionary does not know is a word of the ingredient ("2 large eggs"),
    // but for a sign a cook measures by ("2 % salt") and the packages counted of a size
    // ("4 x 125 g balls"), which the editor asks to add.
    const bool packagesOfASize = PackageWords::isPackageWord(p.unit) && p.quantity.contains(kBlank);
    if (!p.unit.isEmpty() && !known(p.unit) && !IngredientLineWords::isAmountWord(p.unit)
        && !DictionaryAdditions::isUnitSign(p.unit) && !packagesOfASize) {
        p.ingredient = p.unit + kBlank + p.ingredient;
        p.unit.clear();
    }
    if (!p.unit.isEmpty())
        p.ingredient = IngredientLineWords::withoutLinkWord(p.ingredient.trimmed());
    // A size counted by a times sign with its unit run into it ("2 x 7g sachets"):
    // the unit stands apart, where the editor's Amount looks for it.
    if (p.unit.isEmpty()) {
        const QString last = p.quantity.section(kBlank, -1);
        if (const qsizetype runIn = runInUnitAt(last, known); runIn > 0 && p.quantity.contains(kBlank)) {
            p.unit = last.mid(runIn);
            p.quantity.chop(last.size() - runIn);
        }
    }

    if (p.preparation.compare(kToTaste, Qt::CaseInsensitive) != 0) {
        const qsizetype dashes = p.ingredient.indexOf(QStringLiteral(" --"));
        if (dashes >= 0)
            p.ingredient.replace(dashes, 3, QStringLiteral(","));
        // A dash with a blank on either side parts the name from what the page says of it,
        // as " --" does ("coriander stalks \u2013 save leaves for garnish", "milk - this can
        // be infused"); a dash within a word ("Jell-O", "semi-skimmed") is the name's.
        else if (const qsizetype dash = spacedDashAt(p.ingredient); dash > 0)
            p.ingredient.replace(dash, 3, QStringLiteral(","));
        qsizetype separator = p.ingredient.indexOf(QLatin1Char(','));
        if (separator < 0)
            separator = p.ingredient.indexOf(QLatin1Char(';'));
        // What the ingredient is mixed with is its preparation ("cornstarch mixed with 2
        // tbsp water").
        if (const qsizetype mixed = AmountGrammar::mixedWithAt(p.ingredient);
            mixed >= 0 && (separator < 0 || mixed < separator))
            separator = mixed;
        // A choice of names after the comma is the name's.
        separator = NameChoice::nameEnd(p.ingredient, separator);
        if (separator >= 0) {
            // A comma that ends the preparation ("for topping, (if desired)") only leads
            // into the words after it.
            QString split = p.ingredient.mid(separator + 1).trimmed();
            while (split.endsWith(QLatin1Char(',')))
                split = split.chopped(1).trimmed();
            p.preparation = p.preparation.trimmed().isEmpty() ? split : split + QStringLiteral(", ") + p.preparation.trimmed();
            p.ingredient = p.ingredient.left(separator).trimmed();
        }
    }

    p.quantity = p.quantity.trimmed();
    p.unit = p.unit.trimmed();
    p.ingredient = p.ingredient.trimmed();
    // A colon that ends the name of a line with an amount ("1 pound ground meat: (½ pound
    // veal and ½ pound beef)") only leads into what the page says next; kept, the line
    // as the recipe writes it would read back as a divider label.
    if (!p.quantity.isEmpty()) {
        while (p.ingredient.endsWith(QLatin1Char(':')))
            p.ingredient = p.ingredient.chopped(1).trimmed();
    }
    p.preparation = p.preparation.trimmed();
    return p;
}

template<typename Known>
void readLine(QString line, const Known &known, IngredientLineParser::Parts &p);

// An amount after the name and a comma, as the grammar reads it ("Salt, about 1/2
// teaspoon", "Eggs, 5, or 6 at high altitude"): the amount between the commas read as a
// line of its own, which must be an amount alone.
template<typename Known>
bool readAmountAfterComma(const QString &line, const Known &known, IngredientLineParser::Parts &p)
{
    const AmountGrammar::AfterComma read
        = AmountGrammar::amountAfterComma(line, [&known](const QString &unit) { return known(unit); });
    if (!read.found)
        return false;
    if (read.whole.found) {
        p = {};
        setAfterName(p, read.whole);
        return true;
    }
    QStringList measures;
    IngredientLineParser::Parts inner;
    readLine(withoutSecondMeasure(read.amount, known, &measures), known, inner);
    if (inner.quantity.isEmpty() || !RecipeScaling::startsWithNumber(inner.quantity) || !inner.ingredient.isEmpty()
        || !inner.preparation.isEmpty() || (!inner.unit.isEmpty() && !known(inner.unit)))
        return false;
    if (!inner.note.isEmpty())
        measures.prepend(inner.note);
    p.quantity = read.lead + inner.quantity;
    p.unit = inner.unit;
    p.ingredient = read.name;
    p.preparation = read.rest;
    p.note = measures.join(QStringLiteral("; "));
    return true;
}

// An amount as the line reader stores it from the grammar's reading: where it ends in the
// line, its number as stored and its unit as written.
struct GrammarAmount
{
    qsizetype end = 0;
    QString quantity;
    QString unit;
};

// A range the grammar reads with one unit run into both its ends, the same word at each
// ("110ml-150ml", "1kg–1.3kg"): its ends joined by a dash, the unit once, as the
// Amount field stores a range ("110-150" ml). Nothing (end 0) for any other reading: a
// unit apart from its number ("1 tbsp - 2 tbsp") is read as the unit after the far end.
GrammarAmount rangeUnitTwice(const QString &line, const StructuredAmount &read)
{
    if (read.asWritten || !read.before.isEmpty() || read.countOfSize || read.terms.size() != 2)
        return {};
    const StructuredAmount::Term &low = read.terms.at(0);
    const StructuredAmount::Term &high = read.terms.at(1);
    if (high.join != StructuredAmount::Join::RangeEnd || low.unit.isEmpty() || low.unit != high.unit
        || high.joinTyped.trimmed().size() != 1)
        return {};
    const QString written = low.typed + low.unit + high.joinTyped + high.typed + high.unit;
    if (!line.startsWith(written))
        return {};
    return GrammarAmount{written.size(), low.typed + QLatin1Char('-') + high.typed, low.unit};
}

// The amount a line begins with where the grammar reads more of it than the amount rule
// does: one amount in two units of a kind ("1 lb 8 oz", "2 pounds 4 ounces", "1 kg 500",
// "1 kilo y medio"), one number of the larger unit as the Amount field reads it ("1-1/2"
// lb), never an amount and a second measure; a range with one unit run into both its
// ends, after a count and its times sign too (rangeUnitTwice). None where the amount runs
// on into a word or a sign ("1 kg 500g/..." is a measure and its second measure).
template<typename Known>
std::optional<GrammarAmount> grammarAmount(const QString &line, const Known &known)
{
    if (line.isEmpty() || !AmountNumber::isDigit(line.at(0)))
        return std::nullopt;
    const StructuredAmount read
        = AmountGrammar::readLine(line, [&known](const QString &unit) { return known(unit); });
    // A count times such a range of sizes ("2 x 150g-200g"): the count and its sign as
    // written, then the range as above ("2 x 150-200" g).
    if (!read.asWritten && read.before.isEmpty() && read.countOfSize && read.countWritten && read.terms.size() == 1) {
        const StructuredAmount::Term &count = read.terms.first();
        const QString sign = count.typed + count.joinTyped;
        bool times = false;
        if (!AmountGrammar::isWholeCount(count.typed) || !line.startsWith(sign)
            || AmountGrammar::joinAfter(line, count.typed.size(), &times) < 0 || !times)
            return std::nullopt;
        const QString sizes = line.mid(sign.size());
        const GrammarAmount range = rangeUnitTwice(
            sizes, AmountGrammar::readLine(sizes, [&known](const QString &unit) { return known(unit); }));
        if (range.end > 0 && (range.end == sizes.size() || sizes.at(range.end) == kBlank))
            return GrammarAmount{sign.size() + range.end, sign.trimmed() + kBlank + range.quantity, range.unit};
    }
    if (read.asWritten || !read.before.isEmpty() || read.end <= 0 || read.end > line.size()
        || (read.end < line.size() && line.at(read.end) != kBlank))
        return std::nullopt;
    if (read.twoUnits && read.terms.size() == 1 && !read.terms.first().unit.isEmpty()) {
        fractionClass value = read.terms.first().value;
        value.reduce();
        return GrammarAmount{read.end, value.getFraction(), read.terms.first().unit};
    }
    if (const GrammarAmount range = rangeUnitTwice(line, read); range.end > 0)
        return range;
    return std::nullopt;
}

// The line without brackets, split into its parts (before the last steps).
template<typename Known>
void readLine(QString line, const Known &known, IngredientLineParser::Parts &p)
{
    // An amount word ("pinch") as a whole word: after a number it is that amount's unit
    // ("2 pinches of salt"); else it is the amount ("pinch of salt"), as the editor's
    // Amount takes it.
    QString amountWord;
    {
        const QStringList words = line.split(kBlank);
        for (int i = 0; i < words.size() && amountWord.isEmpty(); ++i) {
            QString w = words.at(i);
            w = TextEdges::without(w, {}, u",.;:");
            if (!IngredientLineWords::isAmountWord(w))
                continue;
            // The unit of the amount before it, sized or not ("2 pinches", "1 big pinch").
            if (i > 0 && IngredientLineWords::isNumberWord(words.at(i - 1)))
                break;
            // A line that begins with its amount keeps it: a pinch further on is another
            // ingredient's ("1 egg, beaten with a pinch of salt", "2 basil leaves or a
            // good pinch dried basil").
            if (i > 2 && RecipeScaling::startsWithNumber(line))
                break;
            if (i > 1 && AmountGrammar::isUnitModifier(words.at(i - 1))
                && IngredientLineWords::isNumberWord(words.at(i - 2)))
                break;
            amountWord = IngredientLineWords::amountWordSingular(w);
            QStringList left = words;
            left.removeAt(i);
            line = left.join(kBlank).trimmed();
            if (i == 0)
                line = IngredientLineWords::withoutLinkWord(line);
        }
        if (!amountWord.isEmpty())
            p.quantity = amountWord;
    }

    // A name that begins with a number and a measure after it ("7 spice powder 2 tbsp").
    const AmountGrammar::UnitLookup units = [&known](const QString &unit) { return known(unit); };
    if (amountWord.isEmpty()) {
        if (const AmountGrammar::AfterName named = AmountGrammar::amountAfterNumberedName(line, units); named.found) {
            p = {};
            setAfterName(p, named);
            return;
        }
    }

    qsizetype end = 0;
    if (amountWord.isEmpty()) {
        // The amount the line begins with, as the amount rule reads it and stores it
        // (RecipeScaling::leadingAmount): where it ends and what its text is. The rule
        // says what an amount is (a range however joined, a mixed number, a decimal with
        // a point or a comma, a thousand written with blanks, alternatives "10 / 12", a
        // second measure "5 ml / 1", a sum "2/3 + 1/4", a count of packages and their
        // size "2 400" of "2 400 g cans", the words before its number "about 2"); the
        // line reader only takes it whole, so that no number of it ends up in a name,
        // and reads the unit and the name after it. Words before a number that are no
        // amount's are a name ("Brown sugar 1 cup"), read further below.
        RecipeScaling::LeadingAmount leading = RecipeScaling::leadingAmount(line);
        const RecipeScaling::AmountParts leadParts = RecipeScaling::amountParts(line);
        if (leading.end > 0 && !IngredientLineWords::isAmountLead(leadParts.before))
            leading = {};
        // One amount in two units, a range with its unit at both ends: the grammar reads
        // them further than the rule; its number and unit, the words after them the name's.
        const std::optional<GrammarAmount> ownReading = grammarAmount(line, known);
        if (ownReading)
            leading = {ownReading->end, false, ownReading->quantity};
        end = leading.end;
        // A size counted by a times sign as the page wrote it ("1 x 400 g can"): its unit
        // is the size's and stays with the amount, standing apart or run into its number
        // ("2 x 400g"), and the word after it is the line's unit. (A count of packages
        // the rule writes with its sign, "2 x 400" of "2 400 g cans", keeps its unit apart.)
        // A count of packages the rule writes with its sign ("2 x 400" of "2 400 g cans
        // tomatoes") takes the size's unit the same way: the package word is the line's
        // unit, "2 x 400 g" cans, as the editor takes it typed.
        const bool sizeAsWritten = leading.text == line.left(end).trimmed();
        QString sizeUnit;
        if (end > 0 && leading.sizeUnitMayFollow && end < line.size()) {
            const bool runIn = line.at(end) != kBlank;
            const QString after = runIn ? line.mid(end) : line.mid(end + 1);
            const QString next = IngredientLineParser::word(after, 1);
            const QString two = next + kBlank + IngredientLineParser::word(after, 2);
            if (!next.isEmpty() && known(next))
                sizeUnit = next;
            else if (!next.isEmpty() && !two.endsWith(kBlank) && known(two)) // "1 x 14 fl oz tin"
                sizeUnit = two;
            if (!sizeUnit.isEmpty())
                end += (runIn ? 0 : 1) + sizeUnit.size();
        }
        QString rest = ownReading ? ownReading->unit + kBlank + line.mid(end).trimmed() : line.mid(end);
        // A number run into a word is a quantity only when the word is a unit
        // ("500g flour"); "7up" stays a name.
        if (end > 0 && !rest.isEmpty() && rest.at(0) != kBlank && !known(IngredientLineParser::word(rest, 1))
            && !known(IngredientLineParser::word(rest, 1) + kBlank + IngredientLineParser::word(rest, 2)))
            end = 0;
        if (end > 0) {
            p.quantity = sizeAsWritten ? line.left(end).trimmed()
                                       : sizeUnit.isEmpty() ? leading.text : leading.text + kBlank + sizeUnit;
            // The one blank that parts the quantity from the next word; a second one
            // leaves an empty word, as between any two words.
            if (rest.startsWith(kBlank))
                rest.remove(0, 1);
            auto word = [&rest](int n) { return IngredientLineParser::word(rest, n); };
            auto drop = [&rest](int n) { rest = rest.section(kBlank, n); };
            auto isUnit = [&known](const QString &w) {
                return !w.isEmpty() && (IngredientLineWords::isAmountWord(w) || known(w));
            };
            // A size's unit with no unit after it is the line's unit ("g" of "3 150 g chicken
            // breasts", stored "3 x 150" g), as the editor's Amount takes its last word; only
            // a unit or the packages counted after it ("2 400 g cans") make it the size's.
            if (!sizeUnit.isEmpty() && !isUnit(word(1)) && !PackageWords::isPackageWord(word(1))) {
                p.quantity.chop(sizeUnit.size());
                p.quantity = p.quantity.trimmed();
                rest.prepend(sizeUnit + kBlank);
            }
            // A sign between the amount and the name ("6 : apples", "2 – eggs") parts them
            // and is a word of neither.
            if (IngredientLineWords::isPartingSign(word(1)) && !word(2).isEmpty()
                && !RecipeScaling::startsWithNumber(word(2)))
                drop(1);
            // The word that links an amount to its unit ("1/4 de cucharadita de sal").
            if (IngredientLineWords::isLinkWord(word(1)) && isUnit(word(2)) && !word(3).isEmpty())
                drop(1);
            // A word that sizes the unit is the amount's: "2 heaping tablespoons cocoa",
            // "2 large cans tomatoes".
            if (AmountGrammar::isUnitModifier(word(1)) && isUnit(word(2)) && !word(3).isEmpty()) {
                p.quantity += kBlank + word(1);
                drop(1);
            }
            // A second number after the amount that the rule did not take as a count of
            // packages is a size of the thing (a length, "2 12 inch crusts"; "3 125g
            // pots"): the line's note, never multiplied into the amount.
            // A count and the size of its packages with a decimal comma ("2 14,5 oz cans",
            // "2 1,5 l bottles"): the size is one number, as the rule reads "14.5", and the
            // packages are counted, never a name "14" with "5 oz cans" as its preparation.
            const AmountNumber size = AmountNumber::decimalAt(word(1), 0);
            // Before anything else the size is the line's note ("1 1,5 kg chicken"), as
            // with a decimal point.
            if (size.decimalComma && size.end == word(1).size() && p.quantity == leading.text
                && AppCore::isDecimalNumber(p.quantity) && known(word(2))) {
                if (PackageWords::isPackageWord(word(3))) {
                    p.quantity += QStringLiteral(" x ") + word(1) + kBlank + word(2);
                } else {
                    p.note = word(1) + kBlank + word(2);
                }
                drop(2);
            } else if (runInUnitAt(word(1), known) > 0) {
                p.note = word(1);
                drop(1);
            } else if (IngredientLineParser::isNumericWord(word(1)) && !word(1).startsWith(QLatin1Char('+'))
                       && (IngredientLineWords::isLengthUnit(word(2)) || isUnit(word(2)))) {
                p.note = word(1) + kBlank + word(2);
                drop(2);
            }
            // A unit of two words ("14 fl oz coconut milk") is one unit.
            const int unitWords = !known(word(1)) && !word(2).isEmpty() && known(word(1) + kBlank + word(2)) ? 2 : 1;
            p.unit = rest.section(kBlank, 0, unitWords - 1).trimmed();
            // The ingredient is what follows the unit; an amount alone ("3",
            // "2 1/2", "about 2 cups", "juice of 2") names none: its words for "about"
            // or a part are the amount's, never a name.
            p.ingredient = rest.section(kBlank, unitWords).trimmed();
            // A sign between the unit and the name ("1 Tbsp - Sun Dried Tomato Oil") is no
            // word of the name.
            if (IngredientLineWords::isPartingSign(IngredientLineParser::word(p.ingredient, 1))
                && p.ingredient.contains(kBlank))
                p.ingredient = p.ingredient.section(kBlank, 1).trimmed();
        }
    }
    if (end > 0)
        return;
    if (amountWord.isEmpty() && readAmountAfterName(line, known, p))
        return;
    if (amountWord.isEmpty() && readAmountAfterComma(line, known, p))
        return;

    p.unit.clear();
    QString phrase;
    const qsizetype taste = line.indexOf(QStringLiteral(" to taste"), 0, Qt::CaseInsensitive);
    const qsizetype other = taste >= 0 ? -1 : IngredientLineWords::toTastePhrase(line, &phrase);
    const qsizetype tasteAt = taste >= 0 ? taste : other;
    if (tasteAt >= 0 && amountWord.isEmpty()) {
        // An amount after the name, and the cook's leave to change it: "Garlic 3 cloves or
        // to taste".
        if (const AmountGrammar::AfterName named = AmountGrammar::amountBeforeTastePhrase(line, tasteAt, units);
            named.found) {
            p = {};
            setAfterName(p, named);
            return;
        }
    }
    if (taste >= 0) {
        IngredientLineWords::ToTaste t = IngredientLineWords::splitToTaste(line, taste);
        p.ingredient = t.name;
        p.preparation = t.preparation;
    } else if (other >= 0) {
        static const QString trailing = TextEdges::kBlanks.toString() + QStringLiteral(",;");
        p.ingredient = line.left(other);
        p.ingredient = TextEdges::without(p.ingredient, {}, trailing);
        p.preparation = phrase;
    } else {
        p.ingredient = line;
    }
    // A first word that is no amount is part of the ingredient, not its amount
    // ("paprika", "fresh parsley, chopped"); an amount word stays the quantity.
    if (amountWord.isEmpty())
        p.quantity.clear();
}

// A quantity the page wrote beside the name, which no dictionary entry should carry:
// an alternative or an addition ("onion or 2 shallots", "butter plus 3/4 cup"), a
// preparation that holds a number ("lime cut into 6 wedges"), a second measure ("calf's
// liver 225g each", "10fl oz fish stock"). The name keeps its words before it; the
// alternative and the measure go whole into the line's notes, the preparation into the
// preparation, so nothing the page said is lost. Where the words before an alternative
// name nothing alone ("green" of "1 green and 1 red bell pepper", "4 small or 2 large
// bananas"), the name is completed from the alternative's ("green bell pepper",
// "bananas"); where even that names nothing, the line names no ingredient and the cook
// is told of it as written. A number of the name's own ("2% milk", "00 flour", "7-Up")
// stays.
// A range of sizes, or a choice of two, that begins the name after an amount and its unit
// ("1 recipe 11-or 12-inch All-Butter Tart Crust": one recipe of the crust, made 11 or 12
// inches wide): the size of what the unit measures, never a word of the name. It goes to
// the line's notes, its join given the blank a dash leaves before it ("11- or 12-inch").
// Without a unit ("One 4- to 5-pound chicken") the size stays what the count counts.
template<typename Known>
void takeSizeRangeOutOfName(IngredientLineParser::Parts &p, QStringList &notes, const Known &known,
                            const IngredientLineParser::UnitLookup &isKnownUnit)
{
    if (p.isLabel || p.quantity.isEmpty() || p.unit.isEmpty() || !known(p.unit) || p.ingredient.isEmpty())
        return;
    const StructuredAmount read = AmountGrammar::leadingSizeRange(p.ingredient, isKnownUnit);
    if (!read.scalable() || read.terms.size() != 2 || read.end <= 0 || read.end >= p.ingredient.size()
        || p.ingredient.at(read.end) != kBlank)
        return;
    const QString rest = p.ingredient.mid(read.end).trimmed();
    const NameQuantity::UnitLookup units = [&known](const QString &unit) { return known(unit); };
    if (!NameQuantity::isSoundName(rest, units) || NameQuantity::holdsQuantity(rest, units))
        return;
    const QString written = p.ingredient.left(read.end);
    const QString nearEnd = read.terms.first().typed;
    const qsizetype farAt = written.lastIndexOf(read.terms.last().typed);
    if (!written.startsWith(nearEnd) || farAt <= nearEnd.size())
        return;
    QString join = written.mid(nearEnd.size(), farAt - nearEnd.size()).trimmed();
    if (join.size() > 1 && join.startsWith(QLatin1Char('-')))
        join = QStringLiteral("- ") + join.mid(1).trimmed();
    const QString size = join == QLatin1String("-") ? written
        : nearEnd + (join.startsWith(QLatin1Char('-')) ? join : kBlank + join) + kBlank + written.mid(farAt);
    notes.prepend(size);
    p.ingredient = rest;
}

// Whether two words name one package, singular or plural alike ("can" and "cans", "box"
// and "boxes").
bool samePackage(const QString &a, const QString &b)
{
    if (!AmountGrammar::isPackageWord(a) || !AmountGrammar::isPackageWord(b))
        return false;
    const auto stem = [](const QString &w) {
        const QString l = w.toLower();
        return l.endsWith(QLatin1String("es")) && AmountGrammar::isPluralPackageWord(l) && !AmountGrammar::isPackageWord(l.chopped(1))
            ? l.chopped(2)
            : AmountGrammar::isPluralPackageWord(l) ? l.chopped(1) : l;
    };
    return stem(a) == stem(b);
}

template<typename Known>
void takeQuantityOutOfName(IngredientLineParser::Parts &p, QStringList &notes, const Known &known,
                           const IngredientLineParser::UnitLookup &isKnownUnit,
                           const IngredientLineParser::NameLookup &isKnownName)
{
    const NameQuantity::UnitLookup units = [&known](const QString &unit) { return known(unit); };
    if (p.isLabel || p.ingredient.isEmpty() || (isKnownName && isKnownName(p.ingredient))
        || !NameQuantity::holdsQuantity(p.ingredient, units))
        return;
    static const QString nameEnd = TextEdges::kBlanks.toString() + QStringLiteral(",;:-\u2013\u2014/(");
    static const QString noteLead = TextEdges::kBlanks.toString() + QStringLiteral("(");
    static const QString noteEnd = TextEdges::kBlanks.toString() + QStringLiteral(",;");
    auto note = [&notes](QString text) {
        text = TextEdges::without(text, noteLead, noteEnd);
        if (!text.isEmpty())
            notes << text;
    };
    if (const qsizetype length = NameQuantity::leadingMeasureLength(p.ingredient, units); length > 0) {
        QString rest = p.ingredient.mid(length).trimmed();
        // "10g/ baby capers": the slash parted the measure from the name.
        while (rest.startsWith(QLatin1Char('/')))
            rest = rest.mid(1).trimmed();
        // "2 cans 11 oz cans mandarin oranges", "1 bottle 750ML of red wine": the size of
        // each package the line counts, the package said again after it or linked to the
        // name, are no words of the name.
        if (const QString first = IngredientLineParser::word(rest, 1);
            AmountGrammar::isPackageWord(p.unit)
            && (AmountGrammar::isLinkWord(first) || samePackage(first, p.unit)))
            rest = rest.mid(first.size()).trimmed();
        if (NameQuantity::isSoundName(rest, units)) {
            note(p.ingredient.left(length));
            p.ingredient = rest;
        }
    }
    for (int round = 0; round < 3 && NameQuantity::holdsQuantity(p.ingredient, units); ++round) {
        const qsizetype joined = NameQuantity::joinedAmountAt(p.ingredient, units);
        const qsizetype prepared = NameQuantity::numberedPreparationAt(p.ingredient, units);
        const qsizetype measured = NameQuantity::measureAt(p.ingredient, units);
        // The first of them that leaves a name before it; an alternative may complete
        // its name from the alternative's.
        QList<qsizetype> found;
        for (const qsizetype at : {joined, prepared, measured})
            if (at >= 0)
                found << at;
        std::sort(found.begin(), found.end());
        bool taken = false;
        for (const qsizetype at : found) {
            QString before = p.ingredient.left(at);
            before = TextEdges::without(before, {}, nameEnd);
            QString after = p.ingredient.mid(at).trimmed();
            // The words for "about" before the measure are the measure's, as the grammar
            // reads them, with the word that links them to the name ("pesce spada di circa
            // 200 g l'una"): never the name's last words.
            for (qsizetype words = 3; words >= 1; --words) {
                const QStringList w = before.split(kBlank, Qt::SkipEmptyParts);
                if (w.size() <= words)
                    continue;
                const QString lead = w.mid(w.size() - words).join(kBlank);
                const StructuredAmount read = AmountGrammar::readLine(lead + kBlank + after);
                if (!read.scalable() || read.before.trimmed() != lead || !read.partOf.isEmpty())
                    continue;
                qsizetype keep = w.size() - words;
                if (keep > 1 && AmountGrammar::isLinkWord(w.at(keep - 1)))
                    --keep;
                after = w.mid(keep).join(kBlank) + kBlank + after;
                before = w.mid(0, keep).join(kBlank);
                break;
            }
            // A size before the name ("A 2-inch piece", "4- to 5-pound") is read elsewhere.
            if (NameQuantity::holdsQuantity(before, units))
                return;
            // A purpose before a colon ("To flavor the sauce: a small carrot") is no name.
            const bool sound = NameQuantity::isSoundName(before, units) && !AmountGrammar::beginsWithPurpose(before);
            if (at != joined && !sound)
                continue;
            taken = true;
            if (at == prepared) {
                p.ingredient = before;
                p.preparation = p.preparation.isEmpty() ? after : after + QStringLiteral(", ") + p.preparation;
                break;
            }
            // Words of an amount the reader left ("tablespoons/ about") are no part of
            // any name: the line stays as it was read.
            const QStringList beforeWords = before.split(kBlank, Qt::SkipEmptyParts);
            if (!sound && !std::all_of(beforeWords.cbegin(), beforeWords.cend(),
                                       [](const QString &w) { return NameChoice::isDescribingWord(w); }))
                return;
            if (!sound) {
                // The alternative's name, without its joining word and the words that only
                // tell its size, or, after words that tell what the first is like
                // ("fresh", "green"), all that tell what it is like; "whole" of "whole
                // wheat" is the name's.
                const QString alternative = after.mid(AmountGrammar::alternativeLeadLength(after));
                QString tail = IngredientLineParser::parse(alternative, isKnownUnit, isKnownName).ingredient;
                auto strips = [&before](const QString &word) {
                    return before.isEmpty() ? NameQuantity::isSizeWord(word)
                                            : NameChoice::isDescribingWord(word)
                            && word.compare(QLatin1String("whole"), Qt::CaseInsensitive) != 0;
                };
                static const QStringList joins{QStringLiteral("or"), QStringLiteral("and"), QStringLiteral("&")};
                while (!tail.isEmpty() && strips(IngredientLineParser::word(tail, 1))
                       && !joins.contains(IngredientLineParser::word(tail, 2), Qt::CaseInsensitive))
                    tail = tail.section(kBlank, 1).trimmed();
                const QString name = (before + kBlank + tail).trimmed();
                if (tail.isEmpty() || !NameQuantity::isSoundName(tail, units) || NameQuantity::holdsQuantity(name, units)) {
                    p.ingredient.clear();
                    return;
                }
                before = name;
            }
            p.ingredient = before;
            // A number that ended the name, its unit in brackets ("beer 250 (mL)").
            if (IngredientLineWords::isNumberWord(after) && !p.preparation.isEmpty() && known(p.preparation)) {
                note(after + kBlank + p.preparation);
                p.preparation.clear();
            } else {
                note(after);
            }
            break;
        }
        if (!taken)
            return;
    }
}

// A line that begins with a name and a colon and then what it is made of: "Bouquet
// garni: 3 rosemary sprigs, 3 thyme sprigs, and 3 oregano sprigs", "Egg wash: 1 egg
// yolk mixed with 1 tablespoon water". The name is the thing; what it is made of goes
// whole into the line's notes. "Optional: 1 tomato" is the line after the colon,
// optional. False for any other line.
bool readNameBeforeMakings(const QString &line, const IngredientLineParser::UnitLookup &isKnownUnit,
                           const IngredientLineParser::NameLookup &isKnownName, IngredientLineParser::Parts &p)
{
    // The name and its colon; what follows must begin as an amount does.
    const AmountGrammar::NameAndMakings named = AmountGrammar::nameAndMakings(line);
    if (!named.found || !AmountGrammar::beginsAsAmount(named.makings))
        return false;
    const QString head = named.name.trimmed();
    // What the line is for ("To flavor the sauce:") is its preparation, as is "Optional".
    if (AmountGrammar::beginsWithPurposeOrOptional(head)) {
        p = IngredientLineParser::parse(named.makings, isKnownUnit, isKnownName);
        if (p.isLabel || p.ingredient.isEmpty())
            return false;
        const QString why = head.compare(QLatin1String("optional"), Qt::CaseInsensitive) == 0 ? head.toLower() : head;
        p.preparation = p.preparation.isEmpty() ? why : p.preparation + QStringLiteral(", ") + why;
        return true;
    }
    if (!named.makings.front().isDigit() && !AmountNumber::isFractionCharacter(named.makings.front()))
        return false;
    if (head.split(kBlank, Qt::SkipEmptyParts).size() > 3 || !AmountGrammar::holdsMadeOfWord(named.makings))
        return false;
    p.ingredient = head;
    p.note = named.makings.trimmed();
    return true;
}

} // namespace

QString IngredientLineParser::Parts::amount() const
{
    const QString qty = quantity.trimmed();
    const QString u = unit.trimmed();
    return u.isEmpty() ? qty : qty + kBlank + u;
}

QString IngredientLineParser::noteLine(const Parts &parts)
{
    if (parts.note.isEmpty())
        return QString();
    return parts.ingredient.isEmpty() ? parts.note : parts.ingredient + QStringLiteral(": ") + parts.note;
}

IngredientLineParser::Parts IngredientLineParser::parse(const QString &line)
{
    return parse(
        line,
        [](const QString &unit) { return globals::theMeasurements && globals::theMeasurements->contains(unit) >= 0; },
        [](const QString &name) { return globals::theIngredients && globals::theIngredients->contains(name) >= 0; });
}

namespace {

IngredientLineParser::Parts parseLine(const QString &input, const IngredientLineParser::UnitLookup &isKnownUnit,
                                      const IngredientLineParser::NameLookup &isKnownName, bool unitPhrases,
                                      bool *phrased);

// A name that says what it was cut from ("Kernels cut from 3 ears of fresh corn"): the
// name, and how it was had as its preparation.
void withPreparationCutFrom(IngredientLineParser::Parts &p)
{
    const qsizetype cut = AmountGrammar::cutFromAt(p.ingredient);
    if (cut < 0)
        return;
    const QString how = p.ingredient.mid(cut + 1).trimmed();
    p.ingredient = p.ingredient.left(cut).trimmed();
    p.preparation = p.preparation.isEmpty() ? how : how + QStringLiteral(", ") + p.preparation;
}

// A second measure as pages mistype it, mended to the form withoutSecondMeasure reads
// ("110ml/4fl oz) red wine", "10g/ baby capers", "15ml-1 tbsp"); one without its unit
// ("50g/1-3/4 cornflour") goes to the note as written.
template<typename Known>
QString withSecondMeasureMended(const QString &input, const Known &known, QStringList *notes)
{
    const AmountGrammar::SecondMeasure m
        = AmountGrammar::secondMeasureMended(input, [&known](const QString &unit) { return known(unit); });
    if (!m.note.isEmpty())
        *notes << m.note;
    return m.line;
}

// A word before a line's amount that is no word of it: the "or" of an alternative to
// the line before ("OR one 13-ounce can tomatillos") stays before the amount, as the
// page wrote it; a label ("Optional: 1 tsp cornstarch") is the preparation's. None when
// the rest of the line reads with no amount.
std::optional<IngredientLineParser::Parts> readAfterLeadingWord(const QString &line,
                                                                 const IngredientLineParser::UnitLookup &isKnownUnit,
                                                                 const IngredientLineParser::NameLookup &isKnownName,
                                                                 bool unitPhrases)
{
    const AmountGrammar::LeadingWord lead = AmountGrammar::leadingWord(line);
    if (lead.kind == AmountGrammar::LeadingWord::Kind::None)
        return std::nullopt;
    IngredientLineParser::Parts p = parseLine(line.mid(lead.end), isKnownUnit, isKnownName, unitPhrases, nullptr);
    if (p.isLabel || !RecipeScaling::startsWithNumber(p.quantity) || p.ingredient.isEmpty())
        return std::nullopt;
    if (lead.kind == AmountGrammar::LeadingWord::Kind::Or) {
        p.quantity = lead.words + kBlank + p.quantity;
    } else if (lead.kind == AmountGrammar::LeadingWord::Kind::How) {
        // How it is had, before the amount ("Lightly packed 1/2 cup almonds", "Baked
        // 9-inch pastry shell"): the preparation, when the amount stands right after.
        // Words of the amount's own ("Heaped 1/2 cup") stay the amount's.
        if (!RecipeScaling::startsWithNumber(IngredientLineParser::withPlainFractions(line.mid(lead.end)))
            || IngredientLineWords::isAmountLead(lead.words))
            return std::nullopt;
        const QString how = lead.words.toLower();
        p.preparation = p.preparation.isEmpty() ? how : how + QStringLiteral(", ") + p.preparation;
    } else {
        const QString optional = QStringLiteral("optional");
        p.preparation = p.preparation.isEmpty() ? optional : optional + QStringLiteral(", ") + p.preparation;
    }
    return p;
}

// What a bracket holds when it is an amount alone ("250 g", "about 1/2 cup", "at least
// 10"), read as the line's amount would be; otherwise the bracket read as a line.
IngredientLineParser::Parts amountInBrackets(const QString &text, const IngredientLineParser::UnitLookup &isKnownUnit,
                                             const IngredientLineParser::NameLookup &isKnownName)
{
    IngredientLineParser::Parts inner = IngredientLineParser::parse(text, isKnownUnit, isKnownName);
    if (!inner.quantity.isEmpty() && inner.ingredient.isEmpty())
        return inner;
    // What the thing weighs is its amount ("tuna steak (weighing about 500g)").
    if (const qsizetype weighed = AmountGrammar::weighingEnd(text); weighed > 0) {
        IngredientLineParser::Parts weight = amountInBrackets(text.mid(weighed), isKnownUnit, isKnownName);
        return weight.ingredient.isEmpty() ? weight : inner;
    }
    const QString lead = RecipeScaling::amountParts(text).before;
    if (lead.isEmpty() || !IngredientLineWords::isAmountLead(lead) || endsInPartLink(lead))
        return inner;
    IngredientLineParser::Parts rest = IngredientLineParser::parse(text.mid(lead.size()), isKnownUnit, isKnownName);
    if (rest.isLabel || !RecipeScaling::startsWithNumber(rest.quantity))
        return inner;
    rest.quantity = lead + rest.quantity;
    return rest;
}

// A line that says how much in words ("A bunch of parsley", "A good cup mozzarella")
// and measures it in brackets ("(1/2 cup)", "(about 4 ounces)", "(at least 10)"): the
// measure is the amount, the words the note. A count the page writes in figures keeps
// its place ("1 cup (2 sticks) butter").
void measureInBracketsFirst(IngredientLineParser::Parts &p, QStringList &notes, const QString &line,
                            const IngredientLineParser::UnitLookup &isKnownUnit,
                            const IngredientLineParser::NameLookup &isKnownName)
{
    const qsizetype article = AmountGrammar::articleEnd(line);
    if (article <= 0 || p.ingredient.isEmpty()
        || (!p.quantity.startsWith(QLatin1String("1 ")) && p.quantity != QLatin1String("1")))
        return;
    // One measure only: of two, which is meant is not said.
    if (notes.size() != 1 || notes.constFirst().contains(QLatin1Char('(')) || notes.constFirst().contains(QLatin1Char('[')))
        return;
    const IngredientLineParser::Parts inner = amountInBrackets(notes.constFirst(), isKnownUnit, isKnownName);
    // A length is the size of a piece, no amount of it.
    if (inner.isLabel || inner.quantity.isEmpty() || !inner.ingredient.isEmpty() || !inner.note.isEmpty()
        || !inner.preparation.isEmpty() || IngredientLineWords::isLengthUnit(inner.unit))
        return;
    // The amount in words as the page wrote it: "a bunch", "A good cup".
    QString words = p.amount();
    words.replace(0, 1, line.left(article - 1));
    notes[0] = words;
    p.quantity = inner.quantity;
    p.unit = inner.unit;
}

// The line as the amount grammar reads it, with the units the line reader knows.
StructuredAmount grammarReading(const QString &line, const IngredientLineParser::UnitLookup &isKnownUnit)
{
    return AmountGrammar::readLine(line, isKnownUnit ? AmountGrammar::UnitLookup(isKnownUnit) : AmountGrammar::UnitLookup());
}

// A line whose portion's size follows the name, as the grammar reads it ("4 Schnitzel à
// 150 g", "3 onions ca. 150 g"): its parts set. False for any other line.
bool readPortionAfterName(const QString &line, const IngredientLineParser::UnitLookup &isKnownUnit,
                          IngredientLineParser::Parts &p)
{
    const AmountGrammar::AfterName read = AmountGrammar::portionAfterName(
        line, isKnownUnit ? AmountGrammar::UnitLookup(isKnownUnit) : AmountGrammar::UnitLookup());
    if (!read.found)
        return false;
    p.ingredient = read.name;
    p.quantity = read.quantity;
    if (read.unit.isEmpty())
        p.note = read.note;
    else
        p.unit = read.unit;
    return true;
}

// A count of pieces or packages, each of a size that is no amount of them, as the grammar
// reads a count of a size. The count is the amount; the words after the size read as a
// line that begins with the count. Nothing for any other line.
// - A fraction of a length joined to its unit before the plural of the pieces ("8 1/2-inch
//   slices baguette", "10 1/2-inch cubes cheese": eight slices, each half an inch), and a
//   count times the thickness of each piece ("4 x 5mm/1/4 in slices emmental cheese"): the
//   size goes whole into the line's note, its numbers written as the line's are. Before
//   one piece ("1 1/2-inch piece ginger") the grammar reads one piece of 1 1/2 inches.
// - A fraction of a weight or a volume so joined before packages ("2 1/4-ounce packets
//   yeast": two packets of a quarter ounce): the size stays with its count in brackets, as
//   a count of packages of a size is stored, the package word the unit.
// - A size counted by a times sign and joined to its word by a dash ("2 x 14-ounce cans",
//   "1 x 1-inch piece"; "1 x 6-bone rack", where the word is no unit and the grammar reads
//   the count and the number): the count and the size as a count of sizes is stored, no
//   sign ("2 14-ounce"), but for a size in a mixed number ("2 x 1-1/2-inch"). A size in a fraction keeps the sign and stands apart from its
//   unit ("2 x 3/4" pound), where a count and a fraction would make a mixed number; before
//   a word that is no unit it is no size read here.
std::optional<IngredientLineParser::Parts> readCountOfSizedPieces(const QString &line,
                                                                  const IngredientLineParser::UnitLookup &isKnownUnit,
                                                                  const IngredientLineParser::NameLookup &isKnownName,
                                                                  bool unitPhrases, bool *phrased)
{
    if (line.isEmpty() || !AmountNumber::isDigit(line.at(0)))
        return std::nullopt;
    const StructuredAmount read = grammarReading(line, isKnownUnit);
    if (!read.countOfSize || !read.countWritten || read.asWritten || read.terms.size() != 1 || !read.before.isEmpty()
        || read.size.typed.isEmpty())
        return std::nullopt;
    const StructuredAmount::Term &count = read.terms.first();
    const QString sign = count.joinTyped.trimmed();
    // A part of one piece, or pieces and a part, are counted only by a times sign ("1/2 x
    // 1-1/2-inch piece ginger": half a piece of an inch and a half; "1-3/4 x" at 7/2).
    const bool inDigits
        = std::all_of(count.typed.cbegin(), count.typed.cend(), [](QChar c) { return AmountNumber::isDigit(c); });
    const bool partOfOne = sign.size() == 1 && !inDigits
        && std::all_of(count.typed.cbegin(), count.typed.cend(), [](QChar c) {
               return AmountNumber::isDigit(c) || c == QLatin1Char('/') || c == QLatin1Char('-')
                   || AmountNumber::isFractionCharacter(c);
           });
    if (!line.startsWith(count.typed) || (!inDigits && !partOfOne))
        return std::nullopt;
    const QString countRead = IngredientLineParser::withPlainFractions(count.typed);
    const qsizetype sizeAt = count.typed.size() + count.joinTyped.size();
    const bool length = IngredientLineWords::isLengthUnit(read.size.unit);
    const auto isKnown = [&isKnownUnit](const QString &unit) { return !unit.isEmpty() && isKnownUnit && isKnownUnit(unit); };
    enum class Size { None, Note, Bracket, Dash, Apart } kind = Size::None;
    qsizetype end = read.end;
    QString word = read.size.unit;
    if (sign.size() == 1 && !read.sizeJoinedByDash && length) {
        kind = Size::Note; // a thickness
    } else if (sign.isEmpty() && read.sizeJoinedByDash && !read.sizeTyped.startsWith(QLatin1Char('('))
               && read.size.value.numerator < read.size.value.denominator && end < line.size()
               && AmountGrammar::pluralPackageAhead(line.mid(end + 1))) {
        kind = length ? Size::Note : Size::Bracket;
    } else if (sign.size() == 1 && line.mid(sizeAt).startsWith(read.size.typed)) {
        if (!read.sizeJoinedByDash) {
            // The word the grammar knows no unit of, run on from the number by a dash.
            end = sizeAt + read.size.typed.size();
            if (read.sizeTyped != read.size.typed || end + 1 >= line.size() || line.at(end) != QLatin1Char('-')
                || !line.at(end + 1).isLetter())
                return std::nullopt;
            qsizetype wordEnd = end + 1;
            while (wordEnd < line.size() && line.at(wordEnd).isLetter())
                ++wordEnd;
            word = line.mid(end + 1, wordEnd - end - 1);
            end = wordEnd;
        } else if (!line.mid(sizeAt).startsWith(read.sizeTyped)) {
            return std::nullopt;
        }
        const QString plain = IngredientLineParser::withPlainFractions(read.size.typed);
        const bool bareFraction = plain.contains(QLatin1Char('/')) && !plain.contains(QLatin1Char('-'))
            && !plain.contains(kBlank);
        kind = !bareFraction ? Size::Dash : isKnown(word) ? Size::Apart : Size::None;
        // The words run on from the unit are the size's ("1 x 1-inch-thick" piece).
        while (kind == Size::Dash && end + 1 < line.size() && line.at(end) == QLatin1Char('-')
               && line.at(end + 1).isLetter()) {
            qsizetype wordEnd = end + 1;
            while (wordEnd < line.size() && line.at(wordEnd).isLetter())
                ++wordEnd;
            word += line.mid(end, wordEnd - end);
            end = wordEnd;
        }
    }
    // A part of one counts a size joined to its word; before a length apart from its
    // number ("1/2 x 2.5 cm piece") the count and the size read as they did.
    if (partOfOne && kind == Size::Note)
        return std::nullopt;
    // A comma after a size counted by a times sign stays before the words after it.
    const bool comma = kind == Size::Dash && end < line.size() && line.at(end) == QLatin1Char(',');
    if (kind == Size::None || end >= line.size() || (line.at(end) != kBlank && !comma))
        return std::nullopt;
    const QString size = line.mid(sizeAt, end - sizeAt).trimmed();
    if (!size.startsWith(read.sizeTyped) && kind != Size::Apart)
        return std::nullopt;
    IngredientLineParser::Parts p
        = parseLine(countRead + (comma ? line.mid(end) : kBlank + line.mid(end + 1).trimmed()), isKnownUnit,
                    isKnownName, unitPhrases, phrased);
    if (p.isLabel || p.quantity != countRead)
        return std::nullopt;
    const QString number = IngredientLineParser::withPlainFractions(read.size.typed);
    switch (kind) {
    case Size::Note: {
        const QString written = IngredientLineParser::withPlainFractions(size);
        p.note = p.note.isEmpty() ? written : written + QStringLiteral("; ") + p.note;
        break;
    }
    case Size::Bracket: {
        p.quantity += QStringLiteral(" (") + size + QLatin1Char(')');
        // The packages counted are the unit, as the editor's Amount takes them typed.
        const QString package = IngredientLineParser::word(p.ingredient, 1);
        if (p.unit.isEmpty() && PackageWords::isPackageWord(package) && p.ingredient.size() > package.size()) {
            p.unit = package;
            p.ingredient = p.ingredient.mid(package.size()).trimmed();
        }
        break;
    }
    case Size::Dash: {
        // A size whose number is no whole one keeps the sign: "2 1-1/2-inch" would run the
        // count into it.
        fractionClass value = read.size.value;
        value.reduce();
        p.quantity += (value.denominator != 1 || partOfOne ? QStringLiteral(" x ") : QString(kBlank)) + number
            + QLatin1Char('-') + word;
        break;
    }
    case Size::Apart:
        p.quantity += QStringLiteral(" x ") + number;
        // The size's unit is the line's, but before the packages it sizes ("2 x 3/4
        // pound" packages).
        if (p.unit.isEmpty())
            p.unit = word;
        else
            p.quantity += kBlank + word;
        break;
    case Size::None:
        break;
    }
    return p;
}

// A line that begins with an article, a word that sizes a unit and the unit, as the
// grammar reads it ("A good cup mozzarella", "a large handful of basil"): one of that
// unit, the sizing word the amount's ("1 good" cup); the unit and the words after it read
// as a line that begins with the one. A measure in brackets after it is the amount, the
// words the note ("A good cup (about 4 ounces) mozzarella"), as for any amount in words.
// Nothing for any other line.
std::optional<IngredientLineParser::Parts> readSizedUnitArticle(const QString &line,
                                                                const IngredientLineParser::UnitLookup &isKnownUnit,
                                                                const IngredientLineParser::NameLookup &isKnownName,
                                                                bool unitPhrases, bool *phrased)
{
    if (line.isEmpty() || !line.at(0).isLetter())
        return std::nullopt;
    const StructuredAmount read = grammarReading(line, isKnownUnit);
    if (read.asWritten || !read.before.isEmpty() || read.terms.size() != 1 || !read.terms.first().countWord)
        return std::nullopt;
    const QString article = read.terms.first().typed;
    // The article reads up to the unit, which it only looks at; the sizing word stands
    // between them.
    const QString sizing = line.mid(article.size(), read.end - article.size()).trimmed();
    if (read.terms.first().unit.isEmpty() || !line.mid(read.end).startsWith(read.terms.first().unit)
        || !line.startsWith(article) || line.size() <= article.size() || line.at(article.size()) != kBlank
        || sizing.isEmpty() || !sizing.at(0).isLetter())
        return std::nullopt;
    const QString one = QStringLiteral("1");
    IngredientLineParser::Parts p
        = parseLine(one + kBlank + line.mid(read.end), isKnownUnit, isKnownName, unitPhrases, phrased);
    if (p.isLabel || p.quantity != one)
        return std::nullopt;
    p.quantity += kBlank + sizing;
    QStringList notes;
    if (!p.note.isEmpty())
        notes << p.note;
    measureInBracketsFirst(p, notes, line, isKnownUnit, isKnownName);
    p.note = notes.join(QStringLiteral("; "));
    return p;
}

// A unit a page ran into the name after the amount, the blank between them lost ("1
// tablespooncream cheese", "3 cupswater", "1/2 cup + 2 tablespoonsgranulated sugar"):
// the blank put back. Only where the word begins with a unit the dictionary holds, of
// three letters or more, and the rest begins a name the ingredients dictionary holds
// ("cream cheese"): "canned", "cantaloupe", "gramos" and "pinches" stay whole.
QString withUnitApartFromName(const QString &line, const IngredientLineParser::UnitLookup &isKnownUnit,
                              const IngredientLineParser::NameLookup &isKnownName)
{
    if (!isKnownUnit || !isKnownName)
        return line;
    const QStringList words = line.split(kBlank);
    bool number = false;
    for (qsizetype w = 0; w < words.size(); ++w) {
        const QString &word = words.at(w);
        if (word.isEmpty())
            continue;
        const bool numeric = std::all_of(word.cbegin(), word.cend(), [](QChar c) {
            return AmountNumber::isDigit(c) || AmountNumber::isFractionCharacter(c) || c == QLatin1Char('/')
                || c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('-');
        });
        if (numeric) {
            number = true;
            continue;
        }
        if (word == QLatin1String("+") || (number && isKnownUnit(word)))
            continue;
        if (!number || !word.front().isLetter() || isKnownName(word))
            return line;
        for (qsizetype cut = word.size() - 3; cut >= 3; --cut) {
            const QString unit = word.left(cut);
            const QString rest = word.mid(cut);
            if (!rest.front().isLower() || !std::all_of(unit.cbegin(), unit.cend(), [](QChar c) { return c.isLetter(); })
                || !isKnownUnit(unit))
                continue;
            QString name = rest;
            for (qsizetype n = w + 1; n <= w + 4 && n <= words.size(); ++n) {
                QString run = name;
                while (run.endsWith(QLatin1Char(',')) || run.endsWith(QLatin1Char(';')))
                    run.chop(1);
                if (isKnownName(run)) {
                    QStringList apart = words;
                    apart[w] = unit + kBlank + rest;
                    return apart.join(kBlank);
                }
                if (n == words.size() || name.endsWith(QLatin1Char(',')))
                    break;
                name += kBlank + words.at(n);
            }
        }
        return line;
    }
    return line;
}

// The marks a page puts after a name or a preparation to point to its own footnote
// ("dried chives*", "vegetable broth**", "leek (…)*", "softened*") and before the name
// of a line with an amount ("1 cup *oat flour"): no letter of the name, which the
// dictionary would keep with them. They go to the line's note, so that the cook still
// sees the line the page marked. A line that is the footnote itself ("*Not included")
// and marks within a name ("1:1:1* Sugar") stay as written.
void withFootnoteMarksApart(IngredientLineParser::Parts &p)
{
    if (p.isLabel)
        return;
    QString marks;
    const auto takeTrailing = [&marks](QString &text) {
        qsizetype end = text.size();
        while (end > 0 && (text.at(end - 1) == QLatin1Char('*') || text.at(end - 1) == kBlank))
            --end;
        if (!text.mid(end).contains(QLatin1Char('*'))
            || !std::any_of(text.cbegin(), text.cbegin() + end, [](QChar c) { return c.isLetter(); }))
            return;
        if (marks.isEmpty())
            marks = text.mid(end).trimmed();
        text.truncate(end);
    };
    takeTrailing(p.ingredient);
    takeTrailing(p.preparation);
    if (!p.quantity.isEmpty() && p.ingredient.startsWith(QLatin1Char('*'))) {
        qsizetype from = 0;
        while (from < p.ingredient.size() && p.ingredient.at(from) == QLatin1Char('*'))
            ++from;
        if (from < p.ingredient.size() && p.ingredient.at(from).isLetter()) {
            if (marks.isEmpty())
                marks = p.ingredient.left(from);
            p.ingredient.remove(0, from);
        }
    }
    if (!marks.isEmpty())
        p.note = p.note.isEmpty() ? marks : p.note + QStringLiteral("; ") + marks;
}

// The part of the thing a count counts, written before the count ("Zest of 1" lemon,
// "Juice of 1/2" lime), as the grammar reads it: the line's preparation ("zest"), the
// count alone its amount.
void withPartAsPreparation(IngredientLineParser::Parts &p)
{
    if (p.quantity.isEmpty() || p.ingredient.isEmpty())
        return;
    const StructuredAmount read = AmountGrammar::read(p.quantity);
    if (read.partOf.isEmpty() || !read.before.trimmed().endsWith(read.partOf.trimmed())
        || !read.before.trimmed().startsWith(read.partOf.trimmed()) || !p.quantity.startsWith(read.before))
        return;
    p.quantity = p.quantity.mid(read.before.size()).trimmed();
    const QString part = read.partOf.section(kBlank, -2, -2, QString::SectionSkipEmpty).toLower();
    p.preparation = p.preparation.isEmpty() ? part : part + QStringLiteral(", ") + p.preparation;
}

// One line read, its units written in several words read as the one word of the unit
// (`unitPhrases`), `phrased` set when the line held one.
IngredientLineParser::Parts parseLine(const QString &input, const IngredientLineParser::UnitLookup &isKnownUnit,
                                      const IngredientLineParser::NameLookup &isKnownName, bool unitPhrases,
                                      bool *phrased)
{
    using Parts = IngredientLineParser::Parts;
    auto known = [&isKnownUnit](const QString &unit) { return !unit.isEmpty() && isKnownUnit && isKnownUnit(unit); };
    Parts p;
    QString line = ControlCharacters::withoutInvisibleEnds(input).trimmed();
    line.remove(0, ListGlyphs::prefixLength(line));
    // A page's no-break space copied as its entity is the space it stands for.
    line.replace(QStringLiteral("&nbsp;"), QStringLiteral("\u00A0"), Qt::CaseInsensitive);
    // Pages keep a number and its unit together with a no-break space ("2&nbsp;cups" as a
    // character, or the narrow one of "250 g"): it parts words as a blank does.
    for (const char16_t noBreak : {u'\u00A0', u'\u2007', u'\u202F', u'\u2009', u'\u200A'})
        line.replace(QChar(noBreak), kBlank);
    line = IngredientLineWords::withTastePhraseAfterName(line.trimmed());
    // A count's size run apart from its dash ("1 15.5 -Ounce Can") reads as run in.
    line = AmountGrammar::withCountedSizeJoined(line, known);

    // A heading within the list ("Frosting:"); "For 2 people:" is an ingredient line.
    if (line.endsWith(QLatin1Char(':')) && IngredientLineParser::containsNoNumbers(line)) {
        p.isLabel = true;
        p.label = line;
        return p;
    }
    if (readPortionAfterName(line, isKnownUnit, p))
        return finished(p, known);
    if (readNameBeforeMakings(line, isKnownUnit, isKnownName, p))
        return p;
    if (const auto after = readAfterLeadingWord(line, isKnownUnit, isKnownName, unitPhrases))
        return *after;

    // A count of nought before words, as the grammar reads it ("0 ízlés szerint Só", a
    // page's way of saying "to taste"), is no amount and no word of a name: it goes, but
    // where the ingredients dictionary holds the line as a name. A phrase for "to taste"
    // that then leads the line follows the name, where it is read.
    if (const StructuredAmount read = grammarReading(line, isKnownUnit);
        read.nought && read.before.isEmpty() && !(isKnownName && isKnownName(line)))
        line = IngredientLineWords::withTastePhraseAfterName(line.mid(read.end));

    // "1 peu de noix de muscade", "un peu de sel": a little of it, as the grammar reads
    // the words. The cook measures it by taste: no amount to scale; the words go to the
    // preparation, as "q.b." does.
    if (QString little; const qsizetype name = AmountGrammar::aLittleOfLength(line, &little)) {
        Parts rest = parseLine(line.mid(name), isKnownUnit, isKnownName, unitPhrases, phrased);
        if (!rest.isLabel && rest.quantity.isEmpty() && rest.unit.isEmpty() && !rest.ingredient.isEmpty()) {
            rest.preparation = rest.preparation.isEmpty() ? little : little + QStringLiteral(", ") + rest.preparation;
            return rest;
        }
    }

    // A count of pieces of a size, and an article with a word that sizes a unit, are read
    // from the grammar's count and size.
    if (std::optional<Parts> pieces = readCountOfSizedPieces(line, isKnownUnit, isKnownName, unitPhrases, phrased))
        return *pieces;
    if (std::optional<Parts> sized = readSizedUnitArticle(line, isKnownUnit, isKnownName, unitPhrases, phrased))
        return *sized;

    line = MetricRange::inOneUnit(line);

    line = IngredientLineParser::withPlainFractions(IngredientLineWords::withSizeAfterCount(line));
    line = IngredientLineWords::withoutPluralMarks(line);
    if (unitPhrases) {
        const QString asWords = IngredientLineWords::withUnitPhrasesAsWords(line);
        if (phrased)
            *phrased = asWords != line;
        line = asWords;
    }
    line = IngredientLineWords::withOneUnitForm(line, known);

    // Tabs are blanks; pairs of blanks become one in a single pass (three leave two).
    line.replace(QLatin1Char('\t'), kBlank);
    line.replace(QStringLiteral("  "), QStringLiteral(" "));
    // A count run into its counter before the name ("2count Huevos") is the count.
    if (const qsizetype count = IngredientLineWords::countBeforeCounter(IngredientLineParser::word(line, 1));
        count > 0 && line.contains(kBlank))
        line.remove(count, line.indexOf(kBlank) - count);
    // An amount the line reader takes as the grammar reads it (grammarAmount) is read
    // there, as written.
    if (!grammarAmount(line, known))
        line = AmountGrammar::withLeadingCountRead(line, known, isKnownName);
    line = IngredientLineWords::withCountWords(line, known);
    QString modifier;
    line = IngredientLineUnits::withModifierApart(IngredientLineUnits::withSizesApart(line), known, &modifier);

    const AmountGrammar::Brackets brackets = AmountGrammar::brackets(line, known);
    if (brackets.package) {
        p.quantity = brackets.quantity;
        p.unit = brackets.unit;
        p.ingredient = brackets.line;
    } else {
        QStringList measures;
        const QString line = IngredientLineUnits::withMeasuresAfterSlash(
            IngredientLineUnits::withoutCommaAfterUnit(withSecondMeasureMended(brackets.line, known, &measures), known,
                                                       isKnownName),
            known, &measures);
        readLine(withoutSecondMeasure(line, known, &measures), known, p);
        if (!measures.isEmpty()) {
            if (!p.note.isEmpty())
                measures.prepend(p.note);
            p.note = measures.join(QStringLiteral("; "));
        }
    }
    p = finished(p, known);
    // A count before a name that begins with a number ("6 100 Grand bars"), as the grammar
    // reads it: the count alone is the amount, the number a word of the name. "2 500 g"
    // and "1 000 eggs" keep their thousands.
    if (p.unit.isEmpty() && !p.quantity.isEmpty() && !p.ingredient.isEmpty()) {
        if (const AmountGrammar::NumberedName named = AmountGrammar::countBeforeNumberedName(line, p.quantity, isKnownUnit);
            named.found) {
            p.ingredient = named.number + kBlank + p.ingredient;
            p.quantity = named.count;
        }
    }
    // A second measure after the name of a line that has its amount ("1 cup chopped bok
    // choy 250 mL", "2 tbsp sesame oil 30 mL"): the line's note, never a part of the name.
    if (!p.quantity.isEmpty() && !p.ingredient.isEmpty()) {
        if (const AmountGrammar::MeasureAfterName m = AmountGrammar::metricMeasureAfterName(
                p.ingredient, isKnownUnit ? AmountGrammar::UnitLookup(isKnownUnit) : AmountGrammar::UnitLookup());
            !m.measure.isEmpty()) {
            p.note = p.note.isEmpty() ? m.measure : p.note + QStringLiteral("; ") + m.measure;
            p.ingredient = m.name;
        }
    }
    // A number no cook counts by ("0 fat Greek yogurt", "00 flour") and one that begins a
    // name the ingredients dictionary holds ("5 spice powder") are the name's.
    const bool zero = std::all_of(p.quantity.cbegin(), p.quantity.cend(), [](QChar c) { return c == QLatin1Char('0'); });
    if (p.unit.isEmpty() && !p.quantity.isEmpty() && !p.ingredient.isEmpty()
        && (zero || (isKnownName && isKnownName(p.quantity + kBlank + p.ingredient)))) {
        p.ingredient = p.quantity + kBlank + p.ingredient;
        p.quantity.clear();
    }
    // The packages a size counts are the line's unit, never the first word of its name
    // ("1 000 g bag cornmeal"), as the editor's Amount takes them typed.
    if (!p.quantity.isEmpty() && !(isKnownName && isKnownName(p.ingredient)))
        PackageWords::takePackageWord(p.quantity, p.unit, p.ingredient);
    // A unit word that begins a name the ingredients dictionary holds is that name's first
    // word ("1 whole chicken", "1 bouquet garni").
    if (!p.unit.isEmpty() && !p.ingredient.isEmpty() && isKnownName && !IngredientLineWords::isAmountWord(p.unit)
        && isKnownName(p.unit + kBlank + p.ingredient)) {
        p.ingredient = p.unit + kBlank + p.ingredient;
        p.unit.clear();
    }

    // Words in brackets: a size the units dictionary knows, where the line has no unit
    // ("1 egg (large)"), else the preparation ("Paprika (for serving)").
    // An amount that names nothing before brackets of words that end the line ("Scant
    // 2/3 cup (60g) (old-fashioned rolled oats)"): those words are the name.
    for (const QString &words : brackets.words) {
        if (p.unit.isEmpty() && !p.quantity.isEmpty() && !p.ingredient.isEmpty() && !words.contains(kBlank)
            && known(words)) {
            p.unit = words;
            continue;
        }
        if (p.ingredient.isEmpty() && p.preparation.isEmpty() && !p.quantity.isEmpty() && !known(words)
            && &words == &brackets.words.constLast() && line.endsWith(words + QLatin1Char(')'))) {
            p.ingredient = words;
            continue;
        }
        p.preparation = p.preparation.isEmpty() ? words : p.preparation + QStringLiteral(", ") + words;
    }
    QStringList notes = brackets.notes;
    if (!p.note.isEmpty())
        notes.prepend(p.note);
    // A line whose only amount is in brackets ("Butter (250 g)") takes it as its amount;
    // an amount is read without brackets of its own.
    if (p.quantity.isEmpty() && notes.size() == 1 && !p.ingredient.isEmpty()
        && !p.preparation.startsWith(kToTaste, Qt::CaseInsensitive)
        && !notes.constFirst().contains(QLatin1Char('(')) && !notes.constFirst().contains(QLatin1Char('['))) {
        const Parts inner = amountInBrackets(notes.constFirst(), isKnownUnit, isKnownName);
        if (!inner.isLabel && !inner.quantity.isEmpty() && inner.ingredient.isEmpty()
            && inner.preparation.isEmpty()) {
            p.quantity = inner.quantity;
            p.unit = inner.unit;
            notes.clear();
            // Its second measure stays the note ("(about 500g/1lb 2oz)").
            if (!inner.note.isEmpty())
                notes << inner.note;
            withPreparationCutFrom(p);
        }
    }
    // A line whose name stands inside its brackets with a second amount ("1 packet (2¼ tsp
    // instant dry yeast)", "1/2 stick ((4 tbsp) butter)") takes the name from there: the
    // bracket's amount is the note, its words the name and preparation. Else the line
    // would name nothing and be lost.
    if (p.ingredient.isEmpty() && !p.quantity.isEmpty()) {
        for (qsizetype i = notes.size() - 1; i >= 0; --i) {
            // A second measure after a slash is no bracket that names ("500g/1lb 2oz").
            if (i == 0 && !p.note.isEmpty())
                continue;
            const Parts inner = IngredientLineParser::parse(notes.at(i), isKnownUnit, isKnownName);
            if (inner.isLabel || inner.ingredient.isEmpty() || inner.quantity.isEmpty())
                continue;
            p.ingredient = inner.ingredient;
            if (!inner.preparation.isEmpty())
                p.preparation = p.preparation.isEmpty() ? inner.preparation
                                                        : inner.preparation + QStringLiteral(", ") + p.preparation;
            QStringList innerNote{inner.amount()};
            if (!inner.note.isEmpty())
                innerNote << inner.note;
            notes[i] = innerNote.join(QStringLiteral("; "));
            break;
        }
    }
    // A unit alone names nothing ("Tbsp", "Zehe", "pizzico"): the line is one without an
    // ingredient, never a new ingredient of that name.
    if (p.quantity.isEmpty() && p.unit.isEmpty() && p.preparation.isEmpty() && known(p.ingredient)
        && !(isKnownName && isKnownName(p.ingredient))) {
        p.unit = p.ingredient;
        p.ingredient.clear();
    }
    if (notes == brackets.notes)
        measureInBracketsFirst(p, notes, input.trimmed(), isKnownUnit, isKnownName);
    // A unit word that is the whole rest of the line and an ingredient the dictionary
    // holds ("8 cloves"): that ingredient, never a unit that names nothing.
    if (p.ingredient.isEmpty() && !p.quantity.isEmpty() && !p.unit.isEmpty() && p.preparation.isEmpty()
        && notes.isEmpty() && isKnownName && isKnownName(p.unit) && !IngredientLineWords::isAmountWord(p.unit)) {
        p.ingredient = p.unit;
        p.unit.clear();
    }
    // The pieces counted, each of a size, that are the whole rest of the line ("4 (6-oz)
    // steaks", "4 6-oz steaks"): the thing the line names, never a unit that leaves the
    // line without a name.
    if (p.ingredient.isEmpty() && !p.quantity.isEmpty() && !p.unit.isEmpty() && PackageWords::isPackageWord(p.unit)
        && !known(p.unit)) {
        p.ingredient = p.unit;
        p.unit.clear();
    }
    IngredientLineUnits::finish(p, modifier, known, isKnownName);
    takeSizeRangeOutOfName(p, notes, known, isKnownUnit);
    takeQuantityOutOfName(p, notes, known, isKnownUnit, isKnownName);
    p.note = notes.join(QStringLiteral("; "));
    return p;
}

// Whether a line read with its unit phrases as words read one as its unit: where it did
// not ("meia colher (sopa) de azeite" without an amount), the words stay the page's.
bool unitFromPhrase(const IngredientLineParser::Parts &p, const QString &input)
{
    if (p.unit.isEmpty())
        return false;
    const QString rest = p.ingredient + kBlank + p.preparation + kBlank + p.note;
    return !AmountGrammar::holdsPhraseUnitWord(rest) || AmountGrammar::holdsPhraseUnitWord(input);
}

} // namespace

IngredientLineParser::Parts IngredientLineParser::parse(const QString &written, const UnitLookup &isKnownUnit,
                                                        const NameLookup &isKnownName)
{
    // The mark this program writes beside an amount it shows as written at a scale is
    // no word of the cook's: a printed or copied line pasted back reads as it was typed
    // ("2-21/2 pounds (not scaled) beef" is "2-21/2" pounds of beef, no preparation).
    QString input = written;
    const QString mark = RecipeScaling::notScaledNote();
    for (qsizetype at = input.indexOf(mark, 0, Qt::CaseInsensitive); at >= 0;
         at = input.indexOf(mark, at, Qt::CaseInsensitive)) {
        qsizetype from = at;
        while (from > 0 && input.at(from - 1) == QLatin1Char(' '))
            --from;
        input.remove(from, at + mark.size() - from);
        at = from;
    }
    input = withUnitApartFromName(input, isKnownUnit, isKnownName);
    bool phrased = false;
    Parts p = parseLine(input, isKnownUnit, isKnownName, true, &phrased);
    if (phrased && !unitFromPhrase(p, input))
        p = parseLine(input, isKnownUnit, isKnownName, false, nullptr);
    withPartAsPreparation(p);
    // A preparation after the name with no comma before it ("4 cups lettuce finely
    // chopped", "powdered sugar for dusting (optional)") is read as the line with its
    // comma, as the page writes the row back.
    // Only where the line so read parts the name from it ("to taste" keeps the comma in a
    // name; "pepper; cored" would end the name in a mark).
    if (!p.isLabel) {
        if (const TrailingPreparation::Split s = TrailingPreparation::split(p.ingredient); s.found) {
            const qsizetype at = input.lastIndexOf(kBlank + s.preparation, -1, Qt::CaseInsensitive);
            if (at > 0 && input.at(at - 1) != QLatin1Char(',')) {
                const Parts split = parse(input.left(at) + QLatin1Char(',') + input.mid(at), isKnownUnit, isKnownName);
                if (!split.ingredient.endsWith(s.preparation, Qt::CaseInsensitive)
                    && !split.ingredient.endsWith(QLatin1Char(';')) && !split.ingredient.endsWith(QLatin1Char(',')))
                    return split;
            }
        }
    }
    withFootnoteMarksApart(p);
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
    const QString plain = AppCore::plainFractions(line);
    QString out;
    out.reserve(plain.size() + 4);
    for (qsizetype at = 0; at < plain.size(); ++at) {
        out += plain.at(at);
        if (!AmountNumber::isDigit(plain.at(at)) || at + 2 >= plain.size() || plain.at(at + 1) != QLatin1Char('/')
            || !AmountNumber::isDigit(plain.at(at + 2)))
            continue;
        qsizetype end = at + 2;
        while (end < plain.size() && AmountNumber::isDigit(plain.at(end)))
            ++end;
        if (end >= plain.size() || !plain.at(end).isLetter())
            continue;
        out += plain.mid(at + 1, end - at - 1) + kBlank;
        at = end - 1;
    }
    return out;
}

QString IngredientLineParser::numberText(double value)
{
    return AmountNumber::plainText(value);
}

QString IngredientLineParser::linesWithoutNameMessage(const QStringList &lines)
{
    const QString head = lines.size() == 1 ? QStringLiteral("Sorry, this line names no ingredient and was not added to the recipe:")
                                           : QStringLiteral("Sorry, these lines name no ingredient and were not added to the recipe:");
    return head + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

QString IngredientLineParser::linesWithoutNameExplanation()
{
    return QStringLiteral("Type each in the editor with the name of its ingredient.");
}

QString IngredientLineParser::linesDeclinedMessage(const QStringList &lines)
{
    const QString head = lines.size() == 1
        ? QStringLiteral("This line was not added to the recipe, as its new dictionary entries were not added:")
        : QStringLiteral("These lines were not added to the recipe, as their new dictionary entries were not added:");
    return head + QLatin1Char('\n') + lines.join(QLatin1Char('\n'));
}

QString IngredientLineParser::linesDeclinedExplanation()
{
    return QStringLiteral("Send them again with the Ingredients button and answer Add, or type each in the editor.");
}
