#pragma once

#include "StructuredAmount.h"

#include <QString>

#include <optional>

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
    // The one number a written amount reads back as where a lone mark before three digits
    // is decided only by the words after it, its unit and name ("1,125" before "teaspoons
    // Salz" is the decimal, as a comma before "kg" is): its value; none for any other.
    static std::optional<fractionClass> loneMarkReadBack(const QString &amount, const QString &words);
};
