#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

class fractionClass;
class recipeClass;

// Recipes and their ingredient lists as plain text: the one source of the text that is
// copied to the clipboard, e-mailed and spoken. Each recipe is written as the user sees
// it now: an open editor's working copy (unsaved edits included) before the book's
// recipe, scaled as an open viewer of it shows it. Nothing is changed on the way.
//
// Layout of an ingredient line: amount and unit right-aligned in a column of 20
// characters, a blank, the ingredient, ", " and the preparation; divider labels and
// recipes used as ingredients begin where the ingredient names begin, a used recipe
// after its amount in the column as the page shows it (as stored at every scale, none
// for 1). An amount too long for the column is written whole and pushes the line to the
// right.
//
// The form for speech (forSpeech): times, amounts (at every scale, 1 included, as the
// ingredient text reads them) and unit names in words, a
// number range "20-25" read "20 to 25", every spoken piece ended by a full stop, and no
// column.
class RecipeText
{
public:
    // The line end of every text made here (the platform's own).
    static inline const QString EOL = QStringLiteral("\n");
    static inline const QString makerWebSite = QStringLiteral("https://www.cardovelle.example");

    // The first line of text copied to the clipboard and of e-mailed recipes; neither
    // has a line end of its own.
    static QString copyFooter();
    static QString eMailFooter();

    // The recipes of these titles (letter case ignored), in this order: each begins
    // with an empty line; two empty lines follow every recipe but the last. A title
    // that names no recipe adds nothing but its separator. No titles: an empty text.
    static QString convertRecipesToString(const QStringList &titles, bool forSpeech);
    // One recipe's text as Copy writes it, without the empty line that separates
    // recipes, at the scale a page shows it (the main window's preview shows a recipe
    // unscaled whatever a viewer shows): what a screen reader is given for that page.
    // Empty for a title that names no recipe.
    static QString convertRecipeToString(const QString &title, const fractionClass &scale);
    // The same for the recipe a viewer shows (what its screen reader is given).
    static QString convertRecipeToString(const recipeClass &recipe, const fractionClass &scale);
    // The same for recipe objects held apart from the book (the recipe clipboard's
    // copies): written as they are, scaled as an open viewer of their title shows it.
    static QString convertRecipesToString(const QList<std::shared_ptr<recipeClass>> &recipes, bool forSpeech);

    // For each title, "Ingredients for " and the recipe's title, then its ingredient
    // lines; blocks and separators as above. For speech every amount is in words.
    static QString convertIngredientsToString(const QStringList &titles, bool forSpeech);

    // The scale of the open recipe viewer of that title (found by its class and title,
    // letter case ignored); 1/1 when none is open. Only read, never changed.
    static fractionClass scaleOf(const QString &title);
    // The recipe of that title as its text is written: as the open viewer of that title
    // shows it (the state its page was last drawn from), whose scale the text takes, so
    // that the two belong together (never a Serves typed since scaled by a choice made
    // for the one drawn); with no viewer open, the recipe the title names now (an open
    // editor's copy, else the book's).
    static std::shared_ptr<recipeClass> recipeOf(const QString &title);
};
