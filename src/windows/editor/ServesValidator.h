#pragma once

#include <QValidator>

// The serves field's validator: it holds a range on its way ("4-" before "4-6") while the
// cook types on, and once the cook leaves the field or the recipe is saved, the field
// keeps the number alone ("4"), told as a refused key is (RefusedKeyAlert). So no
// half-typed range ever reaches a recipe, where the page would read "Serves: 4-" and the
// viewer would offer no servings. The keys themselves are the field's own key rule's
// (RecipeFieldRules::servesRefusesKey).
class ServesValidator : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &position) const override;
    void fixup(QString &input) const override;
};
