#include "TextDecoding.h"

#include <QIODevice>
#include <QStringDecoder>

#include <array>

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
