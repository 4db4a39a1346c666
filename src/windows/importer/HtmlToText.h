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

    // Decodes, in one pass, numeric character references ("&#189;", "&#xBD;") and the six
    // named ones the pages of recipes use ("&copy;", "&quot;", "&amp;", "&nbsp;", "&gt;",
    // "&lt;"), letter case ignored. What a decoded reference gives is never read again,
    // so "&amp;lt;" gives "&lt;". A non-breaking space becomes a blank and "&quot;" an
    // apostrophe. A reference naming no character we can show stays as it is written.
    static QString decodeReferences(const QString &text);
};
