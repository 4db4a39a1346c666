#pragma once

#include "windows/dictionaries/DictionaryAdditions.h"

#include <QString>

#include <functional>
#include <optional>

class recipeClass;

// How the editor turns its three entry fields (amount, ingredient, preparation) into an
// ingredient line, and how those fields complete what is typed. Nothing here needs a
// window: the editor calls these with its fields' texts and applies the results.
class IngredientEntryRules
{
public:
    // --- The escape mark -----------------------------------------------------------------
    // A leading apostrophe only keeps completion away while typing; one is dropped.
    static QString stripEscape(const QString &text);
    static bool isEscaped(const QString &text) { return text.startsWith(QLatin1Char('\'')); }
    // The text a program writes into an entry field so that the add rule reads back the
    // text itself: a name that begins with an apostrophe ("'00' flour") gets the escape
    // mark before it, which the rule drops, and keeps its own.
    static QString asFieldText(const QString &text) { return isEscaped(text) ? QLatin1Char('\'') + text : text; }

    // --- Words of an amount --------------------------------------------------------------
    // A text that reads in full as one number ("2", "1.5"); fractions and ranges are not.
    static bool isPlainNumber(const QString &word);
    // Digits, "/", digits ("1/2").
    static bool isFraction(const QString &word);

    // The amount split into quantity and unit text.
    struct AmountSplit {
        QString qty;
        QString unitText;               // empty: no unit
        bool endsInPlainNumber = false; // the whole amount is the quantity because of its last word
    };
    // `amount` is the field's trimmed text, the escape mark still on it.
    static AmountSplit splitAmount(const QString &amount);
    // The amount's words read as the import reads them, by the model's one reader of them
    // (AmountWords): units written in several words and counts and halves in words ("1 e
    // meia colher (sopa)": "1-1/2 tablespoon"; "1 à 2 c. à café": "1 à 2 teaspoon"; "a
    // pinch": "1 pinch"). As typed when the words read give a unit the dictionary lacks.
    static QString readAmountWords(const QString &amount);
    // The first blank between two digits ("1 1/2", "about 1 1/2") written as "-", so the
    // mixed number reads as one; other blanks stay.
    static QString withMixedNumberDash(const QString &qty, bool endsInPlainNumber);

    // The singular and plural the confirm-additions sheet proposes for a unit that the
    // dictionary lacks, for that quantity.
    static void proposeUnitForms(const QString &unitText, const QString &qty, QString &singular, QString &plural);

    // --- One line, looked up ---------------------------------------------------------------
    struct Entry {
        QString amount;
        QString ingredient;
        QString prep;
    };
    struct Lookup {
        QString qty; // as the line stores it: a mixed number with its dash
        bool endsInPlainNumber = false;
        QString measureText;
        qint64 measureRow = -1;
        QString ingredientText;
        qint64 ingredientRow = -1;
        QString prepText;
        qint64 prepRow = -1;
        bool measureMissing = false;
        bool ingredientMissing = false;
        bool prepMissing = false;
        bool anyMissing() const { return measureMissing || ingredientMissing || prepMissing; }
    };
    // Splits the amount and looks the three parts up in the dictionaries. The
    // deleted-ingredient marker counts as found (row -2) and is never proposed as a new
    // ingredient.
    static Lookup lookUp(const Entry &entry);
    // The ingredient's name the add rule reads in the fields ("lemon" of "Zest of one
    // lemon" typed whole in the Ingredient field), as the line would store it; the
    // Ingredient field as typed where the rule reads it so.
    static QString nameRead(const Entry &entry);
    // What the confirm-additions sheet is filled with for that line.
    static AdditionFields proposal(const Lookup &lookup);

    // --- Adding the line ------------------------------------------------------------------
    // Shows the confirm-additions sheet and answers it (the answer belongs to this call).
    using Confirm = std::function<AdditionAnswer(const AdditionFields &fields, bool measureWasntFound,
                                                 bool ingredientWasntFound, bool prepWasntFound,
                                                 const AdditionAnswer &start)>;
    enum class Outcome {
        NothingToAdd, // no ingredient (an empty field, or an apostrophe alone)
        NoRoom,       // the recipe holds as many lines as it can
        Declined,     // Don't Add
        Added,
    };
    // Looks the trimmed texts up, asks through `confirm` when a part is missing and
    // appends the line to the recipe. The hand-back globals mirror the exchange.
    // `beforeChange` runs just before the line goes in, and only then: never for a line
    // declined in the confirm-additions sheet (the editor takes its undo state there).
    static Outcome addLine(recipeClass &recipe, const Entry &entry, const Confirm &confirm,
                           const std::function<void()> &beforeChange = {});

private:
    // The look-up of fields already read as the import reads them, where it does.
    static Lookup lookUpFields(const Entry &entry);

public:
    // --- Completion ----------------------------------------------------------------------
    // The key rule of the completing fields: any key but Backspace, Tab, Return and
    // Delete lets the next text change complete.
    static bool isTypingKey(const QString &key);
    // The dictionary entry the ingredient or preparation field completes to; nothing when
    // the text is empty or escaped, or no entry begins with it.
    static std::optional<QString> completeIngredient(const QString &text);
    static std::optional<QString> completePreparation(const QString &text);
    // The amount field: the word after the last blank completed to a unit's name in the
    // form the words before it take as the list shows the line ("2 c": "2 cups"; "1.000
    // g": "1.000 grams"), when they begin with a nonzero number. A text whose only
    // blank leads it comes back without leading white space. An x after the number, the
    // times sign of a count and its size ("2 x"), completes to nothing. Nothing to
    // change: nullopt.
    static std::optional<QString> completeAmount(const QString &text);
};
