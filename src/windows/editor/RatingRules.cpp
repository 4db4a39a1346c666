#include "RatingRules.h"

#include "platform/PictureResources.h"

#include <QPainter>

#include <algorithm>

qint64 RatingRules::ratingForX(int x)
{
    // Integer division truncates toward zero, so anything left of x = 10 is "not rated".
    return std::clamp<qint64>(x / 10, 0, 6);
}

QString RatingRules::spoken(qint64 rating)
{
    if (rating <= 0)
        return QStringLiteral("Not rated");
    if (rating == 1)
        return QStringLiteral("Untried");
    const qint64 stars = std::min<qint64>(rating, 6) - 1;
    return stars == 1 ? QStringLiteral("1 star") : QStringLiteral("%1 stars").arg(stars);
}

void RatingRules::paint(QPainter &g, qint64 rating)
{
    if (rating == 1) {
        g.drawPixmap(0, 0, PictureResources::untried());
        return;
    }
    g.drawPixmap(0, 0, PictureResources::nostars());
    for (qint64 i = 2; i <= rating && i <= 6; ++i)
        g.drawPixmap(starX(int(i - 1)), 0, PictureResources::star());
}
