#pragma once

#include "StructuredAmount.h"

#include <QString>

// The one writer of a structured amount, in the cook's own notation: a decimal comma,
// blanks between thousands and counts in words where the cook wrote them so, and what
// it writes reads back through the grammar as the quantity written.
class AmountWriter
{
public:
    // The amount multiplied by the scale ("1 400g" of a tin at 2: "2 x 400 g";
    // "100g/3½oz" at 3/2: "150 g / 5-1/4 oz"). At scale 1, and for an amount kept as
    // written, the amount as it was given.
    static QString write(const StructuredAmount &amount, const fractionClass &scale);
    // One number of it, scaled, as written ("1,5" at 2: "3"; "0,75" at 3/2: "1,125").
    // `words`: the unit and the name after it, with which it must read back as written.
    static QString writeNumber(const StructuredAmount::Term &term, const fractionClass &scale,
                               const QString &words = QString());
};
