#pragma once

#include <QFont>
#include <QList>
#include <QString>

class QWidget;

// The one size rule for text on screen. The windows' fixed rectangles and text sizes
// were drawn where one point was one pixel, so on screen a design size is a pixel size:
// a "12-point" caption is 12 pixels high and fits the rectangle drawn for it. (On paper
// and PDF one unit is one point; the drawing surface keeps that side of the rule.)
//
// Families are named explicitly: a generic alias such as "sans-serif" resolves to
// whatever fontconfig likes best, a monospace face on some fresh machines.
class DesignFont
{
public:
    // The design's family names as fonts of this machine: "System" (or empty) is the
    // desktop's proportional face, "Helvetica" and "Arial" a sans face, "Times" a serif
    // face, "Courier" a monospace face; other names stay as they are.
    static QString family(const QString &designFamily = {});

    // A font of the design's family, size (pixels on screen) and style.
    static QFont font(qreal designSize, bool bold = false, bool italic = false,
                      const QString &designFamily = {});

    // The font at the design size, its family and style otherwise kept.
    static QFont sized(const QFont &base, qreal designSize);

    // The widget's font at the design size, its family and style otherwise kept.
    static void apply(QWidget *widget, qreal designSize, bool bold = false);

    // A stretch of a text: its first character and how many it takes.
    struct Run
    {
        qsizetype start = 0;
        qsizetype length = 0;
        friend bool operator==(const Run &, const Run &) = default;
    };

    // The stretches of the text that the font, italic, cannot draw but its upright face
    // can; none where the font is upright. Qt falls back from an italic face to the
    // italic of a face that has the script, and a script's only faces may be upright
    // (Debian's standard fonts draw Arabic in upright DejaVu Sans alone): drawn italic,
    // those letters would be empty boxes. Whole letters with their marks; the blanks
    // between two such stretches belong to them, so a phrase is drawn in one face.
    static QList<Run> uprightRuns(const QFont &font, const QString &text);

    // The font for a text drawn in one font throughout (a cell of a list): upright where
    // its italic cannot draw every letter that the upright face can.
    static QFont forText(const QFont &font, const QString &text);

    // Sets the application's default font to the desktop face at its design size, and
    // the substitutions that let the explicit names fall back where a face is missing.
    static void installApplicationFont();
    // That font for a screen of the logical resolution (dots per inch): the desktop face
    // at its design size in pixels there, given in points (in pixels where it is unknown).
    static QFont applicationFont(int logicalDpi);
};
