#include "PhraseReader.h"

#include "RecipeText.h"

#include <algorithm>

PhraseReader::PhraseReader(const QString &text)
    : recipeText(text)
{
}

void PhraseReader::setText(const QString &text)
{
    recipeText = text;
    speakPosn = 1;
}

QString PhraseReader::lineEnd()
{
    return RecipeText::EOL;
}

namespace {

bool isOneOf(QStringView word, const QStringList &words)
{
    for (const QString &w : words)
        if (word.compare(w, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The words whose point stands inside an amount rather than at a sentence's end: they
// are written before a number ("No. 10 can", "p. 112", "max. 200 degrees"), in the
// languages cooks write recipes in. A unit's point after a number ("20 min.") is no
// such word: there the sentence may well end.
bool isAbbreviationBeforeNumber(QStringView word)
{
    static const QStringList words = {
        QStringLiteral("max"), QStringLiteral("no"),  QStringLiteral("nos"), QStringLiteral("nr"),
        QStringLiteral("p"),   QStringLiteral("pp"),  QStringLiteral("pg"),  QStringLiteral("vol"),
        QStringLiteral("fig"), QStringLiteral("ch"),
    };
    return isOneOf(word, words);
}

// The abbreviations that never end a sentence, whatever follows them: a word meaning
// "about" stands before the amount it hedges ("approx. 2 cups", "ca. ½ cup"), "e.g."
// and "i.e." before what they name, a title before a name ("Dr. Lee", "St. Clement").
bool isAbbreviationNeverEnding(QStringView word)
{
    static const QStringList words = {
        QStringLiteral("approx"), QStringLiteral("appr"), QStringLiteral("apx"), QStringLiteral("aprox"),
        QStringLiteral("abt"),    QStringLiteral("ca"),   QStringLiteral("env"), QStringLiteral("ung"),
        QStringLiteral("omkr"),   QStringLiteral("ong"),  QStringLiteral("e.g"), QStringLiteral("i.e"),
        QStringLiteral("eg"),     QStringLiteral("ie"),   QStringLiteral("z.b"), QStringLiteral("cf"),
        QStringLiteral("vs"),     QStringLiteral("dr"),   QStringLiteral("st"),  QStringLiteral("mr"),
        QStringLiteral("mrs"),    QStringLiteral("ms"),
    };
    return isOneOf(word, words);
}

// The word that ends just before `end`: letters, with the points inside a dotted
// abbreviation ("e.g" of "e.g."); an empty view when a letter does not stand there.
QStringView wordBefore(const QString &text, qsizetype end)
{
    qsizetype start = end;
    while (start > 0) {
        const QChar c = text.at(start - 1);
        if (c.isLetter())
            --start;
        else if (c == QLatin1Char('.') && start < end && start >= 2 && text.at(start - 2).isLetter())
            --start;
        else
            break;
    }
    return QStringView(text).mid(start, end - start);
}

// Whether the text from `from` to `end` is a step's number alone ("2" of "2. Add the flour").
bool isNumberAlone(const QString &text, qsizetype from, qsizetype end)
{
    const QStringView part = QStringView(text).mid(from, end - from).trimmed();
    return !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); });
}

// Whether a step's number opens the text at `at`: digits and a point that ends the
// text, the line or a word ("2. Bake", not "2.5 cups" nor "2 eggs").
bool isStepNumberAt(const QString &text, qsizetype at)
{
    qsizetype end = at;
    while (end < text.size() && text.at(end).isDigit())
        ++end;
    if (end == at || end >= text.size() || text.at(end) != QLatin1Char('.'))
        return false;
    return end + 1 >= text.size() || text.at(end + 1).isSpace();
}

} // namespace

qsizetype PhraseReader::nextSentenceEnd(const QString &text, qsizetype from)
{
    // A full stop and a blank end a phrase, a unit's abbreviation among them ("2 tsp.
    // salt" is read as "2 tsp" and "salt"), and so they do before a number: "Preheat the
    // oven to 350. 2 eggs go in next." is two sentences, and the "2." of numbered steps
    // belongs to the step it opens, not to the one before. Three points do not end one:
    // an abbreviation's that never ends a sentence ("e.g. 2 cups", "Dr. Lee"); one that
    // stands inside an amount ("No. 10 can"), which is read with its number as the page
    // shows it (but "Halve the fig. 2. Bake" is a sentence and the next step); and a
    // step's number's, which is read with its step rather than on its own.
    for (qsizetype stop = text.indexOf(QStringLiteral(". "), from); stop >= 0;
         stop = text.indexOf(QStringLiteral(". "), stop + 1)) {
        if (isNumberAlone(text, from, stop))
            continue;
        const QStringView word = wordBefore(text, stop);
        if (isAbbreviationNeverEnding(word))
            continue;
        qsizetype next = stop + 1;
        while (next < text.size() && text.at(next) == QLatin1Char(' '))
            ++next;
        if (next >= text.size() || !text.at(next).isNumber() || isStepNumberAt(text, next))
            return stop;
        if (!isAbbreviationBeforeNumber(word))
            return stop;
    }
    return -1;
}

bool PhraseReader::isOver() const
{
    // Past the last character, not on it: a single character left over is still read.
    return speakPosn > recipeText.size();
}

QString PhraseReader::getNextPhrase()
{
    if (isOver())
        return QString();

    const qsizetype start = speakPosn - 1; // 0-based
    const qsizetype sentenceEnd = nextSentenceEnd(recipeText, start);
    const qsizetype lineEndAt = recipeText.indexOf(lineEnd(), start);

    qsizetype boundary = -1;
    qsizetype boundaryLength = 1;
    if (sentenceEnd >= 0 && (lineEndAt < 0 || sentenceEnd < lineEndAt)) {
        boundary = sentenceEnd;
        boundaryLength = 1; // the full stop; the blank after it opens the next phrase
    } else if (lineEndAt >= 0) {
        boundary = lineEndAt;
        boundaryLength = lineEnd().size();
    }

    QString phrase;
    if (boundary >= 0) {
        phrase = recipeText.mid(start, boundary - start);
        speakPosn = boundary + boundaryLength + 1;
    } else {
        phrase = recipeText.mid(start);
        speakPosn = recipeText.size() + 1;
    }
    // The text for speech ends each piece with a point of its own, so a sentence that
    // had one ("Knead 3 times.") comes with two, and "Wait..." with four: one point is
    // the pause meant, where more may be read out as dots.
    qsizetype points = 0;
    while (points < phrase.size() && phrase.at(phrase.size() - 1 - points) == QLatin1Char('.'))
        ++points;
    if (points > 1)
        phrase.chop(points - 1);
    return phrase;
}

QStringList PhraseReader::nextStep()
{
    QStringList spoken;
    for (;;) {
        QString phrase;
        while (phrase.isEmpty() && !isOver())
            phrase = getNextPhrase();
        if (phrase.isEmpty())
            break;
        spoken << phrase;
        if (phrase.compare(QStringLiteral("Ingredients:"), Qt::CaseInsensitive) != 0 || isOver())
            break;
    }
    return spoken;
}

QStringList PhraseReader::phrases(const QString &text)
{
    PhraseReader reader(text);
    QStringList all;
    while (!reader.isOver())
        all << reader.nextStep();
    return all;
}
