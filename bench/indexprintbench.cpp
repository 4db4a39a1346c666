// The printed recipe index on paper: prints it to PDF as File > Print does (the page
// setup a cook starts from, on A5, A4 and Letter, at every printer size), reads it back
// with poppler's pdftotext and counts the pages and the words a reader finds parted (a
// word of a cell, a heading or the head that is not there whole).
//
//   indexprintbench [--sizes 8,10,…] [--papers A5,A4,Letter] [--books one,two,bench,family,everyday]
//                   [--name "My Recipes.cvbook"]
//
//   indexprintbench --write-book PATH
//                        writes the benchmarks' book of 5000 recipes to PATH, to print
//                        from the running program.
//
// Books: the first one and two recipes of the benchmarks' book, all 5000 of it, the
// index tests' family cookbook of 5000 (whose first recipe serves "12 345" and prepares
// in "1 200 minutes"), and an everyday book of 24 recipes (short titles, the built-in
// courses, times written out, ranges of servings, sources of a word or two). Set CV_KEEP_PDF to a folder to keep
// each PDF there.
//
// It prints as File > Print does from the Recipe Index: the page setup a cook's Page
// Setup keeps for that paper (its margins, within the printable area), drawn once and
// put on paper through PrintCommands, under the book's name (--name; the program's
// first book, "My Recipes", by default): the head names the book, and a longer name
// may take a second line on every page.

#include "BenchBookFile.h"
#include "FamilyCookbook.h"

#include "book/RecipeListQuery.h"
#include "book/recipeList.h"
#include "file/SupportPaths.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/recipeClass.h"
#include "platform/PageSetupString.h"
#include "platform/PainterSurface.h"
#include "windows/index/RecipeIndexColumns.h"
#include "windows/index/RecipeIndexPrintout.h"
#include "windows/display/PrintCommands.h"
#include "platform/RecordedPages.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QPageSize>
#include <QPainter>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

namespace {

// The words a reader gives back, as the test's reading counts them: split at blanks, and
// after a hyphen or a slash, where a line may end without parting a word.
QStringList readerWords(const QString &text)
{
    static const QRegularExpression blanks(QStringLiteral("\\s+"));
    static const QRegularExpression parts(QStringLiteral("(?<=[-/])(?=.)"));
    QStringList words;
    for (const QString &w : text.split(blanks, Qt::SkipEmptyParts))
        words += w.split(parts);
    return words;
}

struct Reading
{
    int pages = -1;
    QHash<QString, int> words;
};

Reading readBack(const QString &pdf)
{
    Reading reading;
    QProcess reader;
    reader.start(QStandardPaths::findExecutable(QStringLiteral("pdftotext")), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    if (!reader.waitForFinished(-1) || reader.exitCode() != 0)
        return reading;
    const QString xml = QString::fromUtf8(reader.readAllStandardOutput());
    reading.pages = int(xml.count(QStringLiteral("<page ")));
    static const QRegularExpression word(QStringLiteral("<word [^>]*>([^<]*)</word>"));
    for (auto it = word.globalMatch(xml); it.hasNext();) {
        QString text = it.next().captured(1);
        text.replace(QStringLiteral("&lt;"), QStringLiteral("<")).replace(QStringLiteral("&gt;"), QStringLiteral(">"));
        text.replace(QStringLiteral("&quot;"), QStringLiteral("\"")).replace(QStringLiteral("&apos;"), QStringLiteral("'"));
        text.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        for (const QString &w : readerWords(text))
            ++reading.words[w];
    }
    return reading;
}

void everydayBook(int count)
{
    const QStringList titles = {"Chickpea Curry", "Lemon Drizzle Cake", "Roast Chicken with Garlic",
                                "Red Lentil Soup", "Banana Bread", "Ratatouille"};
    const QStringList courses = {"Main Dish", "Dessert", "Main Dish", "Soup", "Bread", "Side Dish"};
    const QStringList mains = {"chickpeas", "lemon", "chicken", "red lentils", "banana", "eggplant"};
    const QStringList cook = {"45 minutes", "1 hour", "1 hour 30 minutes", "30 minutes", "50 minutes", "40 minutes"};
    const QStringList prep = {"15 minutes", "20 minutes", "10 minutes", "5 minutes"};
    const QStringList serves = {"4", "8", "6", "4-6", "1 loaf"};
    const QStringList sources = {"Grandma", "Sunday paper", "", "Aunt May", "Family cookbook"};
    BenchBook::freshProgramState();
    for (int i = 0; i < count; ++i) {
        auto r = std::make_shared<recipeClass>();
        const QString main = mains.at(i % mains.size());
        globals::theIngredients->add(main);
        r->addIngredient(globals::theIngredients->find(main), QStringLiteral("1"), -1, -1);
        r->set(titles.at(i % titles.size()) + QStringLiteral(" %1").arg(i + 1), courses.at(i % courses.size()),
               QString(), QString(), cook.at(i % cook.size()), prep.at(i % prep.size()), serves.at(i % serves.size()),
               sources.at(i % sources.size()), QString(), QString(), 1);
        r->setMainIngredient(0);
        r->setRating(i % 7);
        globals::theRecipes->addRecipe(r);
    }
}

// The family cookbook the index's tests print, on a fresh program state.
void familyCookbook(int count)
{
    BenchBook::freshProgramState();
    addFamilyCookbook(count);
}

// The titles of the open book in the index's first order.
QStringList indexOrder(qint64 most)
{
    QStringList titles;
    for (qint64 i = 0; i < globals::theRecipes->getNumRecipes(); ++i)
        if (const auto r = globals::theRecipes->getRecipe(i))
            titles << r->getTitle();
    titles = titles.mid(0, most);
    std::sort(titles.begin(), titles.end(), [](const QString &a, const QString &b) { return RecipeListQuery::lessThan(a, b); });
    return titles;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QStringList sizes = {"8", "10", "12", "14", "16", "18"};
    QStringList papers = {"A5", "A4", "Letter"};
    QStringList books = {"one", "two", "bench", "family", "everyday"};
    QString bookName = QStringLiteral("My Recipes.cvbook");
    const QStringList args = app.arguments();
    if (args.size() == 3 && args.at(1) == QLatin1String("--write-book"))
        return BenchBookFile::writeBookFile(args.at(2)) ? 0 : 1;
    for (qsizetype i = 1; i + 1 < args.size(); i += 2) {
        if (args.at(i) == QLatin1String("--sizes"))
            sizes = args.at(i + 1).split(QLatin1Char(','));
        else if (args.at(i) == QLatin1String("--papers"))
            papers = args.at(i + 1).split(QLatin1Char(','));
        else if (args.at(i) == QLatin1String("--books"))
            books = args.at(i + 1).split(QLatin1Char(','));
        else if (args.at(i) == QLatin1String("--name"))
            bookName = args.at(i + 1);
    }
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty()) {
        std::fprintf(stderr, "pdftotext (poppler-utils) is needed\n");
        return 1;
    }
    QTemporaryDir work;
    SupportPaths::setPreferencesFolder(work.path());
    const QString bookPath = work.filePath(QStringLiteral("Bench.cvbook"));
    if (!BenchBookFile::writeBookFile(bookPath))
        return 1;

    std::printf("%-9s %-7s %4s %7s %8s %8s %9s\n", "book", "paper", "pt", "rows", "pages", "parted", "print s");
    for (const QString &book : std::as_const(books)) {
        qint64 most = 5000;
        if (book == QLatin1String("everyday")) {
            everydayBook(24);
        } else if (book == QLatin1String("family")) {
            familyCookbook(5000);
        } else {
            BenchBook::freshProgramState();
            QString message;
            if (!recipeList::isWholeBook(globals::theRecipes->loadFile(bookPath, nullptr, &message))) {
                std::fprintf(stderr, "the bench book does not open: %s\n", qPrintable(message));
                return 1;
            }
            most = book == QLatin1String("one") ? 1 : book == QLatin1String("two") ? 2 : 5000;
        }
        globals::FileDisplayName = bookName;
        const QStringList titles = indexOrder(most);
        QHash<QString, int> cells;
        for (const QString &title : titles) {
            const auto r = globals::theRecipes->getRecipe(globals::theRecipes->findRecipe(title));
            for (int k = 0; k < 7; ++k)
                for (const QString &w : readerWords(RecipeIndexColumns::cellText(*r, k)))
                    ++cells[w];
            if (r->getRating() == 1)
                ++cells[QStringLiteral("Untried")];
        }
        for (const QString &paper : std::as_const(papers)) {
            const QPageSize::PageSizeId id = paper == QLatin1String("A5") ? QPageSize::A5
                : paper == QLatin1String("A4")                           ? QPageSize::A4
                                                                         : QPageSize::Letter;
            for (const QString &size : std::as_const(sizes)) {
                const QString pdf = work.filePath(QStringLiteral("index-%1-%2-%3.pdf").arg(book, paper, size));
                QElapsedTimer clock;
                clock.start();
                {
                    QPrinter printer(QPrinter::HighResolution);
                    printer.setOutputFormat(QPrinter::PdfFormat);
                    printer.setOutputFileName(pdf);
                    // The paper as Page Setup keeps it, with the margins a page starts from.
                    const QPageLayout layout(QPageSize(id), QPageLayout::Portrait,
                                             QMarginsF(PageSetupString::defaultMargin, PageSetupString::defaultMargin,
                                                       PageSetupString::defaultMargin, PageSetupString::defaultMargin),
                                             QPageLayout::Point);
                    PageSetupString::applyOrDefault(PageSetupString::toString(layout, QString()), printer);
                    PageSetupString::keepWithinPrintableArea(printer);
                    const std::unique_ptr<RecordedPages> pages = PrintCommands::pagesFor(printer);
                    RecipeIndexPrintout::PrintRecipeIndex(*pages, size.toInt(), titles);
                    PrintCommands::putOnPaper(
                        *pages, PrintCommands::pageSequence(pages->pageCount(), PrintCommands::pageChoiceOf(printer)),
                        printer);
                }
                const double seconds = double(clock.elapsed()) / 1000.0;
                if (qEnvironmentVariableIsSet("CV_KEEP_PDF"))
                    QFile::copy(pdf, QDir(qEnvironmentVariable("CV_KEEP_PDF")).filePath(QFileInfo(pdf).fileName()));
                const Reading reading = readBack(pdf);
                QFile::remove(pdf);
                QHash<QString, int> wanted = cells;
                for (int page = 1; page <= reading.pages; ++page) {
                    QStringList head = {RecipeIndexPrintout::header(globals::FileDisplayName),
                                        QStringLiteral("Title Courses Main Ingredient Cook Time Prep Time Serves Source Rating")};
                    if (reading.pages > 1)
                        head << QStringLiteral("Page %1").arg(page);
                    for (const QString &text : std::as_const(head))
                        for (const QString &w : readerWords(text))
                            ++wanted[w];
                }
                qint64 parted = 0;
                for (auto it = wanted.cbegin(); it != wanted.cend(); ++it)
                    parted += std::max(0, it.value() - reading.words.value(it.key()));
                std::printf("%-9s %-7s %4s %7lld %8d %8lld %9.1f\n", qPrintable(book), qPrintable(paper),
                            qPrintable(size), static_cast<long long>(titles.size()), reading.pages,
                            static_cast<long long>(parted), seconds);
                std::fflush(stdout);
            }
        }
    }
    return 0;
}
