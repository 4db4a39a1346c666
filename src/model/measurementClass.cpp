#include "measurementClass.h"
#include "recipeClass.h"

#include "AmountGrammar.h"
#include "AppCore.h"
#include "DictionaryIndex.h"
#include "FoldedPrefix.h"
#include "globals.h"
#include "SupportFile.h"
#include "fractionClass.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

void measurementClass::clearRows()
{
    recipeClass::contentChanged();
    itsMeasurements.clear();
    itsFormIndex.clear();
    itsAlternateIndex.clear();
}

void measurementClass::init()
{
    clearRows();
    itsChanged = true;
}

namespace {

bool holdsForm(const DictionaryRows &rows, qint64 row, const FoldedKey &key)
{
    const QByteArrayView line = rows.line(row);
    return key.matches(DictionaryRows::fieldOf(line, 0)) || key.matches(DictionaryRows::fieldOf(line, 1));
}

bool holdsAlternate(const DictionaryRows &rows, qint64 row, const FoldedKey &key)
{
    const QByteArrayView alternates = rows.field(row, 2);
    if (alternates.isEmpty())
        return false;
    for (const QString &a : DictionaryIndex::alternates(QString::fromUtf8(alternates)))
        if (FoldedKey(a) == key)
            return true;
    return false;
}

} // namespace

void measurementClass::indexForms(qint64 row, bool add)
{
    for (const Field f : {Singular, Plural}) {
        const FoldedKey key = FoldedKey::fromUtf8(itsMeasurements.field(row, f));
        const auto holds = [this, &key](qint64 r) { return holdsForm(itsMeasurements, r, key); };
        itsFormIndex.update(add, key.hash(), quint32(row), holds);
    }
}

void measurementClass::indexAlternates(qint64 row, bool add)
{
    const QByteArrayView alternates = itsMeasurements.field(row, Alternates);
    if (alternates.isEmpty())
        return;
    for (const QString &a : DictionaryIndex::alternates(QString::fromUtf8(alternates))) {
        const FoldedKey key(a);
        const auto holds = [this, &key](qint64 r) { return holdsAlternate(itsMeasurements, r, key); };
        itsAlternateIndex.update(add, key.hash(), quint32(row), holds);
    }
}

qint64 measurementClass::firstWithForm(const QString &name) const
{
    const FoldedKey key(name);
    return itsFormIndex.first(key.hash(), [this, &key](qint64 r) { return holdsForm(itsMeasurements, r, key); });
}

// The first row with the text as one whole comma-separated alternate; "" never matches.
qint64 measurementClass::firstWithAlternate(const QString &text) const
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty())
        return -1;
    const FoldedKey key(trimmed);
    return itsAlternateIndex.first(key.hash(),
                                   [this, &key](qint64 r) { return holdsAlternate(itsMeasurements, r, key); });
}

void measurementClass::appendRow(const QString &singular, const QString &plural, const QString &alternates)
{
    const qint64 number = measurementCount();
    itsMeasurements.append({singular, plural, alternates});
    indexForms(number, true);
    indexAlternates(number, true);
}

void measurementClass::setRow(qint64 row, const QString &singular, const QString &plural,
                              const QString &alternates)
{
    const bool newForms = singular != field(row, Singular) || plural != field(row, Plural);
    const bool newAlternates = alternates != field(row, Alternates);
    if (newForms) {
        recipeClass::contentChanged();
        indexForms(row, false);
    }
    if (newAlternates)
        indexAlternates(row, false);
    itsMeasurements.set(row, {singular, plural, alternates});
    if (newForms)
        indexForms(row, true);
    if (newAlternates)
        indexAlternates(row, true);
}

bool measurementClass::load(const QString &baseName, QString *error)
{
    const auto start = [this](qsizetype mostLines) {
        clearRows();
        itsMeasurements.reserve(mostLines);
    };
    // The first line decides the separator of the whole file.
    std::optional<QChar> separator;
    const auto each = [this, &separator](const QString &line) {
        if (!separator)
            separator = line.contains(QLatin1Char('\t')) ? QLatin1Char('\t') : QLatin1Char(' ');
        if (line.isEmpty())
            return;
        QStringList fields = line.split(*separator);
        if (fields.size() > 3)
            return; // no unit; its fields are not worth cleaning
        for (QString &field : fields)
            field = SupportFile::cleanEntry(field);
        if (fields.size() == 1) {
            if (find(fields.at(0)) == -1)
                appendRow(fields.at(0), fields.at(0), QString());
        } else if (fields.size() == 2 || fields.size() == 3) {
            qint64 found = find(fields.at(0));
            if (found == -1)
                found = find(fields.at(1));
            if (found == -1)
                appendRow(fields.at(0), fields.at(1), fields.value(2));
            else if (fields.size() == 3 && field(found, Alternates).isEmpty())
                setRow(found, field(found, Singular), field(found, Plural), fields.at(2));
        }
    };
    return SupportFile::loadDictionary(baseName, QStringLiteral("unit-of-measure dictionary"), start, each,
                                       [this] { init(); }, &itsChanged, &itsFileProtected, error);
}

QString measurementClass::closestMatch(const QString &prefix, bool plural) const
{
    if (prefix.isEmpty())
        return QString();
    const FoldedPrefix typed(prefix);
    // The plural is looked at only when the prefix does not occur in the singular.
    const auto formBeginsWith = [&typed](QByteArrayView line) {
        const QByteArrayView singular = DictionaryRows::fieldOf(line, Singular);
        if (typed.within(singular))
            return typed.begins(singular);
        return typed.begins(DictionaryRows::fieldOf(line, Plural));
    };
    // A unit that the typed text names exactly wins over other units that begin with it;
    // within that unit an abbreviation still completes to its name ("c" to "cup"). A
    // text with a blank before or after it names no unit as it stands.
    if (const qint64 row = DictionaryIndex::isTrimmed(prefix) ? contains(prefix) : -1; row >= 0) {
        if (formBeginsWith(itsMeasurements.line(row)))
            return field(row, plural ? Plural : Singular);
        const QString alternate = DictionaryIndex::alternateEqualTo(field(row, Alternates), prefix);
        return alternate.isEmpty() ? field(row, plural ? Plural : Singular) : alternate;
    }
    const qint64 rows = measurementCount();
    for (qint64 row = 0; row < rows; ++row) {
        if (formBeginsWith(itsMeasurements.line(row)))
            return field(row, plural ? Plural : Singular);
    }
    for (qint64 row = 0; row < rows; ++row) {
        const QByteArrayView alternates = itsMeasurements.field(row, Alternates);
        if (alternates.isEmpty() || !typed.within(alternates))
            continue;
        const QStringList pieces = QString::fromUtf8(alternates).split(QLatin1Char(','));
        for (const QString &piece : pieces)
            if (piece.startsWith(prefix, Qt::CaseInsensitive))
                return piece;
        return QString(); // later rows are not tried
    }
    return QString();
}

qint64 measurementClass::contains(const QString &name) const
{
    if (measurementCount() == 0)
        return -1;
    if (!SupportFile::isCleanEntry(name))
        return contains(SupportFile::cleanEntry(name));
    const qint64 byForm = firstWithForm(name);
    if (byForm >= 0)
        return byForm;
    return firstWithAlternate(name);
}

void measurementClass::add(const QString &singularText, const QString &pluralText)
{
    const QString singular = SupportFile::cleanEntry(singularText);
    const QString plural = SupportFile::cleanEntry(pluralText);
    if (singular.isEmpty() && plural.isEmpty())
        return;
    // A unit without a singular is known by its plural; an empty name would find any
    // blanked row.
    if (contains(singular.isEmpty() ? plural : singular) != -1)
        return;
    appendRow(singular, plural, QString());
    itsChanged = true;
}

bool measurementClass::save(const QString &baseName, QString *error, bool *lasting)
{
    const auto makeLines = [this](const SupportFile::EachUtf8Line &put) {
        const qint64 rows = measurementCount();
        for (qint64 row = 0; row < rows; ++row) {
            // A row is kept as its line of the file: singular, plural and alternates
            // joined by tabs, the alternates left out when there are none.
            const QByteArrayView line = itsMeasurements.line(row);
            if (DictionaryRows::fieldOf(line, Singular).isEmpty() || DictionaryRows::fieldOf(line, Plural).isEmpty())
                continue;
            if (!line.contains('\n') && !line.contains('\r')) {
                put(line);
                continue;
            }
            QString text = SupportFile::cleanField(field(row, Singular)) + QLatin1Char('\t')
                           + SupportFile::cleanField(field(row, Plural));
            const QString alternates = SupportFile::cleanField(field(row, Alternates));
            if (!alternates.isEmpty())
                text += QLatin1Char('\t') + alternates;
            put(text.toUtf8());
        }
    };
    return SupportFile::saveUtf8Dictionary(baseName, &itsChanged, itsFileProtected, makeLines, error, lasting,
                                           itsMeasurements.blockView().size() + measurementCount());
}

QString measurementClass::getMeasure(qint64 row, const QString &amount) const
{
    if (!valid(row))
        return QString();
    return field(row, isPlural(amount) ? Plural : Singular);
}

// A range as the amount grammar reads one: "2 to 3", "2 - 3", "2 or 3", never "2 cans
// (to drain)", whose "to" belongs to its words. Its ends are its two numbers as typed
// ("1-1/8 to 1-1/2": the "-" belongs to the mixed numbers); an amount that is no range
// is both its own ends.
namespace {
std::optional<std::pair<QString, QString>> rangeEnds(const QString &amount)
{
    const StructuredAmount read = AmountGrammar::read(amount);
    if (read.countOfSize || read.terms.size() != 2 || read.terms.at(1).join != StructuredAmount::Join::RangeEnd)
        return std::nullopt;
    return std::make_pair(read.terms.at(0).typed, read.terms.at(1).typed);
}
} // namespace

bool measurementClass::isRange(const QString &amount)
{
    return rangeEnds(amount).has_value();
}

QString measurementClass::lowerBound(const QString &amount)
{
    const auto ends = rangeEnds(amount);
    return ends ? ends->first : amount;
}

QString measurementClass::upperBound(const QString &amount)
{
    const auto ends = rangeEnds(amount);
    return ends ? ends->second : amount;
}

float measurementClass::valueOf(const QString &amount)
{
    return float(std::clamp(AppCore::fractionToDecimal(amount), double(-std::numeric_limits<float>::max()),
                            double(std::numeric_limits<float>::max())));
}

bool measurementClass::isPlural(const QString &text)
{
    // The form follows the amount as the grammar reads it, by number agreement: words
    // before it ("about 2", "scant 1/2") and after it play no part, a mixed number however
    // written ("1 1/2", "1 and 1/2", "1 ½") is one number, a range takes the plural
    // when an end is more than one.
    return AmountGrammar::pluralAfter(text);
}

bool measurementClass::mayNameUnit(const QString &word)
{
    // A word of signs alone (":", "+", "/", "%") names nothing a cook measures by.
    if (std::none_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLetter(); }))
        return false;
    for (const QChar c : word) {
        if (c.isDigit() || c == QLatin1Char('(') || c == QLatin1Char(')') || c == QLatin1Char('[')
            || c == QLatin1Char(']') || c == QLatin1Char('{') || c == QLatin1Char('}')
            || c.decompositionTag() == QChar::Fraction)
            return false;
    }
    static const QStringList notUnits{
        // How full or how large: the amount's words, never its unit.
        QStringLiteral("heaping"), QStringLiteral("heaped"), QStringLiteral("level"), QStringLiteral("levelled"),
        QStringLiteral("leveled"), QStringLiteral("scant"), QStringLiteral("rounded"), QStringLiteral("generous"),
        QStringLiteral("good"), QStringLiteral("big"), QStringLiteral("about"),
        QStringLiteral("approx"), QStringLiteral("approx."), QStringLiteral("approximately"),
        // What joins a number to the next.
        QStringLiteral("to"), QStringLiteral("or"), QStringLiteral("and"), QStringLiteral("plus"),
        QStringLiteral("x"), QStringLiteral("\u00D7"), QStringLiteral("-"), QStringLiteral("/")};
    return !notUnits.contains(word, Qt::CaseInsensitive);
}

void measurementClass::remove(qint64 row)
{
    recipeClass::contentChanged();
    if (!valid(row))
        return;
    setRow(row, QString(), QString(), QString());
    itsChanged = true;
}

void measurementClass::update(qint64 row, const QString &singularText, const QString &pluralText)
{
    recipeClass::contentChanged();
    const QString singular = SupportFile::cleanEntry(singularText);
    const QString plural = SupportFile::cleanEntry(pluralText);
    if ((singular.isEmpty() && plural.isEmpty()) || !valid(row))
        return;
    setRow(row, singular, plural, field(row, Alternates));
    itsChanged = true;
}

QString measurementClass::getAlternates(qint64 row) const
{
    return valid(row) ? field(row, Alternates) : QString();
}

void measurementClass::updateAlternate(qint64 row, const QString &alternates)
{
    if (!valid(row))
        return;
    setRow(row, field(row, Singular), field(row, Plural), SupportFile::cleanEntry(alternates));
    itsChanged = true;
}

qint64 measurementClass::find(const QString &name) const
{
    if (!SupportFile::isCleanEntry(name))
        return find(SupportFile::cleanEntry(name));
    return firstWithForm(name);
}
