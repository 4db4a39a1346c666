#include "measurementClass.h"
#include "recipeClass.h"

#include "AmountGrammar.h"
#include "AmountNumber.h"
#include "AppCore.h"
#include "DictionaryIndex.h"
#include "FoldedPrefix.h"
#include "RecipeScaling.h"
#include "globals.h"
#include "SupportFile.h"
#include "fractionClass.h"

#include <algorithm>
#include <limits>
#include <optional>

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

// A range as every output reads one (RecipeScaling::amountParts): "2 to 3", "2 - 3",
// "2 or 3", never "2 cans (to drain)", whose "to" belongs to its words.
bool measurementClass::isRange(const QString &amount)
{
    return RecipeScaling::amountParts(amount).isRange();
}

// A range's ends are its two numbers as typed ("1-1/8 to 1-1/2": the "-" belongs to
// the mixed numbers); an amount that is no range (isRange) is both its own ends.
QString measurementClass::lowerBound(const QString &amount)
{
    const RecipeScaling::AmountParts parts = RecipeScaling::amountParts(amount);
    return parts.isRange() ? parts.low : amount;
}

QString measurementClass::upperBound(const QString &amount)
{
    const RecipeScaling::AmountParts parts = RecipeScaling::amountParts(amount);
    return parts.isRange() ? parts.high : amount;
}

float measurementClass::valueOf(const QString &amount)
{
    return float(std::clamp(AppCore::fractionToDecimal(amount), double(-std::numeric_limits<float>::max()),
                            double(std::numeric_limits<float>::max())));
}

namespace {

// Whether a number as the amount rule reads it ("1-1/2", "1500", "1.00000001") is more
// than one, read exactly as the rule reads it (fractionClass), never rounded to a float.
bool moreThanOne(const QString &plain)
{
    fractionClass value;
    value.setString(plain);
    return value.denominator > 0 && value.numerator > value.denominator;
}

} // namespace

bool measurementClass::isPlural(const QString &text)
{
    // The form follows the amount's numbers as every output reads them
    // (RecipeScaling::amountParts): words before it ("about 2", "scant 1/2") and words
    // or a size after it ("1 (28 oz)", "2 cans (to drain)") play no part, a mixed number
    // however written ("1 1/2", "1 and 1/2", "1 ½") and a decimal with a comma ("1,5")
    // are one number, and a range, however joined, takes the plural when an end is more
    // than one ("1-1/8 to 1-1/2 cups", "1 - 2 cups").
    // The unit stands right after the last term of a sum or the second of two measures,
    // and takes that term's form ("5 ml / 1 teaspoon", "1 cup plus 2 tablespoons"). A
    // size counted by "a", "an" or "one" ("a 2 lb bag") is one of them.
    const RecipeScaling::AmountParts parts = RecipeScaling::amountParts(text);
    if (!parts.terms.isEmpty())
        return moreThanOne(parts.terms.constLast().number);
    // The unit right after the size of a count by a times sign is the size's: "1 x 400
    // grams"; after the size's own unit it is the count's again ("1 x 400 g can").
    if (parts.scalable()) {
        const qsizetype sign = RecipeScaling::timesSignEnd(parts.after, 0);
        const QString size = sign >= 0 ? parts.after.mid(sign).trimmed() : QString();
        if (!size.isEmpty() && RecipeScaling::isPlainQuantity(size))
            return moreThanOne(RecipeScaling::amountParts(size).lowNumber);
    }
    if (parts.hasNumber() && !parts.after.trimmed().isEmpty() && parts.after.at(0).isSpace()) {
        static const QStringList one{QStringLiteral("a"), QStringLiteral("an"), QStringLiteral("one")};
        const QString lastBefore = parts.before.trimmed().section(QLatin1Char(' '), -1);
        if (one.contains(lastBefore, Qt::CaseInsensitive) && parts.after.trimmed().front().isLetter())
            return false;
    }
    // A number and a unit's word alone are the size of the package the line's unit
    // counts, one of them: "1 000 g" bag, "500 ml" bottle. Words that tell how large
    // count the packages instead: "2 large" cans.
    static const QStringList howLarge{QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large"),
                                      QStringLiteral("jumbo"), QStringLiteral("whole")};
    if (const QString after = parts.after.trimmed(); parts.scalable() && !parts.isRange() && !after.isEmpty()
        && parts.after.at(0).isSpace() && globals::theMeasurements) {
        const qint64 row = globals::theMeasurements->contains(after);
        if (row >= 0 && !howLarge.contains(globals::theMeasurements->getMeasure(row, QStringLiteral("1")),
                                           Qt::CaseInsensitive))
            return false;
    }
    // A size that stands first is the size of one piece, however its number is written:
    // "2-inch piece", "6-8-inch-long piece", never "pieces".
    if (AmountGrammar::beginsWithSize(text))
        return false;
    if (parts.isRange())
        return moreThanOne(parts.lowNumber) || moreThanOne(parts.highNumber);
    if (parts.hasNumber())
        return moreThanOne(parts.lowNumber);
    // No number to count by (words alone): the number the text begins with, as the
    // grammar reads it.
    qsizetype from = 0;
    while (from < text.size() && AmountNumber::isBlank(text.at(from)))
        ++from;
    const AmountGrammar::Number first = AmountGrammar::numberAt(text, from);
    return first.found && !first.twoWays && first.value.numerator > first.value.denominator
        && first.value.denominator > 0;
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
