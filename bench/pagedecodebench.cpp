// Reads the real recipe pages of ../shared/pages (unpacked: a folder of NNN-site.html
// with NNN-site.json beside each) as the import assistant reads a fetched page, sent
// with a Content-Type naming the charset the page names, and counts the pages that are
// whole: every ingredient line of the page's JSON stands on one line of the text, its
// words in order, nothing glued to it. Beside that, the pages whose text shows signs of
// a wrong charset: a UTF-8 sequence read one byte a character ("Ã©", "Â½") or a
// replacement character.
//
// build/bench/pagedecodebench /tmp/pages/pages [per-page report file]

#include "BenchReport.h"

#include "windows/importer/HtmlToText.h"
#include "windows/importer/ImportedText.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QTextStream>

namespace {

QString normalised(QString line)
{
    line.replace(QChar(0xA0), QLatin1Char(' '));
    return line.simplified();
}

// Two characters of Latin-1's upper half where UTF-8 was read one byte a character.
bool looksMisread(const QString &text)
{
    static const QRegularExpression misread(QStringLiteral("[ÂÃ][\\x{80}-\\x{BF}\\x{2018}-\\x{203A}\\x{20AC}]"));
    return text.contains(misread);
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: pagedecodebench <folder of pages> [report file]\n");
        return 2;
    }
    BenchReport::printLoad("before");
    const QDir folder(QString::fromLocal8Bit(argv[1]));
    QFile report(argc > 2 ? QString::fromLocal8Bit(argv[2]) : QString());
    QTextStream out(&report);
    if (argc > 2 && !report.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 2;

    int pages = 0, wholePages = 0, misreadPages = 0, replacedPages = 0;
    qint64 lines = 0, wholeLines = 0, elapsedMs = 0;
    for (const QString &name : folder.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name)) {
        QFile html(folder.filePath(name));
        QFile json(folder.filePath(name.chopped(5) + QStringLiteral(".json")));
        if (!html.open(QIODevice::ReadOnly) || !json.open(QIODevice::ReadOnly))
            continue;
        const QByteArray bytes = html.readAll();
        const QJsonArray expected = QJsonDocument::fromJson(json.readAll()).object().value(QStringLiteral("ingredients")).toArray();
        const QString charset = HtmlToText::declaredCharset(QString::fromLatin1(bytes.left(64 * 1024)));
        const QString contentType =
            charset.isEmpty() ? QStringLiteral("text/html") : QStringLiteral("text/html; charset=") + charset;
        QElapsedTimer timer;
        timer.start();
        const QString text = HtmlToText::stripHTML(ImportedText::fromPage(bytes, contentType));
        elapsedMs += timer.elapsed();

        QSet<QString> textLines;
        for (const QString &line : text.split(QLatin1Char('\n')))
            textLines.insert(normalised(line));
        int found = 0;
        QStringList missing;
        for (const QJsonValue &value : expected) {
            const QString line = normalised(value.toString());
            if (line.isEmpty())
                continue;
            ++lines;
            if (textLines.contains(line))
                ++found;
            else
                missing.append(line);
        }
        ++pages;
        wholeLines += found;
        const bool whole = missing.isEmpty();
        const bool misread = looksMisread(text);
        const bool replaced = text.contains(QChar::ReplacementCharacter);
        wholePages += whole;
        misreadPages += misread;
        replacedPages += replaced;
        if (report.isOpen()) {
            out << name << '\t' << (whole ? "whole" : "not-whole") << '\t' << (misread ? "misread" : "-") << '\t'
                << (replaced ? "U+FFFD" : "-") << '\t' << missing.join(QStringLiteral(" | ")) << '\n';
        }
    }
    BenchReport::info("pages read", pages, "pages");
    BenchReport::info("pages whole", wholePages, "pages");
    BenchReport::info("ingredient lines whole", double(wholeLines), "lines");
    BenchReport::info("ingredient lines", double(lines), "lines");
    BenchReport::info("pages with UTF-8 read as single bytes", misreadPages, "pages");
    BenchReport::info("pages showing U+FFFD", replacedPages, "pages");
    BenchReport::info("reading all pages", double(elapsedMs), "ms");
    BenchReport::printLoad("after");
    return 0;
}
