#include "ingredientList.h"
#include "recipeClass.h"

#include "DictionaryIndex.h"
#include "FoldedPrefix.h"
#include "SupportFile.h"

#include <QVarLengthArray>

#include <algorithm>

const QString ingredientList::kDeletedMarker = QStringLiteral("<ingredient deleted>");

void ingredientList::init()
{
    recipeClass::contentChanged();
    itsRows.clear();
    itsNameIndex.clear();
    itsAlternateIndex.clear();
    itsWordIndex.clear();
    itsRowsReadWhole.clear();
    itsWordsIndexed = false;
    itsChanged = true;
}

namespace {

// Whether a row holds the key as one of its alternates.
bool holdsAlternate(QByteArrayView alternates, const FoldedKey &key)
{
    if (alternates.isEmpty())
        return false;
    for (const QString &a : DictionaryIndex::alternates(QString::fromUtf8(alternates)))
        if (FoldedKey(a) == key)
            return true;
    return false;
}

// A character whose letter case folds it across letters and non-letters (U+0345 folds to
// iota): a word matched with case ignored may begin or end on it, so no run of letters
// tells where the name's words are.
bool foldsAcross(QChar c)
{
    return c.isLetter() != c.toCaseFolded().isLetter();
}

enum class NameWords {
    AsciiWordAlone, // letters of ASCII alone: the name index finds the name as the word
    Indexed,        // each run of letters given
    ReadWhole,      // a character folds across (foldsAcross): the name is searched whole
};

// The whole words of a name, its runs of letters, each given to `each`.
template<class Each>
NameWords wordsOf(QStringView name, const Each &each)
{
    bool asciiLetters = !name.isEmpty();
    for (const QChar c : name) {
        if (foldsAcross(c))
            return NameWords::ReadWhole;
        asciiLetters = asciiLetters && c.unicode() < 0x80 && c.isLetter();
    }
    if (asciiLetters)
        return NameWords::AsciiWordAlone;
    for (qsizetype i = 0; i < name.size();) {
        if (!name.at(i).isLetter()) {
            ++i;
            continue;
        }
        qsizetype end = i;
        while (end < name.size() && name.at(end).isLetter())
            ++end;
        each(name.sliced(i, end - i));
        i = end;
    }
    return NameWords::Indexed;
}

// The hash of a word as a comparison with letter case ignored sees it: each character
// folded alone (QChar::toCaseFolded), as QString::compare folds them.
quint32 wordHash(QStringView word)
{
    quint32 h = 2166136261u;
    for (const QChar c : word) {
        h ^= c.toCaseFolded().unicode();
        h *= 16777619u;
    }
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    return h;
}

bool sameWord(QStringView a, QStringView b)
{
    return a.size() == b.size() && a.compare(b, Qt::CaseInsensitive) == 0;
}

bool isAscii(QByteArrayView utf8)
{
    return std::all_of(utf8.begin(), utf8.end(), [](char c) { return uchar(c) < 0x80; });
}

bool isAsciiLetter(char c)
{
    return (c | 0x20) >= 'a' && (c | 0x20) <= 'z';
}

// The runs of letters of a name of ASCII, given to `each` as the characters they are:
// most names are ASCII, and are read so without a string of their own.
template<class Each>
void asciiWordsOf(QByteArrayView utf8, const Each &each)
{
    QVarLengthArray<char16_t, 64> word;
    for (qsizetype i = 0; i < utf8.size();) {
        if (!isAsciiLetter(utf8.at(i))) {
            ++i;
            continue;
        }
        word.clear();
        for (; i < utf8.size() && isAsciiLetter(utf8.at(i)); ++i)
            word.append(char16_t(uchar(utf8.at(i))));
        each(QStringView(word.constData(), word.size()));
    }
}

bool nameHoldsIndexedWord(QByteArrayView utf8, QStringView word)
{
    bool held = false;
    const auto compare = [&](QStringView w) { held = held || sameWord(w, word); };
    if (isAscii(utf8))
        asciiWordsOf(utf8, compare);
    else
        wordsOf(QString::fromUtf8(utf8), compare);
    return held;
}

} // namespace

void ingredientList::indexWords(qint64 row, bool add) const
{
    if (!itsWordsIndexed)
        return;
    const auto index = [this, row, add](QStringView word) {
        const auto holds = [this, word](qint64 r) { return nameHoldsIndexedWord(itsRows.field(r, Name), word); };
        itsWordIndex.update(add, wordHash(word), quint32(row), holds);
    };
    const QByteArrayView utf8 = itsRows.field(row, Name);
    if (isAscii(utf8)) {
        // A name of ASCII letters alone is found by the name index.
        if (!std::all_of(utf8.begin(), utf8.end(), isAsciiLetter))
            asciiWordsOf(utf8, index);
        return;
    }
    const NameWords kind = wordsOf(QString::fromUtf8(utf8), index);
    if (kind != NameWords::ReadWhole)
        return;
    const auto at = std::lower_bound(itsRowsReadWhole.begin(), itsRowsReadWhole.end(), quint32(row));
    if (add && (at == itsRowsReadWhole.end() || *at != quint32(row)))
        itsRowsReadWhole.insert(at, quint32(row));
    else if (!add && at != itsRowsReadWhole.end() && *at == quint32(row))
        itsRowsReadWhole.erase(at);
}

// The word as a whole word of the name, searched character by character: between the
// name's ends or characters that are no letters.
bool ingredientList::nameHoldsWord(const QString &name, const QString &word)
{
    for (qsizetype at = name.indexOf(word, 0, Qt::CaseInsensitive); at >= 0;
         at = name.indexOf(word, at + 1, Qt::CaseInsensitive)) {
        const qsizetype end = at + word.size();
        if ((at == 0 || !name.at(at - 1).isLetter()) && (end == name.size() || !name.at(end).isLetter()))
            return true;
    }
    return false;
}

bool ingredientList::holdsWord(const QString &word) const
{
    if (word.isEmpty())
        return false;
    const qint64 rows = ingredientCount();
    const auto scanned = [this, rows, &word] {
        for (qint64 row = 0; row < rows; ++row)
            if (nameHoldsWord(getIngredient(row), word))
                return true;
        return false;
    };
    // A word of letters is a run of letters wherever a name holds it whole; anything
    // else is searched for as it stands.
    if (!std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLetter() && !foldsAcross(c); }))
        return scanned();
    if (!itsWordsIndexed) {
        itsWordsIndexed = true;
        for (qint64 row = 0; row < rows; ++row)
            indexWords(row, true);
    }
    if (itsWordIndex.first(wordHash(word), [this, &word](qint64 r) {
            return nameHoldsIndexedWord(itsRows.field(r, Name), word);
        }) >= 0)
        return true;
    for (const quint32 row : itsRowsReadWhole)
        if (nameHoldsWord(getIngredient(row), word))
            return true;
    // A name of ASCII letters alone is the word itself. The name index folds some letters
    // to more than one ("\u00DF" to "ss"), which a comparison of characters does not:
    // its row is checked, and where it is another spelling the names are searched.
    const qint64 named = firstNamed(FoldedKey(word));
    if (named < 0)
        return false;
    return sameWord(getIngredient(named), word) || scanned();
}

void ingredientList::indexName(qint64 row, bool add)
{
    const FoldedKey key = FoldedKey::fromUtf8(itsRows.field(row, Name));
    const auto holds = [this, &key](qint64 r) { return key.matches(itsRows.field(r, Name)); };
    itsNameIndex.update(add, key.hash(), quint32(row), holds);
}

void ingredientList::indexAlternates(qint64 row, bool add)
{
    const QByteArrayView alternates = itsRows.field(row, Alternates);
    if (alternates.isEmpty())
        return;
    for (const QString &a : DictionaryIndex::alternates(QString::fromUtf8(alternates))) {
        const FoldedKey key(a);
        const auto holds = [this, &key](qint64 r) { return holdsAlternate(itsRows.field(r, Alternates), key); };
        itsAlternateIndex.update(add, key.hash(), quint32(row), holds);
    }
}

qint64 ingredientList::firstNamed(const FoldedKey &key) const
{
    return itsNameIndex.first(key.hash(), [this, &key](qint64 r) { return key.matches(itsRows.field(r, Name)); });
}

// The first row with the text as one whole comma-separated alternate; "" never matches.
qint64 ingredientList::firstWithAlternate(const QString &text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return -1;
    const FoldedKey key(trimmed);
    return itsAlternateIndex.first(
        key.hash(), [this, &key](qint64 r) { return holdsAlternate(itsRows.field(r, Alternates), key); });
}

void ingredientList::appendRow(const QString &name, const QString &alternates, const QString &notes)
{
    const qint64 row = ingredientCount();
    itsRows.append({name, alternates, notes});
    indexName(row, true);
    indexAlternates(row, true);
    indexWords(row, true);
}

void ingredientList::setRow(qint64 row, const QString &name, const QString &alternates, const QString &notes)
{
    const bool newName = name != getIngredient(row);
    const bool newAlternates = alternates != getAlternates(row);
    if (newName) {
        recipeClass::contentChanged();
        indexName(row, false);
        indexWords(row, false);
    }
    if (newAlternates)
        indexAlternates(row, false);
    itsRows.set(row, {name, alternates, notes});
    if (newName) {
        indexName(row, true);
        indexWords(row, true);
    }
    if (newAlternates)
        indexAlternates(row, true);
}

// A line as the file holds it. Most lines are a name alone, or a name with alternates
// and notes, in UTF-8 that needs no cleaning: such a row is the file's own bytes. Any
// other line is decoded and cleaned first (readDecodedLine).
void ingredientList::readLine(qsizetype from, qsizetype to)
{
    const QByteArrayView line = itsRows.blockView().sliced(from, to - from);
    int tabs = 0;
    bool ascii = true;
    for (const char c : line) {
        tabs += c == '\t';
        ascii = ascii && uchar(c) < 0x80;
    }
    const bool plain = !line.isEmpty() && tabs <= 2 && line.front() != '\t' && line.back() != '\t'
        && (ascii || (!line.contains("\xEF\xBB\xBF") && DictionaryRows::isValidUtf8(line)));
    if (!plain) {
        readDecodedLine(QString::fromUtf8(line));
        return;
    }
    const qint64 newRow = ingredientCount();
    const FoldedKey key = FoldedKey::fromUtf8(DictionaryRows::fieldOf(line, Name));
    const qint64 found = firstNamed(key);
    if (found == -1) {
        itsRows.appendPlace(from, to);
        itsNameIndex.insert(key.hash(), quint32(newRow),
                            [this, &key](qint64 r) { return key.matches(itsRows.field(r, Name)); });
        indexWords(newRow, true);
        if (tabs > 0)
            indexAlternates(newRow, true);
        return;
    }
    // A name read before: the row stays blank, and what the earlier row lacks it gets.
    itsRows.appendPlace(from, from);
    indexName(newRow, true);
    if (tabs == 0)
        return;
    const QString alternates = QString::fromUtf8(DictionaryRows::fieldOf(line, Alternates));
    const QString notes = QString::fromUtf8(DictionaryRows::fieldOf(line, Notes));
    const QString foundAlternates = getAlternates(found);
    const QString foundNotes = getNotes(found);
    setRow(found, getIngredient(found), foundAlternates.isEmpty() ? alternates : foundAlternates,
           foundNotes.isEmpty() ? notes : foundNotes);
}

void ingredientList::readDecodedLine(const QString &line)
{
    // The blank row goes in first, so the lookup below sees it too.
    const qint64 newRow = ingredientCount();
    appendRow(QString(), QString(), QString());
    if (!line.contains(QLatin1Char('\t'))) {
        const QString name = SupportFile::cleanEntry(line);
        if (find(name) == -1)
            setRow(newRow, name, QString(), QString());
        return;
    }
    const QStringList fields = line.split(QLatin1Char('\t'));
    const QString name = SupportFile::cleanEntry(fields.value(0));
    const QString alternates = SupportFile::cleanEntry(fields.value(1));
    const QString notes = fields.value(2);
    const qint64 found = find(name);
    if (found == -1) {
        setRow(newRow, name, alternates, notes);
    } else {
        const QString foundAlternates = getAlternates(found);
        const QString foundNotes = getNotes(found);
        setRow(found, getIngredient(found), foundAlternates.isEmpty() ? alternates : foundAlternates,
               foundNotes.isEmpty() ? notes : foundNotes);
    }
}

bool ingredientList::load(const QString &baseName, QString *error)
{
    const auto start = [this](qsizetype mostLines) {
        recipeClass::contentChanged();
        itsRows.reserve(ingredientCount() + mostLines);
        itsNameIndex.reserve(itsNameIndex.keyCount() + mostLines);
    };
    const auto each = [this](qsizetype from, qsizetype to) { readLine(from, to); };
    return SupportFile::loadDictionary(baseName, QStringLiteral("ingredient dictionary"), itsRows.block(), start,
                                       each, [this] { init(); }, &itsChanged, &itsFileProtected, error);
}

bool ingredientList::save(const QString &baseName, QString *error, bool *lasting)
{
    const auto makeLines = [this](const SupportFile::EachUtf8Line &put) {
        const qint64 rows = ingredientCount();
        for (qint64 row = 0; row < rows; ++row) {
            const QByteArrayView line = itsRows.line(row);
            if (DictionaryRows::fieldOf(line, Name).isEmpty())
                continue;
            // A row is kept as its line of the file, but notes keep their line breaks
            // until then.
            const bool breaks = std::any_of(line.begin(), line.end(), [](char c) {
                return c == '\n' || c == '\r' || uchar(c) == 0xE2; // U+2028 and U+2029 begin so
            }) && (line.contains('\n') || line.contains('\r') || line.contains("\xE2\x80\xA8")
                   || line.contains("\xE2\x80\xA9"));
            if (!breaks) {
                put(line);
                continue;
            }
            const QString name = SupportFile::cleanField(getIngredient(row));
            const QString alternates = SupportFile::cleanField(getAlternates(row));
            const QString notes = SupportFile::cleanNotes(getNotes(row));
            put(DictionaryRows::joined({name, alternates, notes}));
        }
    };
    // The rows' texts are at most the block: a file's lines and the texts given since.
    return SupportFile::saveUtf8Dictionary(baseName, &itsChanged, itsFileProtected, makeLines, error, lasting,
                                           itsRows.blockView().size() + ingredientCount());
}

qint64 ingredientList::contains(const QString &name) const
{
    if (ingredientCount() == 0)
        return -1;
    if (!SupportFile::isCleanEntry(name))
        return contains(SupportFile::cleanEntry(name));
    if (name.compare(kDeletedMarker, Qt::CaseInsensitive) == 0)
        return -2;
    const qint64 byName = firstNamed(FoldedKey(name));
    if (byName >= 0)
        return byName;
    return firstWithAlternate(name);
}

void ingredientList::add(const QString &text)
{
    const QString name = SupportFile::cleanEntry(text);
    if (name.isEmpty() || contains(name) >= 0)
        return;
    appendRow(name, QString(), QString());
    itsChanged = true;
}

void ingredientList::remove(qint64 row)
{
    recipeClass::contentChanged();
    if (!valid(row))
        return;
    setRow(row, QString(), QString(), QString());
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
    return valid(row) ? itsRows.text(row, Name) : QString();
}

QString ingredientList::closestMatch(const QString &typed) const
{
    const qint64 rows = ingredientCount();
    if (rows == 0 || typed.isEmpty())
        return QString();
    // An entry that is the typed text itself wins over longer names that begin with it:
    // "flour" stays flour (an alternate of "all-purpose flour") and never becomes
    // "flour tortillas", which merely comes first. Only the text as it stands is such an
    // entry: "flour " is on its way to a longer name, never back to "flour".
    if (const qint64 row = firstNamed(FoldedKey(typed)); row >= 0)
        return getIngredient(row);
    if (DictionaryIndex::isTrimmed(typed)) {
        if (const qint64 row = firstWithAlternate(typed); row >= 0)
            return DictionaryIndex::alternateEqualTo(getAlternates(row), typed);
    }
    // A name is its row's text up to the first tab: a typed text without a tab begins
    // the name when it begins the row.
    const FoldedPrefix prefix(typed);
    if (!typed.contains(QLatin1Char('\t'))) {
        for (qint64 row = 0; row < rows; ++row)
            if (prefix.begins(itsRows.line(row)))
                return getIngredient(row);
    }
    for (qint64 row = 0; row < rows; ++row) {
        const QByteArrayView alternates = itsRows.field(row, Alternates);
        if (alternates.isEmpty() || !prefix.within(alternates))
            continue;
        const QStringList pieces = QString::fromUtf8(alternates).split(QLatin1Char(','));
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
    setRow(row, name, getAlternates(row), getNotes(row));
    itsChanged = true;
}

QString ingredientList::getAlternates(qint64 row) const
{
    return valid(row) ? itsRows.text(row, Alternates) : QString();
}

void ingredientList::updateAlternate(qint64 row, const QString &alternates)
{
    if (!valid(row))
        return;
    setRow(row, getIngredient(row), SupportFile::cleanEntry(alternates), getNotes(row));
    itsChanged = true;
}

qint64 ingredientList::find(const QString &name) const
{
    if (ingredientCount() == 0)
        return -1;
    if (!SupportFile::isCleanEntry(name))
        return find(SupportFile::cleanEntry(name));
    return firstNamed(FoldedKey(name));
}

QString ingredientList::getNotes(qint64 row) const
{
    return valid(row) ? itsRows.text(row, Notes) : QString();
}

void ingredientList::updateNotes(qint64 row, const QString &notes)
{
    if (!valid(row))
        return;
    // A tab would split the notes off their line in the file; line breaks are kept.
    setRow(row, getIngredient(row), getAlternates(row), QString(notes).replace(QLatin1Char('\t'), QLatin1Char(' ')));
    itsChanged = true;
}
