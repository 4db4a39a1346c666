// Times turning a large fetched web page into the text the import assistant shows
// (HtmlToText), and, for comparison, what Qt's own HTML reader (QTextDocument) takes
// for the same page. Pages of recipe sites run to 1-2 MB with their scripts and styles;
// the conversion runs on the window's thread, so it must stay well under a second.
//
// Run pinned, as the other benchmarks: taskset -c 0,1 build/bench/pagetextbench
//
//   pagetextbench --pages DIR [--misses | --word-misses] [--write OUT]
//                        measures the text on real pages instead: DIR holds NNN-site.html
//                        with NNN-site.json beside each, whose "ingredients" are the lines
//                        a reader of the page sees. A page is whole when each of those
//                        lines stands on one line of the text (blanks collapsed), nothing
//                        glued to it. Prints the pages and lines that are whole, and the
//                        lines found only inside a longer line of the text (glued); with
//                        --misses also each line that is not whole, with the text's line
//                        that holds it or its start. Also counted: lines whose words stand
//                        in order on one line though the marks differ (words()); with
//                        --word-misses only the lines not whole even so. With --write, each page's text goes
//                        to OUT/NNN-site.txt, to compare what two builds make of them.

#include "BenchReport.h"

#include "windows/importer/HtmlToText.h"

#include "windows/importer/ImportedText.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSet>
#include <QTextDocument>

#include <cstdio>

#include <vector>

namespace {

// A page of about `bytes` as today's recipe sites send them: a head of styles and
// scripts with the recipe's JSON data, then articles whose ingredient lines are pieces
// in elements of their own on lines of their own, links, tables and comments.
QString largePage(qsizetype bytes)
{
    QString page = QStringLiteral("<!DOCTYPE html><html lang=\"en\"><head><meta charset=\"utf-8\"><title>Curry</title>"
                                  "<style>");
    while (page.size() < bytes / 10)
        page += QStringLiteral(".wprm-recipe-ingredient-amount{margin:0 4px;color:#333}\n");
    page += QStringLiteral("</style><script>var config = {");
    while (page.size() < bytes / 4)
        page += QStringLiteral("\"redirect_uri\":\"https://accounts.example.org/cb?a=1&b=<p>\",\n");
    page += QStringLiteral("};</script></head><body>");
    int item = 0;
    while (page.size() < bytes) {
        page += QStringLiteral("<!-- card %1 -->\n<li class=\"wprm-recipe-ingredient\">\n"
                               "  <span class=\"wprm-checkbox\">&#9634;</span>\n"
                               "  <span class=\"amount\">1&frac12;</span>\n  <span class=\"unit\">cups</span>\n"
                               "  <span class=\"name\"><a href=\"/ingredients/%1\">basmati rice</a></span>\n"
                               "</li>\n<tr><td>Calories</td>\n<td>%1 kcal</td></tr>\n"
                               "<p>Rinse the rice &amp; drain it well.<br>Cook for 12 minutes.</p>\n")
                    .arg(item++);
    }
    return page + QStringLiteral("</body></html>");
}

// A line as a reader compares it: its runs of white space one blank, its ends trimmed.
QString collapsed(const QString &line)
{
    return line.simplified();
}

// A line's words in order, as a reader compares them when the page's own marks differ
// from the listed line's: the listed lines of many pages come from the page's recipe
// data ("3/4 cup sugar", "4 eggs (room temperature)") while the page shows "¾ cup sugar",
// "4 eggs room temperature". Case and punctuation aside, a vulgar fraction as its digits.
QString words(const QString &line)
{
    QString spelled;
    spelled.reserve(line.size() + 8);
    for (const QChar c : line) {
        if (c.decompositionTag() == QChar::Fraction) {
            spelled += QLatin1Char(' ');
            spelled += c.decomposition();
            spelled += QLatin1Char(' ');
        } else {
            spelled += c;
        }
    }
    QString out;
    bool inWord = false;
    for (const QChar c : std::as_const(spelled)) {
        if (c.isLetterOrNumber() || c.isMark()) {
            // "250g" and "250 g" are the same two words to a reader.
            const bool numberMeetsLetter = inWord && c.isLetter() != out.back().isLetter() && !c.isMark();
            if ((!inWord || numberMeetsLetter) && !out.isEmpty())
                out += QLatin1Char(' ');
            out += c.toCaseFolded();
            inWord = true;
        } else {
            inWord = false;
        }
    }
    return out;
}

// The real pages in `folder`, each read as the import assistant reads a fetched page.
// misses: 0 prints none, 1 every line not whole, 2 only those whose words are not whole either.
int measurePages(const QString &folder, int misses, const QString &out)
{
    const QDir dir(folder);
    const QStringList pages = dir.entryList({QStringLiteral("*.html")}, QDir::Files, QDir::Name);
    int wholePages = 0;
    int wholeByWords = 0;
    int measuredPages = 0;
    qsizetype wordLines = 0;
    qsizetype wholeLines = 0;
    qsizetype gluedLines = 0;
    qsizetype allLines = 0;
    for (const QString &name : pages) {
        QFile html(dir.filePath(name));
        QFile json(dir.filePath(name.chopped(5) + QStringLiteral(".json")));
        if (!html.open(QIODevice::ReadOnly) || !json.open(QIODevice::ReadOnly))
            continue;
        // The lines are a list of strings, or on a few pages one string of lines.
        const QJsonValue listed = QJsonDocument::fromJson(json.readAll()).object().value(u"ingredients");
        QStringList ingredients;
        if (listed.isString())
            ingredients = listed.toString().split(QLatin1Char('\n'));
        else
            for (const QJsonValue &value : listed.toArray())
                ingredients.append(value.toString());
        if (ingredients.isEmpty())
            continue;
        ++measuredPages;
        const QString text = HtmlToText::read(ImportedText::fromPage(html.readAll(), QStringLiteral("text/html"))).text;
        if (!out.isEmpty()) {
            QFile written(QDir(out).filePath(name.chopped(5) + QStringLiteral(".txt")));
            if (written.open(QIODevice::WriteOnly | QIODevice::Truncate))
                written.write(text.toUtf8());
        }
        QSet<QString> shown;
        QSet<QString> shownWords;
        const QStringList textLines = text.split(QLatin1Char('\n'));
        for (const QString &line : textLines) {
            shown.insert(collapsed(line));
            shownWords.insert(words(line));
        }
        bool whole = true;
        bool wholeInWords = true;
        for (const QString &listedLine : std::as_const(ingredients)) {
            const QString line = collapsed(listedLine);
            if (line.isEmpty())
                continue;
            ++allLines;
            const bool sameWords = shownWords.contains(words(line));
            if (sameWords)
                ++wordLines;
            else
                wholeInWords = false;
            if (shown.contains(line)) {
                ++wholeLines;
                continue;
            }
            whole = false;
            QString holder;
            for (const QString &textLine : textLines)
                if (collapsed(textLine).contains(line)) {
                    holder = collapsed(textLine);
                    break;
                }
            const bool glued = !holder.isEmpty();
            if (glued)
                ++gluedLines;
            if (misses == 0 || (sameWords && misses == 2))
                continue;
            const QString start = line.left(12);
            for (qsizetype k = 0; holder.isEmpty() && k < textLines.size(); ++k)
                if (collapsed(textLines.at(k)).contains(start))
                    holder = collapsed(textLines.at(k));
            std::printf("%s%s\n  want: %s\n  text: %s\n", qPrintable(name), glued ? " (glued)" : "", qPrintable(line),
                        holder.isEmpty() ? "(none)" : qPrintable(holder.left(300)));
        }
        if (whole)
            ++wholePages;
        if (wholeInWords)
            ++wholeByWords;
    }
    BenchReport::info("pages measured", measuredPages, "");
    BenchReport::info("pages whole", wholePages, "");
    BenchReport::info("ingredient lines", double(allLines), "");
    BenchReport::info("ingredient lines whole", double(wholeLines), "");
    BenchReport::info("ingredient lines glued to other text", double(gluedLines), "");
    BenchReport::info("pages whole, words in order", wholeByWords, "");
    BenchReport::info("ingredient lines whole, words in order", double(wordLines), "");
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList arguments = app.arguments();
    const qsizetype pagesAt = arguments.indexOf(QStringLiteral("--pages"));
    if (pagesAt >= 0 && pagesAt + 1 < arguments.size())
    {
        const qsizetype outAt = arguments.indexOf(QStringLiteral("--write"));
        const int misses = arguments.contains(QStringLiteral("--word-misses")) ? 2
                           : arguments.contains(QStringLiteral("--misses"))    ? 1
                                                                              : 0;
        return measurePages(arguments.at(pagesAt + 1), misses,
                            outAt >= 0 && outAt + 1 < arguments.size() ? arguments.at(outAt + 1) : QString());
    }
    BenchReport::printLoad("before");

    const QString page = largePage(2 * 1024 * 1024);
    BenchReport::info("page size", double(page.size()) / (1024 * 1024), "M chars");

    std::vector<double> ours;
    qsizetype lines = 0;
    for (int round = 0; round < 7; ++round) {
        QElapsedTimer timer;
        timer.start();
        const HtmlToText::Reading reading = HtmlToText::read(page);
        ours.push_back(double(timer.nsecsElapsed()) / 1e6);
        lines = reading.text.count(QLatin1Char('\n')) + 1;
    }
    BenchReport::info("lines of text", double(lines), "");
    BenchReport::spread("HtmlToText::read of a 2 MB page", ours, "ms", 250);

    std::vector<double> qt;
    for (int round = 0; round < 3; ++round) {
        QElapsedTimer timer;
        timer.start();
        QTextDocument document;
        document.setHtml(page);
        const QString text = document.toPlainText();
        qt.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    BenchReport::spread("QTextDocument setHtml + toPlainText (compared)", qt, "ms");
    BenchReport::printLoad("after");
    return 0;
}
