#pragma once

#include <QString>

#include <optional>

class QLineEdit;

// Completion while typing in a single-line field. Every character the user typed stays,
// blanks included; only their letter case follows the dictionary's name, and only while
// that name is proposed. A completion
// adds the rest of the entry it found after the caret, selected, so the next typed key
// replaces it. An entry that does not begin with the typed text proposes nothing. Setting the
// text raises the field's change handler once more; that pass leaves the text alone.
class FieldCompletion
{
public:
    // The ending an entry adds to the typed text: the entry's characters after the
    // typed ones, when the entry begins with the typed text (letter case ignored);
    // nothing otherwise.
    static std::optional<QString> ending(const QString &typed, const QString &entry);

    // A name field, completed from its dictionary while the user types into it (not
    // after keys that move or delete).
    static void whileTyping(bool typing, QLineEdit *field, std::optional<QString> (*complete)(const QString &));
    // An amount field: the unit after the number completed after the caret; a blank
    // typed first taken away.
    static void amountWhileTyping(bool typing, QLineEdit *field);

private:
    // Gives the field the entry, its ending after the caret selected, when the caret
    // stands at the end of the text: typing in the middle completes nothing, since the
    // selection would take in what follows the caret.
    static void propose(QLineEdit *field, const QString &entry);
    static void setTextOnce(QLineEdit *field, const QString &text);
    // Notes that a completion set the letters `typedAs` as the dictionary spells them
    // (`spelt`), for the next change of the field to give them back.
    static void remember(QLineEdit *field, const QString &spelt, const QString &typedAs);
    // The field's text after the cook's letters are given back where the last completion
    // spelt them as the dictionary does and the text went on from them (typed on, or,
    // after a key that deletes, the proposed ending taken away); a blank after them keeps
    // the dictionary's spelling where `blankKeepsSpelling`. The note is dropped either way.
    static QString typedLettersBack(QLineEdit *field, bool typing, bool blankKeepsSpelling);
};
