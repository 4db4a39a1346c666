#include "AmountWriter.h"

#include "AmountGrammar.h"
#include "AmountWords.h"
#include "RecipeScaling.h"
#include "globals.h"
#include "measurementClass.h"

namespace {

fractionClass times(fractionClass value, const fractionClass &scale)
{
    value.multiplyBy(scale);
    value.reduce();
    return value;
}

// The unit in the form the number asks, where the cook wrote the dictionary's singular
// or plural ("cup" after 2: "cups"); an abbreviation ("ml", "fl oz") stays as written.
QString unitForm(const QString &typed, const QString &number)
{
    if (typed.isEmpty() || !globals::theMeasurements)
        return typed;
    const qint64 row = globals::theMeasurements->find(typed);
    if (row < 0)
        return typed;
    const QString singular = globals::theMeasurements->getMeasure(row, QStringLiteral("1"));
    const QString plural = globals::theMeasurements->getMeasure(row, QStringLiteral("2"));
    if (typed != singular && typed != plural)
        return typed;
    return globals::theMeasurements->getMeasure(row, number);
}

QString withUnit(const QString &number, const StructuredAmount::Term &term)
{
    if (term.unit.isEmpty())
        return number;
    return number + QLatin1Char(' ') + unitForm(term.unit, number);
}

// A size whose number is no whole one ("3/4-inch", "1-1/2-inch"): a count in digits
// before it reads as one mixed number with it.
bool fractionOfSize(const StructuredAmount &amount)
{
    fractionClass size = amount.size.value;
    size.reduce();
    return size.denominator != 1;
}

bool bracketed(const StructuredAmount::Term &term)
{
    return term.joinTyped.contains(QLatin1Char('('));
}

} // namespace

QString AmountWriter::writeNumber(const StructuredAmount::Term &term, const fractionClass &scale,
                                  const QString &words)
{
    const fractionClass value = times(term.value, scale);
    // A count the cook wrote in a word stays a word ("two" at 2: "four"); any other
    // number is written in digits.
    if (term.countWord && value.denominator == 1) {
        if (const QString word = AmountWords::countWord(value.numerator); !word.isEmpty())
            return term.typed.at(0).isUpper() ? word : word.toLower();
    }
    // In the cook's notation first, if it reads back through the grammar with its unit
    // and the words as the value written ("1,875" before "kg" is a decimal; before no
    // unit it reads two ways); else as the rule of computed numbers writes it, plainly.
    const fractionClass form = RecipeScaling::writtenForm(value, term.blankThousands, term.places);
    const QString plain = form.getString(std::max(3, term.places));
    QString text = plain;
    if (term.decimalComma && !form.preferFraction)
        text.replace(QLatin1Char('.'), QLatin1Char(','));
    if (term.blankThousands && !text.contains(QLatin1Char('-'))) {
        qsizetype digits = 0;
        while (digits < text.size() && text.at(digits).isDigit())
            ++digits;
        for (qsizetype at = digits - 3; at > 0; at -= 3)
            text.insert(at, QLatin1Char(' '));
    }
    const QString after = (term.unit + QLatin1Char(' ') + words).trimmed();
    const StructuredAmount back = AmountGrammar::read(text + (term.unit.isEmpty() ? QString() : QLatin1Char(' ') + term.unit), words);
    // Thousands parted by a blank that read two ways before the words ("2 600" before
    // "Club crackers") are written whole.
    if (term.blankThousands && back.asWritten) {
        StructuredAmount::Term whole = term;
        whole.blankThousands = false;
        return writeNumber(whole, scale, words);
    }
    if (value.numerator != 0 && back.scalable() && !back.terms.isEmpty()) {
        fractionClass got = back.terms.first().value;
        got.reduce();
        fractionClass meant = value;
        meant.reduce();
        if (got.numerator == meant.numerator && got.denominator == meant.denominator && !back.countOfSize)
            return text;
    }
    return RecipeScaling::writtenValue(value, term.decimalComma, term.places, term.blankThousands, after);
}

QString AmountWriter::write(const StructuredAmount &amount, const fractionClass &scale)
{
    if (!amount.scalable() || scale.isOne())
        return amount.written;
    QString out = amount.before;
    if (amount.countOfSize) {
        const StructuredAmount::Term &count = amount.terms.first();
        // A size that is the first word of the name ("16" of "3/4-inch bread slices"):
        // the count alone, in digits where the cook wrote digits, and the times sign
        // that keeps them from running into the size's number ("32 x" 3/4-inch bread
        // slices, never 32-3/4 inches).
        const bool sizeInWords = amount.written.trimmed() == count.typed;
        if (sizeInWords) {
            const QString number = writeNumber(count, scale);
            return count.countWord || !fractionOfSize(amount) ? out + number : out + number + QStringLiteral(" x");
        }
        out += writeNumber(count, scale, amount.words);
        // The size as the cook wrote it where it is its own word ("(15 ounce)", "6-oz",
        // "3-inch"), after the times sign where the count's digits would run into its
        // number ("32 x 3/4-inch", never 32-3/4 inches); a size after a blank is written
        // after the times sign that tells it from a thousand ("2 x 400 g").
        if (amount.sizeTyped.startsWith(QLatin1Char('(')))
            return out + QLatin1Char(' ') + amount.sizeTyped;
        if (amount.sizeJoinedByDash) {
            const QString apart = out + QLatin1Char(' ') + amount.sizeTyped;
            // A count in a word keeps the times sign the cook wrote after it ("Sixteen x
            // 3/4-inch" doubled: "Thirty-two x 3/4-inch"), as its page at 1 shows it.
            const bool signWritten = !count.joinTyped.trimmed().isEmpty();
            if ((count.countWord && !signWritten) || (!count.countWord && !fractionOfSize(amount)))
                return apart;
            return out + QStringLiteral(" x ") + amount.sizeTyped;
        }
        const QString size = RecipeScaling::writtenValue(amount.size.value, amount.size.decimalComma,
                                                         amount.size.places, amount.size.blankThousands);
        // A size tells what one package holds and never changes with the count, so its
        // unit keeps the form the cook gave it ("2 x 12 ounce containers", never "12
        // ounces containers").
        return out + QStringLiteral(" x ") + (amount.size.unit.isEmpty() ? size : size + QLatin1Char(' ') + amount.size.unit);
    }
    for (const StructuredAmount::Term &term : amount.terms) {
        switch (term.join) {
        case StructuredAmount::Join::First:
            break;
        case StructuredAmount::Join::RangeEnd:
            out += term.joinTyped.trimmed().size() > 1 || term.joinTyped.trimmed() == QStringLiteral("\u00e0")
                ? QLatin1Char(' ') + term.joinTyped.trimmed() + QLatin1Char(' ')
                : QStringLiteral(" to ");
            break;
        case StructuredAmount::Join::Choice:
            out += RecipeScaling::choiceJoin();
            break;
        case StructuredAmount::Join::SecondMeasure:
            // A measure the cook put in brackets stays in them ("1 cup (90 g)").
            out += bracketed(term) ? QStringLiteral(" (") : RecipeScaling::choiceJoin();
            break;
        case StructuredAmount::Join::Sum:
            out += term.joinTyped.trimmed() == QStringLiteral("+") ? QStringLiteral(" + ")
                                                                    : QLatin1Char(' ') + term.joinTyped.trimmed() + QLatin1Char(' ');
            break;
        }
        out += withUnit(writeNumber(term, scale, amount.words), term);
        if (term.join == StructuredAmount::Join::SecondMeasure && bracketed(term))
            out += QLatin1Char(')');
    }
    // Two numbers to choose from that a bar would make one fraction of ("10 / 12"
    // halved, "5 / 6") are joined by "or".
    if (amount.terms.size() == 2 && amount.terms.at(1).join == StructuredAmount::Join::Choice) {
        const StructuredAmount back = AmountGrammar::read(out);
        if (back.terms.size() != 2)
            out.replace(RecipeScaling::choiceJoin(), QStringLiteral(" or "));
    }
    return out;
}

std::optional<fractionClass> AmountWriter::loneMarkReadBack(const QString &amount, const QString &words)
{
    const QString text = amount.trimmed();
    const StructuredAmount read = AmountGrammar::read(text, words);
    const AmountGrammar::Number number = AmountGrammar::numberAt(text + QLatin1Char(' ') + words, 0);
    if (!read.scalable() || read.countOfSize || read.terms.size() != 1 || read.end < text.size() || !number.loneMark
        || number.twoWays)
        return std::nullopt;
    return read.terms.first().value;
}
