// The book-file blocks of a recipe: the writer and the readers of versions 1.2, 1.3
// and 1.4. They belong to the book layer, which alone knows the file format; the
// record declares them so that they can work on its fields directly.

#include "model/recipeClass.h"

#include "AppBook.h"
#include "recipeList.h"
#include "thumbnailMaker.h"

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

// Keys and tags are compared ignoring letter case, hundreds of thousands of times in a
// big book; plain ASCII is settled here, anything else by Qt.
bool same(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return a.compare(b, Qt::CaseInsensitive) == 0;
    const char16_t *x = a.utf16();
    const char16_t *y = b.utf16();
    for (qsizetype i = 0; i < a.size(); ++i) {
        char16_t c = x[i], d = y[i];
        if (c == d)
            continue;
        if (c >= 128 || d >= 128)
            return a.compare(b, Qt::CaseInsensitive) == 0;
        if (c >= u'A' && c <= u'Z')
            c = char16_t(c + (u'a' - u'A'));
        if (d >= u'A' && d <= u'Z')
            d = char16_t(d + (u'a' - u'A'));
        if (c != d)
            return false;
    }
    return true;
}

// --- Writing ---------------------------------------------------------------------------

// The format has no escaping, so a value holding "</string>" would end early when read
// back and take the rest of the block with it. Breaking the tag keeps the book
// readable; nothing else is changed.
void appendValue(QString &block, const QString &value)
{
    static const QString tag = QStringLiteral("</string>");
    if (!value.contains(u'<') || !value.contains(tag, Qt::CaseInsensitive)) {
        block += value;
        return;
    }
    QString copy = value;
    copy.replace(tag, QStringLiteral("</ string>"), Qt::CaseInsensitive);
    block += copy;
}

// "  <key>name</key> <string>value</string>": the first group of a block has one blank
// between the tags, every other pair none. The block is put together as one text and
// handed to the stream at once.
void writePair(QString &block, QStringView key, const QString &value, bool spaced = false)
{
    block += u"  <key>";
    block += key;
    block += spaced ? u"</key> <string>" : u"</key><string>";
    appendValue(block, value);
    block += u"</string>\n";
}

void writePair(QString &block, QStringView key, qint64 value, bool spaced = false)
{
    writePair(block, key, QString::number(value), spaced);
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

    QString block;
    block.reserve(4096 + itsPhoto.size() + itsNotes.size() + itsInstructions.size());
    block += u"<recipe>\n";
    writePair(block, u"recipe title", itsTitle, true);
    writePair(block, u"course", itsCourse1, true);
    writePair(block, u"course", itsCourse2, true);
    writePair(block, u"course", itsCourse3, true);
    writePair(block, u"cook time", itsCookTime, true);
    writePair(block, u"prep time", itsPrepTime, true);
    writePair(block, u"serves", itsServes, true);
    writePair(block, u"source", itsSource, true);
    writePair(block, u"num ingredients", count, true);
    block += u"  <key>ingredients</key>\n";
    for (qint64 i = 0; i < count; ++i) {
        const ingredientClass &line = *lines[size_t(i)];
        switch (line.getIngredientType()) {
        case ingredientClass::Recipe:
            block += u"  <key>ingredient type</key><string>recipe</string>\n";
            writePair(block, u"qty", line.getQty());
            writePair(block, u"recipe name", line.getLabel());
            break;
        case ingredientClass::Label:
            block += u"  <key>ingredient type</key><string>label</string>\n";
            writePair(block, u"label name", line.getLabel());
            break;
        default:
            block += u"  <key>ingredient type</key><string>normal</string>\n";
            writePair(block, u"qty", line.getQty());
            writePair(block, u"singular measure", measureName(line.getMeasure(), "1"));
            writePair(block, u"plural measure", measureName(line.getMeasure(), "2"));
            writePair(block, u"ingredient name", ingredientName(line.getName()));
            writePair(block, u"prep", prepName(line.getPrep()));
            break;
        }
    }
    writePair(block, u"main ingredient", itsMainIngredient);
    writePair(block, u"notes", itsNotes);
    writePair(block, u"instructions", itsInstructions);
    writePair(block, u"daily calories", itsDailyCalories);
    writePair(block, u"serving size", itsServingSize);
    writePair(block, u"calories", itsCalories);
    writePair(block, u"calories from fat", itsCaloriesFromFat);
    writePair(block, u"total fat", itsTotalFat);
    writePair(block, u"saturated fat", itsSaturatedFat);
    writePair(block, u"cholesterol", itsCholesterol);
    writePair(block, u"sodium", itsSodium);
    writePair(block, u"total carbs", itsTotalCarbs);
    writePair(block, u"dietary fiber", itsDietaryFiber);
    writePair(block, u"sugars", itsSugars);
    writePair(block, u"protein", itsProtein);
    writePair(block, u"vitamin a", itsVitaminA);
    writePair(block, u"vitamin c", itsVitaminC);
    writePair(block, u"calcium", itsCalcium);
    writePair(block, u"iron", itsIron);
    writePair(block, u"other nutrients", itsOtherNutrients);
    writePair(block, u"rating", itsRating);
    if (!itsPhoto.isEmpty())
        writePair(block, u"photo", itsPhoto);
    block += u"</recipe>\n\n";
    out << block;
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
    const QStringView afterEntries = v13 ? u"main ingredient" : u"notes";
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
        // While a book loads, its loader makes the thumbnails alongside.
        r.itsThumb = thumbnailMaker::collecting() ? QImage() : thumbnailMaker::make(r.itsPhoto);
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
