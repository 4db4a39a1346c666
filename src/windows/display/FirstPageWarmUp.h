#pragma once

#include "RecipePage.h"

class IdleSteps;
class QWidget;

// What the first recipe page of a session would otherwise pay for once, paid while the
// cook looks at the list: the page's faces at the sizes the preview and a viewer draw
// them in, resolved, shaped and their common letters rendered; the page's pictures
// made ready; and the viewer that the first View Recipe shows, built with its window.
// None of it changes what a page looks like: it only makes ready what a page would
// make the first time it is drawn.
class FirstPageWarmUp
{
public:
    // Queues the steps: the preview `canvas` drawing at its width now, and a viewer,
    // at `pointSize`.
    static void addSteps(IdleSteps &steps, const QWidget *canvas, qint64 pointSize);

    // One style drawn once, as the canvas would draw it, on an image nobody sees.
    static void prepareTextStyle(const RecipePage::TextStyle &style, const QWidget *canvas);
};
