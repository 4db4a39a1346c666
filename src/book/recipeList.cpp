#include "recipeList.h"

#include "AppBook.h"
#include "BlockFields.h"
#include "RegularFile.h"
#include "bookProgress.h"
#include "thumbnailMaker.h"

#include "file/BackupTurn.h"
#include "file/FileCalls.h"
#include "file/InPlaceWrite.h"
#include "file/SafeReadFile.h"
#include "file/SafeSaveFile.h"
#include "file/SaveInProgress.h"
#include "model/AppCore.h"
#include "model/ControlCharacters.h"
#include "model/HalfWrittenText.h"
#include "model/SupportFile.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/recipeClass.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QSet>
#include <QTextStream>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
constexpr QStringView kEndCourses = u"<key>end courses</key>";

recipeList *gFilling = nullptr;
quint64 gFillingNumber = 0;
quint64 gSavesBegun = 0;
quint64 gSaving = 0;

bool same(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Revisions are counted over every book of the run, so no two states of any books
// share one.
quint64 nextRevision()
{
    static std::atomic<quint64> revisions{0};
    return revisions.fetch_add(1, std::memory_order_relaxed) + 1;
}

qint64 lastSlot()
{
    return recipeList::kSlots - 1;
}

// Names this book as the one being filled (titles read are made unique against it)
// and marks it as loading, for as long as the load runs.
class fillingScope
{
public:
    fillingScope(recipeList *book, bool &loading)
        : m_previous(gFilling)
        , m_loading(loading)
    {
        gFilling = book;
        ++gFillingNumber;
        m_loading = true;
    }
    ~fillingScope()
    {
        gFilling = m_previous;
        m_loading = false;
    }
    fillingScope(const fillingScope &) = delete;
    fillingScope &operator=(const fillingScope &) = delete;

private:
    recipeList *m_previous;
    bool &m_loading;
};

// The window bounds read from a book, applied only once the whole book was read.
struct windowBounds
{
    bool seenMain = false, seenIndex = false, seenMenu = false, seenSearch = false;
    qint64 main[5] = {};
    qint64 index[4] = {};
    qint64 menu[4] = {};
    qint64 search[4] = {};

    static void fields(const QString &value, qint64 *out, int count)
    {
        const QStringList parts = value.split(QLatin1Char(','));
        for (int i = 0; i < count; ++i)
            out[i] = i < parts.size() ? AppCore::toInteger(AppCore::leadingNumber(parts[i])) : 0;
    }

    void take(const QString &key, const QString &value)
    {
        if (same(key, u"main")) {
            fields(value, main, 5);
            seenMain = true;
        } else if (same(key, u"index")) {
            fields(value, index, 4);
            seenIndex = true;
        } else if (same(key, u"menu")) {
            fields(value, menu, 4);
            seenMenu = true;
        } else if (same(key, u"search results")) {
            fields(value, search, 4);
            seenSearch = true;
        }
    }

    void apply() const
    {
        if (seenMain) {
            AppBook::mainTop = main[0];
            AppBook::mainLeft = main[1];
            AppBook::mainHeight = main[2];
            AppBook::mainWidth = main[3];
            AppBook::mainDividerLocation = main[4];
        }
        if (seenIndex) {
            AppBook::indexTop = index[0];
            AppBook::indexLeft = index[1];
            AppBook::indexHeight = index[2];
            AppBook::indexWidth = index[3];
        }
        if (seenMenu) {
            AppBook::menuTop = menu[0];
            AppBook::menuLeft = menu[1];
            AppBook::menuHeight = menu[2];
            AppBook::menuWidth = menu[3];
        }
        if (seenSearch) {
            AppBook::searchResultsTop = search[0];
            AppBook::searchResultsLeft = search[1];
            AppBook::searchResultsHeight = search[2];
            AppBook::searchResultsWidth = search[3];
        }
    }
};

qint64 bytesRead(QTextStream &stream)
{
    QIODevice *device = stream.device();
    return device ? device->pos() : 0;
}
} // namespace

recipeList::recipeList()
    : itsRevision(nextRevision())
{
    itsTitleIndex.reserve(kSlots);
}
recipeList::~recipeList() = default;

recipeList *recipeList::bookBeingFilled()
{
    return gFilling;
}

quint64 recipeList::fillingNumber()
{
    return gFillingNumber;
}

quint64 recipeList::savingNumber()
{
    return gSaving;
}

void recipeList::init()
{
    for (auto &slot : itsRecipes)
        slot.reset();
    for (auto &title : itsIndexedTitle)
        title.clear();
    itsTitleIndex.clear();
    itsTitleIndex.reserve(kSlots);
    itsCopyNumbers.clear();
    itsCount = 0;
    itsFirstFree = 0;
    itsRevision = nextRevision();
    backupNeeded = true;
    itsBackupProblem.clear();
    itsCutRecipes.clear();
    itsSafeCopy.clear();
    itsChanged = false;
}

// --- The title index -----------------------------------------------------------------

void recipeList::indexSlot(qint64 index)
{
    const auto &recipe = itsRecipes[size_t(index)];
    if (!recipe)
        return;
    const QString folded = recipe->itsTitle.toCaseFolded();
    itsIndexedTitle[size_t(index)] = folded;
    QList<qint64> &holders = itsTitleIndex[folded];
    holders.insert(std::lower_bound(holders.begin(), holders.end(), index), index);
}

void recipeList::unindexSlot(qint64 index)
{
    if (!itsRecipes[size_t(index)])
        return;
    itsCopyNumbers.clear();
    QString &folded = itsIndexedTitle[size_t(index)];
    auto it = itsTitleIndex.find(folded);
    if (it != itsTitleIndex.end()) {
        it->removeOne(index);
        if (it->isEmpty())
            itsTitleIndex.erase(it);
    }
    folded.clear();
}

void recipeList::storeInSlot(qint64 index, std::shared_ptr<recipeClass> recipe)
{
    auto &slot = itsRecipes[size_t(index)];
    itsRevision = nextRevision();
    if (slot) {
        unindexSlot(index);
        --itsCount;
    }
    slot = std::move(recipe);
    if (slot) {
        ++itsCount;
        indexSlot(index);
        if (index == itsFirstFree) {
            while (itsFirstFree < kSlots && itsRecipes[size_t(itsFirstFree)])
                ++itsFirstFree;
        }
    } else if (index < itsFirstFree) {
        itsFirstFree = index;
    }
}

qint64 recipeList::firstCopyNumber(const QString &stem) const
{
    return itsCopyNumbers.value(stem.toCaseFolded(), 1);
}

void recipeList::copyNumberFree(const QString &stem, qint64 number) const
{
    itsCopyNumbers.insert(stem.toCaseFolded(), number);
}

void recipeList::titleChanged(qint64 index)
{
    if (index < 0 || index > lastSlot() || !itsRecipes[size_t(index)])
        return;
    itsRevision = nextRevision();
    unindexSlot(index);
    indexSlot(index);
}

// --- Slots -----------------------------------------------------------------------------

bool recipeList::addRecipe(std::shared_ptr<recipeClass> recipe)
{
    if (!recipe || itsFirstFree > lastSlot())
        return false;
    storeInSlot(itsFirstFree, std::move(recipe));
    itsChanged = true;
    return true;
}

qint64 recipeList::findRecipe(const QString &title) const
{
    const auto it = itsTitleIndex.constFind(title.toCaseFolded());
    if (it == itsTitleIndex.constEnd())
        return -1;
    for (qint64 slot : *it) {
        // A recipe renamed in place without titleChanged() no longer answers to the
        // title it was indexed under.
        const auto &recipe = itsRecipes[size_t(slot)];
        if (recipe && same(recipe->itsTitle, title))
            return slot;
    }
    return -1;
}

void recipeList::deleteRecipe(const QString &title)
{
    const qint64 slot = findRecipe(title);
    if (slot < 0)
        return;
    storeInSlot(slot, nullptr);
    itsChanged = true;
}

std::shared_ptr<recipeClass> recipeList::getRecipe(qint64 index) const
{
    if (index < 0 || index > lastSlot())
        return nullptr;
    return itsRecipes[size_t(index)];
}

void recipeList::replaceRecipe(qint64 index, std::shared_ptr<recipeClass> recipe)
{
    if (index < 0 || index > lastSlot())
        return;
    storeInSlot(index, std::move(recipe));
    itsChanged = true;
}

void recipeList::ingredientDeleted(qint64 row)
{
    for (const auto &recipe : itsRecipes)
        if (recipe)
            recipe->ingredientDeleted(row);
    itsChanged = true;
}

void recipeList::measurementDeleted(qint64 row)
{
    for (const auto &recipe : itsRecipes)
        if (recipe)
            recipe->measurementDeleted(row);
    itsChanged = true;
}

void recipeList::preparationDeleted(qint64 row)
{
    for (const auto &recipe : itsRecipes)
        if (recipe)
            recipe->preparationDeleted(row);
    itsChanged = true;
}

void recipeList::entryRenamed(bool (recipeClass::*uses)(qint64) const, qint64 row)
{
    if (itsChanged)
        return;
    for (const auto &recipe : itsRecipes) {
        if (recipe && ((*recipe).*uses)(row)) {
            itsChanged = true;
            return;
        }
    }
}

void recipeList::ingredientRenamed(qint64 row)
{
    entryRenamed(&recipeClass::usesIngredient, row);
}

void recipeList::measurementRenamed(qint64 row)
{
    entryRenamed(&recipeClass::usesMeasurement, row);
}

void recipeList::preparationRenamed(qint64 row)
{
    entryRenamed(&recipeClass::usesPreparation, row);
}

void recipeList::updateCourses()
{
    if (globals::theCourses) {
        for (const auto &recipe : itsRecipes)
            if (recipe)
                recipe->updateCourses(*globals::theCourses);
    }
    itsChanged = true;
}

void recipeList::takeContentsOf(recipeList &other)
{
    if (&other == this)
        return;
    itsRecipes = std::move(other.itsRecipes);
    itsIndexedTitle = std::move(other.itsIndexedTitle);
    itsTitleIndex = std::move(other.itsTitleIndex);
    itsCopyNumbers = std::move(other.itsCopyNumbers);
    itsCount = other.itsCount;
    itsFirstFree = other.itsFirstFree;
    itsRevision = nextRevision();
    itsChanged = other.itsChanged;
    backupNeeded = other.backupNeeded;
    itsBackupProblem = other.itsBackupProblem;
    itsCutRecipes = std::move(other.itsCutRecipes);
    itsSafeCopy = other.itsSafeCopy;
    other.init();
}

// --- Loading ---------------------------------------------------------------------------

qint64 recipeList::readBlock(recipeClass &recipe, QTextStream &stream, const QString &version)
{
    if (version == QLatin1StringView("1.0"))
        return recipe.load10(stream);
    if (version == QLatin1StringView("1.1"))
        return recipe.load11(stream);
    if (version == QLatin1StringView("1.2"))
        return recipe.load12(stream);
    if (version == QLatin1StringView("1.3"))
        return recipe.load13(stream);
    return recipe.load14(stream);
}

qint64 recipeList::load(QTextStream &stream, const QString &version, qint64 length,
                        bookProgress *progress)
{
    fillingScope filling(this, itsLoading);
    const AppBook::lineLimit limit(stream, length);
    thumbnailMaker thumbnails; // every way out of the load hands the thumbnails over
    if (progress)
        progress->begin(QStringLiteral("Reading Recipe Book"));
    const double factor = length > 0 ? 100.0 / double(length) : 0.0;

    QString line;
    qint64 status = 0;
    // Only version 1.0 has no courses block.
    const bool hasCourses = version != QLatin1StringView("1.0");
    const bool hasPositions =
        version == QLatin1StringView("1.3") || version == QLatin1StringView("1.4");

    if (hasCourses) {
        while (line.isEmpty() && !AppBook::atEnd(stream))
            line = AppBook::readLine(stream);
        if (same(line, u"<key>courses</key>")) {
            // The names are taken only once the block is known to be one: without its
            // end line it runs to the end of the file, and when a recipe block stands
            // in it, reading it would give a book without its recipes and take their
            // lines for course names. (A course may still be named "<recipe>" in a
            // block that ends.)
            QStringList names;
            bool recipes = false;
            line = AppBook::readLine(stream);
            while (!same(line, kEndCourses) && !AppBook::atEnd(stream)) {
                recipes = recipes || same(QStringView(line).trimmed(), u"<recipe>");
                if (!line.isEmpty()) // the course list takes no empty name
                    names << line;
                line = AppBook::readLine(stream);
                if (progress) {
                    progress->setValue(double(bytesRead(stream)) * factor);
                    progress->requestRepaint();
                }
            }
            if (recipes && !same(line, kEndCourses))
                status = kCorrupt;
            else
                for (const QString &name : std::as_const(names))
                    BlockFields::addCourse(name);
        }
        line = AppBook::readLine(stream);
    }

    windowBounds bounds;
    if (hasPositions) {
        while (line.isEmpty() && !AppBook::atEnd(stream))
            line = AppBook::readLine(stream);
        if (same(line, u"<key>window positions</key>")) {
            QString key, value;
            while (status == 0 && !same(value, u"<key>end positions</key>") && !AppBook::atEnd(stream)) {
                status = AppBook::readKeyStringPair(stream, key, value);
                // A recipe block here means the end line is missing; reading on would
                // take every recipe for window bounds.
                if (status == 0 && key.isEmpty() && same(value, u"<recipe>"))
                    status = kCorrupt;
                if (status == 0)
                    bounds.take(key, value);
            }
        }
    }

    qint64 filled = -1;
    while (status == 0 && filled < lastSlot() && !AppBook::atEnd(stream)) {
        if (!AppBook::nextFile2Open.isEmpty()) {
            // Another document is waiting: the opener abandons this book.
            if (progress)
                progress->end();
            return status;
        }
        if (progress && progress->shouldStop()) {
            progress->end();
            return kAbandoned;
        }
        auto recipe = std::make_shared<recipeClass>();
        BlockFields::takeLinesDropped(); // a note of a block not kept
        status = readBlock(*recipe, stream, version);
        if (status == 0) {
            if (BlockFields::takeLinesDropped())
                itsCutRecipes << recipe->getTitle();
            thumbnails.add(recipe);
            storeInSlot(++filled, std::move(recipe));
        }
        if (progress)
            progress->setValue(double(bytesRead(stream)) * factor);
        AppBook::letEventsRun(filled <= 0);
    }

    // A full book must also be the whole file: opening only the first 5000 recipes
    // would lose the rest at the next save.
    if (status == 0 && filled == lastSlot()) {
        QString next;
        while (next.isEmpty() && !AppBook::atEnd(stream))
            next = AppBook::readLine(stream).trimmed();
        if (same(next, u"</plist>"))
            status = kEndOfBook;
        else if (same(next, u"<recipe>"))
            status = kTooManyRecipes;
        else if (!next.isEmpty())
            status = kCorrupt;
    }

    // A read error leaves a partial book: it must never become the open book.
    if (AppBook::streamError(stream) != 0)
        status = kCorrupt;
    else if (status != 0 && status != kEndOfBook && status != kTooManyRecipes)
        status = kCorrupt;

    if (progress)
        progress->end();
    itsChanged = false;
    if (status == 0 || status == kEndOfBook) {
        if (BlockFields::sharedChanges *held = BlockFields::heldChanges())
            held->windowBounds = [bounds] { bounds.apply(); };
        else
            bounds.apply();
    }
    return status;
}

qint64 recipeList::loadFile(const QString &path, bookProgress *progress, QString *message)
{
    // Only a file is read: a named pipe would hold the program until something wrote
    // to it, and a device might never end.
    QFile file;
    QString reason;
    if (RegularFile::open(file, path, &reason) != RegularFile::Opened::Yes) {
        if (message)
            *message = QStringLiteral("Sorry, the recipe book '%1' could not be read.\n%2")
                           .arg(ControlCharacters::nameInSentence(path), reason);
        return kCannotOpen;
    }
    QTextStream stream(&file);
    stream.setEncoding(QStringConverter::Utf8);
    const AppBook::lineLimit limit(stream, file.size());
    QString version;
    const AppBook::HeaderResult header = AppBook::readFileHeader(stream, &version);
    if (header != AppBook::HeaderOk) {
        if (message)
            *message = AppBook::headerMessage(header);
        return header == AppBook::HeaderNotABook ? kNotABook : kNewerVersion;
    }

    auto fresh = std::make_unique<recipeList>();
    qint64 result = fresh->load(stream, version, file.size(), progress);
    if (isWholeBook(result) && !AppBook::nextFile2Open.isEmpty())
        result = kAbandoned;
    if (!isWholeBook(result)) {
        if (message)
            *message = loadFailureMessage(result);
        return result;
    }
    takeContentsOf(*fresh);
    return result;
}

QStringList recipeList::takeCutRecipes()
{
    return std::exchange(itsCutRecipes, {});
}

QString recipeList::cutRecipesText(bool imported)
{
    return (imported ? QStringLiteral("Sorry, some of the imported recipes have more than %1 ingredient lines, "
                                      "more than a recipe can hold.")
                     : QStringLiteral("Sorry, some recipes of this recipe book have more than %1 ingredient lines, "
                                      "more than a recipe can hold."))
        .arg(recipeClass::kMaxIngredients);
}

QString recipeList::cutRecipesExplanation(const QStringList &titles, bool imported)
{
    return listedTitles((imported ? QStringLiteral("Only their first %1 lines were imported:")
                                  : QStringLiteral("Only their first %1 lines were read; the lines after them are "
                                                   "left out when the recipe book is next saved:"))
                            .arg(recipeClass::kMaxIngredients),
                        titles);
}

QString recipeList::listedTitles(const QString &heading, const QStringList &titles)
{
    // A message box of thousands of lines would be of no use; a few name the problem.
    constexpr qsizetype kListed = 20;
    QString text = heading + u'\n';
    for (qsizetype i = 0; i < titles.size() && i < kListed; ++i)
        text += u'\n' + titles.at(i);
    if (titles.size() > kListed)
        text += QStringLiteral("\nand %1 more.").arg(titles.size() - kListed);
    return text;
}

void recipeList::discardWindowInfo(QTextStream &stream)
{
    QString line;
    while (!same(line, u"<key>window positions</key>") && !AppBook::atEnd(stream))
        line = AppBook::readLine(stream);
    while (!same(line, u"<key>end positions</key>") && !AppBook::atEnd(stream))
        line = AppBook::readLine(stream);
}

QString recipeList::loadFailureMessage(qint64 result)
{
    switch (result) {
    case kCorrupt:
        return QStringLiteral(
            "Sorry, the recipe book file could not be opened because the data has become corrupted.");
    case kTooManyRecipes:
        return QStringLiteral("Sorry, the recipe book file could not be opened because it holds "
                              "more than %1 recipes, the most a recipe book can hold.")
            .arg(kSlots);
    case kNotABook:
        return AppBook::headerMessage(AppBook::HeaderNotABook);
    case kNewerVersion:
        return AppBook::headerMessage(AppBook::HeaderNewerVersion);
    default:
        return QString();
    }
}

QString recipeList::saveFailureMessage(const QString &reason)
{
    QString message = QStringLiteral("Sorry, the recipe book could not be saved.");
    if (!reason.isEmpty())
        message += u'\n' + reason;
    return message;
}

// --- Saving ----------------------------------------------------------------------------

namespace {
// Base and suffix come from the file name alone, so a dot in a folder name never
// sends a backup into another folder.
QString withWords(const QString &bookPath, QLatin1StringView words)
{
    const QString name = QFileInfo(bookPath).fileName();
    const QString folder = bookPath.left(bookPath.size() - name.size());
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return folder + name + words;
    return folder + name.left(dot) + words + name.mid(dot);
}
}

QString recipeList::backupPath(const QString &bookPath)
{
    return withWords(bookPath, QLatin1StringView(" backup"));
}

QString recipeList::oldBackupPath(const QString &bookPath)
{
    return withWords(bookPath, QLatin1StringView(" old backup"));
}


namespace {
// Whether the newest backup already holds the book as it is (a save that turned the
// backups was stopped before it replaced the book): the very file by a second name,
// or a copy with the same bytes. Turning again would make both backups that version
// and lose the one before.
bool backupHoldsBook(const QByteArray &backupName, int book, const struct stat &bookStat, qint64 length)
{
    const FileCalls::Fd backup(
        ::open(backupName.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
    struct stat backupStat {};
    if (!backup.isOpen() || ::fstat(backup.fd(), &backupStat) != 0 || !S_ISREG(backupStat.st_mode))
        return false;
    if (FileCalls::sameFile(backupStat, bookStat))
        return true;
    bool same = false;
    return qint64(backupStat.st_size) == length && FileCalls::sameContents(backup.fd(), book, length, &same) == 0
        && same;
}
} // namespace

QString recipeList::prepareBackups(const QString &path, int held, qint64 length, bool inPlace, int replacement,
                                   BackupTurn *turn)
{
    // A turn made ready for a rename that the system then refused is made ready again
    // for the write in place: a second name of the book would take the new contents
    // along.
    turn->drop();
    if (held < 0 && !QFileInfo(path).isFile())
        return QString(); // a book never saved has no previous version
    const QString backup = backupPath(path);
    const QString older = oldBackupPath(path);
    const QString folder = QFileInfo(backup).absolutePath();
    const auto named = [](const QString &file) { return ControlCharacters::nameInSentence(QFileInfo(file).fileName()); };
    const QByteArray backupName = QFile::encodeName(backup);
    const QByteArray olderName = QFile::encodeName(older);

    // The book is the file the save is about to replace, held by it (`held`), or read
    // through the one door and held until it is backed up: no save of it in place
    // begins meanwhile, one that was stopped half way is put back first where that can
    // be done here, and a book left half written is refused. A half-written book never
    // becomes a backup, by a second name or by a copy: the backups there stay as they
    // are, whole.
    SafeReadFile::HalfWritten half;
    QString unreadable;
    FileCalls::Fd source;
    if (held >= 0) {
        source.reset(::fcntl(held, F_DUPFD_CLOEXEC, 0));
        InPlaceWrite::Mark mark;
        if (source.isOpen() && InPlaceWrite::isUnfinished(source.fd(), &mark)) {
            half.refused = true;
            half.uid = mark.uid;
            half.name = mark.name;
        }
        if (!source.isOpen())
            unreadable = FileCalls::systemReason(FileCalls::lastError());
    } else {
        source.reset(SafeReadFile::open(path, &unreadable, nullptr, &half));
    }
    if (half.refused)
        return QStringLiteral("No backup was made of \"%1\": it is half written (a save of it by %2 was stopped "
                              "before it ended), and a half-written book is never made a backup. Its backups were "
                              "kept as they were.")
            .arg(named(path), HalfWrittenText::writer(half));
    if (!source.isOpen())
        return QStringLiteral("\"%1\" could not be read, so no backup was made of it and its backups were kept as "
                              "they were: %2")
            .arg(named(path), unreadable);
    struct stat bookStat {};
    if (::fstat(source.fd(), &bookStat) != 0 || !S_ISREG(bookStat.st_mode))
        return QStringLiteral("\"%1\" is no longer a file.").arg(named(path));
    // The book's previous version is its first `length` bytes: reserving the room for a
    // save in place may have made the file longer, with zeros.
    if (held < 0 || length < 0)
        length = qint64(bookStat.st_size);
    // A turn that a stopped save made ready ends first, as that save would have ended
    // it, or is dropped where that save never replaced the book.
    BackupTurn::settle(path, source.fd(), length);
    // What a stopped turn with no record left under a name of its own is kept and told.
    BackupTurn::keepStrayVersions(path, backup, older);
    // A save of an earlier version of the program that turned the backups and was
    // stopped before it replaced the book left the newest backup holding the book as it
    // is: it stands, and the older backup keeps the generation before.
    if (backupHoldsBook(backupName, source.fd(), bookStat, length))
        return QString();

    // A name that no one may replace or remove (chattr +i, +a), of a backup or of their
    // folder, would stop the turn half way, with a version lost: nothing of it begins,
    // and the user hears which mark stopped it.
    const QString keptAsTheyWere = QStringLiteral(" The backups were kept as they were.");
    if (const FileCalls::NameMark mark = FileCalls::nameMarkAt(folder, true); mark != FileCalls::NameMark::None) {
        QString text = FileCalls::markedText(folder, mark, true) + u'.' + keptAsTheyWere;
        text[0] = text[0].toUpper();
        return text;
    }
    for (const QString &name : {backup, older})
        if (const FileCalls::NameMark mark = FileCalls::nameMarkAt(name, false); mark != FileCalls::NameMark::None)
            return FileCalls::markedText(QFileInfo(name).fileName(), mark, false) + u'.' + keptAsTheyWere;
    // A folder that refused a rename of a file of its own keeps every name given in it
    // (a file system over an append-only folder that does not show the mark): a turn
    // there would leave names that never go.
    if (RenameSave::refusesRenames(folder))
        return QStringLiteral("The folder \"%1\" refuses to rename files in it, so every name given there stays for "
                              "good.")
                   .arg(folder)
            + keptAsTheyWere;

    // In a folder with the sticky bit only the owner of a file (or of the folder) may
    // rename or remove it: another user's backups there cannot be rotated, and nothing of
    // them is touched before that is known (an older backup replaced for a backup that
    // then cannot take its name would be lost).
    struct stat folderStat {};
    const bool folderKnown = ::stat(QFile::encodeName(folder).constData(), &folderStat) == 0;
    const auto anotherUsers = [&](const QByteArray &name) {
        struct stat file {};
        return folderKnown && ::lstat(name.constData(), &file) == 0 && FileCalls::stickyKeeps(folderStat, file);
    };

    // The previous backup moves to the old backup's name. A folder of either name is
    // left as it is. A backup that is itself half written (an earlier version of the
    // program made one) is no version to keep: the new backup replaces it, and the whole
    // older backup stays.
    bool keepBackup = false;
    if (QFileInfo::exists(backup)) {
        if (!QFileInfo(backup).isFile())
            return QStringLiteral("A folder is named \"%1\".").arg(named(backup));
        if (QFileInfo::exists(older) && !QFileInfo(older).isFile())
            return QStringLiteral("A folder is named \"%1\".").arg(named(older));
        keepBackup = RegularFile::versionAt(backup) != RegularFile::Version::HalfWritten;
        for (const auto &[file, name] : {std::pair{backupName, backup}, std::pair{olderName, older}})
            if (anotherUsers(file) && (keepBackup || file == backupName))
                return QStringLiteral("\"%1\" belongs to another user, and its folder \"%2\" lets only its owner "
                                      "rename or remove it.")
                    .arg(named(name), folder);
    }

    // The book's file in its present state becomes the backup. Where the save then
    // writes a new file that replaces the old one, the old file itself can be the
    // backup: a second name for it costs nothing, where a copy of a big book costs as
    // much as writing it. A save that writes over the book in place gets a copy.
    //
    // A folder with the sticky bit lets a user remove only names of files of their
    // own: a second name of another user's book there could never be made a copy, so
    // it gets a copy at once.
    BackupTurn::Options options;
    options.secondName = !inPlace && !(folderKnown && FileCalls::stickyKeeps(folderStat, bookStat));
    options.keepBackup = keepBackup;
    options.replacement = inPlace ? -1 : replacement;
    if (const auto failed = turn->prepare(source.fd(), length, path, backup, older, options))
        return backupFailureText(*failed);
    return QString();
}

QString recipeList::backupFailureText(const BackupTurn::Failure &failure)
{
    return QStringLiteral("\"%1\" could not be made in \"%2\": %3")
        .arg(ControlCharacters::nameInSentence(QFileInfo(failure.path).fileName()),
             QFileInfo(failure.path).absolutePath(), failure.reason);
}

QString recipeList::takeBackupProblem()
{
    // Until a save went through, the old file is still whole and there is nothing to
    // tell; the problem waits for the save that replaces the file.
    if (itsChanged)
        return QString();
    return std::exchange(itsBackupProblem, QString());
}

QString recipeList::saveElsewhereAdvice()
{
    return QStringLiteral("To keep your changes, select all recipes (Edit > Select All), choose File > Export "
                          "Selected Recipes... and save them in a folder of your own; the exported file opens as "
                          "a recipe book (File > Open Recipe Book...).");
}

QString recipeList::backupProblemMessage()
{
    return QStringLiteral("The recipe book was saved, but the backup could not be made.");
}

bool recipeList::save(const QString &path, QString *reason)
{
    if (!itsChanged)
        return true;
    // A failed save is reported by its caller; it is never a crash report.
    if (path.isEmpty()) {
        if (reason)
            *reason = QStringLiteral("The recipe book has no file.");
        return false;
    }
    if (itsLoading) {
        if (reason)
            *reason = QStringLiteral("The recipe book is still being read.");
        return false;
    }

    // From the backups' rotation to the new book in place, nothing may end the program:
    // a stop between them would leave the backups turned and the book not saved.
    const SaveInProgress saving;
    if (QFileInfo(path).fileName().contains(QLatin1StringView("backup.cvbook"), Qt::CaseInsensitive))
        backupNeeded = false;

    // A folder that refuses new files (the user may write the book but not add files
    // beside it) gets the book written over in place, with a safe copy kept first; the
    // backup, when it is a second name of the book, keeps the book as it was.
    SafeSaveFile file(path, SafeSaveFile::InPlace::Allowed);
    file.setRefusalAdvice(saveElsewhereAdvice());
    file.protectBackup(backupPath(path));
    // The backups belong to the save that replaces the book: they are made ready only
    // once every check that may refuse the save has passed, with the book that is about
    // to be replaced held, and take their names only once the new book has its own, so
    // a refused or failed save (a full data folder, no room for a copy beside another
    // user's book, the book busy) leaves them as they were. The book is still written
    // without its backup where that cannot be made, and the user is told why, once.
    BackupTurn turn;
    if (backupNeeded) {
        itsBackupProblem.clear();
        file.setBeforeReplacing([path, &turn, &file, this](int held, qint64 length, bool inPlace) {
            itsBackupProblem = prepareBackups(path, held, length, inPlace, file.replacementFd(), &turn);
        });
    }
    if (!file.open(QIODevice::WriteOnly)) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    QTextStream out(&file);
    out.setEncoding(QStringConverter::Utf8);
    {
        struct savingScope
        {
            savingScope() { gSaving = ++gSavesBegun; }
            ~savingScope() { gSaving = 0; }
        } saving;
        AppBook::writeFileHeader(out, *this);
        for (const auto &recipe : itsRecipes) {
            if (recipe && recipe->save(out) != 0)
                break;
        }
        out << "</plist>\n";
        out.flush();
    }
    // After the first failed write the file takes no more, and its commit says why.
    if (!file.commit()) {
        if (reason)
            *reason = file.errorString();
        return false;
    }
    if (const auto failed = turn.finish())
        itsBackupProblem = backupFailureText(*failed);
    backupNeeded = false;
    if (itsBackupProblem.isEmpty())
        itsBackupProblem = file.backupProblem();
    itsSafeCopy = file.wroteInPlace() ? file.safeCopyPath() : QString();
    itsChanged = false;
    return true;
}

QString recipeList::getCourseList() const
{
    QString text;
    QSet<QString> listed;
    for (const auto &recipe : itsRecipes) {
        if (!recipe)
            continue;
        for (const QString *course : {&recipe->itsCourse1, &recipe->itsCourse2, &recipe->itsCourse3}) {
            if (course->isEmpty())
                continue;
            const QString folded = course->toCaseFolded();
            if (listed.contains(folded))
                continue;
            listed.insert(folded);
            text += QLatin1Char('\n');
            // Each name is one line of the header's courses block, which must not end
            // the block early and leave the saved book unreadable.
            text += SupportFile::blockLine(*course, kEndCourses);
        }
    }
    qsizetype start = 0;
    while (start < text.size() && text[start].isSpace())
        ++start;
    return text.mid(start);
}

void recipeList::exportRecipe(qint64 index, QTextStream *stream) const
{
    if (!stream)
        return;
    if (const auto recipe = getRecipe(index))
        recipe->save(*stream);
}
