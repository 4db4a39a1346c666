#pragma once

#include "fractionClass.h"

#include <QList>
#include <QString>

// An amount as the grammar reads it (AmountGrammar): terms of exact fractions, each with
// its unit as written, how each is joined to the one before, and the words around them.
// What cannot be read, or what reads two ways that the words do not decide, is kept as
// written (asWritten): shown as typed and said to be unscaled wherever a scale applies.
struct StructuredAmount
{
    // How a term stands to the one before it.
    enum class Join {
        First,         // the first term
        RangeEnd,      // "2 to 3", "2-3", "1 à 2", "2 or 3"
        Choice,        // "10 / 12": two amounts to choose from
        Sum,           // "1 cup plus 2 tbsp", "2/3 + 1/4"
        SecondMeasure, // "300ml/11fl oz": the same amount in another unit
    };
    struct Term
    {
        fractionClass value{0, 1, true};
        QString typed;      // the number as written ("1,5", "one and a half", "3½")
        QString unit;       // the unit as written ("g", "fl oz", "cups"); empty when none
        QString unitKey;    // the unit's singular in the Measurements dictionary
                            // ("tablespoon" for "c. de sopa"); empty when none
        Join join = Join::First;
        QString joinTyped;  // the text between this term and the one before, as written
        bool decimalComma = false;
        bool blankThousands = false;
        bool countWord = false; // a count written as a word ("two", "Sixteen")
        int places = 0;         // decimal places as written
    };
    QString before;  // the words before the amount, as written ("about ", "Scant ")
    QString partOf;  // those of them that name the part of the thing counted ("Zest of")
    QList<Term> terms;
    // A count of a size ("2 x 400 g", "2 (15 ounce) cans", "1 400g tin", "4 6-oz
    // steaks", "3-inch" of a cinnamon stick): the count is terms[0] (one where none is
    // written: countWritten false), the size below; the size never scales.
    bool countOfSize = false;
    bool countWritten = true;
    Term size;
    QString sizeTyped; // the size as written ("400g", "(15 ounce)", "6-oz")
    bool sizeJoinedByDash = false;
    // One amount written in two units of a kind ("1 lb 8 oz"): one term, in the larger.
    bool twoUnits = false;
    // A portion's size after the name ("4 Schnitzel à 150 g"): the name between the
    // count and the size, and the words that join the size to it ("à", "à ca.").
    QString portionName;
    QString portionJoin;
    // A count of nought before words ("0 ízlés szerint Só"), or a count before "q.b." ("1
    // q.b. coentros"): a page's way of saying "to taste", no amount and no word of the
    // name; its term is a nought.
    bool nought = false;
    bool asWritten = false;
    QString written;   // the amount's text as it was given
    QString words;     // the unit and the name it was read with
    qsizetype end = 0; // where the amount ends in the text read (UTF-16 index)

    bool hasNumber() const { return !terms.isEmpty() || asWritten; }
    bool scalable() const { return !terms.isEmpty() && !asWritten; }
};
