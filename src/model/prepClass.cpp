/*
 * Keeps preparation names as rows of one text block, with a hash index beside it that holds row
 * numbers only. Text given by callers is cleaned, looked up so that a name already held is not
 * added twice, then written and indexed; a plain line of a loaded file is indexed where it lies in
 * the block. The index reads names back from the rows, so a row's text must be in place both when
 * it is indexed and when it is taken out. Blanking or renaming an entry also raises the recipes'
 * dictionary change count, since recipe lines refer to entries by row.
 */
#include "prepClass.h"
#include "recipeClass.h"

#include "FoldedPrefix.h"
#include "SupportFile.h"

// The key comes from the text the row holds at this moment, so a removal has to run before that
// text is overwritten.
void prepClass::index(qint64 entry, bool add)
{
    const FoldedKey key = FoldedKey::fromUtf8(itsPreps.line(entry));
    const auto holds = [this, &key](qint64 e) { return key.matches(itsPreps.line(e)); };
    itsIndex.update(add, key.hash(), quint32(entry), holds);
}

qint64 prepClass::first(const FoldedKey &key) const
{
    return itsIndex.first(key.hash(), [this, &key](qint64 e) { return key.matches(itsPreps.line(e)); });
}

void prepClass::append(const QString &name)
{
    const qint64 entry = preparationCount();
    itsPreps.append({name});
    index(entry, true);
}

void prepClass::setEntry(qint64 entry, const QString &name)
{
    recipeClass::contentChanged();
    // Going from "diced" to "cubed", the row leaves the index under "diced" before the text
    // changes and comes back under "cubed"; in another order the old hash would keep a stale row.
    index(entry, false);
    itsPreps.set(entry, {name});
    index(entry, true);
}

void prepClass::add(const QString &text)
{
    const QString name = SupportFile::cleanEntry(text);
    // With "Chopped" held, adding "chopped" changes nothing and sets no changed flag.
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
    if (const qint64 entry = first(FoldedKey(typed)); entry >= 0)
        return getPrep(entry);
    const FoldedPrefix prefix(typed);
    const qint64 entries = preparationCount();
    for (qint64 entry = 0; entry < entries; ++entry)
        if (prefix.begins(itsPreps.line(entry)))
            return getPrep(entry);
    return QString();
}

qint64 prepClass::contains(const QString &name) const
{
    // The second call ends the recursion only if the result of cleanEntry passes isCleanEntry.
    if (!SupportFile::isCleanEntry(name))
        return contains(SupportFile::cleanEntry(name));
    return first(FoldedKey(name));
}

QString prepClass::getPrep(qint64 entry) const
{
    return valid(entry) ? itsPreps.text(entry, 0) : QString();
}

// A line as the file holds it. Most are UTF-8 that needs no cleaning: such an entry is
// the file's own bytes. Any other line is decoded and cleaned first.
void prepClass::readLine(qsizetype from, qsizetype to)
{
    const QByteArrayView line = itsPreps.blockView().sliced(from, to - from);
    bool tab = false;
    bool ascii = true;
    for (const char c : line) {
        tab = tab || c == '\t';
        ascii = ascii && uchar(c) < 0x80;
    }
    // ASCII bytes are valid UTF-8 by definition, so only other lines need the test for U+FEFF (EF
    // BB BF) and for broken sequences.
    if (tab || (!ascii && (line.contains("\xEF\xBB\xBF") || !DictionaryRows::isValidUtf8(line)))) {
        const QString name = SupportFile::cleanEntry(QString::fromUtf8(line));
        if (contains(name) == -1)
            append(name);
        return;
    }
    const FoldedKey key = FoldedKey::fromUtf8(line);
    if (first(key) != -1)
        return;
    const qint64 entry = preparationCount();
    itsPreps.appendPlace(from, to);
    itsIndex.insert(key.hash(), quint32(entry), [this, &key](qint64 e) { return key.matches(itsPreps.line(e)); });
}

bool prepClass::load(const QString &baseName, QString *error)
{
    const auto start = [this](qsizetype mostLines) {
        itsPreps.reserve(preparationCount() + mostLines);
        itsIndex.reserve(itsIndex.keyCount() + mostLines);
    };
    const auto each = [this](qsizetype from, qsizetype to) { readLine(from, to); };
    return SupportFile::loadDictionary(baseName, QStringLiteral("preparation dictionary"), itsPreps.block(), start,
                                       each, [this] { init(); }, &itsChanged, &itsFileProtected, error);
}

bool prepClass::save(const QString &baseName, QString *error, bool *lasting)
{
    const auto makeLines = [this](const SupportFile::EachUtf8Line &put) {
        const qint64 entries = preparationCount();
        for (qint64 entry = 0; entry < entries; ++entry) {
            const QByteArrayView line = itsPreps.line(entry);
            // A blanked entry is not written, so the entries after it get lower numbers when the
            // file is read into an empty dictionary.
            if (line.isEmpty())
                continue;
            // Entries are kept clean (cleanEntry): no tab or line break to blank out.
            if (line.contains('\n') || line.contains('\r'))
                put(SupportFile::cleanField(getPrep(entry)).toUtf8());
            else
                put(line);
        }
    };
    return SupportFile::saveUtf8Dictionary(baseName, &itsChanged, itsFileProtected, makeLines, error, lasting,
                                           itsPreps.blockView().size() + preparationCount());
}

void prepClass::remove(qint64 entry)
{
    recipeClass::contentChanged();
    if (!valid(entry))
        return;
    // The row stays, blank, so the numbers of later entries, which recipe lines hold, remain
    // right.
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
