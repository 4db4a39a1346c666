#include "IngredientEntryRules.h"

#include "model/AmountGrammar.h"

#include "model/AmountNumber.h"
#include "model/AmountWords.h"
#include "model/AppCore.h"
#include "model/MetricRange.h"
#include "model/NameChoice.h"
#include "model/PackageWords.h"
#include "model/RecipeScaling.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/importer/IngredientLineParser.h"
#include "windows/importer/NameQuantity.h"

#include <algorithm>

namespace {

bool isAsciiDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

bool allDigits(const QString &text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text)
        if (!isAsciiDigit(c))
            return false;
    return true;
}

void mirrorLookup(const IngredientEntryRules::Lookup &lookup)
{
    globals::processedQty = lookup.qty;
    globals::tempMeasure = lookup.measureText;
    globals::processedMeasure = lookup.measureRow;
    globals::tempIngredient = lookup.ingredientText;
    globals::processedIngredient = lookup.ingredientRow;
    globals::tempPrep = lookup.prepText;
    globals::processedPrep = lookup.prepRow;
}

// A unit written in two words ("4 fl oz", "2 fluid ounces"): the word before the last is
// the unit's, never a word of the quantity ("4 fl" of ounces).
void takeUnitOfTwoWords(IngredientEntryRules::Lookup &lookup)
{
    if (lookup.measureText.isEmpty() || !globals::theMeasurements)
        return;
    const qsizetype blank = lookup.qty.lastIndexOf(QLatin1Char(' '));
    const QString before = lookup.qty.mid(blank + 1);
    if (blank <= 0 || before.isEmpty() || !std::all_of(before.cbegin(), before.cend(), [](QChar c) {
            return c.isLetter() || c == QLatin1Char('.');
        }))
        return;
    const QString unit = before + QLatin1Char(' ') + lookup.measureText;
    const qint64 row = globals::theMeasurements->contains(unit);
    if (row < 0)
        return;
    lookup.qty = lookup.qty.left(blank).trimmed();
    lookup.measureText = unit;
    lookup.measureRow = row;
}

// The amount in digits with its unit where the grammar reads it whole as one number
// written in words ("one and a half cups": "1-1/2 cups"); empty otherwise, and for an
// article before a unit ("a pinch"), which the amount's words read.
QString amountInDigits(const QString &amount)
{
    const StructuredAmount read = AmountGrammar::read(amount);
    if (!read.scalable() || read.terms.size() != 1 || read.countOfSize || read.end < amount.trimmed().size())
        return QString();
    const StructuredAmount::Term &term = read.terms.first();
    const bool inWords = std::any_of(term.typed.cbegin(), term.typed.cend(), [](QChar c) { return c.isLetter(); });
    if (!inWords || (term.countWord && AmountWords::countOf(term.typed) == 0))
        return QString();
    const QString number = RecipeScaling::writtenValue(term.value);
    return (read.before + number + (term.unit.isEmpty() ? QString() : QLatin1Char(' ') + term.unit)).trimmed();
}

// The quantity as the line stores it: a whole number and a fraction made one mixed
// number, except where the words after it, the unit's and the name's, make the whole a
// count of pieces of that size ("8 1/2-inch" before "slices baguette": eight slices of
// half an inch, number agreement).
QString storedQty(const QString &qty, bool endsInPlainNumber, const QString &wordsAfter)
{
    const StructuredAmount counted = AmountGrammar::read(qty, wordsAfter);
    if (counted.countOfSize && counted.countWritten && counted.sizeJoinedByDash)
        return qty;
    return IngredientEntryRules::withMixedNumberDash(qty, endsInPlainNumber);
}

// The part of the thing a count counts, written before the count ("juice of 2" lemons,
// "Zest of 1" orange), as the grammar reads it: taken out of the quantity, which keeps
// the count alone, and given as the word the line's preparation begins with, as an
// imported line has it. Empty where the quantity names no such part.
QString takePartOf(QString &qty)
{
    const StructuredAmount read = AmountGrammar::read(qty);
    if (read.partOf.isEmpty() || read.before.trimmed() != read.partOf.trimmed() || !qty.startsWith(read.before))
        return QString();
    qty = qty.mid(read.before.size()).trimmed();
    // The part is the word before "of" or "from" ("the zest from").
    return read.partOf.section(QLatin1Char(' '), -2, -2, QString::SectionSkipEmpty).toLower();
}

// The packages a count of a size counts, typed at the start of the Ingredient field, as
// the import reads the same words ("2" and "1/4-ounce packets yeast", "2 (1/4-ounce)" and
// "packets yeast": two packets of a quarter ounce): a weight or a volume joined to its
// unit that the grammar reads with the count goes into the amount in its brackets, and
// the package word after it is the line's unit. A length stays the name's ("8" and
// "1/2-inch slices"), and so does a name the dictionary holds. False, nothing changed,
// for any other fields.
bool takeSizeAndPackage(QString &qty, QString &unit, QString &name)
{
    if (!unit.isEmpty() || qty.isEmpty() || name.isEmpty())
        return false;
    if (globals::theIngredients && globals::theIngredients->contains(name) >= 0)
        return false;
    QString amount = qty;
    QString words = name;
    const StructuredAmount read = AmountGrammar::read(amount, words);
    if (!read.countOfSize || read.asWritten || read.terms.size() != 1 || !read.before.isEmpty())
        return false;
    // The size of one package, no count written ("15 oz", "400g", "28-ounce" before "can
    // ..."): the amount as typed, a unit run into its number parted from it as the import
    // parts it ("400 g").
    if (!read.countWritten) {
        const QString typed = amount.trimmed();
        if (read.end > amount.size() || typed != read.sizeTyped.trimmed())
            return false;
        if (!read.sizeJoinedByDash && !read.size.unit.isEmpty() && typed.endsWith(read.size.unit)
            && typed.size() > read.size.unit.size() && typed.at(typed.size() - read.size.unit.size() - 1).isDigit())
            amount = typed.chopped(read.size.unit.size()) + QLatin1Char(' ') + read.size.unit;
        const QString package = words.section(QLatin1Char(' '), 0, 0);
        const QString rest = words.section(QLatin1Char(' '), 1).trimmed();
        if (!PackageWords::isPackageWord(package) || rest.isEmpty())
            return false;
        // A link after the package makes it the name's ("bag of rice").
        if (AmountGrammar::isLinkWord(rest.section(QLatin1Char(' '), 0, 0)))
            return false;
        qty = amount;
        unit = package;
        name = rest;
        return true;
    }
    const bool dashedWeight = read.sizeJoinedByDash && !read.sizeTyped.startsWith(QLatin1Char('('))
        && !AmountGrammar::isLengthUnit(read.size.unitKey);
    const QString typed = amount.trimmed();
    if (read.end > amount.size()) {
        // The size read on into the name: the count's, in brackets.
        if (!dashedWeight || !words.startsWith(read.sizeTyped))
            return false;
        amount = typed + QStringLiteral(" (") + read.sizeTyped + QLatin1Char(')');
        words = words.mid(read.sizeTyped.size()).trimmed();
    } else if (dashedWeight && typed.endsWith(read.sizeTyped) && typed.size() > read.sizeTyped.size()) {
        // Typed with the count ("2 1/4-ounce"): in brackets, as the import has it.
        amount = typed.chopped(read.sizeTyped.size()).trimmed() + QStringLiteral(" (") + read.sizeTyped
            + QLatin1Char(')');
    } else if (!read.sizeTyped.startsWith(QLatin1Char('('))) {
        return false;
    }
    const QString package = words.section(QLatin1Char(' '), 0, 0);
    const QString rest = words.section(QLatin1Char(' '), 1).trimmed();
    if (!PackageWords::isPackageWord(package) || rest.isEmpty())
        return false;
    qty = amount;
    unit = package;
    name = rest;
    return true;
}

// The first number of a whole line typed in the Ingredient field that begins with an
// amount no name owns: one with a unit, a size ("4 (6-oz) steaks", "1 400g tin …"), a
// portion's size after the name ("4 Schnitzel \u00E0 150 g") or a part of the thing
// counted ("Zest of one lemon"). A bare count is left to the grammar's judgment of whose
// number it is ("7 Up").
std::optional<fractionClass> leadingMeasure(const QString &name)
{
    const StructuredAmount read = AmountGrammar::readLine(name);
    if (!read.scalable() || (!read.before.isEmpty() && read.partOf.isEmpty()))
        return std::nullopt;
    // A count before another number ("6 100 Grand bars", "1 1,5 kg chicken", "Sixteen
    // \u00BE-inch"): the grammar took the first alone as the count, and the number after
    // it is the name's or the size of each thing counted.
    const QString rest = name.mid(read.end).trimmed();
    const bool beforeNumber = !rest.isEmpty() && (rest.front().isDigit() || AmountNumber::isFractionCharacter(rest.front()));
    if (read.terms.first().unitKey.isEmpty() && !read.countOfSize && read.partOf.isEmpty()
        && read.portionName.isEmpty() && !beforeNumber)
        return std::nullopt;
    return read.terms.first().value;
}

// The unit word that ends a measure ("kg" of "1,5 kg", "inch" of "1/2-inch").
QString unitWordAtEnd(const QString &measure)
{
    qsizetype start = measure.size();
    while (start > 0 && (measure.at(start - 1).isLetter() || measure.at(start - 1) == QLatin1Char('.')))
        --start;
    return measure.mid(start);
}

// The amount the import reads from a line with the words it puts aside in the recipe's
// notes kept in it, where they tell the size of each thing counted; a typed row has no
// note, and the cook's words are never lost. A measure after the count ("1 1,5 kg
// chicken", "Sixteen \u00BE-inch bread slices") stays as the size the count multiplies
// ("1 x 1,5 kg", "16 x 3/4-inch"); a portion's size said to be about so, after the name
// ("3 onions ca. 150 g", "2 Schnitzel \u00E0 ca. 125 g"), stays in brackets after the
// count ("3 (ca. 150 g)"), which scales the count alone. Nothing for any other words put
// aside, nor for a measure that cannot be the size of one ("1 1 1/2 cups": a cup
// measures what is taken).
std::optional<QString> amountKeepingNote(const IngredientLineParser::Parts &parts, const QString &line)
{
    if (parts.note.isEmpty())
        return parts.amount();
    const StructuredAmount read = AmountGrammar::readLine(line);
    if (!read.portionName.isEmpty() && parts.ingredient == read.portionName && parts.unit.isEmpty()
        && parts.note == read.portionJoin + QLatin1Char(' ') + read.sizeTyped)
        return parts.quantity + QStringLiteral(" (") + parts.note + QLatin1Char(')');
    if (!AmountGrammar::isMeasureOfSize(unitWordAtEnd(parts.note)))
        return std::nullopt;
    // The measure stands right after the words of the count, however the count is
    // written ("Sixteen", "1").
    const QString measure = QLatin1Char(' ') + parts.note + QLatin1Char(' ');
    QString plain = line;
    qsizetype at = plain.indexOf(measure);
    if (at <= 0) {
        plain = AppCore::plainFractions(line);
        at = plain.indexOf(measure);
    }
    if (at <= 0)
        return std::nullopt;
    const StructuredAmount count = AmountGrammar::read(plain.left(at));
    const StructuredAmount stored = AmountGrammar::read(parts.quantity);
    if (!count.scalable() || !stored.scalable() || count.terms.size() != 1 || stored.terms.size() != 1
        || count.end < at || !count.terms.first().unit.isEmpty() || count.countOfSize
        || count.terms.first().value.getDecimal() != stored.terms.first().value.getDecimal())
        return std::nullopt;
    // A count the cook wrote in a word stays the cook's word ("Sixteen x 3/4-inch"),
    // which the writer writes on in words at every scale.
    const QString countTyped = plain.left(at).trimmed();
    QString amount = (count.terms.first().countWord && AmountWords::countOf(countTyped) > 0 ? countTyped : parts.quantity)
        + QStringLiteral(" x ") + parts.note;
    if (!parts.unit.isEmpty())
        amount += QLatin1Char(' ') + parts.unit;
    return amount;
}

// The import's preparation, then the one the cook typed.
QString withTypedPrep(const QString &imported, const QString &typed)
{
    const QString own = IngredientEntryRules::stripEscape(typed.trimmed());
    if (own.isEmpty())
        return imported;
    return imported.isEmpty() ? own : imported + QStringLiteral(", ") + own;
}

// A whole line typed in the Ingredient field whose amount follows the name, a number
// and a unit the dictionary holds ("fish stock 10fl oz", "Brown sugar 1 cup"), as the
// import reads the same words: the name stands first, the amount after it.
// Only one measure that ends the line counts: a name joined to it ("butter plus 3/4 cup",
// "fresh thyme or 1/2 teaspoon dried"), a range or words after it ("hot water 15 to 45
// mL", "calf's liver 225g each") are part of a longer line, and the name keeps out the
// quantity beside it as before.
bool measureAfterName(const QString &name)
{
    const IngredientLineParser::Parts parts = IngredientLineParser::parse(name);
    if (parts.isLabel || parts.unit.isEmpty() || parts.quantity.isEmpty() || parts.ingredient.isEmpty()
        || !parts.preparation.isEmpty() || !parts.note.isEmpty())
        return false;
    const StructuredAmount read = AmountGrammar::read(parts.quantity);
    if (!read.scalable() || read.terms.size() != 1 || !globals::theMeasurements
        || globals::theMeasurements->contains(parts.unit) < 0
        || !name.startsWith(parts.ingredient + QLatin1Char(' '), Qt::CaseInsensitive))
        return false;
    const NameQuantity::UnitLookup known = [](const QString &unit) {
        return globals::theMeasurements->contains(unit) >= 0;
    };
    return NameQuantity::joinedAmountAt(name, known) < 0;
}

// A row that holds its amount where the editor's fields cannot part it: a count typed
// with the name in the Ingredient field, the Amount field empty ("3 Eier", "two eggs",
// "\u5375 2\u500B"), or each portion's size after the name, the count in Amount ("4" and
// "Schnitzel \u00E0 150 g"). Both are read as the import reads the same words, so that
// the two doors store one row. The grammar decides which numbers count the name ("7 Up",
// "Chinese 5 spice" own theirs); an escaped name, a name the dictionary holds, and a
// reading that would put words aside in the recipe's notes that the amount cannot keep
// (amountKeepingNote) stay as typed.
std::optional<IngredientEntryRules::Entry> readAsImportReads(const IngredientEntryRules::Entry &entry)
{
    if (IngredientEntryRules::isEscaped(entry.amount) || IngredientEntryRules::isEscaped(entry.ingredient))
        return std::nullopt;
    const QString amount = entry.amount.trimmed();
    const QString name = entry.ingredient.trimmed();
    if (name.isEmpty() || (globals::theIngredients && globals::theIngredients->contains(name) >= 0))
        return std::nullopt;
    QString line;
    QString portionName;
    const std::optional<fractionClass> leading = amount.isEmpty() ? leadingMeasure(name) : std::nullopt;
    if (amount.isEmpty() && (AmountGrammar::countsName(name) || leading || measureAfterName(name))) {
        line = name;
    } else if (!amount.isEmpty()) {
        line = amount + QLatin1Char(' ') + name;
        portionName = AmountGrammar::readLine(line).portionName;
        if (portionName.isEmpty())
            return std::nullopt;
    } else {
        return std::nullopt;
    }
    const IngredientLineParser::Parts parts = IngredientLineParser::parse(line);
    if (parts.isLabel || parts.ingredient.isEmpty() || parts.amount().isEmpty()
        || (!portionName.isEmpty() && parts.ingredient != portionName))
        return std::nullopt;
    const std::optional<QString> amountRead = amountKeepingNote(parts, line);
    if (!amountRead)
        return std::nullopt;
    // The import must take its amount from where the line begins, not from words further
    // on that the line's first measure leaves to the name.
    if (leading && !AmountGrammar::countsName(name)) {
        const StructuredAmount stored = AmountGrammar::read(parts.quantity);
        if (!stored.scalable() || stored.terms.first().value.getDecimal() != leading->getDecimal())
            return std::nullopt;
    }
    const QString prep = withTypedPrep(parts.preparation, entry.prep);
    return IngredientEntryRules::Entry{*amountRead, IngredientEntryRules::asFieldText(parts.ingredient),
                                       IngredientEntryRules::asFieldText(prep)};
}

// A choice typed after the name's comma in the Ingredient field that says which kind of
// the thing is meant ("tortillas, stoneground corn or whole wheat"): the name ends at the
// comma and the choice is the preparation, before what the cook typed there, as the
// import reads the same words. The rule of choices decides (NameChoice): a choice of names
// ("butter, margarine or lard", "steaks, strip or tenderloin") stays the name, and so does
// a name the dictionary holds whole. Any other comma the cook typed stays in the name: the
// Preparation change sheet offers to move a preparation word out of it.
std::optional<IngredientEntryRules::Entry> kindAfterComma(const IngredientEntryRules::Entry &entry)
{
    if (IngredientEntryRules::isEscaped(entry.ingredient))
        return std::nullopt;
    const QString name = entry.ingredient.trimmed();
    const qsizetype comma = name.indexOf(QLatin1Char(','));
    if (!NameChoice::kindFollows(name, comma)
        || (globals::theIngredients && globals::theIngredients->contains(name) >= 0))
        return std::nullopt;
    return IngredientEntryRules::Entry{entry.amount, name.left(comma).trimmed(),
                                       IngredientEntryRules::asFieldText(withTypedPrep(name.mid(comma + 1).trimmed(),
                                                                                       entry.prep))};
}

// Where the unit the dictionary holds begins in an amount the grammar read whole, where it
// is run into the last number ("400g", "1/2tsp", "800-1000g"; a range has its unit once,
// after the far end): the unit is the line's, as the import parts it, never a part of the
// quantity that leaves the line without one. Nothing for a sum, a second measure, a count
// of a size, or a unit written apart.
std::optional<qsizetype> runInUnitAt(const QString &amount, const StructuredAmount &read)
{
    if (read.countOfSize || read.twoUnits || read.terms.isEmpty() || !globals::theMeasurements)
        return std::nullopt;
    for (qsizetype i = 0; i < read.terms.size(); ++i) {
        const StructuredAmount::Term &term = read.terms.at(i);
        const bool last = i + 1 == read.terms.size();
        if (term.join != StructuredAmount::Join::First && term.join != StructuredAmount::Join::RangeEnd)
            return std::nullopt;
        if (!last && !term.unit.isEmpty())
            return std::nullopt;
    }
    const QString unit = read.terms.constLast().unit;
    const QString typed = amount.trimmed();
    if (unit.isEmpty() || !typed.endsWith(unit) || typed.size() == unit.size())
        return std::nullopt;
    const qsizetype at = amount.lastIndexOf(unit);
    const QChar before = amount.at(at - 1);
    if (!before.isDigit() && !AmountNumber::isFractionCharacter(before))
        return std::nullopt;
    if (globals::theMeasurements->contains(unit) < 0)
        return std::nullopt;
    return at;
}


// A stem whose plural is written with "-es": one that ends in s, x, z, ch, sh or o.
bool takesEs(const QString &stem)
{
    return stem.endsWith(QLatin1Char('s')) || stem.endsWith(QLatin1Char('x')) || stem.endsWith(QLatin1Char('z'))
        || stem.endsWith(QLatin1String("ch")) || stem.endsWith(QLatin1String("sh")) || stem.endsWith(QLatin1Char('o'));
}

// The Amount and Ingredient fields joined by a blank, read as the import reads that line
// (the preparation typed after the one the import reads), where the name the import reads
// stands in the typed one, the words before it taken into the amount ("14,5 oz cans" of
// "14,5 oz cans tomatoes"): what the cook typed in Amount stays the amount's. Nothing
// where the fields are escaped, the Amount field is empty, or the import reads another
// name.
std::optional<IngredientEntryRules::Entry> readAsOneLine(const IngredientEntryRules::Entry &entry)
{
    if (IngredientEntryRules::isEscaped(entry.amount) || IngredientEntryRules::isEscaped(entry.ingredient))
        return std::nullopt;
    const QString amount = entry.amount.trimmed();
    const QString name = entry.ingredient.trimmed();
    if (amount.isEmpty() || name.isEmpty())
        return std::nullopt;
    const QString line = amount + QLatin1Char(' ') + name;
    const IngredientLineParser::Parts parts = IngredientLineParser::parse(line);
    if (parts.isLabel || parts.ingredient.isEmpty() || parts.amount().isEmpty())
        return std::nullopt;
    // The import's name ends the typed one, or stands before the preparation the import
    // parts from it, or before the unit it reads there where it sets the size of each
    // piece apart ("Sixteen" and "\u00BE-inch bread slices": sixteen slices of bread, each
    // so thick): no other word after the name went into the amount.
    const qsizetype at = name.indexOf(parts.ingredient);
    if (at < 0 || (at > 0 && name.at(at - 1) != QLatin1Char(' ') && AmountGrammar::linkBeforeName(name) != at))
        return std::nullopt;
    if (QString after = name.mid(at + parts.ingredient.size()).trimmed(); !after.isEmpty()) {
        if (!parts.unit.isEmpty() && !parts.note.isEmpty() && after.startsWith(parts.unit, Qt::CaseInsensitive)
            && (after.size() == parts.unit.size() || !after.at(parts.unit.size()).isLetterOrNumber()))
            after = after.mid(parts.unit.size()).trimmed();
        if (!after.isEmpty() && !after.startsWith(QLatin1Char(',')) && !after.startsWith(QLatin1Char(';')))
            return std::nullopt;
    }
    // A name the dictionary holds keeps every word of it ("7 Up").
    if (parts.ingredient != name && globals::theIngredients && globals::theIngredients->contains(name) >= 0)
        return std::nullopt;
    const std::optional<QString> read = amountKeepingNote(parts, line);
    if (!read)
        return std::nullopt;
    const QString prep = withTypedPrep(parts.preparation, entry.prep);
    return IngredientEntryRules::Entry{*read, IngredientEntryRules::asFieldText(parts.ingredient),
                                       IngredientEntryRules::asFieldText(prep)};
}

} // namespace

QString IngredientEntryRules::stripEscape(const QString &text)
{
    return isEscaped(text) ? text.mid(1) : text;
}

bool IngredientEntryRules::isPlainNumber(const QString &word)
{
    return AppCore::isDecimalNumber(word);
}

bool IngredientEntryRules::isFraction(const QString &word)
{
    const qsizetype slash = word.indexOf(QLatin1Char('/'));
    return slash > 0 && allDigits(word.left(slash)) && allDigits(word.mid(slash + 1));
}

IngredientEntryRules::AmountSplit IngredientEntryRules::splitAmount(const QString &amount)
{
    AmountSplit split;
    // "1 ½" is the mixed number "1-1/2", never the quantity 1 of a unit "½".
    // A range whose ends are measured in two units of one kind ("800 g - 1 kg") is one
    // range in the smaller unit, as the import reads it.
    // The count before a size joined to its unit by a dash, where the piece word typed
    // after it counts ("8 1/2-inch slices": eight slices of half an inch), stays apart
    // from the size: joined, "8-1/2-inch", it would be one piece of eight and a half
    // inches.
    const QString typed = stripEscape(amount);
    const StructuredAmount counted = AmountGrammar::read(typed);
    qsizetype countEnd = 0;
    if (counted.countOfSize && counted.countWritten && counted.sizeJoinedByDash
        && QStringView(typed).mid(counted.before.size()).startsWith(counted.terms.constFirst().typed))
        countEnd = counted.before.size() + counted.terms.constFirst().typed.size();
    const QString s = AppCore::plainFractions(typed.left(countEnd))
        + MetricRange::inOneUnit(AppCore::plainFractions(typed.mid(countEnd)));
    // The grammar's reading of the whole field decides where it reads a form the last
    // word cannot tell: one amount in two units ("1 lb 8 oz": 1-1/2 lb), a second measure
    // ("300ml/11fl oz": the second's unit is the line's), a unit written in
    // several words ("3 c. de sopa": tablespoons), a size joined to its unit by a dash or
    // in brackets ("3-inch", "8 1/2-inch", "4 (6-oz)"), which has no unit of the line.
    if (const StructuredAmount read = AmountGrammar::read(s); read.scalable() && read.end >= s.trimmed().size()) {
        const StructuredAmount::Term &first = read.terms.first();
        const bool secondMeasure = std::any_of(read.terms.cbegin(), read.terms.cend(), [](const auto &t) {
            return t.join == StructuredAmount::Join::SecondMeasure;
        });
        // A measure in brackets after the amount ("2/3 cup (60g)") stays in the amount,
        // with the unit before it: the line has no unit of its own.
        if (const StructuredAmount::Term &last = read.terms.constLast();
            last.join == StructuredAmount::Join::SecondMeasure && last.joinTyped.contains(QLatin1Char('('))) {
            split.qty = s.trimmed();
            return split;
        }
        if (read.twoUnits) {
            split.qty = read.before + RecipeScaling::writtenValue(first.value);
            split.unitText = first.unit;
            return split;
        }
        // The line's unit is the second measure's, written in one word or several
        // ("5 ml / 1" tsp, "300ml/11" fl oz: fluid ounces stay fluid ounces).
        if (const QString &last = read.terms.constLast().unit; secondMeasure && !last.isEmpty()) {
            split.qty = s.left(s.lastIndexOf(last)).trimmed();
            split.unitText = last;
            return split;
        }
        // A count and the size of each joined by "\u00E0" ("4 \u00E0 150 g"): stored with the
        // times sign, as the import stores a portion's size ("4 x 150" grams), which no
        // reader takes for a range.
        if (read.countOfSize && read.countWritten && read.terms.constFirst().joinTyped.trimmed() == QStringLiteral("\u00E0")
            && !read.size.unit.isEmpty()) {
            split.qty = read.before + read.terms.constFirst().typed + QStringLiteral(" x ") + read.size.typed;
            split.unitText = read.size.unit;
            return split;
        }
        if (read.countOfSize && (read.sizeJoinedByDash || read.sizeTyped.startsWith(QLatin1Char('(')))) {
            // As typed: a count before a size ("8 1/2-inch") is no mixed number until the
            // words after it say so (storedQty).
            split.qty = stripEscape(amount).trimmed();
            return split;
        }
        if (read.terms.size() == 1 && !read.countOfSize && !AmountGrammar::unitPhrase(first.unit).isEmpty()) {
            split.qty = s.left(s.lastIndexOf(first.unit)).trimmed();
            split.unitText = first.unitKey;
            return split;
        }
        if (const std::optional<qsizetype> at = runInUnitAt(s, read)) {
            split.qty = s.left(*at).trimmed();
            split.unitText = s.mid(*at).trimmed();
            return split;
        }
    }
    // A no-break or thin space, as pasted text has it, parts words as a blank does.
    qsizetype lastBlank = s.size() - 1;
    while (lastBlank >= 0 && !AmountNumber::isBlank(s.at(lastBlank)))
        --lastBlank;
    if (lastBlank < 0) {
        split.qty = s;
        return split;
    }
    const QString lastWord = s.mid(lastBlank + 1);
    if (isPlainNumber(lastWord)) {
        split.qty = s;
        split.endsInPlainNumber = true;
        return split;
    }
    // A mixed number (read "1 1/2" or "1 ½" as typed) is the amount, never a unit.
    if (const qsizetype dash = lastWord.indexOf(QLatin1Char('-'));
        dash > 0 && allDigits(lastWord.left(dash)) && isFraction(lastWord.mid(dash + 1))) {
        split.qty = s;
        return split;
    }
    if (isFraction(lastWord)) {
        // "1 1/2" is one mixed number, not the quantity 1 of a unit "1/2".
        QString before = s.left(lastBlank);
        while (!before.isEmpty() && AmountNumber::isBlank(before.back()))
            before.chop(1);
        qsizetype wordStart = before.size();
        while (wordStart > 0 && !AmountNumber::isBlank(before.at(wordStart - 1)))
            --wordStart;
        const QString previousWord = before.mid(wordStart);
        if (isPlainNumber(previousWord)) {
            split.qty = s;
            return split;
        }
    }
    split.qty = s.left(lastBlank);
    split.unitText = lastWord;
    return split;
}

QString IngredientEntryRules::readAmountWords(const QString &amount)
{
    if (!globals::theMeasurements)
        return amount;
    const auto known = [](const QString &word) { return globals::theMeasurements->contains(word) >= 0; };
    const QString plain = AppCore::plainFractions(stripEscape(amount));
    // A number written in words that the grammar reads whole ("one and a half cups",
    // "Half a", "a hundred") is stored in digits, as the import stores it.
    if (const QString digits = amountInDigits(plain); !digits.isEmpty())
        return digits;
    // A count in a word times the size of each thing counted ("Sixteen x 3/4-inch") is
    // kept as the cook wrote it: the writer writes it on in words at every scale.
    if (const StructuredAmount counted = AmountGrammar::read(plain); counted.countOfSize && counted.countWritten
        && counted.scalable() && counted.terms.size() == 1 && counted.terms.first().countWord
        && AmountWords::countOf(counted.terms.first().typed) > 0 && counted.before.isEmpty())
        return amount;
    const QString read = AmountWords::read(plain, known);
    if (read == plain)
        return amount;
    // Read so only where the words give a quantity and a unit the dictionary holds, or a
    // quantity alone; else the cook's words stay to be read and corrected.
    const AmountSplit split = splitAmount(read);
    if (!split.unitText.isEmpty() && !known(split.unitText))
        return amount;
    return read;
}

QString IngredientEntryRules::withMixedNumberDash(const QString &qty, bool endsInPlainNumber)
{
    if (endsInPlainNumber)
        return qty;
    // The first blank between a whole number and a fraction, wherever it stands: "about
    // 1 1/2" is a mixed number as "1 1/2" is. Any other two numbers keep their blank: a
    // count and the size after it ("2 8-oz"; joined, "2-8-oz" would read as neither), and
    // a thousand written with a blank ("12 345"), which joined would be stored as the
    // range "12 to 345".
    for (qsizetype q = 1; q + 1 < qty.size(); ++q) {
        if (qty.at(q) != QLatin1Char(' ') || !isAsciiDigit(qty.at(q - 1)) || !isAsciiDigit(qty.at(q + 1)))
            continue;
        qsizetype end = q + 1;
        while (end < qty.size() && isAsciiDigit(qty.at(end)))
            ++end;
        if (end + 1 >= qty.size() || qty.at(end) != QLatin1Char('/') || !isAsciiDigit(qty.at(end + 1)))
            return qty;
        QString dashed = qty;
        dashed[q] = QLatin1Char('-');
        return dashed;
    }
    return qty;
}

void IngredientEntryRules::proposeUnitForms(const QString &unitText, const QString &qty, QString &singular,
                                            QString &plural)
{
    if (measurementClass::isPlural(qty)) {
        plural = unitText;
        // The endings are compared exactly: "BOXES" stays as typed. "-es" is an ending of
        // its own only after a hissing sound or an "o" ("boxes", "pinches", "tomatoes");
        // elsewhere the "e" is the word's ("cubes" is cube, "slices" slice, never "cub").
        if (unitText.endsWith(QLatin1String("es")) && takesEs(unitText.chopped(2)))
            singular = unitText.left(unitText.size() - 2);
        else if (unitText.endsWith(QLatin1Char('s')))
            singular = unitText.left(unitText.size() - 1);
        else
            singular = unitText;
    } else {
        singular = unitText;
        plural = unitText + QLatin1Char('s');
    }
}

IngredientEntryRules::Lookup IngredientEntryRules::lookUp(const Entry &typed)
{
    if (const std::optional<Entry> read = readAsImportReads(typed))
        return lookUpFields(*read);
    if (const std::optional<Entry> parted = kindAfterComma(typed))
        return lookUp(*parted);
    const Lookup lookup = lookUpFields(typed);
    // The Amount and Ingredient fields read as one line, where the import reads another
    // quantity of those words than the fields do, and either takes words of the typed
    // name into the amount ("1 400g" and "tin chopped tomatoes": one tin of 400 g; "2" and
    // "14,5 oz cans tomatoes": two cans of 14,5 oz) or reads a quantity where the fields
    // read none ("1 1,5 kg" of a chicken). The row is then the import's, so that the same
    // words give one row at both doors. Otherwise the fields stand as typed: the cook
    // parted the amount from the name and the name from its preparation.
    if (const std::optional<Entry> line = readAsOneLine(typed)) {
        // Whether the quantity scales as the outputs write it, with its unit and name.
        const auto scales = [](const Lookup &l) {
            return !RecipeScaling::scaled(l.qty, fractionClass{2, 1, true},
                                          (l.measureText + QLatin1Char(' ') + l.ingredientText).trimmed())
                        .notScaled;
        };
        // The word that links the amount to the name ("de" of "1 kg 500" and "de
        // bœuf") is neither's: where the import reads the same amount and the typed name
        // without it, the row is the import's ("bœuf").
        const auto linkDropped = [&lookup](const Lookup &read) {
            const qsizetype link = AmountGrammar::linkBeforeName(lookup.ingredientText);
            return link > 0 && read.qty == lookup.qty && read.measureRow == lookup.measureRow
                && lookup.ingredientText.mid(link).trimmed() == read.ingredientText;
        };
        if (Lookup read = lookUpFields(*line);
            (read.qty != lookup.qty
             && (read.ingredientText.size() < lookup.ingredientText.size() || (!scales(lookup) && scales(read))))
            || linkDropped(read))
            return read;
    }
    return lookup;
}

IngredientEntryRules::Lookup IngredientEntryRules::lookUpFields(const Entry &entry)
{
    using namespace globals;
    Lookup lookup;
    const QString amount = readAmountWords(entry.amount);
    const AmountSplit split = splitAmount(amount);
    // The quantity as the line will store and show it, so the unit forms proposed for
    // it are judged from that same quantity ("1 1/2" is stored "1-1/2", one and a half).
    lookup.qty = storedQty(split.qty, split.endsInPlainNumber,
                           (split.unitText + QLatin1Char(' ') + stripEscape(entry.ingredient)).trimmed());
    lookup.endsInPlainNumber = split.endsInPlainNumber;
    lookup.measureText = split.unitText;
    if (!lookup.measureText.isEmpty() && theMeasurements)
        lookup.measureRow = theMeasurements->contains(lookup.measureText);
    takeUnitOfTwoWords(lookup);
    // A last word that names no unit ("lb)" of "2 large (about 1 lb)", "heaping" of "2
    // heaping") stays in the amount as typed, for the cook to read and correct, rather
    // than become a unit of the dictionary.
    if (!lookup.measureText.isEmpty() && lookup.measureRow < 0
        && !measurementClass::mayNameUnit(lookup.measureText) && !DictionaryAdditions::isUnitSign(lookup.measureText)) {
        lookup.qty = withMixedNumberDash(AppCore::plainFractions(stripEscape(amount.trimmed())), false);
        lookup.endsInPlainNumber = false;
        lookup.measureText.clear();
        lookup.measureRow = -1;
    }

    lookup.ingredientText = stripEscape(entry.ingredient);
    if (DictionaryAdditions::isDeletedMarker(lookup.ingredientText))
        lookup.ingredientRow = -2; // a line put back from the list keeps its deleted ingredient
    else if (!lookup.ingredientText.isEmpty() && theIngredients)
        lookup.ingredientRow = theIngredients->contains(lookup.ingredientText);

    if (lookup.measureText.isEmpty() && lookup.ingredientRow < 0
        && takeSizeAndPackage(lookup.qty, lookup.measureText, lookup.ingredientText)) {
        lookup.measureRow = theMeasurements ? theMeasurements->contains(lookup.measureText) : -1;
        lookup.ingredientRow = theIngredients ? theIngredients->contains(lookup.ingredientText) : -1;
    }

    // "2 400" g before "cans tomatoes" counts two cans of 400 g, and so does "2 400 g"
    // of the unit "cans"; before "flour" it is a thousand: the amount rule tells them
    // apart by the words of the unit and the name.
    if (!lookup.measureText.isEmpty()) {
        lookup.qty = RecipeScaling::countedSizeAmount(lookup.qty,
                                                      lookup.measureText + QLatin1Char(' ') + lookup.ingredientText);
        // The package counted is the amount's unit and its measure the size ("2 x 400 g"
        // cans), never the first word of a name the dictionary would keep beside
        // "tomatoes".
        if (lookup.ingredientRow < 0 && PackageWords::takePackageWord(lookup.qty, lookup.measureText, lookup.ingredientText)) {
            lookup.measureRow = theMeasurements ? theMeasurements->contains(lookup.measureText) : -1;
            lookup.ingredientRow = theIngredients ? theIngredients->contains(lookup.ingredientText) : -1;
        }
    }

    const QString part = takePartOf(lookup.qty);
    lookup.prepText = stripEscape(entry.prep);
    if (!part.isEmpty())
        lookup.prepText = lookup.prepText.isEmpty() ? part : part + QStringLiteral(", ") + lookup.prepText;
    if (!lookup.prepText.isEmpty() && thePreparations)
        lookup.prepRow = thePreparations->contains(lookup.prepText);

    lookup.measureMissing = lookup.measureRow < 0 && !lookup.measureText.isEmpty();
    lookup.ingredientMissing = lookup.ingredientRow < 0 && lookup.ingredientRow != -2
        && !lookup.ingredientText.isEmpty();
    lookup.prepMissing = lookup.prepRow < 0 && !lookup.prepText.isEmpty();
    return lookup;
}

QString IngredientEntryRules::nameRead(const Entry &entry)
{
    const Entry trimmed{entry.amount.trimmed(), entry.ingredient.trimmed(), entry.prep.trimmed()};
    if (stripEscape(trimmed.ingredient).trimmed().isEmpty())
        return QString();
    return lookUp(trimmed).ingredientText;
}

AdditionFields IngredientEntryRules::proposal(const Lookup &lookup)
{
    AdditionFields fields;
    if (lookup.measureMissing) {
        proposeUnitForms(lookup.measureText, lookup.qty, fields.singular, fields.plural);
    } else if (globals::theMeasurements) {
        fields.singular = globals::theMeasurements->getMeasure(lookup.measureRow, QStringLiteral("1"));
        fields.plural = globals::theMeasurements->getMeasure(lookup.measureRow, QStringLiteral("2"));
    }
    // The marker is no name the sheet may add; left empty, the part keeps its row.
    fields.ingredient = lookup.ingredientRow == -2 ? QString() : lookup.ingredientText;
    fields.prep = lookup.prepText;
    if (lookup.measureText.isEmpty())
        fields.countBefore = lookup.qty;
    return fields;
}

IngredientEntryRules::Outcome IngredientEntryRules::addLine(recipeClass &recipe, const Entry &entry,
                                                             const Confirm &confirm,
                                                             const std::function<void()> &beforeChange)
{
    using namespace globals;
    processedQty.clear();
    processedMeasure = -1;
    processedIngredient = -1;
    processedPrep = -1;

    const Entry trimmed{entry.amount.trimmed(), entry.ingredient.trimmed(), entry.prep.trimmed()};
    // An apostrophe alone names no ingredient, as an empty field does not.
    if (stripEscape(trimmed.ingredient).trimmed().isEmpty())
        return Outcome::NothingToAdd;
    if (recipe.getNumIngredients() >= recipeClass::kMaxIngredients)
        return Outcome::NoRoom;

    const Lookup lookup = lookUp(trimmed);
    mirrorLookup(lookup);
    itsOKtoAddRecipe = true;

    AdditionAnswer answer;
    answer.itsOKtoAddRecipe = true;
    answer.processedMeasure = lookup.measureRow;
    answer.processedIngredient = lookup.ingredientRow;
    answer.processedPrep = lookup.prepRow;
    if (lookup.anyMissing()) {
        const AdditionAnswer start = answer;
        answer = confirm ? confirm(proposal(lookup), lookup.measureMissing, lookup.ingredientMissing,
                                   lookup.prepMissing, start)
                         : AdditionAnswer{};
    }
    // The globals only mirror this call's answer; the line is built from the answer.
    itsOKtoAddRecipe = answer.itsOKtoAddRecipe;
    processedMeasure = answer.processedMeasure;
    processedIngredient = answer.processedIngredient;
    processedPrep = answer.processedPrep;
    if (!answer.itsOKtoAddRecipe)
        return Outcome::Declined;

    // The quantity as looked up: read once, with the unit and the name after it.
    const QString qty = lookup.qty;
    processedQty = qty;
    if (beforeChange)
        beforeChange();
    if (!recipe.addIngredient(answer.processedIngredient, qty, answer.processedMeasure, answer.processedPrep))
        return Outcome::NoRoom;
    return Outcome::Added;
}

bool IngredientEntryRules::isTypingKey(const QString &key)
{
    if (key.isEmpty())
        return true;
    const char16_t code = key.at(0).unicode();
    return code != 8 && code != 9 && code != 13 && code != 127;
}

std::optional<QString> IngredientEntryRules::completeIngredient(const QString &text)
{
    if (text.isEmpty() || isEscaped(text) || !globals::theIngredients)
        return std::nullopt;
    const QString match = globals::theIngredients->closestMatch(text);
    if (match.isEmpty())
        return std::nullopt;
    return match;
}

std::optional<QString> IngredientEntryRules::completePreparation(const QString &text)
{
    if (text.isEmpty() || isEscaped(text) || !globals::thePreparations)
        return std::nullopt;
    const QString match = globals::thePreparations->closestMatch(text);
    if (match.isEmpty())
        return std::nullopt;
    return match;
}

std::optional<QString> IngredientEntryRules::completeAmount(const QString &text)
{
    if (isEscaped(text))
        return std::nullopt;
    const qsizetype p = text.lastIndexOf(QLatin1Char(' '));
    if (p < 0)
        return std::nullopt;
    if (p == 0) {
        qsizetype start = 0;
        while (start < text.size() && text.at(start).isSpace())
            ++start;
        return text.mid(start);
    }
    // What stands before the unit begins with an amount the grammar reads, not nothing:
    // "0,5 c" is half a cup, "two c" two cups, as "2 c".
    if (const StructuredAmount before = AmountGrammar::readLine(text.left(p));
        before.terms.isEmpty() || before.terms.constFirst().value.numerator == 0)
        return std::nullopt;
    const QString part = text.mid(p + 1);
    if (part.isEmpty() || !globals::theMeasurements)
        return std::nullopt;
    // An x after the number is the times sign of a count and its size ("2 x 400 g"), as
    // the amount is read: no unit ("XL") the cook did not type.
    if (const RecipeScaling::AmountParts parts = RecipeScaling::amountParts(text);
        parts.hasNumber() && RecipeScaling::timesSignEnd(text, text.size() - parts.after.size()) == text.size())
        return std::nullopt;
    const QString unit = globals::theMeasurements->closestMatch(part, false);
    // A unit typed whole in other letters is written as the dictionary spells it ("TB",
    // never the "tB" left by a capital that an earlier completion made small).
    const bool otherCase = part.size() == unit.size() && part != unit
        && part.compare(unit, Qt::CaseInsensitive) == 0;
    if (unit.isEmpty() || (part.size() >= unit.size() && !otherCase))
        return std::nullopt;
    return text.left(p + 1) + unit;
}
