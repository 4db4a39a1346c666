#include "ImportFieldRules.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

QString ImportFieldRules::singleLine(const QString &piece)
{
    static const QRegularExpression lineEnd(QStringLiteral("[\\r\\n\\x{2028}\\x{2029}]"));
    QStringList lines;
    for (const QString &line : piece.split(lineEnd)) {
        const QString trimmed = line.trimmed();
        if (!trimmed.isEmpty())
            lines.append(trimmed);
    }
    return lines.join(QLatin1Char(' '));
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
