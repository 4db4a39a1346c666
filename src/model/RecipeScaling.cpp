#include "RecipeScaling.h"

#include "AmountGrammar.h"
#include "AmountWriter.h"
#include <optional>

#include "AmountNumber.h"
#include "AmountWords.h"
#include "AppCore.h"
#include "PackageWords.h"
#include "fractionClass.h"
#include "globals.h"
#include "ingredientClass.h"
#include "ingredientList.h"
#include "measurementClass.h"


#include <algorithm>
#include <cmath>

bool RecipeScaling::startsWithNumber(const QString &text)
{
    qsizetype i = 0;
    while (i < text.size() && text.at(i) == QLatin1Char(' '))
        ++i;
    if (i < text.size() && (text.at(i) == QLatin1Char('-') || text.at(i) == QLatin1Char('+')))
        ++i;
    return AmountNumber::decimalEnd(text, i) > i;
}

namespace {

// The numbers of an amount are read on the text as typed (AmountNumber), so that the
// words around them come back exactly as typed; each number is also written plainly
// ("1-1/2", "1.5"), the one form that the fraction, the plural rule and speech read.

qsizetype skipBlanks(const QString &s, qsizetype i)
{
    while (i < s.size() && AmountNumber::isBlank(s.at(i)))
        ++i;
    return i;
}

// "x" and "×" between a count and a size ("2 x 400 g").
// "~" and "≈", which cooks write for "about".
bool isAboutSign(QChar c) { return c == QLatin1Char('~') || c.unicode() == 0x2248; }

bool isTimesSign(QChar c) { return c == QLatin1Char('x') || c == QLatin1Char('X') || c.unicode() == 0x00D7; }

// Letters joined to a number and then a digit again ("1e3", "2b4"): the number goes on
// past its digits in a form no cook measures by, so its end is not where its digits end.
// "2x400" is a count joined to a size.
bool runsOnIntoDigits(const QString &s, qsizetype end)
{
    qsizetype i = end;
    while (i < s.size() && s.at(i).isLetter())
        ++i;
    if (i == end || i >= s.size() || !AmountNumber::isDigit(s.at(i)))
        return false;
    return !(i == end + 1 && isTimesSign(s.at(end)));
}

// A number joined to a word by a dash ("1-inch", "28-oz") tells a size.
bool sizeFollows(const QString &s, qsizetype end)
{
    return end + 1 < s.size() && AmountNumber::isDash(s.at(end)) && s.at(end + 1).isLetter();
}

// A number as the fraction reads it ("1-1/2", "1.5"; no number is 0/1) multiplied by
// the scale.
fractionClass scaledNumber(const QString &plain, const fractionClass &scale)
{
    fractionClass work;
    work.setString(plain);
    work.multiplyBy(scale);
    return work;
}

// The words after a scaled number with the unit among them in the form that number
// asks ("cup" after 2: "cups"): the first word, or the second after a word that tells
// how large or how full ("big", "heaping"). Only a unit's own singular or plural is
// changed; an abbreviation ("ml", "c") and any other word stay as typed.
QString withUnitForm(const QString &words, const fractionClass &value)
{
    const std::shared_ptr<measurementClass> &units = globals::theMeasurements;
    if (!units)
        return words;
    const qsizetype n = words.size();
    qsizetype from = skipBlanks(words, 0);
    if (from == 0)
        return words;
    for (int word = 0; word < 2 && from < n; ++word) {
        qsizetype end = from;
        while (end < n && words.at(end).isLetter())
            ++end;
        if (end == from)
            return words;
        const QString typed = words.mid(from, end - from);
        if (!measurementClass::mayNameUnit(typed)) {
            from = skipBlanks(words, end);
            continue;
        }
        const qint64 row = units->find(typed);
        if (row < 0)
            return words;
        const QString singular = units->getMeasure(row, QStringLiteral("1"));
        const QString plural = units->getMeasure(row, QStringLiteral("2"));
        if (typed != singular && typed != plural)
            return words;
        const QString form = units->getMeasure(row, RecipeScaling::writtenValue(value));
        return words.left(from) + form + words.mid(end);
    }
    return words;
}

// Whether the numbers of an amount read back as the ones meant: the same count, the
// same far end of a range, the same terms.
bool sameNumbers(const RecipeScaling::AmountParts &back, const RecipeScaling::ScaledAmount &meant)
{
    // One value however many places write it ("1.8750" is the "1.875" meant).
    const auto same = [](const QString &a, const QString &b) {
        if (a == b)
            return true;
        if (a.isEmpty() || b.isEmpty())
            return false;
        fractionClass x = scaledNumber(a, fractionClass{1, 1, true});
        fractionClass y = scaledNumber(b, fractionClass{1, 1, true});
        if (x.numerator == y.numerator && x.denominator == y.denominator)
            return true;
        // A computed decimal written to one place more is the one meant ("1.1667" of the
        // "1.167" of a third of 3.5).
        const int places = std::min(AmountNumber::decimalPlaces(a), AmountNumber::decimalPlaces(b));
        if (places < 3 || a.contains(QLatin1Char('/')) || b.contains(QLatin1Char('/')))
            return false;
        x.preferFraction = false;
        y.preferFraction = false;
        return x.getString(places) == y.getString(places);
    };
    if (!back.hasNumber() || !same(back.lowNumber, meant.lowValue) || !same(back.highNumber, meant.highValue)
        || back.terms.size() != meant.terms.size())
        return false;
    for (qsizetype i = 0; i < back.terms.size(); ++i) {
        if (!same(back.terms.at(i).number, meant.terms.at(i).value))
            return false;
    }
    return true;
}

// Whether the grammar reads one number written before the words of its line (its unit
// and name) as the one number meant: a lone mark the unit decides ("1,125" before
// kilograms is the decimal, before grams a thousand) reads only so with its unit. The
// number meant is written with a point, one reading only; written to one place more it
// may differ by the rounding of that place ("1.1667" of "1.167").
bool grammarReadsOneNumberAs(const QString &written, const QString &words, const RecipeScaling::ScaledAmount &meant)
{
    if (words.trimmed().isEmpty() || !meant.highValue.isEmpty() || !meant.terms.isEmpty() || meant.lowValue.isEmpty())
        return false;
    const StructuredAmount read = AmountGrammar::read(written, words);
    if (!read.scalable() || read.countOfSize || read.terms.size() != 1 || read.end < written.trimmed().size())
        return false;
    fractionClass computed;
    computed.setString(meant.lowValue);
    const int places = AmountNumber::decimalPlaces(meant.lowValue);
    const double rounding = places >= 3 ? 0.5 * std::pow(10.0, -places) : 0.0;
    return std::abs(computed.getDecimal() - read.terms.first().value.getDecimal()) <= rounding + 1e-9;
}

// Whether the words after an amount begin with a number ("1/2-inch piece fresh ginger",
// "8-ounce packages"): the name of a line that counts things of a size.
bool wordsBeginWithNumber(const QString &words)
{
    const qsizetype from = skipBlanks(words, 0);
    return AmountNumber::at(words, from, false).found(from);
}

// A whole count written as the word the cook writes before the size of what it counts
// ("Two 1/4-ounce packets"): in digits it would run into the size's number and read as
// one mixed number ("2 1/4-ounce", two and a quarter ounces). The words are the ones the
// readers of an amount take for a count; empty for any other value.
QString countWord(fractionClass value)
{
    if (value.denominator == 0)
        return QString();
    value.reduce();
    if (value.denominator != 1)
        return QString();
    return AmountWords::countWord(value.numerator);
}

// A whole count in digits and the times sign after it, where the words begin with the
// size of what it counts ("32 x" before "3/4-inch bread slices"), so that its digits
// never run into the size's number; as the grammar reads it back with the words, a
// count of that size. Empty where it does not read so.
QString countBeforeSize(fractionClass value, const QString &words)
{
    value.reduce();
    if (value.denominator != 1 || value.numerator <= 0)
        return QString();
    const QString times = QString::number(value.numerator) + QStringLiteral(" x");
    const StructuredAmount back = AmountGrammar::read(times, words);
    if (!back.scalable() || !back.countOfSize || !back.countWritten || back.terms.isEmpty())
        return QString();
    fractionClass count = back.terms.first().value;
    count.reduce();
    return count.numerator == value.numerator && count.denominator == 1 ? times : QString();
}

} // namespace

fractionClass RecipeScaling::scaledValue(const QString &amount, const fractionClass &scale)
{
    return scaledValue(amountParts(amount), scale);
}

fractionClass RecipeScaling::scaledValue(const AmountParts &parts, const fractionClass &scale)
{
    return scaledNumber(parts.lowNumber, scale);
}

RecipeScaling::AmountParts RecipeScaling::amountParts(const QString &amount)
{
    const AmountGrammar::Quantity read = AmountGrammar::quantityOf(amount);
    AmountParts parts;
    parts.before = read.before;
    parts.low = read.low;
    parts.high = read.high;
    parts.after = read.after;
    parts.lowNumber = read.lowNumber;
    parts.highNumber = read.highNumber;
    switch (read.join) {
    case AmountGrammar::QuantityJoin::None:
        break;
    case AmountGrammar::QuantityJoin::To:
        parts.join = QStringLiteral(" to ");
        break;
    case AmountGrammar::QuantityJoin::Or:
        parts.join = QStringLiteral(" or ");
        break;
    case AmountGrammar::QuantityJoin::Choice:
        parts.join = choiceJoin();
        break;
    case AmountGrammar::QuantityJoin::AsTyped:
        parts.join = read.joinTyped;
        break;
    }
    for (const AmountGrammar::QuantityTerm &term : read.terms)
        parts.terms.append({term.between, term.typed, term.number});
    parts.decimalComma = read.decimalComma;
    parts.blankThousands = read.blankThousands;
    parts.decimalPlaces = read.decimalPlaces;
    parts.placed = read.placed;
    return parts;
}

qsizetype RecipeScaling::leadingQuantityEnd(const QString &text)
{
    const AmountParts parts = amountParts(text);
    if (parts.hasNumber())
        return parts.before.trimmed().isEmpty() ? text.size() - parts.after.size() : 0;
    // A size has no count of its own ("1-inch piece"), but it is the amount the text
    // begins with, as typed.
    if (!startsWithNumber(text))
        return 0;
    qsizetype end = skipBlanks(text, 0);
    while (end < text.size() && text.at(end) != QLatin1Char(' '))
        ++end;
    return end;
}

RecipeScaling::LeadingAmount RecipeScaling::leadingAmount(const QString &text)
{
    LeadingAmount amount;
    const AmountParts parts = amountParts(text);
    if (!parts.hasNumber()) {
        amount.end = leadingQuantityEnd(text);
        amount.text = text.left(amount.end).trimmed();
        return amount;
    }
    // Words before the number are the amount's when they are plain words ("about",
    // "approx.", "juice of"); a comma or any other mark makes them a name ("Eggs, 2").
    const bool plainWords = std::all_of(parts.before.cbegin(), parts.before.cend(), [](QChar c) {
        return c.isLetter() || c == QLatin1Char(' ') || c == QLatin1Char('.') || isAboutSign(c);
    });
    if (!plainWords)
        return amount;

    const qsizetype n = text.size();
    const qsizetype start = parts.before.size();
    qsizetype end = n - parts.after.size();

    // A count and the size of its packages ("2 400 g cans", "2 400g cans", "2 8 ounce
    // packages"), as the grammar reads it by number agreement with the words after it:
    // the count, its size and nothing more; the size's unit comes next. A size joined to
    // its word by a dash ("2 8-oz packages") is read below.
    if (!parts.isRange() && parts.terms.isEmpty() && parts.before.trimmed().isEmpty()) {
        const QString rest = text.mid(start);
        const StructuredAmount read = AmountGrammar::readLine(rest);
        if (read.countOfSize && read.countWritten && !read.sizeJoinedByDash && !read.sizeTyped.startsWith(QLatin1Char('('))
            && read.terms.constFirst().joinTyped.isEmpty() && !read.size.unit.isEmpty()) {
            const qsizetype countEnd = read.terms.constFirst().typed.size();
            const qsizetype sizeAt = rest.indexOf(read.sizeTyped, countEnd);
            if (read.portionName.isEmpty() && sizeAt > countEnd && rest.mid(countEnd, sizeAt - countEnd).trimmed().isEmpty()) {
                const qsizetype sizeEnd = start + sizeAt + read.size.typed.size();
                amount.end = sizeEnd;
                amount.sizeUnitMayFollow = true;
                amount.text = countedSizeAmount(text.mid(start, sizeEnd - start), text.mid(sizeEnd).trimmed());
                return amount;
            }
        }
    }
    // A number written in figures starts at `i`: a number word is a word's own ("half-pint
    // jar", "three-and-a-half-pound", "1 and three quarter pints").
    const auto figuresAt = [&text, n](qsizetype i) {
        return i < n
            && (AmountNumber::isDigit(text.at(i)) || AmountNumber::isFractionCharacter(text.at(i))
                || text.at(i) == QLatin1Char('.'));
    };
    for (;;) {
        const qsizetype k = skipBlanks(text, end);
        if (k >= n)
            break;
        // What joins the next number to the amount, as the grammar joins numbers: "1 e 2"
        // is the amount's two numbers, shown as written, never "e 2" at the head of a name.
        bool times = false;
        const qsizetype from = AmountGrammar::joinAfter(text, end, &times);
        if (from < 0) {
            // A size joined to its word by a dash, standing after the count ("2 8-oz").
            if (k > end && !amount.sizeUnitMayFollow) {
                const AmountGrammar::Number size = figuresAt(k) ? AmountGrammar::numberAt(text, k) : AmountGrammar::Number{};
                if (size.found && sizeFollows(text, size.end)) {
                    end = k;
                    while (end < n && text.at(end) != QLatin1Char(' '))
                        ++end;
                }
            }
            break;
        }
        const qsizetype f = skipBlanks(text, from);
        // The next number, as the grammar's number token reads it.
        const AmountGrammar::Number next = figuresAt(f) ? AmountGrammar::numberAt(text, f) : AmountGrammar::Number{};
        if (!next.found) {
            // "2x eggs": the sign is the amount's, the size is still to come or none.
            if (times)
                end = from;
            break;
        }
        end = next.end;
        // A size's unit follows its number, or the far end of a range of sizes.
        amount.sizeUnitMayFollow = amount.sizeUnitMayFollow || times;
    }
    // A number that runs on into letters and digits ("1.5e2") is the amount's whole,
    // shown as written, never a number and a name that begins with its letters.
    if (runsOnIntoDigits(text, end)) {
        while (end < n && (text.at(end).isLetterOrNumber() || text.at(end) == QLatin1Char('.')))
            ++end;
    }
    amount.end = end;
    amount.text = text.left(end).trimmed();
    return amount;
}

bool RecipeScaling::isPackageWord(const QString &word)
{
    return PackageWords::isPackageWord(word);
}

QString RecipeScaling::countedSizeAmount(const QString &amount, const QString &words)
{
    const QString trimmed = amount.trimmed();
    const qsizetype blank = trimmed.indexOf(QLatin1Char(' '));
    if (blank < 0)
        return amount;
    // The amount as it stands alone: a count of a size written with its times sign or
    // its size in brackets ("2 x 400", "2 (15 oz)") is written so already, but a size of
    // "000", which is none: "1 x 000" is the thousand "1 000" that a count was wrongly
    // taken from.
    const StructuredAmount alone = AmountGrammar::read(trimmed);
    if (alone.countOfSize && alone.countWritten && !alone.terms.isEmpty()) {
        const StructuredAmount::Term &count = alone.terms.constFirst();
        const bool times = !count.joinTyped.isEmpty();
        const auto digits = [](const QString &t) {
            return !t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return AmountNumber::isDigit(c); });
        };
        const QString &size = alone.size.typed;
        const bool thousand = times && size.size() == 3 && size.startsWith(QLatin1Char('0')) && digits(size)
            && count.typed.size() <= 3 && !count.typed.startsWith(QLatin1Char('0')) && digits(count.typed);
        if (thousand)
            return count.typed + QLatin1Char(' ') + trimmed.mid(count.typed.size() + count.joinTyped.size());
        if (times || alone.sizeTyped.startsWith(QLatin1Char('(')))
            return amount;
    }
    // The grammar tells a count and the size of its packages from a thousand by the
    // words after it (number agreement): "1 400g" before "tin" is one tin of 400 g,
    // "1 200 g" before "chicken breasts" twelve hundred grams.
    const StructuredAmount read = AmountGrammar::read(trimmed, words);
    if (!read.countOfSize || !read.countWritten || read.sizeJoinedByDash || read.sizeTyped.startsWith(QLatin1Char('('))
        || !read.terms.constFirst().joinTyped.isEmpty())
        return amount;
    return trimmed.left(blank) + QStringLiteral(" x ") + trimmed.mid(blank + 1).trimmed();
}

QString RecipeScaling::lineAmount(const ingredientClass &line)
{
    const QString qty = line.getQty();
    if (line.getIngredientType() != ingredientClass::Ingredient)
        return qty;
    return countedSizeAmount(qty, lineWords(line));
}

qsizetype RecipeScaling::timesSignEnd(const QString &text, qsizetype quantityEnd)
{
    const qsizetype sign = skipBlanks(text, quantityEnd);
    if (sign >= text.size() || !isTimesSign(text.at(sign)))
        return -1;
    const qsizetype end = sign + 1;
    if (end < text.size() && text.at(end) != QLatin1Char(' ') && !AmountNumber::isDigit(text.at(end)))
        return -1;
    return end;
}

bool RecipeScaling::isPlainQuantity(const QString &amount)
{
    return isPlainQuantity(amountParts(amount));
}

bool RecipeScaling::isPlainQuantity(const AmountParts &parts)
{
    // Nothing ("0 / 1") adds nothing, and is listed as shown.
    return parts.scalable() && scaledNumber(parts.lowNumber, fractionClass{1, 1, true}).numerator != 0 && !parts.isRange() && parts.terms.isEmpty() && parts.before.trimmed().isEmpty()
        && parts.after.trimmed().isEmpty();
}

bool RecipeScaling::leftUnscaled(const AmountParts &parts, const fractionClass &scale)
{
    return parts.unplaced() && !scale.isOne();
}

QString RecipeScaling::joinFirstDash(const QString &text, const QString &join)
{
    const qsizetype dash = text.indexOf(QLatin1Char('-'));
    if (dash < 0)
        return text;
    return text.left(dash) + join + text.mid(dash + 1);
}

fractionClass RecipeScaling::writtenForm(const fractionClass &value, bool blankThousands, int typedPlaces)
{
    // Thousands written with blanks cannot stand before a mixed number ("6 172-1/2" reads
    // as 6 and a loose number); a part that the places write exactly is written as a
    // decimal of them instead ("6 172.5"), so the book's way of writing thousands stays.
    fractionClass form = value;
    if (!blankThousands || !form.preferFraction || form.denominator <= 1)
        return form;
    const qint64 whole = form.numerator / form.denominator;
    if (whole < 1000)
        return form;
    qint64 unit = 1;
    for (int p = 0; p < std::max(3, typedPlaces) && p < 9; ++p)
        unit *= 10;
    if (unit % form.denominator == 0)
        form.preferFraction = false;
    return form;
}

QString RecipeScaling::writtenValue(const fractionClass &given, bool decimalComma, int typedPlaces,
                                    bool blankThousands, const QString &words)
{
    // A number that reads as 0 is "0", never the "0/1" of the fraction.
    if (given.numerator == 0)
        return QStringLiteral("0");
    const fractionClass value = writtenForm(given, blankThousands, typedPlaces);
    const int places = std::max(3, typedPlaces);
    const QString plain = value.getString(places);
    QString text = plain;
    if (decimalComma && !value.preferFraction)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    // A mixed number keeps its digits together: "6 172-1/2" would read as 6 and a loose
    // number.
    if (blankThousands && !text.contains(QLatin1Char('-'))) {
        qsizetype digits = 0;
        while (digits < text.size() && AmountNumber::isDigit(text.at(digits)))
            ++digits;
        for (qsizetype at = digits - 3; at > 0; at -= 3)
            text.insert(at, QLatin1Char(' '));
    }
    // What is written is read again, pasted back or imported: it must read as the value
    // written. A comma before three decimals reads as thousands ("1,125" of 1.125), and
    // thousands with a blank before the words that count packages as a count and a size
    // ("1 500" of a 1500 g bag, one bag of 500 g). Written with a point and no blanks it
    // reads as it is.
    // A point before three digits of grams, millilitres or milligrams reads as thousands
    // ("1.125 grams"), as the grammar's number reads it: one place more reads as the
    // decimal it is ("1.1250 grams", "1.1667 grams").
    const auto readsAsThousands = [&](const QString &t) {
        if (value.preferFraction || words.trimmed().isEmpty())
            return false;
        const AmountGrammar::Number back = AmountGrammar::numberAt(t + QLatin1Char(' ') + words.trimmed(), 0);
        return back.found && back.loneMark && !back.decimal;
    };
    const auto onePlaceMore = [&]() {
        QString more = writtenValue(given, false, std::max(4, typedPlaces), false, QString());
        if (more.size() >= 5 && more.at(more.size() - 4) == QLatin1Char('.'))
            more += QLatin1Char('0');
        // With the cook's decimal comma where it reads so: four places after a comma
        // are no thousands ("1,1250 grams").
        if (decimalComma) {
            QString comma = more;
            comma.replace(QLatin1Char('.'), QLatin1Char(','));
            if (comma != more && readsAlone(comma, more, words))
                return comma;
        }
        return more;
    };
    if (text != plain && !readsAlone(text, plain, words))
        return readsAsThousands(plain) ? onePlaceMore() : plain;
    if (readsAsThousands(text))
        return onePlaceMore();
    // Before the word of a package a thousand written with a blank looks like a count and
    // the size of its packages to anyone who reads it ("1 500 g bag"): written whole.
    if (blankThousands && blankThousandsReadAsPackages(text, words))
        return writtenValue(given, decimalComma, typedPlaces, false, words);
    // A whole count before a name that begins with a number runs into it ("2 1/2-inch
    // piece", two and a half inches): written in the word a cook writes there ("Two").
    if (wordsBeginWithNumber(words)) {
        // A count the grammar reads back in digits before a name that begins with a
        // number of its own ("12" before "100 Grand bars") stays in digits: a count is
        // written in a word only where the cook wrote one.
        if (const StructuredAmount read = AmountGrammar::read(text, words);
            read.scalable() && !read.countOfSize && read.terms.size() == 1 && read.end >= text.size()) {
            fractionClass back = read.terms.first().value;
            back.reduce();
            fractionClass meant = given;
            meant.reduce();
            if (back.numerator == meant.numerator && back.denominator == meant.denominator)
                return text;
        }
        const AmountParts back = amountParts(text + QLatin1Char(' ') + words.trimmed());
        if (!back.hasNumber() || back.lowNumber != plain) {
            // The count in digits, parted from the size by the times sign ("32 x"
            // 3/4-inch bread slices): counts are written in words only where the cook
            // wrote words.
            if (const QString times = countBeforeSize(given, words); !times.isEmpty())
                return times;
            if (const QString word = countWord(given); !word.isEmpty())
                return word;
        }
    }
    return text;
}

bool RecipeScaling::namesPackages(const QString &words)
{
    // Each word of letters alone.
    for (qsizetype i = 0; i < words.size();) {
        if (!words.at(i).isLetter()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < words.size() && words.at(end).isLetter())
            ++end;
        if (isPackageWord(words.mid(i, end - i)))
            return true;
        i = end;
    }
    return false;
}

bool RecipeScaling::blankThousandsReadAsPackages(const QString &written, const QString &words)
{
    if (!namesPackages(words))
        return false;
    // A package or a piece in the singular after thousands with a blank reads, to anyone
    // who reads it, as one of that size ("1 500 g bag", "2 000 g bag"); so does a package
    // that is the line's unit, which comes here in its plural but is shown in the singular
    // after the size of one.
    const QString unit = words.trimmed().section(QLatin1Char(' '), 0, 0);
    if (AmountGrammar::isPackageWord(unit))
        return true;
    for (qsizetype i = 0; i < words.size();) {
        qsizetype end = i;
        while (end < words.size() && words.at(end).isLetter())
            ++end;
        if (end == i) {
            ++i;
            continue;
        }
        const QString word = words.mid(i, end - i);
        if (AmountGrammar::isPackageWord(word) && !AmountGrammar::isPluralPackageWord(word))
            return true;
        i = end;
    }
    // Plural pieces after thousands read by number agreement: after a count of one the
    // number is the thousand ("1 800 g chicken breasts"), after more a count of pieces of
    // a size ("2 400 g chicken breasts").
    const StructuredAmount read = AmountGrammar::read(written, words);
    return read.countOfSize || read.asWritten;
}

bool RecipeScaling::readsAlone(const QString &written, const QString &plain, const QString &words)
{
    // Read as the grammar reads it where it stands, before its unit and name: "1,875"
    // before kilograms is the decimal, before nothing it reads two ways.
    const QString after = words.trimmed();
    const AmountGrammar::Number back =
        AmountGrammar::numberAt(after.isEmpty() ? written : written + QLatin1Char(' ') + after, 0);
    if (!back.found || back.end != written.size() || back.twoWays || back.runsOn)
        return false;
    fractionClass got = back.value;
    got.reduce();
    fractionClass meant = AmountGrammar::storedQuantity(plain);
    meant.reduce();
    if (got.numerator != meant.numerator || got.denominator != meant.denominator)
        return false;
    return words.isEmpty() || countedSizeAmount(written, words) == written;
}

QString RecipeScaling::ScaledAmount::read() const
{
    if (!hasNumbers())
        return written;
    QString text = before + lowValue + (highValue.isEmpty() ? QString() : spokenJoin() + highValue);
    for (const ScaledTerm &term : terms)
        text += term.between + term.value;
    return text + after;
}

QString RecipeScaling::ScaledAmount::spokenJoin() const
{
    return join == choiceJoin() ? QStringLiteral(" or ") : join;
}

QString RecipeScaling::ScaledAmount::spokenBetween(const QString &between)
{
    QString spoken;
    for (const QChar c : between) {
        if (c == QLatin1Char('+'))
            spoken += QStringLiteral(" plus ");
        else if (AmountNumber::isSlash(c))
            spoken += QStringLiteral(" or ");
        else
            spoken += c;
    }
    return spoken.simplified().prepend(QLatin1Char(' ')).append(QLatin1Char(' '));
}

RecipeScaling::ScaledAmount RecipeScaling::scaled(const QString &amount, const fractionClass &scale,
                                                  const QString &words)
{
    return scaled(amount, amountParts(amount), scale, words);
}

QString RecipeScaling::lineWords(const ingredientClass &line)
{
    QString words;
    if (globals::theMeasurements)
        words = globals::theMeasurements->getMeasure(line.getMeasure(), QStringLiteral("2"));
    if (globals::theIngredients)
        words += QLatin1Char(' ') + globals::theIngredients->getIngredient(line.getName());
    return words;
}

RecipeScaling::ScaledAmount RecipeScaling::scaledLine(const ingredientClass &line, const fractionClass &scale)
{
    if (line.getIngredientType() != ingredientClass::Ingredient)
        return scaled(line.getQty(), scale);
    return scaled(lineAmount(line), scale, lineWords(line));
}

QString RecipeScaling::unitShown(const ingredientClass &line)
{
    if (!globals::theMeasurements || line.getMeasure() == -1)
        return QString();
    QString value = line.getQty();
    const QString mark = QLatin1Char(' ') + notScaledNote();
    if (value.endsWith(mark)) {
        value.chop(mark.size());
    } else {
        const ScaledAmount amount = scaledLine(line, fractionClass{1, 1, true});
        if (!amount.notScaled && !amount.read().isEmpty())
            value = amount.read();
    }
    return globals::theMeasurements->getMeasure(line.getMeasure(), value);
}

bool RecipeScaling::readsBackAs(const QString &written, const QString &words, const ScaledAmount &meant)
{
    if (!readsAloneAs(written, words, meant))
        return false;
    // Read on with the words after it, as a pasted line is read: a name that begins with
    // a number ("1/2-inch piece") makes one mixed number of a count before it ("2 1/2-inch"),
    // and a second measure left in a name ("and 5-1/4 oz flour") a term of a sum.
    const QString after = words.trimmed();
    // Read two ways with the words that it does not read alone ("2 600" before "Club
    // crackers"): it does not read back.
    if (!after.isEmpty() && AmountGrammar::read(written, words).asWritten && !AmountGrammar::read(written).asWritten)
        return false;
    // The grammar reads it with the line's unit: a lone mark before three digits of
    // grams is a thousand, never the decimal meant.
    if (const StructuredAmount read = AmountGrammar::read(written, words);
        !after.isEmpty() && read.scalable() && !read.countOfSize && read.terms.size() == 1 && meant.highValue.isEmpty()
        && meant.terms.isEmpty()) {
        fractionClass computed;
        computed.setString(meant.lowValue); // written with a point: one reading only
        // Written to one place more than the value meant, it may differ by the rounding
        // of that value's last place ("1.1667" of "1.167"), never by a thousandfold.
        const double rounding = 0.5 * std::pow(10.0, -AmountNumber::decimalPlaces(meant.lowValue));
        if (std::abs(computed.getDecimal() - read.terms.first().value.getDecimal())
                > (AmountNumber::decimalPlaces(meant.lowValue) >= 3 ? rounding : 0.0) + 1e-9
            && !wordsBeginWithNumber(words))
            return false;
    }
    if (after.isEmpty() || sameNumbers(amountParts(written + QLatin1Char(' ') + after), meant))
        return true;
    // A decimal comma before three digits reads as the decimal only with the unit that
    // decides it ("1,125 kilograms"): the grammar, which reads the line so, says.
    if (!wordsBeginWithNumber(words) && grammarReadsOneNumberAs(written, words, meant))
        return true;
    // The grammar reads a count before a name that begins with a number of its own by
    // the words ("12 100 Grand bars": twelve of "100 Grand bars").
    const StructuredAmount read = AmountGrammar::read(written, words);
    if (!read.scalable() || read.countOfSize || read.terms.size() != 1 || !meant.highValue.isEmpty()
        || !meant.terms.isEmpty() || !wordsBeginWithNumber(words))
        return false;
    const StructuredAmount plain = AmountGrammar::read(meant.lowValue);
    return plain.scalable() && plain.terms.size() == 1
        && plain.terms.first().value.getDecimal() == read.terms.first().value.getDecimal();
}

bool RecipeScaling::readsAloneAs(const QString &written, const QString &words, const ScaledAmount &meant)
{
    if (!words.isEmpty() && countedSizeAmount(written, words) != written)
        return false;
    const AmountParts back = amountParts(written);
    if (back.scalable() && sameNumbers(back, meant))
        return true;
    // Read with its unit, as every door reads the line: "1,125" kilograms.
    return grammarReadsOneNumberAs(written, words, meant) && !wordsBeginWithNumber(words);
}

namespace {

// Where the grammar reads an amount otherwise than the parts do, the grammar's reading
// holds: one amount in two units ("1 lb 8 oz"), a second measure with its units ("100g/3½oz"),
// a lone mark the unit decides ("1,250 kg"), a text that reads two ways ("2-21/2",
// "4-ish"). Empty where the two agree.
std::optional<RecipeScaling::ScaledAmount> grammarScaled(const QString &amount, const RecipeScaling::AmountParts &parts,
                                                         const fractionClass &scale, const QString &words)
{
    const StructuredAmount read = AmountGrammar::read(amount, words);
    // Only an amount the grammar reads whole: what it leaves after the quantity
    // ("1/2 of 1 (28 oz)", "2 to 3 to 4") is read by the parts.
    if (read.end < amount.trimmed().size() + (amount.size() - QStringView(amount).trimmed().size())
        && read.end < amount.size() - (amount.size() - amount.trimmed().size()))
        return std::nullopt;
    // An article before a unit ("a pinch") is words, shown as typed.
    if (!parts.hasNumber() && !read.terms.isEmpty() && read.terms.first().countWord
        && AmountWords::countOf(read.terms.first().typed) == 0)
        return std::nullopt;
    RecipeScaling::ScaledAmount result;
    result.written = amount;
    if (read.asWritten) {
        if (!parts.hasNumber() && !read.hasNumber())
            return std::nullopt;
        result.notScaled = !scale.isOne();
        return result;
    }
    if (!read.scalable())
        return std::nullopt;
    // A size joined to its unit by a dash, which the parts read as words: the size of one
    // piece ("3-inch" of a cinnamon stick: twice, "2 3-inch"), or a count of pieces of
    // it by number agreement ("8 1/2-inch" before slices: eight slices); and a size of
    // one package that no count is written before ("15 oz" of a can: twice, "2 x 15 oz").
    if (read.countOfSize) {
        const bool oneOfASize = !read.countWritten && !read.sizeJoinedByDash
            && !read.sizeTyped.startsWith(QLatin1Char('(')) && read.end <= amount.size();
        if (!oneOfASize && (!read.sizeJoinedByDash || parts.hasNumber()))
            return std::nullopt;
        result.written = AmountWriter::write(read, scale.isOne() ? fractionClass{1, 1, true} : scale);
        fractionClass count = read.terms.first().value;
        count.multiplyBy(scale.isOne() ? fractionClass{1, 1, true} : scale);
        result.lowValue = RecipeScaling::writtenValue(count);
        // A size after a blank is read after the times sign that tells it from a
        // thousand ("2 x 400 g"), as it is written.
        result.after = (read.sizeJoinedByDash || read.sizeTyped.startsWith(QLatin1Char('(')) ? QStringLiteral(" ")
                                                                                             : QStringLiteral(" x "))
            + read.sizeTyped;
        return result;
    }
    const auto valueOf = [](fractionClass v) {
        v.reduce();
        return std::make_pair(v.numerator, v.denominator);
    };
    // Measures whose last unit is the line's, written after the amount ("1 cup/150" of
    // grams), are written as the cook parted them, by the parts.
    const bool secondMeasure = !read.terms.constLast().unit.isEmpty()
        && std::any_of(read.terms.cbegin(), read.terms.cend(), [](const StructuredAmount::Term &t) {
               return t.join == StructuredAmount::Join::SecondMeasure && !t.unit.isEmpty();
           });
    const bool parted = read.twoUnits || secondMeasure || !parts.scalable()
        || valueOf(read.terms.first().value) != valueOf(scaledNumber(parts.lowNumber, fractionClass{1, 1, true}));
    if (!parted)
        return std::nullopt;
    const fractionClass &by = scale.isOne() ? fractionClass{1, 1, true} : scale;
    result.written = AmountWriter::write(read, by);
    result.before = read.before;
    for (qsizetype i = 0; i < read.terms.size(); ++i) {
        const StructuredAmount::Term &term = read.terms.at(i);
        fractionClass v = term.value;
        v.multiplyBy(by);
        const QString value = RecipeScaling::writtenValue(v);
        if (i == 0) {
            result.lowValue = value;
        } else if (term.join == StructuredAmount::Join::RangeEnd && i == 1) {
            result.join = QStringLiteral(" to ");
            result.highValue = value;
        } else {
            // The unit before takes the form its number scaled asks ("2 cups or 480 ml").
            fractionClass previous = read.terms.at(i - 1).value;
            previous.multiplyBy(by);
            const QString unitBefore = read.terms.at(i - 1).unit;
            result.terms.append({(unitBefore.isEmpty() ? QString() : withUnitForm(QLatin1Char(' ') + unitBefore, previous))
                                     + (term.join == StructuredAmount::Join::Sum ? QStringLiteral(" + ")
                                                                                  : RecipeScaling::choiceJoin()),
                                 value});
        }
    }
    if (!read.terms.constLast().unit.isEmpty())
        result.after = QLatin1Char(' ') + read.terms.constLast().unit;
    return result;
}

} // namespace

RecipeScaling::ScaledAmount RecipeScaling::scaled(const QString &amount, const AmountParts &parts,
                                                  const fractionClass &scale, const QString &words)
{
    if (std::optional<ScaledAmount> byGrammar = grammarScaled(amount, parts, scale, words))
        return *byGrammar;
    ScaledAmount result;
    result.written = amount;
    result.notScaled = leftUnscaled(parts, scale);
    if (!parts.scalable())
        return result;
    // At scale 1 the amount is shown as typed, and so is one whose number reads as 0
    // ("0", "0/4", "0 to 1"), rather than turn into "0/1"; a range that starts at 0 keeps
    // its far end as typed too. The numbers read out of it are then the ones shown, so
    // that speech and the unit's form say what the page says ("0 to 1 cup", never
    // "0 to 2 cups" beside it).
    const bool asTyped = scale.isOne() || scaledNumber(parts.lowNumber, scale).numerator == 0;
    const fractionClass &by = asTyped ? fractionClass{1, 1, true} : scale;
    // A quantity of nothing ("0 / 1", "0/4") is read out and counted as shown, never
    // as the "0" the page does not show.
    if (scaledNumber(parts.lowNumber, by).numerator == 0 && !parts.isRange())
        return result;
    result.before = parts.before;
    result.after = parts.after;
    const int places = parts.decimalPlaces;
    // Each number in the form it is written in, thousands with blanks or not.
    const auto form = [&parts, places](const fractionClass &value) {
        return writtenForm(value, parts.blankThousands, places);
    };
    const fractionClass low = form(scaledNumber(parts.lowNumber, by));
    result.lowValue = writtenValue(low, false, places);
    fractionClass high;
    if (parts.isRange()) {
        high = form(scaledNumber(parts.highNumber, by));
        result.join = parts.join;
        result.highValue = writtenValue(high, false, places);
    }
    QList<fractionClass> terms;
    for (const AmountTerm &term : parts.terms) {
        terms.append(form(scaledNumber(term.number, by)));
        result.terms.append({term.between, writtenValue(terms.constLast(), false, places)});
    }
    if (asTyped)
        return result;
    // A unit's word inside the amount takes the form of the number scaled before it
    // ("1 cup (240 ml)" twice is "2 cups (240 ml)", "1-1/2 cups plus 3" halved
    // "3/4 cup plus 1-1/2"), on the page and in speech alike.
    // After a range or two choices the unit's form is the one the larger end asks, as a
    // line's own unit is (measurementClass::isPlural): "1-1/2 or 1 cups".
    fractionClass before = parts.isRange() && high.getDecimal() > low.getDecimal() ? high : low;
    for (qsizetype i = 0; i < terms.size(); ++i) {
        result.terms[i].between = withUnitForm(parts.terms.at(i).between, before);
        before = terms.at(i);
    }
    result.after = withUnitForm(parts.after, before);
    // A decimal typed with a comma is written back with one, thousands typed with blanks
    // with blanks.
    const auto writtenWith = [&](bool decimalComma, bool blankThousands, int atLeastPlaces = 0) {
        const auto written = [&](const fractionClass &value) {
            QString text = writtenValue(value, decimalComma, std::max(places, atLeastPlaces), blankThousands);
            // A comma before three decimals that reads as thousands alone reads as the
            // decimal before the unit that decides it ("1,125 kilograms"): the cook's mark
            // stays where the line's words read it so.
            if (decimalComma && text.contains(QLatin1Char('.')) && !words.trimmed().isEmpty()) {
                const QString withWords =
                    writtenValue(value, true, std::max(places, atLeastPlaces), blankThousands, words);
                if (withWords.contains(QLatin1Char(',')))
                    text = withWords;
            }
            // Asked for four places, a value that three write exactly keeps a fourth: a
            // point before three digits of grams reads as thousands ("1.125 grams"),
            // "1.1250 grams" as the decimal it is.
            if (atLeastPlaces >= 4 && text.size() >= 5 && text.at(text.size() - 4) == QLatin1Char('.')
                && AmountNumber::isDigit(text.at(text.size() - 5)))
                text += QLatin1Char('0');
            return text;
        };
        // Two amounts to choose from are written scaled with "or": "2 / 4" halved as
        // "1 / 2" would read as half of one.
        QString text = parts.before + written(low);
        if (parts.isRange())
            text += (parts.isChoice() ? result.spokenJoin() : parts.join) + written(high);
        for (qsizetype i = 0; i < terms.size(); ++i)
            text += result.terms.at(i).between + written(terms.at(i));
        return text + result.after;
    };
    // What is written reads back, with the words of its line, as the quantity computed:
    // else it is written with a point and without blanks between thousands ("1 500 g" of
    // a bag would read as one bag of 500 g), and where even that would read as another
    // quantity it is shown as written and said to be unscaled.
    // Before the word of a package a thousand written with a blank may read as a count
    // and the size of its packages ("1 500 g bag"): then it is written whole ("1500 g").
    const QString asTypedForm = writtenWith(
        parts.decimalComma,
        parts.blankThousands && !blankThousandsReadAsPackages(writtenWith(parts.decimalComma, true), words));
    const QString plainForm = writtenWith(false, false);
    // Three decimals before grams read as thousands ("1.167 grams"): one place more
    // reads as the decimal it is ("1.1667 grams", "1.1250 grams").
    const QString morePlaces = writtenWith(false, false, 4);
    for (const QString &form : {asTypedForm, plainForm, morePlaces}) {
        result.written = form;
        if (readsBackAs(form, words, result))
            return result;
    }
    ScaledAmount asWritten = scaled(amount, parts, fractionClass{1, 1, true});
    asWritten.notScaled = true;
    // A count before a name that begins with the size of what it counts ("1/2-inch piece
    // fresh ginger") runs into the size's number in digits: a whole count is written as
    // the cook writes it there, in a word ("Two 1/2-inch piece"); a whole count no word
    // writes (sixteen) stays in digits. A part
    // of one stays apart from the size in digits ("1/2 1/2-inch piece": half a piece).
    const bool plainCount = parts.before.isEmpty() && !parts.isRange() && parts.terms.isEmpty()
        && parts.after.trimmed().isEmpty();
    if (plainCount && wordsBeginWithNumber(words) && readsAloneAs(plainForm, words, result)) {
        if (const QString times = countBeforeSize(low, words);
            !times.isEmpty() && !parts.low.isEmpty() && AmountNumber::isDigit(parts.low.at(0))) {
            result.written = times;
            return result;
        }
        if (const QString word = countWord(low); !word.isEmpty()) {
            result.written = word;
            return result;
        }
        // A count no word writes (sixteen) is written in digits, scaled: the page sets it
        // apart from the name, and a count shown unscaled would be wrong in every output.
        result.written = plainForm;
        return result;
    }
    // Shown as written only where that reads back: where the words after the amount make
    // another quantity of any number before them (a second measure left in the name,
    // "and 5-1/4 oz plain flour"), the amount is written scaled, as it reads alone.
    if (readsAloneAs(asWritten.written, words, asWritten) && !readsBackAs(asWritten.written, words, asWritten)) {
        for (const QString &form : {asTypedForm, plainForm}) {
            result.written = form;
            if (readsAloneAs(form, words, result))
                return result;
        }
    }
    return asWritten;
}

QString RecipeScaling::scaleAmount(const QString &amount, const fractionClass &scale)
{
    if (scale.isOne())
        return amount;
    return scaled(amount, scale).written;
}

QString RecipeScaling::scaleAmount(const QString &amount, const AmountParts &parts, const fractionClass &scale)
{
    if (scale.isOne())
        return amount;
    return scaled(amount, parts, scale).written;
}

QString RecipeScaling::scaledServes(const QString &serves, const fractionClass &scale, const QString &rangeJoin)
{
    const QString asTyped = joinFirstDash(serves, rangeJoin);
    // The count the amount grammar reads: "1 000" and "1 200 guests" are a thousand and
    // more, "1,5" one and a half, "4-6" and "4 to 6" a range. A dash after the count
    // that joins no second one ("4-ish") leaves the text as written.
    const AmountGrammar::Servings count = AmountGrammar::servesCount(serves);
    const qsizetype dash = serves.indexOf(QLatin1Char('-'));
    if (!count.found || count.low.numerator < 0 || (!count.range && dash >= count.end))
        return asTyped;
    const auto scaled = [&scale](const fractionClass &value) {
        return QString::number(AppCore::roundToInteger(value.getDecimal() * scale.getDecimal()));
    };
    QString out = scaled(count.low);
    if (count.range)
        out += rangeJoin + scaled(count.high);
    return out + QStringLiteral(" (scaled from ") + asTyped + QLatin1Char(')');
}
