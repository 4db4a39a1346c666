#pragma once

#include <QString>
#include <QStringList>

#include <vector>

class ingredientList;
class recipeClass;
class recipeList;

// The search of the Find dialog: the recipes of the book that hold every word of a
// search text, each word in at least one of the fields the user chose (different words
// may stand in different fields). A word stands in a field when the field's text
// contains it, letter case ignored. It needs no window.
//
// Unlike the main window's live search, which looks through every text of a recipe at
// once, each field is tried on its own here: the user may leave out notes or
// ingredients. Of the ingredient lines only the ingredients are compared, by their
// dictionary names ("<ingredient deleted>" for one taken out of the dictionary):
// amounts, units, preparations, divider labels and recipes used as ingredients are not.
class RecipeSearch
{
public:
    // The fields a search looks at.
    struct Fields
    {
        bool titles = true;
        bool sources = true;
        bool notes = true;
        bool instructions = true;
        bool ingredients = true;
        bool nutrition = false;

        // The fields as the Find dialog left them in the search settings.
        static Fields fromSettings();
    };

    // The words of a search text: the text split at every blank, the empty pieces of
    // double, leading and trailing blanks left out. A text of blanks only has no words.
    static QStringList words(const QString &searchText);

    // Whether the word stands in one of the chosen fields of the recipe. The ingredient
    // names come from the dictionary (may be null: then only the deleted-ingredient
    // mark has a name).
    static bool wordMatches(const recipeClass &recipe, const QString &word, const Fields &fields,
                            const ingredientList *dictionary);
    // Whether every word does; a search without words matches every recipe.
    static bool matches(const recipeClass &recipe, const QStringList &words, const Fields &fields,
                        const ingredientList *dictionary);

    // The slots after `after` (-1: from the first slot) whose recipes match, ascending.
    static std::vector<qint32> findAll(const recipeList &book, qint64 after, const QStringList &words,
                                       const Fields &fields, const ingredientList *dictionary);
    // The first of them; -1 when no slot after `after` matches.
    static qint64 findNext(const recipeList &book, qint64 after, const QStringList &words, const Fields &fields,
                           const ingredientList *dictionary);
};
