#include "PhraseReader.h"

#include "text/RecipeText.h"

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

// The words whose point stands inside an amount rather than at a sentence's end: they
// are written before a number ("approx. 2 cups", "ca. ½ cup", "No. 10 can", "p. 112"),
// in the languages cooks write recipes in. A unit's point after a number ("20 min.")
// is no such word: there the sentence may well end.
bool isAbbreviationBeforeNumber(QStringView word)
{
    static const QStringList words = {
        QStringLiteral("approx"), QStringLiteral("appr"), QStringLiteral("apx"), QStringLiteral("aprox"),
        QStringLiteral("abt"),    QStringLiteral("ca"),   QStringLiteral("env"), QStringLiteral("ung"),
        QStringLiteral("omkr"),   QStringLiteral("ong"),  QStringLiteral("max"), QStringLiteral("no"),
        QStringLiteral("nos"),    QStringLiteral("nr"),   QStringLiteral("p"),   QStringLiteral("pp"),
        QStringLiteral("pg"),     QStringLiteral("vol"),  QStringLiteral("fig"), QStringLiteral("ch"),
    };
    for (const QString &w : words)
        if (word.compare(w, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// The word that ends just before `end` (letters only), or an empty view.
QStringView wordBefore(const QString &text, qsizetype end)
{
    qsizetype start = end;
    while (start > 0 && text.at(start - 1).isLetter())
        --start;
    return QStringView(text).mid(start, end - start);
}

// Whether the text from `from` to `end` is a step's number alone ("2" of "2. Add the flour").
bool isNumberAlone(const QString &text, qsizetype from, qsizetype end)
{
    const QStringView part = QStringView(text).mid(from, end - from).trimmed();
    return !part.isEmpty() && std::all_of(part.begin(), part.end(), [](QChar c) { return c.isDigit(); });
}

} // namespace

qsizetype PhraseReader::nextSentenceEnd(const QString &text, qsizetype from)
{
    // A full stop and a blank end a phrase, an abbreviation's among them ("2 tsp. salt"
    // is read as "2 tsp" and "salt"), and so they do before a number: "Preheat the oven
    // to 350. 2 eggs go in next." is two sentences, and the "2." of numbered steps
    // belongs to the step it opens, not to the one before. Two points do not end one:
    // an abbreviation's that stands inside an amount ("approx. 2 cups"), which is read
    // with its number as the page shows it, and a step's number's, which is read with
    // its step rather than on its own.
    for (qsizetype stop = text.indexOf(QStringLiteral(". "), from); stop >= 0;
         stop = text.indexOf(QStringLiteral(". "), stop + 1)) {
        if (isNumberAlone(text, from, stop))
            continue;
        qsizetype next = stop + 1;
        while (next < text.size() && text.at(next) == QLatin1Char(' '))
            ++next;
        if (next >= text.size() || !text.at(next).isNumber())
            return stop;
        if (!isAbbreviationBeforeNumber(wordBefore(text, stop)))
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
