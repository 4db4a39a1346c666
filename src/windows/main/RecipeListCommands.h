#pragma once

#include <QString>

class QKeyEvent;
class QMenu;
class RecipeListBox;
class TypeAheadSearch;
class QWidget;

// What a list of the book's recipes offers beside the menu bar: its context menu and its
// keys. The main window and the recipe index share them; every command goes to the
// application's recipe commands, which act on the rows selected in the front window.
class RecipeListCommands
{
public:
    // The entries' texts.
    static inline const QString kNewRecipe = QStringLiteral("New Recipe");
    static inline const QString kEditRecipe = QStringLiteral("Edit Recipe");
    static inline const QString kViewRecipe = QStringLiteral("View Recipe");
    static inline const QString kCutRecipe = QStringLiteral("Cut Recipe");
    static inline const QString kCopyRecipe = QStringLiteral("Copy Recipe");
    static inline const QString kCopyIngredients = QStringLiteral("Copy Ingredients");
    static inline const QString kPasteRecipe = QStringLiteral("Paste Recipe");
    static inline const QString kEMailRecipe = QStringLiteral("e-Mail Recipe");
    static inline const QString kDeleteRecipe = QStringLiteral("Delete Recipe");
    static inline const QString kManageMenus = QStringLiteral("Manage Menus...");
    static inline const QString kShowShortcuts = QStringLiteral("Show Shortcuts Window");

    // Fills the list's context menu: "New Recipe"; with a selection the commands on it
    // ("Paste Recipe" among them); then "Manage Menus..." and "Show Shortcuts Window".
    // What adds a recipe ("New Recipe", "Paste Recipe") is offered only while the book
    // has room, and Paste only while the recipe clipboard holds a recipe.
    static void constructContextualMenu(QMenu &base, bool selection);
    // Carries out the entry of that text (letter case ignored); any other text does nothing.
    static void contextualMenuAction(const QString &itemText);

    // A key typed in the list's window outside its text fields (as keyText gives it):
    // letters and digits choose a row by type-ahead; Backspace and Delete ask to delete
    // the selected recipes and Return edits them, with at least one row selected.
    static void keyDown(RecipeListBox *list, TypeAheadSearch &typeAhead, const QString &key);
    // The key as the list's key handling takes it: "\b" for Backspace, character 127 for
    // Delete, "\r" for Return and Enter, the typed text of any other key without a
    // command modifier; empty for what is none of these, and for every key that reaches
    // the window from a text field (`focus`): what is typed in the search field never
    // deletes or opens recipes.
    static QString keyText(const QKeyEvent *event, const QWidget *focus);
};
