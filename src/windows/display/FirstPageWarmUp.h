#pragma once

#include "RecipePage.h"

class IdleSteps;
class QWidget;

// What the first recipe page of a session would otherwise pay for once, paid while the
// cook looks at the list: the page's faces at the sizes the preview and a viewer draw
// them in, resolved, shaped and their common letters rendered; the page's pictures
// made ready; and the viewer that the first View Recipe shows, built with its window.
// None of it changes what a page looks like: it only makes ready what a page would
// make the first time it is drawn. Each step is a small piece, well within what a
// keystroke takes, so a key typed while one runs is not held back by it.
class FirstPageWarmUp
{
public:
    // Queues the steps: the preview `canvas` drawing at its width now, and a viewer,
    // at `pointSize`.
    static void addSteps(IdleSteps &steps, const QWidget *canvas, qint64 pointSize);

    // A style's letters are measured, then rendered at each quarter of a pixel they may
    // start at: one piece each.
    static constexpr int kStylePieces = 5;
    // One piece of a style drawn as the canvas would draw it, on an image nobody sees:
    // its letters laid out and measured (piece 0), or rendered at the quarter of a pixel
    // the piece stands for (pieces 1 to 4).
    static void prepareTextStyle(const RecipePage::TextStyle &style, const QWidget *canvas, int piece);
};
