/*
 * Prints a drawing to PDF, reads its words back with the pdftotext tool and checks them.
 * printAndRead() joins print() and read(); the words, each with a page counted from zero and a box
 * in points, then go to the checks for margins, overlaps and lost or extra text. The checks answer
 * with descriptions, empty where nothing is wrong. Reading needs the tool, so canRead() should be
 * asked first.
 */
#include "PrintedWords.h"

#include "model/globals.h"
#include "platform/PageSetupString.h"
#include "platform/PainterSurface.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>

namespace {

QString pdftotext()
{
    // The path is empty where the tool is not found, which is what canRead() tests.
    return QStandardPaths::findExecutable(QStringLiteral("pdftotext"));
}

// The reader writes a word's characters as XML text.
QString unescaped(const QString &text)
{
    QString plain = text;
    plain.replace(QStringLiteral("&lt;"), QStringLiteral("<"));
    plain.replace(QStringLiteral("&gt;"), QStringLiteral(">"));
    plain.replace(QStringLiteral("&quot;"), QStringLiteral("\""));
    plain.replace(QStringLiteral("&apos;"), QStringLiteral("'"));
    // The ampersand comes last: "&amp;lt;" stands for the text "&lt;", and replacing it earlier
    // would turn that into "<".
    plain.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
    return plain;
}

// Where two counts of the same things differ (positive: more wanted than found): what is
// missing and what is extra, each sorted ("missing: …; extra: …"); empty where none.
QString missingAndExtra(const QHash<QString, int> &count)
{
    QStringList missing;
    QStringList extra;
    // A count of 2 for "salt" and -1 for "pie" gives "missing: salt salt; extra: pie".
    for (auto it = count.cbegin(); it != count.cend(); ++it) {
        for (int i = 0; i < it.value(); ++i)
            missing << it.key();
        for (int i = 0; i < -it.value(); ++i)
            extra << it.key();
    }
    if (missing.isEmpty() && extra.isEmpty())
        return {};
    // A QHash has no fixed order, so sorting keeps the message the same from run to run.
    std::sort(missing.begin(), missing.end());
    std::sort(extra.begin(), extra.end());
    return QStringLiteral("missing: ") + missing.join(QLatin1Char(' ')) + QStringLiteral("; extra: ")
        + extra.join(QLatin1Char(' '));
}

} // namespace

bool PrintedWords::canRead()
{
    return !pdftotext().isEmpty();
}

QRectF PrintedWords::print(const QString &path, QPageSize::PageSizeId paper,
                           const std::function<void(DrawingSurface &)> &draw)
{
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    printer.setPageSize(QPageSize(paper));
    PageSetupString::applyOrDefault(QString(), printer);
    // Read after the page setup is applied, since the margins it sets decide this area.
    const QRectF area = printer.pageLayout().paintRectPoints();
    QPainter painter(&printer);
    {
        // The surface draws through the painter, so the inner block ends its life before
        // painter.end(), which completes the PDF for reading.
        PainterSurface g(&painter);
        draw(g);
    }
    painter.end();
    return area;
}

QRectF PrintedWords::usePageSetupOf(QPageSize::PageSizeId paper)
{
    QPrinter setup(QPrinter::HighResolution);
    setup.setPageSize(QPageSize(paper));
    PageSetupString::applyOrDefault(QString(), setup);
    // The setup is stored for the whole program and stays in force after this call. The returned
    // area is the one a page printed with it has.
    globals::thePageSetup = PageSetupString::fromPrinter(setup);
    return setup.pageLayout().paintRectPoints();
}

void PrintedWords::addPaperRows()
{
    QTest::addColumn<int>("pointSize");
    QTest::addColumn<int>("paper");
    // Makes eight rows, four sizes on two papers. The paper is stored as an int, so a test
    // converts it back to a PageSizeId.
    for (int size : {8, 12, 16, 18}) {
        QTest::addRow("A4 at %d", size) << size << int(QPageSize::A4);
        QTest::addRow("Letter at %d", size) << size << int(QPageSize::Letter);
    }
}

PrintedWords::Sheet PrintedWords::printAndRead(QPageSize::PageSizeId paper, const QString &keepAs,
                                               const std::function<void(DrawingSurface &)> &draw)
{
    // The folder and its PDF are deleted on return, so the words are read, and any copy is made,
    // before that.
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("printout.pdf"));
    Sheet sheet;
    sheet.area = print(path, paper, draw);
    // The variable holds the start of a path: "/tmp/out" with `keepAs` "a4.pdf" gives
    // "/tmp/out-a4.pdf". QFile::copy() does not overwrite a file already there.
    if (qEnvironmentVariableIsSet("CV_KEEP_PDF"))
        QFile::copy(path, qEnvironmentVariable("CV_KEEP_PDF") + QLatin1Char('-') + keepAs);
    sheet.words = read(path);
    return sheet;
}

QList<PrintedWords::Word> PrintedWords::read(const QString &path)
{
    QProcess reader;
    reader.start(pdftotext(), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // A reader that fails or takes over a minute gives an empty list, the same as a PDF without
    // words; sheetFaults() reports both.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return {};
    const QString xml = QString::fromUtf8(reader.readAllStandardOutput());
    // The groups are the left, top, right and bottom edges and the text. The text can stop at the
    // next "<" because one inside a word is written as "&lt;".
    static const QRegularExpression wordPattern(QStringLiteral(
        "<word xMin=\"([\\d.]+)\" yMin=\"([\\d.]+)\" xMax=\"([\\d.]+)\" yMax=\"([\\d.]+)\">([^<]*)</word>"));
    QList<Word> words;
    const QStringList pages = xml.split(QStringLiteral("<page "));
    // The piece before the first page tag is skipped, so piece 1 holds the words of page 0.
    for (qsizetype p = 1; p < pages.size(); ++p) {
        auto it = wordPattern.globalMatch(pages.at(p));
        while (it.hasNext()) {
            const QRegularExpressionMatch m = it.next();
            words.append(Word{int(p - 1),
                              QRectF(QPointF(m.captured(1).toDouble(), m.captured(2).toDouble()),
                                     QPointF(m.captured(3).toDouble(), m.captured(4).toDouble())),
                              unescaped(m.captured(5))});
        }
    }
    return words;
}

int PrintedWords::pageCount(const QString &path)
{
    QProcess reader;
    reader.start(pdftotext(), {QStringLiteral("-bbox"), path, QStringLiteral("-")});
    // A failed reading gives -1, which sets it apart from a real count. Page tags are counted
    // rather than words, so blank pages count too.
    if (!reader.waitForFinished(60000) || reader.exitCode() != 0)
        return -1;
    return int(QString::fromUtf8(reader.readAllStandardOutput()).count(QStringLiteral("<page ")));
}

QStringList PrintedWords::outside(const QList<Word> &words, const QRectF &area)
{
    QStringList found;
    // The area is in whole points while word boxes have fractions, so half a point over an edge is
    // let through.
    const QRectF inside = area.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const Word &w : words)
        if (!inside.contains(w.box))
            found << QStringLiteral("\"%1\" on page %2 at %3,%4-%5,%6")
                         .arg(w.text)
                         .arg(w.page + 1)
                         .arg(w.box.left())
                         .arg(w.box.top())
                         .arg(w.box.right())
                         .arg(w.box.bottom());
    return found;
}

QStringList PrintedWords::overlapping(const QList<Word> &words, double slack)
{
    QStringList found;
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QRectF box = words.at(i).box.adjusted(0.5, slack / 2, -0.5, -slack / 2);
        // Starting after i compares each pair once and no word with itself.
        for (qsizetype j = i + 1; j < words.size(); ++j)
            if (words.at(j).page == words.at(i).page
                && box.intersects(words.at(j).box.adjusted(0.5, slack / 2, -0.5, -slack / 2)))
                found << QStringLiteral("\"%1\" and \"%2\" on page %3")
                             .arg(words.at(i).text, words.at(j).text)
                             .arg(words.at(i).page + 1);
    }
    return found;
}

QString PrintedWords::differences(const QList<Word> &words, const QStringList &texts)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    // A line may end after a hyphen or a slash inside a word ("Slow-" above "Cooked"):
    // both sides count such a word by its parts.
    static const QRegularExpression parts(QStringLiteral("(?<=[-/])(?=.)"));
    // Wanted parts count up and printed ones down, so matching text ends at zero whatever its
    // order. "Slow-Cooked" wanted and "Slow-" and "Cooked" printed cancel out.
    QHash<QString, int> count;
    for (const QString &text : texts)
        for (const QString &w : text.split(blanks, Qt::SkipEmptyParts))
            for (const QString &part : w.split(parts))
                ++count[part];
    for (const Word &w : words)
        for (const QString &part : w.text.split(parts))
            --count[part];
    return missingAndExtra(count);
}

QString PrintedWords::letterDifferences(const QList<Word> &words, const QStringList &texts)
{
    QHash<QString, int> count;
    const auto letters = [](const QString &text, int step, QHash<QString, int> &into) {
        // Compatibility normalization turns a ligature such as "ﬁ" into "f" and "i", so both sides
        // count the same letters. Blanks and format characters such as soft hyphens are left out,
        // so it does not matter where words were split.
        for (const QChar c : text.normalized(QString::NormalizationForm_KC))
            if (!c.isSpace() && c.category() != QChar::Other_Format)
                into[QString(c)] += step;
    };
    for (const QString &text : texts)
        letters(text, 1, count);
    for (const Word &w : words)
        letters(w.text, -1, count);
    return missingAndExtra(count);
}

QList<PrintedWords::Word> PrintedWords::withoutLeaders(QList<Word> words)
{
    // Only words made wholly of dots go: "....." is removed, "1.5" stays. The list is taken by
    // value, so the caller's own is unchanged.
    static const QRegularExpression dots(QStringLiteral("^\\.+$"));
    words.removeIf([](const Word &w) { return dots.match(w.text).hasMatch(); });
    return words;
}

QString PrintedWords::sheetFaults(const QList<Word> &words, const QRectF &area, double slack)
{
    // An empty list would pass both checks below, so it is reported as a fault of its own.
    if (words.isEmpty())
        return QStringLiteral("no words read back");
    QStringList faults;
    const QStringList out = outside(words, area);
    if (!out.isEmpty())
        faults << QStringLiteral("outside the margins: ") + out.join(QLatin1String("; "));
    const QStringList over = overlapping(words, slack);
    if (!over.isEmpty())
        faults << QStringLiteral("printed over each other: ") + over.join(QLatin1String("; "));
    return faults.join(QLatin1String(" | "));
}
