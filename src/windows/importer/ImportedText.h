#pragma once

#include "model/ControlCharacters.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text that comes into the import assistant from outside: the bytes of a web page or of
// a file the user chose, read by the one rule of TextDecoding (a byte-order mark, the
// charset the page or file is declared in where it reads the bytes, else UTF-8, else
// Windows-1252); letters of every language are kept, and no byte is dropped.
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

    // The text of a page's or a file's bytes, by the one rule of TextDecoding: its
    // byte-order mark, then the charsets it is declared in (declaredCharsets), each
    // giving way where it fails on the bytes.
    static QString decodeBytes(const QByteArray &bytes, const QString &contentType = {});
    // The charsets a page is declared in, as a browser looks for them: the charset of the
    // Content-Type it was sent with, then the one its <meta> names (a page read so is
    // never UTF-16: its tags were read one byte a character). Only names Qt's decoders
    // know; none when nothing names one.
    static QStringList declaredCharsets(const QByteArray &bytes, const QString &contentType);
    // A web page's text, ready for the HTML conversion.
    static QString fromPage(const QByteArray &bytes, const QString &contentType = {});
    // A text file's text, ready for the text area (forTextArea). A web page saved as a
    // file is read in the charset its <meta> names, as the page was.
    static QString fromFile(const QByteArray &bytes);

    // Reads a file the user chose as fromFile does. On failure (it cannot be read, it is
    // no regular file, or it is larger than kMaxBytes) answers false and sets `message`
    // for the user. A named pipe or a device is refused without waiting on it.
    static bool readFile(const QString &path, QString &text, QString &message);
    static QString notAFileMessage(const QString &name);
};
