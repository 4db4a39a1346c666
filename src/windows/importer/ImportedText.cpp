#include "ImportedText.h"

#include "HtmlToText.h"

#include "book/RegularFile.h"
#include "model/ControlCharacters.h"
#include "model/TextDecoding.h"

#include <QFile>
#include <QFileInfo>

QString ImportedText::maxSizeText()
{
    return QStringLiteral("%1 MB").arg(kMaxBytes / (1024 * 1024));
}

QString ImportedText::clean(const QString &text, ControlCharacters::Marks marks)
{
    QString out = ControlCharacters::cleaned(text, ControlCharacters::Keep::Lines, marks);
    // A page's non-breaking spaces are blanks to a recipe's words.
    out.replace(QChar(0xA0), QLatin1Char(' '));
    return out;
}

QString ImportedText::cleanLines(const QString &text)
{
    return ControlCharacters::withLineFeeds(clean(text, ControlCharacters::Marks::Kept));
}

QStringList ImportedText::lines(const QString &text)
{
    QStringList result;
    // The text may come from anywhere (the clipboard holds whatever was copied): no
    // control character reaches a line, and no mark of writing direction a one-line
    // field or an ingredient's name, where words must match words typed.
    const QString cleaned = ControlCharacters::withLineFeeds(clean(text, ControlCharacters::Marks::Dropped));
    for (const QString &line : cleaned.split(QLatin1Char('\n'))) {
        // A byte-order mark or a joiner before a line's first word shows nothing, but the
        // line would not begin with its amount, nor its name match the name typed.
        const QString trimmed = ControlCharacters::withoutInvisibleEnds(line).trimmed();
        if (!trimmed.isEmpty())
            result.append(trimmed);
    }
    return result;
}

QStringList ImportedText::declaredCharsets(const QByteArray &bytes, const QString &contentType)
{
    QStringList declared;
    // The Content-Type's parameters: "text/html; charset=Shift_JIS".
    const QStringList parameters = contentType.split(QLatin1Char(';'));
    for (qsizetype i = 1; i < parameters.size(); ++i) {
        const QString parameter = parameters.at(i).trimmed();
        const qsizetype equals = parameter.indexOf(QLatin1Char('='));
        if (equals < 0 || parameter.left(equals).trimmed().compare(QLatin1String("charset"), Qt::CaseInsensitive) != 0)
            continue;
        QString charset = parameter.mid(equals + 1).trimmed();
        if (charset.size() >= 2 && charset.startsWith(QLatin1Char('"')) && charset.endsWith(QLatin1Char('"')))
            charset = charset.mid(1, charset.size() - 2).trimmed();
        if (TextDecoding::knows(charset)) {
            declared.append(charset);
            break;
        }
    }
    // The <meta> of a page stands in its head, near its start.
    constexpr qsizetype kHeadBytes = 64 * 1024;
    QString meta = HtmlToText::declaredCharset(QString::fromLatin1(bytes.left(kHeadBytes)));
    if (meta.startsWith(QLatin1String("utf-16"), Qt::CaseInsensitive)
        || meta.compare(QLatin1String("unicode"), Qt::CaseInsensitive) == 0)
        meta = QStringLiteral("UTF-8");
    if (TextDecoding::knows(meta) && !declared.contains(meta, Qt::CaseInsensitive))
        declared.append(meta);
    return declared;
}

QString ImportedText::decodeBytes(const QByteArray &bytes, const QString &contentType)
{
    return TextDecoding::decodeDeclared(bytes, declaredCharsets(bytes, contentType));
}

QString ImportedText::fromPage(const QByteArray &bytes, const QString &contentType)
{
    return clean(decodeBytes(bytes, contentType), ControlCharacters::Marks::Kept);
}

QString ImportedText::forTextArea(const QString &text)
{
    return ControlCharacters::withLineFeeds(
        ControlCharacters::cleaned(text, ControlCharacters::Keep::LinesAndTabs, ControlCharacters::Marks::Kept));
}

QString ImportedText::fromFile(const QByteArray &bytes)
{
    return forTextArea(decodeBytes(bytes));
}

bool ImportedText::readFile(const QString &path, QString &text, QString &message)
{
    // Shown inside the messages below: on one line, turned around by nothing it holds.
    const QString name = ControlCharacters::nameInSentence(QFileInfo(path).fileName());
    QFile file;
    switch (RegularFile::open(file, path)) {
    case RegularFile::Opened::Yes:
        break;
    case RegularFile::Opened::NotRegular:
        message = notAFileMessage(name);
        return false;
    case RegularFile::Opened::Failed:
        message = QStringLiteral("Sorry, the file '") + name + QStringLiteral("' could not be read.");
        return false;
    }
    // One byte past the limit tells a file that is too large, also one whose size the
    // system does not know beforehand.
    const QByteArray bytes = file.read(kMaxBytes + 1);
    if (bytes.size() > kMaxBytes) {
        message = QStringLiteral("Sorry, the file '") + name + QStringLiteral("' is larger than ") + maxSizeText()
            + QStringLiteral(", too large to hold one recipe.");
        return false;
    }
    if (file.error() != QFileDevice::NoError) {
        message = QStringLiteral("Sorry, the file '") + name + QStringLiteral("' could not be read.");
        return false;
    }
    text = fromFile(bytes);
    return true;
}

QString ImportedText::notAFileMessage(const QString &name)
{
    return QStringLiteral("Sorry, '") + name + QStringLiteral("' is not a file of text. Choose a text file to import.");
}
