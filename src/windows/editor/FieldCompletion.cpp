#include "FieldCompletion.h"

#include "IngredientEntryRules.h"

#include <QLineEdit>
#include <QVariant>

namespace {
bool completing = false;
// What the Amount field's last completion set in the dictionary's letters, and the
// letters the cook had typed in its place.
constexpr char kSpelt[] = "cardovelleSpeltUnit";
constexpr char kTypedAs[] = "cardovelleTypedUnit";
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
    QString text = field->text();
    // A unit's letters set as the dictionary spells them ("pl" as its "PL") stand only
    // while the word is that unit: typed on ("plus"), the word is the cook's letters again.
    const QString spelt = field->property(kSpelt).toString();
    if (!spelt.isEmpty()) {
        const QString typedAs = field->property(kTypedAs).toString();
        field->setProperty(kSpelt, QVariant());
        field->setProperty(kTypedAs, QVariant());
        if (text.size() > spelt.size() && text.startsWith(spelt) && !text.at(spelt.size()).isSpace()
            && field->cursorPosition() == text.size()) {
            text = typedAs + text.mid(spelt.size());
            setTextOnce(field, text);
        }
    }
    const auto completed = IngredientEntryRules::completeAmount(text);
    if (!completed)
        return;
    // A blank typed first is only taken away; a unit is proposed after the caret.
    if (completed->size() < text.size()) {
        setTextOnce(field, *completed);
        return;
    }
    propose(field, *completed);
    if (completed->size() == text.size() && field->text() == *completed && *completed != text) {
        field->setProperty(kSpelt, *completed);
        field->setProperty(kTypedAs, text);
    }
}
