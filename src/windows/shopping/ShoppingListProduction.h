#pragma once

#include "model/fractionClass.h"

#include <QList>
#include <QString>

#include <functional>

class QWidget;

// Producing the shopping list and the two commands that produce it: Create Shopping
// List, which shows it in a new list window, and Export Shopping List, which writes it
// to a ".shop" file. The list is kept in the shopping-list globals, from which the
// window, the printout, the clipboard text and the file read it.
//
// Production closes an open list window first, lists the chosen titles once each, asks
// about the recipes they use as ingredients, takes each recipe's scale from its open
// viewer (a recipe used as an ingredient goes at the scale of the recipe that uses it,
// unless it has a viewer of its own), and sums the lines (ShoppingListMerge).
class ShoppingListProduction
{
public:
    // A recipe to list, and how many times over (1 unless the caller says otherwise);
    // the quantity multiplies the scale of an open viewer of the recipe.
    struct ChosenRecipe
    {
        QString title;
        fractionClass quantity{1, 1, true};
    };

    // Binds Create and Export Shopping List to the application's operations and the
    // list's text to Edit > Copy. Called once where the program is assembled.
    static void install();
    // What Export must never write over (the open book and its backups); the program's
    // set-up installs the book commands' test. Until then nothing is refused.
    static void setProtectedFileTest(std::function<bool(const QString &path)> test);

    // From the recipes chosen in the front window (once an open list window has gone),
    // each as many times over as the meal menus chosen whole in it hold it.
    static void ProduceShoppingList();
    static void ProduceShoppingList(const QList<ChosenRecipe> &chosen);

    static void doCreateShoppingList();
    static void doCreateShoppingList(const QList<ChosenRecipe> &chosen);
    // Produces the list, asks for a file and writes it; cancelling writes nothing.
    static void doExportShoppingList();
    // Writes the list as a ".shop" file in one piece: a failed write leaves whatever
    // file was there. False, with the reason, on failure.
    static bool writeShoppingListFile(const QString &path, QString *reason);

    // The shopping windows' closing: when no other window of the program is open (and
    // the program is not quitting), the main window comes back.
    static void showMainWindowIfLast(const QWidget *closing);

    static QString exportFailedText();
    static QString protectedFileText();
};
