#pragma once

#include <QList>
#include <QString>

// Turns a fetched web page into the plain text a browser shows of it, which the user
// then cuts into the pieces of a recipe. A small reader of the page's tags: what a
// browser never shows goes (the head, scripts, styles, templates, fallbacks for pages
// without scripts, comments, and with the scripts the recipe's JSON data); a line ends
// where the page starts or ends a block (a paragraph, a list item, a table row, a
// heading, a line break, a division ...); inside a line the line feeds of the page's
// source are blanks, as a browser lays them out, and the cells of a table row stay on
// one line; a link keeps its text; text inside <pre> keeps its blanks and line ends.
// Each line is trimmed, the list glyphs a page draws before it go (ListGlyphs), and
// empty lines go.
//
// Everything here is a pure function of its arguments.
class HtmlToText
{
public:
    // A link of the page: its address as written (character references decoded) and
    // where its text begins and ends in the converted text.
    struct Link {
        QString address;
        qsizetype start = 0;
        qsizetype end = 0;
    };
    // The page as a browser shows it, with what a browser would follow from it.
    struct Reading {
        QString text;
        QList<Link> links;
        // The address of a <meta http-equiv="refresh"> that names one, as written.
        QString refresh;
    };

    static Reading read(const QString &html);
    // A page sent as plain text: shown as written, line by line, as a browser shows it.
    static Reading readPlainText(const QString &text);

    // The text of read(); it may be empty (no text on the page).
    static QString stripHTML(const QString &html);

    // Decodes, in one pass, numeric character references ("&#189;", "&#xBD;") and the
    // named ones recipe pages use: "&copy;", "&quot;", "&amp;", "&nbsp;", "&gt;" and
    // "&lt;" in any letter case, and in their own letter case the named references of
    // Latin-1 (accented letters, "&frac12;", "&deg;", "&times;", the currencies ...) and
    // the fractions, quotation marks, dashes and signs beyond it ("&frac13;", "&rsquo;",
    // "&mdash;", "&euro;" ...). What a decoded reference gives is never read again, so
    // "&amp;lt;" gives "&lt;". A non-breaking or wide space becomes a blank, "&quot;" an
    // apostrophe, "&copy;" "(c)", and a line break a line end. A reference naming no
    // character we can show, or a name we do not know, stays as it is written.
    static QString decodeReferences(const QString &text);
};
