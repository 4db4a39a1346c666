/*
 * Turns the produced shopping list and the stored extra items into text for the clipboard, for
 * reading aloud and for a file. The clipboard and reading forms share one walk, listText, and
 * differ only in the entry function they hand it; the file form walks the same data itself, with
 * its own headings and rules. Titles and scaling factors are two lists matched by index, and
 * titles and lines both end at their first empty entry. Nothing is kept between calls, so a text
 * shows the globals as they stand when it is asked for.
 */
#include "ShoppingListText.h"

#include "platform/AppServices.h"
#include "book/recipeList.h"
#include "model/AmountGrammar.h"
#include "model/AppCore.h"
#include "model/IngredientNameForm.h"
#include "model/RecipeScaling.h"
#include "model/ShoppingListExtras.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"

namespace {

const QString kEOL = QStringLiteral("\n");
const QString kRule(20, QLatin1Char('-'));

// The amount right-aligned in a column: filled in front up to the width, never cut.
QString column(const QString &amount, qsizetype width, QChar fill)
{
    // With width 18, "2 cups" gets 12 fill characters in front. An amount of 18 or more takes the
    // first branch, so the fill count is never negative.
    return amount.size() >= width ? amount : QString(width - amount.size(), fill) + amount;
}

QString factorWord(float factor)
{
    // Exact comparison works here because 0.25, 0.5, 2 and 4 have exact binary values. A factor
    // that is only near one of them is named as a fraction at the end.
    if (factor == 0.25f)
        return QStringLiteral(" (quartered)");
    if (factor == 0.5f)
        return QStringLiteral(" (halved)");
    if (factor == 2.0f)
        return QStringLiteral(" (doubled)");
    if (factor == 4.0f)
        return QStringLiteral(" (quadrupled)");
    return QStringLiteral(" (scaled by ") + AppCore::DecimalToFraction(factor) + QLatin1Char(')');
}

// The list's lines, in order, up to the first empty entry.
template <class Each> void forEachLine(Each each)
{
    for (const auto &line : globals::shoppingListIngredients) {
        if (!line)
            break;
        each(*line);
    }
}

} // namespace

std::shared_ptr<recipeClass> ShoppingListText::listedRecipe(const QString &title)
{
    return AppServices::savedRecipe(title);
}

QStringList ShoppingListText::titles()
{
    QStringList listed;
    for (const QString &title : std::as_const(globals::shoppingListRecipes)) {
        // Stopping here, and not skipping the entry, keeps each index of the result equal to its
        // index in the globals, which factorAt relies on.
        if (title.isEmpty())
            break;
        listed.append(title);
    }
    return listed;
}

float ShoppingListText::factorAt(qsizetype index)
{
    // A title without a stored factor counts as unscaled, so it gets no note; the range test must
    // come before at(), which requires a valid index.
    return index >= 0 && index < globals::shoppingListScaling.size() ? globals::shoppingListScaling.at(index) : 1.0f;
}

QString ShoppingListText::scalingNote(const QString &title, float factor)
{
    if (factor == 1.0f)
        return QString();
    const std::shared_ptr<recipeClass> recipe = listedRecipe(title);
    if (!recipe)
        return QString();
    const QString serves = recipe->getServes();
    // Servings are named only where the serves text gives a number to scale: a range,
    // words or an empty text leave the factor to be named.
    // The count is the amount grammar's ("1 000" a thousand, "1,5" one and a half).
    const AmountGrammar::Servings count = AmountGrammar::servesCount(serves);
    if (serves.contains(QLatin1Char('-')) || !count.found || count.range)
        return factorWord(factor);
    // Serves "4" at factor 1.5 gives 6, shown as " (scaled to 6 servings)".
    const qint64 servings = AppCore::roundToInteger(double(factor) * count.low.getDecimal());
    // A small share of a single serving can round to nothing; the factor is named then, so that
    // the note never speaks of 0 servings.
    if (servings < 1)
        return factorWord(factor);
    return QStringLiteral(" (scaled to ") + QString::number(servings) + QStringLiteral(" servings)");
}

QString ShoppingListText::lineAmount(const ingredientClass &line)
{
    QString qty = line.getQty();
    // The note of an amount bought as written goes after its unit.
    QString note;
    // The mark includes its leading blank, so cutting it off leaves no blank behind and the same
    // string can be put back after the unit.
    if (const QString mark = QLatin1Char(' ') + RecipeScaling::notScaledNote(); qty.endsWith(mark)) {
        qty.chop(mark.size());
        note = mark;
    }
    const QString unit = RecipeScaling::unitShown(line);
    return (unit.isEmpty() ? qty : qty + QLatin1Char(' ') + unit) + note;
}

QString ShoppingListText::lineName(const ingredientClass &line, const QString &afterName)
{
    // In the form the count listed asks ("1 egg" of half a recipe's "2 eggs").
    QString name = IngredientNameForm::shownUnscaled(line);
    // A negative number means no preparation; 0 is looked up like any other. `afterName` is
    // written only when a preparation follows.
    if (line.getPrep() >= 0)
        name += afterName + QStringLiteral(", ")
            + (globals::thePreparations ? globals::thePreparations->getPrep(line.getPrep()) : QString());
    return name;
}

QString ShoppingListText::listText(const std::function<QString(const QString &, const QString &)> &entry)
{
    QString text;
    const QStringList listed = titles();
    // Without titles the lines are left out, even if the globals still hold some; only the extra
    // items can follow.
    if (!listed.isEmpty()) {
        text += QStringLiteral("Shopping list for recipes:") + kEOL;
        for (qsizetype i = 0; i < listed.size(); ++i)
            text += QStringLiteral("  ") + listed.at(i) + scalingNote(listed.at(i), factorAt(i)) + kEOL;
        text += kEOL;
        forEachLine([&](const ingredientClass &line) {
            // Only a bare "0" becomes an empty amount; one followed by a unit is no longer equal
            // to "0" and stays.
            const QString amount = lineAmount(line);
            text += entry(amount == QLatin1String("0") ? QString() : amount, lineName(line));
        });
    }
    const QList<ShoppingListExtras::Item> extras = ShoppingListExtras::stored();
    if (!extras.isEmpty()) {
        // The empty line in front is written without titles too, so a list of extra items alone
        // begins with it.
        text += kEOL + QStringLiteral("Additional items") + kEOL;
        for (const ShoppingListExtras::Item &extra : extras)
            text += entry(extra.amount, extra.item);
    }
    return text;
}

QString ShoppingListText::convertShoppingListToString()
{
    return listText([](const QString &amount, const QString &name) {
        return QStringLiteral("__") + column(amount, 18, QLatin1Char('.')) + QStringLiteral("  ") + name + kEOL;
    });
}

QString ShoppingListText::readingText()
{
    return listText([](const QString &amount, const QString &name) {
        // A unit without a number comes with the blank where the number would stand.
        const QString said = amount.trimmed();
        return (said.isEmpty() ? name : said + QStringLiteral("  ") + name) + kEOL;
    });
}

QString ShoppingListText::shoppingListFileText()
{
    const auto entry = [](const QString &amount, const QString &name) {
        return column(amount, 15, QLatin1Char(' ')) + QLatin1Char(' ') + name + kEOL;
    };
    QString text;
    const QStringList listed = titles();
    if (!listed.isEmpty()) {
        text += QStringLiteral("The Cardovelle") + kEOL + QStringLiteral("Shopping list for recipes:") + kEOL;
        for (qsizetype i = 0; i < listed.size(); ++i)
            text += QStringLiteral("  ") + listed.at(i) + scalingNote(listed.at(i), factorAt(i)) + kEOL;
        text += kRule + kEOL;
        forEachLine([&](const ingredientClass &line) { text += entry(lineAmount(line), lineName(line)); });
    }
    // This heading and its rule are written even when there are no extra items. With no titles the
    // text starts here, with an empty line and "Shopping List" as the heading.
    text += kEOL + (listed.isEmpty() ? QStringLiteral("Shopping List") : QStringLiteral("Additional items")) + kEOL;
    text += kRule + kEOL;
    for (const ShoppingListExtras::Item &extra : ShoppingListExtras::stored())
        text += entry(extra.amount, extra.item);
    return text;
}
