#pragma once

#include <QString>

// Text that comes from outside the keyboard (the clipboard, a drop, a web page, a file)
// may hold control characters: a bell, a form feed, a vertical tab. None of them has a
// place in a recipe, and they would reach the book file. This is the one rule of what a
// text keeps of them; the fields that take a paste and the import assistant use it.
//
// The C0 controls (below U+0020), DELETE (U+007F) and the C1 controls (U+0080 to U+009F)
// go, except line ends and tabs, which a text keeps as `Keep` says.
class ControlCharacters
{
public:
    enum class Keep {
        LinesAndTabs, // a multi-line field: carriage returns, line feeds and tabs stay
        Lines,        // carriage returns and line feeds stay; a tab becomes a blank
        Nothing,      // a one-line field: each line end (CR LF counts as one) and each tab
                      // becomes a blank
    };

    static bool isControl(QChar c);
    // Whether the text holds a character `keep` would change.
    static bool holdsAny(const QString &text, Keep keep);
    static QString cleaned(const QString &text, Keep keep);
    // The text's line ends as a file's are read, whatever system wrote them: each CR LF,
    // CR CR LF (a CR LF file whose line ends were turned again) and lone CR becomes one
    // line feed.
    static QString withLineFeeds(const QString &text);
};
