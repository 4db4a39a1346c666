#pragma once

#include <QString>

// Text that comes from outside the keyboard (the clipboard, a drop, a web page, a file)
// may hold control characters: a bell, an escape, a NUL. None of them has a place in a
// recipe, and they would reach the book file. This is the one rule of what a text keeps
// of them; the fields that take a paste and the import assistant use it.
//
// The C0 controls (below U+0020), DELETE (U+007F) and the C1 controls (U+0080 to U+009F)
// go, except line breaks and tabs, which a text keeps as `Keep` says.
//
// Unicode's invisible controls of writing direction are of two kinds. The embeddings and
// overrides (U+202A to U+202E) go from every text: an override shows letters in another
// order than the one they are stored and searched in, and an embedding, the older form
// the isolates replace, reaches past its own words into whatever follows it. The marks
// (the left-to-right, right-to-left and Arabic letter marks) and the isolates go where
// words must match the same words typed (`Marks::Dropped`): a web page puts them around
// words, where they make a title or a search word differ from the word typed ("Recipe
// 00042" no longer finds the recipe). The cook's own text of several lines keeps them
// (`Marks::Kept`): Qt orders the letters of a line by the bidirectional algorithm, but
// it takes a line's direction from its first strong letter, so a right-to-left line that
// begins with a Latin word or a number reads as written only with the mark or the
// isolate the cook put there; dropped, the line reads the other way round.
//
// A line break is what any system or program ends a line with: CR LF, CR or LF, and what
// word processors put for a line or page break, the vertical tab, the form feed, NEL
// (U+0085) and the Unicode line and paragraph separators (U+2028, U+2029).
class ControlCharacters
{
public:
    enum class Keep {
        LinesAndTabs, // a multi-line field: line breaks and tabs stay
        Lines,        // line breaks stay; a tab becomes a blank
        Nothing,      // a one-line field: each line break (CR LF counts as one) and each
                      // tab becomes a blank
    };
    // What a text keeps of the marks and isolates of writing direction (embeddings and
    // overrides go from every text).
    enum class Marks {
        Dropped, // text whose words must match words typed: a one-line field (a search,
                 // a title, a name), a dictionary's name, an ingredient line, a name
                 // shown inside a sentence
        Kept,    // the cook's own text of several lines (instructions, notes, other
                 // nutrients, an ingredient's notes, the import assistant's text):
                 // U+200E, U+200F, U+061C and the isolates U+2066 to U+2069 stay
    };

    static bool isControl(QChar c);
    // A mark or control of writing direction: U+200E, U+200F, U+061C, U+202A to U+202E,
    // U+2066 to U+2069 (the marks, embeddings, overrides and isolates of the bidirectional
    // algorithm). In a text from outside shown inside a sentence, one would turn the rest
    // of the sentence around.
    static bool isDirectionalFormatting(QChar c);
    // A mark or an isolate of writing direction: U+200E, U+200F, U+061C, U+2066 to
    // U+2069, which shape a line of mixed directions and end with it at the latest.
    static bool isDirectionMarkOrIsolate(QChar c);
    static bool isLineBreak(QChar c);
    // A line break found in a text: where it starts and where the next line does (a
    // CR LF pair is one break). `start` is -1 where there is none.
    struct LineEnd
    {
        qsizetype start = -1;
        qsizetype end = -1;
    };
    // The first line break at or after `from`, as isLineBreak tells them: whatever
    // splits a text into lines (a drawing of it too) asks here.
    static LineEnd nextLineBreak(QStringView text, qsizetype from = 0);
    // A text from outside (a name a file gives) as it is shown inside a sentence of a
    // message: on one line and without direction controls (cleaned as Keep::Nothing
    // cleans), without blanks at its ends, and at most `longest` characters, cut with
    // an ellipsis.
    static QString inSentence(const QString &text, qsizetype longest = 64);
    // A path or a file's name shown inside a sentence (a message, standard error): cleaned
    // as inSentence cleans, and whole, for the cook must find the file by it. A name's
    // line feed would put the words after it on a line of their own, as if the message
    // said them; a right-to-left override would turn the rest of the message around.
    static QString nameInSentence(const QString &path);
    // Whether the text holds a character `keep` and `marks` would change.
    static bool holdsAny(const QString &text, Keep keep, Marks marks = Marks::Dropped);
    // Where line breaks stay, CR and LF stay as they are and each other line break
    // becomes a line feed.
    static QString cleaned(const QString &text, Keep keep, Marks marks = Marks::Dropped);
    // The text's line breaks as a file's are read, whatever system or program wrote
    // them: each CR LF, CR CR LF (a CR LF file whose line ends were turned again) and
    // every other line break becomes one line feed. Nothing else changes.
    static QString withLineFeeds(const QString &text);
    // The invisible characters of no width that a web page or a file leaves at the ends
    // of a line (the byte-order mark U+FEFF, the zero-width space U+200B, the non-joiner
    // and joiner U+200C and U+200D, the word joiner U+2060) taken off both ends, together
    // with the white space between them, for a text whose first word is read (an
    // imported ingredient line: "\uFEFF2 cups" begins with its amount) or whose words
    // must match words typed. Inside the text they stay: there they shape a script's
    // letters or an emoji.
    static QString withoutInvisibleEnds(const QString &text);
    static bool isInvisibleOfNoWidth(QChar c);
    // Which line breaks withBlanksForLineBreaks takes.
    enum class FileLineEnds {
        Blanked, // every line break
        Kept,    // CR and LF stay: only the breaks that no system ends the lines of a file
                 // with, a word processor's (VT, FF, NEL, U+2028, U+2029), which come inside
                 // a line of one. A book keeps the line ends of a value written on several
                 // lines of its file.
    };
    // The text on one line: each line break (CR LF counts as one) becomes a blank.
    // Nothing else changes.
    static QString withBlanksForLineBreaks(const QString &text, FileLineEnds ends = FileLineEnds::Blanked);
    // Where the first line break stands that withBlanksForLineBreaks would make a blank;
    // the text's size when there is none.
    static qsizetype firstLineBreak(QStringView text, FileLineEnds ends = FileLineEnds::Blanked);
};
