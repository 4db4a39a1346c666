#include "DictionaryAdditions.h"

#include "model/ControlCharacters.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"

#include <QRegularExpression>

#include <algorithm>

bool DictionaryAdditions::isDeletedMarker(const QString &name)
{
    return QString::compare(name, ingredientList::kDeletedMarker, Qt::CaseInsensitive) == 0;
}

bool DictionaryAdditions::isNoUnitName(const QString &name)
{
    const QString t = name.trimmed();
    if (t.isEmpty())
        return false;
    return t.at(0).isDigit() || std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isLetter(); });
}

bool DictionaryAdditions::isNoIngredientName(const QString &name)
{
    const QString t = name.trimmed();
    if (t.isEmpty())
        return false;
    if (std::none_of(t.cbegin(), t.cend(), [](QChar c) { return c.isLetterOrNumber(); }))
        return true;
    static const QString partingSigns = QStringLiteral(":;,./=+*|<>-\u2013\u2014\u00D7");
    if (partingSigns.contains(t.at(0)))
        return true;
    // A first word that is a number as an amount writes one: "1", "1.5", "1,5", "1/2",
    // "1-1/2", "2-3", "½", "1.5e2"; never "00", a flour's type.
    static const QRegularExpression amountFirst(QStringLiteral(
        "^(?!0[0-9])[-+\\x{2212}]?[0-9\\x{00BC}-\\x{00BE}\\x{2150}-\\x{215E}]"
        "[0-9.,/\\x{2044}\\x{00BC}-\\x{00BE}\\x{2150}-\\x{215E}\\-\\x{2013}]*(?:[eE][-+]?[0-9]+)?(?:\\s|$)"));
    return amountFirst.match(t).hasMatch();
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
    Refusal why = Refusal::None;
    if (isDeletedMarker(fields.ingredient))
        why = Refusal::DeletedMarkerAsIngredient;
    else if (isNoUnitName(fields.singular) || isNoUnitName(fields.plural))
        why = Refusal::UnitNotAName;
    else if (isNoIngredientName(fields.ingredient))
        why = Refusal::IngredientNotAName;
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
