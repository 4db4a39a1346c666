// The readers of older recipe data: the recipe blocks of version 1.0 and 1.1 books,
// and the plain recipe text that came before the recipe book, with its writer. Like
// the current readers they work on the record's fields directly, and they share their
// rules for titles, courses, numbers and dictionary rows (BlockFields).

#include "model/recipeClass.h"

#include "legacyLineReader.h"
#include "plainTextLine.h"

#include "book/AppBook.h"
#include "book/BlockFields.h"
#include "book/recipeList.h"

#include "model/ControlCharacters.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"

#include <QTextStream>

#include <vector>

using namespace BlockFields;

namespace {

constexpr qint64 kEndOfBook = recipeList::kEndOfBook;
constexpr qint64 kCorrupt = recipeList::kCorrupt;

bool same(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// --- Blocks of version 1.0 and 1.1 books -----------------------------------------------

// One block being read. Its lines look like the pairs of the current format and are
// read as such, so a value comes out the same whichever version wrote it.
class oldBlock
{
public:
    explicit oldBlock(QTextStream &stream)
        : m_stream(stream)
    {
    }

    QStringView key;
    QStringView value;

    // Reads the next pair; false when the read failed. These versions were read with
    // every line trimmed, also the lines of a value of several lines.
    bool pair(AppBook::valueLines lines = AppBook::valueLines::trimmed)
    {
        return AppBook::readKeyStringPair(m_stream, m_line, key, value, lines) == 0;
    }
    // Reads a pair that must carry this key.
    bool pair(QStringView expected, AppBook::valueLines lines = AppBook::valueLines::trimmed)
    {
        return pair(lines) && same(key, expected);
    }
    // The value of the next pair, whatever its key: the lines of an entry after its
    // type are taken by their place. False when the read failed or the line stands
    // outside the block (atBlockBoundary).
    bool nextValue(QString &into)
    {
        const bool read = pair();
        into = oneLine(value);
        return read && !atBlockBoundary();
    }
    // Whether the line last read opens or closes a block, or closes the book: it belongs
    // to no entry.
    bool atBlockBoundary() const
    {
        return key.isEmpty()
            && (same(value, u"</recipe>") || same(value, u"<recipe>") || same(value, u"</plist>"));
    }
    // A line that stands alone, trimmed.
    QStringView line()
    {
        AppBook::readLine(m_stream, m_line);
        key = QStringView();
        value = QStringView(m_line).trimmed();
        return value;
    }
    bool atEnd() { return AppBook::atEnd(m_stream); }

    // Passes over blank lines to the line that opens a block: 0 for "<recipe>", -1 for
    // the closing "</plist>", -5 for anything else or nothing at all.
    qint64 opening()
    {
        line();
        while (value.isEmpty() && !atEnd())
            line();
        if (AppBook::streamError(m_stream) != 0)
            return kCorrupt;
        if (same(value, u"</plist>"))
            return kEndOfBook;
        return same(value, u"<recipe>") ? 0 : kCorrupt;
    }

private:
    QTextStream &m_stream;
    QString m_line;
};

enum class oldVersion { v10, v11 };

// Notes of several lines also lost the white space at their end after every line, and
// with it every empty line; instructions kept theirs.
constexpr AppBook::valueLines kNotesLines = AppBook::valueLines::trimmedToTheEnd;

// Version 1.0 codes courses as numbers and ingredient lines as dictionary rows; 1.1
// names them and has divider labels. Neither carries prep time, main ingredient,
// nutrition, rating or photo, nor an amount for a recipe used as an ingredient.
qint64 readOldBlock(recipeClass &r, QTextStream &stream, oldVersion version)
{
    const bool v10 = version == oldVersion::v10;
    oldBlock b(stream);
    if (const qint64 opened = b.opening())
        return opened;

    if (!b.pair(u"recipe title"))
        return kCorrupt;
    r.itsTitle = uniqueTitle(b.value.toString());

    for (QString *course : {&r.itsCourse1, &r.itsCourse2, &r.itsCourse3}) {
        if (!b.pair(u"course"))
            return kCorrupt;
        // Version 1.0 knew only the built-in courses, each by its code.
        *course = v10 ? recipeClass::originalCourse2String(integerOf(b.value)) : courseValue(b.value);
    }
    const std::pair<QStringView, QString *> texts[] = {
        {u"cook time", &r.itsCookTime}, {u"serves", &r.itsServes}, {u"source", &r.itsSource}};
    for (const auto &[expected, field] : texts) {
        if (!b.pair(expected))
            return kCorrupt;
        *field = oneLine(b.value);
    }

    if (!b.pair(u"num ingredients"))
        return kCorrupt;
    const qint64 entries = integerOf(b.value);
    if (!same(b.line(), u"<key>ingredients</key>"))
        return kCorrupt;

    // A count larger than the entries meets the notes where an entry should begin. No
    // entry reaches beyond the block: the end of the block met inside an entry (a count
    // too large, an entry short of a line) would otherwise take the recipes after it
    // for entries of this one.
    bool notesRead = false;
    for (qint64 i = 0; i < entries && !notesRead; ++i) {
        // Read as notes are, for it may be the notes.
        if (b.atEnd() || !b.pair(kNotesLines) || b.atBlockBoundary())
            return kCorrupt;
        notesRead = same(b.key, u"notes");
        if (!same(b.key, u"ingredient type"))
            continue;
        // Entries beyond the recipe's room are read and dropped.
        const bool room = r.itsNumIngredients < recipeClass::kMaxIngredients;
        if (!room)
            noteLinesDropped();
        if (same(b.value, u"recipe")) {
            QString title;
            if (!b.nextValue(title))
                return kCorrupt;
            if (room)
                r.addRecipe(title, QString());
        } else if (!v10 && same(b.value, u"label")) {
            QString label;
            if (!b.nextValue(label))
                return kCorrupt;
            if (room)
                r.addLabel(label, QString());
        } else if (v10) {
            QString fields[4]; // amount, unit, ingredient and preparation rows
            for (QString &field : fields)
                if (!b.nextValue(field))
                    return kCorrupt;
            if (room)
                r.addIngredient(knownIngredientRow(integerOf(fields[2])), fields[0], knownMeasureRow(integerOf(fields[1])),
                                knownPrepRow(integerOf(fields[3])));
        } else {
            QString fields[5]; // amount, singular and plural unit, ingredient, preparation
            for (QString &field : fields)
                if (!b.nextValue(field))
                    return kCorrupt;
            if (room) {
                // New names join their dictionaries in this order.
                const qint64 ingredient = ingredientRow(fields[3]);
                const qint64 unit = measureRow(fields[1], fields[2]);
                const qint64 prep = prepRow(fields[4]);
                r.addIngredient(ingredient, fields[0], unit, prep);
            }
        }
    }

    if (!notesRead && !b.pair(u"notes", kNotesLines))
        return kCorrupt;
    r.itsNotes = lines(b.value);
    if (!b.pair(u"instructions"))
        return kCorrupt;
    r.itsInstructions = lines(b.value);
    if (!b.pair() || !b.key.isEmpty() || !same(b.value, u"</recipe>"))
        return kCorrupt;
    return 0;
}

// --- Plain recipe text -------------------------------------------------------------------

const QLatin1StringView kNotesMarker("(-----)(-----)");
const QLatin1StringView kInstructionsMarker("(-----)@(-----)");

enum class plainForm { import, rows };

// What a recipe's reading met beside its lines.
struct plainTextReading
{
    bool markerMet = false; // a marker line: the text has a recipe's shape
    bool outOfStep = false; // a line that cannot stand where it was read
};

// Whether a line holds the number that a course or count line of the import form is
// (blanks, a sign and a digit at its start): any other text there was read out of step,
// a line before it lost or one too many.
bool startsWithNumber(QStringView line)
{
    line = line.trimmed();
    if (!line.isEmpty() && (line.front() == u'-' || line.front() == u'+'))
        line = line.mid(1);
    return !line.isEmpty() && line.front().isDigit();
}

// An empty course or count line reads as 0 does, no course and no lines: a recipe with
// fewer courses or no ingredients may leave it empty, and it is read in step.
bool numberOrEmpty(QStringView line)
{
    return line.trimmed().isEmpty() || startsWithNumber(line);
}

// The lines up to a marker line, each followed by a line end; once the marker is met
// the white space at the end is dropped. Answers whether the marker was met. A line
// break of a word processor inside a line ends a line as well. The other marker stays
// text, as the format has it; met here, the marker this block should have ended with
// is missing, and the recipe is read out of step.
bool readFreeText(legacyLineReader &lines, QLatin1StringView marker, QLatin1StringView otherMarker, QString &text,
                  plainTextReading &reading)
{
    text.clear();
    while (!lines.ended()) {
        const QString line = lines.next();
        if (line == otherMarker) {
            reading.markerMet = true;
            reading.outOfStep = true;
        }
        if (line == marker) {
            reading.markerMet = true;
            qsizetype end = text.size();
            while (end > 0 && text.at(end - 1).isSpace())
                --end;
            text.truncate(end);
            return true;
        }
        text += ControlCharacters::withLineFeeds(line);
        text += u'\n';
    }
    return false;
}

// A field of one line: a line break of a word processor inside it keeps its words apart.
QString oneLine(legacyLineReader &lines)
{
    return ControlCharacters::withBlanksForLineBreaks(lines.next());
}

qint64 readPlainText(recipeClass &r, QTextStream &stream, plainForm form)
{
    const bool importForm = form == plainForm::import;
    legacyLineReader lines(stream);

    // The line after a recipe is the next one's title, taken whole: an empty title is a
    // recipe's all the same, and reading on to the next line that holds text would take
    // every field of the recipe from the line after its own. Only blank lines after the
    // last recipe begin none.
    const QString title = oneLine(lines);
    if (lines.failed())
        return kCorrupt;
    if (title.trimmed().isEmpty() && lines.onlyBlankLinesLeft())
        return lines.failed() ? kCorrupt : kEndOfBook;

    plainTextReading reading;
    QString courses[3];
    for (QString &course : courses) {
        course = lines.next();
        if (importForm && !numberOrEmpty(course))
            reading.outOfStep = true;
    }
    r.itsCookTime = oneLine(lines);
    r.itsServes = oneLine(lines);
    r.itsSource = oneLine(lines);

    // Lines beyond the recipe's room are read and dropped. A count larger than the
    // lines meets the notes marker, which no ingredient line can be: the recipe breaks
    // off there, where reading on would take the recipes after it for its lines.
    const QString countLine = lines.next();
    if (!numberOrEmpty(countLine))
        reading.outOfStep = true;
    const qint64 count = integerOf(countLine);
    std::vector<plainTextLine> kept;
    for (qint64 i = 0; i < count && !lines.ended(); ++i) {
        const QString line = oneLine(lines);
        if (line == kNotesMarker)
            return kCorrupt;
        if (qint64(kept.size()) < recipeClass::kMaxIngredients)
            kept.push_back(importForm ? plainTextLine::cutImportForm(line) : plainTextLine::cutRowForm(line));
        else
            noteLinesDropped();
    }

    // A recipe that breaks off before its instructions marker is not kept, and the
    // names of a recipe that is not kept never reach the dictionaries or the courses.
    if (!readFreeText(lines, kNotesMarker, kInstructionsMarker, r.itsNotes, reading)
        || !readFreeText(lines, kInstructionsMarker, kNotesMarker, r.itsInstructions, reading) || lines.failed()) {
        // A text that ends before it showed a recipe's shape holds no recipe; one that
        // showed it and broke off is damaged.
        return lines.failed() || reading.markerMet ? kCorrupt : recipeList::kNoRecipeText;
    }
    if (reading.outOfStep)
        noteReadOutOfStep();

    QString *fields[] = {&r.itsCourse1, &r.itsCourse2, &r.itsCourse3};
    if (importForm) {
        // A recipe without a title is named as the editor names one.
        r.itsTitle = uniqueTitle(title.trimmed().isEmpty() ? AppBook::untitledName(QDateTime::currentDateTime()) : title);
        for (int i = 0; i < 3; ++i)
            *fields[i] = recipeClass::originalCourse2String(integerOf(courses[i]));
    } else {
        r.itsTitle = title;
        for (int i = 0; i < 3; ++i) {
            *fields[i] = courses[i];
            if (globals::theCourses)
                globals::theCourses->add(courses[i]);
        }
    }

    for (const plainTextLine &line : kept) {
        if (!importForm) {
            r.addIngredient(knownIngredientRow(line.ingredientRow), line.amount, knownMeasureRow(line.unitRow),
                            knownPrepRow(line.preparationRow));
        } else if (line.isRecipe) {
            r.addRecipe(line.name, QString());
        } else {
            // New names join their dictionaries in this order.
            const qint64 ingredient = ingredientRow(line.name);
            // A unit is looked up by its singular: without one ("6::  :apples") there is no
            // unit, and a row of blank forms would only show as blanks on the page.
            const qint64 unit = line.singular.trimmed().isEmpty() ? -1 : measureRow(line.singular, line.plural);
            const qint64 prep = prepRow(line.preparation);
            r.addIngredient(ingredient, line.amount, unit, prep);
        }
    }
    return 0;
}

} // namespace

qint64 recipeClass::load10(QTextStream &in)
{
    return readOldBlock(*this, in, oldVersion::v10);
}

qint64 recipeClass::load11(QTextStream &in)
{
    return readOldBlock(*this, in, oldVersion::v11);
}

qint64 recipeClass::legacyimport(QTextStream &in)
{
    return readPlainText(*this, in, plainForm::import);
}

qint64 recipeClass::legacyLoad(QTextStream &in)
{
    return readPlainText(*this, in, plainForm::rows);
}

qint64 recipeClass::legacySave(QTextStream &out) const
{
    // Every slot that holds a line is written, and the count says how many were, so the
    // lines read back are the lines written. The form has no place for the title of a
    // recipe used as an ingredient or for a label's text: such a line keeps its amount
    // and refers to no dictionary entry, rather than to whatever rows it holds.
    QStringList lines;
    for (const auto &line : itsIngredients) {
        if (!line)
            continue;
        const bool ingredient = line->getIngredientType() == ingredientClass::Ingredient;
        const qint64 name = ingredient ? line->getName() : -1;
        const qint64 unit = ingredient ? line->getMeasure() : -1;
        const qint64 prep = ingredient ? line->getPrep() : -1;
        QString text = line->getQty() + u':' + QString::number(unit) + u' ' + QString::number(name);
        if (prep != -1)
            text += u',' + QString::number(prep);
        lines << text;
    }

    for (const QString *field : {&itsTitle, &itsCourse1, &itsCourse2, &itsCourse3, &itsCookTime, &itsServes,
                                 &itsSource})
        out << *field << '\n';
    out << lines.size() << '\n';
    for (const QString &line : std::as_const(lines))
        out << line << '\n';
    out << itsNotes << '\n' << kNotesMarker << '\n' << itsInstructions << '\n' << kInstructionsMarker << '\n';
    out.flush();
    return AppBook::streamError(out);
}
