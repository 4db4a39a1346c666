#include "DictionaryAdditions.h"

#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"

bool DictionaryAdditions::isDeletedMarker(const QString &name)
{
    return QString::compare(name, ingredientList::kDeletedMarker, Qt::CaseInsensitive) == 0;
}

AdditionAnswer DictionaryAdditions::doAdd(AdditionFields &fields, const AdditionAnswer &start,
                                          Refusal *refusal)
{
    if (refusal)
        *refusal = Refusal::None;
    if (isDeletedMarker(fields.ingredient)) {
        if (refusal)
            *refusal = Refusal::DeletedMarkerAsIngredient;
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
