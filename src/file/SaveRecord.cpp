/*
 * Turns the record of a save in place into lines of text and back, and computes the checksums it
 * holds. text() lays out the fields in a fixed order of lines; read() loads such a text and hands
 * it to parse(), which finds each field by its line number and gives nothing when a check fails. A
 * change of layout must therefore be made in text() and parse() together.
 */
#include "SaveRecord.h"

#include "FileCalls.h"
#include "SupportPaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <bit>
#include <cstring>

#include <unistd.h>

namespace {

// All three are odd, so multiplying by them modulo 2^64 loses no bits. Sums in records already on
// disk depend on them.
constexpr quint64 k1 = 0x9E3779B97F4A7C15ull;
constexpr quint64 k2 = 0xC2B2AE3D27D4EB4Full;
constexpr quint64 k3 = 0xFF51AFD7ED558CCDull;

const QByteArray kRecordMark = QByteArrayLiteral("Cardovelle save in place 2");

// One line of a record: a path, its bytes percent-encoded so no line break can split it.
QByteArray recordLine(const QString &path) { return FileCalls::native(path).toPercentEncoding() + '\n'; }
QString pathFromRecord(const QByteArray &line) { return QFile::decodeName(QByteArray::fromPercentEncoding(line)); }

} // namespace

// The length is part of the starting state because value() pads with zeros: otherwise one byte,
// and that byte followed by a zero, would give the same sum.
SaveRecord::Checksum::Checksum(qint64 length)
    : m_a(k1 ^ quint64(length))
    , m_b(k2)
{
}

void SaveRecord::Checksum::round(const char *at)
{
    quint64 x = 0;
    quint64 y = 0;
    std::memcpy(&x, at, 8);
    std::memcpy(&y, at + 8, 8);
    m_a = std::rotl(m_a ^ x, 29) * k3;
    m_b = std::rotl(m_b ^ y, 31) * k1;
}

void SaveRecord::Checksum::add(const char *data, qint64 size)
{
    // Completes the round an earlier call began, so the sum does not depend on how the bytes are
    // split. After 10 bytes, a call with 30 takes 6 to fill the round, mixes 16 more and carries
    // 8.
    if (m_carried > 0) {
        const qint64 take = std::min<qint64>(16 - m_carried, size);
        std::memcpy(m_carry + m_carried, data, size_t(take));
        m_carried += take;
        data += take;
        size -= take;
        // Going on from here would set m_carried to the 0 bytes left and lose those gathered.
        if (m_carried < 16)
            return;
        round(m_carry);
        m_carried = 0;
    }
    qint64 at = 0;
    for (; at + 16 <= size; at += 16)
        round(data + at);
    m_carried = size - at;
    std::memcpy(m_carry, data + at, size_t(m_carried));
}

quint64 SaveRecord::Checksum::value() const
{
    quint64 a = m_a;
    quint64 b = m_b;
    if (m_carried > 0) {
        // The last piece is filled with zeros to a round.
        Checksum last = *this;
        std::memset(last.m_carry + m_carried, 0, size_t(16 - m_carried));
        last.round(last.m_carry);
        a = last.m_a;
        b = last.m_b;
    }
    quint64 h = a ^ std::rotl(b, 17);
    h ^= h >> 33;
    h *= k3;
    h ^= h >> 29;
    h *= k2;
    return h ^ (h >> 32);
}

quint64 SaveRecord::Checksum::of(const char *data, qint64 size)
{
    Checksum sum(size);
    sum.add(data, size);
    return sum.value();
}

qint64 SaveRecord::unitFor(qint64 oldLength, qint64 newLength)
{
    // A power of two between 64 and a page, so each page boundary is also a unit boundary. 10000
    // bytes give 1250, rounded down to 1024; two empty files give 64.
    const quint64 eighth = quint64(std::max(oldLength, newLength)) / 8;
    return qint64(std::clamp<quint64>(std::bit_floor(eighth), 64, kPage));
}

QByteArray SaveRecord::text() const
{
    QByteArray text = kRecordMark + '\n' + recordLine(target) + recordLine(copy) + QByteArray::number(device) + ' '
        + QByteArray::number(inode) + '\n' + QByteArray::number(oldLength) + ' ' + QByteArray::number(oldSum, 16)
        + '\n' + QByteArray::number(newLength) + ' ' + QByteArray::number(unit) + '\n';
    text.reserve(text.size() + newSums.size() * 16 + 1);
    // Padded to 16 digits, as parse() cuts this line by position.
    for (const quint64 sum : newSums)
        text += QByteArray::number(sum, 16).rightJustified(16, '0');
    text += '\n';
    if (!besideTag.isEmpty())
        text += "beside " + besideTag.toLatin1() + '\n';
    return text;
}

bool SaveRecord::isBesideTag(const QString &tag)
{
    // The ASCII test is needed because isLetterOrNumber() also accepts letters of other alphabets,
    // which toLatin1() in text() could not all keep.
    return !tag.isEmpty() && tag.size() <= 16
        && std::all_of(tag.begin(), tag.end(), [](QChar c) { return c.unicode() < 128 && c.isLetterOrNumber(); });
}

std::optional<SaveRecord> SaveRecord::parse(const QByteArray &text)
{
    const QList<QByteArray> lines = text.split('\n');
    SaveRecord r;
    if (lines.value(0) != kRecordMark) {
        // Without the mark the lines are read as target, new length, digest and copy.
        if (lines.size() < 4)
            return std::nullopt;
        r.legacy = true;
        r.target = pathFromRecord(lines.at(0));
        r.newLength = lines.at(1).toLongLong();
        r.newDigest = lines.at(2);
        r.copy = pathFromRecord(lines.at(3));
        if (r.target.isEmpty() || r.copy.isEmpty())
            return std::nullopt;
        return r;
    }
    if (lines.size() < 7)
        return std::nullopt;
    r.target = pathFromRecord(lines.at(1));
    r.copy = pathFromRecord(lines.at(2));
    const QList<QByteArray> identity = lines.at(3).split(' ');
    const QList<QByteArray> old = lines.at(4).split(' ');
    const QList<QByteArray> next = lines.at(5).split(' ');
    bool ok[6] = {};
    r.device = identity.value(0).toULongLong(&ok[0]);
    r.inode = identity.value(1).toULongLong(&ok[1]);
    r.oldLength = old.value(0).toLongLong(&ok[2]);
    r.oldSum = old.value(1).toULongLong(&ok[3], 16);
    r.newLength = next.value(0).toLongLong(&ok[4]);
    r.unit = next.value(1).toLongLong(&ok[5]);
    const QByteArray &sums = lines.at(6);
    // The unit is checked before it divides. 10000 bytes in units of 1024 need 10 sums, so 160
    // digits; a line cut short is refused.
    if (!std::all_of(std::begin(ok), std::end(ok), [](bool b) { return b; }) || r.target.isEmpty()
        || r.copy.isEmpty() || r.oldLength < 0 || r.newLength < 0 || r.unit <= 0 || r.unit > kPage
        || sums.size() != (r.newLength + r.unit - 1) / r.unit * 16)
        return std::nullopt;
    for (qsizetype at = 0; at < sums.size(); at += 16) {
        bool read = false;
        r.newSums << sums.mid(at, 16).toULongLong(&read, 16);
        if (!read)
            return std::nullopt;
    }
    if (lines.size() > 7 && lines.at(7).startsWith("beside ")) {
        r.besideTag = QString::fromLatin1(lines.at(7).mid(7));
        if (!isBesideTag(r.besideTag))
            return std::nullopt;
    }
    return r;
}

std::optional<SaveRecord> SaveRecord::read(const QString &recordPath)
{
    QByteArray text;
    if (FileCalls::readSmallFile(recordPath, &text) != 0)
        return std::nullopt;
    return parse(text);
}

QString SaveRecord::folder()
{
    return QDir(SupportPaths::safeCopiesFolder()).filePath(QStringLiteral("Saves in progress"));
}

QString SaveRecord::pathFor(const QString &target)
{
    return QDir(folder()).filePath(FileCalls::shortDigest(target));
}

void SaveRecord::remove(const QString &recordPath)
{
    ::unlink(FileCalls::native(recordPath).constData());
    // Until the folder is flushed, a power cut could bring the removed record back.
    FileCalls::syncFolder(QFileInfo(recordPath).absolutePath());
}
