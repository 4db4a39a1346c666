#include "ImportFieldRules.h"

#include "ImportedText.h"

#include <algorithm>

QString ImportFieldRules::singleLine(const QString &piece)
{
    return ImportedText::lines(piece).join(QLatin1Char(' '));
}

QString ImportFieldRules::appended(const QString &oldText, const QString &piece)
{
    // The piece may hold whatever the clipboard held: its line ends become line feeds
    // and its control characters go, as from a file.
    const QString trimmed = ImportedText::withLineFeeds(ImportedText::clean(piece)).trimmed();
    if (oldText.isEmpty())
        return trimmed;
    return oldText + QLatin1Char('\n') + trimmed;
}

int ImportFieldRules::editorLeft(int assistantLeft, int assistantWidth, int screensRight, int editorWidth)
{
    return std::min(assistantLeft + assistantWidth + 5, screensRight - editorWidth - 2);
}
