#pragma once

// Systematic damage to the text files the program reads: files cut short, lines lost,
// doubled and swapped, stray bytes inside lines, other line ends. The robustness tests
// of the book, dictionary and preferences readers feed every mutation to their reader,
// so every run tries the same files.
//
// The loops hand each mutation to `tryCase(bytes, what)`, which answers whether to go
// on; they answer false as soon as it did not (a failed case ends the test).

#include "HangGuard.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QFile>
#include <QIODevice>
#include <QList>
#include <QString>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <functional>

namespace filemutations {

// A single read of a damaged file, even one of several MB, must end within this. It
// only catches a read that hangs or grows out of all proportion (a read takes well
// under a second even on a busy machine); how fast reading is, the benchmarks measure.
constexpr qint64 kCaseLimitMs = 30000;

// Four MB: far longer than any line or field a real file holds.
constexpr qsizetype kLongLineBytes = 4 * 1024 * 1024;

inline QByteArray readBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The lines of a file, each with its line end, so that joined() gives the file back.
inline QList<QByteArray> linesOf(const QByteArray &bytes)
{
    QList<QByteArray> lines;
    qsizetype start = 0;
    while (start < bytes.size()) {
        qsizetype end = bytes.indexOf('\n', start);
        end = end < 0 ? bytes.size() : end + 1;
        lines << bytes.mid(start, end - start);
        start = end;
    }
    return lines;
}

inline QByteArray joined(const QList<QByteArray> &lines)
{
    QByteArray out;
    for (const QByteArray &l : lines)
        out += l;
    return out;
}

// A device that hands out its bytes and then stops without ever reaching its end: a
// QTextStream on it gives empty lines for ever, as one that its decoder left broken
// does. Sequential unless `asFile`, when it tells its size as a file does.
class stuckDevice : public QIODevice
{
public:
    explicit stuckDevice(const QByteArray &data, bool asFile = false)
        : m_data(data)
        , m_asFile(asFile)
    {
        open(QIODevice::ReadOnly);
    }
    bool isSequential() const override { return !m_asFile; }
    qint64 size() const override { return m_asFile ? m_data.size() : QIODevice::size(); }
    bool atEnd() const override { return false; }
    qint64 bytesAvailable() const override { return QIODevice::bytesAvailable() + 1; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        const qint64 n = std::min<qint64>(maxSize, m_data.size() - m_at);
        memcpy(data, m_data.constData() + m_at, size_t(n));
        m_at += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    bool m_asFile;
    qint64 m_at = 0;
};

// The file read through a stream that stops, without reaching its end, at the start
// and half way through every line: `read` runs in a child process each time. Answers
// the first place where the reading never ended within limitMs, or -1.
inline qsizetype stopInEveryLine(const QByteArray &bytes, const std::function<QByteArray(QTextStream &)> &read, int limitMs)
{
    qsizetype start = 0;
    for (const QByteArray &line : linesOf(bytes)) {
        for (const qsizetype cut : {start, start + line.size() / 2}) {
            const auto outcome = hangguard::runInChild(
                [&] {
                    stuckDevice device(bytes.left(cut));
                    QTextStream in(&device);
                    in.setEncoding(QStringConverter::Utf8);
                    return read(in);
                },
                limitMs);
            if (!outcome)
                return cut;
        }
        start += line.size();
    }
    return -1;
}

enum class Cuts {
    StartMiddleEnd,          // at the start of each line, half way, before its last byte
    StartSecondMiddleEnd,    // the same and after its first byte too
};

// The file cut short inside every line.
template <typename Try>
bool cutInEveryLine(const QByteArray &bytes, Cuts cuts, Try &&tryCase)
{
    qsizetype start = 0;
    for (const QByteArray &line : linesOf(bytes)) {
        const qsizetype n = line.size();
        QList<qsizetype> offsets = {0, n / 2, n - 1};
        if (cuts == Cuts::StartSecondMiddleEnd)
            offsets.insert(1, 1);
        for (qsizetype cut : offsets) {
            if (cut > 0 && cut >= n)
                continue;
            if (!tryCase(bytes.left(start + cut), QStringLiteral("cut at byte %1").arg(start + cut)))
                return false;
        }
        start += n;
    }
    return true;
}

// Each line in turn deleted, doubled, and swapped with the next one.
template <typename Try>
bool deleteDoubleAndSwapEveryLine(const QList<QByteArray> &lines, Try &&tryCase)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        QList<QByteArray> changed = lines;
        changed.removeAt(i);
        if (!tryCase(joined(changed), QStringLiteral("line %1 deleted").arg(i + 1)))
            return false;
        changed = lines;
        changed.insert(i, lines[i]);
        if (!tryCase(joined(changed), QStringLiteral("line %1 doubled").arg(i + 1)))
            return false;
        if (i + 1 < lines.size()) {
            changed = lines;
            changed.swapItemsAt(i, i + 1);
            if (!tryCase(joined(changed), QStringLiteral("lines %1 and %2 swapped").arg(i + 1).arg(i + 2)))
                return false;
        }
    }
    return true;
}

// Every pair line ("<key>k</key><string>v</string>") whose key is one of the keys, with
// its value replaced by each of the values in turn.
template <typename Try>
bool replacePairValues(const QList<QByteArray> &lines, const QList<QByteArray> &keys,
                       const QList<QByteArray> &values, Try &&tryCase)
{
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        const qsizetype keyOpen = line.indexOf("<key>");
        const qsizetype keyClose = line.indexOf("</key>");
        const qsizetype valueOpen = line.indexOf("<string>");
        const qsizetype valueClose = line.indexOf("</string>");
        if (keyOpen < 0 || keyClose < keyOpen || valueOpen < keyClose || valueClose < valueOpen)
            continue;
        const QByteArray key = line.mid(keyOpen + 5, keyClose - keyOpen - 5);
        if (!keys.contains(key))
            continue;
        for (const QByteArray &value : values) {
            QList<QByteArray> changed = lines;
            changed[i] = line.left(valueOpen + 8) + value + line.mid(valueClose);
            if (!tryCase(joined(changed), QStringLiteral("line %1 '%2' = '%3'")
                                              .arg(i + 1)
                                              .arg(QString::fromUtf8(key), QString::fromUtf8(value))))
                return false;
        }
    }
    return true;
}

// Bytes that break the text in the middle of one line.
inline QByteArray withBytesInLine(const QList<QByteArray> &lines, qsizetype i, const QByteArray &bad)
{
    QList<QByteArray> changed = lines;
    changed[i].insert(changed[i].size() / 2, bad);
    return joined(changed);
}

inline QString bytesInLineName(qsizetype i, const QByteArray &bad)
{
    return QStringLiteral("line %1 with bytes %2").arg(i + 1).arg(QString::fromLatin1(bad.toHex()));
}

// Each of the bad bytes in the middle of every step-th line.
template <typename Try>
bool badBytesInLines(const QList<QByteArray> &lines, const QList<QByteArray> &bad, qsizetype step,
                     Try &&tryCase)
{
    for (qsizetype i = 0; i < lines.size(); i += step) {
        for (const QByteArray &b : bad) {
            if (!tryCase(withBytesInLine(lines, i, b), bytesInLineName(i, b)))
                return false;
        }
    }
    return true;
}

// Every line end a lone CR, as the oldest files had.
inline QByteArray withCrLineEnds(const QByteArray &bytes)
{
    QByteArray out = bytes;
    out.replace("\r\n", "\n").replace('\n', '\r');
    return out;
}

inline QByteArray withCrLfLineEnds(const QByteArray &bytes)
{
    QByteArray out = bytes;
    out.replace("\r\n", "\n").replace("\n", "\r\n");
    return out;
}

inline QByteArray withNulBeforeLineEnds(const QByteArray &bytes)
{
    QByteArray out = bytes;
    out.replace('\n', QByteArray("\0\n", 2));
    return out;
}

// The text with a line inserted before line i.
inline QByteArray withLineBefore(const QList<QByteArray> &lines, qsizetype i, const QByteArray &line)
{
    QList<QByteArray> changed = lines;
    changed.insert(i, line);
    return joined(changed);
}

// What went wrong with the time a read took, if anything.
inline QString overCaseLimit(const QElapsedTimer &clock, const QString &what = QStringLiteral("took"))
{
    const qint64 took = clock.elapsed();
    return took > kCaseLimitMs ? QStringLiteral("%1 %2 ms").arg(what).arg(took) : QString();
}

} // namespace filemutations
