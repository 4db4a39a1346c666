#pragma once

#include <QString>

#include <optional>

class QLineEdit;

// Completion while typing in a single-line field: the field's text becomes the
// completion and what it added after the caret is selected, so the next typed character
// replaces it. Setting the text raises the field's change handler once more; that pass
// leaves the text alone.
class FieldCompletion
{
public:
    static void apply(QLineEdit *field, const QString &completed, bool selectRest);
    // A name field, completed from its dictionary while the user types into it (not
    // after keys that move or delete).
    static void whileTyping(bool typing, QLineEdit *field, std::optional<QString> (*complete)(const QString &));
    // An amount field: the unit after the number completed and selected after the caret;
    // a blank typed first taken away.
    static void amountWhileTyping(bool typing, QLineEdit *field);
};
