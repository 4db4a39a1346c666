#include "ImportFieldRules.h"

#include "ImportedText.h"

#include <algorithm>

QString ImportFieldRules::singleLine(const QString &piece)
{
    return ImportedText::lines(piece).join(QLatin1Char(' '));
}

QString ImportFieldRules::appended(const QString &oldText, const QString &piece)
{
    const QString trimmed = piece.trimmed();
    if (oldText.isEmpty())
        return trimmed;
    return oldText + QLatin1Char('\n') + trimmed;
}

int ImportFieldRules::editorLeft(int assistantLeft, int assistantWidth, int screensRight, int editorWidth)
{
    return std::min(assistantLeft + assistantWidth + 5, screensRight - editorWidth - 2);
}
