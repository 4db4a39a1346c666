// Times turning a large fetched web page into the text the import assistant shows
// (HtmlToText), and, for comparison, what Qt's own HTML reader (QTextDocument) takes
// for the same page. Pages of recipe sites run to 1-2 MB with their scripts and styles;
// the conversion runs on the window's thread, so it must stay well under a second.
//
// Run pinned, as the other benchmarks: taskset -c 0,1 build/bench/pagetextbench

#include "BenchReport.h"

#include "windows/importer/HtmlToText.h"

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QTextDocument>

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

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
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
