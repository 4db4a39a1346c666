/*
 * Holds a recipe's texts, nutrition values, picture and line slots, and tests whether a search
 * word occurs in it. Setters of searched texts call changed(), which drops the cached search
 * texts; the next keyword test builds them again. Lines are shared objects that can be edited
 * without the recipe knowing, so the cache is also checked against their change stamps. Dictionary
 * names are kept out of the cache, which holds only their rows: a Keyword looks the names up, one
 * at a time at first and from a table once it has been tested against enough recipes.
 */
#include "recipeClass.h"

#include "AppCore.h"
#include "ByteSearch.h"
#include "ControlCharacters.h"
#include "RecipeScaling.h"
#include "courseClass.h"
#include "globals.h"
#include "ingredientClass.h"
#include "ingredientList.h"
#include "measurementClass.h"
#include "prepClass.h"

#include <atomic>
#include <limits>

namespace {
bool has(const QString &text, const QString &word)
{
    return text.contains(word, Qt::CaseInsensitive);
}

// Recipe serials, changes to recipes' searchable texts, and changes to dictionary names.
std::atomic<quint64> gSerials{0};
std::atomic<quint64> gRecipeEdits{0};
std::atomic<quint64> gDictionaryChanges{0};

// Row -2 stands for an ingredient deleted from its dictionary, and it gives the marker even while
// no dictionary is loaded.
QString ingredientName(qint64 row)
{
    if (globals::theIngredients)
        return globals::theIngredients->getIngredient(row);
    return row == -2 ? ingredientList::kDeletedMarker : QString();
}

} // namespace

// fetch_add answers the value before the addition, so the first recipe gets serial 1 and 0 is left
// to mean none. Relaxed order is enough, as the number only has to be unique.
recipeClass::recipeClass()
    : m_serial(gSerials.fetch_add(1, std::memory_order_relaxed) + 1)
{
}

recipeClass::~recipeClass() = default;

// To be called by whatever alters a text or line the search reads; without it ensureSearchTexts
// could go on answering from the old texts. It leaves itsChanged alone, so the callers set that
// flag themselves.
void recipeClass::changed()
{
    m_searchReady = false;
    m_search = SearchTexts();
    gRecipeEdits.fetch_add(1, std::memory_order_relaxed);
}

// Sets the line count but touches no slot: the caller fills the lines separately, as clone does,
// and until then slots below the count may be null. Code that walks the lines therefore tests each
// pointer.
void recipeClass::set(const QString &title, const QString &course1, const QString &course2,
                      const QString &course3, const QString &cookTime, const QString &prepTime,
                      const QString &serves, const QString &source, const QString &notes,
                      const QString &instructions, qint64 numIngredients)
{
    changed();
    // One-line values keep their words apart where their lines broke, as the editor's
    // one-line fields take them.
    itsTitle = ControlCharacters::withBlanksForLineBreaks(title);
    itsCookTime = ControlCharacters::withBlanksForLineBreaks(cookTime);
    itsPrepTime = ControlCharacters::withBlanksForLineBreaks(prepTime);
    itsSource = ControlCharacters::withBlanksForLineBreaks(source);
    itsCourse1 = course1;
    itsCourse2 = course2;
    itsCourse3 = course3;
    itsServes = serves;
    itsNotes = notes;
    itsInstructions = instructions;
    // A count beyond the slots would send callers past the last line.
    itsNumIngredients = std::clamp<qint64>(numIngredients, 0, kMaxIngredients);
    itsChanged = true;
}

void recipeClass::setTitle(const QString &title)
{
    changed();
    itsTitle = title;
    itsChanged = true;
}

// The lowest empty slot wins, and the slot at the count is taken as free whatever it still holds.
// Answers -1 when the count is at the maximum and no slot is empty.
qint64 recipeClass::nextFreeSlot() const
{
    for (qint64 i = 0; i < kMaxIngredients; ++i)
        if (i == itsNumIngredients || !itsIngredients[size_t(i)])
            return i;
    return -1;
}

// The rows are stored as given, without a check against the dictionaries. When no slot is free the
// answer is false and no line is added, though the search texts have been dropped by then, which
// costs only a rebuild.
bool recipeClass::addIngredient(qint64 ingredientRow, const QString &qty, qint64 measureRow, qint64 prepRow)
{
    changed();
    const qint64 slot = nextFreeSlot();
    if (slot < 0)
        return false;
    auto line = std::make_shared<ingredientClass>();
    line->setIngredient(ingredientRow, qty, measureRow, prepRow);
    line->markHeldByRecipe();
    itsIngredients[size_t(slot)] = line;
    ++itsNumIngredients;
    itsChanged = true;
    return true;
}

bool recipeClass::addRecipe(const QString &recipeTitle, const QString &qty)
{
    changed();
    const qint64 slot = nextFreeSlot();
    if (slot < 0)
        return false;
    auto line = std::make_shared<ingredientClass>();
    line->setRecipe(recipeTitle, qty);
    line->markHeldByRecipe();
    itsIngredients[size_t(slot)] = line;
    ++itsNumIngredients;
    itsChanged = true;
    return true;
}

bool recipeClass::addLabel(const QString &label, const QString &qty)
{
    changed();
    const qint64 slot = nextFreeSlot();
    if (slot < 0)
        return false;
    auto line = std::make_shared<ingredientClass>();
    line->setLabel(label, qty);
    line->markHeldByRecipe();
    itsIngredients[size_t(slot)] = line;
    ++itsNumIngredients;
    itsChanged = true;
    return true;
}

void recipeClass::clearIngredients()
{
    changed();
    for (auto &slot : itsIngredients)
        slot.reset();
    itsNumIngredients = 0;
    itsChanged = true;
}

std::shared_ptr<ingredientClass> recipeClass::getIngredient(qint64 index) const
{
    // The bound is the number of slots, not the line count, so an index past the last line is
    // allowed and gives what that slot holds, normally nullptr.
    if (index < 0 || index >= kMaxIngredients)
        return nullptr;
    return itsIngredients[size_t(index)];
}

void recipeClass::deleteIngredient(qint64 index)
{
    changed();
    if (index < 0 || index >= itsNumIngredients || index >= kMaxIngredients)
        return;
    if (itsMainIngredient == index)
        itsMainIngredient = 0;
    else if (itsMainIngredient > index)
        --itsMainIngredient;
    // The shift runs over all slots, gaps included, so the lines keep their order. The last slot
    // is then reset, as it would otherwise share its line with the slot before it.
    for (qint64 k = index; k < kMaxIngredients - 1; ++k)
        itsIngredients[size_t(k)] = itsIngredients[size_t(k + 1)];
    itsIngredients[size_t(kMaxIngredients - 1)].reset();
    --itsNumIngredients;
}

void recipeClass::reorderIngredients(qint64 from, qint64 to)
{
    const qint64 count = std::min(itsNumIngredients, kMaxIngredients);
    if (from < 0 || from >= count || to < 0 || to >= count)
        return;
    // This copy keeps the moved line alive while its slot is overwritten by the shift.
    const std::shared_ptr<ingredientClass> taken = itsIngredients[size_t(from)];
    if (from < to) {
        for (qint64 k = from; k < to; ++k)
            itsIngredients[size_t(k)] = itsIngredients[size_t(k + 1)];
    } else if (from > to) {
        for (qint64 k = from; k > to; --k)
            itsIngredients[size_t(k)] = itsIngredients[size_t(k - 1)];
    }
    itsIngredients[size_t(to)] = taken;

    qint64 &m = itsMainIngredient;
    if (m == from)
        m = to;
    else if (from < m && m <= to)
        --m;
    else if (to <= m && m < from)
        ++m;
}

// The line is kept and points to -2 from now on, so it shows the deleted marker instead of a name.
// Measurements and preparations, which a line can do without, go to -1 instead.
void recipeClass::ingredientDeleted(qint64 row)
{
    changed();
    for (const auto &line : itsIngredients)
        if (line && line->getName() == row)
            line->setName(-2);
}

void recipeClass::measurementDeleted(qint64 row)
{
    changed();
    for (const auto &line : itsIngredients)
        if (line && line->getMeasure() == row)
            line->setMeasure(-1);
}

void recipeClass::preparationDeleted(qint64 row)
{
    changed();
    for (const auto &line : itsIngredients)
        if (line && line->getPrep() == row)
            line->setPrep(-1);
}

// One walk serves the three dictionaries; rowOf is the getter that picks which row of the line to
// compare.
bool recipeClass::usesEntry(qint64 (ingredientClass::*rowOf)() const, qint64 row) const
{
    // Negative rows are marks such as "none" (-1) or "deleted" (-2), shared by unrelated lines, so
    // they never count as the use of an entry.
    if (row < 0)
        return false;
    const qint64 count = std::clamp<qint64>(itsNumIngredients, 0, kMaxIngredients);
    for (qint64 i = 0; i < count; ++i) {
        const std::shared_ptr<ingredientClass> &line = itsIngredients[size_t(i)];
        // Only ingredient lines name entries; a label's or a recipe line's rows mean nothing.
        if (line && line->getIngredientType() == ingredientClass::Ingredient && ((*line).*rowOf)() == row)
            return true;
    }
    return false;
}

bool recipeClass::usesIngredient(qint64 row) const
{
    return usesEntry(&ingredientClass::getName, row);
}

bool recipeClass::usesMeasurement(qint64 row) const
{
    return usesEntry(&ingredientClass::getMeasure, row);
}

bool recipeClass::usesPreparation(qint64 row) const
{
    return usesEntry(&ingredientClass::getPrep, row);
}

void recipeClass::updateCourses(const courseClass &courses)
{
    changed();
    // The loop goes over pointers so that clear() acts on the members. A cleared course leaves its
    // place empty; the courses after it do not move up.
    for (QString *course : {&itsCourse1, &itsCourse2, &itsCourse3})
        if (!courses.contains(*course))
            course->clear();
}

std::shared_ptr<recipeClass> recipeClass::clone() const
{
    auto copy = std::make_shared<recipeClass>();
    // The count has to be set before setMainIngredient below, which refuses an index above the
    // count: on a fresh copy with count 0, main ingredient 3 would be dropped.
    copy->set(itsTitle, itsCourse1, itsCourse2, itsCourse3, itsCookTime, itsPrepTime, itsServes,
              itsSource, itsNotes, itsInstructions, itsNumIngredients);
    copy->setNutrition(itsServingSize, itsCalories, itsCaloriesFromFat, itsTotalFat,
                       itsSaturatedFat, itsCholesterol, itsSodium, itsTotalCarbs, itsDietaryFiber,
                       itsSugars, itsProtein, itsVitaminA, itsVitaminC, itsCalcium, itsIron,
                       itsOtherNutrients);
    // The thumbnail is made from the photo text alone, so a thumbnail already made
    // from this text is the one a fresh decoding would give; decode only when none is.
    if (!itsThumb.isNull() || itsPhoto.isEmpty()) {
        copy->itsPhoto = itsPhoto;
        copy->itsThumb = itsThumb;
    } else {
        copy->addPicture(itsPhoto);
    }
    copy->setMainIngredient(itsMainIngredient);
    copy->setDailyCalories(itsDailyCalories);
    copy->setRating(itsRating);
    // Lines are cloned, not shared, so an edit in the copy cannot reach this recipe, and a gap
    // stays at the same slot. Writing the slots directly needs no changed() here, because the copy
    // has not built search texts yet.
    for (qint64 i = 0; i < std::min(itsNumIngredients, kMaxIngredients); ++i)
        if (itsIngredients[size_t(i)]) {
            copy->itsIngredients[size_t(i)] = itsIngredients[size_t(i)]->clone();
            copy->itsIngredients[size_t(i)]->markHeldByRecipe();
        }
    copy->itsChanged = true;
    return copy;
}

// The photo text is kept even when it cannot be decoded; the thumbnail is then null. A thumbnail
// is 36 by 36 whatever the picture's shape, so a 72 by 36 photo is squeezed to half its width.
// Pictures are not searched, hence no changed().
void recipeClass::addPicture(const QString &photo)
{
    itsPhoto = photo;
    const QImage picture = AppCore::convertStringToPicture(photo);
    if (picture.isNull())
        itsThumb = QImage();
    else
        itsThumb = picture.scaled(36, 36, Qt::IgnoreAspectRatio, Qt::SmoothTransformation)
                       .convertToFormat(QImage::Format_ARGB32);
    itsChanged = true;
}

void recipeClass::setNutrition(const QString &servingSize, const QString &calories,
                               const QString &caloriesFromFat, const QString &totalFat,
                               const QString &saturatedFat, const QString &cholesterol,
                               const QString &sodium, const QString &totalCarbs,
                               const QString &dietaryFiber, const QString &sugars,
                               const QString &protein, const QString &vitaminA,
                               const QString &vitaminC, const QString &calcium, const QString &iron,
                               const QString &otherNutrients)
{
    changed();
    itsServingSize = servingSize;
    itsCalories = calories;
    itsCaloriesFromFat = caloriesFromFat;
    itsTotalFat = totalFat;
    itsSaturatedFat = saturatedFat;
    itsCholesterol = cholesterol;
    itsSodium = sodium;
    itsTotalCarbs = totalCarbs;
    itsDietaryFiber = dietaryFiber;
    itsSugars = sugars;
    itsProtein = protein;
    itsVitaminA = vitaminA;
    itsVitaminC = vitaminC;
    itsCalcium = calcium;
    itsIron = iron;
    itsOtherNutrients = otherNutrients;
    itsChanged = true;
}

// Any non-empty text counts, even "0". The free text in itsOtherNutrients does not take part in
// the test.
bool recipeClass::containsNutritionalData() const
{
    for (const QString *field :
         {&itsServingSize, &itsCalories, &itsCaloriesFromFat, &itsTotalFat, &itsSaturatedFat,
          &itsCholesterol, &itsSodium, &itsTotalCarbs, &itsDietaryFiber, &itsSugars, &itsProtein,
          &itsVitaminA, &itsVitaminC, &itsCalcium, &itsIron})
        if (!field->isEmpty())
            return true;
    return false;
}

QString recipeClass::getMainIngredient() const
{
    // After clearIngredients the count is 0, so whatever index is still stored gives an empty name
    // here.
    if (itsMainIngredient < 0 || itsMainIngredient >= itsNumIngredients)
        return QString();
    const std::shared_ptr<ingredientClass> line = getIngredient(itsMainIngredient);
    if (!line)
        return QString();
    if (line->getIngredientType() == ingredientClass::Ingredient)
        return ingredientName(line->getName());
    // Lines of the other types have no dictionary name, so their own label stands for them.
    return line->getLabel();
}

void recipeClass::setMainIngredient(qint64 index)
{
    // An index equal to the count is accepted, which lets 0 be set on a recipe that has no lines;
    // getMainIngredient answers an empty name for it.
    if (index < 0 || index > itsNumIngredients)
        return;
    itsMainIngredient = index;
    itsChanged = true;
}

void recipeClass::setRating(qint64 rating)
{
    itsRating = rating;
    itsChanged = true;
}

// Convenient for a single recipe. A search over many recipes does better with one Keyword for all
// of them: the word is then folded once, and the table of dictionary matches can be built and
// reused.
bool recipeClass::containsKeyword(const QString &word) const
{
    if (word.isEmpty())
        return true;
    return containsKeyword(Keyword(word));
}

// Recipes need no rebuild for this, since their search texts hold rows and not names; only the
// count that editCount reports moves.
void recipeClass::contentChanged()
{
    gDictionaryChanges.fetch_add(1, std::memory_order_relaxed);
}

// A caller keeps the answer and compares it later: the parts only rise, so a different sum means
// that a recipe, a dictionary name or a held line may have changed.
quint64 recipeClass::editCount()
{
    return gRecipeEdits.load(std::memory_order_relaxed) + gDictionaryChanges.load(std::memory_order_relaxed)
        + ingredientClass::latestChangeStamp();
}

// Appends the text case-folded and in UTF-8, in one pass and without a temporary string. Texts and
// search words both go through here, so comparing plain bytes ignores letter case. For example
// U+00C9 folds to U+00E9 and is written as C3 A9.
void recipeClass::appendFolded(QByteArray &out, QStringView text)
{
    const char16_t *p = text.utf16();
    const qsizetype n = text.size();
    // Room for the worst case, then cut to what was written: an ASCII character takes
    // one byte, any other UTF-16 unit at most three (a surrogate pair four for two).
    qsizetype wide = 0;
    for (qsizetype i = 0; i < n; ++i)
        wide += p[i] >= 0x80;
    const qsizetype start = out.size();
    // For "A" followed by U+00E9, n is 2 and wide is 1: room for 4 bytes, of which 3 are used.
    out.resize(start + n + 2 * wide);
    // Taken after the resize, which may move the buffer.
    char *d = out.data() + start;
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = p[i];
        if (c < 0x80) {
            *d++ = char(c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c);
            continue;
        }
        // A pair is read as one character, and the ++i steps over its low half so that the loop
        // does not see it again.
        if (QChar::isHighSurrogate(c) && i + 1 < n && QChar::isLowSurrogate(p[i + 1]))
            c = QChar::surrogateToUcs4(char16_t(c), p[++i]);
        else if (QChar::isSurrogate(c))
            c = QChar::ReplacementCharacter; // as QString::toUtf8 writes a lone half
        c = QChar::toCaseFolded(c);
        if (c < 0x80) { // a few letters fold into ASCII (the long s into s, the Kelvin sign into k)
            *d++ = char(c);
        } else if (c < 0x800) {
            *d++ = char(0xC0 | (c >> 6));
            *d++ = char(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            *d++ = char(0xE0 | (c >> 12));
            *d++ = char(0x80 | ((c >> 6) & 0x3F));
            *d++ = char(0x80 | (c & 0x3F));
        } else {
            *d++ = char(0xF0 | (c >> 18));
            *d++ = char(0x80 | ((c >> 12) & 0x3F));
            *d++ = char(0x80 | ((c >> 6) & 0x3F));
            *d++ = char(0x80 | (c & 0x3F));
        }
    }
    out.truncate(d - out.constData());
}

QByteArray recipeClass::foldedBytes(QStringView text)
{
    QByteArray out;
    out.reserve(text.size() + 8);
    appendFolded(out, text);
    return out;
}

// Gathers the recipe's own texts in one byte string and the dictionary rows of its ingredient
// lines beside it. Keeping rows instead of names means that renaming an entry leaves these texts
// valid.
recipeClass::SearchTexts recipeClass::makeSearchTexts() const
{
    SearchTexts made;
    // Read first: a line changed after this is caught by its stamp.
    made.lineStamp = ingredientClass::latestChangeStamp();
    const QString *const fields[] = {
        &itsTitle, &itsSource, &itsServes, &itsCookTime, &itsPrepTime, &itsCourse1, &itsCourse2,
        &itsCourse3, &itsNotes, &itsInstructions, &itsServingSize, &itsCalories, &itsCaloriesFromFat,
        &itsTotalFat, &itsSaturatedFat, &itsCholesterol, &itsSodium, &itsTotalCarbs, &itsDietaryFiber,
        &itsSugars, &itsProtein, &itsVitaminA, &itsVitaminC, &itsCalcium, &itsIron, &itsOtherNutrients};
    const qint64 count = std::clamp<qint64>(itsNumIngredients, 0, kMaxIngredients);
    qsizetype length = 0;
    for (const QString *field : fields)
        length += field->size() + 1;
    for (qint64 i = 0; i < count; ++i)
        if (const auto &line = itsIngredients[size_t(i)])
            length += line->getLabel().size() + line->getQty().size() + 2;
    // The length counts UTF-16 units and separators; the extra eighth leaves room for characters
    // that take more than one byte, and the string still grows if that is too little.
    made.text.reserve(length + length / 8);

    // Every text ends with a NUL, so that a word never matches across two of them
    // (search words never hold a NUL).
    for (const QString *field : fields) {
        appendFolded(made.text, *field);
        made.text.append('\0');
    }
    // A row that no int holds stands for no entry (the dictionaries are never that long).
    const auto row = [](qint64 value) {
        // A plain cast would wrap: row 4294967301 would become row 5 and match a wrong name. The
        // -1 given instead is no row of any dictionary.
        return value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max()
            ? qint32(value)
            : qint32(-1);
    };
    for (qint64 i = 0; i < count; ++i) {
        const std::shared_ptr<ingredientClass> &line = itsIngredients[size_t(i)];
        if (!line)
            continue;
        appendFolded(made.text, line->getLabel());
        made.text.append('\0');
        appendFolded(made.text, line->getQty());
        made.text.append('\0');
        // Only ingredient lines name dictionary entries; the rows of a label or a
        // recipe line mean nothing.
        if (line->getIngredientType() == ingredientClass::Ingredient)
            made.lines.push_back({row(line->getName()), row(line->getMeasure()), row(line->getPrep())});
    }
    return made;
}

void recipeClass::takeSearchTexts(SearchTexts texts) const
{
    m_search = std::move(texts);
    // The stamp was read before the texts were gathered, not now, so a line edited in between
    // still counts as newer at the next check.
    m_linesCheckedAt = m_search.lineStamp;
    m_searchReady = true;
}

// Reuses the texts when it can. Suppose they were made at stamp 40 and a line of another recipe
// then moves the latest stamp to 41: the walk finds none of this recipe's lines above 40, so the
// texts stay. Had one of its own lines been stamped 41, they would be made again.
void recipeClass::ensureSearchTexts() const
{
    if (m_searchReady) {
        const quint64 latest = ingredientClass::latestChangeStamp();
        if (latest == m_linesCheckedAt)
            return;
        // Some held line changed somewhere since this recipe last looked: one of its own?
        bool changedLine = false;
        for (qint64 i = 0; i < std::min(itsNumIngredients, kMaxIngredients) && !changedLine; ++i)
            if (const auto &line = itsIngredients[size_t(i)])
                changedLine = line->changeStamp() > m_linesCheckedAt;
        if (!changedLine) {
            // Remembering the newer stamp spares the next search the walk over the lines, until
            // some line changes again.
            m_linesCheckedAt = latest;
            return;
        }
    }
    takeSearchTexts(makeSearchTexts());
}

// --- Search words ------------------------------------------------------------------------

namespace {

// The values index Entries::rows, and DictionaryCount, kept last, is the size of that array. The
// switches below treat Preparations as their default case.
enum Dictionary { Ingredients, Measurements, Preparations, DictionaryCount };

// A dictionary that is not loaded counts 0 entries, so its table is empty and its rows match no
// word.
qint64 entryCount(int dictionary)
{
    switch (dictionary) {
    case Ingredients:
        return globals::theIngredients ? globals::theIngredients->ingredientCount() : 0;
    case Measurements:
        return globals::theMeasurements ? globals::theMeasurements->measurementCount() : 0;
    default:
        return globals::thePreparations ? globals::thePreparations->preparationCount() : 0;
    }
}

// The name a line shows for a dictionary row, as the search reads it: the unit in its
// singular form; an ingredient deleted from its dictionary as the marker.
QString entryName(int dictionary, qint32 row)
{
    switch (dictionary) {
    case Ingredients:
        return ingredientName(row);
    case Measurements:
        return globals::theMeasurements ? globals::theMeasurements->getMeasure(row, QStringLiteral("1")) : QString();
    default:
        return globals::thePreparations ? globals::thePreparations->getPrep(row) : QString();
    }
}

// Recipes tested with one word before its dictionary entries are looked up all at once:
// a word tested against a single recipe looks up that recipe's few names instead.
constexpr int kLinesBeforeEntries = 16;

} // namespace

struct recipeClass::Keyword::Entries
{
    // Per dictionary, whether each row's name holds the word.
    std::vector<bool> rows[DictionaryCount];
    // Row -2 cannot index a vector, so the answer for the deleted marker is kept apart.
    bool deletedMarker = false;
};

recipeClass::Keyword::Keyword(const QString &word)
    : m_folded(word.toCaseFolded())
    , m_bytes(foldedBytes(word))
{
}

// Defined here, below Entries, because a unique_ptr needs the complete type to destroy what it
// owns.
recipeClass::Keyword::~Keyword() = default;
recipeClass::Keyword::Keyword(Keyword &&) noexcept = default;
recipeClass::Keyword &recipeClass::Keyword::operator=(Keyword &&) noexcept = default;

bool recipeClass::Keyword::inText(QByteArrayView text) const
{
    return ByteSearch::contains(text, m_bytes);
}

// Tells whether the name behind a row holds the word. The count goes up before the rows are
// tested, so the first 15 recipes look up their own names and the 16th builds the table for all
// dictionaries, after which an answer is one bit.
bool recipeClass::Keyword::namesEntry(int dictionary, qint32 row) const
{
    if (!m_entries) {
        if (m_linesTested < kLinesBeforeEntries)
            return inText(foldedBytes(entryName(dictionary, row)));
        // The table is a snapshot: names changed after this are not seen by this Keyword, so a
        // search that follows a dictionary change needs a new one.
        m_entries = std::make_unique<Entries>();
        QByteArray name;
        for (int d = 0; d < DictionaryCount; ++d) {
            std::vector<bool> &rows = m_entries->rows[d];
            rows.resize(size_t(entryCount(d)));
            for (size_t r = 0; r < rows.size(); ++r) {
                name.clear();
                appendFolded(name, entryName(d, qint32(r)));
                rows[r] = inText(name);
            }
        }
        m_entries->deletedMarker = inText(foldedBytes(ingredientName(-2)));
    }
    if (dictionary == Ingredients && row == -2)
        return m_entries->deletedMarker;
    const std::vector<bool> &rows = m_entries->rows[dictionary];
    // Row -1, or a row added after the table was built, falls outside it and matches nothing.
    return row >= 0 && size_t(row) < rows.size() && rows[size_t(row)];
}

bool recipeClass::containsKeyword(const Keyword &word) const
{
    if (word.isEmpty())
        return true;
    ensureSearchTexts();
    // The recipe's own texts come first: a match there avoids the dictionaries altogether.
    if (word.inText(m_search.text))
        return true;
    if (m_search.lines.empty())
        return false;
    // Counts recipes, not lines, and only those whose own texts did not hold the word and which
    // have ingredient lines.
    ++word.m_linesTested;
    for (const SearchTexts::LineRows &line : m_search.lines) {
        if (word.namesEntry(Ingredients, line.ingredient) || word.namesEntry(Measurements, line.measure)
            || word.namesEntry(Preparations, line.prep))
            return true;
    }
    return false;
}

// An empty course or "All" lets any recipe through. Otherwise part of a name is enough: "bread"
// finds a recipe filed under "Quick Breads".
bool recipeClass::containsCourse(const QString &course) const
{
    if (course.isEmpty() || course.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0)
        return true;
    return has(itsCourse1, course) || has(itsCourse2, course) || has(itsCourse3, course);
}

// Tells whether the instructions mention the recipe's ingredients. A text that holds "ingredient"
// together with a word such as "all" or "remaining", anywhere and in any order, is taken to cover
// them all without looking at the lines.
bool recipeClass::checkInstructions() const
{
    const QString &text = itsInstructions;
    if (has(text, QStringLiteral("ingredient"))
        && (has(text, QStringLiteral("all")) || has(text, QStringLiteral("remaining"))
            || has(text, QStringLiteral("remainder")) || has(text, QStringLiteral("rest"))))
        return true;

    bool result = true;
    for (qint64 i = 0; i < std::min(itsNumIngredients, kMaxIngredients); ++i) {
        const std::shared_ptr<ingredientClass> &line = itsIngredients[size_t(i)];
        if (!line || line->getIngredientType() != ingredientClass::Ingredient)
            continue;
        const QString name = ingredientName(line->getName());
        if (name.isEmpty())
            continue;
        bool passes;
        if (!name.contains(QLatin1Char(' '))) {
            passes = has(text, name);
        } else {
            // At least half of the words must occur. "brown sugar" passes on "sugar" alone (+1 -1
            // = 0), while "fresh lemon juice" with only "juice" in the text gives -1 and fails.
            qint64 tally = 0;
            for (const QString &w : name.split(QLatin1Char(' ')))
                tally += has(text, w) ? 1 : -1;
            passes = tally >= 0;
        }
        if (!passes)
            result = false;
    }
    return result;
}

bool recipeClass::recipeAmountShown(const QString &qty)
{
    // A number the amount rule cannot place ("-1", "1/0") is shown as written, as every
    // other output shows it, never taken for the 1 or the 0 it would read as.
    const RecipeScaling::AmountParts parts = RecipeScaling::amountParts(qty);
    if (parts.hasNumber() && !parts.placed)
        return true;
    const double value = AppCore::fractionToDecimal(qty);
    // An amount of exactly 0 or 1 is left out; one that reads as 0.5 or 2 is shown. Both limits
    // are exact in a double, so comparing without a tolerance works.
    return value != 0.0 && value != 1.0;
}

QString recipeClass::usedRecipeAmount(const QString &qty)
{
    return recipeAmountShown(qty) ? qty : QString();
}


// Codes count from 1: code 1 is the first built-in course, at position 0. Code 0, a negative code
// or one past the list gives an empty name.
QString recipeClass::originalCourse2String(qint64 code)
{
    const QStringList &names = courseClass::builtInCourses();
    if (code >= 1 && code <= names.size())
        return names.at(code - 1);
    return QString();
}
