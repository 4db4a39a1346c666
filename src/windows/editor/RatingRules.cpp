#include "RatingRules.h"

#include "model/RecipeRating.h"
#include "platform/PictureResources.h"

#include <QPainter>

#include <algorithm>

qint64 RatingRules::ratingForX(int x)
{
    // Integer division truncates toward zero, so anything left of x = 10 is "not rated".
    return std::clamp<qint64>(x / 10, 0, 6);
}

void RatingRules::paint(QPainter &g, qint64 rating)
{
    if (rating == 1) {
        g.drawPixmap(0, 0, PictureResources::untried());
        return;
    }
    g.drawPixmap(0, 0, PictureResources::nostars());
    for (int star = 1; star <= RecipeRating::stars(rating); ++star)
        g.drawPixmap(starX(star), 0, PictureResources::star());
}
