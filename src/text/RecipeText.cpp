#include "RecipeText.h"

#include "SpeechConversions.h"

#include "platform/AppServices.h"
#include "model/AppCore.h"
#include "model/IngredientNameForm.h"
#include "model/RecipeScaling.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"

namespace {

const QString viewerClass = QStringLiteral("viewWindow");
constexpr qsizetype kAmountColumn = 20;
// The amount column and the blank after it: where ingredient names begin.
const QString kIndent(kAmountColumn + 1, QLatin1Char(' '));
const QString kColumnBlanks(kAmountColumn, QLatin1Char(' '));

struct Form
{
    bool forSpeech;
    // Ends the title, each field line and each ingredient line; empty lines and the
    // separators end with a bare line end in both forms.
    QString pieceEnd() const { return forSpeech ? QLatin1Char('.') + RecipeText::EOL : RecipeText::EOL; }
};

std::shared_ptr<recipeClass> recipeNamed(const QString &title)
{
    AppServices *app = AppServices::instance();
    return app ? app->getRecipeByName(title) : nullptr;
}

QString unitName(qint64 row, const QString &amount)
{
    return globals::theMeasurements ? globals::theMeasurements->getMeasure(row, amount) : QString();
}

QString prepName(qint64 row)
{
    return globals::thePreparations ? globals::thePreparations->getPrep(row) : QString();
}

// An amount in words: its numbers as the one rule computed them, read out ("1 1/2" and
// "1-1/2" alike as "1 and one half", "2 - 3" as "2 to 3", "0,750" at 3/2 as 1.125,
// never the thousands its written "1,125" would read as); its words as typed, so that a
// size is not read as a number ("(28-oz)" is no "28 and oz", "1-inch piece" no "1 and
// inch piece"). An amount whose numbers cannot be placed is read as shown.
QString spokenAmount(const RecipeScaling::ScaledAmount &amount)
{
    if (!amount.hasNumbers())
        return amount.written;
    QString spoken = amount.before + SpeechConversions::convertQtyForSpeech(amount.lowValue);
    if (!amount.highValue.isEmpty())
        spoken += amount.spokenJoin() + SpeechConversions::convertQtyForSpeech(amount.highValue);
    for (const RecipeScaling::ScaledTerm &term : amount.terms)
        spoken += RecipeScaling::ScaledAmount::spokenBetween(term.between)
            + SpeechConversions::convertQtyForSpeech(term.value);
    return spoken + amount.after;
}

// The amount column: the amount and its unit right-aligned in the column; for speech the
// amount in words (none for an empty one) and the unit's spoken name. Speak Recipe and
// Speak Ingredients read an amount alike at every scale, as the page shows it.
QString amountColumn(const RecipeScaling::ScaledAmount &amount, const QString *unit, Form form)
{
    // An amount a scaled recipe shows as written says so after its unit.
    const QString note = amount.notScaled ? QLatin1Char(' ') + RecipeScaling::notScaledNote() : QString();
    if (!form.forSpeech) {
        const QString amountAndUnit = (unit ? amount.written + QLatin1Char(' ') + *unit : amount.written) + note;
        // Right-aligned in the column; a longer amount is written whole, not cut.
        return amountAndUnit.rightJustified(kAmountColumn, QLatin1Char(' '));
    }
    QString text = amount.written.isEmpty() ? kColumnBlanks : spokenAmount(amount);
    if (unit)
        text += QLatin1Char(' ') + SpeechConversions::convertMeasureForSpeech(*unit);
    return text + note;
}

// One ingredient line, without its line end.
QString ingredientLine(const ingredientClass &line, const fractionClass &scale, Form form)
{
    switch (line.getIngredientType()) {
    case ingredientClass::Recipe: {
        // As the page shows it: the stored amount, never scaled, none for 0 or 1.
        const QString amount = recipeClass::usedRecipeAmount(line.getQty());
        return amountColumn(RecipeScaling::scaled(amount, fractionClass{1, 1, true}), nullptr, form)
            + QLatin1Char(' ') + line.getLabel() + QStringLiteral(" (recipe)");
    }
    case ingredientClass::Label:
        return kIndent + line.getLabel();
    default:
        break;
    }

    // Amounts are written as stored unless the recipe is scaled: an amount such as
    // "a few" or "1 1/2" must never go through the fraction arithmetic for nothing.
    const bool unscaled = scale.isOne() || line.getQty().compare(QLatin1String("to"), Qt::CaseInsensitive) == 0;
    const RecipeScaling::ScaledAmount amount = RecipeScaling::scaledLine(line, unscaled ? fractionClass{1, 1, true} : scale);

    const bool hasUnit = line.getMeasure() != -1;
    // Singular or plural as the amount's numbers ask (a range: as its ends ask).
    const QString unit = hasUnit ? unitName(line.getMeasure(), amount.read()) : QString();

    QString text = amountColumn(amount, hasUnit ? &unit : nullptr, form);
    // The name in the form the count shown asks ("1 egg" of "2 eggs" halved).
    text += QLatin1Char(' ') + IngredientNameForm::shown(line, amount.read(), amount.notScaled);
    if (line.getPrep() != -1)
        text += QStringLiteral(", ") + prepName(line.getPrep());
    return text;
}

// Every "-" between two numbers read as " to ", left to right.
QString rangesSpoken(QString text)
{
    qsizetype dash = text.indexOf(QLatin1Char('-'));
    while (dash >= 0) {
        if (AppCore::isNumericRange(text, dash + 1))
            text.replace(dash, 1, QStringLiteral(" to "));
        dash = text.indexOf(QLatin1Char('-'), dash + 1);
    }
    return text;
}

QString servesLine(const QString &serves, const fractionClass &scale, Form form)
{
    const QString join = form.forSpeech ? QStringLiteral(" to ") : QStringLiteral("-");
    if (scale.isOne())
        return QStringLiteral("Serves: ") + RecipeScaling::joinFirstDash(serves, join);
    return QStringLiteral("Serves: ") + RecipeScaling::scaledServes(serves, scale, join);
}

QString recipeBlock(const recipeClass &r, const fractionClass &scale, Form form)
{
    const QString &eol = RecipeText::EOL;
    const QString end = form.pieceEnd();
    auto time = [&form](const QString &stored) {
        return form.forSpeech ? SpeechConversions::convertTimeForSpeech(stored) : stored;
    };

    QString text = eol;
    text += r.getTitle() + end;

    QString courses = r.getCourse1();
    if (!r.getCourse2().isEmpty())
        courses += QStringLiteral(", ") + r.getCourse2();
    if (!r.getCourse3().isEmpty())
        courses += QStringLiteral(", ") + r.getCourse3();
    text += courses + end;

    if (!r.getCookTime().isEmpty())
        text += QStringLiteral("Cook time: ") + time(r.getCookTime()) + end;
    if (!r.getPrepTime().isEmpty())
        text += QStringLiteral("Prep time: ") + time(r.getPrepTime()) + end;
    if (!r.getServes().isEmpty())
        text += servesLine(r.getServes(), scale, form) + end;
    if (!r.getSource().isEmpty())
        text += QStringLiteral("Source: ") + r.getSource() + end;
    if (!r.getNotes().isEmpty())
        text += eol + eol + QStringLiteral("Notes: ") + r.getNotes() + end;

    text += eol + eol + QStringLiteral("Ingredients:") + eol;
    for (qint64 i = 0; i < r.getNumIngredients(); ++i)
        if (const std::shared_ptr<ingredientClass> line = r.getIngredient(i))
            text += ingredientLine(*line, scale, form) + end;

    if (!r.getInstructions().isEmpty())
        text += eol + eol + (form.forSpeech ? rangesSpoken(r.getInstructions()) : r.getInstructions()) + end;
    return text;
}

QString ingredientsBlock(const recipeClass &r, const fractionClass &scale, Form form)
{
    const QString end = form.pieceEnd();
    QString text = RecipeText::EOL + QStringLiteral("Ingredients for ") + r.getTitle() + end;
    for (qint64 i = 0; i < r.getNumIngredients(); ++i)
        if (const std::shared_ptr<ingredientClass> line = r.getIngredient(i))
            text += ingredientLine(*line, scale, form) + end;
    return text;
}

// The blocks of a list of items, two line ends between each and the next. The block of
// an item is empty when it names no recipe; its separator is still written.
template <class Item, class Block>
QString joined(const QList<Item> &items, Block block)
{
    QString text;
    for (qsizetype i = 0; i < items.size(); ++i) {
        text += block(items.at(i));
        if (i + 1 < items.size())
            text += RecipeText::EOL + RecipeText::EOL;
    }
    return text;
}

} // namespace

QString RecipeText::copyFooter()
{
    return QStringLiteral("From the Cardovelle by Pelgrith <") + makerWebSite + QStringLiteral(">.");
}

QString RecipeText::eMailFooter()
{
    return QStringLiteral("E-Mailed from the Cardovelle by Pelgrith <") + makerWebSite + QStringLiteral(">.");
}

namespace {
const RecipeViewerAccess *viewerOf(const QString &title)
{
    QWidget *window = WindowRegistry::instance().findByTitle(AppServices::viewerWindowTitle(title), viewerClass);
    return dynamic_cast<const RecipeViewerAccess *>(window);
}
} // namespace

std::shared_ptr<recipeClass> RecipeText::recipeOf(const QString &title)
{
    if (const RecipeViewerAccess *viewer = viewerOf(title))
        if (std::shared_ptr<recipeClass> shown = viewer->shownRecipe())
            return shown;
    return recipeNamed(title);
}

fractionClass RecipeText::scaleOf(const QString &title)
{
    fractionClass scale;
    scale.set(1, 1);
    if (const RecipeViewerAccess *viewer = viewerOf(title)) {
        const fractionClass shown = viewer->viewScale();
        if (shown.denominator != 0)
            scale = shown;
    }
    return scale;
}

QString RecipeText::convertRecipeToString(const QString &title, const fractionClass &scale)
{
    const std::shared_ptr<recipeClass> recipe = recipeNamed(title);
    return recipe ? convertRecipeToString(*recipe, scale) : QString();
}

QString RecipeText::convertRecipeToString(const recipeClass &recipe, const fractionClass &scale)
{
    QString text = recipeBlock(recipe, scale, Form{false});
    while (text.startsWith(EOL))
        text.remove(0, EOL.size());
    return text;
}

QString RecipeText::convertRecipesToString(const QStringList &titles, bool forSpeech)
{
    return joined(titles, [forSpeech](const QString &title) {
        const fractionClass scale = scaleOf(title);
        const std::shared_ptr<recipeClass> recipe = recipeOf(title);
        return recipe ? recipeBlock(*recipe, scale, Form{forSpeech}) : QString();
    });
}

QString RecipeText::convertRecipesToString(const QList<std::shared_ptr<recipeClass>> &recipes, bool forSpeech)
{
    return joined(recipes, [forSpeech](const std::shared_ptr<recipeClass> &recipe) {
        return recipe ? recipeBlock(*recipe, scaleOf(recipe->getTitle()), Form{forSpeech}) : QString();
    });
}

QString RecipeText::convertIngredientsToString(const QStringList &titles, bool forSpeech)
{
    return joined(titles, [forSpeech](const QString &title) {
        const fractionClass scale = scaleOf(title);
        const std::shared_ptr<recipeClass> recipe = recipeOf(title);
        return recipe ? ingredientsBlock(*recipe, scale, Form{forSpeech}) : QString();
    });
}
