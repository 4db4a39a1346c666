#pragma once

#include <QByteArray>
#include <QString>

class QIODevice;

// The bytes of text that names no encoding we could trust (a web page, a text file, old
// recipe text). What is valid UTF-8 is read as UTF-8; anything else was written by a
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

    // Text that was read from Windows-1252 bytes one character a byte, as Latin-1 reads
    // them (a text stream can read so), made the text those bytes are.
    static QString fromLatin1Reading(const QString &text);

    // Whether what the device holds from where it stands to its end is valid UTF-8. Reads
    // it to its end in pieces, so a file of any size costs little memory; a read that
    // fails ends the look, and what was read counts.
    static bool isUtf8(QIODevice &device);
};
