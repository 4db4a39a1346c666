#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

// How the editor reaches the ingredient-notes editor, which is built apart from it: the
// notes editor installs itself here, and the editor hands it the ingredient dictionary
// row whose notes are to be edited. Until one is installed nothing opens.
class IngredientNoteHandOver
{
public:
    using NoteEditor = std::function<void(QWidget *parent, qint64 ingredientRow)>;
    static void setNoteEditor(NoteEditor editor);
    static bool hasNoteEditor();
    // Opens the notes of that dictionary row (modal; returns once it has closed).
    static void editIngredientNote(QWidget *parent, qint64 ingredientRow);
};
