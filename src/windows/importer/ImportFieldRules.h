#pragma once

#include <QString>

// What the import assistant writes into the fields of the recipe it fills, and where it
// puts the editor it opens for that recipe.
class ImportFieldRules
{
public:
    // A piece for a one-line field (title, cook time, prep time, servings, source): trimmed,
    // and a piece of several lines made one line, its lines joined by single blanks. A
    // blank piece gives the empty text. No control character stays (ImportedText::lines).
    static QString singleLine(const QString &piece);

    // A notes or instructions field after a piece is added: the trimmed piece, after the
    // old text and a line end when the field held text. Line ends inside the piece stay,
    // as line feeds; no other control character does.
    static QString appended(const QString &oldText, const QString &piece);

    // The left edge of a new editor: just right of the assistant, unless that would put
    // it past the right edge of the screens; then flush with that edge (2 short of it).
    static int editorLeft(int assistantLeft, int assistantWidth, int screensRight, int editorWidth);
};
