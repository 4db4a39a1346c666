#pragma once

#include <QList>
#include <QPageSize>
#include <QRectF>
#include <QString>
#include <QStringList>

#include <functional>

class DrawingSurface;

// A printout put on paper as the Print command puts it (a high-resolution printer writing
// a PDF, on the paper with the margins a page setup starts from) and read back word by
// word as a reader's program reads it (poppler's pdftotext), with where each word stands.
class PrintedWords
{
public:
    struct Word
    {
        int page = 0; // 0 for the first
        QRectF box;   // in points from the sheet's top left corner
        QString text;
    };

    // Whether pdftotext is there to read a PDF back.
    static bool canRead();

    // Prints `draw` into a PDF at `path` and answers the part of the sheet inside the
    // margins, in points from the sheet's top left corner.
    static QRectF print(const QString &path, QPageSize::PageSizeId paper,
                        const std::function<void(DrawingSurface &)> &draw);

    // Gives the program the page setup a cook has who never changed it, on that paper
    // (thePageSetup: the paper with the margins a page setup starts from), for a test
    // that prints through the program's own File > Print; answers the part of the sheet
    // inside the margins, in points from the sheet's top left corner.
    static QRectF usePageSetupOf(QPageSize::PageSizeId paper);

    // The columns "pointSize" and "paper" of a data table, with a row for each printer size
    // from the smallest to the largest on A4 and on Letter.
    static void addPaperRows();

    // What print() put on the sheet, read back.
    struct Sheet
    {
        QRectF area; // inside the margins
        QList<Word> words;
    };

    // Prints `draw` as print() does into a temporary PDF and reads it back. Where
    // CV_KEEP_PDF is set, a copy is kept at its value followed by "-" and `keepAs`, to
    // look at by eye.
    static Sheet printAndRead(QPageSize::PageSizeId paper, const QString &keepAs,
                              const std::function<void(DrawingSurface &)> &draw);

    // The words of the PDF in reading order; empty when it could not be read.
    static QList<Word> read(const QString &path);
    static int pageCount(const QString &path);

    // The words whose box reaches outside `area` (a tolerance of half a point), each
    // with its page and box, for a failure message.
    static QStringList outside(const QList<Word> &words, const QRectF &area);

    // The pairs of words printed over each other on a page (their boxes overlap by more
    // than half a point across, and more than `slack` up and down), for a failure message.
    static QStringList overlapping(const QList<Word> &words, double slack = 0.5);

    // The words of the texts, split at blanks, as the reader gives them back: where the
    // printed words and these differ as multisets, the differences in both directions
    // ("missing: …; extra: …"), else empty. A word cut in two at a line's end shows up
    // as its two halves extra and the word missing; a line drawn twice, as extra.
    static QString differences(const QList<Word> &words, const QStringList &texts);

    // As differences(), letter by letter: a reader gives right-to-left text back letter by
    // letter in the order they stand, each in its joined shape. Each side counts its
    // letters in their plain forms (a shaped Arabic letter as the letter), blanks apart.
    static QString letterDifferences(const QList<Word> &words, const QStringList &texts);

    // The words without the leaders: the runs of dots that lead the eye along a line.
    static QList<Word> withoutLeaders(QList<Word> words);

    // What no printout may show, for a failure message, else empty: nothing read back,
    // words reaching outside `area` (see outside()), words printed over each other (see
    // overlapping(), with its `slack`).
    static QString sheetFaults(const QList<Word> &words, const QRectF &area, double slack = 0.5);
};
