#pragma once

#include <QString>

// Turns a fetched web page into plain text the user can cut into the pieces of a recipe.
// This is a fixed sequence of text substitutions, not an HTML parser: line ends are
// normalised, the cells of a table row are kept on one line, whole sections go (the
// head, comments, links with their text, scripts), every remaining tag goes, character
// references are decoded, and blanks and empty lines are tidied.
//
// Everything here is a pure function of its arguments.
class HtmlToText
{
public:
    // The whole conversion; the result may be empty (no text on the page).
    static QString stripHTML(const QString &html);

    // `text` without every section running from an occurrence of `open` through the next
    // occurrence of `close` after it (letter case ignored); an `open` with no `close`
    // after it takes the rest of the text with it. Sections do not nest. Where a removal
    // joins two pieces into a new `open`, that one is removed as well, exactly as if the
    // search had started again from the beginning.
    static QString removeTag(const QString &text, const QString &open, const QString &close);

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
