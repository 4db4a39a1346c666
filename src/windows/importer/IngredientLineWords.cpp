/*
 * Rewrites and tests the text of an ingredient line for the line reader. Much of the word
 * knowledge sits in AmountGrammar and AmountWords, and several functions here only pass the
 * question on, so a change of those rules belongs there. What is worked out here is the reordering
 * of text round the positions the grammar reports: sizes put in brackets, "to taste" moved or
 * split off, and the counting word "item" dropped. The functions keep no state between calls, and
 * a rewrite that finds nothing to change gives the line back as it was.
 */
#include "IngredientLineWords.h"

#include "model/AmountGrammar.h"
#include "model/AmountNumber.h"
#include "model/AmountWords.h"

#include <QSet>

namespace {

const QChar kBlank = QLatin1Char(' ');

QString folded(const QString &word) { return word.toCaseFolded(); }


// The word "item" or "items" after a number ("1 item Egg", once its plural mark is gone),
// with the blanks before it, taken out: it counts and measures nothing.
QString withoutItemWord(const QString &line)
{
    // Copies the line character by character. At a blank straight after a digit 0-9 it looks ahead
    // over the blanks and the run of letters behind them. The whole run must match, so "1
    // itemized" stays.
    QString out;
    out.reserve(line.size());
    for (qsizetype i = 0; i < line.size(); ++i) {
        if (line.at(i) == kBlank && i > 0 && line.at(i - 1) >= u'0' && line.at(i - 1) <= u'9') {
            qsizetype word = i;
            while (word < line.size() && line.at(word) == kBlank)
                ++word;
            qsizetype end = word;
            while (end < line.size() && line.at(end).isLetter())
                ++end;
            const QStringView w = QStringView(line).mid(word, end - word);
            if (w.compare(u"item", Qt::CaseInsensitive) == 0 || w.compare(u"items", Qt::CaseInsensitive) == 0) {
                // The loop's own step then lands on the character after the word, so its following
                // blank is kept: "1 item Egg" gives "1 Egg", not "1Egg".
                i = end - 1;
                continue;
            }
        }
        out += line.at(i);
    }
    return out;
}

} // namespace

QString IngredientLineWords::withoutPluralMarks(const QString &line)
{
    // The marks must go first: in "1 item(s) Egg" the run of letters ends at the bracket, and
    // taking "item" out then would leave "1(s) Egg".
    return withoutItemWord(AmountGrammar::withoutPluralMarks(line));
}

QString IngredientLineWords::withUnitPhrasesAsWords(const QString &line)
{
    return AmountGrammar::withUnitPhrasesAsWords(line);
}

QString IngredientLineWords::withCountWords(const QString &line, const UnitLookup &known)
{
    return AmountWords::withCountWords(line, known);
}

QString IngredientLineWords::withSizeAfterCount(const QString &line)
{
    qsizetype from = 0;
    qsizetype to = 0;
    // The size range is asked for only when no thickness is found, and both report the size as the
    // stretch from `from` up to `to`. In "1 10-13 oz Bag" that is 2 to 10, which gives "1 (10-13
    // oz) Bag".
    if (!AmountGrammar::countBeforeThickness(line, &from, &to) && !AmountGrammar::countBeforeSizeRange(line, &from, &to))
        return line;
    return line.left(from).trimmed() + QStringLiteral(" (") + line.mid(from, to - from) + QLatin1Char(')') + line.mid(to);
}

QString IngredientLineWords::withOneUnitForm(const QString &line, const UnitLookup &known)
{
    return AmountGrammar::withOneUnitForm(line, known);
}

bool IngredientLineWords::callsForNumber(const QString &word)
{
    return AmountGrammar::callsForNumber(word);
}

bool IngredientLineWords::isAmountWord(const QString &word)
{
    return AmountWords::isAmountWord(word);
}

QString IngredientLineWords::amountWordSingular(const QString &word)
{
    // Only the beginning is compared, and whatever is neither dash nor pinch comes out as
    // "smidge", so ask isAmountWord first.
    const QString w = folded(word);
    if (w.startsWith(QStringLiteral("dash")))
        return QStringLiteral("dash");
    if (w.startsWith(QStringLiteral("pinch")))
        return QStringLiteral("pinch");
    return QStringLiteral("smidge");
}

bool IngredientLineWords::isAmountLead(const QString &words)
{
    return AmountGrammar::isAmountLeadOfName(words);
}

bool IngredientLineWords::isLengthUnit(const QString &word)
{
    return AmountGrammar::isLengthUnit(word);
}

bool IngredientLineWords::isSumJoin(const QString &word)
{
    return AmountGrammar::isSumJoin(word);
}

bool IngredientLineWords::endsNameBeforeCount(const QString &word)
{
    return AmountGrammar::endsNameBeforeCount(word);
}

QString IngredientLineWords::withoutLinkWord(const QString &ingredient)
{
    return ingredient.mid(AmountGrammar::linkBeforeName(ingredient));
}

qsizetype IngredientLineWords::toTastePhrase(const QString &line, QString *phrase)
{
    return AmountGrammar::tastePhraseAtEnd(line, phrase);
}

QString IngredientLineWords::withTastePhraseAfterName(const QString &line)
{
    // The editor keeps "to taste" typed in the Amount field as its words ("to" and the
    // unit "taste"), and a copied recipe writes them before the name: "to taste salt".
    const qsizetype length = AmountGrammar::tastePhraseLength(line);
    qsizetype from = length;
    while (from < line.size() && line.at(from) == kBlank)
        ++from;
    // The phrase must be followed by a blank and then a letter. The length test comes before the
    // character is read, since a line of the phrase alone has nothing there.
    if (length == 0 || from == length || from >= line.size() || !line.at(from).isLetter())
        return line;
    // A digit or a colon anywhere after the phrase leaves the line unchanged, as in "to taste salt
    // 1 tsp".
    if (std::any_of(line.cbegin() + from, line.cend(),
                    [](QChar c) { return c == QLatin1Char(':') || (c >= QLatin1Char('0') && c <= QLatin1Char('9')); }))
        return line;
    const QString said = line.left(length);
    // The name ends where its preparation begins: "to taste salt, fine" is salt, fine,
    // to taste.
    const QString rest = line.mid(from).trimmed();
    const qsizetype comma = rest.indexOf(QLatin1Char(','));
    if (comma < 0)
        return rest + kBlank + said;
    return rest.left(comma) + kBlank + said + rest.mid(comma);
}

bool IngredientLineWords::isNumberWord(const QString &word)
{
    return AmountWords::isNumberWord(word);
}

qsizetype IngredientLineWords::countBeforeCounter(const QString &word)
{
    return AmountGrammar::countBeforeCounter(word);
}

bool IngredientLineWords::isPartingSign(const QString &word)
{
    static const QSet<QString> signs = {QStringLiteral(":"), QStringLiteral("="), QStringLiteral("-"),
                                        QStringLiteral("\u2013"), QStringLiteral("\u2014")};
    return signs.contains(word);
}

bool IngredientLineWords::isLinkWord(const QString &word)
{
    return AmountGrammar::isLinkWord(word);
}

IngredientLineWords::ToTaste IngredientLineWords::splitToTaste(const QString &line, qsizetype at)
{
    // `at` must be where this phrase begins, its leading blank included; that is not checked here.
    static const QString phrase = QStringLiteral(" to taste");
    ToTaste t;
    QString name = line.left(at);
    QString tail = line.mid(at + phrase.size());
    // Each round moves one more joined name out of the tail. With "black pepper to taste" as the
    // rest after "and", `again` is 12 and "Salt" grows to "Salt and black pepper". A join with no
    // further "to taste" behind it ends the loop, and its words stay in the tail for the
    // preparation.
    for (;;) {
        const AmountGrammar::JoinedName joined = AmountGrammar::joinedNameAfter(tail);
        const qsizetype again = joined.found ? joined.rest.indexOf(phrase, 0, Qt::CaseInsensitive) : -1;
        if (again < 0)
            break;
        name += kBlank + joined.join + kBlank + joined.rest.left(again);
        tail = joined.rest.mid(again + phrase.size());
    }
    // The blanks and the commas or semicolons that parted the name from the phrase.
    while (!name.isEmpty() && QStringView(u" \t\n\v\f\r,;").contains(name.back()))
        name.chop(1);
    t.name = name.trimmed();
    tail = tail.trimmed();
    t.preparation = QStringLiteral("to taste");
    // A tail that brings its own comma or semicolon is joined without a blank, so no blank stands
    // before the sign.
    if (tail.startsWith(QLatin1Char(',')) || tail.startsWith(QLatin1Char(';')))
        t.preparation += tail;
    else if (!tail.isEmpty())
        t.preparation += kBlank + tail;
    return t;
}

bool IngredientLineWords::isRangeJoin(const QString &word)
{
    return AmountGrammar::isRangeJoin(word);
}
