#include "PhraseReader.h"

#include "text/RecipeText.h"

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

qsizetype PhraseReader::nextSentenceEnd(const QString &text, qsizetype from)
{
    // A full stop and a blank end a phrase, an abbreviation's among them ("2 tsp. salt"
    // is read as "2 tsp" and "salt"), but not where a number follows: there the point
    // stands inside an amount ("approx. 2 cups", "ca. ½ cup"), which is read out in one
    // phrase with its unit as the page shows it, never with a pause before its number.
    for (qsizetype stop = text.indexOf(QStringLiteral(". "), from); stop >= 0;
         stop = text.indexOf(QStringLiteral(". "), stop + 1)) {
        qsizetype next = stop + 1;
        while (next < text.size() && text.at(next) == QLatin1Char(' '))
            ++next;
        if (next >= text.size())
            return stop;
        const QChar c = text.at(next);
        if (!c.isNumber())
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
