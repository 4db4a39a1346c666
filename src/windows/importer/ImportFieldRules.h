#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <optional>

// What the import assistant writes into the fields of the recipe it fills, and where it
// puts the editor it opens for that recipe.
class ImportFieldRules
{
public:
    // A piece for a one-line field (title, cook time, prep time, servings, source): trimmed,
    // and a piece of several lines made one line, its lines joined by single blanks. A
    // blank piece gives the empty text. No control character and no mark of writing
    // direction stays (ImportedText::lines).
    static QString singleLine(const QString &piece);

    // The servings a piece tells, as the Serves field takes them: the number or range
    // before a word of servings wherever it stands ("12" of "Yield: 1 9x13 pan (12
    // servings)"), dozens as twelve each ("18" of "Makes 1½ dozen"), else the first whole
    // number in it, or the range it begins ("4-6" of "Makes 4 to 6", of "Serves 4 or 6",
    // of "4 - 6" and of "4–6"); "Serves 12" gives "12". Nothing for a blank piece (which
    // empties the field), nor for one without a number or whose first number is of a
    // size ("1 9x13 pan"), which goes into no field.
    static std::optional<QString> servings(const QString &piece);

    // A notes or instructions field after a piece is added: the trimmed piece, after the
    // old text and a line end when the field held text. Line ends inside the piece stay,
    // as line feeds, and so do the marks and isolates of writing direction that shape
    // its lines; no other control character does.
    static QString appended(const QString &oldText, const QString &piece);

    // Where a new editor's frame goes (its top left corner), given the assistant's frame,
    // the part of the screen its add-as buttons take, the editor's frame size and the
    // available area of the screen. At the assistant's top and beside it: just right of
    // it; where that would leave the area, flush with the area's right edge (2 short of
    // it) if that leaves the buttons clear, else just left of the assistant if that fits.
    // With no room for either, the editor overlaps the assistant on the side with more
    // room (the assistant comes back in front of it). Its frame never stands above or
    // left of the area, nor below it where the area is tall enough.
    static QPoint editorPlace(const QRect &assistant, const QRect &buttons, const QSize &editor, const QRect &area);
};
