// The values of recipe blocks as every block reader takes them (see BlockFields.h).

#include "BlockFields.h"

#include "AppBook.h"
#include "recipeList.h"

#include "model/AppCore.h"
#include "model/ControlCharacters.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"

#include <vector>
#include <utility>

namespace {

recipeList *titleBook()
{
    if (recipeList *filling = recipeList::bookBeingFilled())
        return filling;
    return globals::theRecipes.get();
}

// While a book is filled, the same few hundred names come back thousands of times.
// Only the reader adds to the dictionaries then, and it adds a name only when the
// dictionary does not know it, so a row found for a name stays that name's row until
// the filling ends: the rows found are remembered for its length.
//
// The memory is asked some fifty thousand times while a big book is read, between
// reads that pass tens of megabytes through the processor's caches. It is kept small
// and in one piece so that an answer costs few trips to memory: a table of slots that
// hold each name's hash, and the names' letters side by side in one text.
class rowMemory
{
public:
    template<typename Lookup>
    qint64 row(QStringView name, Lookup lookup)
    {
        const bool filling = recipeList::bookBeingFilled() != nullptr;
        if (!filling)
            return lookup();
        if (m_number != recipeList::fillingNumber()) {
            clear();
            m_number = recipeList::fillingNumber();
        }
        const quint64 hash = hashOf(name);
        const size_t mask = m_slots.size() - 1;
        size_t at = size_t(hash) & mask;
        for (; m_slots[at].length >= 0; at = (at + 1) & mask) {
            const slot &s = m_slots[at];
            if (s.hash == hash && s.length == name.size()
                && QStringView(m_letters).sliced(s.start, s.length) == name)
                return s.row;
        }
        const qint64 found = lookup();
        m_slots[at] = {hash, m_letters.size(), name.size(), found};
        m_letters += name;
        if (++m_used * 2 > m_slots.size())
            grow();
        return found;
    }

private:
    struct slot
    {
        quint64 hash = 0;
        qsizetype start = 0;
        qsizetype length = -1; // -1: free
        qint64 row = 0;
    };

    // Names are short; a plain FNV-1a costs a fraction of Qt's keyed string hash.
    static quint64 hashOf(QStringView text)
    {
        quint64 h = 14695981039346656037ull;
        const char16_t *d = text.utf16();
        for (qsizetype i = 0; i < text.size(); ++i) {
            h ^= d[i];
            h *= 1099511628211ull;
        }
        return h;
    }

    void clear()
    {
        m_slots.assign(kFirstSlots, slot());
        m_letters.clear();
        m_used = 0;
    }

    void grow()
    {
        std::vector<slot> old(m_slots.size() * 2);
        old.swap(m_slots);
        const size_t mask = m_slots.size() - 1;
        for (const slot &s : old) {
            if (s.length < 0)
                continue;
            size_t at = size_t(s.hash) & mask;
            while (m_slots[at].length >= 0)
                at = (at + 1) & mask;
            m_slots[at] = s;
        }
    }

    static constexpr size_t kFirstSlots = 512; // a power of two
    std::vector<slot> m_slots = std::vector<slot>(kFirstSlots);
    QString m_letters;
    size_t m_used = 0;
    quint64 m_number = 0;
};

BlockFields::sharedChanges *gHeld = nullptr;

// Whether a name missing from its dictionary may be added now; when changes are held
// back, the read is told that it met one.
bool mayAdd()
{
    if (!gHeld)
        return true;
    gHeld->unknownName = true;
    return false;
}

// The row of a name in the ingredient or preparation dictionary, added when missing.
template<typename Dictionary>
qint64 findOrAdd(Dictionary &dictionary, QStringView name)
{
    const QString text = name.toString();
    qint64 row = dictionary.contains(text);
    if (row == -1 && mayAdd()) {
        dictionary.add(text);
        row = dictionary.contains(text);
    }
    return row;
}

// A name read from a file, on one line (BlockFields::oneLine): the text itself when it
// holds no word processor's line break (as nearly every name does, and then nothing is
// copied), else its copy with blanks.
struct OneLineView
{
    explicit OneLineView(QStringView text)
        : view(text)
    {
        if (ControlCharacters::firstLineBreak(text, ControlCharacters::FileLineEnds::Kept) < text.size()) {
            kept = BlockFields::oneLine(text);
            view = kept;
        }
    }
    OneLineView(const OneLineView &) = delete;
    OneLineView &operator=(const OneLineView &) = delete;

    QString kept;
    QStringView view;
};

} // namespace

namespace BlockFields {

void sharedChanges::apply() const
{
    for (const QString &name : courses)
        addCourse(name);
    if (windowBounds)
        windowBounds();
}

sharedChanges *heldChanges()
{
    return gHeld;
}

holdChanges::holdChanges(sharedChanges &changes)
    : m_previous(gHeld)
{
    gHeld = &changes;
}

holdChanges::~holdChanges()
{
    gHeld = m_previous;
}

namespace {
bool gLinesDropped = false;
bool gReadOutOfStep = false;
}

void noteReadOutOfStep()
{
    gReadOutOfStep = true;
}

bool takeReadOutOfStep()
{
    return std::exchange(gReadOutOfStep, false);
}

void noteLinesDropped()
{
    gLinesDropped = true;
}

bool takeLinesDropped()
{
    return std::exchange(gLinesDropped, false);
}

void addCourse(const QString &name)
{
    if (gHeld) {
        if (!gHeld->coursesKept.contains(name)) {
            gHeld->coursesKept.insert(name);
            gHeld->courses << name;
        }
        return;
    }
    if (globals::theCourses)
        globals::theCourses->add(name);
}

QString oneLine(QStringView value)
{
    return ControlCharacters::withBlanksForLineBreaks(value.toString(), ControlCharacters::FileLineEnds::Kept);
}

QString lines(QStringView value)
{
    return ControlCharacters::withLineFeeds(value.toString());
}

QString uniqueTitle(const QString &text)
{
    const QString title = oneLine(text);
    recipeList *book = titleBook();
    if (!book || book->findRecipe(title) < 0)
        return title;
    return AppBook::getUniqueRecipeName(title, *book);
}

QString courseValue(QStringView value)
{
    QString course = oneLine(value);
    if (AppCore::isDecimalNumber(course))
        course = recipeClass::originalCourse2String(AppCore::toInteger(AppCore::leadingNumber(course)));
    addCourse(course);
    return course;
}

qint64 integerOf(QStringView value)
{
    // Nearly every such value is a few plain digits (a count, a rating, calories): read
    // at once. Up to 15 digits the number is the one a double holds exactly, as the
    // general reading below gives it.
    if (!value.isEmpty() && value.size() <= 15) {
        qint64 number = 0;
        qsizetype i = 0;
        for (; i < value.size(); ++i) {
            const char16_t c = value.utf16()[i];
            if (c < u'0' || c > u'9')
                break;
            number = number * 10 + (c - u'0');
        }
        if (i == value.size())
            return number;
    }
    return AppCore::toInteger(AppCore::leadingNumber(value.toString()));
}

qint64 ingredientRow(QStringView text)
{
    static rowMemory memory;
    const OneLineView name(text);
    if (name.view.isEmpty() || !globals::theIngredients)
        return -1;
    return memory.row(name.view, [&] { return findOrAdd(*globals::theIngredients, name.view); });
}

qint64 measureRow(QStringView singularText, QStringView pluralText)
{
    static rowMemory memory;
    const OneLineView oneSingular(singularText);
    const OneLineView onePlural(pluralText);
    const QStringView singular = oneSingular.view;
    const QStringView plural = onePlural.view;
    if ((singular.isEmpty() && plural.isEmpty()) || !globals::theMeasurements)
        return -1;
    // The name is copied only when the dictionary is asked: nearly every line of a book
    // finds its unit in the memory of the rows found.
    const QStringView shown = singular.isEmpty() ? plural : singular;
    const auto lookup = [&] {
        const QString name = shown.toString();
        qint64 row = globals::theMeasurements->contains(name);
        if (row == -1 && mayAdd()) {
            globals::theMeasurements->add(singular.toString(), plural.toString());
            row = globals::theMeasurements->contains(name);
        }
        return row;
    };
    // A plural without a singular is remembered apart from a singular of the same text.
    if (singular.isEmpty()) {
        QString key(u'\t');
        key += shown;
        return memory.row(key, lookup);
    }
    return memory.row(singular, lookup);
}

qint64 prepRow(QStringView text)
{
    static rowMemory memory;
    const OneLineView name(text);
    if (name.view.isEmpty() || !globals::thePreparations)
        return -1;
    return memory.row(name.view, [&] { return findOrAdd(*globals::thePreparations, name.view); });
}

namespace {
qint64 within(qint64 row, qint64 count)
{
    return row >= 0 && row < count ? row : -1;
}
}

qint64 knownIngredientRow(qint64 row)
{
    if (row == -2)
        return row;
    return within(row, globals::theIngredients ? globals::theIngredients->ingredientCount() : 0);
}

qint64 knownMeasureRow(qint64 row)
{
    return within(row, globals::theMeasurements ? globals::theMeasurements->measurementCount() : 0);
}

qint64 knownPrepRow(qint64 row)
{
    return within(row, globals::thePreparations ? globals::thePreparations->preparationCount() : 0);
}

} // namespace BlockFields
