#pragma once

#include <QStringList>

// The reverse of RecipeSelection: recipes just brought into the book (an Undo put them
// back, a Paste or an editor's Done added them) become the rows chosen where the cook
// lists recipes, the main window's list and the open recipe index: selected, the first of
// them current and in view. Run after the lists were filled again.
class RecipeRowChoice
{
public:
    static void chooseRows(const QStringList &titles);
};
