// Times opening and saving a recipe book.
//
//   bookbench            generates a book of 5000 recipes in a temporary folder and
//                        times reading its lines alone (the floor), recipeList::load
//                        and recipeList::save, each with its ratio to the floor;
//                        then opening a book of 5000 recipes of one title.
//   bookbench IN OUT     opens the book IN in a fresh program state (empty
//                        dictionaries, its own temporary preferences folder) and saves
//                        it as OUT. When IN does not open it says why, writes nothing
//                        and exits non-zero.

#include "BenchBook.h"

#include "book/AppBook.h"
#include "book/recipeList.h"
#include "model/SupportPaths.h"
#include "model/recipeClass.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QTextStream>

#include <algorithm>
#include <cstdio>
#include <vector>

namespace {

using BenchBook::freshProgramState;
using BenchBook::kCourses;
using BenchBook::kRecipes;

// --- The generated book -----------------------------------------------------------------

const char *const kUnits[][2] = {
    {"", ""}, {"cup", "cups"}, {"tablespoon", "tablespoons"}, {"teaspoon", "teaspoons"},
    {"pound", "pounds"}, {"ounce", "ounces"}, {"gram", "grams"}, {"clove", "cloves"},
    {"pinch", "pinches"}, {"can", "cans"}, {"slice", "slices"}, {"quart", "quarts"}};
const char *const kPreps[] = {"", "", "chopped", "minced", "sliced", "diced", "grated",
                              "softened", "melted", "sifted", "beaten", "peeled", "crushed"};
const char *const kWords[] = {"stir", "gently", "until", "the", "mixture", "is", "smooth",
                              "and", "golden", "then", "add", "remaining", "ingredients",
                              "bake", "for", "minutes", "at", "moderate", "heat", "serve",
                              "warm", "with", "a", "little", "sauce", "on", "side"};

// A handful of small photos, as the editor stores them: Base64 in lines of 76.
std::vector<QString> photos()
{
    std::vector<QString> result;
    for (int i = 0; i < 8; ++i) {
        QImage image(160, 120, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor::fromHsv(i * 40, 160, 220));
        for (int k = 0; k < 12; ++k)
            painter.fillRect(k * 13, (k * 29 + i * 7) % 100, 20, 20, QColor::fromHsv((i * 40 + k * 25) % 360, 200, 150));
        painter.end();
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 80);
        const QString base64 = QString::fromLatin1(jpeg.toBase64());
        QStringList lines;
        for (qsizetype at = 0; at < base64.size(); at += 76)
            lines << base64.mid(at, 76);
        result.push_back(lines.join(u'\n'));
    }
    return result;
}

QString sentence(QRandomGenerator &random, int words)
{
    return BenchBook::sentence(random, words, kWords);
}

void pair(QTextStream &out, const char *key, const QString &value, bool spaced = false)
{
    out << "  <key>" << key << (spaced ? "</key> <string>" : "</key><string>") << value << "</string>\n";
}

bool generate(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    QRandomGenerator random(20240611);
    const QStringList names = BenchBook::ingredientNames();
    const std::vector<QString> pictures = photos();

    out << AppBook::kProlog << '\n' << AppBook::kDoctype << '\n' << "<plist version=\"1.0\">\n"
        << "<key>Filetype</key>\n" << AppBook::kRecipeBookType << '\n'
        << "<key>Fileversion</key>\n<string>1.4</string>\n\n<key>courses</key>\n";
    for (const char *course : kCourses)
        out << course << '\n';
    out << "<key>end courses</key>\n\n<key>window positions</key>\n"
        << "<key>main</key><string>60,40,700,900,320</string>\n"
        << "<key>index</key><string>80,60,500,800</string>\n"
        << "<key>menu</key><string>100,80,400,600</string>\n"
        << "<key>search results</key><string>120,100,400,500</string>\n"
        << "<key>end positions</key>\n\n";

    for (int r = 0; r < kRecipes; ++r) {
        out << "<recipe>\n";
        pair(out, "recipe title", QStringLiteral("%1 %2 No. %3")
                                      .arg(names[random.bounded(int(names.size()))], QLatin1String(kCourses[r % 10]))
                                      .arg(r + 1), true);
        pair(out, "course", QLatin1String(kCourses[r % 10]), true);
        pair(out, "course", r % 3 == 0 ? QLatin1String(kCourses[(r / 3) % 10]) : QLatin1String(""), true);
        pair(out, "course", QString(), true);
        pair(out, "cook time", QStringLiteral("%1 minutes").arg(10 + random.bounded(120)), true);
        pair(out, "prep time", QStringLiteral("%1 minutes").arg(5 + random.bounded(40)), true);
        pair(out, "serves", QString::number(2 + random.bounded(8)), true);
        pair(out, "source", QStringLiteral("Family cookbook, page %1").arg(random.bounded(300)), true);
        const int lines = 6 + random.bounded(9); // about ten
        pair(out, "num ingredients", QString::number(lines), true);
        out << "  <key>ingredients</key>\n";
        for (int i = 0; i < lines; ++i) {
            if (i == 0 && r % 4 == 0) {
                out << "  <key>ingredient type</key><string>label</string>\n";
                pair(out, "label name", QStringLiteral("For the sauce"));
                continue;
            }
            out << "  <key>ingredient type</key><string>normal</string>\n";
            const auto &unit = kUnits[random.bounded(int(std::size(kUnits)))];
            pair(out, "qty", QStringLiteral("%1").arg(1 + random.bounded(4)) + (random.bounded(3) == 0 ? QStringLiteral("-1/2") : QString()));
            pair(out, "singular measure", QLatin1String(unit[0]));
            pair(out, "plural measure", QLatin1String(unit[1]));
            pair(out, "ingredient name", names[random.bounded(int(names.size()))]);
            pair(out, "prep", QLatin1String(kPreps[random.bounded(int(std::size(kPreps)))]));
        }
        pair(out, "main ingredient", QString::number(random.bounded(lines)));
        pair(out, "notes", sentence(random, 12) + u'\n' + sentence(random, 9) + QStringLiteral("\n\n  ") + sentence(random, 6));
        QStringList steps;
        for (int s = 1; s <= 4; ++s)
            steps << QString::number(s) + QStringLiteral(". ") + sentence(random, 14);
        pair(out, "instructions", steps.join(u'\n'));
        pair(out, "daily calories", QStringLiteral("2000"));
        const char *nutrients[] = {"serving size", "calories", "calories from fat", "total fat",
                                   "saturated fat", "cholesterol", "sodium", "total carbs",
                                   "dietary fiber", "sugars", "protein", "vitamin a",
                                   "vitamin c", "calcium", "iron"};
        for (const char *nutrient : nutrients)
            pair(out, nutrient, QString::number(random.bounded(500)) + QStringLiteral("mg"));
        pair(out, "other nutrients", QString());
        pair(out, "rating", QString::number(random.bounded(7)));
        if (r % 4 == 1)
            pair(out, "photo", pictures[size_t(r % pictures.size())]);
        out << "</recipe>\n\n";
    }
    out << "</plist>\n";
    out.flush();
    return out.status() == QTextStream::Ok && file.error() == QFile::NoError;
}

// --- Measuring ------------------------------------------------------------------------------

qint64 readLinesOnly(const QString &path, qint64 *lineCount)
{
    QElapsedTimer clock;
    clock.start();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    QTextStream in(&file);
    in.setEncoding(QStringConverter::Utf8);
    // Every line lands in one reused buffer: the least work that still gives each
    // line as text.
    QString line;
    qint64 lines = 0;
    qsizetype characters = 0;
    while (in.readLineInto(&line)) {
        characters += line.size();
        ++lines;
    }
    *lineCount = lines + (characters < 0 ? 1 : 0);
    return clock.nsecsElapsed();
}

long peakMemoryKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLong();
    return -1;
}

double ms(qint64 ns)
{
    return double(ns) / 1e6;
}

int roundTrip(const QString &in, const QString &out)
{
    QTemporaryDir prefs;
    SupportPaths::setPreferencesFolder(prefs.path());
    freshProgramState();
    QString message;
    QElapsedTimer clock;
    clock.start();
    const qint64 result = globals::theRecipes->loadFile(in, nullptr, &message);
    const qint64 loaded = clock.nsecsElapsed();
    if (!recipeList::isWholeBook(result)) {
        std::fprintf(stderr, "%s does not open: %s\n", qPrintable(in), qPrintable(message));
        return 1;
    }
    std::printf("opened %s: %lld recipes in %.1f ms\n", qPrintable(in),
                static_cast<long long>(globals::theRecipes->getNumRecipes()), ms(loaded));
    globals::theRecipes->hasBeenChanged();
    QString reason;
    clock.restart();
    if (!globals::theRecipes->save(out, &reason)) {
        std::fprintf(stderr, "%s could not be saved: %s\n", qPrintable(out), qPrintable(reason));
        return 2;
    }
    std::printf("saved %s in %.1f ms\n", qPrintable(out), ms(clock.nsecsElapsed()));
    return 0;
}

// A book of 5000 small recipes that all bear one title: each opened recipe gets the
// next free numbered title.
bool generateOneTitle(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QTextStream out(&file);
    out << AppBook::kProlog << '\n' << AppBook::kDoctype << '\n' << "<plist version=\"1.0\">\n"
        << "<key>Filetype</key>\n" << AppBook::kRecipeBookType << '\n'
        << "<key>Fileversion</key>\n<string>1.4</string>\n\n<key>courses</key>\n\n<key>end courses</key>\n\n"
        << "<key>window positions</key>\n<key>end positions</key>\n\n";
    for (int r = 0; r < kRecipes; ++r) {
        out << "<recipe>\n";
        pair(out, "recipe title", QStringLiteral("Bread"), true);
        for (const char *key : {"course", "course", "course", "cook time", "prep time", "serves", "source"})
            pair(out, key, QString(), true);
        pair(out, "num ingredients", QStringLiteral("0"), true);
        out << "  <key>ingredients</key>\n";
        for (const char *key : {"main ingredient", "notes", "instructions", "daily calories", "serving size",
                                "calories", "calories from fat", "total fat", "saturated fat", "cholesterol",
                                "sodium", "total carbs", "dietary fiber", "sugars", "protein", "vitamin a",
                                "vitamin c", "calcium", "iron", "other nutrients", "rating"})
            pair(out, key, QString());
        out << "</recipe>\n\n";
    }
    out << "</plist>\n";
    return out.status() == QTextStream::Ok;
}

int benchmark()
{
    QTemporaryDir dir;
    SupportPaths::setPreferencesFolder(dir.filePath(QStringLiteral("prefs")));
    const QString path = dir.filePath(QStringLiteral("Bench.cvbook"));
    QElapsedTimer clock;
    clock.start();
    if (!generate(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("generated %d recipes, %.1f MB, in %.0f ms\n", kRecipes,
                double(QFileInfo(path).size()) / 1e6, ms(clock.nsecsElapsed()));

    const QString savedPath = dir.filePath(QStringLiteral("Saved.cvbook"));
    QFile::copy(path, savedPath);
    constexpr int kRuns = 5; // the best of several runs, as other programs share the machine
    qint64 floor = std::numeric_limits<qint64>::max();
    qint64 load = floor, save = floor, laterSave = floor;
    qint64 lines = 0;
    for (int run = 0; run < kRuns; ++run) {
        floor = std::min(floor, readLinesOnly(path, &lines));

        freshProgramState();
        QString message;
        clock.restart();
        const qint64 result = globals::theRecipes->loadFile(path, nullptr, &message);
        load = std::min(load, clock.nsecsElapsed());
        if (!recipeList::isWholeBook(result) || globals::theRecipes->getNumRecipes() != kRecipes) {
            std::fprintf(stderr, "the generated book did not open: %s\n", qPrintable(message));
            return 1;
        }

        // A save after a change. Each run saves a freshly opened book over an existing
        // file, so each save also rotates the backups (copying the whole file): the
        // first save after opening, the slowest kind.
        globals::theRecipes->hasBeenChanged();
        QString reason;
        clock.restart();
        if (!globals::theRecipes->save(savedPath, &reason)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(reason));
            return 1;
        }
        save = std::min(save, clock.nsecsElapsed());

        // A later save of the same book, as the autosave makes it: the file alone.
        globals::theRecipes->hasBeenChanged();
        clock.restart();
        if (!globals::theRecipes->save(savedPath, &reason)) {
            std::fprintf(stderr, "save failed: %s\n", qPrintable(reason));
            return 1;
        }
        laterSave = std::min(laterSave, clock.nsecsElapsed());
    }

    std::printf("floor (read and split %lld lines): %8.1f ms\n", static_cast<long long>(lines), ms(floor));
    std::printf("recipeList.load:                  %8.1f ms  %.2fx floor\n", ms(load), double(load) / double(floor));
    std::printf("recipeList.save, with backups:    %8.1f ms  %.2fx floor\n", ms(save), double(save) / double(floor));
    std::printf("recipeList.save, later saves:     %8.1f ms  %.2fx floor\n", ms(laterSave), double(laterSave) / double(floor));
    std::printf("peak memory (VmHWM):              %8.1f MB\n", double(peakMemoryKiB()) / 1024.0);

    const QString oneTitle = dir.filePath(QStringLiteral("One Title.cvbook"));
    if (!generateOneTitle(oneTitle)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(oneTitle));
        return 1;
    }
    qint64 sameTitles = std::numeric_limits<qint64>::max();
    for (int run = 0; run < kRuns; ++run) {
        freshProgramState();
        clock.restart();
        const qint64 result = globals::theRecipes->loadFile(oneTitle);
        sameTitles = std::min(sameTitles, clock.nsecsElapsed());
        if (!recipeList::isWholeBook(result) || globals::theRecipes->getNumRecipes() != kRecipes) {
            std::fprintf(stderr, "the book of one title did not open\n");
            return 1;
        }
    }
    std::printf("recipeList.load, one title:       %8.1f ms  (%d recipes)\n", ms(sameTitles), kRecipes);
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    int status = 0;
    if (args.size() == 3) {
        status = roundTrip(args[1], args[2]);
    } else if (args.size() == 1) {
        status = benchmark();
    } else {
        std::fprintf(stderr, "usage: %s [IN OUT]\n", qPrintable(QFileInfo(args[0]).fileName()));
        status = 64;
    }
    globals::resetToStartValues();
    SupportPaths::setPreferencesFolder(QString());
    return status;
}
