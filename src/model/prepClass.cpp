#include "prepClass.h"
#include "recipeClass.h"

#include "DictionaryIndex.h"
#include "SupportFile.h"

void prepClass::append(const QString &name)
{
    const qint64 entry = preparationCount();
    itsPreps.push_back(name);
    DictionaryIndex::insert(itsIndex, name, entry);
}

void prepClass::setEntry(qint64 entry, const QString &name)
{
    recipeClass::contentChanged();
    DictionaryIndex::replace(itsIndex, itsPreps[size_t(entry)], name, entry);
}

void prepClass::add(const QString &text)
{
    const QString name = SupportFile::cleanEntry(text);
    if (name.isEmpty() || contains(name) >= 0)
        return;
    append(name);
    itsChanged = true;
}

QString prepClass::closestMatch(const QString &typed) const
{
    if (typed.isEmpty())
        return QString();
    // An entry that is the typed text itself wins over longer ones that begin with it.
    if (const qint64 entry = DictionaryIndex::first(itsIndex, typed); entry >= 0)
        return itsPreps[size_t(entry)];
    for (const QString &entry : itsPreps)
        if (entry.startsWith(typed, Qt::CaseInsensitive))
            return entry;
    return QString();
}

qint64 prepClass::contains(const QString &name) const
{
    if (!SupportFile::isCleanEntry(name))
        return contains(SupportFile::cleanEntry(name));
    return DictionaryIndex::first(itsIndex, name);
}

QString prepClass::getPrep(qint64 entry) const
{
    return valid(entry) ? itsPreps[size_t(entry)] : QString();
}

bool prepClass::load(const QString &baseName, QString *error)
{
    const auto start = [this](qsizetype mostLines) {
        itsPreps.reserve(itsPreps.size() + size_t(mostLines));
    };
    const auto each = [this](const QString &line) {
        const QString name = SupportFile::cleanEntry(line);
        if (contains(name) == -1)
            append(name);
    };
    return SupportFile::loadDictionary(baseName, QStringLiteral("preparation dictionary"), start, each,
                                       [this] { init(); }, &itsChanged, &itsFileProtected, error);
}

bool prepClass::save(const QString &baseName, QString *error, bool *lasting)
{
    const auto makeLines = [this](const SupportFile::EachLine &put) {
        for (const QString &entry : itsPreps)
            if (!entry.isEmpty())
                put(SupportFile::cleanField(entry));
    };
    return SupportFile::saveDictionary(baseName, &itsChanged, itsFileProtected, makeLines, error, lasting);
}

void prepClass::remove(qint64 entry)
{
    recipeClass::contentChanged();
    if (!valid(entry))
        return;
    setEntry(entry, QString());
    itsChanged = true;
}

void prepClass::update(qint64 entry, const QString &text)
{
    recipeClass::contentChanged();
    const QString name = SupportFile::cleanEntry(text);
    if (name.isEmpty() || !valid(entry))
        return;
    setEntry(entry, name);
    itsChanged = true;
}

void prepClass::init()
{
    recipeClass::contentChanged();
    itsPreps.clear();
    itsIndex.clear();
    itsChanged = true;
}
