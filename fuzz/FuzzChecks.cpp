#include "FuzzChecks.h"

#include "FreshGlobals.h"

#include "book/AppBook.h"
#include "book/BookImport.h"
#include "book/BookReadAhead.h"
#include "book/recipeList.h"
#include "file/SafeReadFile.h"
#include "file/SupportPaths.h"
#include "model/ControlCharacters.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/menuList.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "platform/preferencesClass.h"
#include "windows/importer/HtmlToText.h"
#include "windows/importer/ImportFieldRules.h"
#include "windows/importer/ImportedText.h"
#include "windows/importer/IngredientLineParser.h"

#include <QBuffer>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

#include <functional>
#include <memory>

namespace fuzzchecks {

namespace {

const QString kIngredients = QStringLiteral("Cardovelle Ingredients");
const QString kMeasurements = QStringLiteral("Cardovelle Measurements");
const QString kPreparations = QStringLiteral("Cardovelle Preparations");
const QString kPreferences = QStringLiteral("Cardovelle Preferences");

// The globals as after a start without support files: empty dictionaries, the built-in
// courses, no window bounds, no extras, and an empty book when the check needs one.
void freshProgram(bool withBook = false)
{
    freshDictionaries();
    globals::theCourses = std::make_shared<courseClass>();
    globals::theCourses->init();
    if (withBook) {
        // One book object serves every input: a book is large to make and take down.
        static const auto book = std::make_shared<recipeList>();
        book->init();
        globals::theRecipes = book;
    }
    globals::shoppingListNumExtras = 0;
    globals::shoppingListExtras.fill(QString());
    globals::thePageSetup.clear();
    resetWindowBounds();
    AppBook::openInProgress = false;
    AppBook::nextFile2Open.clear();
}

QString scratchFile(const QString &name)
{
    return QDir(SupportPaths::preferencesFolder()).filePath(name);
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile::remove(path);
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Where two texts first differ, shown short and with their control characters visible.
QString firstDifference(const QByteArray &a, const QByteArray &b)
{
    qsizetype at = 0;
    while (at < a.size() && at < b.size() && a[at] == b[at])
        ++at;
    const auto around = [at](const QByteArray &text) {
        const QByteArray part = text.mid(std::max<qsizetype>(0, at - 40), 80);
        QString shown;
        for (const char c : part)
            shown += (quint8(c) < 0x20 || quint8(c) == 0x7F) ? QStringLiteral("\\x%1").arg(quint8(c), 2, 16, QLatin1Char('0'))
                                                              : QString(QLatin1Char(c));
        return shown;
    };
    return QStringLiteral("at byte %1: '%2' / '%3'").arg(at).arg(around(a), around(b));
}

// --- The book ----------------------------------------------------------------------------

// Everything of the book's recipes that its file carries, with the dictionary rows of
// the lines given by the names the writer writes for them. Each text is taken as the
// writer writes it: the one change it makes by design, to a "</string>" inside a value
// (an import of plain text can give one), is no difference.
QByteArray describeBook(const recipeList &book)
{
    QString out;
    const auto field = [&out](const QString &text) {
        out += AppBook::bookValue(text);
        out += QChar(0x1F);
    };
    for (qint64 slot = 0; slot < recipeList::kSlots; ++slot) {
        const auto r = book.getRecipe(slot);
        if (!r)
            continue;
        out += QStringLiteral("slot %1\n").arg(slot);
        for (const QString *text : {&r->itsTitle, &r->itsCourse1, &r->itsCourse2, &r->itsCourse3,
                                    &r->itsCookTime, &r->itsPrepTime, &r->itsServes, &r->itsSource,
                                    &r->itsNotes, &r->itsInstructions, &r->itsServingSize,
                                    &r->itsCalories, &r->itsCaloriesFromFat, &r->itsTotalFat,
                                    &r->itsSaturatedFat, &r->itsCholesterol, &r->itsSodium,
                                    &r->itsTotalCarbs, &r->itsDietaryFiber, &r->itsSugars,
                                    &r->itsProtein, &r->itsVitaminA, &r->itsVitaminC, &r->itsCalcium,
                                    &r->itsIron, &r->itsOtherNutrients, &r->itsPhoto})
            field(*text);
        field(QString::number(r->itsDailyCalories));
        field(QString::number(r->itsMainIngredient));
        field(QString::number(r->itsRating));
        for (qint64 i = 0; i < r->getNumIngredients(); ++i) {
            const auto line = r->getIngredient(i);
            if (!line)
                continue;
            out += u'\n';
            field(QString::number(line->getIngredientType()));
            field(line->getQty());
            field(line->getLabel());
            if (line->getIngredientType() == ingredientClass::Ingredient) {
                field(globals::theIngredients->getIngredient(line->getName()));
                field(globals::theMeasurements->getMeasure(line->getMeasure(), QStringLiteral("1")));
                field(globals::theMeasurements->getMeasure(line->getMeasure(), QStringLiteral("2")));
                field(globals::thePreparations->getPrep(line->getPrep()));
            }
        }
        out += u'\n';
    }
    return out.toUtf8();
}

// The first text of the book's recipes that holds a carriage return, named; "" for none.
QString carriageReturnIn(const recipeList &book)
{
    for (qint64 slot = 0; slot < recipeList::kSlots; ++slot) {
        const auto r = book.getRecipe(slot);
        if (!r)
            continue;
        for (const QString *text : {&r->itsTitle, &r->itsCourse1, &r->itsCourse2, &r->itsCourse3, &r->itsCookTime,
                                    &r->itsServes, &r->itsSource, &r->itsNotes, &r->itsInstructions})
            if (text->contains(u'\r'))
                return QStringLiteral("'%1' of the recipe in slot %2").arg(*text).arg(slot);
        for (qint64 i = 0; i < r->getNumIngredients(); ++i)
            if (const auto line = r->getIngredient(i);
                line && (line->getQty().contains(u'\r') || line->getLabel().contains(u'\r')))
                return QStringLiteral("line %1 of the recipe in slot %2").arg(i).arg(slot);
    }
    return QString();
}

QString saveBook(recipeList &book, const QString &path)
{
    book.hasBeenChanged();
    QString reason;
    if (!book.save(path, &reason))
        return QStringLiteral("the book could not be saved: ") + reason;
    return QString();
}

// --- Dictionaries and preferences --------------------------------------------------------

// Reads the file of baseName with read (into fresh globals), writes what was read with
// write, and does it again on the written file: both writes must give the same bytes.
QString readWriteTwice(const QString &baseName, const QByteArray &bytes,
                       const std::function<QString()> &readAndWrite)
{
    const QString path = SupportPaths::supportFile(baseName);
    if (!writeFile(path, bytes))
        return QStringLiteral("the case could not be written");
    freshProgram();
    if (const QString wrong = readAndWrite(); !wrong.isEmpty())
        return wrong;
    const QByteArray once = readFile(path);
    freshProgram();
    if (const QString wrong = readAndWrite(); !wrong.isEmpty())
        return QStringLiteral("again: ") + wrong;
    const QByteArray twice = readFile(path);
    if (once != twice)
        return QStringLiteral("what was written does not read back the same, ") + firstDifference(once, twice);
    return QString();
}

// Whether the reading door refuses the file at path as left half written by a save that
// was stopped (its first bytes say so, and no previous version beside it puts it back).
bool refusedAsHalfWritten(const QString &path)
{
    QByteArray read;
    SafeReadFile::HalfWritten half;
    SafeReadFile::readAll(path, &read, nullptr, &half);
    return half.refused;
}

// Writes the case as the support file of baseName: "" or what went wrong. *halfWritten:
// the reading door refuses it as left half written, and the program is fresh for the
// refusal to be checked.
QString writeCase(const QString &baseName, const QByteArray &bytes, bool *halfWritten)
{
    const QString path = SupportPaths::supportFile(baseName);
    if (!writeFile(path, bytes))
        return QStringLiteral("the case could not be written");
    *halfWritten = refusedAsHalfWritten(path);
    if (*halfWritten)
        freshProgram();
    return QString();
}

// A support file left half written is refused, and kept as it is for whatever can still
// put it back: never read, never saved over. That refusal is no fault; reading it would
// be. `loads` reads it as the program does (into fresh globals) and answers whether it
// was read; `saves` saves it, changed, and answers whether it was written.
QString refusedAndKept(const QString &path, const QByteArray &bytes, const std::function<bool()> &loads,
                       const std::function<bool()> &saves)
{
    if (loads())
        return QStringLiteral("a file left half written was read");
    if (saves())
        return QStringLiteral("a file left half written was saved over");
    if (readFile(path) != bytes)
        return QStringLiteral("a file left half written was changed");
    return QString();
}

template<typename Dictionary>
QString dictionary(const QString &baseName, const QByteArray &bytes)
{
    bool halfWritten = false;
    if (const QString wrong = writeCase(baseName, bytes, &halfWritten); !wrong.isEmpty())
        return wrong;
    if (halfWritten) {
        Dictionary d;
        return refusedAndKept(
            SupportPaths::supportFile(baseName), bytes, [&] { return d.load(baseName); },
            [&] {
                d.hasBeenChanged();
                return d.save(baseName);
            });
    }
    return readWriteTwice(baseName, bytes, [&baseName]() -> QString {
        Dictionary d;
        QString error;
        if (!d.load(baseName, &error))
            return QStringLiteral("not read: ") + error;
        d.hasBeenChanged();
        if (!d.save(baseName, &error))
            return QStringLiteral("not saved: ") + error;
        return QString();
    });
}

} // namespace

QStringList targets()
{
    return {QStringLiteral("book"),         QStringLiteral("plaintext"),   QStringLiteral("ingredients"),
            QStringLiteral("measurements"), QStringLiteral("preparations"), QStringLiteral("preferences"),
            QStringLiteral("menus"),        QStringLiteral("importtext")};
}

QString check(const QString &target, const QByteArray &bytes)
{
    if (target == QLatin1String("book"))
        return book(bytes);
    if (target == QLatin1String("plaintext"))
        return plainText(bytes);
    if (target == QLatin1String("ingredients"))
        return ingredients(bytes);
    if (target == QLatin1String("measurements"))
        return measurements(bytes);
    if (target == QLatin1String("preparations"))
        return preparations(bytes);
    if (target == QLatin1String("preferences"))
        return preferences(bytes);
    if (target == QLatin1String("menus"))
        return menus(bytes);
    if (target == QLatin1String("importtext"))
        return importText(bytes);
    return QStringLiteral("no check named '%1'").arg(target);
}

namespace {

// The book in theRecipes, just read from the case, is saved, opens again (as at the
// next start of the program) to the same recipes and saves again to the same bytes.
QString savesAndReopens()
{
    const QString saved = scratchFile(QStringLiteral("Fuzz Saved.cvbook"));
    for (const QString &path : {saved, recipeList::backupPath(saved), recipeList::oldBackupPath(saved)})
        QFile::remove(path);
    const QByteArray read = describeBook(*globals::theRecipes);
    if (const QString wrong = saveBook(*globals::theRecipes, saved); !wrong.isEmpty())
        return wrong;
    const QByteArray once = readFile(saved);

    freshProgram(true);
    QString message;
    const qint64 again = globals::theRecipes->loadFile(saved, nullptr, &message);
    if (!recipeList::isWholeBook(again))
        return QStringLiteral("the saved book does not open again (%1): %2").arg(again).arg(message);
    const QByteArray reread = describeBook(*globals::theRecipes);
    if (reread != read)
        return QStringLiteral("the saved book opens with other recipes, ") + firstDifference(read, reread);
    if (const QString wrong = saveBook(*globals::theRecipes, saved); !wrong.isEmpty())
        return QStringLiteral("again: ") + wrong;
    const QByteArray twice = readFile(saved);
    if (twice != once)
        return QStringLiteral("the book saved again differs, ") + firstDifference(once, twice);
    return QString();
}

// What a read of a book puts where the whole program sees it: the course list, the
// window bounds and the sizes of the dictionaries.
QByteArray describeShared()
{
    QString out = globals::theCourses->courseNames().join(u'\n');
    for (const qint64 value :
         {AppBook::mainTop, AppBook::mainLeft, AppBook::mainWidth, AppBook::mainHeight,
          AppBook::mainDividerLocation, AppBook::indexTop, AppBook::indexLeft, AppBook::indexWidth,
          AppBook::indexHeight, AppBook::menuTop, AppBook::menuLeft, AppBook::menuWidth, AppBook::menuHeight,
          AppBook::searchResultsTop, AppBook::searchResultsLeft, AppBook::searchResultsWidth,
          AppBook::searchResultsHeight, globals::theIngredients->ingredientCount(),
          globals::theMeasurements->measurementCount(), globals::thePreparations->preparationCount()})
        out += QStringLiteral(" %1").arg(value);
    return out.toUtf8();
}

// The file was just opened into theRecipes (whole or not), so the dictionaries know its
// names. Read ahead once more from a program that has not met its courses and window
// bounds, the book changes nothing until it is taken; taken, it is the book the open
// read, and the program is as the open left it. A book that does not open is never
// held.
QString readAheadAgrees(const QString &path, bool whole)
{
    const QByteArray openBook = describeBook(*globals::theRecipes);
    const QByteArray openShared = describeShared();
    globals::theCourses->init();
    resetWindowBounds();
    const QByteArray before = describeShared();
    BookReadAhead::read(path, {});
    if (describeShared() != before)
        return QStringLiteral("reading ahead changed what the program shares, ")
            + firstDifference(before, describeShared());
    if (!whole) {
        const bool held = BookReadAhead::holdsBook();
        BookReadAhead::drop();
        return held ? QStringLiteral("a book that does not open was read ahead whole") : QString();
    }
    qint64 result = 0;
    const std::unique_ptr<recipeList> ahead = BookReadAhead::take(path, &result);
    if (!ahead)
        return QString(); // left to the open (a name the dictionaries keep otherwise, say)
    if (const QByteArray book = describeBook(*ahead); book != openBook)
        return QStringLiteral("the book read ahead has other recipes, ") + firstDifference(openBook, book);
    if (describeShared() != openShared)
        return QStringLiteral("taking the book read ahead leaves the program otherwise than the open, ")
            + firstDifference(openShared, describeShared());
    return QString();
}

} // namespace

QString book(const QByteArray &bytes)
{
    const QString opened = scratchFile(QStringLiteral("Fuzz Case.cvbook"));
    if (!writeFile(opened, bytes))
        return QStringLiteral("the case could not be written");
    // A title made unique carries the time of day as the program writes it (to the
    // second in some places): two reads on either side of its tick differ in that title
    // and in nothing else. Read ahead and open differ truly only when the clock's text was
    // the same from before the one to after the other; else they are read again. A pair
    // of reads that never fits within one tick cannot be compared so, and is left to the
    // save and reopen below, which the clock does not touch.
    const auto clockText = [] { return AppBook::dateTimeSuffix(QDateTime::currentDateTime()); };
    bool compared = false;
    for (int attempt = 0; attempt < 8 && !compared; ++attempt) {
        const QString before = clockText();
        freshProgram(true);
        const bool whole = recipeList::isWholeBook(globals::theRecipes->loadFile(opened));
        const QString wrong = readAheadAgrees(opened, whole);
        if (wrong.isEmpty() && !whole)
            return QString(); // refused with a message, the open book untouched
        if (!wrong.isEmpty() && clockText() == before)
            return wrong;
        compared = wrong.isEmpty();
    }
    if (!compared) {
        freshProgram(true);
        if (!recipeList::isWholeBook(globals::theRecipes->loadFile(opened)))
            return QString();
    }
    return savesAndReopens();
}

QString plainText(const QByteArray &bytes)
{
    freshProgram(true);
    // As the import command reads a file: from its start, bounded by its length.
    QByteArray data = bytes;
    QBuffer buffer(&data);
    buffer.open(QIODevice::ReadOnly);
    BookImport::fileText text(buffer);
    const AppBook::lineLimit limit(text.stream, data.size());
    const qint64 result = BookImport::legacyimport(*globals::theRecipes, text.stream);
    if (result != 0 && BookImport::resultMessage(result).isEmpty())
        return QStringLiteral("the import ends with %1 and no message").arg(result);
    // A carriage return is part of a line end, never of a text: the book's writer would
    // write one that its reader drops.
    if (const QString held = carriageReturnIn(*globals::theRecipes); !held.isEmpty())
        return QStringLiteral("an imported text holds a carriage return: ") + held;
    // Whatever was imported is a book like any other.
    return savesAndReopens();
}

QString ingredients(const QByteArray &bytes)
{
    return dictionary<ingredientList>(kIngredients, bytes);
}

QString measurements(const QByteArray &bytes)
{
    return dictionary<measurementClass>(kMeasurements, bytes);
}

QString preparations(const QByteArray &bytes)
{
    return dictionary<prepClass>(kPreparations, bytes);
}

QString preferences(const QByteArray &bytes)
{
    bool halfWritten = false;
    if (const QString wrong = writeCase(kPreferences, bytes, &halfWritten); !wrong.isEmpty())
        return wrong;
    if (halfWritten) {
        preferencesClass prefs;
        return refusedAndKept(
            SupportPaths::supportFile(kPreferences), bytes,
            [&] {
                prefs.load(kPreferences);
                return !prefs.isFileProtected();
            },
            [&] {
                prefs.changed();
                return prefs.save(kPreferences);
            });
    }
    return readWriteTwice(kPreferences, bytes, []() -> QString {
        preferencesClass prefs;
        prefs.load(kPreferences);
        prefs.changed();
        if (!prefs.save(kPreferences))
            return QStringLiteral("not saved: ") + prefs.lastSaveError();
        return QString();
    });
}

QString menus(const QByteArray &bytes)
{
    return readWriteTwice(menuList::kFileName, bytes, []() -> QString {
        menuList list;
        // A file of another kind is kept as it is and never written: both reads see it.
        list.load(menuList::kFileName);
        list.hasBeenChanged();
        QString error;
        if (!list.save(menuList::kFileName, &error))
            return QStringLiteral("not saved: ") + error;
        return QString();
    });
}

namespace {

// The first character of the text that a field of that kind cannot hold, shown; "" for
// none. A field of several lines holds line feeds (and the Unicode line and paragraph
// separators, which the editor reads as line feeds) but no other control character; a
// one-line field holds no line break of any kind. The import assistant's text area
// holds tabs as well. `pieces`: a field the assistant fills, whose one-line text holds
// no control of writing direction, and whose text of several lines none but the marks
// and isolates.
QString unfit(const QString &text, bool severalLines, bool tabs = false, bool pieces = false)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        const bool lineBreak = c == QLatin1Char('\n') || c == QChar::LineSeparator || c == QChar::ParagraphSeparator;
        if (tabs && c == QLatin1Char('\t'))
            continue;
        const bool direction = pieces && ControlCharacters::isDirectionalFormatting(c)
            && !(severalLines && ControlCharacters::isDirectionMarkOrIsolate(c));
        if (direction || ((c.category() == QChar::Other_Control || lineBreak) && !(severalLines && lineBreak)))
            return QStringLiteral("U+%1 at %2 of '%3'")
                .arg(c.unicode(), 4, 16, QLatin1Char('0'))
                .arg(i)
                .arg(text.left(80));
    }
    return QString();
}

// What the assistant's fields make of one piece of the text the user chose.
QString piecesFit(const QString &piece)
{
    if (const QString wrong = unfit(ImportFieldRules::singleLine(piece), false, false, true); !wrong.isEmpty())
        return QStringLiteral("a one-line field holds ") + wrong;
    for (const QString &before : {QString(), QStringLiteral("Kept.")})
        if (const QString wrong = unfit(ImportFieldRules::appended(before, piece), true, false, true); !wrong.isEmpty())
            return QStringLiteral("notes hold ") + wrong;
    static const QStringList units = {QStringLiteral("cup"), QStringLiteral("cups"), QStringLiteral("tablespoon"),
                                      QStringLiteral("ounce"), QStringLiteral("pinch")};
    const auto isUnit = [](const QString &unit) { return units.contains(unit, Qt::CaseInsensitive); };
    for (const QString &line : ImportedText::lines(piece)) {
        const IngredientLineParser::Parts parts = IngredientLineParser::parse(line, isUnit);
        for (const QString &part :
             {parts.label, parts.quantity, parts.unit, parts.ingredient, parts.preparation, parts.amount()})
            if (const QString wrong = unfit(part, false, false, true); !wrong.isEmpty())
                return QStringLiteral("an ingredient line's part holds ") + wrong;
    }
    return QString();
}

} // namespace

QString importText(const QByteArray &bytes)
{
    // The text area is filled from a file or a page by the assistant's own conversions,
    // from the clipboard with whatever it holds. A file's tabs stay in the area, as a
    // paste's do; a page's are blanks.
    const QString file = ImportedText::fromFile(bytes);
    const QString page = HtmlToText::stripHTML(ImportedText::fromPage(bytes));
    const QString pasted = QString::fromUtf8(bytes);
    if (const QString wrong = unfit(file, true, true); !wrong.isEmpty())
        return QStringLiteral("the text of a text file holds ") + wrong;
    if (const QString wrong = unfit(page, true); !wrong.isEmpty())
        return QStringLiteral("the text of a web page holds ") + wrong;
    // The user chooses any piece of it: the whole text, or a line.
    for (const QString *text : {&file, &page, &pasted}) {
        if (const QString wrong = piecesFit(*text); !wrong.isEmpty())
            return wrong;
        const QStringList lines = text->split(QLatin1Char('\n'));
        for (qsizetype i = 0; i < lines.size() && i < 64; ++i)
            if (const QString wrong = piecesFit(lines.at(i)); !wrong.isEmpty())
                return wrong;
    }
    return QString();
}

} // namespace fuzzchecks
