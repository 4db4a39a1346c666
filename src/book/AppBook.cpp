#include "AppBook.h"

#include "LineEndFilter.h"
#include "recipeList.h"

#include "model/globals.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFileDevice>
#include <QIODevice>
#include <QLocale>
#include <QTextStream>

#include <algorithm>
#include <cstring>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

const QString AppBook::kProlog = QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
const QString AppBook::kDoctype = QStringLiteral(
    "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
    "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">");
const QString AppBook::kRecipeBookType = QStringLiteral("<string>Cardovelle Recipebook File</string>");
const QString AppBook::kExportType = QStringLiteral("<string>Cardovelle Export File</string>");
const QString AppBook::kCurrentVersion = QStringLiteral("1.4");

namespace {
const QLatin1StringView kKeyOpen("<key>");
const QLatin1StringView kKeyClose("</key>");
const QLatin1StringView kStringOpen("<string>");
const QLatin1StringView kStringClose("</string>");
const QLatin1StringView kWebSite("https://www.cardovelle.example");

bool same(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Where the next "<" stands in d[from, n), or -1. Eight characters at a time where the
// processor can: every line of a book is looked through for its tags, the letters
// between them are most of a book, and a photo's lines, thousands in a book, hold none.
qsizetype nextAngle(const char16_t *d, qsizetype from, qsizetype n)
{
    qsizetype i = from;
#if defined(__SSE2__)
    const __m128i angle = _mm_set1_epi16(short(u'<'));
    for (; i + 8 <= n; i += 8) {
        const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
        if (const int found = _mm_movemask_epi8(_mm_cmpeq_epi16(chunk, angle)))
            return i + qCountTrailingZeroBits(uint(found)) / 2;
    }
#endif
    for (; i < n; ++i)
        if (d[i] == u'<')
            return i;
    return -1;
}

// A tag (ASCII, in lower case, "<" and at least four characters more) as two runs of
// four characters that cover what follows its "<": each compared at once, its letters
// in either case (their case bit set on both sides).
struct TagPattern
{
    QLatin1StringView tag;
    quint64 headCase = 0, head = 0, tailCase = 0, tail = 0;

    explicit TagPattern(QLatin1StringView t)
        : tag(t)
    {
        const auto run = [&t](qsizetype from, quint64 *value, quint64 *caseBits) {
            char16_t chars[4];
            char16_t bits[4];
            for (int k = 0; k < 4; ++k) {
                chars[k] = char16_t(uchar(t.at(from + k).toLatin1()));
                bits[k] = chars[k] >= u'a' && chars[k] <= u'z' ? 0x20 : 0;
            }
            std::memcpy(value, chars, sizeof chars);
            std::memcpy(caseBits, bits, sizeof bits);
        };
        run(1, &head, &headCase);
        run(t.size() - 4, &tail, &tailCase);
    }
};

quint64 fourAt(const char16_t *d)
{
    quint64 four;
    std::memcpy(&four, d, sizeof four);
    return four;
}

// Whether the tag stands at d[i], letter case ignored; d[i] is known to be "<".
bool tagAt(const char16_t *d, qsizetype i, qsizetype n, const TagPattern &tag)
{
    const qsizetype m = tag.tag.size();
    if (n - i < m)
        return false;
    return (fourAt(d + i + 1) | tag.headCase) == tag.head && (fourAt(d + i + m - 4) | tag.tailCase) == tag.tail;
}

const TagPattern kKeyOpenPattern(kKeyOpen);
const TagPattern kKeyClosePattern(kKeyClose);
const TagPattern kStringOpenPattern(kStringOpen);
const TagPattern kStringClosePattern(kStringClose);

// The first place from `from` on where a tag stands, letter case ignored. The tags
// are ASCII and given in lower case; this is the reader's innermost loop (several
// searches on each of the half million lines of a full book), where Qt's general
// case-insensitive search costs more than all the rest of the reading.
qsizetype findTag(QStringView text, const TagPattern &tag, qsizetype from = 0)
{
    const char16_t *d = text.utf16();
    const qsizetype n = text.size();
    for (qsizetype i = nextAngle(d, std::max<qsizetype>(from, 0), n); i >= 0; i = nextAngle(d, i + 1, n)) {
        if (n - i < tag.tag.size())
            return -1;
        if (tagAt(d, i, n, tag))
            return i;
    }
    return -1;
}
}

void AppBook::writeFileHeader(QTextStream &stream)
{
    if (!globals::theRecipes) {
        recipeList empty;
        writeFileHeader(stream, empty);
        return;
    }
    writeFileHeader(stream, *globals::theRecipes);
}

void AppBook::writeFileHeader(QTextStream &stream, const recipeList &book)
{
    stream << kProlog << '\n'
           << kDoctype << '\n'
           << "<plist version=\"1.0\">\n"
           << "<key>Filetype</key>\n"
           << kRecipeBookType << '\n'
           << "<key>Fileversion</key>\n"
           << "<string>" << kCurrentVersion << "</string>\n"
           << '\n';

    stream << "<key>courses</key>\n"
           << book.getCourseList() << '\n'
           << "<key>end courses</key>\n"
           << '\n';

    stream << "<key>window positions</key>\n"
           << "<key>main</key><string>" << mainTop << ',' << mainLeft << ',' << mainHeight << ','
           << mainWidth << ',' << mainDividerLocation << "</string>\n"
           << "<key>index</key><string>" << indexTop << ',' << indexLeft << ',' << indexHeight
           << ',' << indexWidth << "</string>\n"
           << "<key>menu</key><string>" << menuTop << ',' << menuLeft << ',' << menuHeight << ','
           << menuWidth << "</string>\n"
           << "<key>search results</key><string>" << searchResultsTop << ',' << searchResultsLeft
           << ',' << searchResultsHeight << ',' << searchResultsWidth << "</string>\n"
           << "<key>end positions</key>\n"
           << '\n';
}

QString AppBook::bookValue(const QString &value)
{
    if (findTag(value, kStringClosePattern) < 0)
        return value;
    QString copy = value;
    copy.replace(kStringClose, QLatin1StringView("</ string>"), Qt::CaseInsensitive);
    return copy;
}

namespace {
// The file under a stream's device, where a read error is told: the device itself, or
// the file a filter reads from; null for any other device.
const QFileDevice *fileUnder(const QIODevice *device)
{
    if (auto *filter = qobject_cast<const LineEndFilter *>(device))
        device = filter->source();
    return qobject_cast<const QFileDevice *>(device);
}

// The stream a lineLimit holds for, the lines read from it since the first limit was
// set, and the count that no read may pass. One book file is read at a time, on the
// main thread. The file under the stream's device is found once for the limit: a
// reader asks for errors after nearly every line.
const QTextStream *gLimitedStream = nullptr;
qint64 gLinesRead = 0;
qint64 gLineCap = 0;
const QIODevice *gLimitedDevice = nullptr;
const QFileDevice *gLimitedFile = nullptr;
}

qint64 AppBook::streamError(const QTextStream &stream)
{
    if (stream.status() != QTextStream::Ok)
        return qint64(stream.status());
    const QIODevice *device = stream.device();
    const QFileDevice *file =
        &stream == gLimitedStream && device == gLimitedDevice ? gLimitedFile : fileUnder(device);
    if (file && file->error() != QFileDevice::NoError)
        return 100 + qint64(file->error());
    return 0;
}

bool AppBook::atEnd(QTextStream &stream)
{
    return stream.atEnd() || streamError(stream) != 0;
}

namespace {
// The most lines a text of `length` bytes (or characters) can give: every line but
// the last ends in a line feed, so one more than its line feeds.
qint64 linesIn(qint64 length)
{
    return std::max<qint64>(length, 0) + 1;
}

// The length of what the stream reads from: a string's, or a file's (any device that
// is not sequential); as good as no limit when only its end tells.
qint64 lengthOf(const QTextStream &stream)
{
    if (const QString *text = stream.string())
        return text->size();
    const QIODevice *device = stream.device();
    if (device && !device->isSequential())
        return device->size();
    return std::numeric_limits<qint64>::max() - 1;
}
}

AppBook::lineLimit::lineLimit(QTextStream &stream)
    : lineLimit(stream, lengthOf(stream))
{
}

AppBook::lineLimit::lineLimit(QTextStream &stream, qint64 length)
    : m_previousStream(gLimitedStream)
    , m_previousRead(gLinesRead)
    , m_previousCap(gLineCap)
    , m_previousDevice(gLimitedDevice)
    , m_previousFile(gLimitedFile)
{
    const qint64 lines = linesIn(length);
    if (gLimitedStream == &stream) {
        // Lines already read count against the narrower limit too.
        const qint64 cap = gLinesRead > std::numeric_limits<qint64>::max() - lines
            ? std::numeric_limits<qint64>::max()
            : gLinesRead + lines;
        gLineCap = std::min(gLineCap, cap);
    } else {
        gLimitedStream = &stream;
        gLinesRead = 0;
        gLineCap = lines;
    }
    gLimitedDevice = stream.device();
    gLimitedFile = fileUnder(gLimitedDevice);
}

AppBook::lineLimit::~lineLimit()
{
    // The lines read meanwhile stay read: an outer limit for the same stream gets back
    // its own cap, not the lines it had left when this one began.
    if (gLimitedStream != m_previousStream) {
        gLimitedStream = m_previousStream;
        gLinesRead = m_previousRead;
    }
    gLineCap = m_previousCap;
    gLimitedDevice = m_previousDevice;
    gLimitedFile = m_previousFile;
}

void AppBook::markDamaged(QTextStream &stream)
{
    stream.setStatus(QTextStream::ReadCorruptData);
}

bool AppBook::readLine(QTextStream &stream, QString &line, qsizetype longest)
{
    if (&stream == gLimitedStream && ++gLinesRead > gLineCap) {
        gLinesRead = gLineCap;
        markDamaged(stream);
        line.clear();
        return false;
    }
    // One character past the longest tells a line too long without reading it whole.
    const bool read = longest > 0 && stream.readLineInto(&line, qint64(longest) + 1);
    if (longest <= 0 || line.size() > longest) {
        markDamaged(stream);
        line.clear(); // its room too
        return false;
    }
    // QTextStream takes one carriage return with the line feed; the others go too.
    qsizetype end = line.size();
    while (end > 0 && line.at(end - 1) == QLatin1Char('\r'))
        --end;
    if (end < line.size())
        line.truncate(end);
    return read;
}

QString AppBook::readLine(QTextStream &stream)
{
    QString line;
    readLine(stream, line);
    return line;
}

namespace {
// Where the tags of a pair line stand: the first "<key>", the first "</key>" after
// it, the first "<string>" and the first "</string>" after that; -1 for a tag that is
// missing. One pass over the line, letter case ignored.
struct pairTags
{
    qsizetype keyOpen = -1;
    qsizetype keyClose = -1;
    qsizetype stringOpen = -1;
    qsizetype stringClose = -1;

    explicit pairTags(QStringView line)
    {
        const char16_t *d = line.utf16();
        const qsizetype n = line.size();
        for (qsizetype i = nextAngle(d, 0, n); i >= 0; i = nextAngle(d, i + 1, n)) {
            // The letter after "<" (or after "</") tells which tag it can be: only that
            // one is compared, where trying each in turn compared most letters of a
            // book several times over.
            const bool closing = i + 1 < n && d[i + 1] == u'/';
            const qsizetype first = i + (closing ? 2 : 1);
            const char16_t letter = first < n ? char16_t(d[first] | 0x20) : u'\0';
            if (letter == u'k') {
                if (!closing && keyOpen < 0 && tagAt(d, i, n, kKeyOpenPattern))
                    keyOpen = i;
                else if (closing && keyOpen >= 0 && keyClose < 0 && tagAt(d, i, n, kKeyClosePattern))
                    keyClose = i;
            } else if (letter == u's') {
                if (!closing && stringOpen < 0 && tagAt(d, i, n, kStringOpenPattern))
                    stringOpen = i;
                else if (closing && stringOpen >= 0 && stringClose < 0 && tagAt(d, i, n, kStringClosePattern))
                    stringClose = i;
            }
            if (stringClose >= 0 && keyClose >= 0)
                break;
        }
    }
};

// The pair reader itself. `produced` tells whether a line was read at all; the key
// and the value are views into `buffer`.
qint64 readPairCore(QTextStream &stream, QString &buffer, QStringView &key, QStringView &value,
                    bool &produced, AppBook::valueLines lines = AppBook::valueLines::asWritten)
{
    produced = false;
    if (!AppBook::readLine(stream, buffer)) {
        // Nothing more to read: the end of the data, or a failed read.
        if (const qint64 error = AppBook::streamError(stream))
            return error;
    }
    produced = true;

    const pairTags tags(buffer);
    if (tags.keyOpen < 0 || tags.keyClose < 0 || tags.stringOpen < 0) {
        if (findTag(buffer, kStringClosePattern) >= 0)
            buffer = AppBook::bookValue(buffer);
        key = QStringView();
        value = QStringView(buffer).trimmed();
        return 0;
    }

    const qsizetype keyStart = tags.keyOpen + kKeyOpen.size();
    const qsizetype keyLength = tags.keyClose - keyStart;
    const qsizetype valueStart = tags.stringOpen + kStringOpen.size();
    if (tags.stringClose >= 0) {
        key = QStringView(buffer).sliced(keyStart, keyLength);
        value = QStringView(buffer).sliced(valueStart, tags.stringClose - valueStart);
        return 0;
    }

    // A value of several lines, its lines taken as `lines` says; the line that holds
    // "</string>" is the last. The key and the joined value end up side by side in the
    // buffer.
    //
    // Photos are values of thousands of lines. The joined text and the line are built
    // in buffers whose room is kept from value to value (the caller's buffer and the
    // spare one change places), so a long value does not grow a fresh string line by
    // line, nor leave its room behind to be found again for the next.
    static QString spare;
    static QString line;
    QString joined;
    joined.swap(spare);
    joined.resize(0);
    joined.reserve(std::min<qsizetype>(buffer.size() * 4, 1 << 20)); // never shrinks the room kept
    // A value longer than any a book holds (a value whose end never comes) is damage,
    // and is not gathered further: it is found out before the line that would make it
    // so is added, so the room taken never passes what the longest value needs.
    const auto tooLong = [&joined, &stream](qsizetype adding) {
        if (joined.size() + adding <= AppBook::kLongestValue)
            return false;
        AppBook::markDamaged(stream);
        return true;
    };
    joined += QStringView(buffer).sliced(keyStart, keyLength);
    if (lines == AppBook::valueLines::asWritten) {
        joined += QStringView(buffer).sliced(valueStart);
        while (!AppBook::atEnd(stream)) {
            if (!AppBook::readLine(stream, line) && AppBook::streamError(stream) != 0)
                break;
            const qsizetype close = findTag(line, kStringClosePattern);
            if (tooLong(1 + (close >= 0 ? close : line.size())))
                break;
            joined += QLatin1Char('\n');
            if (close >= 0) {
                joined += QStringView(line).left(close);
                break;
            }
            joined += line;
        }
    } else {
        // The older books: every line trimmed, the last one cut by position.
        const bool trimEnd = lines == AppBook::valueLines::trimmedToTheEnd;
        // The key line is trimmed too: its end, the value's first line, loses its blanks.
        QStringView first = QStringView(buffer).sliced(valueStart);
        while (!first.isEmpty() && first.back().isSpace())
            first.chop(1);
        joined += first;
        while (!AppBook::atEnd(stream)) {
            if (!AppBook::readLine(stream, line) && AppBook::streamError(stream) != 0)
                break;
            const QStringView trimmed = QStringView(line).trimmed();
            const bool last = findTag(trimmed, kStringClosePattern) >= 0;
            const QStringView part = last ? trimmed.chopped(kStringClose.size()) : trimmed;
            if (tooLong(1 + part.size()))
                break;
            joined += QLatin1Char('\n');
            joined += part;
            if (trimEnd) {
                qsizetype end = joined.size();
                while (end > keyLength && joined.at(end - 1).isSpace())
                    --end;
                joined.truncate(end);
            }
            if (last)
                break;
        }
    }
    buffer.swap(joined);
    spare.swap(joined);
    key = QStringView(buffer).first(keyLength);
    value = QStringView(buffer).sliced(keyLength);
    return AppBook::streamError(stream);
}
} // namespace

qint64 AppBook::readKeyStringPair(QTextStream &stream, QString &key, QString &value)
{
    // The line's buffer is kept from call to call.
    static QString buffer;
    QStringView keyView, valueView;
    bool produced = false;
    const qint64 status = readPairCore(stream, buffer, keyView, valueView, produced);
    if (produced) {
        key = keyView.toString();
        value = valueView.toString();
    }
    return status;
}

qint64 AppBook::readKeyStringPair(QTextStream &stream, QString &buffer, QStringView &key,
                                  QStringView &value, valueLines lines)
{
    bool produced = false;
    const qint64 status = readPairCore(stream, buffer, key, value, produced, lines);
    if (!produced) {
        key = QStringView();
        value = QStringView();
    }
    return status;
}

AppBook::HeaderResult AppBook::readFileHeader(QTextStream &stream, QString *version, bool asImport)
{
    // The document-type loop below must end on a stream that stops, also where the
    // header is read on its own (the open command reads it before it reads the book).
    const lineLimit limit(stream);
    // The header is read from the file's first part alone: a file that holds no header
    // there is told at once, whatever its length.
    qsizetype left = kLongestHeader;
    const auto next = [&stream, &left] {
        QString line;
        readLine(stream, line, left);
        left -= line.size() + 1;
        return line;
    };
    // The lines are compared as they stand, without trimming.
    const QString prolog = next();
    if (!same(prolog, kProlog))
        return HeaderNotABook;

    // The document-type declaration may run over several lines, up to one ending in ">".
    QString line = next();
    int extra = 0;
    while (!atEnd(stream) && !line.endsWith(QLatin1Char('>')) && (!asImport || extra < 1)) {
        line = next();
        ++extra;
    }

    next(); // the plist opening line, not looked at
    const QString typeKey = next();
    const QString type = next();
    const bool typeOk = same(type, kRecipeBookType) || (asImport && same(type, kExportType));
    if (!same(typeKey, u"<key>Filetype</key>") || !typeOk)
        return HeaderNotABook;

    const QString versionKey = next();
    const QString versionLine = next();
    if (!same(versionKey, u"<key>Fileversion</key>"))
        return HeaderNewerVersion;
    static const char *const known[] = {"1.0", "1.1", "1.2", "1.3", "1.4"};
    for (const char *v : known) {
        if (same(versionLine, QString(kStringOpen + QLatin1StringView(v) + kStringClose))) {
            if (version)
                *version = versionLine.mid(8, 3);
            return HeaderOk;
        }
    }
    return HeaderNewerVersion;
}

QString AppBook::headerMessage(HeaderResult result, bool asImport)
{
    switch (result) {
    case HeaderOk:
        return QString();
    case HeaderNotABook:
        return QStringLiteral("Sorry, this file is not a valid recipe book.");
    case HeaderNewerVersion:
        return (asImport ? QStringLiteral("Sorry, this file is from a newer version of Cardovelle and "
                                          "cannot be imported.")
                         : QStringLiteral("Sorry, this file is from a newer version of Cardovelle and "
                                          "cannot be opened."))
            + QStringLiteral("\nVisit <") + kWebSite + QStringLiteral("> for the latest version.");
    }
    return QString();
}

QString AppBook::getUniqueRecipeName(const QString &title)
{
    if (recipeList *filling = recipeList::bookBeingFilled())
        return getUniqueRecipeName(title, *filling);
    if (globals::theRecipes)
        return getUniqueRecipeName(title, *globals::theRecipes);
    return title;
}

QString AppBook::getUniqueRecipeName(const QString &title, const recipeList &book)
{
    if (book.findRecipe(title) < 0)
        return title;
    QString candidate = title + dateTimeSuffix(QDateTime::currentDateTime());
    if (book.findRecipe(candidate) < 0)
        return candidate;
    candidate += QStringLiteral(" copy");
    if (book.findRecipe(candidate) < 0)
        return candidate;
    const QString stem = candidate;
    for (qint64 number = book.firstCopyNumber(stem);; ++number) {
        candidate = stem + QLatin1Char(' ') + QString::number(number);
        if (book.findRecipe(candidate) < 0) {
            book.copyNumberFree(stem, number);
            return candidate;
        }
    }
}

QString AppBook::dateTimeSuffix(const QDateTime &now)
{
    const QLocale locale;
    return QLatin1Char(' ') + locale.toString(now.date(), QLocale::ShortFormat) + QLatin1Char(' ')
        + locale.toString(now.time(), QLocale::ShortFormat);
}

QString AppBook::untitledName(const QDateTime &now)
{
    return kUntitledTitle + dateTimeSuffix(now);
}

void AppBook::letEventsRun(bool first)
{
    if (!QCoreApplication::instance())
        return;
    // Asking the event loop costs a poll of the window system's connection: once per
    // recipe it was a tenth of the time an open takes. A few times a frame is enough for
    // the progress window to move smoothly and for a handed-over document to be seen.
    static QElapsedTimer sinceLast;
    if (!first && sinceLast.isValid() && sinceLast.elapsed() < 5)
        return;
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    sinceLast.start();
}
