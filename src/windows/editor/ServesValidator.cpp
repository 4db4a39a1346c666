/*
 * Grading goes to RecipeFieldRules; fixup, which Qt calls for text not yet Acceptable, goes to
 * NumberFieldValidator.
 */
#include "ServesValidator.h"

#include "RecipeFieldRules.h"

#include "platform/NumberFieldValidator.h"

QValidator::State ServesValidator::validate(QString &input, int &) const
{
    return RecipeFieldRules::servesState(input);
}

void ServesValidator::fixup(QString &input) const
{
    NumberFieldValidator::keepHeldStart(*this, input);
}
