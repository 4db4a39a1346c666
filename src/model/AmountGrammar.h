#pragma once

#include "StructuredAmount.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <functional>
#include <optional>

// The one grammar of an amount and of the line it begins: its tokens (numbers in every
// notation a cook writes, the units of the Measurements dictionary and the several-word
// units, sizes joined to a unit, package and piece words, the words that join amounts)
// and its productions (a number, a range, a choice, a sum, one amount in two units, a
// second measure, a count of a size, the words before and after). The productions are
// written out in AmountGrammar.cpp, whole and in the order they are tried.
class AmountGrammar
{
public:
    // Whether a word is a unit; without one, the Measurements dictionary
    // (globals::theMeasurements) decides.
    using UnitLookup = std::function<bool(const QString &word)>;

    // The amount that `amount` holds, read with the words after it (its unit and the
    // name): "1 400g" before "tin chopped tomatoes" is one tin of 400 g, "1 200 g"
    // before "chicken breasts" a thousand. Words alone give an amount with no number.
    static StructuredAmount read(const QString &amount, const QString &words = QString(),
                                 const UnitLookup &known = UnitLookup());
    // The amount a line begins with, read as far as it goes (end says where it stops),
    // a portion's size after the name too ("2 Schnitzel à ca. 125 g": two of 125 g).
    static StructuredAmount readLine(const QString &line, const UnitLookup &known = UnitLookup());
    // A range of sizes joined to their unit that begins a line ("4- to 5-pound", "6- to
    // 8-inch", "3 to 4-tablespoons"): two terms, the far end's unit the near end's too.
    // Read apart from readLine: after a count ("One 13- to 14-ounce can") it is a size.
    static StructuredAmount leadingSizeRange(const QString &line, const UnitLookup &known = UnitLookup());

    // ---- An amount that stands after the name ----
    // A line whose name comes first and its amount after it, read into its parts: "Beurre
    // doux : 120 g", "Brown sugar 1 cup packed", "Eggs, 2 large", "Farina 00 200 g",
    // "fish stock 10fl oz", "limoncino 30 ml oppure succo di arancia". Not found where the
    // line holds no such amount ("For 2 people", "Pork, cut into 2 inch cubes", "Mehl Type
    // 405").
    struct AfterName
    {
        bool found = false;
        QString name, quantity, unit, preparation;
        QString note; // a portion's size said to be about so ("ca. 150 g")
    };
    static AfterName amountAfterName(const QString &line, const UnitLookup &known);
    // A line whose portion's size follows the name ("4 Schnitzel \u00E0 150 g", "2 Kalbs- oder
    // Schweineschnitzel \u00E0 ca. 125 g", "3 onions ca. 150 g"): the count is the amount,
    // never a word of the name. A size each portion has is the amount's ("4 x 150" g); one
    // said to be about so is the note as the page wrote it ("\u00E0 ca. 125 g"), the count
    // alone the amount. Not found where the name begins with a unit ("2 cups flour \u00E0
    // 150 g").
    static AfterName portionAfterName(const QString &line, const UnitLookup &known = UnitLookup());
    // A name that begins with a number and a measure after it ("7 spice powder 2 tbsp", "5
    // spice 1 tsp"): the number a word of the name, never the line's count. Not found for
    // a line of more than a name and a measure ("4 halibut steaks or fillets, 6 ounces
    // each", "2 flank steaks totaling about 2 pounds": counts).
    static AfterName amountAfterNumberedName(const QString &line, const UnitLookup &known);
    // An amount after the name and the cook's leave to change it, whose words begin at
    // `phraseAt` ("Garlic 3 cloves or to taste": 3 cloves of garlic, "or to taste" the
    // preparation's last words).
    static AfterName amountBeforeTastePhrase(const QString &line, qsizetype phraseAt, const UnitLookup &known);
    // An amount after the name and a comma, words of an amount before it at most, and a
    // preparation after the next comma: "Salt, about 1/2 teaspoon", "Eggs, 5, or 6 at high
    // altitude". Found with `whole` where the amount stands before the comma ("Flour
    // 13-1/2 ounces, or 14-1/2 ounces at high altitude": the rest its preparation); else
    // the name, the words before the number ("about"), the amount as written up to the
    // next comma, for the line reader to read, and what follows that comma.
    struct AfterComma
    {
        bool found = false;
        AfterName whole;
        QString name, lead, amount, rest;
    };
    static AfterComma amountAfterComma(const QString &line, const UnitLookup &known);
    // A metric measure written short that ends a name ("bok choy 250 mL", "stock 1 - 1,5
    // l"), as such pages give the amount again: the name before it and the measure, one
    // blank before its unit. Empty where the name ends otherwise or where the number is
    // the name's own, after a word that joins it ("onion studded with 1 clove").
    struct MeasureAfterName
    {
        QString name;
        QString measure;
    };
    static MeasureAfterName metricMeasureAfterName(const QString &name, const UnitLookup &known = UnitLookup());
    // Where a number run into its unit ends ("120g", "250ml"); 0 where the word is none.
    static qsizetype unitRunInAt(const QString &word, const UnitLookup &known);
    // The words around an amount after a name: a word of the name that calls for a number
    // ("Type" 405, "No." 2); a word after which a number is no amount of the name ("for",
    // "to", "serves"); the words that join a sum ("+", "and") or a range or a choice
    // ("or", "to", "-", "bis"); a word that sizes a unit ("heaping", "large", "gestrichener").
    static bool callsForNumber(const QString &word);
    static bool endsNameBeforeCount(const QString &word);
    static bool isSumJoin(const QString &word);
    static bool isRangeJoin(const QString &word);
    // isAmountLead, but a part named with its thing the ingredients dictionary holds
    // ("Corn kernels from") is a name.
    static bool isAmountLeadOfName(const QString &words);
    // A second measure after the first, as pages give both systems ("600g/1lb 5oz cream
    // cheese", "300ml/11fl oz buttermilk", "2 x 400 g / 14 oz can"): the line with the
    // first measure its amount, and the second as far as it goes, for the line's note,
    // written with a blank between each number and its unit ("11 fl oz"). A second
    // measure after a unit of the amount's own ("5 ml / 1 tsp") stays the amount's: the
    // line as it is, no note. `amountLead` tells the words that may stand before the
    // measure ("about", "up to"); isAmountLead where none is given.
    struct SecondMeasure
    {
        QString line;
        QString note;
    };
    using WordsLookup = std::function<bool(const QString &words)>;
    static SecondMeasure secondMeasureAfterSlash(const QString &line, const UnitLookup &known,
                                                 const WordsLookup &amountLead = WordsLookup());
    // A second measure as pages mistype it, mended to the form secondMeasureAfterSlash
    // reads: a dash for the slash ("15ml-1 tbsp"), a slash with no measure after it ("10g/
    // baby capers"), a bracket none opened ("110ml/4fl oz) red wine"), units run into the
    // next slash or dash ("2fl oz/3-1/2 tbsp", "10-1/2oz\u201314oz"). A second measure
    // without its unit ("50g/1-3/4 cornflour") is taken out whole, as written, the note.
    static SecondMeasure secondMeasureMended(const QString &line, const UnitLookup &known);

    // The count of servings a Serves field holds: its number however written ("4",
    // "2.5", "1,5", "1 000", "1 200 guests", "1 1/2", "one"; "-3" with its sign), and a
    // range's far end ("4-6", "4 to 6", "2 or 3"). Not found where no number begins it.
    struct Servings
    {
        bool found = false;
        bool range = false;
        fractionClass low{0, 1, true};
        fractionClass high{0, 1, true};
        qsizetype end = 0; // where the count ends in the text
    };
    static Servings servesCount(const QString &serves);
    // The servings a piece of an imported page tells, as the Serves field takes them
    // ("12", "4-6", "1000"): what the page says it serves first, then a number a word of
    // servings counts, then dozens, then the first number that is no time; none where
    // the piece tells none (a size is no yield).
    static std::optional<QString> servingsIn(const QString &text);

    // A range at the start of a text whose ends each have their unit, run in or apart
    // ("800g-1kg", "750 ml - 1 litre"), after a count and its times sign ("1 x "): its
    // parts as written. Not found where the text begins with no such range.
    struct UnitRange
    {
        bool found = false;
        QString count; // "1 x ", as written; empty when none
        QString low, lowUnit, high, highUnit;
        bool lowApart = false, highApart = false; // a blank between the number and its unit
        qsizetype end = 0;
    };
    static UnitRange unitRange(const QString &text);

    // Where the number at `from` ends as a line must hold it whole, with what joins it to
    // a second number of one amount: "12 345", "1 200%", "1 1/2", "1 ½", "1 and 1/2",
    // "1 - 1/2", "2 x 400", "10 / 12", "250 or 500", "800-1000". `from` when none starts
    // there.
    static qsizetype heldNumberEnd(const QString &text, qsizetype from);

    // A word that counts packages or pieces bought by their size, singular or plural
    // ("cans", "tin", "bars", "breast"); and whether it is a plural.
    static bool isPackageWord(const QString &word);
    static bool isPluralPackageWord(const QString &word);
    // Whether the first package or piece word among `words`, before a comma, a semicolon
    // or a bracket, is a plural ("bread slices", "slices baguette"): what makes a number
    // before a size a count of pieces ("16 ¾-inch bread slices").
    static bool pluralPackageAhead(const QString &words);
    // A unit written in several words or in another language's short form that the
    // dictionary does not hold in that spelling ("c. de sopa", "c. à café", "colheres (de
    // chá)", "cucharada sopera") as the unit it stands for ("tablespoon", "teaspoon"; the
    // cup of "xícara (chá)" keeps its word, "xícara"); empty otherwise.
    static QString unitPhrase(const QString &words);
    // The line with every such unit written as the one word of the unit it stands for:
    // "1 c. à soupe d'huile" is "1 tablespoon d'huile".
    static QString withUnitPhrasesAsWords(const QString &line);
    // Whether a name holds a count of what it names, by number agreement: before it in
    // any language the dictionaries show ("3 Eier", "2 cipolle", "two eggs", "1 lemon,
    // juiced", "2 ripe avocados") or after it run into a counter ("\u5375 2\u500B").
    // A number the name owns passes: "7 spice", "3 Musketeers bar", "1000 Island
    // dressing", "1 percent milk".
    static bool countsName(const QString &name);
    // Whether the line reader reads `count` before `name` as a count of a name that
    // begins with a number of its own ("12" before "100 Grand bars", "1" before "100
    // Grand bar"): the name is then the reader's whole, whatever the dictionary holds of
    // its words ("Grand bars"). No count, or one before "apples", is none.
    static bool namedAfterCount(const QString &count, const QString &name);
    // Where the count ends in a word of a count run into its counter ("3\u500B",
    // "2count"); 0 for any other word.
    static qsizetype countBeforeCounter(const QString &word);
    // How many of `small` one `large` holds when both measure one kind (pound and ounce:
    // 16; kilogram and gram: 1000), by the dictionary's singulars; 0 otherwise.
    static qint64 unitsIn(const QString &large, const QString &small);

    // Whether the unit written after an amount takes its plural, by number agreement
    // with the amount as read here: the larger end of a range or a choice ("1/2 to 1"
    // none, "1-1/8 to 1-1/2" both), the last term of a sum or of a second measure, which
    // the unit follows ("5 ml / 1 teaspoon"), a count of a size by the count ("2 (15
    // ounce)" cans), by the size where the unit is the size's ("1 x 400" grams); one
    // piece of a size ("2-inch" piece) and the size of one package ("1 000 g" bag, "500
    // ml" bottle) take the singular, as do words alone.
    static bool pluralAfter(const QString &amount);

    // The words the grammar joins numbers with, for the readers of a line's words: a half
    // in the languages whose units the program ships ("half", "meia", "demie", "halbe"),
    // and the "and" that joins a whole to it ("and", "e", "et", "und").
    static bool isHalfWord(const QString &word);
    static bool isAndWord(const QString &word);

    // A range or a choice of two numbers that begins a text, blanks before it aside ("2 to
    // 3", "2-3", "2.5 - 3", "1/2 to 1", "2 or 3", "1 à 2"): its ends as the numbers read,
    // a point the decimal one. Not found where the text begins with one number alone
    // ("1-1/2", "1 - 1/2" are one mixed number) or with none.
    struct Range
    {
        bool found = false;
        fractionClass low{0, 1, true};
        fractionClass high{0, 1, true};
        qsizetype end = 0;
    };
    static Range rangeAt(const QString &text);

    // What joins the next number of an amount to the number that ends at `from`, blanks
    // before it aside: a dash, a bar, "+", "plus", a times sign before a digit, a blank or
    // the end ("2 x 400", "2x"; `times` says so), "to", "or", "\u00E0" or "and" in each
    // language as whole words before a blank. Where the join ends; -1 where none stands.
    static qsizetype joinAfter(const QString &text, qsizetype from, bool *times = nullptr);

    // The value of a quantity as a stored book holds it and the fraction writes it ("2",
    // "3/4", "1-1/2", "1.5", "2 to 3"): a point the decimal one ("1.000" is one), a
    // fraction in the terms written ("4/8"), a range its larger end; what begins with no
    // number is 0/1. The cook's typed and imported text is read by numberAt and read.
    static fractionClass storedQuantity(const QString &amount);

    // The word that links an amount or its unit to the name ("of", "de", "di", "van"),
    // which belongs to neither.
    static bool isLinkWord(const QString &word);
    // Where such a word at the start of the name's words ends, with the blanks after it,
    // or the elided "d'" ("of flour", "d'huile", "d' huile"): 0 where the words begin with
    // none or nothing of a name follows it.
    static qsizetype linkBeforeName(const QString &words);
    // French "un peu de" (a little of), its article written as a figure too ("1 peu de
    // noix de muscade", "un peu d'huile"): how much the cook likes, no amount to scale.
    // Where the name begins after it (0 where the line begins otherwise), and the words
    // that say so as written, the figure left out ("peu", "un peu").
    static qsizetype aLittleOfLength(const QString &line, QString *words = nullptr);
    // A word that links the part of a thing to the thing counted ("juice of", "Saft von",
    // "leaves from"): the link words and "von", "av", "from".
    static bool isPartLink(const QString &word);

    // The words around a name, as the import reads a line's words.
    // Where the blank stands before what a name is mixed with ("cornstarch mixed with 2
    // tbsp water": "mixed", "whisked", "dissolved" or "diluted", then "with" or "in",
    // small letters), or before what it was cut from ("Kernels cut from 3 ears", "cut
    // off", any letter case): its preparation follows. -1 where none stands.
    static qsizetype mixedWithAt(const QString &name);
    static qsizetype cutFromAt(const QString &name);
    // Whether words begin with what they are for, "to" or "for" ("To flavor the sauce"),
    // or with "optional" too, any letter case, as words of their own.
    static bool beginsWithPurpose(const QString &words);
    static bool beginsWithPurposeOrOptional(const QString &words);
    // A line that begins with a name, a colon and blanks ("Egg wash: 1 egg yolk mixed
    // with 1 tablespoon water"): a letter first, no digit, 41 characters at most. The name
    // as written and what follows the blanks; not found for any other line.
    struct NameAndMakings
    {
        bool found = false;
        QString name;
        QString makings;
    };
    static NameAndMakings nameAndMakings(const QString &line);
    // Whether a text holds "with" or "and" as a word of its own, any letter case: what a
    // thing is made of.
    static bool holdsMadeOfWord(const QString &text);
    // How long the lead of an alternative's words is: the dashes and bars it begins with
    // ("/ lard"), or else its first word and the white space after it ("or lard"); 0
    // where a word stands alone.
    static qsizetype alternativeLeadLength(const QString &words);
    // A word that joins one more name, blanks before and after it, at the start of a text
    // (" and pepper to taste": "and", "&", "or", "und", "et", "y", "e", "og", "och",
    // "plus", any letter case): the word as written and the words after it, within the
    // line. Not found where no such word and no words after it stand there.
    struct JoinedName
    {
        bool found = false;
        QString join;
        QString rest;
    };
    static JoinedName joinedNameAfter(const QString &text);
    // Whether a word of another language reads as a participle that says how a thing is
    // made ready or what it is like ("gehackt", "hach\u00E9", "picado", "tritato", "skivad").
    static bool isForeignParticiple(const QString &word);
    // A word that sizes the unit after it ("heaping tablespoons", "large cans", "gestrichener
    // Teel\u00F6ffel"), any letter case.
    static bool isUnitModifier(const QString &word);

    // Words a line sets before its amount that are the amount's, more than those the
    // amount itself reads before its number (`read`'s before): "about", "approx.", "up
    // to", "at least", "just over", "etwa", "~", and a part of what is counted ("juice
    // of", "Saft von"; "cut from" is a name's preparation). Any other words before a
    // number are a name ("Brown sugar 1 cup"). True for none.
    static bool isAmountLead(const QString &words);

    // Where the half a line begins with ends, with the blanks after it ("Half a" lemon,
    // "half an" onion, "half" tsp soda): the start of what it halves. 0 where the line
    // begins with none, or with the first word of a name ("half and half",
    // "Half-and-half", "half fat", "half of").
    static qsizetype leadingHalfEnd(const QString &line);

    // A size joined to its unit that begins a line, or a range of them, after "a" or "an"
    // at most ("A 10-pound bass", "4- to 5-pound pot roast", "6- to 8-inch-long piece",
    // "A 3-lb, ready-to-cook chicken"): where the size begins (after the article), and
    // the size as leadingSizeRange reads a range, else as the one word it is (a count of
    // that size, none written), its end counted from there. Not found where a line
    // begins with none, or where the size runs on into a word or a mark other than a
    // comma or a dash.
    struct LeadingSize
    {
        bool found = false;
        qsizetype from = 0;
        StructuredAmount size;
    };
    static LeadingSize leadingSize(const QString &line, const UnitLookup &known = UnitLookup());
    // A unit a thing is weighed in ("pound", "lbs", "oz", "kilo", "g").
    static bool isWeightUnit(const QString &word);

    // Where "a" or "an" and the blank after it end, before a word (the article that
    // counts one: "A bunch of parsley"); 0 where a line begins with none.
    static qsizetype articleEnd(const QString &line);
    // A word that stands before a line's amount and is no word of it, with the blanks
    // after it (something must follow): the "or" of an alternative to the line before
    // ("OR one 13-ounce can tomatillos"); "optional" as a label ("Optional: 1 tsp",
    // "(optional) 2 eggs"); or how the thing is had, a past participle of five letters or
    // more, an "-ly" word before it at most ("Baked 9-inch pastry shell", "Lightly packed
    // 1/2 cup almonds"; "Seeded" and "Needed" are none). `words`: the word or words as
    // written, the "or" or the participle; `end`: where the rest begins.
    struct LeadingWord
    {
        enum class Kind { None, Or, Optional, How };
        Kind kind = Kind::None;
        QString words;
        qsizetype end = 0;
    };
    static LeadingWord leadingWord(const QString &line);
    // Whether a text begins as an amount after a name and its colon does ("Egg wash: 1
    // egg yolk", "Bouquet garni: a sprig of thyme"): with a digit, a vulgar fraction, or
    // "a" or "an" and blanks before a word.
    static bool beginsAsAmount(const QString &text);

    // The words that leave the amount to the cook ("to taste", "q.b.", "nach Belieben",
    // "au go\u00FBt", "as needed") in the languages of the starter dictionaries, any letter
    // case: how long such words are at the start of a text, 0 where none stand there.
    static qsizetype tastePhraseLength(const QString &text);
    // Such words, or words that say what a thing is for ("for serving", "to garnish",
    // "zum Bestreuen", "pour servir"), that end a line after blanks or commas ("salt, to
    // taste"): where those blanks and commas begin, and the words; -1 where none end it.
    static qsizetype tastePhraseAtEnd(const QString &line, QString *phrase = nullptr);
    // A count written as a word, among a line's first six words, after the words a line
    // sets before its amount (isAmountLead) and before a word or a number ("Juice of one
    // lime", "About three eggs"), or before a size in a fraction joined to its unit,
    // first too ("One 1/2-inch piece", "About three 1/2-inch-thick slices"), where a
    // number in digits would run into the size as a mixed number: which word it is
    // (from 0, the words parted by single blanks) and its count. A count word that
    // stands first before a word is none here: it is read where counts are.
    struct CountWord
    {
        bool found = false;
        int word = 0;
        qint64 count = 0;
        bool beforeSize = false; // a size in a fraction follows
    };
    static CountWord countWordAfterLead(const QString &line);

    // Where each word stands that joins two amounts of a sum or a choice, white space on
    // either side ("or", "plus", "+": "1 000 000 grams or 12 tablespoons"), first to last.
    // A join inside one number read whole ("250 or 500") is among them: heldNumberEnd
    // tells such a number.
    struct Span
    {
        qsizetype start = 0;
        qsizetype end = 0;
    };
    static QList<Span> joinsBetweenAmounts(const QString &text);

    // ---- The quantity an amount begins with, as every output scales, sums and speaks it ----
    // The words before the number (up to the first word that begins with one; "~" run
    // into its number is such a word), the number (AmountNumber, a sign allowed), a
    // range's far end or a second choice after a dash, a bar that makes no fraction,
    // "to", "à" or "or", then the further terms of a sum ("+", "plus") or, after a unit's
    // word, of a second measure ("/", "and"). A number joined to a word by a dash is a
    // size: such an amount has no quantity (low empty). Everything after is `after`.
    // RecipeScaling::AmountParts says what each part means to the outputs.
    enum class QuantityJoin { None, To, Or, Choice, AsTyped };
    struct QuantityTerm
    {
        QString between; // the text from the number before to this one, as typed
        QString typed;   // the number as typed
        QString number;  // as the fraction reads it
    };
    struct Quantity
    {
        QString before, low, high, after;
        QString lowNumber, highNumber;
        QuantityJoin join = QuantityJoin::None;
        QString joinTyped; // the join as typed, for AsTyped (" à ")
        QList<QuantityTerm> terms;
        bool decimalComma = false;
        bool blankThousands = false;
        int decimalPlaces = 0;
        bool placed = true; // false: a number beside the quantity that no production places
    };
    static Quantity quantityOf(const QString &amount);

    // ---- The number token, for the readers that take a number alone ----
    // The number at `from` as the grammar reads it, with the unit that follows it in the
    // text (run into it or after blanks) deciding a lone mark before three digits
    // ("1,250 kg" one and a quarter, "1.000 g" a thousand, "1,000" a thousand, "1,250"
    // alone either: twoWays). A number that runs on into letters and digits ("1.5e2")
    // is none a cook measures: runsOn, and not found.
    struct Number
    {
        bool found = false;
        qsizetype end = 0;        // where the number ends (UTF-16); `from` when none
        fractionClass value{0, 1, true};
        bool loneMark = false;    // one mark before three digits
        bool decimal = false;     // read with decimals (a lone mark read as a decimal)
        bool decimalComma = false;
        bool twoWays = false;     // the words do not decide between two readings
        bool runsOn = false;      // "1.5e2"
    };
    static Number numberAt(const QString &text, qsizetype from);
    // A word that is a whole count in digits ("2", "12"; never "02", "1.5" or "2x").
    static bool isWholeCount(const QString &word);
    // A times sign run into the count after it at the start of a word ("x2", "\u00D72"):
    // where the count begins; 0 when the word begins with none.
    static qsizetype timesBeforeCount(const QString &word);
    // A unit that measures a length ("cm", "inch", "in.", "centimetre", "ft", the inch's
    // mark): a size of a piece or its thickness, never of a package's contents.
    static bool isLengthUnit(const QString &word);
    // A unit that can give the size of one piece or package: a weight, a volume of the
    // metric or the bottle ("g", "oz", "ml", "l", "pint"), or a length. A cup or a spoon
    // measures what is taken, never what is counted.
    static bool isMeasureOfSize(const QString &word);
    // Whether a text begins with a size joined to its word by a dash, a number or a range
    // of them ("2-inch piece", "3/4-inch", "1-1/2-inch", "6-8-inch-long"): the size of one
    // piece, which the line's unit counts in the singular.
    static bool beginsWithSize(const QString &text);

    // ---- Numbers among the words of a name ----
    // A word that is a whole number in digits alone, leading zeros allowed ("8", "100",
    // "00", "08"): the number "V-8", "100's" and a flour's grade "00" are written with.
    static bool isWholeNumber(const QString &word);
    // A word that is a number in exponent form ("1.5e2", "1e-3", "1,5E+2"): no amount a
    // cook measures and no word of a name. numberAt reads none there (runsOn), but for
    // the sign after the "e", and none in any number run on into letters and digits.
    static bool isExponentNumber(const QString &word);
    // A count before the thickness of its pieces in a fraction of a length, at the start
    // of a line ("9 3/4-inch thick" of "9 3/4-inch thick pork chops": nine chops, each 3/4
    // inch thick): where the thickness begins and ends, so that it is never read as the
    // mixed number 9-3/4. False where the line begins with none.
    static bool countBeforeThickness(const QString &line, qsizetype *from, qsizetype *to);
    // A count before a range of sizes of a weight or a volume, before a package word ("1
    // 10-13 oz Bag Tortilla Chips"): where the range begins and ends, so that it is set
    // apart as the size of the packages counted. False where the line begins with none.
    static bool countBeforeSizeRange(const QString &line, qsizetype *from, qsizetype *to);
    // Whether a line begins with a unit before "of", no count written ("Handful of mint
    // leaves"): one of that unit.
    static bool beginsWithUnitOfOne(const QString &line);
    // A count before a range of sizes whose near end runs into its "to" or "or" ("1
    // 3-1/2-to 4-pound chicken"): where that word begins, just after the dash; 0 where
    // the line begins with none.
    static qsizetype sizeRangeRunInJoin(const QString &line);

    // ---- The marks and words around an amount that begins a line ----
    // A comma between the amount a line begins with and its unit or a word of an amount
    // ("1-1/2, cups", "2 to 3, teaspoons", "2, pinches salt"), the amount before it
    // whole: where the comma stands; -1 where the line has none such.
    static qsizetype commaBeforeUnit(const QString &line, const UnitLookup &known = UnitLookup());
    // The blanks, commas and semicolons that end a text, an "or" among them in the
    // languages of the dictionaries ("Garlic 3 cloves or" before "to taste"): where they
    // begin, -1 where the text ends in none; the "or" as written, empty where none.
    static qsizetype choiceJoinAtEnd(const QString &text, QString *join = nullptr);
    // "weighing" and the blanks after it that begin a text ("weighing about 500g"): what
    // a thing weighs is its amount. Where the amount begins; 0 where none such begins it.
    static qsizetype weighingEnd(const QString &text);
    // Whether a text holds, as a word of its own, the word of a unit that a several-word
    // unit stands for ("tablespoon", "teaspoon": unitPhrase), any letter case.
    static bool holdsPhraseUnitWord(const QString &text);
    // Whether a text holds a mark or a word that joins, sizes or counts an amount beyond
    // one measure of one name ("or", "to", "x", "about", "weighing", "each", "plus",
    // "inch", "thick", a comma, a bar, a bracket): "7 spice powder 2 tbsp" holds none,
    // "4 halibut steaks or fillets, 6 ounces each" does. Words are whole words of ASCII
    // letters and digits, any letter case.
    static bool holdsMoreThanOneMeasure(const QString &text);
    // The text with the plural marks a page writes in brackets after a unit or a name
    // run into its last letter left out ("cup(s)", "Zehe(n)", "oignon(s)", "Ei(er)"): the
    // unit's word as the dictionary holds it. A bracket after a blank or a mark stays.
    static QString withoutPluralMarks(const QString &text);
    // The line with each pair of a unit's forms parted by a bar, each a word between
    // blanks ("1 pitada | pitadas de pimenta", "Zehe|Zehen"), written as the first form,
    // where `known` holds both; a pair it does not hold stays as written.
    static QString withOneUnitForm(const QString &line, const UnitLookup &known);

    // ---- Brackets after a count, and the size and count a line leads with ----
    // What a bracket holds when it is one size: a number and its unit, apart or joined by
    // a dash ("15 ounce", "6-oz", "1/4 oz", "14.5 oz"): the number as written and the
    // unit. Not found for a range, two units, words before the number or after the unit
    // ("10 to 12 ounce", "1 lb 8 oz", "about 1 lb", "15 oz each").
    struct BracketSize
    {
        bool found = false;
        QString number;
        QString unit;
    };
    static BracketSize bracketSize(const QString &content, const UnitLookup &known);
    // A line with its brackets taken out and sorted: a package size after the count ("2
    // (16 ounce) cans": the count and the size the quantity, "cans" the unit), the things
    // counted each of that size ("4 (6-oz)" chicken breasts), and where no unit follows,
    // the count times the size ("1/2 (8 ounce)" cream cheese: 4 ounces); else the brackets
    // that hold a number are notes ("(113g)", "(5 g)" before "teaspoons", "(about 1 lb)")
    // and the others words ("(for serving)"). A bracket inside a word ("(kook)room") stays
    // the word's.
    struct Brackets
    {
        QString line;
        QStringList notes;
        QStringList words;
        bool package = false;
        QString quantity;
        QString unit;
    };
    static Brackets brackets(const QString &line, const UnitLookup &known);
    // Where a sign of `signs` first stands between a unit's last letter and a number that
    // numberAt reads, within the first `words` words of a text (parted by single blanks):
    // a page's measures run into the slash or the dash that joins them ("oz/1/4",
    // "10-1/2oz\u201314oz", "g/<1/4"). -1 where none does.
    static qsizetype signBeforeNumber(const QString &text, int words, QStringView signs);
    // A line that begins with a size joined to its unit, or a range of them, after an
    // article at most (leadingSize), written as the amount it is: a weight, or a range of
    // a measure, is the amount ("A 10-pound bass" is "10 pound bass", "4- to 5-pound pot
    // roast" "4 to 5 pound pot roast"); a range of whole lengths is one size ("6- to
    // 8-inch-long piece" is "6-8-inch-long piece"); a length after an article is the size
    // of one piece, the article dropped. The line as it is where the size stays; nothing
    // for any other line.
    static std::optional<QString> leadingSizeAsAmount(const QString &line, const UnitLookup &known);
    // A number the first words of a line give in words or with a size joined to its unit,
    // written as an amount is read: "Half a lemon" is "1/2 lemon", "Juice of one lime"
    // "Juice of 1 lime", "About three 1/2-inch-thick slices" "About 3 (1/2-inch-thick)
    // slices", "3/4 cup to 1 cup" "3/4 to 1 cup", a leading size as leadingSizeAsAmount
    // writes it, "1-1/2, cups" "1-1/2 cups". A count before a size run apart from its dash
    // ("1 15.5 -Ounce Can") is that count of the size ("1 15.5-Ounce Can"). The line comes
    // with its fractions plain; a word that begins a name `knownName` holds stays ("Half
    // and half"). The line as it is where it begins otherwise.
    static QString withLeadingCountRead(const QString &line, const UnitLookup &known, const UnitLookup &knownName);
    // The line with a count's size run apart from its dash read as run in: "1 15.5 -Ounce
    // Can black beans" is "1 15.5-Ounce Can black beans", a count of that size. A cook's
    // measure ("1 2 -cups flour") and a size with no words after it stay as written.
    static QString withCountedSizeJoined(const QString &line, const UnitLookup &known = UnitLookup());
    // Whether a quantity is one number written in thousands parted by a blank ("6 100",
    // "12 000").
    static bool isBlankThousand(const QString &quantity);
    // A count before a name that begins with a number ("6 100 Grand bars"), where the line
    // was read with `quantity` a thousand parted by a blank and no unit: the count alone
    // (`count`, "6") and the number it leaves to the name (`number`, "100"). A name never
    // begins with a group of three led by a zero: "12 000 Grand bars" is twelve thousand
    // of them. Not found where `line` is no such count, or a thousand's group follows it.
    struct NumberedName
    {
        bool found = false;
        QString count;
        QString number;
    };
    static NumberedName countBeforeNumberedName(const QString &line, const QString &quantity,
                                                const UnitLookup &known);
};
