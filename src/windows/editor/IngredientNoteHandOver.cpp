/*
 * Keeps one program-wide callback in a function-local static, created on first use; installing
 * replaces it, and while it is empty, opening does nothing.
 */
#include "IngredientNoteHandOver.h"

namespace {
IngredientNoteHandOver::NoteEditor &slot()
{
    static IngredientNoteHandOver::NoteEditor editor;
    return editor;
}
} // namespace

void IngredientNoteHandOver::setNoteEditor(NoteEditor editor)
{
    slot() = std::move(editor);
}

bool IngredientNoteHandOver::hasNoteEditor()
{
    return bool(slot());
}

void IngredientNoteHandOver::editIngredientNote(QWidget *parent, qint64 ingredientRow)
{
    if (slot())
        slot()(parent, ingredientRow);
}
