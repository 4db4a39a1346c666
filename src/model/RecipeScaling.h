#pragma once

#include <QList>
#include <QString>

class fractionClass;
class ingredientClass;

// Scaling a recipe's amounts and servings by a factor, the one rule for everything that
// shows a recipe scaled: the drawn page, the recipe as text, the text for speech.
// A text that is no number is never turned into one: it stays as typed.
class RecipeScaling
{
public:
    // An amount taken apart into what is scaled and what is not.
    //
    // The quantity of an amount is the number it begins with (after any words such as
    // "about" or "up to"), and for a range the number at its far end as well. Every
    // number of the quantity counts whole, however it is written: a mixed number
    // ("1-1/2", "1 1/2", "1 - 1/2", "1 and 1/2", "1 e 1/2" and the "and" of the other
    // languages whose units are shipped, "1½"), a fraction ("3/4", "½", "1 / 2"),
    // a decimal with a point or a comma ("1.5", "1,5"; "1,500" is fifteen hundred), a
    // thousand parted by blanks ("12 345", "1 000 000", "1 000,5"), and a range joined by
    // "to", "-", "–" or "or", with or without blanks ("2 to 3", "2-3", "2 - 3", "2 or 3").
    // Two amounts parted by a slash that make no fraction a cook measures by ("10 / 12",
    // "250 / 500", "3 / 2", "10/12", "250/500") are two to choose from, scaled alike,
    // written scaled and read with "or" ("2 / 4" halved is "1 or 2", never the half that
    // "1 / 2" reads as). An amount that reads as nothing ("0 / 1") is shown, listed and
    // read out as written.
    // After the quantity, further terms scale too: the terms of a sum ("2/3 + 1/4",
    // "50 +150", "1-1/2 cups plus 3") and a second measure after the unit of the first
    // ("5 ml / 1"): a unit's word may stand before the joining "+", "plus", "and" or "/".
    // Everything else is words the cook typed and stays as typed at any scale: words
    // before the number, words after it ("2 cans (to drain)", "2 to taste"), and a size
    // ("1 (28 oz)" is one can of 28 oz: three times over it is "3 (28 oz)", not
    // "3 (84 oz)"; "2 8-oz"). A number joined to a word by "-" is a size too ("1-inch
    // piece"): such an amount has no count of its own.
    // A count and its size joined by a times sign ("2 x 400 g") is a count of that size.
    // An amount with another number that is none of these ("1 1 1/2", "2 and 3",
    // "2 to 3 to 4"), with a number no cook measures out ("-1", "1/0", "1 / 0", "0/0"), or with a
    // number that runs on into letters and digits ("1e3") cannot be placed: it is shown
    // as written at every scale, never half-scaled, never summed, and said to be unscaled
    // (notScaledNote) wherever a scale applies.
    // The one rule for every output that scales, reads aloud or sums an amount, and for
    // the form of its unit: the page, the viewer, the printout, the recipe text, speech
    // and the shopping list.
    struct AmountTerm
    {
        QString between; // the text from the number before to this one, as typed (" cups plus ")
        QString typed;   // the number as typed
        QString number;  // as the fraction reads it
    };
    struct AmountParts
    {
        QString before; // the words before the number, with the blanks after them ("about ")
        QString low;    // the number as typed ("1 1/2"); empty when the amount has none
        QString high;   // a range's far end, or the second of two choices, as typed
        QString after;  // everything after the last number that scales, as typed
        // The numbers as the fraction reads them: "1-1/2", "3/4", "1.5", "1500".
        QString lowNumber;
        QString highNumber;
        // What joins a range's ends or two choices when they are written scaled or read
        // aloud: " or " for a range typed with "or", " / " for choices, else " to ".
        QString join;
        // Further terms after the quantity (a sum, a second measure), each scaled.
        QList<AmountTerm> terms;
        bool decimalComma = false; // a number of the quantity was typed with a decimal comma
        bool blankThousands = false; // a number of it was typed with blanks between thousands
        // The most decimal places a number of the quantity was typed with ("0.0625": 4):
        // what is computed from it is written to as many places when more than three.
        int decimalPlaces = 0;
        bool placed = true;        // false: another number beside the quantity (see above)
        bool hasNumber() const { return !low.isEmpty(); }
        bool isRange() const { return !high.isEmpty(); }
        // Two amounts to choose from ("10 / 12").
        bool isChoice() const { return isRange() && join == choiceJoin(); }
        // Whether the quantity may be scaled, read out as numbers or summed.
        bool scalable() const { return hasNumber() && placed; }
        // A number stands in it that the rule cannot place: shown as written at any scale.
        bool unplaced() const { return hasNumber() && !placed; }
    };
    static QString choiceJoin() { return QStringLiteral(" / "); }
    // The short note beside an amount that a scaled recipe shows as written, because the
    // rule cannot place its numbers: "(not scaled)".
    static QString notScaledNote() { return QStringLiteral("(not scaled)"); }
    // Whether an amount is shown as written at `scale` though it holds numbers: at a scale
    // other than 1, an amount whose numbers cannot be placed.
    static bool leftUnscaled(const AmountParts &parts, const fractionClass &scale);
    static AmountParts amountParts(const QString &amount);
    // Where the quantity a text begins with ends, as amountParts reads it: after its
    // number or range ("1 1/2 - 2 cups" after the "2", "2 or 3 cloves" after the "3",
    // "1,5 kg" after "1,5", "500g" after "500"), or after the whole word of a size that
    // stands first ("1-inch piece" after "1-inch"). 0 when the text begins with words.
    static qsizetype leadingQuantityEnd(const QString &text);
    // The amount a line of text begins with ("about 2 cups beans": "about 2"), as a whole:
    // where it ends, as the rule reads it, so that a reader who splits the line into
    // amount, unit and name (the import assistant) leaves no number of the amount in the
    // name and hands the amount's text to the rule as it is. It holds the plain words
    // before the number ("about", "approx.", "juice of"; words with other marks, as
    // "Eggs, 2", are a name), the number or range, a thousand written with blanks
    // ("1 000 000", "12 345"), and after it, however the rule reads them: further numbers
    // joined by a dash, a slash, "to", "or" or "and" ("2-3-4", "10 / 12", "250 / 500",
    // "2 to 3 to 4"), the terms of a sum joined by "+" or "plus" ("2/3 + 1/4", "50 +150"),
    // a second measure or a term of a sum after the unit of the first ("5 ml / 1" of
    // "5 ml / 1 tsp", "1-1/2 cups plus 3" of "1-1/2 cups plus 3 tablespoons": the unit of
    // the last term comes next), a times sign and the number of the size it counts
    // ("1 x 400", "2x400"; a sign with no size after it, "2x", is the amount's too), a
    // count and the size of its packages ("4 125" of "4 125 g balls", "2 400" of
    // "2 400g cans": see countedSizeAmount), and a size joined to its word by a dash
    // ("2 8-oz", "1 9-inch"). A size that stands first is the amount alone ("1-inch
    // piece": "1-inch").
    struct LeadingAmount
    {
        qsizetype end = 0; // 0 when the text begins with no amount
        // The amount ends in the number of a size after a times sign, or of a count's
        // packages, whose unit may come next, run into it or apart ("1 x 400 g can",
        // "2 400g cans").
        bool sizeUnitMayFollow = false;
        // The amount's text as a line stores it: text.left(end) without the blanks round
        // it, a count of packages written with its times sign ("4 x 125" of "4 125 g balls
        // mozzarella"), so that the stored amount reads alone as what the line meant.
        QString text;
    };
    static LeadingAmount leadingAmount(const QString &text);

    // A count and the size of its packages, written with a blank ("2 400" g cans, "2 8"
    // ounce packages, "3 150 g" chicken breasts): the amount alone cannot tell them from
    // a thousand ("2 400 g flour" is 2400 g) or from two numbers that cannot be placed
    // ("2 8 ounces"). A word that counts packages or pieces (cans, tins, jars, balls,
    // bars, bags, fillets, breasts ...) anywhere among the unit and the name makes it a
    // count of that size, the amount written "2 x 400" ("2 x 400 g" when the size's
    // unit is in the amount, as in "2 400 g" of cans); a size that begins with 0 is none
    // ("1 000 g bag" is 1000 g). Any other amount comes back as it is (and the rule reads
    // "2 400" as a thousand). `amount`: the amount's text ("2 400"); `words`: its unit
    // and the name ("cans tomatoes", "g chicken breasts"). The one place the editor's
    // Amount, the import and the outputs (lineAmount) tell the two apart.
    static QString countedSizeAmount(const QString &amount, const QString &words);
    // A line's amount as every output hands it to the rule: its text as stored, a count
    // and the size of its packages written with the times sign when its unit or its name
    // holds a word that counts packages or pieces ("2 400 g" of cans: "2 x 400 g"), a
    // thousand a count was wrongly taken from written back ("1 x 000": "1 000").
    static QString lineAmount(const ingredientClass &line);
    // Whether a word counts packages ("cans", "tin", "balls"): PackageWords::isPackageWord.
    static bool isPackageWord(const QString &word);
    // The times sign of a count and its size ("2 x 400 g", "2 × 400 g", "2x400 g"): where
    // the sign ends when one stands right after the quantity that ends at `quantityEnd`
    // (blanks, then "x", "X" or "×" standing alone or joined to the size's number); -1
    // when none stands there ("2 xl", "2 x-large"). A sign that ends the text counts: the
    // size is still to come.
    static qsizetype timesSignEnd(const QString &text, qsizetype quantityEnd);

    // The one writer of a computed amount, which the page, the printout, the recipe text,
    // speech and the shopping list ask: a value in fraction form as a fraction or mixed
    // number in lowest terms ("5/32", "1-1/2"); in decimal form rounded to at most three
    // places, or to as many as the amount was typed with when more (`typedPlaces`:
    // 0.0625 halved is 0.0313, and unscaled it stays 0.0625, never 0.063) ("0.167"; a
    // value that the places would write as 0 as its fraction), with a comma for the point
    // when `decimalComma`; 0 as "0". The amount is read exactly (fractionClass::setString)
    // and only the result is rounded.
    // With `blankThousands` (the amount was typed so, "12 345"), the whole part is
    // written in groups of three parted by blanks ("24 690").
    // What is written reads back alone as the value written (readsAlone): where the
    // comma or the blanks would make another number of it ("1,125" reads as thousands;
    // "1 500" before the words of a bag as one bag of 500), it is written with a point and
    // without blanks ("1.125", "1500"). `words`: the unit and the name after the amount.
    // A whole count up to twelve before a name that begins with a number, into which its
    // digits would run ("2" before "1/2-inch piece": two and a half inches), is written in
    // the word the line reader takes for a count there ("Two").
    static QString writtenValue(const fractionClass &value, bool decimalComma = false, int typedPlaces = 0,
                                bool blankThousands = false, const QString &words = QString());
    // The value in the form it is written in: with thousands written with blanks, a mixed
    // number whose part the places write exactly is a decimal ("6 172.5", never
    // "6 172-1/2", which reads as 6 and a loose number).
    static fractionClass writtenForm(const fractionClass &value, bool blankThousands, int typedPlaces);
    // Whether a number as written reads alone, with the words after it, as the number
    // `plain` (the value written with a point and no blanks).
    static bool readsAlone(const QString &written, const QString &plain, const QString &words);
    // Whether the words after an amount name a package or a piece bought by its size
    // ("grams bag cornmeal", "cans tomatoes").
    static bool namesPackages(const QString &words);
    // Whether thousands written with a blank read, before such words, as a count and the
    // size of its packages ("1 500 g bag": one bag of 500 g; "2 400 g chicken breasts":
    // two of 400 g) or two ways, rather than as the thousand written: then they are
    // written whole. Where the words make them the thousand ("1 800 g chicken breasts",
    // plural pieces after a count of one) the blank the cook wrote them with stays.
    static bool blankThousandsReadAsPackages(const QString &written, const QString &words);

    // An amount scaled: as shown, and its numbers as computed, for the readers that must
    // not read the shown text again (speech, the unit's form): "0,750" at 3/2 is shown
    // "1,125", a comma the readers of amounts would take for thousands; its value is
    // "1.125".
    struct ScaledTerm
    {
        QString between; // as typed
        QString value;   // as computed, with a point
    };
    struct ScaledAmount
    {
        QString written; // as the page shows it (see scaleAmount)
        // The words and the numbers of a scalable amount, its numbers as computed and
        // written by writtenValue with a point ("1.125", "1-1/2", "2" for "2."); empty
        // lowValue when the amount has no number that may be read out.
        QString before, lowValue, join, highValue, after;
        QList<ScaledTerm> terms;
        // Shown as written at a scale other than 1, its numbers not placed: the outputs
        // say so beside it (notScaledNote).
        bool notScaled = false;
        bool hasNumbers() const { return !lowValue.isEmpty(); }
        // The amount with its numbers as computed; `written` when it has none.
        QString read() const;
        // What joins the ends or choices aloud (" to ", " or "), and the text between
        // terms aloud: a sum's "+" read "plus", a slash "or".
        QString spokenJoin() const;
        static QString spokenBetween(const QString &between);
    };
    // `words`: the unit and the name after the amount, with which what is written must
    // read back as the quantity computed (readsBackAs): else it is written with a point
    // and without blanks between thousands; a whole count before a name that begins with
    // a number in its word ("Two 1/2-inch piece"), and a count no word writes as the count
    // typed, in its word, notScaled; where that too would read as another quantity it is
    // shown as written and notScaled. Where the words make another quantity of any number
    // written before them (a second measure left in a name, "and 5-1/4 oz"), the amount
    // is written scaled as it reads alone.
    static ScaledAmount scaled(const QString &amount, const fractionClass &scale, const QString &words = QString());
    static ScaledAmount scaled(const QString &amount, const AmountParts &parts, const fractionClass &scale,
                               const QString &words = QString());
    // A line's amount scaled, as every output writes it: lineAmount, read with the
    // line's unit and name (lineWords).
    static ScaledAmount scaledLine(const ingredientClass &line, const fractionClass &scale);
    // The name of a line's unit in the form its number takes as the page reads it with
    // that unit ("1.000 g" is a thousand grams, "1,5 kg" one and a half kilograms), for
    // every list that shows the line unscaled; empty where the line has no unit.
    static QString unitShown(const ingredientClass &line);
    // The unit (in the plural) and the name of a line, the words its amount is read with.
    static QString lineWords(const ingredientClass &line);
    // Whether an amount as written reads, with the words after it, as the numbers of
    // `meant` (its lowValue, highValue and terms): the same count, range and terms.
    // It is read on with `words` after it, as a pasted line is read: a count in digits
    // before a name that begins with a number ("2" before "1/2-inch piece") reads back as
    // another quantity.
    static bool readsBackAs(const QString &written, const QString &words, const ScaledAmount &meant);
    // The same, the amount read alone (with the words only where they count packages).
    static bool readsAloneAs(const QString &written, const QString &words, const ScaledAmount &meant);

    // An amount multiplied by the scale, written by writtenValue ("1-1/2"; a decimal to
    // at most three places, with the comma it was typed with): its number, and a range's
    // far end, scaled (joined by " to ", or " or " as typed), its words kept. At scale 1,
    // when it has no number, when its numbers cannot be placed, and when its number
    // reads as 0, the amount comes back as typed. scaled(...).written.
    static QString scaleAmount(const QString &amount, const fractionClass &scale);
    // The same for a caller that took the amount apart already: `parts` are
    // amountParts(amount).
    static QString scaleAmount(const QString &amount, const AmountParts &parts, const fractionClass &scale);
    // The value of an amount's quantity (a range's near end), multiplied by the scale;
    // an amount without a number is 0 (numerator 0).
    static fractionClass scaledValue(const QString &amount, const fractionClass &scale);
    static fractionClass scaledValue(const AmountParts &parts, const fractionClass &scale);

    // The servings text scaled: "8-12 (scaled from 4-6)". The number each part begins
    // with is scaled and rounded to a whole number; only the text before the first "-"
    // and the text between the first and second "-" are read. `rangeJoin` stands
    // between the two scaled numbers and in place of the first "-" of the text in the
    // brackets (" to " when the line is spoken). A text whose part does not begin with
    // a number is not scaled: it comes back as typed, its first "-" joined the same way.
    static QString scaledServes(const QString &serves, const fractionClass &scale,
                                const QString &rangeJoin = QStringLiteral("-"));

    // Whether a text begins with a number (leading blanks and a sign allowed).
    static bool startsWithNumber(const QString &text);
    // Whether an amount is a quantity that adds up with others: a number and nothing
    // else ("2", "1 1/2", "½", "1,5"). A range ("2 - 3"), words ("about 2",
    // "2 cans (to drain)", "a few"), a size ("1 (28 oz)") and numbers that cannot be
    // placed are not: summed, they would lose what they say.
    static bool isPlainQuantity(const QString &amount);
    static bool isPlainQuantity(const AmountParts &parts);

    // The text with its first "-" replaced by `join`; unchanged without one.
    static QString joinFirstDash(const QString &text, const QString &join);
};
