// The book-file blocks of a recipe: the writer and the readers of versions 1.2, 1.3
// and 1.4. They belong to the book layer, which alone knows the file format; the
// record declares them so that they can work on its fields directly.

#include "model/recipeClass.h"

#include "AppBook.h"
#include "BlockFields.h"
#include "recipeList.h"
#include "thumbnailMaker.h"

#include "model/AppCore.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"

#include <QIODevice>
#include <QTextStream>

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using BlockFields::courseValue;
using BlockFields::ingredientRow;
using BlockFields::integerOf;
using BlockFields::lines;
using BlockFields::measureRow;
using BlockFields::oneLine;
using BlockFields::prepRow;
using BlockFields::uniqueTitle;

constexpr qint64 kEndOfBook = recipeList::kEndOfBook;
constexpr qint64 kCorrupt = recipeList::kCorrupt;
constexpr qint64 kTopRating = 6; // five stars

// Keys and tags are compared ignoring letter case, hundreds of thousands of times in a
// big book; plain ASCII is settled here, anything else by Qt.
bool same(QStringView a, QStringView b)
{
    // Qt folds letter case one UTF-16 unit for one, so texts of two lengths never match:
    // the value "normal" is told from "label" without folding either.
    if (a.size() != b.size())
        return false;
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

// A recipe block put together as UTF-8. A full book is half a million short pieces;
// copying them one by one into a UTF-16 text and then through QTextStream cost more
// than the rest of the save together. The room is kept from block to block (a book
// is thousands of blocks, each a few kilobytes, a photo's many more).
class blockText
{
public:
    blockText()
    {
        m_bytes.swap(kept());
        m_bytes.resize(m_bytes.capacity() > 0 ? m_bytes.capacity() : 16384);
        m_at = m_bytes.data();
        m_end = m_at + m_bytes.size();
    }
    ~blockText()
    {
        // Given back empty but with its room, for the next block.
        m_bytes.resize(0);
        kept().swap(m_bytes);
    }
    blockText(const blockText &) = delete;
    blockText &operator=(const blockText &) = delete;

    template<size_t N>
    void literal(const char (&text)[N])
    {
        ensure(N - 1);
        std::memcpy(m_at, text, N - 1);
        m_at += N - 1;
    }

    void text(QStringView value)
    {
        ensure(value.size());
        const char16_t *d = value.utf16();
        const qsizetype n = value.size();
        qsizetype i = 0;
#if defined(__SSE2__)
        // Plain ASCII, sixteen characters at a time: photos alone are most of a book.
        const __m128i high = _mm_set1_epi16(qint16(0xFF80));
        const __m128i zero = _mm_setzero_si128();
        for (; i + 16 <= n; i += 16) {
            const __m128i a = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i));
            const __m128i b = _mm_loadu_si128(reinterpret_cast<const __m128i *>(d + i + 8));
            const __m128i wide = _mm_or_si128(_mm_and_si128(a, high), _mm_and_si128(b, high));
            if (_mm_movemask_epi8(_mm_cmpeq_epi16(wide, zero)) != 0xFFFF)
                break;
            _mm_storeu_si128(reinterpret_cast<__m128i *>(m_at), _mm_packus_epi16(a, b));
            m_at += 16;
        }
#endif
        for (; i < n; ++i) {
            if (d[i] >= 0x80) {
                // Not plain ASCII: Qt's encoder handles the rest of the value.
                const QByteArray rest = value.sliced(i).toUtf8();
                ensure(rest.size());
                std::memcpy(m_at, rest.constData(), size_t(rest.size()));
                m_at += rest.size();
                return;
            }
            *m_at++ = char(d[i]);
        }
    }

    QByteArrayView bytes() const { return QByteArrayView(m_bytes.constData(), m_at - m_bytes.constData()); }

private:
    static QByteArray &kept()
    {
        thread_local QByteArray room;
        return room;
    }
    void ensure(qsizetype extra)
    {
        if (m_end - m_at < extra)
            grow(extra);
    }
    void grow(qsizetype extra)
    {
        const qsizetype used = m_at - m_bytes.data();
        m_bytes.resize(std::max(m_bytes.size() * 2, used + extra + 4096));
        m_at = m_bytes.data() + used;
        m_end = m_bytes.data() + m_bytes.size();
    }

    QByteArray m_bytes;
    char *m_at = nullptr;
    char *m_end = nullptr;
};

// A value as the format allows it (AppBook::bookValue); nearly every value is one as
// it stands and is not copied.
void appendValue(blockText &block, const QString &value)
{
    static const QString tag = QStringLiteral("</string>");
    // Almost no value holds a "<" at all; looking for one is far quicker than looking
    // for the tag in any letter case.
    if (value.size() < tag.size() || !value.contains(QLatin1Char('<'))
        || !value.contains(tag, Qt::CaseInsensitive)) {
        block.text(value);
        return;
    }
    block.text(AppBook::bookValue(value));
}

// "  <key>name</key> <string>value</string>": the first group of a block has one blank
// between the tags, every other pair none.
template<size_t N>
void writePair(blockText &block, const char (&key)[N], const QString &value, bool spaced = false)
{
    block.literal("  <key>");
    block.literal(key);
    if (spaced)
        block.literal("</key> <string>");
    else
        block.literal("</key><string>");
    appendValue(block, value);
    block.literal("</string>\n");
}

template<size_t N>
void writePair(blockText &block, const char (&key)[N], qint64 value, bool spaced = false)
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

// The singular and plural of a unit. Working them out reads the amounts "1" and "2"
// as numbers each time, so while a whole book is written (nothing changes the
// dictionary meanwhile) each unit's forms are worked out once.
const std::pair<QString, QString> &measureNames(qint64 row)
{
    static const std::pair<QString, QString> none;
    static std::vector<std::pair<QString, QString>> forms;
    static std::vector<bool> known;
    static quint64 number = 0;
    if (row < 0 || !globals::theMeasurements)
        return none;
    const bool saving = recipeList::savingNumber() != 0;
    if (!saving || number != recipeList::savingNumber()) {
        forms.clear();
        known.clear();
        number = recipeList::savingNumber();
    }
    if (size_t(row) >= known.size()) {
        known.resize(size_t(row) + 1, false);
        forms.resize(size_t(row) + 1);
    }
    if (!saving || !known[size_t(row)]) {
        forms[size_t(row)] = {globals::theMeasurements->getMeasure(row, QStringLiteral("1")),
                              globals::theMeasurements->getMeasure(row, QStringLiteral("2"))};
        known[size_t(row)] = saving;
    }
    return forms[size_t(row)];
}

QString prepName(qint64 row)
{
    if (row < 0 || !globals::thePreparations)
        return QString();
    return globals::thePreparations->getPrep(row);
}

// --- Reading ---------------------------------------------------------------------------

// One block being read: the stream and the pair last read. Keys and values are views
// into line buffers of the reader; a value is copied only when the recipe keeps it.
struct blockReader
{
    static constexpr int kBuffers = 5;

    // The buffers' room is kept from block to block (a book is thousands of blocks):
    // each block would otherwise grow five strings afresh, line by line. A reader that
    // runs while another one is reading gets buffers of its own.
    explicit blockReader(QTextStream &stream)
        : in(stream)
    {
        for (int i = 0; i < kBuffers; ++i)
            buffers[i].swap(kept()[i]);
    }
    ~blockReader()
    {
        // The room of a value far longer than a line (a big photo) is given back.
        constexpr qsizetype kLongestKept = 64 * 1024;
        for (int i = 0; i < kBuffers; ++i) {
            if (buffers[i].capacity() > kLongestKept)
                buffers[i] = QString();
            kept()[i].swap(buffers[i]);
        }
    }
    blockReader(const blockReader &) = delete;
    blockReader &operator=(const blockReader &) = delete;

    static QString *kept()
    {
        thread_local QString room[kBuffers];
        return room;
    }

    QTextStream &in;
    QString buffers[kBuffers];
    QStringView key;
    QStringView value;
    qint64 status = 0;

    // Reads a pair into one of the buffers (a view read before into another buffer
    // stays valid).
    void pair(int buffer = 0) { status = AppBook::readKeyStringPair(in, buffers[buffer], key, value); }

    // Reads a pair that must carry this key.
    bool checked(QStringView expected)
    {
        pair();
        return status == 0 && same(key, expected);
    }

    // Passes over blank lines to the line that opens a block.
    qint64 opening()
    {
        QString &line = buffers[0];
        AppBook::readLine(in, line);
        while (QStringView(line).trimmed().isEmpty() && !AppBook::atEnd(in))
            AppBook::readLine(in, line);
        if (AppBook::streamError(in) != 0)
            return kCorrupt;
        const QStringView first = QStringView(line).trimmed();
        if (same(first, u"</plist>"))
            return kEndOfBook;
        if (!same(first, u"<recipe>"))
            return kCorrupt;
        return 0;
    }

    // Whether the pair last read is a line that closes or opens a block, or closes the
    // book: it stands outside the block being read.
    bool outsideBlock() const
    {
        if (!key.isEmpty())
            return false;
        return same(value, u"</recipe>") || same(value, u"<recipe>") || same(value, u"</plist>");
    }

    // Reads a pair inside an ingredient entry; false when it stands outside the block.
    bool entryPair(int buffer = 0)
    {
        pair(buffer);
        return !outsideBlock();
    }
};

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

    blockText block;
    block.literal("<recipe>\n");
    writePair(block, "recipe title", itsTitle, true);
    writePair(block, "course", itsCourse1, true);
    writePair(block, "course", itsCourse2, true);
    writePair(block, "course", itsCourse3, true);
    writePair(block, "cook time", itsCookTime, true);
    writePair(block, "prep time", itsPrepTime, true);
    writePair(block, "serves", itsServes, true);
    writePair(block, "source", itsSource, true);
    writePair(block, "num ingredients", count, true);
    block.literal("  <key>ingredients</key>\n");
    for (qint64 i = 0; i < count; ++i) {
        const ingredientClass &line = *lines[size_t(i)];
        switch (line.getIngredientType()) {
        case ingredientClass::Recipe:
            block.literal("  <key>ingredient type</key><string>recipe</string>\n");
            writePair(block, "qty", line.getQty());
            writePair(block, "recipe name", line.getLabel());
            break;
        case ingredientClass::Label:
            block.literal("  <key>ingredient type</key><string>label</string>\n");
            writePair(block, "label name", line.getLabel());
            break;
        default:
            block.literal("  <key>ingredient type</key><string>normal</string>\n");
            writePair(block, "qty", line.getQty());
            const auto &unit = measureNames(line.getMeasure());
            writePair(block, "singular measure", unit.first);
            writePair(block, "plural measure", unit.second);
            writePair(block, "ingredient name", ingredientName(line.getName()));
            writePair(block, "prep", prepName(line.getPrep()));
            break;
        }
    }
    writePair(block, "main ingredient", itsMainIngredient);
    writePair(block, "notes", itsNotes);
    writePair(block, "instructions", itsInstructions);
    writePair(block, "daily calories", itsDailyCalories);
    writePair(block, "serving size", itsServingSize);
    writePair(block, "calories", itsCalories);
    writePair(block, "calories from fat", itsCaloriesFromFat);
    writePair(block, "total fat", itsTotalFat);
    writePair(block, "saturated fat", itsSaturatedFat);
    writePair(block, "cholesterol", itsCholesterol);
    writePair(block, "sodium", itsSodium);
    writePair(block, "total carbs", itsTotalCarbs);
    writePair(block, "dietary fiber", itsDietaryFiber);
    writePair(block, "sugars", itsSugars);
    writePair(block, "protein", itsProtein);
    writePair(block, "vitamin a", itsVitaminA);
    writePair(block, "vitamin c", itsVitaminC);
    writePair(block, "calcium", itsCalcium);
    writePair(block, "iron", itsIron);
    writePair(block, "other nutrients", itsOtherNutrients);
    writePair(block, "rating", itsRating);
    if (!itsPhoto.isEmpty())
        writePair(block, "photo", itsPhoto);
    block.literal("</recipe>\n\n");
    const QByteArrayView bytes = block.bytes();
    // A stream that writes UTF-8 to a device gets the bytes as they are (after what it
    // holds itself); any other stream gets them as text.
    if (out.device() && out.encoding() == QStringConverter::Utf8) {
        out.flush();
        if (out.device()->write(bytes.data(), bytes.size()) != bytes.size())
            out.setStatus(QTextStream::WriteFailed);
    } else {
        out << QString::fromUtf8(bytes);
    }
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
    r.itsTitle = uniqueTitle(b.value.toString());

    QString *courses[] = {&r.itsCourse1, &r.itsCourse2, &r.itsCourse3};
    for (QString *course : courses) {
        if (!b.checked(u"course"))
            return kCorrupt;
        *course = courseValue(b.value);
    }

    if (!b.checked(u"cook time"))
        return kCorrupt;
    r.itsCookTime = oneLine(b.value);
    if (v13) {
        if (!b.checked(u"prep time"))
            return kCorrupt;
        r.itsPrepTime = oneLine(b.value);
    }
    if (!b.checked(u"serves"))
        return kCorrupt;
    r.itsServes = oneLine(b.value);
    if (!b.checked(u"source"))
        return kCorrupt;
    r.itsSource = oneLine(b.value);

    if (!b.checked(u"num ingredients"))
        return kCorrupt;
    const qint64 entries = integerOf(b.value);
    AppBook::readLine(in, b.buffers[0]);
    if (!same(QStringView(b.buffers[0]).trimmed(), u"<key>ingredients</key>"))
        return kCorrupt;

    // The count only bounds the entries. Books written before the count matched the
    // entries announce one entry more than they hold; the pair after the entries then
    // stands where an entry should begin, and ends them wherever it stands. No entry
    // reaches beyond the block: a count far above the entries, with an entry short of a
    // pair, would otherwise walk over the end of the block and take the recipes after
    // it for entries of this one.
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
        if (b.outsideBlock())
            return kCorrupt;
        if (b.status != 0 || !same(b.key, u"ingredient type"))
            continue;
        // Entries beyond the recipe's room are read and dropped.
        const bool room = r.itsNumIngredients < recipeClass::kMaxIngredients;
        if (!room)
            BlockFields::noteLinesDropped();
        if (same(b.value, u"recipe")) {
            if (!b.entryPair())
                return kCorrupt;
            const QString qty = oneLine(b.value);
            if (!b.entryPair())
                return kCorrupt;
            if (room)
                r.addRecipe(oneLine(b.value), qty);
        } else if (same(b.value, u"label")) {
            if (!b.entryPair())
                return kCorrupt;
            if (room)
                r.addLabel(oneLine(b.value), QString());
        } else {
            // The quantity is kept; the names are only looked up, each read into a
            // buffer of its own.
            if (!b.entryPair())
                return kCorrupt;
            const QString qty = oneLine(b.value);
            QStringView names[4]; // singular and plural unit, ingredient, preparation
            for (int n = 0; n < 4; ++n) {
                if (!b.entryPair(n + 1))
                    return kCorrupt;
                names[n] = b.value;
            }
            if (room) {
                const qint64 ingredient = ingredientRow(names[2]);
                const qint64 measure = measureRow(names[0], names[1]);
                const qint64 prep = prepRow(names[3]);
                r.addIngredient(ingredient, qty, measure, prep);
            }
        }
    }
    if (AppBook::streamError(in) != 0)
        return kCorrupt;

    if (v13) {
        if (!afterEntriesRead && !b.checked(u"main ingredient"))
            return kCorrupt;
        // A file can hold any number: an index within the lines names a line, the index
        // one past the last line (and anything beyond it) means no main ingredient, as
        // the editor stores it.
        r.itsMainIngredient = AppCore::pin(integerOf(b.value), 0, r.itsNumIngredients);
        afterEntriesRead = false;
    }
    if (!afterEntriesRead && !b.checked(u"notes"))
        return kCorrupt;
    r.itsNotes = lines(b.value);
    if (!b.checked(u"instructions"))
        return kCorrupt;
    r.itsInstructions = lines(b.value);

    if (v13 && r.readNutritionalInformation(in) != 0)
        return kCorrupt;
    if (v14) {
        if (!b.checked(u"rating"))
            return kCorrupt;
        r.itsRating = AppCore::pin(integerOf(b.value), 0, kTopRating);
    }

    b.pair();
    if (b.status == 0 && same(b.key, u"photo")) {
        r.itsPhoto = b.value.toString();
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
    static QString buffer;
    QStringView key, value;
    for (size_t row = 0; row < std::size(keys); ++row) {
        if (AppBook::readKeyStringPair(in, buffer, key, value) != 0 || !same(key, QStringView(keys[row])))
            return kCorrupt;
        if (row == 0)
            itsDailyCalories = integerOf(value);
        else if (texts[row] == &itsOtherNutrients)
            *texts[row] = BlockFields::lines(value);
        else
            *texts[row] = BlockFields::oneLine(value);
    }
    return 0;
}
