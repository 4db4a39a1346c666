#pragma once

#include <QString>
#include <QStringView>

// The marks and blanks a line leaves round a part of it once the part is cut out ("2
// cups flour, " before a preparation, "(about 70 g" of a note): taken off its ends, one
// set of characters before it and one after.
class TextEdges
{
public:
    // The blanks a line of text may hold: blank, tab, line and page breaks.
    static constexpr QStringView kBlanks = u" \t\n\v\f\r";

    // The text without the characters of `leading` before it and of `trailing` after it.
    static QString without(const QString &text, QStringView leading, QStringView trailing);
};
