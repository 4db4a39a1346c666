// Reads ingredient lines as the import assistant's Ingredients button reads them, with
// the starter dictionaries in a fresh preferences folder, and says what each becomes.
//
//   linebench < lines.txt
//       one tab-separated line for each line read: the quantity as the recipe stores it,
//       the unit as stored, the ingredient, the preparation, the note the line adds to
//       the recipe's notes, and the new ingredient name the confirm-additions sheet
//       would offer (empty when it offers none or would refuse the name).
//   linebench --scale 3/2 < lines.txt
//       each line as the recipe page shows it at that scale.
//   linebench --readback < lines.txt
//       each line read, written as the page shows it at x2, x1/2, x1/3, x3/2 and x7/2
//       and read back: the written lines that read as another quantity, and a count.
//   linebench --typed < fields.txt
//       lines of three tab-separated fields, Amount, Ingredient and Preparation as a cook
//       types them into the editor: the same six columns, as the editor stores the row
//       (the note is empty: only the import puts one aside).
//   linebench --bothdoors FILE
//       every line of FILE (the column "line" of a .csv or a .tsv with a heading, else
//       each line) imported, and its row typed again into the editor's fields as the
//       editor's list shows it: how many rows differ, by the columns that differ, and
//       each such line. The note the import puts aside is not compared. With
//       --aswritten, the amount is typed as the page wrote it, the words before the name
//       ("one and a half cups"): whether both doors read the same words alike. With
//       --commainname, only the lines whose name a comma follows, typed as cooks type
//       them: the amount and its unit in Amount, the rest of the line from the name on
//       in Ingredient ("tortillas, stoneground corn or whole wheat"), Preparation empty.
//   linebench --unread FILE
//       over every line of FILE (as --bothdoors reads it): the names offered to the
//       dictionary that hold a quantity, and the lines that begin with a number whose
//       row keeps no amount.
//   linebench --book FILE [--scale 3/2]
//       each recipe of a stored book, "# " and its title, then its ingredient lines as
//       its page shows them at that scale (1 without --scale), so that a book can be
//       compared before and after a change.
//   linebench --ingredient NAME ...
//       with any of the forms: NAME added to the starter ingredients first, as a cook's
//       dictionary holds it (may be given more than once): "--ingredient 'Grand bars'"
//       shows what the sheet makes of "12 100 Grand bars" once "Grand bars" is there.
//   linebench --labelled labelled-lines.csv
//       lines read by hand (columns source, line, name, quantity, unit, ...): how many
//       read as their labels say. The figures come first, then examples of each miss.
//
// Nothing is asserted: the figures are for reading before and after a change to the
// line reader.

#include "file/SupportPaths.h"
#include "model/AmountGrammar.h"
#include "model/AmountWriter.h"
#include "model/AmountNumber.h"
#include "book/recipeList.h"
#include "model/AppCore.h"
#include "model/IngredientNameForm.h"
#include "model/courseClass.h"
#include "model/RecipeScaling.h"
#include "model/fractionClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"
#include "windows/dictionaries/DictionaryAdditions.h"
#include "windows/editor/IngredientEntryRules.h"
#include "windows/importer/IngredientLineParser.h"
#include "windows/importer/IngredientLineWords.h"
#include "windows/importer/NameQuantity.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTextStream>

#include <cmath>
#include <cstdio>
#include <optional>

namespace {

const QChar kTab = QLatin1Char('\t');

// The starter dictionaries copied into a fresh preferences folder and loaded, as a
// first start of the program has them.
bool loadStarterDictionaries(const QString &preferences)
{
    SupportPaths::setPreferencesFolder(preferences);
    for (const char *name : {"Cardovelle Ingredients", "Cardovelle Measurements", "Cardovelle Preparations"}) {
        const QString file = QLatin1String(name) + QStringLiteral(".cvbook");
        if (!QFile::copy(QDir(QStringLiteral(CV_SUPPORT_FOLDER)).filePath(file), QDir(preferences).filePath(file)))
            return false;
    }
    globals::theMeasurements = std::make_shared<measurementClass>();
    globals::theIngredients = std::make_shared<ingredientList>();
    globals::thePreparations = std::make_shared<prepClass>();
    return globals::theMeasurements->load(QStringLiteral("Cardovelle Measurements"))
        && globals::theIngredients->load(QStringLiteral("Cardovelle Ingredients"))
        && globals::thePreparations->load(QStringLiteral("Cardovelle Preparations"));
}

// What one line becomes.
struct Reading
{
    bool label = false;
    bool added = false; // a line went into the recipe
    QString quantity;   // as stored
    QString unit;       // as stored (or as the sheet would add it)
    QString ingredient;
    QString preparation;
    QString note;
    QString offered; // the new ingredient name the sheet offers; empty: none
    std::shared_ptr<ingredientClass> line;
};

// The three entry fields handed to the editor's add rule, whose sheet is answered with
// Add, as the editor stores the row. No dictionary grows: every line is read against the
// starter dictionaries alone. `note`: what the import puts in the recipe's notes.
Reading readEntry(const IngredientEntryRules::Entry &entry, const QString &note)
{
    Reading r;
    const IngredientEntryRules::Lookup lookup = IngredientEntryRules::lookUp(
        {entry.amount.trimmed(), entry.ingredient.trimmed(), entry.prep.trimmed()});
    recipeClass recipe;
    AdditionFields asked;
    bool ingredientAsked = false;
    const auto outcome = IngredientEntryRules::addLine(
        recipe, entry,
        [&](const AdditionFields &fields, bool, bool ingredientWasntFound, bool, const AdditionAnswer &start) {
            asked = fields;
            ingredientAsked = ingredientWasntFound;
            AdditionAnswer answer = start;
            answer.itsOKtoAddRecipe = true;
            return answer;
        });
    if (outcome != IngredientEntryRules::Outcome::Added || recipe.getNumIngredients() < 1)
        return r;
    r.added = true;
    r.line = recipe.getIngredient(0);
    r.quantity = r.line->getQty();
    r.unit = r.line->getMeasure() >= 0 ? globals::theMeasurements->getMeasure(r.line->getMeasure(), r.quantity)
                                       : lookup.measureText;
    r.ingredient = r.line->getName() >= 0 ? globals::theIngredients->getIngredient(r.line->getName())
                                          : lookup.ingredientText;
    r.preparation = r.line->getPrep() >= 0 ? globals::thePreparations->getPrep(r.line->getPrep()) : lookup.prepText;
    r.note = note;
    // The sheet refuses a line whose names are none; then it offers nothing.
    const bool refused = DictionaryAdditions::refusalFor(asked) != DictionaryAdditions::Refusal::None;
    if (ingredientAsked && !refused)
        r.offered = asked.ingredient;
    return r;
}

// The line read as the Ingredients button reads it, then handed to the editor's add
// rule (readEntry).
Reading readLine(const QString &text)
{
    Reading r;
    const QString line = text.trimmed();
    if (line.isEmpty())
        return r;
    const IngredientLineParser::Parts parts = IngredientLineParser::parse(line);
    if (parts.isLabel) {
        r.label = true;
        r.ingredient = parts.label;
        return r;
    }
    if (parts.ingredient.isEmpty())
        return r;
    return readEntry({parts.amount(), IngredientEntryRules::asFieldText(parts.ingredient),
                      IngredientEntryRules::asFieldText(parts.preparation)},
                     IngredientLineParser::noteLine(parts));
}

// A line of three tab-separated fields, as a cook types them into Amount, Ingredient and
// Preparation; missing fields are empty.
Reading readTyped(const QString &text)
{
    const QStringList fields = text.split(kTab);
    return readEntry({fields.value(0), fields.value(1), fields.value(2)}, QString());
}

// The stored row as a cook reads it off the editor's list and types it again: the amount
// and its unit in Amount, the name in Ingredient, the preparation in Preparation.
Reading typedAgain(const Reading &imported)
{
    const QString amount = imported.unit.isEmpty() ? imported.quantity
                                                   : imported.quantity + QLatin1Char(' ') + imported.unit;
    return readEntry({amount, IngredientEntryRules::asFieldText(imported.ingredient),
                      IngredientEntryRules::asFieldText(imported.preparation)},
                     QString());
}

// Whether a name offered holds a quantity, by one stated rule: every number in it is
// the name's own when it is a content in percent, a "00", a number joined to a
// word by a hyphen or an apostrophe ("7-Up", "V-8", "Sweet 100's"), or when the shipped
// ingredients dictionary holds the name; any other number is counted a quantity.
bool holdsQuantity(const QString &name)
{
    if (globals::theIngredients && globals::theIngredients->contains(name) >= 0)
        return false;
    return NameQuantity::holdsQuantity(name, [](const QString &unit) {
        return globals::theMeasurements && globals::theMeasurements->contains(unit) >= 0;
    });
}

QString oneField(QString text)
{
    text.replace(kTab, QLatin1Char(' '));
    text.replace(QLatin1Char('\n'), QLatin1Char(' '));
    return text;
}

// A new name of a line read, in the ingredients dictionary while the line is written, as
// the recipe holds it once the sheet added it: the outputs write an amount with the name
// after it. Taken out again after, so that every line is read against the starter
// dictionaries alike.
class NameAdded
{
public:
    explicit NameAdded(Reading &r)
        : m_name(r.line && r.line->getName() < 0 && !r.ingredient.isEmpty()
                         && globals::theIngredients->contains(r.ingredient) < 0
                     ? r.ingredient
                     : QString())
    {
        if (m_name.isEmpty())
            return;
        globals::theIngredients->add(m_name);
        r.line->setName(globals::theIngredients->contains(m_name));
    }
    ~NameAdded()
    {
        if (!m_name.isEmpty())
            globals::theIngredients->removeByName(m_name);
    }
    NameAdded(const NameAdded &) = delete;
    NameAdded &operator=(const NameAdded &) = delete;

private:
    QString m_name;
};

// The line as the recipe page shows it at that scale: the amount with its unit, the
// name, the preparation after a comma.
QString pageLine(const Reading &r, const fractionClass &scale)
{
    if (r.label || !r.line)
        return r.ingredient;
    const RecipeScaling::ScaledAmount amount = RecipeScaling::scaledLine(*r.line, scale);
    const QString unit =
        r.line->getMeasure() >= 0 ? globals::theMeasurements->getMeasure(r.line->getMeasure(), amount.read()) : r.unit;
    QString shown = unit.isEmpty() ? amount.written : amount.written + QLatin1Char(' ') + unit;
    if (amount.notScaled)
        shown += QLatin1Char(' ') + RecipeScaling::notScaledNote();
    // The name as the page shows it: in the form the count asks, where the line's name is
    // the dictionary's.
    const QString name = r.line->getName() >= 0 ? IngredientNameForm::shown(*r.line, amount.read(), amount.notScaled)
                                                : r.ingredient;
    QString text = shown.isEmpty() ? name : shown + QLatin1Char(' ') + name;
    if (!r.preparation.isEmpty())
        text += QStringLiteral(", ") + r.preparation;
    return text;
}

// --- Reading back what is written scaled -------------------------------------------------

// An amount as the reader reads it: the numbers that scale, and the numbers of its words
// that do not (a size, "x 400 g", "(28 oz)").
struct ReadQuantity
{
    bool scalable = false;
    QList<double> scaled; // the quantity, a range's far end, the terms of a sum
    QStringList fixed;    // the numbers of its words
    QString text;
};

double plainValue(const QString &plain)
{
    fractionClass f;
    f.setString(plain);
    return f.getDenominator() == 0 ? 0.0 : f.getDecimal();
}

QStringList numbersIn(const QString &words)
{
    QStringList numbers;
    for (qsizetype i = 0; i < words.size();) {
        const AmountNumber n = AmountNumber::at(words, i, false);
        if (n.found(i) && (i == 0 || !words.at(i - 1).isLetterOrNumber())) {
            numbers << n.plain;
            i = n.end;
        } else {
            ++i;
        }
    }
    return numbers;
}

ReadQuantity quantityOf(const ingredientClass *line)
{
    ReadQuantity q;
    if (!line)
        return q;
    q.text = RecipeScaling::lineAmount(*line);
    const RecipeScaling::AmountParts parts = RecipeScaling::amountParts(q.text);
    q.scalable = parts.scalable();
    if (!q.scalable) {
        // A lone mark before three digits that the line's unit decides ("1,125"
        // teaspoons) reads as one number only with that unit, as the page reads it.
        if (const std::optional<fractionClass> value
            = AmountWriter::loneMarkReadBack(q.text, RecipeScaling::lineWords(*line))) {
            q.scalable = true;
            q.scaled << value->getDecimal();
        }
        return q;
    }
    // A size of one package with no count written ("15 oz" of a can) is one package of
    // that size, as the page scales it: one, and the size's number fixed.
    if (const StructuredAmount read = AmountGrammar::read(q.text, RecipeScaling::lineWords(*line));
        read.countOfSize && !read.countWritten && !read.sizeJoinedByDash && !read.sizeTyped.startsWith(QLatin1Char('('))
        && read.end <= q.text.size()) {
        q.scaled << 1.0;
        q.fixed = numbersIn(read.sizeTyped);
        return q;
    }
    q.scaled << plainValue(parts.lowNumber);
    if (parts.isRange())
        q.scaled << plainValue(parts.highNumber);
    for (const RecipeScaling::AmountTerm &term : parts.terms)
        q.scaled << plainValue(term.number);
    q.fixed = numbersIn(parts.after);
    return q;
}

bool sameWritten(double read, double meant) { return std::fabs(read - meant) <= 0.0005 + 1e-9 * std::fabs(meant); }

// What is wrong with a line written at a scale, read back as the Ingredients button reads
// a pasted line; empty when it reads as the quantity computed (or shows no quantity).
QString readBackFault(const Reading &stored, const fractionClass &scale, QString written)
{
    const ReadQuantity meant = quantityOf(stored.line.get());
    if (!meant.scalable)
        return QString();
    const QString unscaled = QLatin1Char(' ') + RecipeScaling::notScaledNote();
    const bool notScaled = written.contains(unscaled);
    written.remove(unscaled);
    const Reading again = readLine(written);
    ReadQuantity back = quantityOf(again.line.get());
    // A size the reader moves out of the amount is kept in the recipe's notes ("(15 ounce)").
    const QStringList noted = numbersIn(again.note);
    if (back.fixed.isEmpty() && !meant.fixed.isEmpty() && noted.mid(0, meant.fixed.size()) == meant.fixed)
        back.fixed = meant.fixed;
    const double by = notScaled ? 1.0 : scale.getDecimal();
    if (!back.scalable || back.scaled.size() != meant.scaled.size())
        return QStringLiteral("reads as \"%1\"").arg(back.text);
    // A count times the size in brackets after it is the same quantity in the size's unit.
    if (meant.scaled.size() == 1 && meant.fixed.size() == 1 && back.fixed.isEmpty()
        && sameWritten(back.scaled.constFirst(), meant.scaled.constFirst() * by * plainValue(meant.fixed.constFirst())))
        return QString();
    for (qsizetype i = 0; i < meant.scaled.size(); ++i) {
        if (!sameWritten(back.scaled.at(i), meant.scaled.at(i) * by))
            return QStringLiteral("reads as \"%1\": %2 where %3 was meant")
                .arg(back.text)
                .arg(back.scaled.at(i))
                .arg(meant.scaled.at(i) * by);
    }
    // A size that begins the name ("8-ounce packages") is read back into the amount.
    const QString name = stored.line->getName() >= 0 ? globals::theIngredients->getIngredient(stored.line->getName())
                                                     : stored.ingredient;
    if (back.fixed != meant.fixed && back.fixed != meant.fixed + numbersIn(name.section(QLatin1Char(' '), 0, 0)))
        return QStringLiteral("its size reads as \"%1\" (%2 where %3 was meant)")
            .arg(back.text, back.fixed.join(QLatin1Char(' ')), meant.fixed.join(QLatin1Char(' ')));
    return QString();
}

// Every line read, written as the page shows it at the scales a cook picks, and read
// back: the lines whose written amount reads back as another quantity.
int runReadBack()
{
    QTextStream in(stdin);
    in.setEncoding(QStringConverter::Utf8);
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    const QList<QPair<qint64, qint64>> scales = {{2, 1}, {1, 2}, {1, 3}, {3, 2}, {7, 2}};
    qint64 tried = 0, faults = 0, lines = 0, faultLines = 0;
    QString text;
    while (in.readLineInto(&text)) {
        Reading r = readLine(text);
        if (!r.line || !quantityOf(r.line.get()).scalable)
            continue;
        ++lines;
        const NameAdded added(r);
        bool any = false;
        for (const auto &[n, d] : scales) {
            fractionClass scale;
            scale.set(n, d);
            ++tried;
            const QString written = pageLine(r, scale);
            const QString why = readBackFault(r, scale, written);
            if (why.isEmpty())
                continue;
            ++faults;
            any = true;
            out << text.trimmed() << kTab << QStringLiteral("[%1]").arg(r.line->getQty()) << kTab
                << QStringLiteral("x%1/%2").arg(n).arg(d) << kTab << oneField(written) << kTab << why << QLatin1Char('\n');
        }
        faultLines += any ? 1 : 0;
    }
    out << QStringLiteral("read back as another quantity: %1 of %2 scaled lines (%3 of %4 lines)\n")
               .arg(faults)
               .arg(tried)
               .arg(faultLines)
               .arg(lines);
    return 0;
}

// --- The labelled lines -------------------------------------------------------------------

QList<QStringList> readCsv(const QString &text)
{
    QList<QStringList> rows;
    QStringList row;
    QString field;
    bool quoted = false;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (quoted) {
            if (c == QLatin1Char('"') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('"')) {
                field += c;
                ++i;
            } else if (c == QLatin1Char('"')) {
                quoted = false;
            } else {
                field += c;
            }
        } else if (c == QLatin1Char('"')) {
            quoted = true;
        } else if (c == QLatin1Char(',')) {
            row << field;
            field.clear();
        } else if (c == QLatin1Char('\n')) {
            row << field;
            field.clear();
            rows << row;
            row.clear();
        } else if (c != QLatin1Char('\r')) {
            field += c;
        }
    }
    if (!field.isEmpty() || !row.isEmpty())
        rows << (row << field);
    return rows;
}

// A number as the labels write it ("1/2", "1 1/2" given as two tokens, ".5", "2").
std::optional<double> labelNumber(const QString &text)
{
    static const QMap<QString, double> words{
        {QStringLiteral("one"), 1},   {QStringLiteral("two"), 2},    {QStringLiteral("three"), 3},
        {QStringLiteral("four"), 4},  {QStringLiteral("five"), 5},   {QStringLiteral("six"), 6},
        {QStringLiteral("seven"), 7}, {QStringLiteral("eight"), 8},  {QStringLiteral("nine"), 9},
        {QStringLiteral("ten"), 10},  {QStringLiteral("twelve"), 12}, {QStringLiteral("half"), 0.5},
        {QStringLiteral("dozen"), 12}};
    if (words.contains(text.toLower()))
        return words.value(text.toLower());
    const qsizetype slash = text.indexOf(QLatin1Char('/'));
    bool ok = false, ok2 = false;
    if (slash > 0) {
        const double top = text.left(slash).toDouble(&ok);
        const double bottom = text.mid(slash + 1).toDouble(&ok2);
        if (ok && ok2 && bottom != 0)
            return top / bottom;
        return std::nullopt;
    }
    const double v = text.toDouble(&ok);
    return ok ? std::optional<double>(v) : std::nullopt;
}

// The first amount of a label: its low end, its high end for a range, and whether it
// counts what follows ("8x").
struct LabelAmount
{
    std::optional<double> low;
    std::optional<double> high;
    bool count = false;
    QString text;
    std::optional<double> next; // the label's second amount, a size the first may count
};

// Whether the line writes that whole number and fraction as one mixed number ("1½",
// "1 1/2", "1-1/2"): the labels give a mixed number and two amounts alike ("1 1/2" for
// "1 cup (½ ounce)" too).
bool mixedInLine(const QString &plainLine, const QString &whole, const QString &fraction)
{
    const QRegularExpression mixed(QStringLiteral("(?<![0-9./])") + QRegularExpression::escape(whole)
                                   + QStringLiteral("[ \\-]*") + QRegularExpression::escape(fraction)
                                   + QStringLiteral("(?![0-9])"));
    return plainLine.contains(mixed);
}

LabelAmount firstLabelAmount(const QString &quantity, const QString &line)
{
    LabelAmount a;
    QStringList tokens = quantity.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (tokens.isEmpty())
        return a;
    const QString plainLine = AppCore::plainFractions(line);
    static const QRegularExpression fractionFirst(QStringLiteral("^([0-9]+/[0-9]+)"));
    static const QRegularExpression wholeLast(QStringLiteral("(?:^|-)([0-9]+)$"));
    QString first = tokens.takeFirst();
    if (first.endsWith(QLatin1Char('x'), Qt::CaseInsensitive) && first.size() > 1) {
        a.count = true;
        first.chop(1);
    } else {
        // A mixed number, at either end of a range ("1 1/4-1 1/2").
        while (!tokens.isEmpty()) {
            const QRegularExpressionMatch whole = wholeLast.match(first);
            const QRegularExpressionMatch fraction = fractionFirst.match(tokens.constFirst());
            if (!whole.hasMatch() || !fraction.hasMatch()
                || !mixedInLine(plainLine, whole.captured(1), fraction.captured(1)))
                break;
            first += QLatin1Char(' ') + tokens.takeFirst();
        }
    }
    a.text = first;
    if (!tokens.isEmpty()) {
        a.next = labelNumber(tokens.constFirst().section(QLatin1Char('-'), 0, 0));
        // The size a count multiplies may be a mixed number too ("2 (1¼ pound)").
        if (tokens.size() > 1 && a.next && fractionFirst.match(tokens.at(1)).hasMatch()
            && mixedInLine(plainLine, tokens.constFirst(), tokens.at(1))) {
            if (const auto f = labelNumber(tokens.at(1)))
                a.next = *a.next + *f;
        }
    }
    // A range "2-4", "1/2-1", "1 1/2-2".
    QString lowText = first, highText;
    if (const qsizetype dash = first.indexOf(QLatin1Char('-')); dash > 0) {
        lowText = first.left(dash);
        highText = first.mid(dash + 1);
    }
    auto value = [](const QString &t) -> std::optional<double> {
        const QStringList parts = t.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (parts.size() == 2) {
            const auto w = labelNumber(parts.at(0));
            const auto f = labelNumber(parts.at(1));
            return w && f ? std::optional<double>(*w + *f) : std::nullopt;
        }
        return parts.size() == 1 ? labelNumber(parts.at(0)) : std::nullopt;
    };
    a.low = value(lowText);
    if (!highText.isEmpty())
        a.high = value(highText);
    return a;
}

double numberOf(const QString &number)
{
    fractionClass f;
    f.setString(number);
    return f.getDenominator() == 0 ? 0.0 : f.getDecimal();
}

bool near(double a, double b) { return std::fabs(a - b) < 1e-6 * std::max(1.0, std::fabs(b)); }

// Whether the stored unit is one the label gives: the same entry of the units
// dictionary or the same word, as the line's unit or among the words of its amount (a
// sum, "1/4 cup plus 1" tablespoon, or a size, "1 14-ounce" can). Labels list a line's
// units in order but not by the amount they belong to, and leave out the sizes that
// the units dictionary holds ("2 large eggs"): a label without a unit takes any, and a
// label's word the dictionary does not know passes where the line stores no unit.
bool sameUnit(const QString &units, const Reading &r)
{
    QStringList labelled = units.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (labelled.isEmpty())
        return true;
    // A unit of two words is one unit: "fl oz", and "fluid ounce" as some labels write it.
    for (qsizetype i = 0; i + 1 < labelled.size(); ++i) {
        if (labelled.at(i).compare(QLatin1String("fl"), Qt::CaseInsensitive) == 0
            || labelled.at(i).compare(QLatin1String("fluid"), Qt::CaseInsensitive) == 0) {
            labelled[i] += QLatin1Char(' ') + labelled.at(i + 1);
            labelled.removeAt(i + 1);
        }
    }
    auto plain = [](QString t) {
        t = t.toLower();
        t.remove(QLatin1Char('.'));
        if (t.endsWith(QLatin1Char('s')) && t.size() > 2)
            t.chop(1);
        return t;
    };
    const qint64 stored = r.line ? r.line->getMeasure() : -1;
    static const QRegularExpression notLetters(QStringLiteral("[^\\p{L}]+"));
    QStringList amountWords = r.quantity.split(notLetters, Qt::SkipEmptyParts);
    amountWords << r.unit;
    bool anyKnown = false;
    for (const QString &label : labelled) {
        const qint64 row = globals::theMeasurements->contains(label);
        anyKnown = anyKnown || row >= 0;
        if (row >= 0 && row == stored)
            return true;
        for (const QString &word : amountWords) {
            if (!word.isEmpty() && (plain(word) == plain(label)
                                    || (row >= 0 && globals::theMeasurements->contains(word) == row)))
                return true;
        }
    }
    return !anyKnown && r.unit.isEmpty();
}

// Where a number stands in the line as a whole number, from `from`; -1 when it does not.
qsizetype numberAt(const QString &plainLine, const QString &number, qsizetype from)
{
    if (number.isEmpty())
        return -1;
    const QRegularExpression whole(QStringLiteral("(?<![0-9/.])") + QRegularExpression::escape(number)
                                       + QStringLiteral("(?![0-9])"),
                                   QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = whole.match(plainLine, from);
    return m.hasMatch() ? m.capturedStart(0) : -1;
}

// The labels give a count no unit of its own, and list the units of the line's later
// quantities beside it: "1 boneless pork shoulder (about 6 pounds)" is labelled "1 6 /
// pound", "One 4- to 5-pound chicken" "One 4-5 / pound". Such a line read with its count
// and no unit (or a size the labels leave out, "1 large yellow onion (about 2 cups)") is
// read as labelled when every unit of the label the units dictionary knows stands in the
// line first after the label's second quantity: that unit is the later quantity's, never
// the count's. A unit that stands before it ("2 garlic cloves (about 1 tablespoon)") is
// the first quantity's, and its line is no such line.
bool unitOfALaterQuantity(const QString &line, const QString &quantities, const QString &units, const Reading &r)
{
    if (!r.unit.isEmpty() && !AmountGrammar::isUnitModifier(r.unit))
        return false;
    const LabelAmount first = firstLabelAmount(quantities, line);
    if (!first.next)
        return false;
    const QStringList tokens = quantities.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    const qsizetype firstTokens = first.text.split(QLatin1Char(' '), Qt::SkipEmptyParts).size();
    if (tokens.size() <= firstTokens)
        return false;
    const QString plainLine = AppCore::plainFractions(line);
    QString firstNumber = tokens.constFirst();
    if (firstNumber.endsWith(QLatin1Char('x'), Qt::CaseInsensitive))
        firstNumber.chop(1);
    const qsizetype firstAt = numberAt(plainLine, firstNumber.section(QLatin1Char('-'), 0, 0), 0);
    const qsizetype from = firstAt < 0 ? 0 : firstAt + 1;
    const qsizetype secondAt = numberAt(plainLine, tokens.at(firstTokens).section(QLatin1Char('-'), 0, 0), from);
    if (secondAt < 0)
        return false;
    QStringList labelled = units.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    for (qsizetype i = 0; i + 1 < labelled.size(); ++i) {
        if (labelled.at(i).compare(QLatin1String("fl"), Qt::CaseInsensitive) == 0) {
            labelled[i] += QLatin1Char(' ') + labelled.at(i + 1);
            labelled.removeAt(i + 1);
        }
    }
    bool anyKnown = false;
    for (const QString &label : labelled) {
        const qint64 row = globals::theMeasurements->contains(label);
        if (row < 0)
            continue;
        anyKnown = true;
        QStringList forms{QRegularExpression::escape(label),
                          QRegularExpression::escape(globals::theMeasurements->getMeasure(row, QStringLiteral("1"))),
                          QRegularExpression::escape(globals::theMeasurements->getMeasure(row, QStringLiteral("2")))};
        const QRegularExpression unitWord(QStringLiteral("(?<!\\p{L})(?:") + forms.join(QLatin1Char('|'))
                                              + QStringLiteral(")(?:e?s)?\\.?(?!\\p{L})"),
                                          QRegularExpression::CaseInsensitiveOption);
        const QRegularExpressionMatch at = unitWord.match(plainLine);
        if (!at.hasMatch() || at.capturedStart(0) < secondAt)
            return false;
        // The later quantity's own unit follows its number ("about 6 pounds", "4- to
        // 5-pound"); a package after a size ("¼-ounce envelope") is the count's.
        static const QRegularExpression afterNumber(QStringLiteral("[0-9][\\s\\-]*$"));
        if (!plainLine.left(at.capturedStart(0)).contains(afterNumber))
            return false;
    }
    return anyKnown;
}

int runLabelled(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        std::fprintf(stderr, "linebench: cannot read %s\n", qPrintable(path));
        return 1;
    }
    QList<QStringList> rows = readCsv(QString::fromUtf8(file.readAll()));
    if (rows.isEmpty())
        return 1;
    const QStringList head = rows.takeFirst();
    const int lineCol = int(head.indexOf(QStringLiteral("line")));
    const int qtyCol = int(head.indexOf(QStringLiteral("quantity")));
    const int unitCol = int(head.indexOf(QStringLiteral("unit")));
    if (lineCol < 0 || qtyCol < 0 || unitCol < 0) {
        std::fprintf(stderr, "linebench: the file lacks the columns line, quantity and unit\n");
        return 1;
    }

    qint64 withQuantity = 0, right = 0, another = 0, none = 0, unitOff = 0, unreadLabel = 0;
    QStringList anotherExamples, noneExamples, unitExamples;
    QStringList laterUnitExamples, otherUnitExamples; // the lines of unitExamples, sorted
    QMap<QString, QString> digitNames; // name -> the line it came from
    qint64 digitNameLines = 0;
    for (const QStringList &row : rows) {
        if (row.size() <= std::max({lineCol, qtyCol, unitCol}))
            continue;
        const QString text = row.at(lineCol);
        const Reading r = readLine(text);
        static const QRegularExpression digit(QStringLiteral("[0-9]"));
        if (!r.offered.isEmpty() && r.offered.contains(digit)) {
            ++digitNameLines;
            digitNames.insert(r.offered, text);
        }
        const LabelAmount label = firstLabelAmount(row.at(qtyCol), text);
        if (label.text.isEmpty())
            continue;
        if (!label.low) {
            // A word the labels give as the amount ("few"): read right when the stored
            // amount holds it.
            ++unreadLabel;
            continue;
        }
        ++withQuantity;
        const QString example = text + QStringLiteral("  ->  [") + r.quantity + QStringLiteral("] [") + r.unit
            + QStringLiteral("] [") + r.ingredient + QStringLiteral("] note [") + r.note
            + QStringLiteral("]  labelled ") + row.at(qtyCol) + QStringLiteral(" / ") + row.at(unitCol);
        const RecipeScaling::AmountParts parts =
            RecipeScaling::amountParts(r.line ? RecipeScaling::lineAmount(*r.line) : QString());
        // A size with no count of its own ("1-inch piece", "15-ounce can") is kept in the
        // amount as written: its number is not lost.
        if (!parts.hasNumber() && r.line) {
            const AmountNumber kept = AmountNumber::at(r.quantity, 0, false);
            if (kept.found(0) && near(numberOf(kept.plain), *label.low)) {
                ++right;
                continue;
            }
        }
        if (!parts.hasNumber()) {
            ++none;
            noneExamples << example;
            continue;
        }
        bool same = near(numberOf(parts.lowNumber), *label.low);
        if (label.high)
            same = same && parts.isRange() && near(numberOf(parts.highNumber), *label.high);
        else if (parts.isRange() && !parts.isChoice())
            same = false;
        // A count of packages multiplied by their size, as the line reader does for a
        // size in brackets ("4 (8-ounce) fillets": 32 ounces), is the same amount.
        if (!same && !label.high && !parts.isRange() && label.next
            && near(numberOf(parts.lowNumber), *label.low * *label.next))
            same = true;
        // One amount in two units of a kind, labelled as its two parts ("1 lb 8 oz":
        // "1 8 / lb oz"), is read as one number of the larger unit (1-1/2 lb).
        if (!same && !label.high && label.next) {
            const QStringList units = row.at(unitCol).split(QLatin1Char(' '), Qt::SkipEmptyParts);
            static const QHash<QString, QString> singular = {
                {QStringLiteral("lb"), QStringLiteral("pound")},  {QStringLiteral("pound"), QStringLiteral("pound")},
                {QStringLiteral("oz"), QStringLiteral("ounce")},  {QStringLiteral("ounce"), QStringLiteral("ounce")},
                {QStringLiteral("kg"), QStringLiteral("kilogram")}, {QStringLiteral("g"), QStringLiteral("gram")}};
            const qint64 in = units.size() >= 2
                ? AmountGrammar::unitsIn(singular.value(units.at(0).toLower()), singular.value(units.at(1).toLower()))
                : 0;
            if (in > 0 && near(numberOf(parts.lowNumber), *label.low + *label.next / double(in)))
                same = true;
        }
        if (!same) {
            ++another;
            anotherExamples << example;
            continue;
        }
        if (!sameUnit(row.at(unitCol), r)) {
            ++unitOff;
            unitExamples << example;
            if (unitOfALaterQuantity(text, row.at(qtyCol), row.at(unitCol), r))
                laterUnitExamples << example;
            else
                otherUnitExamples << example;
            continue;
        }
        ++right;
    }

    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    const double share = withQuantity > 0 ? 100.0 * double(right) / double(withQuantity) : 0.0;
    out << QStringLiteral("read as labelled: %1 % (%2 of %3 lines with a labelled quantity)\n")
               .arg(share, 0, 'f', 2)
               .arg(right)
               .arg(withQuantity);
    out << QStringLiteral("read as another quantity: %1\n").arg(another);
    out << QStringLiteral("labelled quantity read as none: %1\n").arg(none);
    out << QStringLiteral("names offered holding a digit: %1 (%2 lines)\n").arg(digitNames.size()).arg(digitNameLines);
    QStringList quantityNames, ownNames;
    for (auto it = digitNames.cbegin(); it != digitNames.cend(); ++it)
        (holdsQuantity(it.key()) ? quantityNames : ownNames) << it.key() + QStringLiteral("   <- ") + it.value();
    out << QStringLiteral("  of them holding a quantity: %1; holding only numbers of their own: %2 (a percent, a 00, "
                          "a number joined to a word by a hyphen or an apostrophe, a name the shipped "
                          "ingredients dictionary holds)\n")
               .arg(quantityNames.size())
               .arg(ownNames.size());
    const double quantityShare = withQuantity > 0 ? 100.0 * double(right + unitOff) / double(withQuantity) : 0.0;
    out << QStringLiteral("quantity right, unit not as labelled: %1 (the quantity as labelled in %2 %)\n")
               .arg(unitOff)
               .arg(quantityShare, 0, 'f', 2);
    // The same figure with a count's line counted as read where the label's unit is a
    // later quantity's (unitOfALaterQuantity); both are printed, so nothing is hidden.
    const double laterShare =
        withQuantity > 0 ? 100.0 * double(right + laterUnitExamples.size()) / double(withQuantity) : 0.0;
    out << QStringLiteral("  of these, the label's unit a later quantity's (the count has none): %1; "
                          "read as labelled counting those: %2 %\n")
               .arg(laterUnitExamples.size())
               .arg(laterShare, 0, 'f', 2);
    out << QStringLiteral("lines: %1; labelled with a word for a quantity (not counted): %2\n")
               .arg(rows.size())
               .arg(unreadLabel);
    auto examples = [&out](const char *title, const QStringList &lines) {
        out << QLatin1Char('\n') << title << QStringLiteral(" (%1):\n").arg(lines.size());
        for (const QString &l : lines)
            out << QStringLiteral("  ") << l << QLatin1Char('\n');
    };
    examples("read as another quantity", anotherExamples);
    examples("labelled quantity read as none", noneExamples);
    QStringList names;
    for (auto it = digitNames.cbegin(); it != digitNames.cend(); ++it)
        names << it.key() + QStringLiteral("   <- ") + it.value();
    examples("names offered holding a digit", names);
    examples("names offered holding a quantity", quantityNames);
    examples("names offered holding only numbers of their own", ownNames);
    examples("quantity right, unit not as labelled", unitExamples);
    examples("quantity right, unit not as labelled: the label's unit a later quantity's", laterUnitExamples);
    examples("quantity right, unit not as labelled: the others", otherUnitExamples);
    return 0;
}

// --- Both doors ---------------------------------------------------------------------------

// The lines of a file: the column "line" of a CSV (labelled-lines.csv) or of a file of
// tab-separated columns with a heading (real-lines.tsv), else every line of it.
std::optional<QStringList> linesOfFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QString text = QString::fromUtf8(file.readAll());
    QStringList lines;
    if (path.endsWith(QLatin1String(".csv"), Qt::CaseInsensitive)) {
        QList<QStringList> rows = readCsv(text);
        if (rows.isEmpty())
            return lines;
        const qsizetype col = rows.takeFirst().indexOf(QStringLiteral("line"));
        for (const QStringList &row : rows)
            if (col >= 0 && col < row.size())
                lines << row.at(col);
        return lines;
    }
    QStringList rows = text.split(QLatin1Char('\n'));
    if (path.endsWith(QLatin1String(".tsv"), Qt::CaseInsensitive) && !rows.isEmpty()) {
        const qsizetype col = rows.takeFirst().split(kTab).indexOf(QStringLiteral("line"));
        for (const QString &row : rows) {
            const QStringList fields = row.split(kTab);
            if (col >= 0 && col < fields.size())
                lines << fields.at(col);
        }
        return lines;
    }
    for (QString &row : rows)
        if (!row.trimmed().isEmpty())
            lines << row.remove(QLatin1Char('\r'));
    return lines;
}

// The line as a cook types it from the page: the words before the name the import read,
// as the page wrote them, in Amount ("one and a half cups" of "one and a half cups
// flour"; a linking "of" goes with the name), the name and the preparation as the
// import read them. Nothing when the name does not stand in the line after some words.
std::optional<IngredientEntryRules::Entry> typedFromPage(const QString &text, const Reading &imported)
{
    const QString line = text.simplified();
    if (imported.ingredient.isEmpty())
        return std::nullopt;
    const qsizetype at = line.indexOf(imported.ingredient, 0, Qt::CaseInsensitive);
    if (at <= 0)
        return std::nullopt;
    QString amount = line.left(at).trimmed();
    // A word that links the amount to its name goes with the name, as a cook leaves it
    // out of Amount: "of", and the French "de" and "d'".
    for (const QString &link : {QStringLiteral(" of"), QStringLiteral(" de"), QStringLiteral(" d'"),
                                QStringLiteral(" d\u2019")}) {
        if (amount.endsWith(link, Qt::CaseInsensitive) || amount.endsWith(link.mid(1) , Qt::CaseInsensitive)) {
            amount.chop(amount.endsWith(link, Qt::CaseInsensitive) ? link.size() : link.size() - 1);
            break;
        }
    }
    amount = amount.trimmed();
    // A mark the page sets before a line ("\u25A2 1 cup") is no word a cook types.
    while (!amount.isEmpty() && !amount.front().isLetterOrNumber() && !AmountNumber::isFractionCharacter(amount.front()))
        amount.remove(0, 1);
    amount = amount.trimmed();
    if (amount.isEmpty())
        return std::nullopt;
    // A unit the page wrote after the name ("2 garlic cloves", "2 celery ribs"): no line
    // to type so either.
    if (imported.line && imported.line->getMeasure() >= 0) {
        const QString after = line.mid(at + imported.ingredient.size());
        const qint64 row = imported.line->getMeasure();
        for (const QString &form : {globals::theMeasurements->getMeasure(row, QStringLiteral("1")),
                                    globals::theMeasurements->getMeasure(row, QStringLiteral("2")), imported.unit}) {
            if (!form.isEmpty() && after.contains(form, Qt::CaseInsensitive)
                && !amount.contains(form, Qt::CaseInsensitive))
                return std::nullopt;
        }
    }
    // Words of the preparation the page wrote before the name ("thumb-size", "packed",
    // "Optional:") go in Preparation, where the import put them: no line to type so.
    for (const QString &word : imported.preparation.split(QRegularExpression(QStringLiteral("[\\s,]+")),
                                                          Qt::SkipEmptyParts)) {
        if (word.size() > 2 && amount.contains(word, Qt::CaseInsensitive))
            return std::nullopt;
    }
    return IngredientEntryRules::Entry{amount, IngredientEntryRules::asFieldText(imported.ingredient),
                                       IngredientEntryRules::asFieldText(imported.preparation)};
}

// The line as a cook types it who leaves the words after the name's comma in Ingredient:
// the amount and its unit as the editor's list shows them in Amount, the rest of the line
// from the name on in Ingredient, Preparation empty. Nothing where no comma follows the
// name the import read.
std::optional<IngredientEntryRules::Entry> typedWithCommaInName(const QString &text, const Reading &imported)
{
    const QString line = text.simplified();
    if (imported.ingredient.isEmpty() || imported.preparation.isEmpty())
        return std::nullopt;
    const qsizetype at = line.indexOf(imported.ingredient, 0, Qt::CaseInsensitive);
    if (at < 0)
        return std::nullopt;
    const QString rest = line.mid(at);
    if (!rest.mid(imported.ingredient.size()).trimmed().startsWith(QLatin1Char(',')))
        return std::nullopt;
    const QString amount = imported.unit.isEmpty() ? imported.quantity
                                                   : imported.quantity + QLatin1Char(' ') + imported.unit;
    return IngredientEntryRules::Entry{amount, IngredientEntryRules::asFieldText(rest), QString()};
}

// How a line imported is typed again: as the editor's list shows its row, with the amount
// as the page wrote it (typedFromPage), or with the words after the name's comma left in
// Ingredient (typedWithCommaInName).
enum class Typing { Again, AsWritten, CommaInName };

// Every line imported, and its row typed again into the editor's fields: the lines whose
// two rows differ, by the columns that differ. The note is the import's alone (a second
// measure it puts aside) and is not compared. Typed as the page wrote it, whether the
// editor's Amount reads the cook's words as the import reads them; with the comma in the
// name, whether the Ingredient field ends the name where the import does.

int runBothDoors(const QString &path, Typing typing)
{
    const std::optional<QStringList> lines = linesOfFile(path);
    if (!lines) {
        std::fprintf(stderr, "linebench: cannot read %s\n", qPrintable(path));
        return 1;
    }
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    const bool asWritten = typing == Typing::AsWritten;
    qint64 rows = 0, differ = 0, notAddedTyped = 0, noteAside = 0;
    QMap<QString, QStringList> kinds; // the columns that differ -> the lines
    for (const QString &text : *lines) {
        const Reading imported = readLine(text);
        if (!imported.added)
            continue;
        Reading typed;
        if (typing != Typing::Again) {
            const std::optional<IngredientEntryRules::Entry> entry =
                asWritten ? typedFromPage(text, imported) : typedWithCommaInName(text, imported);
            if (!entry)
                continue;
            typed = readEntry(*entry, QString());
        } else {
            typed = typedAgain(imported);
        }
        ++rows;
        QStringList columns;
        if (!typed.added) {
            ++notAddedTyped;
            columns << QStringLiteral("not added");
        } else {
            if (typed.quantity != imported.quantity)
                columns << QStringLiteral("quantity");
            if (typed.unit != imported.unit)
                columns << QStringLiteral("unit");
            if (typed.ingredient != imported.ingredient)
                columns << QStringLiteral("ingredient");
            if (typed.preparation != imported.preparation)
                columns << QStringLiteral("preparation");
            if (typed.offered != imported.offered)
                columns << QStringLiteral("offered");
        }
        if (columns.isEmpty())
            continue;
        // A second measure or a size the import puts in the note stays in the amount
        // where it is typed there: a difference by design, counted apart.
        if (asWritten && !imported.note.isEmpty()) {
            ++noteAside;
            continue;
        }
        ++differ;
        auto row = [](const Reading &r) {
            return QStringLiteral("[%1] [%2] [%3] [%4] offered [%5]")
                .arg(oneField(r.quantity), oneField(r.unit), oneField(r.ingredient), oneField(r.preparation),
                     oneField(r.offered));
        };
        kinds[columns.join(QLatin1Char('+'))] << oneField(text.trimmed()) + QStringLiteral("\n      imported ")
                + row(imported) + QStringLiteral("\n      typed    ") + row(typed);
    }
    out << QStringLiteral("rows imported%1: %2; typed, a different row: %3 (not added when typed: %4)\n")
               .arg(asWritten ? QStringLiteral(" with words before the name, typed as the page wrote them")
                    : typing == Typing::CommaInName
                        ? QStringLiteral(" with a comma after the name, typed with the rest of the line in Ingredient")
                        : QStringLiteral(", typed again as the editor's list shows them"))
               .arg(rows)
               .arg(differ)
               .arg(notAddedTyped);
    if (asWritten)
        out << QStringLiteral("  besides, lines whose import put a measure or a size in the note, typed whole in "
                              "Amount: %1\n")
                   .arg(noteAside);
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it)
        out << QStringLiteral("  %1: %2\n").arg(it.key()).arg(it.value().size());
    for (auto it = kinds.cbegin(); it != kinds.cend(); ++it) {
        out << QLatin1Char('\n') << it.key() << QStringLiteral(" (%1):\n").arg(it.value().size());
        for (const QString &l : it.value())
            out << QStringLiteral("  ") << l << QLatin1Char('\n');
    }
    return 0;
}

// --- Lines nobody read by hand ------------------------------------------------------------

// What needs no reading by hand, over every line of a file (linesOfFile): the names
// offered to the dictionary that hold a quantity (a digit, or a count its words or its
// counter say: the confirm-additions sheet's own checks), and the lines that begin with a
// number (a digit or a fraction character) whose row keeps no amount.
int runUnread(const QString &path)
{
    const std::optional<QStringList> lines = linesOfFile(path);
    if (!lines) {
        std::fprintf(stderr, "linebench: cannot read %s\n", qPrintable(path));
        return 1;
    }
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    QStringList quantityNames, digitOwnNames, numberWithoutAmount;
    qint64 beginWithNumber = 0;
    for (const QString &text : *lines) {
        const QString line = text.trimmed();
        if (line.isEmpty())
            continue;
        const Reading r = readLine(line);
        static const QRegularExpression digit(QStringLiteral("[0-9]"));
        if (!r.offered.isEmpty() && r.offered.contains(digit))
            (holdsQuantity(r.offered) ? quantityNames : digitOwnNames) << r.offered + QStringLiteral("   <- ") + line;
        if (line.front().isDigit() || AmountNumber::isFractionCharacter(line.front())) {
            ++beginWithNumber;
            if (r.label || !r.added || r.quantity.isEmpty())
                numberWithoutAmount << oneField(line) + QStringLiteral("  ->  [") + oneField(r.quantity)
                        + QStringLiteral("] [") + oneField(r.ingredient) + QLatin1Char(']');
        }
    }
    out << QStringLiteral("lines: %1; names offered holding a quantity: %2 (holding only numbers of their own: %3); "
                          "lines that begin with a number: %4, of them without an amount: %5\n")
               .arg(lines->size())
               .arg(quantityNames.size())
               .arg(digitOwnNames.size())
               .arg(beginWithNumber)
               .arg(numberWithoutAmount.size());
    auto examples = [&out](const char *title, const QStringList &list) {
        out << QLatin1Char('\n') << title << QStringLiteral(" (%1):\n").arg(list.size());
        for (const QString &l : list)
            out << QStringLiteral("  ") << l << QLatin1Char('\n');
    };
    examples("names offered holding a quantity", quantityNames);
    examples("names offered holding only numbers of their own", digitOwnNames);
    examples("lines that begin with a number without an amount", numberWithoutAmount);
    return 0;
}

// --- A stored book --------------------------------------------------------------------------

// Each recipe of a book, its title and then its ingredient lines as its page shows them
// at that scale: what the viewer writes beside each line (the amount scaled with its
// unit's form, "(not scaled)" where the amount rule cannot place it), the name and the
// preparation; a label as it stands, a recipe used as an ingredient with its amount.
int runBook(const QString &path, const fractionClass &scale)
{
    globals::theCourses = std::make_shared<courseClass>();
    globals::theCourses->init();
    globals::theRecipes = std::make_shared<recipeList>();
    QString message;
    const qint64 result = globals::theRecipes->loadFile(path, nullptr, &message);
    if (!recipeList::isWholeBook(result)) {
        std::fprintf(stderr, "linebench: %s does not open: %s\n", qPrintable(path), qPrintable(message));
        return 1;
    }
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    for (qint64 i = 0; i < recipeList::kSlots; ++i) {
        const recipeClass *recipe = globals::theRecipes->recipeAt(i);
        if (!recipe)
            continue;
        out << QStringLiteral("# ") << oneField(recipe->getTitle()) << QLatin1Char('\n');
        for (qint64 n = 0; n < recipe->getNumIngredients(); ++n) {
            const std::shared_ptr<ingredientClass> line = recipe->getIngredient(n);
            if (!line)
                continue;
            switch (line->getIngredientType()) {
            case ingredientClass::Label:
                out << oneField(line->getLabel()) << QLatin1Char('\n');
                continue;
            case ingredientClass::Recipe: {
                const QString amount = recipeClass::usedRecipeAmount(line->getQty());
                out << oneField((amount.isEmpty() ? QString() : amount + QLatin1Char(' ')) + line->getLabel()
                                + QStringLiteral(" (recipe)"))
                    << QLatin1Char('\n');
                continue;
            }
            default:
                break;
            }
            Reading r;
            r.line = line;
            r.added = true;
            r.ingredient = globals::theIngredients->getIngredient(line->getName());
            r.preparation = line->getPrep() >= 0 ? globals::thePreparations->getPrep(line->getPrep()) : QString();
            out << oneField(pageLine(r, scale)) << QLatin1Char('\n');
        }
    }
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();

    QTemporaryDir preferences;
    if (!preferences.isValid() || !loadStarterDictionaries(preferences.path())) {
        std::fprintf(stderr, "linebench: the starter dictionaries could not be loaded\n");
        return 1;
    }

    for (qsizetype at = args.indexOf(QStringLiteral("--ingredient")); at > 0;
         at = args.indexOf(QStringLiteral("--ingredient"), at + 1)) {
        if (at + 1 >= args.size()) {
            std::fprintf(stderr, "linebench: --ingredient takes a name\n");
            return 1;
        }
        globals::theIngredients->add(args.at(at + 1));
    }

    if (const qsizetype at = args.indexOf(QStringLiteral("--labelled")); at > 0 && at + 1 < args.size())
        return runLabelled(args.at(at + 1));

    if (args.contains(QStringLiteral("--readback")))
        return runReadBack();

    if (const qsizetype at = args.indexOf(QStringLiteral("--unread")); at > 0 && at + 1 < args.size())
        return runUnread(args.at(at + 1));

    if (const qsizetype at = args.indexOf(QStringLiteral("--bothdoors")); at > 0 && at + 1 < args.size())
        return runBothDoors(args.at(at + 1), args.contains(QStringLiteral("--aswritten"))       ? Typing::AsWritten
                                                 : args.contains(QStringLiteral("--commainname")) ? Typing::CommaInName
                                                                                                  : Typing::Again);

    std::optional<fractionClass> scale;
    if (const qsizetype at = args.indexOf(QStringLiteral("--scale")); at > 0) {
        fractionClass f;
        f.setString(at + 1 < args.size() ? args.at(at + 1) : QString());
        if (f.getDenominator() == 0 || f.getNumerator() <= 0) {
            std::fprintf(stderr, "linebench: --scale takes a number or a fraction above 0 (3/2, 0.5)\n");
            return 1;
        }
        f.reduce();
        scale = f;
    }

    if (const qsizetype at = args.indexOf(QStringLiteral("--book")); at > 0) {
        if (at + 1 >= args.size()) {
            std::fprintf(stderr, "linebench: --book takes a book file\n");
            return 1;
        }
        return runBook(args.at(at + 1), scale.value_or(fractionClass{1, 1, true}));
    }
    const bool typed = args.contains(QStringLiteral("--typed"));

    QTextStream in(stdin);
    in.setEncoding(QStringConverter::Utf8);
    QTextStream out(stdout);
    out.setEncoding(QStringConverter::Utf8);
    QString text;
    while (in.readLineInto(&text)) {
        Reading r = typed ? readTyped(text) : readLine(text);
        if (scale) {
            const NameAdded added(r);
            out << oneField(pageLine(r, *scale)) << QLatin1Char('\n');
            continue;
        }
        out << oneField(r.quantity) << kTab << oneField(r.unit) << kTab << oneField(r.ingredient) << kTab
            << oneField(r.preparation) << kTab << oneField(r.note) << kTab << oneField(r.offered) << QLatin1Char('\n');
        out.flush();
    }
    return 0;
}
