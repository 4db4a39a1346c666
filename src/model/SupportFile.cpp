#include "SupportFile.h"

#include "ControlCharacters.h"
#include "HalfWrittenText.h"
#include "file/InPlaceWrite.h"
#include "file/SafeReadFile.h"
#include "file/SafeSaveFile.h"
#include "file/SupportPaths.h"

#include <QFile>
#include <QFileInfo>

#include <algorithm>
#include <cerrno>


SupportFile::ReadResult SupportFile::readLines(const QString &path, QStringList *lines, QString *error)
{
    lines->clear();
    return readLines(
        path, [lines](qsizetype mostLines) { lines->reserve(mostLines); },
        [lines](const QString &line) { lines->append(line); }, error);
}

SupportFile::ReadResult SupportFile::readLines(const QString &path, const LineCount &start, const EachLine &each,
                                               QString *error)
{
    QByteArray bytes;
    return readLines(
        path, &bytes, start,
        [&bytes, &each](qsizetype from, qsizetype to) {
            each(QString::fromUtf8(bytes.constData() + from, to - from));
        },
        error);
}

SupportFile::ReadResult SupportFile::readLines(const QString &path, QByteArray *block, const LineCount &start,
                                               const EachPlace &each, QString *error)
{
    QFileInfo info(path);
    if (!info.exists())
        return ReadResult::Missing;
    if (info.isDir()) {
        if (error)
            *error = QStringLiteral("it is a folder, not a file");
        return ReadResult::Unreadable;
    }
    // Through the one door for reading: a save of the file in place by another program
    // is waited for, one of this user's that was stopped half way is put back first,
    // and a file left half written is never taken for the dictionary it was.
    QByteArray bytes;
    QString reason;
    SafeReadFile::HalfWritten half;
    if (const int readError = SafeReadFile::readAll(path, &bytes, &reason, &half)) {
        if (readError == ENOENT)
            return ReadResult::Missing;
        if (error)
            *error = half.refused ? HalfWrittenText::reason(half) : reason;
        return ReadResult::Unreadable;
    }
    const qsizetype skip = bytes.startsWith("\xEF\xBB\xBF") ? 3 : 0;
    qsizetype from = block->size();
    if (block->isEmpty()) {
        *block = std::move(bytes);
        from = skip;
    } else {
        block->append(bytes.constData() + skip, bytes.size() - skip);
        bytes = QByteArray();
    }
    const qsizetype n = block->size();
    if (start) {
        // CR LF is one line end.
        const char *const data = block->constData();
        qsizetype ends = 0;
        for (qsizetype i = from; i < n; ++i)
            if (data[i] == '\n' || (data[i] == '\r' && (i + 1 == n || data[i + 1] != '\n')))
                ++ends;
        start(ends + 1);
    }
    // A line ends at LF, CR LF or CR. Neither byte is ever part of a character of
    // several bytes, so each line decodes as it would within the whole text. `each`
    // may append to the block, which may move it: it is looked up afresh each time.
    qsizetype lineStart = from;
    for (qsizetype i = from; i < n; ++i) {
        const char c = block->at(i);
        if (c != '\n' && c != '\r')
            continue;
        each(lineStart, i);
        if (c == '\r' && i + 1 < n && block->at(i + 1) == '\n')
            ++i;
        lineStart = i + 1;
    }
    if (lineStart < n)
        each(lineStart, n);
    return ReadResult::Read;
}

SupportFile::WriteResult SupportFile::writeLines(const QString &path, const QStringList &lines, QString *reason)
{
    return writeLines(
        path,
        [&lines](const EachLine &put) {
            for (const QString &line : lines)
                put(line);
        },
        reason);
}

SupportFile::WriteResult SupportFile::writeLines(const QString &path, const MakeLines &makeLines, QString *reason)
{
    return writeUtf8Lines(
        path, [&makeLines](const EachUtf8Line &put) { makeLines([&put](const QString &line) { put(line.toUtf8()); }); },
        reason);
}

SupportFile::WriteResult SupportFile::writeUtf8Lines(const QString &path, const MakeUtf8Lines &makeLines,
                                                     QString *reason, qsizetype sizeHint)
{
    // Past the limit the file is refused whatever follows: the rest is not encoded.
    QByteArray bytes;
    bytes.reserve(std::min<qsizetype>(sizeHint, SafeReadFile::kLargestSupportFile + 1));
    makeLines([&bytes](QByteArrayView line) {
        if (bytes.size() > SafeReadFile::kLargestSupportFile)
            return;
        bytes += line;
        bytes += '\n';
    });
    // An entry is any text, also the first words of the mark a save stopped half way
    // leaves at a file's start: written first, it would have every reader refuse the
    // whole file as half written. A byte-order mark goes before it: the reader drops
    // one before anything else (and always has), so the entry reads back as itself and
    // the first line still decides the file's form.
    if (InPlaceWrite::beginsAsMark(bytes))
        bytes.prepend("\xEF\xBB\xBF");
    // A file its reader would refuse is not written: the one saved before stays, and
    // the next start still reads it.
    if (bytes.size() > SafeReadFile::kLargestSupportFile) {
        if (reason)
            *reason = tooLargeReason();
        return WriteResult::TooLarge;
    }
    if (SafeSaveFile::writeFile(path, bytes, SafeSaveFile::InPlace::Allowed, reason, supportFolderAdvice()))
        return WriteResult::Written;
    return WriteResult::Failed;
}

QString SupportFile::tooLargeReason()
{
    return QStringLiteral("it would be larger than %1").arg(SafeReadFile::largestSupportFileText());
}

bool SupportFile::isTooLargeReason(const QString &reason)
{
    return reason.contains(tooLargeReason());
}

QString SupportFile::supportFolderAdvice()
{
    return QStringLiteral("Until that folder lets Cardovelle add files (its owner can allow it), these changes "
                          "are not saved.");
}

QString SupportFile::cleanField(const QString &text)
{
    QString out = text;
    for (QChar &c : out)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    return out;
}

QString SupportFile::cleanNotes(const QString &text)
{
    QString out = text;
    out.replace(QLatin1String("\r\n"), QString(QChar(1)));
    for (QChar &c : out) {
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            c = QChar(1);
        else if (c == QLatin1Char('\t'))
            c = QLatin1Char(' ');
    }
    return out;
}

QString SupportFile::singleLine(const QString &text)
{
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
            continue; // the LF that follows makes the one blank
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\t') || c == QChar::LineSeparator
            || c == QChar::ParagraphSeparator)
            out.append(QLatin1Char(' '));
        else if (c.category() != QChar::Other_Control)
            out.append(c);
    }
    return out;
}

QString SupportFile::cleanEntry(const QString &text)
{
    QString out = cleanField(text);
    out.remove(QChar(0xFEFF));
    return out;
}

bool SupportFile::isCleanEntry(QStringView text)
{
    for (const QChar c : text)
        if (c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QChar(0xFEFF))
            return false;
    return true;
}

QString SupportFile::blockLine(const QString &text, QStringView endLine)
{
    QString out = text;
    for (QChar &c : out)
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            c = QLatin1Char(' ');
    if (out.compare(endLine, Qt::CaseInsensitive) == 0) {
        const qsizetype close = out.lastIndexOf(QLatin1String("</"));
        out.insert(close >= 0 ? close + 2 : out.size(), QLatin1Char(' '));
    }
    return out;
}

QString SupportFile::couldNotBeReadText(const QString &path, const QString &reason)
{
    // A reason of whole sentences (a file half written, another program saving it)
    // follows as such; the system's short reason goes in brackets.
    const QString told = reason.endsWith(QLatin1Char('.'))
        ? QStringLiteral("could not be read. %1").arg(reason)
        : QStringLiteral("could not be read (%1).").arg(reason);
    return QStringLiteral("The file \"%1\" %2").arg(ControlCharacters::nameInSentence(QFileInfo(path).fileName()), told);
}

QString SupportFile::unreadableMessage(const QString &path, const QString &reason,
                                       const QString &dictionaryName)
{
    return couldNotBeReadText(path, reason)
        + QStringLiteral(" It is kept as it is and will not be saved over; the %1 starts empty for now.")
              .arg(dictionaryName);
}

QString SupportFile::notSavedOverMessage(const QString &path)
{
    return QStringLiteral("\"%1\" could not be read when Cardovelle started, so it is kept as it is and "
                          "the changes to it were not saved.")
        .arg(ControlCharacters::nameInSentence(QFileInfo(path).fileName()));
}

bool SupportFile::loadDictionary(const QString &baseName, const QString &dictionaryName, const LineCount &start,
                                 const EachLine &each, const std::function<void()> &startEmpty, bool *changed,
                                 bool *fileProtected, QString *error)
{
    return loadDictionary(
        baseName, dictionaryName,
        [&start, &each](const QString &path, QString *reason) { return readLines(path, start, each, reason); },
        startEmpty, changed, fileProtected, error);
}

bool SupportFile::loadDictionary(const QString &baseName, const QString &dictionaryName, QByteArray *block,
                                 const LineCount &start, const EachPlace &each,
                                 const std::function<void()> &startEmpty, bool *changed, bool *fileProtected,
                                 QString *error)
{
    return loadDictionary(
        baseName, dictionaryName,
        [block, &start, &each](const QString &path, QString *reason) {
            return readLines(path, block, start, each, reason);
        },
        startEmpty, changed, fileProtected, error);
}

bool SupportFile::loadDictionary(const QString &baseName, const QString &dictionaryName, const Reader &read,
                                 const std::function<void()> &startEmpty, bool *changed, bool *fileProtected,
                                 QString *error)
{
    const QString path = SupportPaths::supportFile(baseName);
    QString reason;
    switch (read(path, &reason)) {
    case ReadResult::Missing:
        startEmpty();
        return true;
    case ReadResult::Unreadable:
        *fileProtected = true;
        if (error)
            *error = unreadableMessage(path, reason, dictionaryName);
        return false;
    case ReadResult::Read:
        break;
    }
    *changed = false;
    return true;
}

bool SupportFile::saveDictionary(const QString &baseName, bool *changed, bool fileProtected,
                                 const MakeLines &makeLines, QString *error, bool *lasting)
{
    return saveUtf8Dictionary(
        baseName, changed, fileProtected,
        [&makeLines](const EachUtf8Line &put) { makeLines([&put](const QString &line) { put(line.toUtf8()); }); },
        error, lasting);
}

bool SupportFile::saveUtf8Dictionary(const QString &baseName, bool *changed, bool fileProtected,
                                     const MakeUtf8Lines &makeLines, QString *error, bool *lasting,
                                     qsizetype sizeHint)
{
    if (lasting)
        *lasting = false;
    if (!*changed)
        return true;
    // A file that could not be read is the user's only copy of the dictionary: it is
    // never written over, and what was added meanwhile is reported as not saved.
    const QString path = SupportPaths::supportFile(baseName);
    if (fileProtected) {
        if (error)
            *error = notSavedOverMessage(path);
        if (lasting)
            *lasting = true;
        return false;
    }
    QString reason;
    switch (writeUtf8Lines(path, makeLines, &reason, sizeHint)) {
    case WriteResult::Written:
        *changed = false;
        return true;
    case WriteResult::TooLarge:
        reason += QLatin1Char('.');
        if (lasting)
            *lasting = true;
        break;
    case WriteResult::Failed:
        break;
    }
    if (error)
        *error = QStringLiteral("Could not save \"%1\": %2").arg(ControlCharacters::nameInSentence(path), reason);
    return false;
}
