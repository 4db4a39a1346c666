#pragma once

#include "model/ControlCharacters.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text that comes into the import assistant from outside: the bytes of a web page or of
// a file the user chose. A page is read in the charset it is sent in; files, and pages
// that name none, are read as UTF-8 when they are valid UTF-8 and as Windows-1252
// otherwise (TextDecoding); letters of every language are kept.
class ImportedText
{
public:
    // Pages and files larger than this are refused: no recipe is that long, and a huge
    // text would only freeze the window.
    static constexpr qint64 kMaxBytes = 5 * 1024 * 1024;
    // The limit as the messages name it.
    static QString maxSizeText();

    // Without control characters: tabs and non-breaking spaces become blanks, line
    // breaks stay (a word processor's as line feeds), every other control character
    // goes; the marks and isolates of writing direction as `marks` says
    // (ControlCharacters).
    static QString clean(const QString &text, ControlCharacters::Marks marks);
    // Cleaned, each line break a line feed: a piece of the text as the recipe's fields
    // of several lines (notes, instructions) take it, with the marks and isolates of
    // writing direction that shape its lines.
    static QString cleanLines(const QString &text);

    // The lines of a text, cleaned and each trimmed, blank lines left out. Every line
    // break ends a line. They go into one-line fields and ingredient lines, whose words
    // must match words typed: no mark of writing direction stays.
    static QStringList lines(const QString &text);

    // A text as the import assistant's text area takes it from outside, by every way in:
    // a file, the Paste button, a paste (keys, menus) or a drop. Its line breaks become
    // line feeds (the area would read "\r\r\n" as two lines), its tabs and the marks and
    // isolates of writing direction stay as the text had them, and no other control
    // character does. What the area holds is cleaned again when a piece of it goes into
    // the recipe.
    static QString forTextArea(const QString &text);

    // A web page's text, ready for the HTML conversion, in the charset pageCharset names.
    static QString fromPage(const QByteArray &bytes, const QString &contentType = {});
    // The charset a page is in, as a browser finds it: a byte-order mark first, then
    // the charset of the Content-Type it was sent with, then the one its <meta> names
    // (a page read so is never UTF-16: its tags were read one byte a character). Empty
    // when none of them names a charset Qt's decoders know.
    static QString pageCharset(const QByteArray &bytes, const QString &contentType);
    // A text file's text, ready for the text area (forTextArea).
    static QString fromFile(const QByteArray &bytes);

    // Reads a file the user chose as fromFile does. On failure (it cannot be read, it is
    // no regular file, or it is larger than kMaxBytes) answers false and sets `message`
    // for the user. A named pipe or a device is refused without waiting on it.
    static bool readFile(const QString &path, QString &text, QString &message);
    static QString notAFileMessage(const QString &name);
};
