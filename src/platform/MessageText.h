#pragma once

#include <QString>

class QFontMetrics;

// What a message box shows of a message too long for the screen. Messages quote titles,
// names and paths of any length (a title may hold 32,767 characters); grown with them, a
// box would run past the screen's bottom with its buttons. What the message says around
// them stays whole: what happened and what comes next. So the long quoted parts and the
// long unbroken runs (paths, addresses) are shortened in their middle first, the longest
// first; only where that is not enough is a sentence shortened in its middle, at a word,
// and then sentences between the first and the last left out. The whole message goes
// under Show Details.
class MessageText
{
public:
    // Shown whole up to this length.
    static constexpr qsizetype kLongestShown = 600;

    // The message as the box shows it: the text itself where it fits.
    static QString shown(const QString &text, qsizetype longest = kLongestShown);
    // The same for a box whose lines are `lineWidth` pixels wide in that font: besides,
    // an unbroken run (a path) wider than a line, which could not wrap and would run out
    // of the box, is shortened in its middle until it fits one.
    static QString shown(const QString &text, const QFontMetrics &metrics, int lineWidth,
                         qsizetype longest = kLongestShown);
    // A part shortened to about `keep` characters: its start and its end, a mark of what
    // was left out between them; cut at a blank near the cut where there is one, never
    // between the halves of a character outside the basic plane.
    static QString shortenedInMiddle(const QString &part, qsizetype keep);
};
