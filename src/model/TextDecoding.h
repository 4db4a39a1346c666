#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// The bytes of text as text, by one rule for every way text comes in (a web page, a file
// the user opens): a byte-order mark first, then the charset the text is said to be in,
// but a charset said that fails on the bytes gives way to UTF-8 where UTF-8 reads them
// whole, else to Windows-1252, the code page of the programs of the Windows and Latin
// world (a superset of Latin-1 with typographic quotes, dashes and the euro in the bytes
// 0x80 to 0x9F). A body that is valid UTF-8 and holds more than ASCII is UTF-8 whatever
// single-byte charset it is said to be in: no such text reads as it was meant in another.
// No byte is ever dropped: one that nothing reads shows as the replacement character
// U+FFFD, as a browser shows it, so the cook sees that something was there.
class TextDecoding
{
public:
    // The character Windows-1252 gives a byte from 0x80 to 0x9F (browsers read the
    // numeric references of those numbers the same way); a null character for the bytes
    // it leaves empty and for any other number.
    static QChar windows1252(uint code);

    // Bytes that name no charset (a text file, a page that names none): by their
    // byte-order mark; else UTF-8 when they are valid UTF-8; else what is UTF-8 in them as
    // UTF-8 and every other byte as Windows-1252 (a page pieced together from a UTF-8
    // template and Windows-1252 text reads whole; bytes all of Windows-1252 read as such).
    static QString decode(const QByteArray &bytes);

    // Bytes in the first of the `declared` charsets that reads them whole (the rule
    // above): a page's byte-order mark, then the charset its HTTP header names, then the
    // one its <meta> names. A charset of them that no decoder knows is passed over. A
    // declared charset other than UTF-8 that fails only on a stray character here and
    // there (no more than one character in twenty of the text beyond ASCII) is kept, the
    // characters it fails on shown as U+FFFD: a Japanese page with one broken character
    // is still a Japanese page.
    static QString decodeDeclared(const QByteArray &bytes, const QStringList &declared);

    // The bytes as text in the charset named ("Shift_JIS", "euc-jp", "windows-1251",
    // "utf-16le"), read as browsers read those names: the names of Latin-1 and ASCII are
    // Windows-1252, those of Shift_JIS its Windows form, "utf-16" is little-endian; other
    // names go to Qt's decoders as they are. A byte-order mark of the charset is skipped,
    // and what the bytes hold that is no character of it shows as U+FFFD. A null text
    // when no decoder knows the name.
    static QString decodeAs(const QByteArray &bytes, const QString &charset);
    // Whether decodeAs knows the charset.
    static bool knows(const QString &charset);

    // The charset a byte-order mark at the start of the bytes names ("UTF-8", "UTF-16LE",
    // "UTF-16BE"); empty when they start with none.
    static QString byteOrderMark(const QByteArray &bytes);

    // Text that was read from Windows-1252 bytes one character a byte, as Latin-1 reads
    // them (a text stream can read so), made the text those bytes are. The five bytes
    // Windows-1252 leaves empty are left out: this reads old recipe books, whose names go
    // into the dictionaries every later book inherits.
    static QString fromLatin1Reading(const QString &text);

    // Whether what the device holds from where it stands to its end is valid UTF-8. Reads
    // it to its end in pieces, so a file of any size costs little memory; a read that
    // fails ends the look, and what was read counts.
    static bool isUtf8(QIODevice &device);
};
