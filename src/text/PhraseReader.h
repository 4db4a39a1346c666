#pragma once

#include <QString>
#include <QStringList>

// Walks through a recipe's speech text one phrase at a time: a phrase ends at the
// next line end or at the next full stop followed by a blank, whichever comes first,
// but for the point of an abbreviation that never ends a sentence ("e.g.", "Dr."), of
// one inside an amount ("No. 10 can") and of a step's number ("2. Add the flour").
// A phrase ends in one point at most.
// The reading window speaks what `nextStep` hands out, a key press at a time; speech
// that runs on by itself is handed over in the same phrases (`phrases`), so the voice
// pauses where the page does and each phrase is done as soon as it has been heard.
// Keeping the stepping here lets it be tested without a window or a voice.
class PhraseReader
{
public:
    explicit PhraseReader(const QString &text = QString());

    void setText(const QString &text);
    QString text() const { return recipeText; }

    // 1-based position where the next phrase starts.
    qint64 position() const { return speakPosn; }

    // True once every character has been handed out.
    bool isOver() const;

    // The next phrase (possibly empty, for an empty line); advances the position.
    // Empty as well once the reading is over.
    QString getNextPhrase();

    // One step of reading: the phrases to speak now, in order. Empty lines are passed
    // over; the "Ingredients:" heading is given together with the line after it.
    QStringList nextStep();

    // Every phrase of the text in reading order, the empty ones left out: what the
    // steps of a whole reading speak, one after another.
    static QStringList phrases(const QString &text);

    // The line end that the recipe text conversion writes.
    static QString lineEnd();
    // Where the first full stop at or after `from` that ends a sentence stands; -1 when
    // none does.
    static qsizetype nextSentenceEnd(const QString &text, qsizetype from);

private:
    QString recipeText;
    qint64 speakPosn = 1;
};
