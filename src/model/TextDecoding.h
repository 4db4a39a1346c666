#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The bytes of text: in the charset they are said to be in (decodeAs), or, where nothing
// names one we could trust (a web page that names none, a text file, old recipe text),
// by what they hold (decode). What is valid UTF-8 is read as UTF-8; anything else was written by a
// program of the Windows or Latin world and is read as Windows-1252, the code page those
// programs use (a superset of Latin-1 with typographic quotes, dashes and the euro in
// the bytes 0x80 to 0x9F). The five bytes that code page leaves empty are no character
// and are left out: nothing undecodable reaches a recipe.
class TextDecoding
{
public:
    // The character Windows-1252 gives a byte from 0x80 to 0x9F (browsers read the
    // numeric references of those numbers the same way); a null character for the bytes
    // it leaves empty and for any other number.
    static QChar windows1252(uint code);

    // The bytes as text: UTF-8 (a byte-order mark skipped) when they are valid UTF-8,
    // else Windows-1252.
    static QString decode(const QByteArray &bytes);

    // The bytes as text in the charset a page or a file names ("Shift_JIS", "euc-jp",
    // "windows-1251", "utf-16le"), read as browsers read those names: the names of
    // Latin-1 and ASCII are Windows-1252, those of Shift_JIS its Windows form, "utf-16"
    // is little-endian; other names go to Qt's decoders as they are. A byte-order mark of
    // the charset is skipped, and what the bytes hold that is no character of it is left
    // out. A null text when no decoder knows the name.
    static QString decodeAs(const QByteArray &bytes, const QString &charset);
    // Whether decodeAs knows the charset.
    static bool knows(const QString &charset);

    // The charset a byte-order mark at the start of the bytes names ("UTF-8", "UTF-16LE",
    // "UTF-16BE"); empty when they start with none.
    static QString byteOrderMark(const QByteArray &bytes);

    // Text that was read from Windows-1252 bytes one character a byte, as Latin-1 reads
    // them (a text stream can read so), made the text those bytes are.
    static QString fromLatin1Reading(const QString &text);

    // Whether what the device holds from where it stands to its end is valid UTF-8. Reads
    // it to its end in pieces, so a file of any size costs little memory; a read that
    // fails ends the look, and what was read counts.
    static bool isUtf8(QIODevice &device);
};
