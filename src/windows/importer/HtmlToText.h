#pragma once

#include <QList>
#include <QString>

// Turns a fetched web page into the plain text a browser shows of it, which the user
// then cuts into the pieces of a recipe. A small reader of the page's tags: what a
// browser never shows goes (the head, scripts, styles, templates, fallbacks for pages
// without scripts, comments, and with the scripts the recipe's JSON data; elements
// marked `hidden`, and what the page hides from a desktop browser by its own <style>
// blocks, its elements' style attributes and the frameworks' class names, such as a
// print copy of the list: PageStyleRules); a line ends where the page starts or ends a
// block (a paragraph, a list item, a table row, a heading, a line break, a division, an
// element the page lays out as a block ...); inside a line the line feeds of the page's
// source are blanks, as a browser lays them out; a link keeps its text; text inside
// <pre> keeps its blanks and line ends; a drop-down list shows its chosen entry.
//
// We read no style sheet a page links to, so a page is laid out as sites style it: a
// table row, a list item and a row of flex boxes are each one line when the blocks they
// hold are the pieces of one line (an amount and a name, a note under the name; the
// cells' and boxes' texts a blank apart), and are laid out as their blocks when those
// are lines of their own: two or more hold an amount each, a heading stands over them, a
// sentence stands beside a line that holds an amount (a step and what it takes), a box
// of a flex row holds them one under another, or the row holds rows or is longer than a
// line of a recipe. A division of two blocks, an amount alone and a name ("250 g" over
// "flour", as sites float or grid them), is one line too, and the notes in brackets
// sites set under such a pair ("(Contains Soya)") are lines of their own; so are an
// amount alone and the name after it among the items of a grid of columns. The pieces
// of one line that sites put in elements side by side (an amount, a unit, a name) are
// never glued into one word, while a word that a page only styles in parts
// ("<b>T</b>omato") stays whole. An element named for print only is left out (a copy of
// the list, the site's address or a copyright line for paper), unless it holds parts
// named to be left off paper ("no-print", "hidden-print"): sites name so the article they
// mean to print, and show it.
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
        // The address of a <meta http-equiv="refresh"> that names one, as written; also
        // one inside <noscript>, which a browser without scripts follows.
        QString refresh;
        // The address of the page's <base href>, as written: what its relative links and
        // its refresh are read against.
        QString base;
    };

    // A table row, a list item or a row of flex boxes longer than this is laid out as
    // the blocks it holds: a page laid out in one table cell is no recipe line.
    static constexpr qsizetype kLongestRow = 300;

    // The page as a browser shows it. Where the text holds fewer than half of the
    // ingredient lines of the recipe the page carries as schema.org data (its recipe card
    // drawn by its scripts, which we never run), that recipe stands at the start of the
    // text: its name, its yield, its ingredient lines and its steps, one a line
    // (PageRecipeData).
    static Reading read(const QString &html);
    // A page sent as plain text: shown as written, line by line, as a browser shows it.
    static Reading readPlainText(const QString &text);

    // The text of read(); it may be empty (no text on the page).
    static QString stripHTML(const QString &html);

    // The charset a page names in its <meta charset> or <meta http-equiv="Content-Type">,
    // as written; empty when it names none. `head` is the start of the page's bytes read
    // one character a byte (Latin-1), which is enough to read the tags.
    static QString declaredCharset(const QString &head);

    // The character references of a run of the page's text or of an attribute decoded, as
    // HtmlEntities reads them.
    static QString decodeReferences(const QString &text, bool inAttribute = false);

private:
    // The page's markup alone, as a browser shows it.
    static Reading readMarkup(const QString &html);
};
