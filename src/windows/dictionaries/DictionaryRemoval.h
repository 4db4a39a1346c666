#pragma once

#include <QList>

#include <memory>

class QWidget;
class applicationClipboardClass;
class recipeClass;
class recipeList;
class RecipeCopyHolder;

// The three dictionaries that recipe lines refer to by row.
enum class DictionaryKind { Ingredients, Measurements, Preparations };

// Everything that holds recipes whose lines must follow a removal.
struct RecipeHolders
{
    std::shared_ptr<recipeList> book;
    QList<std::shared_ptr<applicationClipboardClass>> clipboards;
    QList<RecipeCopyHolder *> editors;

    // The open book, the application's recipe clipboard and its record of the last
    // addition or deletion, and every open window that holds recipe copies.
    static RecipeHolders current();
};

// Removing a dictionary entry: its row is blanked in the global dictionary and every
// recipe line that used it is patched (an ingredient becomes the deleted-ingredient
// marker, a unit of measure or a preparation method becomes none), in the book and
// in every other holder, so that no line is left pointing at a blank row.
class DictionaryRemoval
{
public:
    // Answers false and changes nothing when the row does not name a listed entry of
    // the dictionary (outside it, or blanked already).
    static bool removeEntry(DictionaryKind kind, qint64 row, const RecipeHolders &holders);

    // Whether the row holds an entry that the dictionary window lists.
    static bool isListedRow(DictionaryKind kind, qint64 row);

    // Patches the lines of one recipe for a removed row.
    static void patchRecipe(recipeClass &recipe, DictionaryKind kind, qint64 row);
};
