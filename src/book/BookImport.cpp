#include "BookImport.h"

#include "AppBook.h"
#include "BlockFields.h"
#include "bookProgress.h"
#include "recipeList.h"

#include "model/TextDecoding.h"
#include "model/recipeClass.h"

#include <QIODevice>
#include <QTextStream>

namespace {

// The highest slot; an import never fills it.
constexpr qint64 kLastSlot = recipeList::kSlots - 1;

qint64 nextFreeSlot(const recipeList &book, qint64 from)
{
    qint64 slot = from;
    while (slot < kLastSlot && book.getRecipe(slot))
        ++slot;
    return slot;
}

// After the slots ran out: whether the file still holds something other than its
// closing line, that is recipes that were not read.
bool recipesLeft(QTextStream &stream)
{
    QString line;
    while (line.isEmpty() && !AppBook::atEnd(stream))
        line = AppBook::readLine(stream).trimmed();
    return !line.isEmpty() && line.compare(QLatin1StringView("</plist>"), Qt::CaseInsensitive) != 0;
}

// How far the file has been read. The device's own position runs ahead of the stream by
// its buffer at most; QTextStream::pos() would seek to be exact, far too slow per block.
double position(QTextStream &stream)
{
    const QIODevice *device = stream.device();
    return device ? double(device->pos()) : 0.0;
}

// A recipe just read whose lines did not all fit goes on the list.
void noteCut(const recipeClass &recipe, QStringList *cutRecipes)
{
    if (BlockFields::takeLinesDropped() && cutRecipes)
        *cutRecipes << recipe.getTitle();
}

} // namespace

qint64 BookImport::readBlock(recipeClass &recipe, QTextStream &stream, const QString &version)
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

qint64 BookImport::import(recipeList &book, QTextStream &stream, const QString &version,
                          qint64 length, bookProgress *progress, QStringList *cutRecipes)
{
    const AppBook::lineLimit limit(stream, length);
    if (progress)
        progress->begin(QStringLiteral("Importing Recipes"));
    const double factor = length > 0 ? 100.0 / double(length) : 0.0;

    if (version >= QLatin1StringView("1.3"))
        book.discardWindowInfo(stream);

    qint64 slot = nextFreeSlot(book, 0);
    qint64 status = 0;
    bool first = true;
    bool stopped = false;
    while (status == 0 && slot < kLastSlot && !AppBook::atEnd(stream)) {
        // Asked between two recipes, so the book holds whole recipes only.
        if (progress && progress->shouldStop()) {
            stopped = true;
            break;
        }
        auto recipe = std::make_shared<recipeClass>();
        BlockFields::takeLinesDropped(); // a note of a block not kept
        status = readBlock(*recipe, stream, version);
        if (status == 0) {
            noteCut(*recipe, cutRecipes);
            book.replaceRecipe(slot, std::move(recipe));
            slot = nextFreeSlot(book, slot + 1);
        }
        if (progress) {
            progress->setValue(position(stream) * factor);
            progress->requestRepaint();
        }
        AppBook::letEventsRun(first);
        first = false;
    }

    qint64 result = 0;
    if (stopped)
        result = kStopped;
    else if (status == recipeList::kCorrupt || AppBook::streamError(stream) != 0)
        // A stream found damaged between two blocks (a line that never ends, before the
        // first recipe or after one) ends the loop as its end would: it is no end.
        result = kCorrupt;
    else if (status == 0 && slot >= kLastSlot && recipesLeft(stream))
        result = kBookFull;

    if (progress)
        progress->end();
    book.hasBeenChanged();
    return result;
}

void BookImport::readOldTextEncoding(QTextStream &stream)
{
    QIODevice *device = stream.device();
    if (!device || device->isSequential() || stream.pos() != 0)
        return;
    const bool utf8 = TextDecoding::isUtf8(*device);
    stream.seek(0);
    // A byte to a character; the reader of old text makes those the Windows-1252 text.
    stream.setEncoding(utf8 ? QStringConverter::Utf8 : QStringConverter::Latin1);
}

qint64 BookImport::legacyimport(recipeList &book, QTextStream &stream, QStringList *cutRecipes,
                                QStringList *outOfStep)
{
    readOldTextEncoding(stream);
    qint64 slot = nextFreeSlot(book, 0);
    qint64 status = 0;
    qint64 stored = 0;
    while (status == 0 && slot < kLastSlot && !AppBook::atEnd(stream)) {
        auto recipe = std::make_shared<recipeClass>();
        BlockFields::takeLinesDropped(); // notes of a recipe not kept
        BlockFields::takeReadOutOfStep();
        status = recipe->legacyimport(stream);
        if (status == 0) {
            noteCut(*recipe, cutRecipes);
            if (BlockFields::takeReadOutOfStep() && outOfStep)
                *outOfStep << recipe->getTitle();
            book.replaceRecipe(slot, std::move(recipe));
            slot = nextFreeSlot(book, slot + 1);
            ++stored;
        }
    }

    qint64 result = 0;
    if (status == 0 && slot >= kLastSlot && recipesLeft(stream))
        result = kBookFull;
    else if (status == recipeList::kCorrupt || AppBook::streamError(stream) != 0)
        // Damage is damage wherever it stands, before the first recipe too.
        result = kCorrupt;
    else if (stored == 0)
        result = kNoRecipes;
    else if (status == recipeList::kNoRecipeText)
        result = kCorrupt; // the text broke off after whole recipes
    book.hasBeenChanged();
    return result;
}

BookImport::fileText::fileText(QIODevice &file)
    : lines(&file)
{
    lines.open();
    stream.setDevice(&lines);
    stream.setEncoding(QStringConverter::Utf8);
}

QString BookImport::outOfStepText()
{
    return QStringLiteral("Some of the imported recipes did not have their lines in the expected order, so their "
                          "fields may be in the wrong places.");
}

QString BookImport::outOfStepExplanation(const QStringList &titles)
{
    return recipeList::listedTitles(QStringLiteral("Please check these recipes:"), titles);
}

QString BookImport::resultMessage(qint64 result)
{
    switch (result) {
    case kCorrupt:
        return QStringLiteral("Sorry, the input file cannot be read.");
    case kBookFull:
        return QStringLiteral("Sorry, the recipe book is full. The rest of the file was not read.");
    case kNoRecipes:
        return QStringLiteral("Sorry, this file holds no recipes that Cardovelle can import.");
    default:
        return QString();
    }
}
