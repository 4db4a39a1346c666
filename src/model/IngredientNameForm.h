#pragma once

#include <QString>

class ingredientClass;

// The name of a line's ingredient in the form its count asks, as a unit's name takes the
// form of its number: a count of exactly one takes the singular and a count of more than
// one the plural ("2 eggs" halved is "1 egg", "1 egg" doubled "2 eggs"), where the
// ingredients dictionary holds both forms as entries ("egg" and "eggs", "bay leaf" and
// "bay leaves", "strawberry" and "strawberries"). A name the dictionary holds in one form
// only, a line with a unit (the unit counts, "1 cup blueberries"), and any amount that is
// no plain count (a range, a part of one, words, a size) keep the name as stored.
class IngredientNameForm
{
public:
    // `numbers`: the line's amount with its numbers as computed at the scale shown
    // (RecipeScaling::ScaledAmount::read()); `notScaled`: the amount is shown as written.
    static QString shown(const ingredientClass &line, const QString &numbers, bool notScaled = false);
    // The same for a line shown as it stands (the shopping list's sums, the editor's list).
    static QString shownUnscaled(const ingredientClass &line);
    // The name in the form a count of `count` asks, among the dictionary's entries.
    static QString forCount(const QString &name, double count);
};
