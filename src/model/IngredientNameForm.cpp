#include "IngredientNameForm.h"

#include "AmountGrammar.h"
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
    // A name the cook made of words before a name the dictionary holds in both forms
    // ("Ceylon cinnamon stick" of "cinnamon stick" and "cinnamon sticks") takes that
    // name's form: the last words decide the number.
    // Words before it that join another thing ("spring onions or a small leek", "juice
    // of lime") or count one of their own ("wedges lime") leave the name as it is.
    const QStringList words = name.split(QLatin1Char(' '));
    static const QStringList joins = {QStringLiteral("or"),   QStringLiteral("and"), QStringLiteral("of"),
                                      QStringLiteral("with"), QStringLiteral("from"), QStringLiteral("&"),
                                      QStringLiteral("+")};
    // A measure before the name ("half-pint fresh raspberries") is what the count counts.
    const auto measures = [](const QString &word) {
        return std::any_of(word.cbegin(), word.cend(), [](QChar c) { return c.isDigit(); })
            || (word.contains(QLatin1Char('-')) && AmountGrammar::isMeasureOfSize(word.section(QLatin1Char('-'), -1)));
    };
    for (qsizetype from = 1; from < words.size(); ++from) {
        const QString &before = words.at(from - 1);
        if (before.contains(QLatin1Char(',')) || joins.contains(before, Qt::CaseInsensitive) || measures(before))
            break;
        const auto ends = [&before](const char *tail) { return before.endsWith(QLatin1String(tail), Qt::CaseInsensitive); };
        if (ends("s") && !ends("ss") && !ends("us") && !ends("'s") && !before.endsWith(QStringLiteral("\u2019s")))
            continue;
        const QString tail = words.mid(from).join(QLatin1Char(' '));
        if (globals::theIngredients->find(tail) < 0)
            continue;
        const QString head = words.mid(0, from).join(QLatin1Char(' ')) + QLatin1Char(' ');
        for (const QString &form : forms) {
            if (globals::theIngredients->find(form.mid(head.size())) >= 0)
                return form;
        }
    }
    return name;
}

QString IngredientNameForm::shown(const ingredientClass &line, const QString &numbers, bool notScaled)
{
    const QString name = globals::theIngredients ? globals::theIngredients->getIngredient(line.getName()) : QString();
    if (notScaled || line.getIngredientType() != ingredientClass::Ingredient || line.getMeasure() != -1)
        return name;
    const RecipeScaling::AmountParts parts = RecipeScaling::amountParts(numbers);
    if (!RecipeScaling::isPlainQuantity(parts) || parts.isRange()) {
        // A count of pieces of one length ("2 3-inch" cinnamon sticks) asks the form of
        // its count, as a count alone does. A count of a weight or a volume ("1 half-pint"
        // raspberries, "3-pounds" apples) counts packages or portions, not the name.
        const StructuredAmount read = AmountGrammar::read(numbers, RecipeScaling::lineWords(line));
        if (read.scalable() && read.countOfSize && read.countWritten && read.terms.size() == 1 && read.before.isEmpty()
            && read.partOf.isEmpty() && read.portionName.isEmpty() && read.end >= numbers.trimmed().size()
            && AmountGrammar::isLengthUnit(read.size.unit))
            return forCount(name, read.terms.first().value.getDecimal());
        return name;
    }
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
