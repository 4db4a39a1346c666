#include "FieldCompletion.h"

#include "IngredientEntryRules.h"

#include <QLineEdit>

namespace {
bool completing = false;
}

std::optional<QString> FieldCompletion::ending(const QString &typed, const QString &entry)
{
    if (entry.size() < typed.size() || !entry.startsWith(typed, Qt::CaseInsensitive))
        return std::nullopt;
    return entry.mid(typed.size());
}

void FieldCompletion::setTextOnce(QLineEdit *field, const QString &text)
{
    if (completing)
        return;
    completing = true;
    field->setText(text);
    completing = false;
}

void FieldCompletion::propose(QLineEdit *field, const QString &entry)
{
    if (completing)
        return;
    const QString typed = field->text();
    if (field->hasSelectedText() || field->cursorPosition() != typed.size())
        return;
    const auto rest = ending(typed, entry);
    if (!rest)
        return;
    // The entry begins with every typed character, so taking it whole changes no more
    // than their letter case, which follows the dictionary's name.
    if (entry != typed)
        setTextOnce(field, entry);
    if (!rest->isEmpty())
        field->setSelection(int(typed.size()), int(rest->size()));
}

void FieldCompletion::whileTyping(bool typing, QLineEdit *field, std::optional<QString> (*complete)(const QString &))
{
    // What propose() would refuse is not looked up: the lookup reads the dictionary.
    if (!typing || completing || field->hasSelectedText() || field->cursorPosition() != field->text().size())
        return;
    if (const auto match = complete(field->text()))
        propose(field, *match);
}

void FieldCompletion::amountWhileTyping(bool typing, QLineEdit *field)
{
    if (!typing || completing)
        return;
    const QString text = field->text();
    const auto completed = IngredientEntryRules::completeAmount(text);
    if (!completed)
        return;
    // A blank typed first is only taken away; a unit is proposed after the caret.
    if (completed->size() < text.size())
        setTextOnce(field, *completed);
    else
        propose(field, *completed);
}
