#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The ways recipe pages of many languages write the words of an ingredient line that
// the line reader must recognise or rewrite before it splits the line: list marks,
// plural marks in brackets, units written in several words ("c. à soupe"), counts
// written as words ("a dozen", "x2"), and the small word lists that tell an amount's words from a name's
// ("about", "heaping", "of", "to taste"). Words are compared ignoring letter case.
class IngredientLineWords
{
public:
    using UnitLookup = std::function<bool(const QString &unit)>;

    // A plural mark in brackets on a word ("Prise(n)", "cup(s)") dropped, and the word
    // "item(s)" after a count, which counts and measures nothing ("1 item(s) Egg").
    static QString withoutPluralMarks(const QString &line);
    // A unit written in several words ("c. à soupe", "cuillère à café", "colher (sopa)")
    // as the one word of the unit it is ("tablespoon", "teaspoon"): the grammar's reading
    // (AmountGrammar::withUnitPhrasesAsWords), which the editor's Amount asks too.
    static QString withUnitPhrasesAsWords(const QString &line);
    // A count written as a word or with a times sign before it: "x2 eggs" is "2 eggs",
    // "a dozen" "1 dozen", "half a cup" "1/2 cup", "two eggs" "2 eggs". An article
    // counts only before a unit: "an onion" stays. AmountWords::withCountWords.
    static QString withCountWords(const QString &line, const UnitLookup &known);

    // A count before a size of the thing in a fraction of a length ("9 3/4-inch thick
    // pork chops": nine chops, each 3/4 inch thick) with the size in brackets, where it
    // is read as the line's note and never as the mixed number 9-3/4; so too a range of
    // sizes after a count of packages ("1 10-13 oz Bag": one bag, "10-13 oz" the note).
    static QString withSizeAfterCount(const QString &line);
    // A unit written in both its forms, parted by a bar ("1 pitada | pitadas de
    // pimenta"), as the one the line needs.
    static QString withOneUnitForm(const QString &line, const UnitLookup &known);
    // A word of a name that a number of the name follows ("Type 405", "tipo 00", "Nr. 5").
    static bool callsForNumber(const QString &word);

    // "dash", "pinch", "smidge" and their plurals, as whole words (AmountWords).
    static bool isAmountWord(const QString &word);
    // The amount word as the editor's Amount takes it alone ("pinches" is "pinch").
    static QString amountWordSingular(const QString &word);
    // Words before a number that belong to the amount: "about", "approx.", "up to",
    // "juice of". Any other words before a number are a name ("Brown sugar 1 cup").
    static bool isAmountLead(const QString &words);
    // A unit of length: a size, never a quantity to multiply ("12 inch").
    static bool isLengthUnit(const QString &word);
    // What joins the terms of a sum ("+", "plus", "und").
    static bool isSumJoin(const QString &word);
    // What joins the ends of a range ("or", "to", "-", "oder").
    static bool isRangeJoin(const QString &word);
    // A name's word that shows the number after it is no amount of it ("For 2 people").
    static bool endsNameBeforeCount(const QString &word);
    // The ingredient without the linking word that follows a unit ("of flour", "de
    // farine", "d'huile", "di farina").
    static QString withoutLinkWord(const QString &ingredient);
    // Where a phrase like "to taste" or "for serving" (in any of the languages) ends the
    // line, with the phrase as written; -1 when none does.
    static qsizetype toTastePhrase(const QString &line, QString *phrase);
    // A line that begins with such a phrase for the cook's leave ("to taste salt", as a
    // copied recipe writes the Amount "to taste") with the phrase after the name, where
    // the line reader looks for it: "salt to taste".
    static QString withTastePhraseAfterName(const QString &line);

    // A sign standing alone that parts an amount from its name ("6 : apples", "2 – eggs").
    static bool isPartingSign(const QString &word);
    // The word that links an amount to its unit or a unit to its name ("of", "de", "di").
    static bool isLinkWord(const QString &word);
    // A line without an amount that holds " to taste" at `at`: the name before it, and the
    // preparation "to taste" with every word that follows it ("sweetener to taste,
    // optional": "to taste, optional"). Names joined, each to taste, are one name: "Salt
    // to taste and black pepper to taste" is "Salt and black pepper", to taste.
    struct ToTaste
    {
        QString name;
        QString preparation;
    };
    static ToTaste splitToTaste(const QString &line, qsizetype at);

    // Whether the whole word is one number as amounts are read ("2", "1.5", "1,5", "1/2",
    // "1-1/2", "2-3").
    static bool isNumberWord(const QString &word);

    // Where the count ends in a word of a whole count run into the counter word that
    // Japanese, Chinese and Korean write after it ("3\u500B", "2\u672C", "4\uAC1C": three
    // pieces, two sticks, four pieces), or that some sites write in English ("2count");
    // 0 for any other word. The counter says how the
    // things are counted, never how much: the count alone is the amount.
    static qsizetype countBeforeCounter(const QString &word);
};
