#include "ingredientList.h"
#include "recipeClass.h"

#include "DictionaryIndex.h"
#include "SupportFile.h"

const QString ingredientList::kDeletedMarker = QStringLiteral("<ingredient deleted>");

void ingredientList::init()
{
    recipeClass::contentChanged();
    itsIngredients.clear();
    itsNameIndex.clear();
    itsAlternateIndex.clear();
    itsChanged = true;
}

void ingredientList::appendRow(const Row &row)
{
    const qint64 number = ingredientCount();
    itsIngredients.push_back(row);
    DictionaryIndex::insert(itsNameIndex, row.name, number);
    DictionaryIndex::insertAlternates(itsAlternateIndex, row.alternates, number);
}

void ingredientList::setName(qint64 row, const QString &name)
{
    recipeClass::contentChanged();
    DictionaryIndex::replace(itsNameIndex, itsIngredients[size_t(row)].name, name, row);
}

void ingredientList::setAlternates(qint64 row, const QString &alternates)
{
    DictionaryIndex::replaceAlternates(itsAlternateIndex, itsIngredients[size_t(row)].alternates,
                                       alternates, row);
}

bool ingredientList::load(const QString &baseName, QString *error)
{
    const auto start = [this](qsizetype mostLines) {
        itsIngredients.reserve(itsIngredients.size() + size_t(mostLines));
    };
    const auto each = [this](const QString &line) {
        // The blank row goes in first, so the lookup below sees it too.
        const qint64 newRow = ingredientCount();
        appendRow(Row());
        if (!line.contains(QLatin1Char('\t'))) {
            const QString name = SupportFile::cleanEntry(line);
            if (find(name) == -1)
                setName(newRow, name);
            return;
        }
        const QStringList fields = line.split(QLatin1Char('\t'));
        const QString name = SupportFile::cleanEntry(fields.value(0));
        const QString alternates = SupportFile::cleanEntry(fields.value(1));
        const QString notes = fields.value(2);
        const qint64 found = find(name);
        if (found == -1) {
            setName(newRow, name);
            setAlternates(newRow, alternates);
            itsIngredients[size_t(newRow)].notes = notes;
        } else {
            if (itsIngredients[size_t(found)].alternates.isEmpty())
                setAlternates(found, alternates);
            if (itsIngredients[size_t(found)].notes.isEmpty())
                itsIngredients[size_t(found)].notes = notes;
        }
    };
    return SupportFile::loadDictionary(baseName, QStringLiteral("ingredient dictionary"), start, each,
                                       [this] { init(); }, &itsChanged, &itsFileProtected, error);
}

bool ingredientList::save(const QString &baseName, QString *error, bool *lasting)
{
    const auto makeLines = [this](const SupportFile::EachLine &put) {
        for (const Row &r : itsIngredients) {
            if (r.name.isEmpty())
                continue;
            const QString name = SupportFile::cleanField(r.name);
            const QString alternates = SupportFile::cleanField(r.alternates);
            const QString notes = SupportFile::cleanNotes(r.notes);
            if (!notes.isEmpty())
                put(name + QLatin1Char('\t') + alternates + QLatin1Char('\t') + notes);
            else if (!alternates.isEmpty())
                put(name + QLatin1Char('\t') + alternates);
            else
                put(name);
        }
    };
    return SupportFile::saveDictionary(baseName, &itsChanged, itsFileProtected, makeLines, error, lasting);
}

qint64 ingredientList::contains(const QString &name) const
{
    if (itsIngredients.empty())
        return -1;
    if (!SupportFile::isCleanEntry(name))
        return contains(SupportFile::cleanEntry(name));
    if (name.compare(kDeletedMarker, Qt::CaseInsensitive) == 0)
        return -2;
    const qint64 byName = DictionaryIndex::first(itsNameIndex, name);
    if (byName >= 0)
        return byName;
    return DictionaryIndex::firstAlternate(itsAlternateIndex, name);
}

void ingredientList::add(const QString &text)
{
    const QString name = SupportFile::cleanEntry(text);
    if (name.isEmpty() || contains(name) >= 0)
        return;
    appendRow(Row{name, QString(), QString()});
    itsChanged = true;
}

void ingredientList::remove(qint64 row)
{
    recipeClass::contentChanged();
    if (!valid(row))
        return;
    setName(row, QString());
    setAlternates(row, QString());
    itsIngredients[size_t(row)].notes.clear();
    itsChanged = true;
}

void ingredientList::removeByName(const QString &name)
{
    const qint64 row = contains(name);
    if (valid(row))
        remove(row);
}

QString ingredientList::getIngredient(qint64 row) const
{
    if (row == -2)
        return kDeletedMarker;
    return valid(row) ? itsIngredients[size_t(row)].name : QString();
}

QString ingredientList::closestMatch(const QString &typed) const
{
    if (itsIngredients.empty() || typed.isEmpty())
        return QString();
    // An entry that is the typed text itself wins over longer names that begin with it:
    // "flour" stays flour (an alternate of "all-purpose flour") and never becomes
    // "flour tortillas", which merely comes first. Only the text as it stands is such an
    // entry: "flour " is on its way to a longer name, never back to "flour".
    if (const qint64 row = DictionaryIndex::first(itsNameIndex, typed); row >= 0)
        return itsIngredients[size_t(row)].name;
    if (DictionaryIndex::isTrimmed(typed)) {
        if (const qint64 row = DictionaryIndex::firstAlternate(itsAlternateIndex, typed); row >= 0)
            return DictionaryIndex::alternateEqualTo(itsIngredients[size_t(row)].alternates, typed);
    }
    for (const Row &r : itsIngredients)
        if (r.name.startsWith(typed, Qt::CaseInsensitive))
            return r.name;
    for (const Row &r : itsIngredients) {
        if (!r.alternates.contains(typed, Qt::CaseInsensitive))
            continue;
        const QStringList pieces = r.alternates.split(QLatin1Char(','));
        for (const QString &piece : pieces)
            if (piece.startsWith(typed, Qt::CaseInsensitive))
                return piece;
        return QString(); // later rows are not tried
    }
    return QString();
}

void ingredientList::update(qint64 row, const QString &text)
{
    recipeClass::contentChanged();
    const QString name = SupportFile::cleanEntry(text);
    if (name.isEmpty() || !valid(row))
        return;
    setName(row, name);
    itsChanged = true;
}

QString ingredientList::getAlternates(qint64 row) const
{
    return valid(row) ? itsIngredients[size_t(row)].alternates : QString();
}

void ingredientList::updateAlternate(qint64 row, const QString &alternates)
{
    if (!valid(row))
        return;
    setAlternates(row, SupportFile::cleanEntry(alternates));
    itsChanged = true;
}

qint64 ingredientList::find(const QString &name) const
{
    if (itsIngredients.empty())
        return -1;
    if (!SupportFile::isCleanEntry(name))
        return find(SupportFile::cleanEntry(name));
    return DictionaryIndex::first(itsNameIndex, name);
}

QString ingredientList::getNotes(qint64 row) const
{
    return valid(row) ? itsIngredients[size_t(row)].notes : QString();
}

void ingredientList::updateNotes(qint64 row, const QString &notes)
{
    if (!valid(row))
        return;
    // A tab would split the notes off their line in the file; line breaks are kept.
    itsIngredients[size_t(row)].notes = QString(notes).replace(QLatin1Char('\t'), QLatin1Char(' '));
    itsChanged = true;
}
