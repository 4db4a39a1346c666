#pragma once

#include <QStringView>

// The marks a recipe page draws before the lines of a list: bullets, the boxes the cook
// ticks off ("▢", "☐", "✓"), hearts, and a dash or an asterisk followed by a blank. They
// are no part of an amount or a name. A dash or an asterisk with no blank after it stays,
// since "-5 °C" is a number and "*" may star a word.
class ListGlyphs
{
public:
    // How many characters at the start of `line` are such marks, with the blanks before,
    // between and after them; 0 when the line starts with none (its blanks stay then).
    static qsizetype prefixLength(QStringView line);
};
