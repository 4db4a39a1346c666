#pragma once

#include <QtGlobal>

class QPainter;

// The editor's rating strip: 0 not rated, 1 untried, 2 to 6 one to five stars. It is set
// by dragging across it, one rating per 10 pixels.
class RatingRules
{
public:
    // The rating for a pointer at x (canvas coordinates; negative left of it).
    static qint64 ratingForX(int x);
    // Where the n-th star (1 to 5) is drawn.
    static int starX(int star) { return (star - 1) * 13 + 1; }
    // Draws a rating at the top left of the painter's surface.
    static void paint(QPainter &g, qint64 rating);
};
