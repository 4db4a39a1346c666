#include "FieldCompletion.h"

#include "IngredientEntryRules.h"

#include <QLineEdit>

#include <algorithm>

namespace {
bool completing = false;
}

void FieldCompletion::apply(QLineEdit *field, const QString &completed, bool selectRest)
{
    if (completing)
        return;
    completing = true;
    const int caret = field->cursorPosition();
    if (field->text() != completed)
        field->setText(completed);
    if (selectRest) {
        const int start = std::min(caret, int(completed.size()));
        field->setSelection(start, int(completed.size()) - start);
    }
    completing = false;
}

void FieldCompletion::whileTyping(bool typing, QLineEdit *field, std::optional<QString> (*complete)(const QString &))
{
    if (!typing)
        return;
    if (const auto match = complete(field->text()))
        apply(field, *match, true);
}

void FieldCompletion::amountWhileTyping(bool typing, QLineEdit *field)
{
    if (!typing)
        return;
    const QString text = field->text();
    const auto completed = IngredientEntryRules::completeAmount(text);
    if (!completed)
        return;
    // A leading blank is only taken away; a completed unit is selected after the caret.
    const bool unitCompleted = completed->size() > text.size();
    apply(field, *completed, unitCompleted);
}
