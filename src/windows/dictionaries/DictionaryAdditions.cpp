#include "DictionaryAdditions.h"

#include "model/AmountGrammar.h"
#include "model/AmountNumber.h"
#include "model/AmountWords.h"
#include "model/ControlCharacters.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "windows/importer/IngredientLineWords.h"
#include "windows/importer/NameQuantity.h"

#include <algorithm>

bool DictionaryAdditions::isDeletedMarker(const QString &name)
{
    return QString::compare(name, ingredientList::kDeletedMarker, Qt::CaseInsensitive) == 0;
}

bool DictionaryAdditions::isUnitSign(const QString &name)
{
    static const QString signs = QStringLiteral("%\u2030\u00B0#\u2103\u2109\u2033");
    const QString t = name.trimmed();
    return !t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return signs.contains(c); });
}

bool DictionaryAdditions::isNoUnitName(const QString &name)
{
    const QString t = name.trimmed();
    if (t.isEmpty())
        return false;
    if (t.at(0).isDigit())
        return true;
    return std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isLetter(); }) && !isUnitSign(t);
}

namespace {

bool isKnownIngredient(const QString &name)
{
    return globals::theIngredients && globals::theIngredients->contains(name) >= 0;
}

bool isKnownUnit(const QString &word)
{
    return IngredientLineWords::isAmountWord(word)
        || (globals::theMeasurements && globals::theMeasurements->contains(word) >= 0);
}

bool isWholeNumber(const QString &word)
{
    return !word.isEmpty()
        && std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

} // namespace

bool DictionaryAdditions::isUnitAlone(const QString &name)
{
    const QString t = name.trimmed();
    return !t.isEmpty() && isKnownUnit(t) && !isKnownIngredient(t);
}

bool DictionaryAdditions::isNoIngredientName(const QString &name, const QString &countBefore)
{
    const QString t = name.trimmed().simplified();
    if (t.isEmpty() || isKnownIngredient(t))
        return false;
    // A quantity alone, or signs alone: "000", "2,75", "1/2", "...".
    if (std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isLetter(); }))
        return true;
    static const QString partingSigns = QStringLiteral(":;,./=+*|<>-\u2013\u2014\u00D7");
    if (partingSigns.contains(t.at(0)))
        return true;
    QString first = t.section(QLatin1Char(' '), 0, 0);
    const QString rest = t.section(QLatin1Char(' '), 1);
    if (isUnitSign(first))
        return true;
    // A count of what the name names, before it in any language or after it run into
    // its counter ("3 Eier", "two eggs", "\u5375 2\u500B"): the line's amount. The
    // grammar tells it by number agreement from a number the name owns ("7 spice").
    if (AmountGrammar::countsName(t))
        return true;
    // A count written as a word before a size or a unit ("Three 1/2-inch slices", "two
    // cups flour") counts as its figures would; "Three Musketeers bar" keeps its capital,
    // as "3 Musketeers bar" does.
    if (const qint64 count = AmountWords::countOf(first); count > 0 && !rest.isEmpty()) {
        if (rest.at(0).isDigit() || AmountNumber::isFractionCharacter(rest.at(0)))
            return true;
        const QString next = rest.section(QLatin1Char(' '), 0, 0);
        return isKnownUnit(next) || AmountGrammar::isUnitModifier(next) || isKnownIngredient(rest);
    }
    // A number in exponent form is an amount the rule cannot place, never a name.
    if (AmountGrammar::isExponentNumber(first))
        return true;
    // A number run into its word is the name's own ("7up", "5-spice", "2%"), but for a
    // unit the dictionary holds ("500g flour"), also before a second measure
    // ("300ml/11fl oz buttermilk", "100g/3").
    if (!IngredientLineWords::isNumberWord(first)) {
        if (AmountNumber::isFractionCharacter(first.at(0)))
            return true; // "½-inch piece ginger"
        const qsizetype end = AmountNumber::decimalEnd(first, 0);
        // A fraction, or the first end of a range, joined to a word is a size or an
        // amount ("1/2-inch piece ginger", "1-1/2- to 2-pound hen", "6- to 8-inch"), and
        // so is a number joined by a dash to a unit ("1-inch cubes bread", "8-ounce
        // package"); "5-spice powder" keeps its number.
        if (end > 0 && end < first.size()) {
            if (AmountNumber::isSlash(first.at(end)) || AmountNumber::isFractionCharacter(first.at(end)))
                return true;
            if (AmountNumber::isDash(first.at(end))) {
                // A range of a content the name tells ("60-70% chocolate") is the name's.
                if (first.endsWith(QLatin1Char('%')))
                    return false;
                if (end + 1 == first.size() || AmountNumber::isDigit(first.at(end + 1)))
                    return true;
                qsizetype wordEnd = end + 1;
                while (wordEnd < first.size() && first.at(wordEnd).isLetter())
                    ++wordEnd;
                const QString word = first.mid(end + 1, wordEnd - end - 1);
                if (!word.isEmpty() && (isKnownUnit(word) || IngredientLineWords::isLengthUnit(word)))
                    return true;
            }
        }
        qsizetype letters = end;
        while (letters < first.size() && first.at(letters).isLetter())
            ++letters;
        if (end == 0 || letters == end)
            return false;
        if (isKnownUnit(first.mid(end)))
            return true;
        return letters < first.size() && AmountNumber::isSlash(first.at(letters))
            && isKnownUnit(first.mid(end, letters - end));
    }
    // A fraction, a range, a decimal: only an amount is written so.
    if (!isWholeNumber(first))
        return true;
    // No cook counts 0 of anything: "0 fat Greek yogurt", "00 flour".
    if (std::all_of(first.cbegin(), first.cend(), [](QChar c) { return c == u'0'; }))
        return false;
    // A count before a unit, a size, another number or an ingredient the dictionary holds
    // is the line's amount: "5 g butter", "1 big salt", "1 000,5 g", "3 apples"; but not
    // where the line reader read the name so after a count of the line ("100 Grand bars"
    // of "12 100 Grand bars"), though the cook has added "Grand bars" too.
    const QString next = rest.section(QLatin1Char(' '), 0, 0);
    return IngredientLineWords::isNumberWord(next) || isKnownUnit(next) || isUnitSign(next)
        || AmountGrammar::isUnitModifier(next) || IngredientLineWords::isLengthUnit(next)
        || (isKnownIngredient(rest) && !AmountGrammar::namedAfterCount(countBefore, t));
}

bool DictionaryAdditions::holdsQuantityBesideName(const QString &name)
{
    const QString t = name.trimmed().simplified();
    if (t.isEmpty() || isKnownIngredient(t))
        return false;
    const NameQuantity::UnitLookup known = [](const QString &unit) {
        return globals::theMeasurements && globals::theMeasurements->contains(unit) >= 0;
    };
    return NameQuantity::joinedAmountAt(t, known) >= 0 || NameQuantity::leadingMeasureLength(t, known) > 0
        || NameQuantity::measureAt(t, known) >= 0 || NameQuantity::numberedPreparationAt(t, known) >= 0;
}

DictionaryAdditions::Refusal DictionaryAdditions::refusalFor(const AdditionFields &fields)
{
    if (isDeletedMarker(fields.ingredient))
        return Refusal::DeletedMarkerAsIngredient;
    if (isNoUnitName(fields.singular) || isNoUnitName(fields.plural))
        return Refusal::UnitNotAName;
    if (isUnitAlone(fields.ingredient))
        return Refusal::UnitAsIngredient;
    if (isNoIngredientName(fields.ingredient, fields.countBefore))
        return Refusal::IngredientNotAName;
    if (holdsQuantityBesideName(fields.ingredient))
        return Refusal::QuantityBesideName;
    return Refusal::None;
}

AdditionAnswer DictionaryAdditions::doAdd(AdditionFields &fields, const AdditionAnswer &start,
                                          Refusal *refusal)
{
    if (refusal)
        *refusal = Refusal::None;
    // A byte-order mark or a joiner a paste left at the ends of a name shows nothing, but
    // the name would never match the same name typed.
    for (QString *name : {&fields.singular, &fields.plural, &fields.ingredient, &fields.prep})
        *name = ControlCharacters::withoutInvisibleEnds(*name);
    const Refusal why = refusalFor(fields);
    if (why != Refusal::None) {
        if (refusal)
            *refusal = why;
        AdditionAnswer answer = start;
        answer.itsOKtoAddRecipe = false;
        return answer;
    }

    AdditionAnswer answer = start;

    if (fields.singular.isEmpty() && !fields.plural.isEmpty())
        fields.singular = fields.plural;
    else if (fields.plural.isEmpty() && !fields.singular.isEmpty())
        fields.plural = fields.singular;

    if (!fields.singular.isEmpty() && !fields.plural.isEmpty() && globals::theMeasurements) {
        globals::theMeasurements->add(fields.singular, fields.plural);
        answer.processedMeasure = globals::theMeasurements->contains(fields.singular);
    }
    if (!fields.ingredient.isEmpty() && globals::theIngredients) {
        globals::theIngredients->add(fields.ingredient);
        answer.processedIngredient = globals::theIngredients->contains(fields.ingredient);
    }
    if (!fields.prep.isEmpty() && globals::thePreparations) {
        globals::thePreparations->add(fields.prep);
        answer.processedPrep = globals::thePreparations->contains(fields.prep);
    }
    answer.itsOKtoAddRecipe = true;
    return answer;
}
