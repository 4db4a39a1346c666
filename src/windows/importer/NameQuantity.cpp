#include "NameQuantity.h"

#include "IngredientLineWords.h"

#include "model/AmountGrammar.h"
#include "model/AmountNumber.h"
#include "model/AmountWords.h"

#include <QList>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>

namespace {

struct Word
{
    qsizetype at = 0;
    QString text;
};

QList<Word> wordsOf(const QString &text)
{
    static const QRegularExpression word(QStringLiteral("\\S+"));
    QList<Word> words;
    for (QRegularExpressionMatchIterator it = word.globalMatch(text); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        words.append({m.capturedStart(0), m.captured(0)});
    }
    return words;
}

bool hasDigit(const QString &text)
{
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.isDigit(); });
}

// The word without the punctuation a sentence puts round it, lower case.
QString bare(const QString &word)
{
    static const QRegularExpression edges(QStringLiteral("^[\\s,;:./()\"'\\x{2018}\\x{2019}\\x{201C}\\x{201D}]+|[\\s,;:/()\"'\\x{2018}\\x{2019}\\x{201C}\\x{201D}]+$"));
    QString w = word;
    w.remove(edges);
    return w.toLower();
}

bool isUnitWord(const QString &word, const NameQuantity::UnitLookup &known)
{
    return !word.isEmpty()
        && ((known && known(word)) || IngredientLineWords::isLengthUnit(word) || IngredientLineWords::isAmountWord(word));
}

// A number word that counts an alternative before its size ("or two 15-ounce cans").
bool isCountWord(const QString &word)
{
    return AmountWords::countOf(bare(word)) > 0;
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

// A word that tells how something is done: "freshly", "finely", "slightly".
bool isHowWord(const QString &word)
{
    static const QSet<QString> how = {
        QStringLiteral("freshly"), QStringLiteral("finely"),  QStringLiteral("coarsely"), QStringLiteral("roughly"),
        QStringLiteral("thinly"),  QStringLiteral("thickly"), QStringLiteral("lightly"),  QStringLiteral("firmly"),
        QStringLiteral("loosely"), QStringLiteral("slightly"), QStringLiteral("well"),    QStringLiteral("very")};
    return how.contains(bare(word));
}

} // namespace

bool NameQuantity::isOwnNumber(const QString &word, const QString &next, const UnitLookup &known)
{
    static const QRegularExpression quotes(QStringLiteral("^[\"'\\x{2018}\\x{2019}\\x{201C}\\x{201D}(]+|[\"'\\x{2018}\\x{2019}\\x{201C}\\x{201D},;:.)]+$"));
    QString t = word;
    t.remove(quotes);
    if (t.isEmpty() || !hasDigit(t))
        return false;
    if (t.contains(QLatin1Char('%')) || t.contains(QChar(0x2030)))
        return true;
    const QString after = bare(next);
    if (after == QLatin1String("percent") || after == QLatin1String("per"))
        return true;
    static const QRegularExpression zeros(QStringLiteral("^0+$"));
    if (zeros.match(t).hasMatch())
        return true;
    // Letters joined to the number: "V-8", "U-10".
    static const QRegularExpression lettersFirst(QStringLiteral("^\\p{L}+-[0-9]+$"));
    if (lettersFirst.match(t).hasMatch())
        return true;
    // "100's", "100’s".
    static const QRegularExpression apostrophe(QStringLiteral("^[0-9]+['\\x{2019}]s?$"));
    if (apostrophe.match(t).hasMatch())
        return true;
    // A whole number joined by a hyphen to a word that is no unit or length: "7-Up",
    // "7-Grain", "5-spice"; "8-ounce" and "2-inch" are sizes.
    static const QRegularExpression hyphened(QStringLiteral("^[0-9]+-(\\p{L}+)"));
    if (const QRegularExpressionMatch m = hyphened.match(t); m.hasMatch())
        return !isUnitWord(m.captured(1), known);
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
        static const QRegularExpression slashed(QStringLiteral("^(.*\\p{L})/$|^(.*\\p{L})/(?=[0-9])"));
        if (const QRegularExpressionMatch m = slashed.match(w); m.hasMatch()) {
            const bool runIn = !m.captured(2).isEmpty();
            const QString number = runIn ? w.mid(m.capturedEnd(0)) : text(i + 1);
            const QString next = runIn ? text(i + 1) : text(i + 2);
            if (beginsQuantity(number, next, known))
                return words.at(i).at + (runIn ? m.captured(2).size() : m.captured(1).size());
        }
        if (w.size() > 1 && AmountNumber::isDash(w.front()) && i > 0 && w.at(1).isDigit()
            && beginsQuantity(w, text(i + 1), known))
            return words.at(i).at;
        const bool dash = w.size() == 1 && AmountNumber::isDash(w.front()) && i > 0;
        if (!joins.contains(bare(w)) && !dash)
            continue;
        // A sign or a word that joins two names ("salt and pepper") joins an amount
        // only when one follows; words for about or scant may stand between.
        qsizetype n = i + 1;
        while (n < words.size() && n < i + 3 && IngredientLineWords::isAmountLead(bare(text(n))))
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
        const QString w = bare(words.at(i).text);
        const QString previous = bare(words.at(i - 1).text);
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
        static const QRegularExpression degrees(QStringLiteral("^[0-9]+(?:[.,][0-9]+)?\\x{00B0}"));
        if (degrees.match(w).hasMatch())
            return words.at(i).at;
        static const QRegularExpression whole(QStringLiteral("^[1-9][0-9]*$"));
        if (i + 1 == words.size() && whole.match(w).hasMatch() && !IngredientLineWords::callsForNumber(text(i - 1)))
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
        if (isUnitWord(bare(text(n)), known) || (known && known(text(n) + QLatin1Char(' ') + text(n + 1))))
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

bool NameQuantity::isDescribingWord(const QString &word)
{
    static const QSet<QString> describing = {
        QStringLiteral("fresh"),   QStringLiteral("dried"),   QStringLiteral("dry"),     QStringLiteral("frozen"),
        QStringLiteral("canned"),  QStringLiteral("cooked"),  QStringLiteral("raw"),     QStringLiteral("ripe"),
        QStringLiteral("fat"),     QStringLiteral("thin"),    QStringLiteral("thick"),   QStringLiteral("small"),
        QStringLiteral("medium"),  QStringLiteral("large"),   QStringLiteral("big"),     QStringLiteral("extra-large"),
        QStringLiteral("jumbo"),   QStringLiteral("whole"),   QStringLiteral("half"),    QStringLiteral("regular"),
        QStringLiteral("green"),   QStringLiteral("red"),     QStringLiteral("yellow"),  QStringLiteral("white"),
        QStringLiteral("black"),   QStringLiteral("purple"),  QStringLiteral("chopped"), QStringLiteral("minced"),
        QStringLiteral("sliced"),  QStringLiteral("grated"),  QStringLiteral("ground"),  QStringLiteral("packed"),
        QStringLiteral("finely"),  QStringLiteral("coarsely"), QStringLiteral("roughly"), QStringLiteral("thinly")};
    const QString w = bare(word);
    return describing.contains(w) || w.endsWith(QLatin1String("-size")) || w.endsWith(QLatin1String("-sized"));
}

bool NameQuantity::isSizeWord(const QString &word)
{
    static const QSet<QString> sizes = {QStringLiteral("small"),       QStringLiteral("medium"),
                                        QStringLiteral("large"),       QStringLiteral("big"),
                                        QStringLiteral("extra-large"), QStringLiteral("jumbo"),
                                        QStringLiteral("medium-large")};
    const QString w = bare(word);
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
        const QString b = bare(w.text);
        if (std::any_of(b.cbegin(), b.cend(), [](QChar c) { return c.isLetter(); }) && !isDescribingWord(b)
            && !joins.contains(b) && !isUnitWord(b, known) && !IngredientLineWords::isUnitModifier(b)
            && !isHowWord(b) && !IngredientLineWords::isAmountLead(b))
            return true;
    }
    return false;
}
