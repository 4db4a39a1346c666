// Draws every picture of the user interface and the application icons, so that all of
// them are our own and can be remade from this one source. (The user guide is made from
// its HTML by the build: tools/guide/.)
//
// Build and run on demand (the program's own build never compiles this file):
//
//   cmake -S tools/pictures -B build-pictures -G Ninja && cmake --build build-pictures
//   QT_QPA_PLATFORM=offscreen build-pictures/draw_pictures <repository root>
//
// Output: src/platform/pictures/*.png and data/icons/hicolor/<n>x<n>/apps/cardovelle.png.
// The pictures are deterministic: running the tool twice gives the same files.

#include <QDir>
#include <QFile>
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QtMath>

#include <cstdio>
#include <functional>

namespace {

// One warm palette for everything, so the icons read as one family.
const QColor kInk(0x5a, 0x3e, 0x2b);          // outlines: warm brown
const QColor kInkSoft(0x9a, 0x84, 0x70);      // lines of text on cards
const QColor kPaper(0xff, 0xfc, 0xf5);
const QColor kCream(0xf6, 0xec, 0xd8);
const QColor kTerracotta(0xc9, 0x5f, 0x3d);
const QColor kTerracottaLight(0xe0, 0x80, 0x5c);
const QColor kTerracottaDark(0x93, 0x3f, 0x26);
const QColor kSage(0x74, 0x9a, 0x52);
const QColor kSageLight(0x95, 0xbb, 0x6e);
const QColor kSageDark(0x4a, 0x6d, 0x32);
const QColor kHoney(0xf3, 0xb4, 0x38);
const QColor kHoneyLight(0xff, 0xd8, 0x6b);
const QColor kHoneyDark(0xb0, 0x74, 0x14);
const QColor kWood(0x86, 0x55, 0x2f);

// Hands out a picture whose every pixel is set: a new QImage holds whatever was in its memory, so
// without the fill the untouched parts of a picture would be noise. The default leaves them
// transparent; a caller that passes an opaque colour gets a solid ground.
QImage blank(int w, int h, QColor fill = Qt::transparent)
{
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(fill);
    return img;
}

// Render hints belong to a painter, not to its image, so each function that opens a painter calls
// this before its first stroke. Without it, curves and slanted lines would come out with hard
// steps.
void smooth(QPainter &p)
{
    p.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform
                     | QPainter::TextAntialiasing);
}

// The width is in the painter's units, so a stroke grows with the scale set by icon(). The round
// cap runs half a width past both ends of a line; callers pass Qt::FlatCap where a line has to
// stop exactly at its coordinates.
QPen pen(const QColor &c, qreal w, Qt::PenCapStyle cap = Qt::RoundCap)
{
    return QPen(c, w, Qt::SolidLine, cap, Qt::RoundJoin);
}

// The two heights are in the same units as the shape being filled, not relative to it. Above `top`
// the colour stays `a` and below `bottom` it stays `b`, so the range may be shorter than the
// shape.
QLinearGradient vertical(qreal top, qreal bottom, const QColor &a, const QColor &b)
{
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, a);
    g.setColorAt(1, b);
    return g;
}

// Goes round ten points 36 degrees apart, the even ones on the outer radius and the odd ones on
// the inner. It starts at -90 degrees, which is straight up because y grows downward: for centre
// (6, 6.55) and radii 5.85 and 2.55 the first points are (6, 0.70) and about (7.50, 4.49).
QPainterPath starPath(QPointF c, qreal outer, qreal inner)
{
    QPainterPath path;
    for (int i = 0; i < 10; ++i) {
        const qreal r = (i % 2 == 0) ? outer : inner;
        const qreal a = qDegreesToRadians(-90.0 + i * 36.0);
        const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
        if (i == 0)
            path.moveTo(pt);
        else
            path.lineTo(pt);
    }
    path.closeSubpath();
    return path;
}

// ---------------------------------------------------------------- icon pieces
// Icons are designed on a 20-unit grid; the painter is scaled to the real size.

void recipeCard(QPainter &p, QRectF r, int lines = 3)
{
    // The offsets here are fixed units and do not scale with `r`, so the card suits rectangles of
    // about the size the icons use. The outline is centred on the edge of `r` and reaches half a
    // unit outside it.
    p.setPen(pen(kInk, 1.0));
    p.setBrush(kPaper);
    p.drawRoundedRect(r, 1.6, 1.6);
    // A terracotta heading band, the recipe's title.
    QRectF band(r.left() + 1.5, r.top() + 1.5, r.width() - 3, 2.6);
    p.setPen(Qt::NoPen);
    p.setBrush(kTerracotta);
    p.drawRoundedRect(band, 0.8, 0.8);
    p.setPen(pen(kInkSoft, 1.0, Qt::FlatCap));
    qreal y = band.bottom() + 2.6;
    // Stops at `lines` or at 1.2 units above the bottom edge, whichever comes first. For a card
    // from y 1.5 to 17.5 the lines fall at 8.2, 10.8 and 13.4, inside the limit of 16.3. The last
    // one ends at 55% of the width, like the end of a paragraph; a card too short for all its
    // lines never reaches that short one.
    for (int i = 0; i < lines && y < r.bottom() - 1.2; ++i, y += 2.6) {
        const qreal right = (i == lines - 1) ? r.left() + r.width() * 0.55 : r.right() - 2;
        p.drawLine(QPointF(r.left() + 2, y), QPointF(right, y));
    }
}

// The gradient's centre lies up and to the left of the disc's, which makes the badge look lit from
// there. The arms of the plus follow the radius but their stroke does not: at radius 4.6 an arm is
// 2.39 long plus 0.8 of round cap, so it ends well inside the rim.
void plusBadge(QPainter &p, QPointF c, qreal radius)
{
    QRadialGradient g(c.x() - radius * 0.3, c.y() - radius * 0.4, radius * 1.4);
    g.setColorAt(0, kSageLight);
    g.setColorAt(1, kSageDark);
    p.setPen(pen(kSageDark.darker(130), 0.9));
    p.setBrush(g);
    p.drawEllipse(c, radius, radius);
    p.setPen(pen(Qt::white, 1.6));
    const qreal a = radius * 0.52;
    p.drawLine(QPointF(c.x() - a, c.y()), QPointF(c.x() + a, c.y()));
    p.drawLine(QPointF(c.x(), c.y() - a), QPointF(c.x(), c.y() + a));
}

// Draws along a local x axis that runs from the tip at 0 to the far end at `len`: point up to 3.2,
// body up to len - 2.6, then the eraser. The axis must therefore be longer than 5.8 for the body
// to have any length.
void pencil(QPainter &p, QPointF tip, QPointF end, qreal width)
{
    const QLineF axis(tip, end);
    p.save();
    p.translate(tip);
    // QLineF measures angles counter-clockwise while the painter turns clockwise, hence the minus
    // sign. From (8.8, 15.6) to (18.6, 5.4) the angle is about 46 degrees and the length about
    // 14.1.
    p.rotate(-axis.angle());
    const qreal len = axis.length();
    const qreal h = width / 2;
    // Graphite point and the sharpened wood.
    QPainterPath wood;
    wood.moveTo(0, 0);
    wood.lineTo(3.2, -h);
    wood.lineTo(3.2, h);
    wood.closeSubpath();
    p.setPen(pen(kInk, 0.7));
    p.setBrush(QColor(0xf1, 0xd9, 0xb0));
    p.drawPath(wood);
    p.setPen(Qt::NoPen);
    p.setBrush(kInk);
    QPainterPath lead;
    lead.moveTo(0, 0);
    // The sharpened wood is 1.1 / 3.2, or about 0.34, of its full half-width at this distance from
    // the tip, so a factor of 0.35 makes the graphite fill the cone from edge to edge.
    lead.lineTo(1.1, -h * 0.35);
    lead.lineTo(1.1, h * 0.35);
    lead.closeSubpath();
    p.drawPath(lead);
    // Body and the eraser end.
    QLinearGradient body(0, -h, 0, h);
    body.setColorAt(0, kHoneyLight);
    body.setColorAt(1, kHoney.darker(110));
    p.setPen(pen(kInk, 0.7, Qt::FlatCap));
    p.setBrush(body);
    p.drawRect(QRectF(3.2, -h, len - 3.2 - 2.6, width));
    p.setBrush(kTerracottaLight);
    p.drawRoundedRect(QRectF(len - 2.6, -h, 2.6, width), 0.6, 0.6);
    p.restore();
}

// All sizes are fractions of the radius, so the proportions hold at any `r`. With centre 8.2 and
// radius 5.4 the handle ends at 18.19 and its round cap at about 19.86, just inside a 20-unit
// grid; a larger radius there would be cut off.
void magnifier(QPainter &p, QPointF c, qreal r)
{
    // Handle first, so the rim sits over its end.
    const QPointF from(c.x() + r * 0.72, c.y() + r * 0.72);
    const QPointF to(c.x() + r * 1.85, c.y() + r * 1.85);
    p.setPen(pen(kInk, r * 0.62));
    p.drawLine(from, to);
    // The same line again with a thinner pen: what still shows of the first stroke is an ink
    // outline 0.13 r wide on either side of the wood.
    p.setPen(pen(kWood, r * 0.36));
    p.drawLine(from, to);
    QRadialGradient glass(c.x() - r * 0.35, c.y() - r * 0.35, r * 1.3);
    glass.setColorAt(0, QColor(0xff, 0xff, 0xff));
    glass.setColorAt(1, QColor(0xcd, 0xe3, 0xe6));
    p.setPen(pen(kInk, r * 0.34));
    p.setBrush(glass);
    p.drawEllipse(c, r, r);
    p.setPen(pen(QColor(255, 255, 255, 220), r * 0.16));
    p.setBrush(Qt::NoBrush);
    // QPainter counts arc angles in sixteenths of a degree, counter-clockwise from three o'clock.
    // This highlight runs from 100 to 170 degrees, the upper left of the glass.
    p.drawArc(QRectF(c.x() - r * 0.62, c.y() - r * 0.62, r * 1.24, r * 1.24), 100 * 16, 70 * 16);
}

// Corner brackets on whole pixels, so they stay crisp at 20 pixels: opening outward
// for full screen, folded inward for normal size.
void cornerBrackets(QPainter &p, bool outward)
{
    if (outward) {
        p.setPen(pen(kInk, 1.0));
        p.setBrush(vertical(6, 14, kPaper, kCream));
        // A one-unit stroke centred on half units covers whole pixels, here 6 to 7 on the left
        // side. That holds while one unit is one pixel, as it is when the icon is made at 20
        // pixels on a 20-unit grid.
        p.drawRoundedRect(QRectF(6.5, 7.5, 7, 5), 1, 1);
    }
    // A stroke two units wide centred on a whole number also fills whole pixels: 2 to 4 around 3,
    // and 16 to 18 around 17, which leaves the same margin of two on both sides. Square caps and
    // mitred joins keep the ends and corners filled; round ones would blur them.
    QPen bracket(kTerracotta, 2.0, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin);
    p.setPen(bracket);
    p.setBrush(Qt::NoBrush);
    const int lo = 3, hi = 17, arm = outward ? 5 : 4;
    const QPoint corners[4] = {{lo, lo}, {hi, lo}, {lo, hi}, {hi, hi}};
    for (const QPoint &c : corners) {
        // The signs point from the corner towards the middle of the icon, so one piece of code
        // serves all four corners.
        const int sx = (c.x() == lo) ? 1 : -1;
        const int sy = (c.y() == lo) ? 1 : -1;
        QPolygon l;
        if (outward) {
            l << QPoint(c.x(), c.y() + sy * arm) << c << QPoint(c.x() + sx * arm, c.y());
        } else {
            // The bend moves inward and the ends stay on the outer lines. For the corner (3, 3)
            // with an arm of 4 the points are (3, 7), (7, 7), (7, 3); opening outward, with an arm
            // of 5, they are (3, 8), (3, 3), (8, 3).
            const QPoint k(c.x() + sx * arm, c.y() + sy * arm);
            l << QPoint(c.x(), k.y()) << k << QPoint(k.x(), c.y());
        }
        p.drawPolyline(l);
    }
}

void openBook(QPainter &p)
{
    // Cover peeking out below the pages.
    QPainterPath cover;
    // The cover has to be painted before the pages, which hide its upper part. At the spine the
    // pages end at 17.2 and the cover at 18.8, and that difference is the strip of terracotta left
    // showing.
    cover.moveTo(1, 6.5);
    cover.lineTo(10, 8.3);
    cover.lineTo(19, 6.5);
    cover.lineTo(19, 17.2);
    cover.lineTo(10, 18.8);
    cover.lineTo(1, 17.2);
    cover.closeSubpath();
    p.setPen(pen(kTerracottaDark, 1.0));
    p.setBrush(kTerracotta);
    p.drawPath(cover);
    // Both pages come from one set of offsets from the spine at x = 10, with `s` turning them to
    // the left or the right. A change to an offset therefore moves both pages alike.
    auto page = [&](bool left) {
        const qreal s = left ? -1 : 1;
        QPainterPath pg;
        pg.moveTo(10, 6.2);
        pg.cubicTo(10 + s * 2.5, 4.2, 10 + s * 6.0, 3.8, 10 + s * 8.2, 4.3);
        pg.lineTo(10 + s * 8.2, 15.3);
        pg.cubicTo(10 + s * 6.0, 14.8, 10 + s * 2.5, 15.2, 10, 17.2);
        pg.closeSubpath();
        p.setPen(pen(kInk, 0.9));
        p.setBrush(kPaper);
        p.drawPath(pg);
        p.setPen(pen(kInkSoft, 0.8, Qt::FlatCap));
        for (int i = 0; i < 3; ++i) {
            // The lines start at 7.6, 10.1 and 12.6 and rise by half a unit towards the outer
            // edge, following the curve of the page. The third is the shorter one.
            const qreal y = 7.6 + i * 2.5;
            p.drawLine(QPointF(10 + s * 1.8, y), QPointF(10 + s * (i == 2 ? 5.0 : 6.8), y - 0.5));
        }
    };
    page(true);
    page(false);
}

// The strokes are fractions of the radius too, so the plate keeps its look both in the small menu
// icon and in the enlarged one of the "No Photo" picture.
void plate(QPainter &p, QPointF c, qreal r)
{
    QRadialGradient g(c.x() - r * 0.3, c.y() - r * 0.35, r * 1.4);
    g.setColorAt(0, Qt::white);
    g.setColorAt(1, kCream);
    p.setPen(pen(kInk, r * 0.15));
    p.setBrush(g);
    p.drawEllipse(c, r, r);
    p.setPen(pen(QColor(0xd9, 0xc8, 0xab), r * 0.1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, r * 0.66, r * 0.66);
}

// The tines take the top 30% of the height, a bar joins them there, and the handle starts at 36%.
// The tines stand 1.15 stroke widths apart, which leaves a narrow gap between them; a spacing of
// one width or less would merge them into a block.
void fork(QPainter &p, qreal x, qreal top, qreal bottom, qreal w)
{
    p.setPen(pen(kInk, w));
    p.drawLine(QPointF(x, top + (bottom - top) * 0.36), QPointF(x, bottom));
    for (int i = -1; i <= 1; ++i)
        p.drawLine(QPointF(x + i * w * 1.15, top), QPointF(x + i * w * 1.15, top + (bottom - top) * 0.3));
    p.drawLine(QPointF(x - w * 1.15, top + (bottom - top) * 0.3), QPointF(x + w * 1.15, top + (bottom - top) * 0.3));
}

void knife(QPainter &p, qreal x, qreal top, qreal bottom, qreal w)
{
    QPainterPath blade;
    blade.moveTo(x - w * 0.5, top + (bottom - top) * 0.52);
    blade.lineTo(x - w * 0.5, top + w);
    blade.quadTo(x, top - w * 0.2, x + w * 1.3, top + (bottom - top) * 0.2);
    blade.lineTo(x + w * 1.3, top + (bottom - top) * 0.52);
    blade.closeSubpath();
    p.setPen(pen(kInk, w * 0.7));
    p.setBrush(QColor(0xe4, 0xe2, 0xdc));
    p.drawPath(blade);
    p.setPen(pen(kInk, w * 1.1));
    // The blade reaches from 0.5 w left of `x` to 1.3 w right of it, so its middle is at x + 0.4
    // w, and the handle goes there rather than at `x`.
    p.drawLine(QPointF(x + w * 0.4, top + (bottom - top) * 0.55), QPointF(x + w * 0.4, bottom));
}

void speaker(QPainter &p)
{
    QPainterPath body;
    body.moveTo(2, 7.5);
    body.lineTo(5.5, 7.5);
    body.lineTo(10, 3.5);
    body.lineTo(10, 16.5);
    body.lineTo(5.5, 12.5);
    body.lineTo(2, 12.5);
    body.closeSubpath();
    p.setPen(pen(kInk, 1.0));
    p.setBrush(vertical(3, 17, kTerracottaLight, kTerracottaDark));
    p.drawPath(body);
    p.setBrush(Qt::NoBrush);
    p.setPen(pen(kSageDark, 1.4));
    // Starting at -50 degrees and spanning 100 centres the wave on three o'clock, level with the
    // middle of the speaker at y = 10. The outer wave does the same with 52 and 104.
    p.drawArc(QRectF(8.5, 6.5, 6, 7), -50 * 16, 100 * 16);
    p.drawArc(QRectF(8.0, 3.5, 10, 13), -52 * 16, 104 * 16);
}

void measuringCup(QPainter &p)
{
    // 24-unit design: a glass jug with red marks, half filled with broth.
    const QColor glassEdge(0x6e, 0x8d, 0x99);
    QPainterPath cup;
    cup.moveTo(3.0, 4.0);
    cup.lineTo(17.5, 4.0);
    cup.lineTo(16.6, 20.0);
    cup.quadTo(16.5, 21.5, 15.0, 21.5);
    cup.lineTo(5.8, 21.5);
    cup.quadTo(4.3, 21.5, 4.2, 20.0);
    cup.lineTo(3.6, 7.0);
    cup.quadTo(2.0, 6.0, 3.0, 4.0);
    cup.closeSubpath();
    // Handle.
    QPainterPath handle;
    handle.moveTo(17.2, 7.0);
    handle.cubicTo(23.5, 6.6, 23.5, 16.5, 16.8, 16.2);
    // The handle is stroked twice along the same path: the 1.2 stroke inside the 3.0 one leaves an
    // edge of 0.9 on either side, so it reads as a glass tube. The jug is painted afterwards, over
    // the handle's ends.
    p.setPen(pen(glassEdge, 3.0));
    p.setBrush(Qt::NoBrush);
    p.drawPath(handle);
    p.setPen(pen(QColor(0xe5, 0xf1, 0xf4), 1.2));
    p.drawPath(handle);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xe4, 0xf0, 0xf3, 200));
    p.drawPath(cup);
    // The liquid, clipped to the glass.
    p.save();
    // The clip lets the broth be a plain rectangle wider than the jug and still follow its slanted
    // sides and round corners. The restore below also ends the clip; without it the glass outline
    // would lose its outer half.
    p.setClipPath(cup);
    p.setBrush(vertical(11, 22, QColor(0xf6, 0xc0, 0x5a, 235), QColor(0xd8, 0x8a, 0x2a, 235)));
    p.drawRect(QRectF(0, 11.5, 24, 12));
    p.setPen(pen(QColor(0xff, 0xe6, 0xa8), 0.9, Qt::FlatCap));
    p.drawLine(QPointF(3, 11.9), QPointF(18, 11.9));
    p.restore();
    p.setPen(pen(glassEdge, 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawPath(cup);
    // Graduation marks.
    p.setPen(pen(QColor(0xc2, 0x2e, 0x22), 1.1, Qt::FlatCap));
    for (int i = 0; i < 4; ++i) {
        // The marks fall at 7.5, 11, 14.5 and 18, long and short in turn.
        const qreal y = 7.5 + i * 3.5;
        p.drawLine(QPointF(6.2, y), QPointF(i % 2 == 0 ? 10.5 : 8.6, y));
    }
    // Shine on the glass.
    p.setPen(pen(QColor(255, 255, 255, 210), 1.0));
    p.drawLine(QPointF(14.6, 6.5), QPointF(14.1, 18.5));
}

void stickyNote(QPainter &p, qreal s)
{
    // s-unit square note with a folded corner.
    const qreal fold = s * 0.32;
    // The note is a square with its lower right corner cut off along the fold, and the flap is the
    // triangle turned back from that cut. For s = 12 the fold is 3.84, so the cut runs from (11.5,
    // 7.66) to (7.66, 11.5) and the flap's inner corner is (7.66, 7.66). The writing has fixed
    // heights, the lower at 6.0, and clears the flap at this size.
    QPainterPath note;
    note.moveTo(0.5, 0.5);
    note.lineTo(s - 0.5, 0.5);
    note.lineTo(s - 0.5, s - 0.5 - fold);
    note.lineTo(s - 0.5 - fold, s - 0.5);
    note.lineTo(0.5, s - 0.5);
    note.closeSubpath();
    p.setPen(pen(kHoneyDark, 1.0));
    p.setBrush(vertical(0, s, QColor(0xff, 0xe8, 0x8a), QColor(0xf7, 0xcf, 0x52)));
    p.drawPath(note);
    QPainterPath flap;
    flap.moveTo(s - 0.5, s - 0.5 - fold);
    flap.lineTo(s - 0.5 - fold, s - 0.5 - fold);
    flap.lineTo(s - 0.5 - fold, s - 0.5);
    flap.closeSubpath();
    p.setBrush(QColor(0xe0, 0xa9, 0x2e));
    p.drawPath(flap);
    p.setPen(pen(kHoneyDark, 1.0, Qt::FlatCap));
    p.drawLine(QPointF(2.5, 3.5), QPointF(s - 2.5, 3.5));
    p.drawLine(QPointF(2.5, 6.0), QPointF(s - 4.0, 6.0));
}

// The program's emblem: a cream cooking pot with rising steam on a terracotta disc.
// Drawn on a 64-unit grid.
void emblem(QPainter &p)
{
    const QPointF c(32, 32);
    // The light comes from the upper left. The far edge of the disc is about 45.2 from this
    // centre, so a radius of 46 brings the darkest shade just to the rim. With its outline the
    // disc reaches 31.4 from the middle, inside the 32 that the grid allows.
    QRadialGradient disc(24, 20, 46);
    disc.setColorAt(0, kTerracottaLight);
    disc.setColorAt(0.6, kTerracotta);
    disc.setColorAt(1, kTerracottaDark);
    p.setPen(pen(kTerracottaDark.darker(125), 1.2));
    p.setBrush(disc);
    p.drawEllipse(c, 30.8, 30.8);
    p.setPen(pen(QColor(0xfb, 0xee, 0xd6, 170), 1.1));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, 27.3, 27.3);

    const QColor potLight(0xff, 0xf8, 0xea);
    const QColor potShade(0xec, 0xd9, 0xb8);
    // Handles.
    p.setPen(Qt::NoPen);
    p.setBrush(potShade);
    // The handles run a little way under the body, which is painted next and hides their inner
    // ends; drawn after it, they would lie on top of the pot.
    p.drawRoundedRect(QRectF(12.5, 35.2, 6, 3.6), 1.6, 1.6);
    p.drawRoundedRect(QRectF(45.5, 35.2, 6, 3.6), 1.6, 1.6);
    // Body.
    QPainterPath body;
    body.moveTo(17.5, 33.5);
    body.lineTo(46.5, 33.5);
    body.lineTo(46.0, 44.0);
    body.quadTo(45.6, 49.0, 40.5, 49.0);
    body.lineTo(23.5, 49.0);
    body.quadTo(18.4, 49.0, 18.0, 44.0);
    body.closeSubpath();
    QLinearGradient bodyFill(18, 0, 46, 0);
    bodyFill.setColorAt(0, potLight);
    bodyFill.setColorAt(0.65, potLight);
    bodyFill.setColorAt(1, potShade);
    p.setBrush(bodyFill);
    p.drawPath(body);
    // Rim.
    p.setBrush(potLight);
    p.drawRoundedRect(QRectF(15.0, 30.6, 34, 4.0), 2.0, 2.0);
    // A band around the pot.
    p.setBrush(QColor(0xe8, 0xb4, 0x55));
    // Narrow enough to need no clip: at the band's lower edge the tapering body spans about 17.88
    // to 46.12, and the band spans 18.0 to 46.1. Moving it down or widening it would make it stick
    // out.
    p.drawRect(QRectF(18.0, 39.2, 28.1, 2.2));
    // Steam: three soft curls.
    p.setPen(pen(QColor(0xff, 0xf8, 0xea, 235), 2.3));
    p.setBrush(Qt::NoBrush);
    for (int i = -1; i <= 1; ++i) {
        const qreal x = 32 + i * 8.0;
        const qreal top = (i == 0) ? 11.0 : 14.5;
        QPainterPath steam;
        steam.moveTo(x, 27.5);
        // The two curves of a curl meet at (x, top + 4.5). The curls stand at x = 24, 32 and 40,
        // the middle one rising to 11 and the others to 14.5.
        steam.cubicTo(x - 3.6, 24.0, x + 3.6, 20.5, x, top + 4.5);
        steam.cubicTo(x - 1.8, top + 2.6, x - 0.6, top + 0.8, x + 0.6, top);
        p.drawPath(steam);
    }
}

// ---------------------------------------------------------------- pictures

using Draw = std::function<void(QPainter &)>;

// An icon drawn on a grid of `design` units into a size x size picture.
QImage icon(int size, qreal design, const Draw &draw)
{
    // The shapes are drawn afresh at the wanted size, not scaled as pixels, so the same `draw`
    // serves several sizes. `design` is a qreal, which keeps the division from being a
    // whole-number one: 32 pixels on a 20-unit grid give a scale of 1.6.
    QImage img = blank(size, size);
    QPainter p(&img);
    smooth(p);
    p.scale(size / design, size / design);
    draw(p);
    return img;
}

QImage starPicture(bool white)
{
    QImage img = blank(12, 12);
    QPainter p(&img);
    smooth(p);
    // A five-pointed star reaches further above its centre than below it, so the centre sits at
    // 6.55 instead of 6: the points then span about 0.70 to 11.28, even margins in 12 pixels. The
    // outline adds 0.4 all round and still fits.
    const QPainterPath star = starPath(QPointF(6, 6.55), 5.85, 2.55);
    if (white) {
        p.setPen(pen(QColor(0x3c, 0x44, 0x5e, 110), 0.8));
        p.setBrush(vertical(0, 12, Qt::white, QColor(0xec, 0xee, 0xf4)));
    } else {
        p.setPen(pen(kHoneyDark, 0.8));
        p.setBrush(vertical(0.5, 12, kHoneyLight, QColor(0xf0, 0x9c, 0x1e)));
    }
    p.drawPath(star);
    return img;
}

QImage noStars()
{
    // Five cells of 13 pixels with one pixel before and after make 67. The stars have the radii
    // and centre height of starPicture(), so a picture of that kind placed at x = 1 + 13k covers
    // the k-th empty star exactly; change the numbers in both places together.
    QImage img = blank(67, 13);
    QPainter p(&img);
    smooth(p);
    p.setPen(pen(QColor(0xb5, 0xa8, 0x93), 0.8));
    p.setBrush(QColor(0xf1, 0xeb, 0xdf));
    for (int k = 0; k < 5; ++k)
        p.drawPath(starPath(QPointF(1 + 13 * k + 6, 6.55), 5.85, 2.55));
    return img;
}

QImage untried()
{
    // The same size as the row of empty stars, though the label takes just the left 47 pixels; the
    // rest stays transparent.
    QImage img = blank(67, 13);
    QPainter p(&img);
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(vertical(0, 13, kSageLight, kSage));
    p.drawRoundedRect(QRectF(0.5, 0.5, 46, 12), 6, 6);
    QFont f(QStringLiteral("Liberation Sans"));
    // A size in pixels, unlike one in points, does not depend on the resolution Qt assumes for the
    // screen, so the word keeps fitting its pill.
    f.setPixelSize(9);
    f.setBold(true);
    p.setFont(f);
    p.setPen(Qt::white);
    p.drawText(QRectF(0.5, 0.5, 46, 12), Qt::AlignCenter, QStringLiteral("Untried"));
    return img;
}

QImage searchField()
{
    QImage img = blank(314, 22);
    QPainter p(&img);
    smooth(p);
    // Starting at half a pixel puts the one-pixel outline on whole pixels. The corner radius below
    // is half the height of 21, which makes the ends full half circles.
    const QRectF pill(0.5, 0.5, 313, 21);
    p.setPen(pen(QColor(0xb8, 0xab, 0x98), 1.0));
    p.setBrush(Qt::white);
    p.drawRoundedRect(pill, 10.5, 10.5);
    // A faint inner shadow along the top edge.
    p.setPen(pen(QColor(0x5a, 0x3e, 0x2b, 28), 1.0));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.5, 1.5, 311, 19), 9.5, 9.5);
    p.setPen(pen(Qt::white, 1.0));
    // The faint outline above goes all the way round; this white line covers its lower side at y =
    // 20.5, so that the shadow is left at the top and the ends.
    p.drawLine(QPointF(10, 20.5), QPointF(304, 20.5));
    // Magnifier at the left end, in the margin before the text field.
    const QColor grey(0x9a, 0x8f, 0x82);
    p.setPen(pen(grey, 1.4));
    p.drawEllipse(QPointF(10.2, 10.0), 3.6, 3.6);
    p.setPen(pen(grey, 1.9));
    p.drawLine(QPointF(12.9, 12.7), QPointF(15.6, 15.4));
    return img;
}

QImage cancelSearch()
{
    QImage img = blank(14, 14);
    QPainter p(&img);
    smooth(p);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xa8, 0x9f, 0x94));
    p.drawEllipse(QPointF(7, 7), 6.6, 6.6);
    p.setPen(pen(Qt::white, 1.6));
    p.drawLine(QPointF(4.6, 4.6), QPointF(9.4, 9.4));
    p.drawLine(QPointF(9.4, 4.6), QPointF(4.6, 9.4));
    return img;
}

void landscapeGlyph(QPainter &p, QRectF r)
{
    p.setPen(pen(QColor(0xb9, 0xaa, 0x93), 2.0));
    p.setBrush(Qt::white);
    p.drawRoundedRect(r, 4, 4);
    p.save();
    // The inset of 3 leaves a white border inside the frame, since the frame's own stroke takes
    // one unit of it. The sky, sun and hills can then be drawn to the full rectangle without
    // touching the frame.
    p.setClipRect(r.adjusted(3, 3, -3, -3));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xee, 0xf3, 0xef));
    p.drawRect(r);
    p.setBrush(kHoney);
    p.drawEllipse(QPointF(r.left() + r.width() * 0.72, r.top() + r.height() * 0.3), r.height() * 0.12, r.height() * 0.12);
    QPainterPath hills;
    hills.moveTo(r.left(), r.bottom());
    hills.lineTo(r.left(), r.top() + r.height() * 0.72);
    hills.quadTo(r.left() + r.width() * 0.3, r.top() + r.height() * 0.28, r.left() + r.width() * 0.55, r.top() + r.height() * 0.7);
    hills.quadTo(r.left() + r.width() * 0.75, r.top() + r.height() * 0.5, r.right(), r.top() + r.height() * 0.75);
    hills.lineTo(r.right(), r.bottom());
    hills.closeSubpath();
    p.setBrush(kSageLight);
    p.drawPath(hills);
    p.restore();
}

QImage photoPlaceholder(bool dragHint)
{
    QImage img = blank(150, 150, kPaper);
    QPainter p(&img);
    smooth(p);
    QPen dash(QColor(0xc9, 0xb9, 0xa1), 2.0, Qt::DashLine, Qt::RoundCap, Qt::RoundJoin);
    // Dash lengths are counted in pen widths: with a pen of 2 these are dashes of 6 and gaps of 5,
    // and the round caps lengthen each dash by one at both ends.
    dash.setDashPattern({3.0, 2.5});
    p.setPen(dash);
    p.setBrush(kCream.lighter(103));
    p.drawRoundedRect(QRectF(5, 5, 140, 140), 12, 12);

    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(13);
    f.setBold(true);
    if (dragHint) {
        landscapeGlyph(p, QRectF(47, 32, 56, 44));
        plusBadge(p, QPointF(101, 74), 9.5);
        p.setFont(f);
        p.setPen(kInk);
        p.drawText(QRectF(10, 90, 130, 20), Qt::AlignCenter, QStringLiteral("Drag a Photo Here"));
        // The painter keeps its own copy of the font, so changing `f` has no effect on the drawing
        // until setFont is called again.
        f.setBold(false);
        f.setPixelSize(11);
        p.setFont(f);
        p.setPen(kInkSoft);
        p.drawText(QRectF(10, 108, 130, 30), Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap,
                   QStringLiteral("or right-click to add one"));
    } else {
        p.save();
        // Read from the last step to the first: the middle of the 20-unit grid moves to the
        // origin, is enlarged 2.4 times and lands on (75, 62). The fork at x = 0.6 thus comes out
        // at about 52.4, and the cutlery ends near y = 80, above the caption.
        p.translate(75, 62);
        p.scale(2.4, 2.4);
        p.translate(-10, -10);
        plate(p, QPointF(10, 10), 7.2);
        fork(p, 0.6, 3.2, 17.6, 0.55);
        knife(p, 18.6, 3.2, 17.6, 0.8);
        p.restore();
        p.setFont(f);
        p.setPen(kInk);
        p.drawText(QRectF(10, 100, 130, 20), Qt::AlignCenter, QStringLiteral("No Photo"));
    }
    return img;
}

void sprig(QPainter &p, QPointF base, qreal angle, qreal length, qreal alpha)
{
    p.save();
    // The sprig is drawn lying along the x axis from its base; a positive angle turns it
    // clockwise, so -52 points up and to the right.
    p.translate(base);
    p.rotate(angle);
    QColor stem = kSageDark;
    stem.setAlphaF(alpha);
    QColor leaf = kSage;
    leaf.setAlphaF(alpha);
    QPainterPath path;
    path.moveTo(0, 0);
    path.quadTo(length * 0.5, -length * 0.12, length, 0);
    p.setPen(pen(stem, 1.4));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.setPen(Qt::NoPen);
    p.setBrush(leaf);
    const int leaves = 6;
    for (int i = 1; i <= leaves; ++i) {
        const qreal t = i / qreal(leaves + 1);
        const qreal x = length * t;
        // This is the height of the stem's own curve at `t`, so the leaves sit on it: the
        // quadratic curve's height is 2t(1 - t) times that of its control point, and its x is
        // simply length * t. For length 54 and the third leaf, t = 3/7 gives about (23.1, -3.2).
        // If the stem's bend changes, the factor 0.12 must change here too.
        const qreal y = -length * 0.12 * 4 * t * (1 - t) * 0.5;
        const qreal size = length * 0.16 * (1.1 - t * 0.5);
        for (int side : {-1, 1}) {
            p.save();
            p.translate(x, y);
            p.rotate(side * 50);
            // The ellipse's centre is 0.55 of the size from the stem and its half-length 0.6, so
            // the leaf overlaps the stem slightly and never floats beside it.
            p.drawEllipse(QPointF(size * 0.55, 0), size * 0.6, size * 0.26);
            p.restore();
        }
    }
    p.drawEllipse(QPointF(length + 1.5, 0), length * 0.09, length * 0.04);
    p.restore();
}

void gingham(QPainter &p, QRectF r, qreal cell)
{
    p.save();
    p.setClipRect(r);
    p.fillRect(r, kPaper);
    QColor light = kTerracotta;
    light.setAlpha(90);
    QColor dark = kTerracotta;
    dark.setAlpha(200);
    // Stripes one cell wide repeat every two cells, first as columns and then as rows, and their
    // crossings get the darker tint on top: that makes the three tones of the cloth. `cell` must
    // be above zero, or these loops would not advance. The clip cuts off what would run past the
    // right or bottom edge.
    for (qreal x = r.left(); x < r.right(); x += 2 * cell)
        p.fillRect(QRectF(x, r.top(), cell, r.height()), light);
    for (qreal y = r.top(); y < r.bottom(); y += 2 * cell)
        p.fillRect(QRectF(r.left(), y, r.width(), cell), light);
    for (qreal x = r.left(); x < r.right(); x += 2 * cell)
        for (qreal y = r.top(); y < r.bottom(); y += 2 * cell)
            p.fillRect(QRectF(x, y, cell, cell), dark);
    p.restore();
}

QImage aboutBackground()
{
    QImage img = blank(348, 200);
    QPainter p(&img);
    smooth(p);
    p.fillRect(img.rect(), vertical(0, 200, kPaper, QColor(0xf8, 0xef, 0xdc)));
    sprig(p, QPointF(12, 66), -52, 54, 0.55);
    sprig(p, QPointF(14, 70), -18, 34, 0.40);
    // The right-hand sprigs answer the left-hand ones: x becomes 348 - 12 = 336 and the angle 180
    // - (-52) = 232. The pair below follows the same rule, so a change on one side needs its
    // counterpart.
    sprig(p, QPointF(336, 66), 232, 54, 0.55);
    sprig(p, QPointF(334, 70), 198, 34, 0.40);
    // The strip fits exactly inside the inner frame line, whose strokes cover 8 to 9, 339 to 340
    // and 191 to 192. Its width holds 55 whole repeats of 6.
    gingham(p, QRectF(9, 185, 330, 6), 3);
    p.setPen(pen(QColor(0xc9, 0x5f, 0x3d, 150), 1.0, Qt::FlatCap));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5.5, 5.5, 337, 189), 6, 6);
    p.setPen(pen(QColor(0xc9, 0x5f, 0x3d, 70), 1.0, Qt::FlatCap));
    p.drawRoundedRect(QRectF(8.5, 8.5, 331, 183), 4, 4);
    return img;
}

QImage splashScreen()
{
    QImage img = blank(550, 300);
    QPainter p(&img);
    smooth(p);
    p.fillRect(img.rect(), vertical(0, 300, kPaper, QColor(0xf7, 0xec, 0xd6)));
    // The bases lie beyond the right edge of the picture, so the sprigs seem to grow in from
    // outside; the image itself cuts them off.
    sprig(p, QPointF(562, -8), 142, 92, 0.42);
    sprig(p, QPointF(558, 34), 168, 52, 0.32);

    // A gingham tablecloth along the bottom, with a soft shadow line above it.
    gingham(p, QRectF(0, 246, 550, 54), 9);
    // This has to follow gingham(), which first fills its rectangle with opaque paper and would
    // wipe the strip out.
    p.fillRect(QRectF(0, 246, 550, 3), QColor(0x93, 0x3f, 0x26, 70));

    // The emblem, large.
    p.save();
    p.translate(42, 62);
    // The emblem's 64 units become 132 pixels, from x = 42 to 174, which leaves the room to its
    // right for the words.
    p.scale(132 / 64.0, 132 / 64.0);
    emblem(p);
    p.restore();

    QFont small(QStringLiteral("Liberation Serif"));
    small.setItalic(true);
    small.setPixelSize(20);
    p.setFont(small);
    p.setPen(kInk);
    p.drawText(QPointF(202, 96), QStringLiteral("the"));

    QFont title(QStringLiteral("C059"));
    title.setBold(true);
    title.setItalic(true);
    title.setPixelSize(58);
    p.setFont(title);
    QPainterPath text;
    // The name is turned into an outline so that it can be filled with a gradient and drawn twice,
    // the first time shifted and faint as its shadow. The point given is the left end of the
    // baseline, as in drawText with a point.
    text.addText(QPointF(196, 150), title, QStringLiteral("Cardovelle"));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x5a, 0x3e, 0x2b, 40));
    p.drawPath(text.translated(1.5, 2));
    p.setBrush(vertical(100, 150, kTerracotta, kTerracottaDark));
    p.drawPath(text);

    small.setPixelSize(16);
    p.setFont(small);
    p.setPen(kInk);
    p.drawText(QPointF(204, 176), QStringLiteral("by Pelgrith"));

    QFont tag(QStringLiteral("Liberation Serif"));
    tag.setPixelSize(17);
    tag.setItalic(true);
    p.setFont(tag);
    p.setPen(kSageDark);
    p.drawText(QRectF(0, 204, 550, 26), Qt::AlignHCenter | Qt::AlignVCenter,
               QStringLiteral("The quick, easy way to manage your recipes!"));
    return img;
}

// A woven, linen-like fill. Every row and every column gets its own slight shade, so
// the picture tiles without seams and compresses well. It is a tile: the windows repeat
// it over their backdrops, so no window decodes more of it than this.
QImage windowFill()
{
    const int w = 256;
    const int h = 256;
    QImage img(w, h, QImage::Format_RGB32);
    // A fixed start gives the same sequence, and so the same picture, on every run. It must not be
    // zero: shifts and exclusive-ors of zero stay zero, and the weave would become a flat colour.
    quint32 seed = 0x2545f491u;
    auto next = [&seed]() {
        seed ^= seed << 13;
        seed ^= seed >> 17;
        seed ^= seed << 5;
        // Yields 0 to 0.999, so that next() * 4 cut to a whole number is 0, 1, 2 or 3. The rows
        // draw their values before the columns; swapping the two loops would change the picture.
        return (seed % 1000) / 1000.0;
    };
    // Whole steps only: each pixel is the base less its row's and its column's step,
    // so a row differs from the one above by one constant, which PNG stores cheaply.
    QList<int> rows(h), cols(w);
    for (int &v : rows)
        v = int(next() * 4);
    for (int &v : cols)
        v = int(next() * 4);
    const QColor base(0xfd, 0xf9, 0xf1);
    for (int y = 0; y < h; ++y) {
        // Writes the pixels straight into the image's memory, which works because the format has
        // 32 bits a pixel, the size of a QRgb. The loops reach every pixel, so the image needs no
        // fill beforehand.
        auto *line = reinterpret_cast<QRgb *>(img.scanLine(y));
        for (int x = 0; x < w; ++x) {
            // The sum runs from 0 to 6, so the colours stay between (253, 249, 240) and (247, 243,
            // 234), and no channel can leave its range.
            const int d = rows[y] + cols[x];
            line[x] = qRgb(base.red() - d, base.green() - d, base.blue() - d - 1);
        }
    }
    return img;
}

bool save(const QImage &img, const QString &path)
{
    // Creates the missing folders on the way to the file; saving into a folder that does not exist
    // would fail.
    QDir().mkpath(QFileInfo(path).absolutePath());
    // An opaque picture is stored without an alpha channel, so that it loads as one.
    QImage stored = img;
    if (img.hasAlphaChannel()) {
        bool opaque = true;
        // The unpremultiplied copy serves just to read the alpha values. Both loops test `opaque`
        // as well, so the search ends at the first pixel that is not fully solid.
        const QImage argb = img.convertToFormat(QImage::Format_ARGB32);
        for (int y = 0; y < argb.height() && opaque; ++y)
            for (int x = 0; x < argb.width() && opaque; ++x)
                opaque = qAlpha(argb.pixel(x, y)) == 255;
        if (opaque)
            stored = img.convertToFormat(QImage::Format_RGB32);
    }
    // A big picture of few colours is stored with a palette: much smaller, same pixels.
    if (img.width() * img.height() > 500000)
        stored = img.convertToFormat(QImage::Format_Indexed8, Qt::ThresholdDither | Qt::AvoidDither);
    // For PNG the last argument sets the compression, not the fidelity: 0 asks for the smallest
    // file, and the pixels stay exact.
    if (!stored.save(path, "PNG", 0)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%4dx%-4d %s\n", img.width(), img.height(), qPrintable(path));
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    // Qt's fonts need a QGuiApplication, so it has to exist before a picture with text is drawn.
    QGuiApplication app(argc, argv);
    if (argc != 2) {
        std::fprintf(stderr, "usage: draw_pictures <repository root>\n");
        return 2;
    }
    const QString root = QDir(QString::fromLocal8Bit(argv[1])).absolutePath();
    const QString out = root + QStringLiteral("/src/platform/pictures/");
    bool ok = true;
    // save() stands before `&& ok` so that it runs even after an earlier failure: the other
    // pictures are still written, and `ok` stays false once one of them has failed.
    auto put = [&](const QString &file, const QImage &img) { ok = save(img, out + file) && ok; };

    // These four drawings are kept by name because each is used twice below, at 20 pixels and at
    // 32.
    auto newRecipe = [](QPainter &p) {
        recipeCard(p, QRectF(1.5, 1.5, 13, 16));
        plusBadge(p, QPointF(14.2, 14.2), 4.6);
    };
    auto editRecipe = [](QPainter &p) {
        recipeCard(p, QRectF(1.5, 1.5, 13, 16));
        pencil(p, QPointF(8.8, 15.6), QPointF(18.6, 5.4), 3.3);
    };
    auto viewRecipe = [](QPainter &p) { openBook(p); };
    auto find = [](QPainter &p) { magnifier(p, QPointF(8.2, 8.2), 5.4); };

    put(QStringLiteral("Recipe List Icon.png"), icon(20, 20, [](QPainter &p) {
        p.setPen(pen(kInk, 1.0));
        p.setBrush(kCream);
        p.drawRoundedRect(QRectF(6.5, 1.5, 11, 14), 1.6, 1.6);
        p.setBrush(kPaper);
        p.drawRoundedRect(QRectF(2.5, 4.5, 12, 14), 1.6, 1.6);
        for (int i = 0; i < 4; ++i) {
            const qreal y = 7.5 + i * 3;
            p.setPen(Qt::NoPen);
            p.setBrush(i % 2 ? kSage : kTerracotta);
            p.drawEllipse(QPointF(5.2, y), 1.0, 1.0);
            p.setPen(pen(kInkSoft, 1.0, Qt::FlatCap));
            p.drawLine(QPointF(7.2, y), QPointF(i == 3 ? 10.5 : 12.5, y));
        }
    }));
    put(QStringLiteral("Find Icon.png"), icon(20, 20, find));
    put(QStringLiteral("Delete Icon.png"), icon(16, 16, [](QPainter &p) {
        QRadialGradient g(6, 5, 9);
        g.setColorAt(0, kTerracottaLight);
        g.setColorAt(1, kTerracottaDark);
        p.setPen(pen(kTerracottaDark.darker(120), 1.0));
        p.setBrush(g);
        p.drawEllipse(QPointF(8, 8), 6.6, 6.6);
        p.setPen(pen(Qt::white, 2.0));
        p.drawLine(QPointF(4.9, 8), QPointF(11.1, 8));
    }));
    // Made at one pixel to the unit on purpose: cornerBrackets() counts on that for its sharp
    // edges.
    put(QStringLiteral("Normal Icon.png"), icon(20, 20, [](QPainter &p) { cornerBrackets(p, false); }));
    put(QStringLiteral("Full Screen Icon.png"), icon(20, 20, [](QPainter &p) { cornerBrackets(p, true); }));
    put(QStringLiteral("View Recipe Icon.png"), icon(20, 20, viewRecipe));
    put(QStringLiteral("New Recipe Icon.png"), icon(20, 20, newRecipe));
    put(QStringLiteral("Edit Recipe Icon.png"), icon(20, 20, editRecipe));
    put(QStringLiteral("Menu Manager Icon.png"), icon(20, 20, [](QPainter &p) {
        plate(p, QPointF(10, 10.5), 6.4);
        fork(p, 1.9, 3.0, 18.0, 0.75);
        knife(p, 17.6, 3.0, 18.0, 1.0);
    }));
    put(QStringLiteral("Speak Icon.png"), icon(20, 20, [](QPainter &p) { speaker(p); }));
    // The same 20-unit drawings at 1.6 times the size. Edges placed on whole pixels for the small
    // icons fall between pixels here and are smoothed.
    put(QStringLiteral("New-Edit-Recipe-Icon.png"), icon(32, 20, editRecipe));
    put(QStringLiteral("New-Find-Icon.png"), icon(32, 20, find));
    put(QStringLiteral("New-View-Recipe-Icon.png"), icon(32, 20, viewRecipe));
    put(QStringLiteral("New-New-Recipe-Icon.png"), icon(32, 20, newRecipe));
    put(QStringLiteral("Measuring Cup.png"), icon(24, 24, [](QPainter &p) { measuringCup(p); }));
    put(QStringLiteral("star.png"), starPicture(false));
    put(QStringLiteral("no-stars.png"), noStars());
    put(QStringLiteral("white-star.png"), starPicture(true));
    put(QStringLiteral("untried.png"), untried());
    put(QStringLiteral("Drag an Image.png"), photoPlaceholder(true));
    put(QStringLiteral("No Photo.png"), photoPlaceholder(false));
    put(QStringLiteral("About Box Background.png"), aboutBackground());
    put(QStringLiteral("Splash Screen.png"), splashScreen());
    put(QStringLiteral("Main Window Fill.png"), windowFill());
    put(QStringLiteral("Main Window Logo.png"), icon(64, 64, [](QPainter &p) { emblem(p); }));
    put(QStringLiteral("Cancel-Search.png"), cancelSearch());
    put(QStringLiteral("Search-Field.png"), searchField());
    put(QStringLiteral("note-icon.png"), icon(12, 12, [](QPainter &p) { stickyNote(p, 12); }));

    for (int size : {16, 32, 48, 64, 128, 256}) {
        // The size fills both places marked %2, so 48 gives the folder 48x48. The emblem is drawn
        // anew for each size, at scales from 0.25 for 16 pixels to 4 for 256.
        const QString dir = QStringLiteral("%1/data/icons/hicolor/%2x%2/apps/").arg(root).arg(size);
        ok = save(icon(size, 64, [](QPainter &p) { emblem(p); }), dir + QStringLiteral("cardovelle.png")) && ok;
    }

    // The exit code tells a script what happened: 0 when everything was written, 1 when at least
    // one file was not, and 2, above, for a wrong number of arguments.
    return ok ? 0 : 1;
}
