#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class ingredientClass;
class recipeClass;

// The shopping list in words: the note that follows a recipe title listed at another
// size, the amount and name of a list line, and the list as clipboard text and as the
// text of a ".shop" file. Everything is read from the list as it was produced last (the
// shopping-list globals) and the extra items as stored; nothing is changed.
//
// Both texts end every line, the last one included, with a line feed.
class ShoppingListText
{
public:
    // The recipe a listed title stands for: the book's recipe, else (for a recipe that
    // only an open editor holds) that editor's working copy; nullptr when neither has it.
    static std::shared_ptr<recipeClass> listedRecipe(const QString &title);

    // The titles of the list, in order, and the scaling factor of the title at an index.
    static QStringList titles();
    static float factorAt(qsizetype index);

    // The words after a title listed at `factor` (they begin with a blank); empty at
    // factor 1 or when the recipe is not found. A recipe whose serves text begins with a
    // number (and is no range) shows the servings it was scaled to: " (scaled to 6
    // servings)"; any other names the factor: " (quartered)", " (halved)",
    // " (doubled)", " (quadrupled)", else " (scaled by 1-1/2)".
    static QString scalingNote(const QString &title, float factor);

    // A line's amount with its unit in the form the amount asks for ("2 cups"), the
    // amount alone for a line without a unit.
    static QString lineAmount(const ingredientClass &line);
    // A line's ingredient, and ", " and its preparation when it has one; `afterName`
    // stands between the two (the drawn list puts a mark of direction there).
    static QString lineName(const ingredientClass &line, const QString &afterName = QString());

    // The list for the clipboard: the titles with their notes, the lines, then the extra
    // items under "Additional items"; each entry "__", the amount right-aligned in a
    // column of 18 filled with full stops, two blanks and the name. Empty when the list
    // holds no title and no extra item.
    static QString convertShoppingListToString();

    // The list as a screen reader is given it: the clipboard's lines without the tick
    // line and the full stops that lead to the amount, which are drawing, not words
    // (read aloud they were "underscore underscore dot dot dot..."): each entry the
    // amount, two blanks and the name, or the name alone.
    static QString readingText();

    // The ".shop" file: "The Cardovelle", the titles and lines under a rule when the list
    // has titles, then the extra items under their heading; each entry the amount
    // right-aligned in 15 blanks, a blank and the name.
    static QString shoppingListFileText();

private:
    // The titles, the lines and the extra items, each entry written by `entry` from its
    // amount (empty for none) and its name.
    static QString listText(const std::function<QString(const QString &amount, const QString &name)> &entry);
};
