/*
 * Builds a plist-style text of generated recipes, streamed straight to disk so the whole book is
 * not held in memory. writeBookFile makes the ingredient names and photos once, writes the header,
 * courses and window positions, then loops over the recipes, passing fields through pair and free
 * text through sentence. One fixed-seed generator feeds the draws in writing order, so an added,
 * dropped or moved draw changes the random values after it. Course, label and photo choices follow
 * from the recipe's number instead.
 */
#pragma once

// The book file the benchmarks open: 5000 recipes of about ten ingredient lines each
// from 300 ingredient names, with notes, instructions, nutrients, sources, courses, and
// a small photo in a quarter of them, written as the program writes a book.

#include "BenchBook.h"

#include "book/AppBook.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QRandomGenerator>
#include <QTextStream>

#include <vector>

namespace BenchBookFile {

using BenchBook::kCourses;
using BenchBook::kRecipes;

// Singular and plural stay together in one row, since one draw picks the row and both forms are
// written for the ingredient line.
inline const char *const kUnits[][2] = {
    {"", ""}, {"cup", "cups"}, {"tablespoon", "tablespoons"}, {"teaspoon", "teaspoons"},
    {"pound", "pounds"}, {"ounce", "ounces"}, {"gram", "grams"}, {"clove", "cloves"},
    {"pinch", "pinches"}, {"can", "cans"}, {"slice", "slices"}, {"quart", "quarts"}};
inline const char *const kPreps[] = {"", "", "chopped", "minced", "sliced", "diced", "grated",
                              "softened", "melted", "sifted", "beaten", "peeled", "crushed"};
inline const char *const kWords[] = {"stir", "gently", "until", "the", "mixture", "is", "smooth",
                              "and", "golden", "then", "add", "remaining", "ingredients",
                              "bake", "for", "minutes", "at", "moderate", "heat", "serve",
                              "warm", "with", "a", "little", "sauce", "on", "side"};

// A handful of small photos, as the editor stores them: Base64 in lines of 76.
inline std::vector<QString> photos()
{
    std::vector<QString> result;
    // The hue i * 40 ends at 280, within the 0 to 359 that fromHsv takes; the squares' hue can
    // reach 280 + 275 = 555, hence its modulo.
    for (int i = 0; i < 8; ++i) {
        QImage image(160, 120, QImage::Format_RGB32);
        QPainter painter(&image);
        painter.fillRect(image.rect(), QColor::fromHsv(i * 40, 160, 220));
        for (int k = 0; k < 12; ++k)
            painter.fillRect(k * 13, (k * 29 + i * 7) % 100, 20, 20, QColor::fromHsv((i * 40 + k * 25) % 360, 200, 150));
        // Painting has to be finished before the image is encoded below.
        painter.end();
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG", 80);
        const QString base64 = QString::fromLatin1(jpeg.toBase64());
        QStringList lines;
        // mid stops at the end of the text, so the last line may be shorter: 200 characters give
        // lines of 76, 76 and 48.
        for (qsizetype at = 0; at < base64.size(); at += 76)
            lines << base64.mid(at, 76);
        result.push_back(lines.join(u'\n'));
    }
    return result;
}

// words must be at least 1, because the shared function capitalises the first character of the
// result.
inline QString sentence(QRandomGenerator &random, int words)
{
    return BenchBook::sentence(random, words, kWords);
}

// The value goes out as it is, without XML escaping, so callers must pass text free of markup
// characters; line breaks in it are kept. With spaced, a blank separates key and string.
inline void pair(QTextStream &out, const char *key, const QString &value, bool spaced = false)
{
    out << "  <key>" << key << (spaced ? "</key> <string>" : "</key><string>") << value << "</string>\n";
}

// Writes a book of kRecipes recipes, a quarter of them with a photo, to path.
inline bool writeBookFile(const QString &path)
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
        // The running number keeps titles distinct even when name and course repeat: r = 12 gives
        // a Dessert title ending in No. 13.
        pair(out, "recipe title", QStringLiteral("%1 %2 No. %3")
                                      .arg(names[random.bounded(int(names.size()))], QLatin1String(kCourses[r % 10]))
                                      .arg(r + 1), true);
        pair(out, "course", QLatin1String(kCourses[r % 10]), true);
        // Every third recipe has a second course: r = 3 is a Main Dish and also Bread. For r = 0,
        // 15, 30 and so on both entries name the same course.
        pair(out, "course", r % 3 == 0 ? QLatin1String(kCourses[(r / 3) % 10]) : QLatin1String(""), true);
        pair(out, "course", QString(), true);
        pair(out, "cook time", QStringLiteral("%1 minutes").arg(10 + random.bounded(120)), true);
        pair(out, "prep time", QStringLiteral("%1 minutes").arg(5 + random.bounded(40)), true);
        pair(out, "serves", QString::number(2 + random.bounded(8)), true);
        pair(out, "source", QStringLiteral("Family cookbook, page %1").arg(random.bounded(300)), true);
        // Gives 6 to 14 lines; a label line counts as one of them.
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
            // One to four, with a half added in about a third of the lines, such as 2-1/2.
            pair(out, "qty", QStringLiteral("%1").arg(1 + random.bounded(4)) + (random.bounded(3) == 0 ? QStringLiteral("-1/2") : QString()));
            pair(out, "singular measure", QLatin1String(unit[0]));
            pair(out, "plural measure", QLatin1String(unit[1]));
            pair(out, "ingredient name", names[random.bounded(int(names.size()))]);
            pair(out, "prep", QLatin1String(kPreps[random.bounded(int(std::size(kPreps)))]));
        }
        pair(out, "main ingredient", QString::number(random.bounded(lines)));
        // Two lines, an empty line and an indented one, so the notes hold line breaks and leading
        // spaces.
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
        // Recipes without a photo get no photo key at all, whereas an unused course is written as
        // an empty entry.
        if (r % 4 == 1)
            pair(out, "photo", pictures[size_t(r % pictures.size())]);
        out << "</recipe>\n\n";
    }
    out << "</plist>\n";
    // The stream buffers its text; without this flush a failed last write would show only after
    // the result had been worked out.
    out.flush();
    // On false a partly written file may remain at path.
    return out.status() == QTextStream::Ok && file.error() == QFile::NoError;
}

} // namespace BenchBookFile
