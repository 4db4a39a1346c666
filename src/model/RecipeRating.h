#pragma once

#include <QString>
#include <QtGlobal>

// A recipe's rating: 0 not rated, 1 untried, 2 to 6 one to five stars. What the editor's
// strip and the index's column draw as stars, told in numbers and words.
class RecipeRating
{
public:
    // The stars a rating shows: none for "not rated" and "untried", else 1 to 5.
    static int stars(qint64 rating);
    // The rating in words, as a screen reader says it: "Not rated", "Untried", "1 star",
    // "2 stars" to "5 stars".
    static QString spoken(qint64 rating);
};
