#include "TextDecoding.h"

#include <QIODevice>
#include <QStringDecoder>

#include <array>
#include <initializer_list>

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

// What a decoder made of the bytes, without the marks it put where a byte was no
// character of its charset.
QString decodedWith(QStringDecoder &decoder, const QByteArray &bytes)
{
    QString text = decoder.decode(bytes);
    if (decoder.hasError())
        text.remove(QChar::ReplacementCharacter);
    return text;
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
    // Read once: the decoder tells whether the bytes were valid UTF-8. Stateless, so that
    // a character cut at the end is an error too and not a start kept for more bytes.
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8.decode(bytes);
    if (!utf8.hasError())
        return text;
    return fromLatin1Reading(QString::fromLatin1(bytes));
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
    const QString name = charset.trimmed().toLower();
    if (name.isEmpty())
        return {};
    if (isOneOf(name, {"utf-8", "utf8", "unicode-1-1-utf-8", "unicode11utf8", "unicode20utf8", "x-unicode20utf8"})) {
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        return decodedWith(decoder, bytes);
    }
    if (isOneOf(name, {"utf-16", "utf-16le", "unicode", "ucs-2", "csunicode", "iso-10646-ucs-2", "unicodefeff"})) {
        QStringDecoder decoder(QStringDecoder::Utf16LE, QStringDecoder::Flag::Stateless);
        return decodedWith(decoder, bytes);
    }
    if (isOneOf(name, {"utf-16be", "unicodefffe"})) {
        QStringDecoder decoder(QStringDecoder::Utf16BE, QStringDecoder::Flag::Stateless);
        return decodedWith(decoder, bytes);
    }
    // Pages that say Latin-1 or ASCII are written in Windows-1252, as browsers know.
    if (isOneOf(name, {"windows-1252", "cp1252", "x-cp1252", "iso-8859-1", "iso8859-1", "iso88591", "iso_8859-1",
                       "iso_8859-1:1987", "iso-ir-100", "latin1", "l1", "csisolatin1", "ibm819", "cp819",
                       "us-ascii", "ascii", "ansi_x3.4-1968"}))
        return fromLatin1Reading(QString::fromLatin1(bytes));
    QString icuName = charset.trimmed();
    if (isOneOf(name, {"shift_jis", "shift-jis", "sjis", "x-sjis", "ms_kanji", "csshiftjis", "ms932", "windows-31j"}))
        icuName = QStringLiteral("windows-31j");
    else if (isOneOf(name, {"gb2312", "chinese", "csgb2312", "x-gbk", "gbk"}))
        icuName = QStringLiteral("GBK");
    else if (isOneOf(name, {"tis-620", "iso-8859-11", "iso8859-11"}))
        icuName = QStringLiteral("windows-874");
    else if (isOneOf(name, {"iso-8859-9", "iso8859-9", "latin5", "l5"}))
        icuName = QStringLiteral("windows-1254");
    QStringDecoder decoder(icuName.toLatin1().constData(), QStringDecoder::Flag::Stateless);
    if (!decoder.isValid())
        return {};
    QString text = decodedWith(decoder, bytes);
    if (text.startsWith(QChar::ByteOrderMark))
        text.remove(0, 1);
    return text;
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
