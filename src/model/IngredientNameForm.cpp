#include "IngredientNameForm.h"

#include "RecipeScaling.h"
#include "fractionClass.h"
#include "globals.h"
#include "ingredientClass.h"
#include "ingredientList.h"

#include <QStringList>

namespace {

// The last word's other form that English spelling gives a plural or a singular; the
// dictionary decides which of them is a name.
QStringList singularsOf(const QString &name)
{
    QStringList forms;
    const auto ends = [&name](const char *tail) { return name.endsWith(QLatin1String(tail), Qt::CaseInsensitive); };
    if (ends("ies"))
        forms << name.chopped(3) + QLatin1Char('y');
    if (ends("ves"))
        forms << name.chopped(3) + QLatin1Char('f') << name.chopped(3) + QStringLiteral("fe");
    if (ends("es"))
        forms << name.chopped(2);
    if (ends("s") && !ends("ss"))
        forms << name.chopped(1);
    return forms;
}

QStringList pluralsOf(const QString &name)
{
    QStringList forms;
    const auto ends = [&name](const char *tail) { return name.endsWith(QLatin1String(tail), Qt::CaseInsensitive); };
    if (name.isEmpty() || ends("s"))
        return forms;
    forms << name + QLatin1Char('s') << name + QStringLiteral("es");
    if (ends("y"))
        forms << name.chopped(1) + QStringLiteral("ies");
    if (ends("f"))
        forms << name.chopped(1) + QStringLiteral("ves");
    if (ends("fe"))
        forms << name.chopped(2) + QStringLiteral("ves");
    return forms;
}

} // namespace

QString IngredientNameForm::forCount(const QString &name, double count)
{
    if (name.isEmpty() || !globals::theIngredients || globals::theIngredients->find(name) < 0)
        return name;
    QStringList forms;
    if (count == 1.0)
        forms = singularsOf(name);
    else if (count > 1.0)
        forms = pluralsOf(name);
    for (const QString &form : forms) {
        // Written in the name's own letters ("Eggs" halved: "Egg").
        if (globals::theIngredients->find(form) >= 0)
            return form;
    }
    return name;
}

QString IngredientNameForm::shown(const ingredientClass &line, const QString &numbers, bool notScaled)
{
    const QString name = globals::theIngredients ? globals::theIngredients->getIngredient(line.getName()) : QString();
    if (notScaled || line.getIngredientType() != ingredientClass::Ingredient || line.getMeasure() != -1)
        return name;
    const RecipeScaling::AmountParts parts = RecipeScaling::amountParts(numbers);
    if (!RecipeScaling::isPlainQuantity(parts) || parts.isRange())
        return name;
    return forCount(name, RecipeScaling::scaledValue(parts, fractionClass{1, 1, true}).getDecimal());
}

QString IngredientNameForm::shownUnscaled(const ingredientClass &line)
{
    QString value = line.getQty();
    if (value.endsWith(QLatin1Char(' ') + RecipeScaling::notScaledNote()))
        return shown(line, value, true);
    const RecipeScaling::ScaledAmount amount = RecipeScaling::scaledLine(line, fractionClass{1, 1, true});
    return shown(line, amount.read(), amount.notScaled);
}
