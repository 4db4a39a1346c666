#include "SupportFile.h"
#include "file/SafeSaveFile.h"
#include "file/SupportPaths.h"

#include <QFile>
#include <QFileInfo>


SupportFile::ReadResult SupportFile::readLines(const QString &path, QStringList *lines, QString *error)
{
    lines->clear();
    QFileInfo info(path);
    if (!info.exists())
        return ReadResult::Missing;
    QFile file(path);
    if (info.isDir() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = info.isDir() ? QStringLiteral("it is a folder, not a file") : file.errorString();
        return ReadResult::Unreadable;
    }
    QByteArray bytes = file.readAll();
    if (file.error() != QFileDevice::NoError) {
        if (error)
            *error = file.errorString();
        return ReadResult::Unreadable;
    }
    if (bytes.startsWith("\xEF\xBB\xBF"))
        bytes.remove(0, 3);
    const QString text = QString::fromUtf8(bytes);

    qsizetype start = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r')) {
            lines->append(text.mid(start, i - start));
            if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
                ++i;
            start = i + 1;
        }
    }
    if (start < n)
        lines->append(text.mid(start));
    return ReadResult::Read;
}

bool SupportFile::writeLines(const QString &path, const QStringList &lines, QString *error)
{
    QByteArray bytes;
    for (const QString &line : lines) {
        bytes += line.toUtf8();
        bytes += '\n';
    }
    QString reason;
    if (SafeSaveFile::writeFile(path, bytes, SafeSaveFile::InPlace::Allowed, &reason, supportFolderAdvice()))
        return true;
    if (error)
        *error = QStringLiteral("Could not save \"%1\": %2").arg(path, reason);
    return false;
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

QString SupportFile::unreadableMessage(const QString &path, const QString &reason,
                                       const QString &dictionaryName)
{
    return QStringLiteral("The file \"%1\" could not be read (%2). It is kept as it is and will "
                          "not be saved over; the %3 starts empty for now.")
        .arg(QFileInfo(path).fileName(), reason, dictionaryName);
}

QString SupportFile::notSavedOverMessage(const QString &path)
{
    return QStringLiteral("\"%1\" could not be read when Cardovelle started, so it is kept as it is and "
                          "the changes to it were not saved.")
        .arg(QFileInfo(path).fileName());
}

SupportFile::ReadResult SupportFile::readDictionary(const QString &baseName, const QString &dictionaryName,
                                                    QStringList *lines, bool *fileProtected, QString *error)
{
    const QString path = SupportPaths::supportFile(baseName);
    QString reason;
    const ReadResult result = readLines(path, lines, &reason);
    if (result == ReadResult::Unreadable) {
        *fileProtected = true;
        if (error)
            *error = unreadableMessage(path, reason, dictionaryName);
    }
    return result;
}

bool SupportFile::saveDictionary(const QString &baseName, bool *changed, bool fileProtected,
                                 const std::function<QStringList()> &makeLines, QString *error)
{
    if (!*changed)
        return true;
    // A file that could not be read is the user's only copy of the dictionary: it is
    // never written over, and what was added meanwhile is reported as not saved.
    if (fileProtected) {
        if (error)
            *error = notSavedOverMessage(SupportPaths::supportFile(baseName));
        return false;
    }
    if (!writeLines(SupportPaths::supportFile(baseName), makeLines(), error))
        return false;
    *changed = false;
    return true;
}
