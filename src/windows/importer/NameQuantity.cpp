#include "NameQuantity.h"

#include "IngredientLineWords.h"

#include "model/AmountGrammar.h"
#include "model/AmountNumber.h"
#include "model/AmountWords.h"
#include "model/NameChoice.h"
#include "model/TextEdges.h"

#include <QList>
#include <QSet>

#include <algorithm>

namespace {

struct Word
{
    qsizetype at = 0;
    QString text;
};

// The blanks, tabs and line ends that part words; a no-break space is part of a word.
bool isWordBreak(QChar c)
{
    return c == u' ' || c == u'\t' || c == u'\n' || c == u'\v' || c == u'\f' || c == u'\r';
}

QList<Word> wordsOf(const QString &text)
{
    QList<Word> words;
    for (qsizetype i = 0; i < text.size();) {
        if (isWordBreak(text.at(i))) {
            ++i;
            continue;
        }
        const qsizetype from = i;
        while (i < text.size() && !isWordBreak(text.at(i)))
            ++i;
        words.append({from, text.mid(from, i - from)});
    }
    return words;
}

bool hasDigit(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

bool isUnitWord(const QString &word, const NameQuantity::UnitLookup &known)
{
    return !word.isEmpty()
        && ((known && known(word)) || IngredientLineWords::isLengthUnit(word) || IngredientLineWords::isAmountWord(word));
}

// A number word that counts an alternative before its size ("or two 15-ounce cans").
bool isCountWord(const QString &word)
{
    return AmountWords::countOf(NameChoice::bare(word)) > 0;
}

// Whether a word begins an amount that is no number of a name.
bool beginsQuantity(const QString &word, const QString &next, const NameQuantity::UnitLookup &known)
{
    QString w = word;
    while (!w.isEmpty() && (w.front() == QLatin1Char('(') || AmountNumber::isDash(w.front())))
        w.remove(0, 1);
    if (w.isEmpty() || !(w.front().isDigit() || AmountNumber::isFractionCharacter(w.front())))
        return false;
    return !NameQuantity::isOwnNumber(w, next, known);
}

// Where a word's slash parts a name before it from a number: the slash that ends it
// ("salt/", the number the next word), else the last one with a digit after it
// ("salt/1"); after a letter. 0 when there is none.
qsizetype slashAfterName(const QString &word)
{
    const auto partsAt = [&word](qsizetype k) { return k > 0 && word.at(k) == u'/' && word.at(k - 1).isLetter(); };
    if (!word.isEmpty() && partsAt(word.size() - 1))
        return word.size() - 1;
    for (qsizetype k = word.size() - 2; k > 0; --k)
        if (partsAt(k) && word.at(k + 1) >= u'0' && word.at(k + 1) <= u'9')
            return k;
    return 0;
}

// A word that tells how something is done: "freshly", "finely", "slightly".
bool isHowWord(const QString &word)
{
    static const QSet<QString> how = {
        QStringLiteral("freshly"), QStringLiteral("finely"),  QStringLiteral("coarsely"), QStringLiteral("roughly"),
        QStringLiteral("thinly"),  QStringLiteral("thickly"), QStringLiteral("lightly"),  QStringLiteral("firmly"),
        QStringLiteral("loosely"), QStringLiteral("slightly"), QStringLiteral("well"),    QStringLiteral("very")};
    return how.contains(NameChoice::bare(word));
}

} // namespace

bool NameQuantity::isOwnNumber(const QString &word, const QString &next, const UnitLookup &known)
{
    // The quotes and brackets round the word, and the punctuation after it.
    static const QString opening = QStringLiteral("\"'\u2018\u2019\u201C\u201D(");
    static const QString closing = QStringLiteral("\"'\u2018\u2019\u201C\u201D,;:.)");
    const QString t = TextEdges::without(word, opening, closing);
    if (t.isEmpty() || !hasDigit(t))
        return false;
    if (t.contains(QLatin1Char('%')) || t.contains(QChar(0x2030)))
        return true;
    const QString after = NameChoice::bare(next);
    if (after == QLatin1String("percent") || after == QLatin1String("per"))
        return true;
    // A flour's grade: "00".
    if (AmountGrammar::isWholeNumber(t) && AmountGrammar::numberAt(t, 0).value.numerator == 0)
        return true;
    const qsizetype dash = t.indexOf(QLatin1Char('-'));
    // Letters joined to the number: "V-8", "U-10".
    if (dash > 0 && std::all_of(t.cbegin(), t.cbegin() + dash, [](QChar c) { return c.isLetter(); })
        && AmountGrammar::isWholeNumber(t.mid(dash + 1)))
        return true;
    // "100's", "100’s".
    if (const qsizetype mark = std::find_if(t.cbegin(), t.cend(), [](QChar c) { return c == u'\'' || c == u'\u2019'; })
                               - t.cbegin();
        mark > 0 && mark < t.size() && AmountGrammar::isWholeNumber(t.left(mark))
        && (mark + 1 == t.size() || (mark + 2 == t.size() && t.at(mark + 1) == u's')))
        return true;
    // A whole number joined by a hyphen to a word that is no unit or length: "7-Up",
    // "7-Grain", "5-spice"; "8-ounce" and "2-inch" are sizes.
    if (dash > 0 && dash + 1 < t.size() && t.at(dash + 1).isLetter() && AmountGrammar::isWholeNumber(t.left(dash))) {
        qsizetype end = dash + 1;
        while (end < t.size() && t.at(end).isLetter())
            ++end;
        return !isUnitWord(t.mid(dash + 1, end - dash - 1), known);
    }
    return false;
}

bool NameQuantity::holdsQuantity(const QString &name, const UnitLookup &known)
{
    const QList<Word> words = wordsOf(name);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString next = i + 1 < words.size() ? words.at(i + 1).text : QString();
        if (hasDigit(words.at(i).text) && !isOwnNumber(words.at(i).text, next, known))
            return true;
    }
    return false;
}

qsizetype NameQuantity::joinedAmountAt(const QString &name, const UnitLookup &known)
{
    static const QSet<QString> joins = {QStringLiteral("or"), QStringLiteral("and"), QStringLiteral("plus"),
                                        QStringLiteral("minus"), QStringLiteral("&"), QStringLiteral("+"),
                                        QStringLiteral("and/or")};
    const QList<Word> words = wordsOf(name);
    auto text = [&words](qsizetype i) { return i < words.size() ? words.at(i).text : QString(); };
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString w = words.at(i).text;
        // A slash or a dash run into the number: "salt/1 teaspoon", "chicken —12 to 15".
        if (const qsizetype slash = slashAfterName(w); slash > 0) {
            const bool runIn = slash + 1 < w.size();
            const QString number = runIn ? w.mid(slash + 1) : text(i + 1);
            const QString next = runIn ? text(i + 1) : text(i + 2);
            if (beginsQuantity(number, next, known))
                return words.at(i).at + slash;
        }
        if (w.size() > 1 && AmountNumber::isDash(w.front()) && i > 0 && w.at(1).isDigit()
            && beginsQuantity(w, text(i + 1), known))
            return words.at(i).at;
        // A plus sign run into the amount it adds: "sugar +1 tsp for each".
        if (w.size() > 1 && w.front() == QLatin1Char('+') && i > 0 && w.at(1).isDigit()
            && beginsQuantity(w.mid(1), text(i + 1), known))
            return words.at(i).at;
        const bool dash = w.size() == 1 && AmountNumber::isDash(w.front()) && i > 0;
        if (!joins.contains(NameChoice::bare(w)) && !dash)
            continue;
        // A sign or a word that joins two names ("salt and pepper") joins an amount
        // only when one follows; words for about or scant may stand between.
        qsizetype n = i + 1;
        while (n < words.size() && n < i + 3 && IngredientLineWords::isAmountLead(NameChoice::bare(text(n))))
            ++n;
        if (isCountWord(text(n)) && beginsQuantity(text(n + 1), text(n + 2), known))
            return words.at(i).at;
        if (isCountWord(text(n)) && !hasDigit(text(n + 1)) && i > 0)
            continue;
        if (beginsQuantity(text(n), text(n + 1), known))
            return words.at(i).at;
    }
    return -1;
}

qsizetype NameQuantity::numberedPreparationAt(const QString &name, const UnitLookup &known)
{
    // What is done to the thing, and what it comes to: the phrase runs to the number.
    static const QSet<QString> done = {
        QStringLiteral("cut"),       QStringLiteral("sliced"),    QStringLiteral("diced"),
        QStringLiteral("chopped"),   QStringLiteral("minced"),    QStringLiteral("beaten"),
        QStringLiteral("whisked"),   QStringLiteral("mixed"),     QStringLiteral("combined"),
        QStringLiteral("blended"),   QStringLiteral("stirred"),   QStringLiteral("soaked"),
        QStringLiteral("studded"),   QStringLiteral("scrubbed"),  QStringLiteral("peeled"),
        QStringLiteral("trimmed"),   QStringLiteral("weighing"),  QStringLiteral("totaling"),
        QStringLiteral("totalling"), QStringLiteral("measuring"), QStringLiteral("measured"),
        QStringLiteral("halved"),    QStringLiteral("quartered"), QStringLiteral("grated"),
        QStringLiteral("shredded"),  QStringLiteral("crushed"),   QStringLiteral("dissolved"),
        QStringLiteral("diluted"),   QStringLiteral("including"), QStringLiteral("between"),
        QStringLiteral("tied"),      QStringLiteral("wrapped"),   QStringLiteral("containing"),
        QStringLiteral("that"),      QStringLiteral("which")};
    // Words that begin such a phrase only near its number ("fennel in 1/4-inch dice",
    // "rhubarb to make about 6 cups"); further off they are the name's ("tomatoes in
    // juice").
    static const QSet<QString> near = {QStringLiteral("in"),    QStringLiteral("into"), QStringLiteral("for"),
                                       QStringLiteral("to"),    QStringLiteral("from"), QStringLiteral("about"),
                                       QStringLiteral("approximately"), QStringLiteral("approx."),
                                       QStringLiteral("with"),  QStringLiteral("each"), QStringLiteral("preferably")};
    const QList<Word> words = wordsOf(name);
    qsizetype digit = -1;
    for (qsizetype i = 0; i < words.size() && digit < 0; ++i)
        if (hasDigit(words.at(i).text)
            && !isOwnNumber(words.at(i).text, i + 1 < words.size() ? words.at(i + 1).text : QString(), known))
            digit = i;
    if (digit < 1)
        return -1;
    // Some of these words also stand before the name ("freshly grated Parmesan", "seeded
    // and minced serrano chile"): after a word that tells how, or joins, they are the
    // name's.
    static const QSet<QString> before = {QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("&")};
    for (qsizetype i = 1; i < digit; ++i) {
        const QString w = NameChoice::bare(words.at(i).text);
        const QString previous = NameChoice::bare(words.at(i - 1).text);
        if (before.contains(previous) || isHowWord(previous))
            continue;
        if (done.contains(w) || (near.contains(w) && digit - i <= 3)
            || (w == QLatin1String("of") && digit - i == 1 && i > 1))
            return words.at(i).at;
    }
    return -1;
}

qsizetype NameQuantity::measureAt(const QString &name, const UnitLookup &known)
{
    const QList<Word> words = wordsOf(name);
    auto text = [&words](qsizetype i) { return i < words.size() ? words.at(i).text : QString(); };
    for (qsizetype i = 1; i < words.size(); ++i) {
        const QString w = text(i);
        if (!w.front().isDigit() || isOwnNumber(w, text(i + 1), known))
            continue;
        // What a thing is made of after a colon ("bouquet garni: 2 bay leaves"), a
        // temperature ("water 90° to 100°F"), a number that ends the name ("beer 250",
        // "egg 1") but one a word of the name calls for ("Mehl Type 405").
        if (text(i - 1).endsWith(QLatin1Char(':')))
            return words.at(i).at;
        if (const AmountGrammar::Number degrees = AmountGrammar::numberAt(w, 0);
            degrees.found && degrees.end < w.size() && w.at(degrees.end) == u'\u00B0')
            return words.at(i).at;
        if (i + 1 == words.size() && AmountGrammar::isWholeCount(w) && !IngredientLineWords::callsForNumber(text(i - 1)))
            return words.at(i).at;
        const qsizetype end = AmountNumber::decimalEnd(w, 0);
        if (end > 0 && end < w.size() && w.at(end).isLetter() && isUnitWord(w.mid(end), known))
            return words.at(i).at;
        if (!IngredientLineWords::isNumberWord(w))
            continue;
        qsizetype n = i + 1;
        // A range: "3 to 4 inches", "15 - 45 mL".
        if (IngredientLineWords::isRangeJoin(text(n)) && IngredientLineWords::isNumberWord(text(n + 1)))
            n += 2;
        if (isUnitWord(NameChoice::bare(text(n)), known) || (known && known(text(n) + QLatin1Char(' ') + text(n + 1))))
            return words.at(i).at;
    }
    return -1;
}

qsizetype NameQuantity::leadingMeasureLength(const QString &name, const UnitLookup &known)
{
    if (name.contains(QLatin1Char(')')))
        return 0;
    // An unclosed bracket, or the upper end's "to", before the measure.
    qsizetype at = 0;
    bool upperEnd = false;
    if (name.startsWith(QLatin1Char('('))) {
        ++at;
        while (at < name.size() && name.at(at).isSpace())
            ++at;
    } else if (name.startsWith(QLatin1String("to "), Qt::CaseInsensitive)) {
        upperEnd = true;
        at = 3;
        while (at < name.size() && name.at(at) == QLatin1Char(' '))
            ++at;
    }
    // Letters run into the number are a unit of the measure before it ("pints3/4").
    qsizetype letters = at;
    while (!upperEnd && letters < name.size() && name.at(letters).isLetter())
        ++letters;
    if (letters > at && !isUnitWord(name.mid(at, letters - at), known))
        return 0;
    at = letters;
    if (at >= name.size() || !AmountNumber::isDigit(name.at(at)))
        return 0;
    // The measure as the grammar reads it, to the end of its first unit: a number and its
    // unit, one word or two ("10fl oz"), or the size of a piece ("to 8-ounce").
    const AmountGrammar::UnitLookup unit = [&known](const QString &word) { return isUnitWord(word, known); };
    const QString rest = name.mid(at);
    const StructuredAmount read = AmountGrammar::readLine(rest, unit);
    if (!read.before.isEmpty() || read.terms.isEmpty())
        return 0;
    // A size joined to its unit that leads a name is the name's ("8-ounce packages"), but
    // for the upper end of a range of sizes; one apart from its unit before a package
    // ("11 oz cans" after "2 cans") is a measure, as any other.
    const bool size = read.countOfSize && !read.countWritten && read.sizeJoinedByDash;
    if (size && !upperEnd)
        return 0;
    const StructuredAmount::Term &first = read.countOfSize && !read.countWritten ? read.size : read.terms.constFirst();
    // A range's ends share the unit after the far end ("10-13 oz").
    QString unitTyped = first.unit;
    for (qsizetype i = 1; !size && unitTyped.isEmpty() && i < read.terms.size()
                          && read.terms.at(i).join == StructuredAmount::Join::RangeEnd;
         ++i)
        unitTyped = read.terms.at(i).unit;
    if (unitTyped.isEmpty() || first.typed.isEmpty() || isOwnNumber(first.typed, unitTyped, known))
        return 0;
    const qsizetype unitAt = rest.indexOf(unitTyped, first.typed.size());
    return unitAt < 0 ? 0 : at + unitAt + unitTyped.size();
}

bool NameQuantity::isSizeWord(const QString &word)
{
    static const QSet<QString> sizes = {QStringLiteral("small"),       QStringLiteral("medium"),
                                        QStringLiteral("large"),       QStringLiteral("big"),
                                        QStringLiteral("extra-large"), QStringLiteral("jumbo"),
                                        QStringLiteral("medium-large")};
    const QString w = NameChoice::bare(word);
    return sizes.contains(w) || w.endsWith(QLatin1String("-size")) || w.endsWith(QLatin1String("-sized"));
}

bool NameQuantity::isSoundName(const QString &name, const UnitLookup &known)
{
    static const QSet<QString> joins = {QStringLiteral("or"),    QStringLiteral("and"), QStringLiteral("of"),
                                        QStringLiteral("plus"),  QStringLiteral("minus"), QStringLiteral("&"),
                                        QStringLiteral("to"),    QStringLiteral("optional"), QStringLiteral("a"),
                                        QStringLiteral("an"),    QStringLiteral("the")};
    // Words round a quantity ("8- to" of "8- to 10-ounce trout") name nothing.
    if (holdsQuantity(name, known))
        return false;
    for (const Word &w : wordsOf(name)) {
        const QString b = NameChoice::bare(w.text);
        if (std::any_of(b.cbegin(), b.cend(), [](QChar c) { return c.isLetter(); }) && !NameChoice::isDescribingWord(b)
            && !joins.contains(b) && !isUnitWord(b, known) && !AmountGrammar::isUnitModifier(b)
            && !isHowWord(b) && !IngredientLineWords::isAmountLead(b))
            return true;
    }
    return false;
}
