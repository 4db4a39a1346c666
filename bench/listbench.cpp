// Times filling a recipe list from a book of 5000 recipes, as the main window does on
// every keystroke in its search field.
//
//   listbench    generates the book in memory (about ten ingredient lines each from 300
//                ingredient names, notes, instructions, sources, courses, a quarter of
//                the recipes with a thumbnail) and prints, in milliseconds, the median
//                of several runs of finding the rows and of filling a list widget for:
//                no search words, a course filter, and one, two and three search words;
//                then the dearest keystroke of typing a three-word search letter by letter;
//                then the recipe index sorting the whole book by its Serves column, each
//                way, with the serves texts cooks write ("4", "4-6", "2.5", "1 000",
//                "1 200 guests", "Serves 8", none).

#include "BenchBook.h"

#include "book/RecipeListQuery.h"
#include "windows/index/RecipeIndexColumns.h"
#include "windows/index/RecipeIndexModel.h"
#include "windows/main/RecipeListBox.h"
#include "book/recipeList.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/recipeClass.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QRandomGenerator>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using BenchBook::kCourses;
using BenchBook::kRecipes;
// An odd count gives medianMs a true middle value to return, with no averaging of two.
constexpr int kRuns = 9;

// Filler vocabulary for titles, notes and instructions. The timed searches below use "overnight",
// which is in this list, so changing these words can change how many rows those searches find.
const char *const kWords[] = {"stir", "gently", "until", "the", "mixture", "is", "smooth", "and",
                              "golden", "then", "add", "remaining", "ingredients", "bake", "for",
                              "minutes", "at", "moderate", "heat", "serve", "warm", "with",
                              "a", "little", "sauce", "cover", "rest", "overnight", "season"};

QString sentence(QRandomGenerator &random, int words)
{
    return BenchBook::sentence(random, words, kWords);
}

// Builds the book in the program's globals, where main later reads it. The ingredient, measurement
// and preparation lists are filled before the recipes, because the recipes refer to their entries
// by number.
void generateBook()
{
    BenchBook::freshProgramState();
    for (const QString &name : BenchBook::ingredientNames())
        globals::theIngredients->add(name);
    // Only the first element has to be spelled as std::pair: it fixes the element type of the
    // list, and the braces after it convert to that type.
    for (const auto &[one, many] : {std::pair{"cup", "cups"}, {"tablespoon", "tablespoons"},
                                    {"teaspoon", "teaspoons"}, {"pound", "pounds"},
                                    {"ounce", "ounces"}, {"clove", "cloves"}, {"pinch", "pinches"}})
        globals::theMeasurements->add(QLatin1String(one), QLatin1String(many));
    for (const char *prep : {"chopped", "minced", "sliced", "diced", "grated", "softened", "melted"})
        globals::thePreparations->add(QLatin1String(prep));

    QImage thumb(36, 36, QImage::Format_RGB32);
    thumb.fill(Qt::darkYellow);
    // The fixed seed gives the same sequence of draws in every run, so timings from different runs
    // can be compared.
    QRandomGenerator random(20240301);
    const qint64 names = globals::theIngredients->ingredientCount();
    for (int i = 0; i < kRecipes; ++i) {
        auto recipe = std::make_shared<recipeClass>();
        const QString main = globals::theIngredients->getIngredient(random.bounded(names));
        // The two-argument arg() fills %1 and %2 in one pass, so a percent sign in the ingredient
        // name cannot be taken for a placeholder of that call. The recipe number at the end keeps
        // every title distinct.
        recipe->setTitle(QStringLiteral("%1 %2 no. %3")
                             .arg(QLatin1String(kWords[random.bounded(int(std::size(kWords)))]), main)
                             .arg(i));
        recipe->itsCourse1 = QLatin1String(kCourses[random.bounded(int(std::size(kCourses)))]);
        // About one recipe in three gets a second course. It is drawn independently of the first,
        // so the two can be equal.
        if (random.bounded(3) == 0)
            recipe->itsCourse2 = QLatin1String(kCourses[random.bounded(int(std::size(kCourses)))]);
        recipe->itsSource = random.bounded(2) ? QStringLiteral("Family cards") : QString();
        recipe->itsServes = QString::number(2 + random.bounded(6));
        recipe->itsCookTime = QStringLiteral("%1 minutes").arg(10 + random.bounded(80));
        // bounded(9) yields 0 to 8, so a recipe has 6 to 14 lines, ten on average.
        const int lines = 6 + random.bounded(9);
        // The last two arguments run from -1 to 6: 0 to 6 spans as many values as the seven
        // measurements and seven preparations added above, and -1 lies outside them.
        for (int l = 0; l < lines; ++l)
            recipe->addIngredient(random.bounded(names), QString::number(1 + random.bounded(4)),
                                  random.bounded(8) - 1, random.bounded(8) - 1);
        recipe->itsNotes = sentence(random, 12) + QLatin1Char('\n') + sentence(random, 9);
        QStringList steps;
        for (int s = 0; s < 5; ++s)
            steps << sentence(random, 14);
        recipe->itsInstructions = steps.join(QLatin1Char('\n'));
        recipe->itsCalories = QString::number(100 + random.bounded(600));
        // Chosen by position and not by a draw, so recipes 0, 4, 8 and so on have the thumbnail
        // whatever the generator yields.
        if (i % 4 == 0)
            recipe->itsThumb = thumb;
        globals::theRecipes->addRecipe(recipe);
    }
}

// Runs work kRuns times, timing each run separately, and returns the median in milliseconds, so a
// single slow run hardly moves the result. The work must be repeatable, since it is called again
// on whatever state the last run left.
double medianMs(const std::function<void()> &work)
{
    std::vector<double> times;
    for (int run = 0; run < kRuns; ++run) {
        QElapsedTimer timer;
        timer.start();
        work();
        // The clock is read before push_back starts, so growing the vector is not counted.
        times.push_back(double(timer.nsecsElapsed()) / 1e6);
    }
    // With nine sorted times, index 9 / 2 = 4 has four values on either side.
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // Must come before QApplication is constructed, which is when Qt picks its platform plugin.
    // Offscreen lets the widgets work without a display; a value already set in the environment
    // wins.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);

    QElapsedTimer made;
    made.start();
    generateBook();
    std::printf("book of %lld recipes generated in %.0f ms\n",
                static_cast<long long>(globals::theRecipes->getNumRecipes()), double(made.elapsed()));

    struct Case
    {
        const char *name;
        const char *course;
        const char *search;
    };
    const Case cases[] = {
        {"everything", "All", ""},
        {"course filter", "Dish", ""},
        {"1 word", "All", "garlic"},
        {"2 words", "All", "garlic lemon"},
        {"3 words", "All", "garlic lemon overnight"},
        {"3 words, none found", "All", "saffron quince juniper"},
    };

    const recipeList &book = *globals::theRecipes;
    // One widget serves all the cases and the typing test, so it needs the QApplication above and
    // is refilled, not rebuilt, between timings.
    RecipeListBox list;
    std::printf("\n%-24s %6s %10s %12s %14s\n", "search", "rows", "find (ms)", "fill (ms)",
                "fill+detail");
    for (const Case &c : cases) {
        const QString course = QLatin1String(c.course);
        const QString search = QLatin1String(c.search);
        // An untimed query supplies the row count, which also shows whether the last case really
        // finds nothing.
        const qsizetype rows = qsizetype(RecipeListQuery().run(book, course, search, false).size());
        // The result is dropped inside the lambda, so the time covers building the query object,
        // running it and destroying the rows.
        const double find = medianMs([&] { RecipeListQuery().run(book, course, search, false); });
        const double fill = medianMs([&] { list.fill(globals::theRecipes, course, search, false); });
        const double detail = medianMs([&] { list.fill(globals::theRecipes, course, search, true); });
        std::printf("%-24s %6lld %10.2f %12.2f %14.2f\n", c.name, static_cast<long long>(rows), find,
                    fill, detail);
    }

    // Typing a search letter by letter: every keystroke refills the list.
    const QString typed = QStringLiteral("garlic lemon overnight");
    double worst = 0;
    double total = 0;
    // Goes through the prefixes "g", "ga" and so on up to all 22 characters, including those
    // ending in a space such as "garlic ". Each is timed once, and the dearest is kept beside the
    // total.
    for (qsizetype n = 1; n <= typed.size(); ++n) {
        QElapsedTimer timer;
        timer.start();
        list.fill(globals::theRecipes, QStringLiteral("All"), typed.left(n), true);
        const double ms = double(timer.nsecsElapsed()) / 1e6;
        worst = std::max(worst, ms);
        total += ms;
    }
    std::printf("\ntyping \"%s\": %lld keystrokes, %.2f ms each on average, %.2f ms at worst\n",
                qPrintable(typed), static_cast<long long>(typed.size()), total / double(typed.size()),
                worst);

    // The recipe index sorted by Serves: every cell read as a count of servings.
    const QStringList serves = {QStringLiteral("4"),     QStringLiteral("4-6"),          QStringLiteral("2.5"),
                                QStringLiteral("1 000"), QStringLiteral("1 200 guests"), QStringLiteral("Serves 8"),
                                QString(),               QStringLiteral("12"),           QStringLiteral("1,5")};
    // Replaces the generated plain numbers with nine texts in rotation: recipe 0 gets "4", recipe
    // 6 gets none, and recipe 9 gets "4" again. This comes before the index is filled, so that the
    // index is built from these texts.
    for (qint64 i = 0; i < globals::theRecipes->getNumRecipes(); ++i)
        if (const std::shared_ptr<recipeClass> r = globals::theRecipes->getRecipe(i))
            r->itsServes = serves.at(int(i % serves.size()));
    RecipeIndexModel index;
    // Filled once, outside the timing, so the two figures below measure sorting alone.
    index.fill(globals::theRecipes, QStringLiteral("All"), QString(), false);
    const double up = medianMs([&] { index.sort(RecipeIndexColumns::Serves, Qt::AscendingOrder); });
    const double down = medianMs([&] { index.sort(RecipeIndexColumns::Serves, Qt::DescendingOrder); });
    std::printf("\nindex of %d rows sorted by Serves: %.2f ms ascending, %.2f ms descending\n", index.rowCount(), up,
                down);
    return 0;
}
