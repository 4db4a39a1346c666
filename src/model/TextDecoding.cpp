#include "TextDecoding.h"

#include <QIODevice>
#include <QStringDecoder>

#include <array>
#include <initializer_list>
#include <utility>

namespace {

// Windows-1252 at 0x80 to 0x9F; 0 where it has no character.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

bool isContinuation(char byte)
{
    return (uchar(byte) & 0xC0) == 0x80;
}

bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names)
        if (name == QLatin1String(candidate))
            return true;
    return false;
}

bool isUtf8Name(const QString &name)
{
    return isOneOf(name, {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "x-unicode20utf8"});
}

// Pages that say Latin-1 or ASCII are written in Windows-1252, as browsers know.
bool isWindows1252Name(const QString &name)
{
    return isOneOf(name, {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso88591", "iso_8859-1",
                          "iso_8859-1:1987", "iso-ir-100", "latin1", "l1", "csisolatin1", "ibm819", "cp819",
                          "us-ascii", "ascii", "ansi_x3.4-1968"});
}

const QChar kReplacement = QChar(QChar::ReplacementCharacter);

// Text read in a charset, with the number of characters it failed on (each shown as
// U+FFFD) and of those it read beyond ASCII.
struct Reading {
    QString text; // null when no decoder knows the charset
    qsizetype failures = 0;
    qsizetype beyondAscii = 0;
};

// The character of one byte of Windows-1252; U+FFFD for the five it leaves empty.
QChar windows1252Byte(uchar byte)
{
    if (byte < 0x80 || byte >= 0xA0)
        return QChar(char16_t(byte));
    const QChar mapped = TextDecoding::windows1252(byte);
    return mapped.isNull() ? kReplacement : mapped;
}

Reading windows1252Reading(const QByteArray &bytes)
{
    Reading reading;
    reading.text = QStringLiteral("");
    reading.text.reserve(bytes.size());
    for (const char byte : bytes) {
        const QChar c = windows1252Byte(uchar(byte));
        if (c == kReplacement)
            ++reading.failures;
        reading.text += c;
    }
    return reading;
}

// The length of the UTF-8 sequence a byte beyond ASCII begins; 0 when it begins none.
qsizetype utf8Length(uchar byte)
{
    if (byte >= 0xC2 && byte <= 0xDF)
        return 2;
    if (byte >= 0xE0 && byte <= 0xEF)
        return 3;
    if (byte >= 0xF0 && byte <= 0xF4)
        return 4;
    return 0;
}

// What is UTF-8 in the bytes as UTF-8, every other byte as Windows-1252.
QString mixedReading(const QByteArray &bytes)
{
    QString text;
    text.reserve(bytes.size());
    const char *data = bytes.constData();
    const qsizetype size = bytes.size();
    qsizetype run = 0; // where the UTF-8 not yet written begins
    qsizetype i = 0;
    while (i < size) {
        const uchar byte = uchar(data[i]);
        if (byte < 0x80) {
            ++i;
            continue;
        }
        const qsizetype length = utf8Length(byte);
        if (length > 0 && i + length <= size && QByteArrayView(data + i, length).isValidUtf8()) {
            i += length;
            continue;
        }
        text += QString::fromUtf8(data + run, i - run);
        text += windows1252Byte(byte);
        run = ++i;
    }
    text += QString::fromUtf8(data + run, size - run);
    return text;
}

// The bytes in one of Qt's own Unicode decoders (UTF-8, UTF-16), a byte-order mark
// skipped.
Reading unicodeReading(QStringConverter::Encoding encoding, const QByteArray &bytes)
{
    QStringDecoder decoder(encoding, QStringDecoder::Flag::Stateless);
    Reading reading;
    reading.text = decoder.decode(bytes);
    if (reading.text.isNull())
        reading.text = QStringLiteral("");
    if (decoder.hasError())
        reading.failures = qMax<qsizetype>(1, reading.text.count(kReplacement));
    return reading;
}

// The bytes in a decoder of the system's character-set library. It marks what it cannot
// read in a multi-byte charset with the control character SUB, and a single-byte
// charset's empty bytes come out as control characters of the range 0x80 to 0x9F: both
// are bytes nothing read.
Reading libraryReading(const QString &charset, const QByteArray &bytes)
{
    QStringDecoder decoder(charset.toLatin1().constData(), QStringDecoder::Flag::Stateless);
    Reading reading;
    if (!decoder.isValid())
        return reading;
    QString text = decoder.decode(bytes);
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    const bool markedSub = decoder.hasError() && !bytes.contains('\x1A');
    for (QChar &c : text) {
        const char16_t code = c.unicode();
        if ((code == 0x1A && markedSub) || (code >= 0x80 && code <= 0x9F))
            c = kReplacement;
        if (c == kReplacement)
            ++reading.failures;
    }
    if (decoder.hasError() && reading.failures == 0)
        reading.failures = 1;
    reading.text = text.isNull() ? QStringLiteral("") : text;
    return reading;
}

// The name the character-set library knows a charset by, as browsers read the names
// pages give.
QString libraryName(const QString &charset)
{
    const QString name = charset.trimmed().toLower();
    if (isOneOf(name, {"shift_jis", "shift-jis", "sjis", "x-sjis", "ms_kanji", "csshiftjis", "ms932", "windows-31j"}))
        return QStringLiteral("windows-31j");
    if (isOneOf(name, {"gb2312", "chinese", "csgb2312", "x-gbk", "gbk"}))
        return QStringLiteral("GBK");
    if (isOneOf(name, {"tis-620", "iso-8859-11", "iso8859-11"}))
        return QStringLiteral("windows-874");
    if (isOneOf(name, {"iso-8859-9", "iso8859-9", "latin5", "l5"}))
        return QStringLiteral("windows-1254");
    return charset.trimmed();
}

Reading readingAs(const QByteArray &bytes, const QString &charset)
{
    const QString name = charset.trimmed().toLower();
    Reading reading;
    if (name.isEmpty())
        return reading;
    if (isUtf8Name(name))
        reading = unicodeReading(QStringConverter::Utf8, bytes);
    else if (isOneOf(name, {"utf-16", "utf-16le", "unicode", "ucs-2", "csunicode", "iso-10646-ucs-2", "unicodefeff"}))
        reading = unicodeReading(QStringConverter::Utf16LE, bytes);
    else if (isOneOf(name, {"utf-16be", "unicodefffe"}))
        reading = unicodeReading(QStringConverter::Utf16BE, bytes);
    else if (isWindows1252Name(name))
        reading = windows1252Reading(bytes);
    else
        reading = libraryReading(libraryName(charset), bytes);
    for (const QChar c : std::as_const(reading.text))
        if (c.unicode() >= 0x80 && c != kReplacement)
            ++reading.beyondAscii;
    return reading;
}

// Whether a charset gives each byte a character of its own: such a charset reads any
// bytes, so valid UTF-8 read in it is UTF-8 sent under the wrong name.
bool isSingleByte(const QString &charset)
{
    // Every byte but 0 (which some decoders end at): a byte-order mark of the charset or
    // a character read from two bytes makes the text shorter; UTF-16 halves it.
    QByteArray every(255, Qt::Uninitialized);
    for (int byte = 1; byte < 256; ++byte)
        every[byte - 1] = char(byte);
    return !isUtf8Name(charset.trimmed().toLower()) && readingAs(every, charset).text.size() == 255;
}

bool isAscii(const QByteArray &bytes)
{
    for (const char byte : bytes)
        if (uchar(byte) >= 0x80)
            return false;
    return true;
}

} // namespace

QChar TextDecoding::windows1252(uint code)
{
    if (code < 0x80 || code > 0x9F)
        return {};
    return QChar(kHighControls[code - 0x80]);
}

QString TextDecoding::decode(const QByteArray &bytes)
{
    return decodeDeclared(bytes, {});
}

QString TextDecoding::decodeDeclared(const QByteArray &bytes, const QStringList &declared)
{
    const QString marked = byteOrderMark(bytes);
    if (marked == QLatin1String("UTF-8"))
        return mixedReading(bytes.mid(3));
    if (!marked.isEmpty())
        return readingAs(bytes, marked).text;

    const bool utf8 = bytes.isValidUtf8();
    Reading stray; // the first declared charset that failed on a stray character or two
    for (const QString &charset : declared) {
        const QString name = charset.trimmed().toLower();
        if (isUtf8Name(name)) {
            if (utf8)
                return QString::fromUtf8(bytes);
            continue;
        }
        if (utf8 && !isAscii(bytes) && isSingleByte(charset))
            return QString::fromUtf8(bytes);
        Reading reading = readingAs(bytes, charset);
        if (reading.text.isNull())
            continue;
        if (reading.failures == 0)
            return reading.text;
        if (stray.text.isNull() && !isWindows1252Name(name) && reading.failures * 20 <= reading.beyondAscii)
            stray = std::move(reading);
    }
    if (utf8)
        return QString::fromUtf8(bytes);
    if (!stray.text.isNull())
        return stray.text;
    return mixedReading(bytes);
}

QString TextDecoding::byteOrderMark(const QByteArray &bytes)
{
    if (bytes.startsWith("\xEF\xBB\xBF"))
        return QStringLiteral("UTF-8");
    if (bytes.startsWith("\xFF\xFE"))
        return QStringLiteral("UTF-16LE");
    if (bytes.startsWith("\xFE\xFF"))
        return QStringLiteral("UTF-16BE");
    return {};
}

QString TextDecoding::decodeAs(const QByteArray &bytes, const QString &charset)
{
    return readingAs(bytes, charset).text;
}

bool TextDecoding::knows(const QString &charset)
{
    return !decodeAs(QByteArrayLiteral("a"), charset).isNull();
}

QString TextDecoding::fromLatin1Reading(const QString &text)
{
    qsizetype first = 0;
    while (first < text.size() && (text.at(first).unicode() < 0x80 || text.at(first).unicode() > 0x9F))
        ++first;
    if (first == text.size())
        return text;
    QString out = text.left(first);
    out.reserve(text.size());
    for (qsizetype i = first; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const char16_t code = c.unicode();
        if (code < 0x80 || code > 0x9F)
            out += c;
        else if (const QChar mapped = windows1252(code); !mapped.isNull())
            out += mapped;
    }
    return out;
}

bool TextDecoding::isUtf8(QIODevice &device)
{
    constexpr qint64 kPiece = 64 * 1024;
    QByteArray carried; // the start of a character that the last piece cut off
    QByteArray piece(kPiece, Qt::Uninitialized);
    while (true) {
        const qint64 read = device.read(piece.data(), kPiece);
        if (read <= 0)
            break;
        QByteArray text = carried;
        text.append(piece.constData(), read);
        // A character cut at the end of the piece is looked at with the next one.
        qsizetype cut = text.size();
        for (int back = 1; back <= 3 && back <= text.size(); ++back) {
            if (!isContinuation(text.at(text.size() - back))) {
                cut = text.size() - back;
                break;
            }
        }
        carried = text.mid(cut);
        text.truncate(cut);
        if (!text.isValidUtf8())
            return false;
    }
    return carried.isValidUtf8();
}
