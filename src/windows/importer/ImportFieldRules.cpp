#include "ImportFieldRules.h"

#include "ImportedText.h"

#include "model/AmountGrammar.h"

#include <algorithm>

QString ImportFieldRules::singleLine(const QString &piece)
{
    return ImportedText::lines(piece).join(QLatin1Char(' '));
}

std::optional<QString> ImportFieldRules::servings(const QString &piece)
{
    // Read by the amount grammar's servings: what the page says it serves, a number of
    // servings, dozens, else the first number that is no time and no size.
    return AmountGrammar::servingsIn(singleLine(piece));
}

QString ImportFieldRules::appended(const QString &oldText, const QString &piece)
{
    // The piece may hold whatever the clipboard held: its line ends become line feeds
    // and its control characters go, as from a file.
    const QString trimmed = ImportedText::cleanLines(piece).trimmed();
    if (oldText.isEmpty())
        return trimmed;
    return oldText + QLatin1Char('\n') + trimmed;
}

QPoint ImportFieldRules::editorPlace(const QRect &assistant, const QRect &buttons, const QSize &editor,
                                     const QRect &area)
{
    // Right edges one past the last pixel, as widths count.
    const int areaRight = area.left() + area.width();
    const int assistantRight = assistant.left() + assistant.width();
    const int beside = assistantRight + 5;
    const int flush = areaRight - editor.width() - 2;
    const int leftOf = assistant.left() - 5 - editor.width();
    int x = 0;
    if (beside + editor.width() <= areaRight)
        x = beside;
    else if (flush >= buttons.left() + buttons.width() + 5)
        x = flush;
    else if (leftOf >= area.left())
        x = leftOf;
    else
        x = areaRight - assistantRight >= assistant.left() - area.left() ? flush : area.left();
    x = std::max(x, area.left());

    int y = std::min(assistant.top(), area.top() + area.height() - editor.height());
    y = std::max(y, area.top());
    return QPoint(x, y);
}
