#include "FieldCompletion.h"

#include "IngredientEntryRules.h"

#include "model/globals.h"
#include "model/measurementClass.h"

#include <QLineEdit>
#include <QVariant>

namespace {
bool completing = false;
// What a field's last completion set in the dictionary's letters (the typed part of the
// entry, or the Amount field's unit), and the letters the cook had typed in its place.
constexpr char kSpelt[] = "cardovelleSpelt";
constexpr char kTypedAs[] = "cardovelleTypedAs";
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

void FieldCompletion::remember(QLineEdit *field, const QString &spelt, const QString &typedAs)
{
    if (spelt == typedAs)
        return;
    field->setProperty(kSpelt, spelt);
    field->setProperty(kTypedAs, typedAs);
}

QString FieldCompletion::typedLettersBack(QLineEdit *field, bool typing, bool blankKeepsSpelling)
{
    QString text = field->text();
    const QString spelt = field->property(kSpelt).toString();
    if (spelt.isEmpty())
        return text;
    const QString typedAs = field->property(kTypedAs).toString();
    field->setProperty(kSpelt, QVariant());
    field->setProperty(kTypedAs, QVariant());
    if (field->cursorPosition() != text.size() || !text.startsWith(spelt))
        return text;
    // Typed on, over the proposed ending or after a whole entry; or the ending taken away
    // by a key that deletes, which leaves the letters typed, no entry shown.
    const bool typedOn = typing && text.size() > spelt.size()
        && !(blankKeepsSpelling && text.at(spelt.size()).isSpace());
    const bool endingTakenAway = !typing && text.size() == spelt.size();
    if (!typedOn && !endingTakenAway)
        return text;
    text = typedAs + text.mid(spelt.size());
    setTextOnce(field, text);
    return text;
}

void FieldCompletion::whileTyping(bool typing, QLineEdit *field, std::optional<QString> (*complete)(const QString &))
{
    if (completing)
        return;
    // The dictionary's letters stand only while its entry is proposed: a name typed on
    // past it ("Sch" after "scallops") is the cook's, capitals and all, and is what the
    // confirm-additions sheet offers and the dictionary keeps.
    const QString typed = typedLettersBack(field, typing, false);
    // What propose() would refuse is not looked up: the lookup reads the dictionary.
    if (!typing || field->hasSelectedText() || field->cursorPosition() != typed.size())
        return;
    if (const auto match = complete(typed)) {
        propose(field, *match);
        if (field->text() == *match)
            remember(field, match->left(typed.size()), typed);
    }
}

void FieldCompletion::amountWhileTyping(bool typing, QLineEdit *field)
{
    if (!typing || completing)
        return;
    // A unit's letters set as the dictionary spells them ("pl" as its "PL") stand only
    // while the word is that unit: typed on ("plus"), the word is the cook's letters again.
    // The unit's spelling stays before a blank ("1 PL 2"), and while the word typed on is
    // itself a unit ("2 cups" after "cup" was proposed): only another word ("3 Eier" after
    // "envelope" was proposed) is the cook's.
    const QString word = field->text().section(QLatin1Char(' '), -1);
    const bool aUnitStill = !word.isEmpty() && globals::theMeasurements && globals::theMeasurements->contains(word) >= 0;
    const QString text = typedLettersBack(field, typing && !aUnitStill, true);
    const auto completed = IngredientEntryRules::completeAmount(text);
    if (!completed)
        return;
    // A blank typed first is only taken away; a unit is proposed after the caret.
    if (completed->size() < text.size()) {
        setTextOnce(field, *completed);
        return;
    }
    propose(field, *completed);
    // Noted whether the unit is whole or only proposed ("3 E" as "3 envelope"), so that a
    // word typed on past the proposal ("3 Eier") keeps the cook's capital.
    if (field->text() == *completed)
        remember(field, completed->left(text.size()), text);
}
