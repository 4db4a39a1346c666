#pragma once

#include <QString>
#include <QStringView>

// The character references of HTML in a page's text and in its attributes: numeric ones
// ("&#189;", "&#xBD;") and every named one the HTML standard lists ("&frac12;", "&uarr;",
// "&hearts;", "&check;" ...), the names from a table written by a script from Python's
// copy of that list (tools/entities), never typed by hand.
class HtmlEntities
{
public:
    // Decodes, in one pass, the references of `text`. What a decoded reference gives is
    // never read again, so "&amp;lt;" gives "&lt;".
    // Named ones are matched in their letter case, as a browser matches them ("&Eacute;"
    // is not "&eacute;"), except the six every page has always written in any case:
    // "&copy;", "&quot;", "&amp;", "&nbsp;", "&gt;" and "&lt;". A non-breaking or other
    // wide space becomes a blank, "&quot;" an apostrophe, "&copy;" "(c)". As a browser
    // does, the old names (those of Latin-1, "&amp", "&lt", "&gt", "&quot") are read also
    // without their ";" ("&frac12 cup"), except, inside an attribute (`inAttribute`),
    // before a letter, a digit or "=" ("?a=1&copy=2" is an address). A name HTML does not
    // know stays as it is written.
    // A numeric reference: a line feed, a carriage return or a tab is itself (white space
    // to the page's layout), any other line break the line separator U+2028; the marks
    // that show nothing (a byte-order mark, a zero-width space, a word joiner, a soft
    // hyphen) give nothing; the numbers 128 to 159 are what Windows-1252 has there, as
    // browsers read them; a number that names no character to show (zero, half of a
    // surrogate pair, a control character, a number past the last character) gives the
    // replacement character U+FFFD, as a browser shows it.
    static QString decode(const QString &text, bool inAttribute = false);

    // The characters the named reference `name` (between "&" and ";") stands for as HTML
    // defines it, in its letter case; a null text when HTML names no such reference.
    static QString named(QStringView name);
};
