#include "FirstPageWarmUp.h"

#include "viewWindow.h"

#include "platform/IdleSteps.h"
#include "platform/PainterSurface.h"

#include <QImage>
#include <QPainter>
#include <QPointer>
#include <QWidget>

#include <algorithm>
#include <limits>

void FirstPageWarmUp::addSteps(IdleSteps &steps, const QWidget *canvas, qint64 pointSize)
{
    if (!canvas)
        return;
    // The preview draws at the size its width allows; a viewer's page is never narrower
    // than the full size needs.
    QList<RecipePage::TextStyle> styles = RecipePage::textStyles(pointSize, canvas->width());
    for (const RecipePage::TextStyle &style : RecipePage::textStyles(pointSize, std::numeric_limits<qint32>::max()))
        if (!styles.contains(style))
            styles.append(style);
    const QPointer<const QWidget> target(canvas);
    for (const RecipePage::TextStyle &style : std::as_const(styles))
        for (int piece = 0; piece < kStylePieces; ++piece)
            steps.add([target, style, piece] {
                if (target)
                    prepareTextStyle(style, target, piece);
            });
    steps.add([] { RecipePage::preparePictures(); });
    viewWindow::makeViewerAhead(steps);
}

void FirstPageWarmUp::prepareTextStyle(const RecipePage::TextStyle &style, const QWidget *canvas, int piece)
{
    // Drawn as the canvas draws: unscaled, with its hints and at its resolution, so the
    // letters are rendered as the canvas will ask for them. The lines are drawn one over
    // another on an image one line high (a line is well within twice the size).
    constexpr int kWidth = 400;
    QImage image(kWidth, int(2 * style.size) + 2, QImage::Format_ARGB32_Premultiplied);
    image.setDotsPerMeterX(qRound(canvas->logicalDpiX() / 0.0254));
    image.setDotsPerMeterY(qRound(canvas->logicalDpiY() / 0.0254));
    image.fill(Qt::transparent);
    QPainter painter(&image);
    RecipePage::setScreenHints(painter);
    PainterSurface g(&painter, 1.0);
    g.setTextFont(RecipePage::fontName);
    g.setTextSize(style.size);
    g.setBold(style.bold);
    g.setItalic(style.italic);
    // Laid out as a page lays its text out, measured as it measures it.
    const QString letters = RecipePage::commonLetters();
    if (piece <= 0) {
        g.stringWidth(letters);
        g.textLines(letters, kWidth);
        return;
    }
    // A letter is rendered for each quarter of a pixel it may start at.
    const double x = 0.25 * (std::min(piece, kStylePieces - 1) - 1);
    for (const DrawingSurface::TextLine &line : g.textLines(letters, kWidth))
        g.drawTextLine(line, x, g.textAscent(), kWidth);
}
