#include "AmountWords.h"

#include "AmountGrammar.h"
#include <algorithm>

#include <QSet>
#include <QStringList>

namespace {

const QChar kBlank = QLatin1Char(' ');

QString folded(const QString &word) { return word.toCaseFolded(); }

bool inSet(const QSet<QString> &set, const QString &word) { return set.contains(folded(word)); }

} // namespace

QString AmountWords::read(const QString &amount, const UnitLookup &known)
{
    return withCountWords(AmountGrammar::withUnitPhrasesAsWords(amount), known);
}

namespace {

// The counts a cook writes as words: one to twenty, and the tens after it.
const QStringList &countWords()
{
    static const QStringList words = {
        QStringLiteral("one"),      QStringLiteral("two"),       QStringLiteral("three"),    QStringLiteral("four"),
        QStringLiteral("five"),     QStringLiteral("six"),       QStringLiteral("seven"),    QStringLiteral("eight"),
        QStringLiteral("nine"),     QStringLiteral("ten"),       QStringLiteral("eleven"),   QStringLiteral("twelve"),
        QStringLiteral("thirteen"), QStringLiteral("fourteen"),  QStringLiteral("fifteen"),  QStringLiteral("sixteen"),
        QStringLiteral("seventeen"), QStringLiteral("eighteen"), QStringLiteral("nineteen"), QStringLiteral("twenty")};
    return words;
}

const QStringList &tensWords()
{
    static const QStringList words = {QStringLiteral("twenty"), QStringLiteral("thirty"), QStringLiteral("forty"),
                                      QStringLiteral("fifty"),  QStringLiteral("sixty"),  QStringLiteral("seventy"),
                                      QStringLiteral("eighty"), QStringLiteral("ninety")};
    return words;
}

} // namespace

qint64 AmountWords::countOf(const QString &word)
{
    const QString w = word.toLower();
    if (const qsizetype n = countWords().indexOf(w); n >= 0)
        return n + 1;
    const qsizetype dash = w.indexOf(QLatin1Char('-'));
    const qsizetype tens = tensWords().indexOf(dash < 0 ? w : w.left(dash));
    if (tens < 0)
        return 0;
    if (dash < 0)
        return 20 + 10 * tens;
    const qsizetype ones = countWords().indexOf(w.mid(dash + 1));
    return ones >= 0 && ones < 9 ? 20 + 10 * tens + ones + 1 : 0;
}

QString AmountWords::countWord(qint64 count)
{
    QString word;
    if (count >= 1 && count <= countWords().size())
        word = countWords().at(count - 1);
    else if (count > 20 && count < 100)
        word = tensWords().at(count / 10 - 2) + (count % 10 ? QLatin1Char('-') + countWords().at(count % 10 - 1) : QString());
    if (!word.isEmpty())
        word[0] = word.at(0).toUpper();
    return word;
}

namespace {

// The line with a leading number of several words ("one and a half", "One hundred",
// "a hundred") in digits; the line as it was when none leads it.
QString numberWordsFirst(const QString &line)
{
    if (line.isEmpty() || !line.at(0).isLetter() || !line.contains(kBlank))
        return line;
    const StructuredAmount read = AmountGrammar::readLine(line);
    if (read.terms.isEmpty() || read.asWritten || read.countOfSize || !read.before.isEmpty())
        return line;
    const StructuredAmount::Term &first = read.terms.first();
    // Only a number written in more than one word: a single count word is read below,
    // with what follows it.
    if (!first.typed.contains(kBlank) || !line.startsWith(first.typed, Qt::CaseInsensitive))
        return line;
    fractionClass value = first.value;
    value.preferFraction = true;
    return value.getFraction() + line.mid(first.typed.size());
}

} // namespace

QString AmountWords::withCountWords(const QString &line, const UnitLookup &known)
{
    auto isUnit = [&known](const QString &word) { return isAmountWord(word) || (known && known(word)); };
    static const QSet<QString> articles = {
        QStringLiteral("a"),   QStringLiteral("an"),  QStringLiteral("one"), QStringLiteral("ein"),
        QStringLiteral("eine"), QStringLiteral("einen"), QStringLiteral("un"), QStringLiteral("une"),
        QStringLiteral("una"), QStringLiteral("uno"), QStringLiteral("een"), QStringLiteral("en"),
        QStringLiteral("ett"), QStringLiteral("et"),  QStringLiteral("ei")};
    // Half a unit in the languages whose units the program knows ("meia colher", "demi
    // verre", "1 demie càc", "mezzo bicchiere", "media taza", "eine halbe Tasse"), and the
    // word that joins a whole number to its half: the grammar's words.
    const auto isHalf = [](const QString &word) {
        return folded(word) != QStringLiteral("half") && AmountGrammar::isHalfWord(word);
    };
    const auto isAnd = AmountGrammar::isAndWord;
    const auto isWhole = AmountGrammar::isWholeCount;

    // Numbers of several words that stand first ("one and a half cups", "a hundred
    // raisins") are read by the grammar, which knows where they end, and written in
    // digits for the rest of the line's reading.
    const QString lead = AmountGrammar::beginsWithUnitOfOne(line) ? QStringLiteral("1 ") + line : numberWordsFirst(line);
    QStringList words = lead.split(kBlank);
    // A count stands first, or first after a name's comma or colon ("Salt, a pinch").
    for (int i = 0; i < words.size(); ++i) {
        const bool first = i == 0 || words.at(i - 1).endsWith(QLatin1Char(',')) || words.at(i - 1).endsWith(QLatin1Char(':'))
            || words.at(i - 1) == QStringLiteral(":");
        if (!first)
            continue;
        QString &word = words[i];
        const QString next = words.value(i + 1);
        if (const qsizetype sign = i == 0 ? AmountGrammar::timesBeforeCount(word) : 0; sign > 0) {
            word.remove(0, sign);
        } else if (i == 0 && (word == QStringLiteral("x") || word == QStringLiteral("X")
                              || word == QStringLiteral("\u00D7")) && isNumberWord(next)) {
            words.removeAt(i);
        } else if (folded(word) == QStringLiteral("half") && inSet(articles, next)
                   && isUnit(words.value(i + 2))) {
            word = QStringLiteral("1/2");
            words.removeAt(i + 1);
        } else if (inSet(articles, word) && (folded(next) == QStringLiteral("half") || isHalf(next)
                                             || folded(next) == QStringLiteral("quarter"))
                   && isUnit(words.value(i + 2))) {
            word = folded(next) == QStringLiteral("quarter") ? QStringLiteral("1/4") : QStringLiteral("1/2");
            words.removeAt(i + 1);
        } else if (isHalf(word) && isUnit(next)) {
            word = QStringLiteral("1/2");
        } else if (isWhole(word) && isAnd(next) && isHalf(words.value(i + 2))
                   && isUnit(words.value(i + 3))) {
            // A whole number and a half of the unit: "1 e meia colher", "2 et demie tasses".
            word += QStringLiteral("-1/2");
            words.removeAt(i + 1);
            words.removeAt(i + 1);
        } else if (word == QStringLiteral("1") && isHalf(next) && isUnit(words.value(i + 2))) {
            word = QStringLiteral("1/2");
            words.removeAt(i + 1);
        } else if (inSet(articles, word) && isUnit(next)) {
            word = QStringLiteral("1");
        } else if (i == 0 && countOf(folded(word)) > 0) {
            word = QString::number(countOf(folded(word)));
            // A count written as a word before the size of what it counts ("One 14 ounce
            // can") is a count however small: the times sign says so, as "1 200 g" alone
            // is a thousand.
            if (isNumberWord(next))
                word += QStringLiteral(" x");
        }
    }
    return words.join(kBlank);
}

bool AmountWords::isAmountWord(const QString &word)
{
    static const QSet<QString> words = {
        QStringLiteral("dash"),   QStringLiteral("dashes"),  QStringLiteral("pinch"),   QStringLiteral("pinches"),
        QStringLiteral("smidge"), QStringLiteral("smidges"), QStringLiteral("smidgen"), QStringLiteral("smidgens")};
    return inSet(words, word);
}

bool AmountWords::isNumberWord(const QString &word)
{
    if (word.isEmpty())
        return false;
    // The grammar's number, range or choice, and nothing more: no word before or after
    // it, no unit, no count written in a word ("two", "a", "half").
    const StructuredAmount read = AmountGrammar::read(word);
    if (read.terms.isEmpty() || read.countOfSize || read.twoUnits || !read.before.isEmpty() || read.end != word.size())
        return false;
    return std::all_of(read.terms.cbegin(), read.terms.cend(), [](const StructuredAmount::Term &term) {
        return term.unit.isEmpty() && !term.countWord
            && std::any_of(term.typed.cbegin(), term.typed.cend(),
                           [](QChar c) { return c.isDigit() || c.decompositionTag() == QChar::Fraction; });
    });
}
