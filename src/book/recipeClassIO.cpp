// The book-file blocks of a recipe: the writer and the readers of versions 1.2, 1.3
// and 1.4. They belong to the book layer, which alone knows the file format; the
// record declares them so that they can work on its fields directly.

#include "model/recipeClass.h"

#include "AppBook.h"
#include "recipeList.h"

#include "model/AppCore.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"

#include <QTextStream>

namespace {

constexpr qint64 kEndOfBook = -1;
constexpr qint64 kCorrupt = -5;
constexpr qint64 kTopRating = 6;

bool same(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// --- Writing ---------------------------------------------------------------------------

// The format has no escaping, so a value holding "</string>" would end early when read
// back and take the rest of the block with it. Breaking the tag keeps the book
// readable; nothing else is changed.
QString neutralised(const QString &value)
{
    static const QString tag = QStringLiteral("</string>");
    if (!value.contains(tag, Qt::CaseInsensitive))
        return value;
    QString copy = value;
    copy.replace(tag, QStringLiteral("</ string>"), Qt::CaseInsensitive);
    return copy;
}

// "  <key>name</key> <string>value</string>": the first group of a block has one blank
// between the tags, every other pair none.
void writePair(QTextStream &out, QLatin1StringView key, const QString &value, bool spaced = false)
{
    out << "  <key>" << key << (spaced ? "</key> <string>" : "</key><string>")
        << neutralised(value) << "</string>\n";
}

void writePair(QTextStream &out, QLatin1StringView key, qint64 value, bool spaced = false)
{
    out << "  <key>" << key << (spaced ? "</key> <string>" : "</key><string>") << value
        << "</string>\n";
}

QString ingredientName(qint64 row)
{
    if (row == -2)
        return ingredientList::kDeletedMarker;
    if (row < 0 || !globals::theIngredients)
        return QString();
    return globals::theIngredients->getIngredient(row);
}

QString measureName(qint64 row, const char *amount)
{
    if (row < 0 || !globals::theMeasurements)
        return QString();
    return globals::theMeasurements->getMeasure(row, QLatin1StringView(amount));
}

QString prepName(qint64 row)
{
    if (row < 0 || !globals::thePreparations)
        return QString();
    return globals::thePreparations->getPrep(row);
}

// --- Reading ---------------------------------------------------------------------------

// One block being read: the stream, the pair last read and its status.
struct blockReader
{
    explicit blockReader(QTextStream &stream)
        : in(stream)
    {
    }

    QTextStream &in;
    QString key;
    QString value;
    qint64 status = 0;

    void pair() { status = AppBook::readKeyStringPair(in, key, value); }

    // Reads a pair that must carry this key.
    bool checked(QStringView expected)
    {
        pair();
        return status == 0 && same(key, expected);
    }

    // Passes over blank lines to the line that opens a block.
    qint64 opening()
    {
        QString line = in.readLine().trimmed();
        while (line.isEmpty() && !AppBook::atEnd(in))
            line = in.readLine().trimmed();
        if (AppBook::streamError(in) != 0)
            return kCorrupt;
        if (same(line, u"</plist>"))
            return kEndOfBook;
        if (!same(line, u"<recipe>"))
            return kCorrupt;
        return 0;
    }
};

recipeList *titleBook()
{
    if (recipeList *filling = recipeList::bookBeingFilled())
        return filling;
    return globals::theRecipes.get();
}

QString uniqueTitle(const QString &title)
{
    recipeList *book = titleBook();
    if (!book || book->findRecipe(title) < 0)
        return title;
    return AppBook::getUniqueRecipeName(title, *book);
}

// Old books code the built-in courses as numbers.
QString courseValue(const QString &value)
{
    QString course = value;
    if (AppCore::isDecimalNumber(value))
        course = recipeClass::originalCourse2String(AppCore::toInteger(AppCore::leadingNumber(value)));
    if (globals::theCourses)
        globals::theCourses->add(course);
    return course;
}

qint64 integerOf(const QString &value)
{
    return AppCore::toInteger(AppCore::leadingNumber(value));
}

qint64 ingredientRow(const QString &name)
{
    if (!globals::theIngredients)
        return -1;
    qint64 row = globals::theIngredients->contains(name);
    if (row == -1) {
        globals::theIngredients->add(name);
        row = globals::theIngredients->contains(name);
    }
    return row;
}

qint64 measureRow(const QString &singular, const QString &plural)
{
    if ((singular.isEmpty() && plural.isEmpty()) || !globals::theMeasurements)
        return -1;
    qint64 row = globals::theMeasurements->contains(singular);
    if (row == -1) {
        globals::theMeasurements->add(singular, plural);
        row = globals::theMeasurements->contains(singular);
    }
    return row;
}

qint64 prepRow(const QString &name)
{
    if (name.isEmpty() || !globals::thePreparations)
        return -1;
    qint64 row = globals::thePreparations->contains(name);
    if (row == -1) {
        globals::thePreparations->add(name);
        row = globals::thePreparations->contains(name);
    }
    return row;
}

// The 36 x 36 thumbnail of a photo text, decoded in memory; blank when the text holds
// no readable picture.
QImage thumbnailOf(const QString &photo)
{
    const QImage picture = AppCore::convertStringToPicture(photo);
    if (picture.isNull()) {
        QImage blank(36, 36, QImage::Format_ARGB32_Premultiplied);
        blank.fill(Qt::transparent);
        return blank;
    }
    return picture.scaled(36, 36, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
        .convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// --- The block writer ---------------------------------------------------------------

qint64 recipeClass::save(QTextStream &out) const
{
    // The lines held, packed from slot 0; "num ingredients" counts exactly the entries
    // written, so the block always reads back.
    std::array<const ingredientClass *, kMaxIngredients> lines{};
    qint64 count = 0;
    for (qint64 i = 0; i < kMaxIngredients && i < itsNumIngredients; ++i) {
        if (const auto &line = itsIngredients[size_t(i)])
            lines[size_t(count++)] = line.get();
    }

    out << "<recipe>\n";
    writePair(out, QLatin1StringView("recipe title"), itsTitle, true);
    writePair(out, QLatin1StringView("course"), itsCourse1, true);
    writePair(out, QLatin1StringView("course"), itsCourse2, true);
    writePair(out, QLatin1StringView("course"), itsCourse3, true);
    writePair(out, QLatin1StringView("cook time"), itsCookTime, true);
    writePair(out, QLatin1StringView("prep time"), itsPrepTime, true);
    writePair(out, QLatin1StringView("serves"), itsServes, true);
    writePair(out, QLatin1StringView("source"), itsSource, true);
    writePair(out, QLatin1StringView("num ingredients"), count, true);
    out << "  <key>ingredients</key>\n";
    for (qint64 i = 0; i < count; ++i) {
        const ingredientClass &line = *lines[size_t(i)];
        switch (line.getIngredientType()) {
        case ingredientClass::Recipe:
            out << "  <key>ingredient type</key><string>recipe</string>\n";
            writePair(out, QLatin1StringView("qty"), line.getQty());
            writePair(out, QLatin1StringView("recipe name"), line.getLabel());
            break;
        case ingredientClass::Label:
            out << "  <key>ingredient type</key><string>label</string>\n";
            writePair(out, QLatin1StringView("label name"), line.getLabel());
            break;
        default:
            out << "  <key>ingredient type</key><string>normal</string>\n";
            writePair(out, QLatin1StringView("qty"), line.getQty());
            writePair(out, QLatin1StringView("singular measure"), measureName(line.getMeasure(), "1"));
            writePair(out, QLatin1StringView("plural measure"), measureName(line.getMeasure(), "2"));
            writePair(out, QLatin1StringView("ingredient name"), ingredientName(line.getName()));
            writePair(out, QLatin1StringView("prep"), prepName(line.getPrep()));
            break;
        }
    }
    writePair(out, QLatin1StringView("main ingredient"), itsMainIngredient);
    writePair(out, QLatin1StringView("notes"), itsNotes);
    writePair(out, QLatin1StringView("instructions"), itsInstructions);
    writePair(out, QLatin1StringView("daily calories"), itsDailyCalories);
    writePair(out, QLatin1StringView("serving size"), itsServingSize);
    writePair(out, QLatin1StringView("calories"), itsCalories);
    writePair(out, QLatin1StringView("calories from fat"), itsCaloriesFromFat);
    writePair(out, QLatin1StringView("total fat"), itsTotalFat);
    writePair(out, QLatin1StringView("saturated fat"), itsSaturatedFat);
    writePair(out, QLatin1StringView("cholesterol"), itsCholesterol);
    writePair(out, QLatin1StringView("sodium"), itsSodium);
    writePair(out, QLatin1StringView("total carbs"), itsTotalCarbs);
    writePair(out, QLatin1StringView("dietary fiber"), itsDietaryFiber);
    writePair(out, QLatin1StringView("sugars"), itsSugars);
    writePair(out, QLatin1StringView("protein"), itsProtein);
    writePair(out, QLatin1StringView("vitamin a"), itsVitaminA);
    writePair(out, QLatin1StringView("vitamin c"), itsVitaminC);
    writePair(out, QLatin1StringView("calcium"), itsCalcium);
    writePair(out, QLatin1StringView("iron"), itsIron);
    writePair(out, QLatin1StringView("other nutrients"), itsOtherNutrients);
    writePair(out, QLatin1StringView("rating"), itsRating);
    if (!itsPhoto.isEmpty())
        writePair(out, QLatin1StringView("photo"), itsPhoto);
    out << "</recipe>\n\n";
    return AppBook::streamError(out);
}

// --- The block readers ----------------------------------------------------------------

namespace {

// One reader for versions 1.2 to 1.4, which differ only in the pairs they carry.
qint64 readBlock(recipeClass &r, QTextStream &in, int version)
{
    const bool v13 = version >= 13;
    const bool v14 = version >= 14;
    blockReader b(in);

    if (const qint64 opened = b.opening())
        return opened;

    if (!b.checked(u"recipe title"))
        return kCorrupt;
    r.itsTitle = uniqueTitle(b.value);

    QString *courses[] = {&r.itsCourse1, &r.itsCourse2, &r.itsCourse3};
    for (QString *course : courses) {
        if (!b.checked(u"course"))
            return kCorrupt;
        *course = courseValue(b.value);
    }

    if (!b.checked(u"cook time"))
        return kCorrupt;
    r.itsCookTime = b.value;
    if (v13) {
        if (!b.checked(u"prep time"))
            return kCorrupt;
        r.itsPrepTime = b.value;
    }
    if (!b.checked(u"serves"))
        return kCorrupt;
    r.itsServes = b.value;
    if (!b.checked(u"source"))
        return kCorrupt;
    r.itsSource = b.value;

    if (!b.checked(u"num ingredients"))
        return kCorrupt;
    const qint64 entries = integerOf(b.value);
    if (!same(in.readLine().trimmed(), u"<key>ingredients</key>"))
        return kCorrupt;

    // Books written before the count matched the entries announce one entry more than
    // they hold; the pair after the entries then stands where an entry should begin.
    const QStringView afterEntries = v13 ? QStringView(u"main ingredient") : QStringView(u"notes");
    bool afterEntriesRead = false;
    for (qint64 i = 0; i < entries; ++i) {
        if (AppBook::atEnd(in))
            return kCorrupt;
        b.pair();
        if (b.status == 0 && same(b.key, afterEntries)) {
            afterEntriesRead = true;
            break;
        }
        if (b.status != 0 || !same(b.key, u"ingredient type"))
            continue;
        // Entries beyond the recipe's room are read and dropped.
        const bool room = r.itsNumIngredients < recipeClass::kMaxIngredients;
        if (same(b.value, u"recipe")) {
            b.pair();
            const QString qty = b.value;
            b.pair();
            if (room)
                r.addRecipe(b.value, qty);
        } else if (same(b.value, u"label")) {
            b.pair();
            if (room)
                r.addLabel(b.value, QString());
        } else {
            QString parts[5];
            for (QString &part : parts) {
                b.pair();
                part = b.value;
            }
            if (room) {
                const qint64 ingredient = ingredientRow(parts[3]);
                const qint64 measure = measureRow(parts[1], parts[2]);
                const qint64 prep = prepRow(parts[4]);
                r.addIngredient(ingredient, parts[0], measure, prep);
            }
        }
    }
    if (AppBook::streamError(in) != 0)
        return kCorrupt;

    if (v13) {
        if (!afterEntriesRead && !b.checked(u"main ingredient"))
            return kCorrupt;
        // Only an index within the lines means anything; a file can hold any number.
        const qint64 lastLine = std::max<qint64>(0, r.itsNumIngredients - 1);
        r.itsMainIngredient = AppCore::pin(integerOf(b.value), 0, lastLine);
        afterEntriesRead = false;
    }
    if (!afterEntriesRead && !b.checked(u"notes"))
        return kCorrupt;
    r.itsNotes = b.value;
    if (!b.checked(u"instructions"))
        return kCorrupt;
    r.itsInstructions = b.value;

    if (v13 && r.readNutritionalInformation(in) != 0)
        return kCorrupt;
    if (v14) {
        if (!b.checked(u"rating"))
            return kCorrupt;
        r.itsRating = AppCore::pin(integerOf(b.value), 0, kTopRating);
    }

    b.pair();
    if (b.status == 0 && same(b.key, u"photo")) {
        r.itsPhoto = b.value;
        r.itsThumb = thumbnailOf(r.itsPhoto);
        b.pair();
    }
    if (b.status != 0 || !same(b.value, u"</recipe>"))
        return kCorrupt;
    return 0;
}

} // namespace

qint64 recipeClass::load12(QTextStream &in)
{
    return readBlock(*this, in, 12);
}

qint64 recipeClass::load13(QTextStream &in)
{
    return readBlock(*this, in, 13);
}

qint64 recipeClass::load14(QTextStream &in)
{
    return readBlock(*this, in, 14);
}

qint64 recipeClass::readNutritionalInformation(QTextStream &in)
{
    static const char16_t *const keys[] = {
        u"daily calories", u"serving size", u"calories", u"calories from fat", u"total fat",
        u"saturated fat", u"cholesterol", u"sodium", u"total carbs", u"dietary fiber",
        u"sugars", u"protein", u"vitamin a", u"vitamin c", u"calcium", u"iron",
        u"other nutrients"};
    QString *texts[] = {nullptr, &itsServingSize, &itsCalories, &itsCaloriesFromFat,
                        &itsTotalFat, &itsSaturatedFat, &itsCholesterol, &itsSodium,
                        &itsTotalCarbs, &itsDietaryFiber, &itsSugars, &itsProtein,
                        &itsVitaminA, &itsVitaminC, &itsCalcium, &itsIron, &itsOtherNutrients};
    QString key, value;
    for (size_t row = 0; row < std::size(keys); ++row) {
        if (AppBook::readKeyStringPair(in, key, value) != 0 || !same(key, QStringView(keys[row])))
            return kCorrupt;
        if (row == 0)
            itsDailyCalories = integerOf(value);
        else
            *texts[row] = value;
    }
    return 0;
}
