#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QWidget;
class recipeClass;

// New, edit, view and delete of recipes, and the recipe clipboard's cut, copy and
// paste: the commands the menu bar, the buttons and the context menus share. They act
// on the titles chosen in the front window (RecipeSelection) and look every title up
// again themselves, so a row that went stale meanwhile never acts on another recipe.
class RecipeCommands
{
public:
    // --- Windows built elsewhere -----------------------------------------------------
    // Makes a new recipe editor. The editor reads globals::theRecipeToEdit while it is
    // being made: a title opens it on a copy of that recipe, the empty text on a new
    // recipe. Installed by the editor; until then no editor opens.
    using EditorFactory = std::function<QWidget *()>;
    static void setEditorFactory(EditorFactory factory);
    // Makes and shows a new recipe viewer titled `title` on the recipe object itself.
    // Installed by the viewer; until then no viewer opens.
    using ViewerFactory = std::function<QWidget *(const QString &title, std::shared_ptr<recipeClass> recipe)>;
    static void setViewerFactory(ViewerFactory factory);

    // --- The editor hand-over ------------------------------------------------------------
    // Every way of opening an editor comes here. With a title: an editor already open on
    // that recipe comes to the front (the editor opened on it; for a title the book
    // does not hold, an editor whose title field says it; letter case ignored); else,
    // when the book holds the recipe, a
    // new editor opens on it; else the user is told the recipe is not in the book. With
    // the empty title: a new editor on a new recipe, when the book has room. Answers
    // the editor brought forward or opened, nullptr when none.
    static QWidget *openEditor(const QString &title);
    // The front-most open editor of that recipe, as openEditor matches it; nullptr when none.
    static QWidget *findEditorOf(const QString &title);
    // The front-most open viewer titled with that recipe title; nullptr when none.
    static QWidget *findViewerOf(const QString &title);

    // --- The recipe commands --------------------------------------------------------------
    static void doNewRecipe();
    static void doEditRecipe();
    static void doViewRecipe();
    // Asks through the delete confirmation sheet, over the main window or the recipe
    // index when one of them is in front; does nothing otherwise.
    static void doDeleteRecipe();

    // What the delete confirmation does once confirmed: closes the viewers and editors
    // of the titles, records copies of the recipes for the main window's Undo, takes
    // them out of the book and refills the recipe lists.
    static void deleteRecipes(const QStringList &titles);

    // --- The recipe clipboard ------------------------------------------------------------
    // Copies of the chosen recipes (an open editor's working copy first) replace what
    // the recipe clipboard held, and their text goes on the system clipboard; Cut then
    // takes them out of the book. Nothing chosen changes nothing.
    static void doCopyOrCutRecipes(bool cut);
    static void doCopyRecipes() { doCopyOrCutRecipes(false); }
    static void doCutRecipes() { doCopyOrCutRecipes(true); }
    // Adds a copy of every recipe of the recipe clipboard under a free title, as long as
    // the book has room, and says how many did not fit.
    static void doPasteRecipes();
    // The rule every paste follows: adds clones of the recipes, each under a free
    // title, while the book has room; then refills the lists when any was added, and
    // tells the user how many were left out. Answers how many were added.
    static int addRecipesWhileRoom(const QList<std::shared_ptr<recipeClass>> &recipes);

    // --- Room in the book ---------------------------------------------------------------
    // Whether a book is open and can take one more recipe.
    static bool bookHasRoom();
    // For handlers that add to the book: true when a book is open, else tells the user
    // (noBookMessage). Every command that adds recipes asks it, so nothing is ever added
    // to the empty container that stands in while no book is open.
    static bool checkBookIsOpen();
    // For handlers that add one recipe: true when a book is open with room, else tells the user.
    static bool checkRoomForOneRecipe();

    // --- Messages ------------------------------------------------------------------------
    static QString bookFullMessage();
    static QString notPastedMessage(int notPasted);
    static QString notInBookMessage(const QString &title);
    static QString noBookMessage();
    static QString noBookExplanation();

    // Tells the user, over the front window.
    static void tellUser(const QString &text);
};
