#pragma once

#include <QString>

#include <optional>

// Preparation words typed into an ingredient name ("onions diced peeled"): the words
// that are whole preparation methods of the dictionary are picked out, so the editor can
// offer to move them into the preparation field.
class PrepMethodSplit
{
public:
    struct Proposal {
        QString ingredient;
        QString prep;
    };

    // The proposal for a typed name, or nothing to offer: an empty name, a name the
    // ingredient dictionary knows, or one without a preparation word. A leading
    // apostrophe is left out of the words. `nameRead` is the name the add rule reads in
    // the field (IngredientEntryRules::nameRead): where it stands in the field, only its
    // words are looked at, and the words before and after it (an amount and the part of
    // the thing counted, "Zest of one" lemon) stay as typed, for the add rule to read.
    static std::optional<Proposal> propose(const QString &name, const QString &nameRead = QString());

    // The next word of `text` (a run without blanks and commas), removed from it with
    // its separator, which is handed back in `separator` (empty after the last word).
    static QString getNextWord(QString &text, QString &separator);
    // Whether `word` equals one of the comma-separated parts of the preparation name.
    static bool containsWholePrep(const QString &prep, const QString &word);
};
