#pragma once

#include <QList>
#include <QString>

#include <functional>
#include <utility>

// Where a line must not break a number from its unit: "12,345.6 mg", "12 345 mg" (the
// thousands parted by a blank), "1 1/2 cups", "0.0625 teaspoons", "400 g". A number is
// read whole and with what it counts or it is misread, so every line breaker of the
// program asks this one rule: on screen, on paper and in every printout.
class NumberWithUnit
{
public:
    struct Span
    {
        qsizetype start = 0;
        qsizetype length = 0;
        // How much of it is the number, without the blanks and the word after it.
        qsizetype number = 0;
        friend bool operator==(const Span &, const Span &) = default;
    };

    // The stretches of the text that hold a number with the blanks inside it, the number
    // as the amount grammar holds it (AmountGrammar::heldNumberEnd: its thousands, a
    // fraction after a whole number, "1 and 1/2", "1 - 1/2", a range "800-1000") and,
    // where one follows, the blanks and
    // the word after it (its unit: letters, "%" or "°"). Only stretches with a blank in
    // them are answered: elsewhere there is nothing to hold.
    static QList<Span> spans(const QString &text);

    // The text with every blank inside those stretches made one that no line breaks
    // at, for each stretch `fits` says a line holds with what is joined to it without a
    // blank ("12-3/4 tablespoons", "2 mg,"). A stretch wider than the line goes on after
    // its number, whose blanks are held where the number fits ("1 200" above "minutes");
    // a number wider than the line breaks at its blanks as any text does. Each character
    // keeps its place, so a line found in the answer is the same stretch of the text.
    static QString held(const QString &text, const std::function<bool(const QString &)> &fits);


    // The stretch of the text from `from` to `to` widened by what is joined to either
    // end without a blank: what a line holds with a stretch held.
    static std::pair<qsizetype, qsizetype> joined(const QString &text, qsizetype from, qsizetype to);
};
