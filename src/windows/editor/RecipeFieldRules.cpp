#include "RecipeFieldRules.h"

#include "model/globals.h"
#include "model/sourceList.h"

bool RecipeFieldRules::servesRefusesKey(const QString &currentText, const QString &key)
{
    if (key.isEmpty())
        return false;
    const char16_t code = key.at(0).unicode();
    switch (code) {
    case 8:  // Backspace
    case 9:  // Tab
    case 28: // arrow left
    case 29: // arrow right
    case 30: // arrow up
    case 31: // arrow down
    case 1:  // Home
    case 4:  // End
        return false;
    default:
        break;
    }
    if ((code >= u'0' && code <= u'9') || code == u'-')
        return currentText.size() >= 5;
    return true;
}

QString RecipeFieldRules::insertTabBlanks(const QString &text, qint64 selStart, qint64 selLength, qint64 &caret)
{
    const qint64 size = text.size();
    const qint64 s = qBound<qint64>(0, selStart, size);
    const qint64 e = qBound<qint64>(s, selStart + selLength, size);
    caret = s + 5;
    return text.left(s) + QStringLiteral("     ") + text.mid(e);
}

std::optional<QString> RecipeFieldRules::completeSource(const QString &text)
{
    if (text.isEmpty() || text.startsWith(QLatin1Char('\'')) || !globals::theSourceList)
        return std::nullopt;
    const QString match = globals::theSourceList->closestMatch(text);
    if (match.isEmpty())
        return std::nullopt;
    return match;
}
