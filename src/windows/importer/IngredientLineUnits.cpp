#include "IngredientLineUnits.h"

#include "IngredientLineWords.h"

#include "model/AmountGrammar.h"
#include "model/NameChoice.h"
#include "model/RecipeScaling.h"

#include <QSet>

#include <algorithm>
#include <iterator>

namespace {

const QChar kBlank = QLatin1Char(' ');

// A word of letters, and hyphens after its first letter ("komezu", "paper-thin").
bool isLettersAndHyphens(QStringView word)
{
    return !word.isEmpty() && word.front().isLetter()
        && std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLetter() || c == u'-'; });
}

bool inSet(const QSet<QString> &set, const QString &word)
{
    return set.contains(word.toLower());
}

// Words that say how a measure is filled or how a piece is cut, standing between the
// amount and its unit ("1 packed cup", "4 thin slices"). The sizes the amount keeps
// ("2 heaping tablespoons", "1 large can") are AmountGrammar::isUnitModifier.
bool isFillOrCut(const QString &word)
{
    static const QSet<QString> words = {QStringLiteral("packed"), QStringLiteral("thin"), QStringLiteral("thick"),
                                        QStringLiteral("long"),   QStringLiteral("fat"),  QStringLiteral("plump"),
                                        QStringLiteral("fine"),   QStringLiteral("round"), QStringLiteral("paper-thin"),
                                        QStringLiteral("lengthwise"), QStringLiteral("miniature"), QStringLiteral("liquid")};
    if (inSet(words, word))
        return true;
    // "medium-size", "quarter-sized", "thumb-sized", "walnut-size", "medium-length"
    for (const QStringView how : {u"-size", u"-sized", u"-length"}) {
        if (word.size() > how.size() && word.endsWith(how, Qt::CaseInsensitive)) {
            const QStringView what = QStringView(word).chopped(how.size());
            return std::all_of(what.cbegin(), what.cend(), [](QChar c) { return c.isLetter(); });
        }
    }
    return false;
}

// Words that say how full a spoon or a cup is, written after the unit ("c. à café
// rase", "cucchiaio colmo", "cucharada rasa", "colher cheia", "EL gestrichen"). Only such
// words: "1 cucchiaino sale fino" and "1 tasse lait entier" have none.
bool isLevelAfterUnit(const QString &word)
{
    static const QSet<QString> words = {
        QStringLiteral("rase"),      QStringLiteral("rases"),     QStringLiteral("bombée"),
        QStringLiteral("bombées"), QStringLiteral("raso"),  QStringLiteral("rasa"),
        QStringLiteral("rasi"),      QStringLiteral("rasas"),     QStringLiteral("rasos"),
        QStringLiteral("colmo"),     QStringLiteral("colma"),     QStringLiteral("colmi"),
        QStringLiteral("colme"),     QStringLiteral("colmada"),   QStringLiteral("colmadas"),
        QStringLiteral("cheia"),     QStringLiteral("cheias"),    QStringLiteral("gestrichen"),
        QStringLiteral("gehäuft"), QStringLiteral("afgestreken")};
    return inSet(words, word);
}

// A word that says how much of what follows ("very full", "lightly packed").
bool isDegree(const QString &word)
{
    static const QSet<QString> words = {QStringLiteral("very"),    QStringLiteral("lightly"),
                                        QStringLiteral("firmly"),  QStringLiteral("tightly"),
                                        QStringLiteral("loosely"), QStringLiteral("well"),
                                        QStringLiteral("extra"),   QStringLiteral("slightly")};
    return inSet(words, word);
}

// The unit a word begins with, before a slash or comma run into it ("cup" of "cup/50").
QString unitPart(const QString &word)
{
    qsizetype end = 0;
    while (end < word.size() && word.at(end) != QLatin1Char('/') && word.at(end) != QLatin1Char(','))
        ++end;
    return word.left(end);
}

// Whether some run of the words names an ingredient the dictionary holds, as written or
// with a plural ending dropped ("ripe tomatoes", "skinless chicken breast halves").
bool namesKnownThing(const QStringList &words, const IngredientLineUnits::NameLookup &isKnownName)
{
    if (!isKnownName || words.size() > 6)
        return false;
    for (qsizetype from = 0; from < words.size(); ++from) {
        for (qsizetype to = words.size(); to > from; --to) {
            const QString run = words.mid(from, to - from).join(kBlank);
            if (run.size() < 3)
                continue;
            if (isKnownName(run) || (run.endsWith(QLatin1Char('s')) && isKnownName(run.chopped(1)))
                || (run.endsWith(QLatin1String("es")) && isKnownName(run.chopped(2))))
                return true;
        }
    }
    return false;
}

// Where the amount a line begins with ends, or 0: words before its number only where
// they are an amount's ("about 1/2"), never a name's ("Sugar 2/3 cup").
qsizetype amountEnd(const QString &line)
{
    const RecipeScaling::LeadingAmount lead = RecipeScaling::leadingAmount(line);
    if (lead.end <= 0 || lead.end >= line.size() || line.at(lead.end) != kBlank)
        return 0;
    const RecipeScaling::AmountParts parts = RecipeScaling::amountParts(line);
    return parts.before.isEmpty() || IngredientLineWords::isAmountLead(parts.before) ? lead.end : 0;
}

// Whether a piece of a preparation says what is done to the thing, not what it is: it
// holds a number, or a word such as "into" or "with" ("cut into 2 pieces", "tossed
// with oil"). Words are runs of ASCII letters, digits and underscores.
bool saysWhatIsDone(const QString &piece)
{
    static const QSet<QString> doing = {
        QStringLiteral("into"), QStringLiteral("with"), QStringLiteral("for"), QStringLiteral("until"),
        QStringLiteral("from"), QStringLiteral("to"),   QStringLiteral("in"),  QStringLiteral("at"),
        QStringLiteral("on"),   QStringLiteral("if"),   QStringLiteral("as"),  QStringLiteral("by"),
        QStringLiteral("or")};
    const auto isWordCharacter = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') || c == u'_';
    };
    if (std::any_of(piece.cbegin(), piece.cend(), [](QChar c) { return c >= u'0' && c <= u'9'; }))
        return true;
    for (qsizetype i = 0; i < piece.size();) {
        if (!isWordCharacter(piece.at(i))) {
            ++i;
            continue;
        }
        const qsizetype from = i;
        while (i < piece.size() && isWordCharacter(piece.at(i)))
            ++i;
        if (doing.contains(piece.mid(from, i - from).toLower()))
            return true;
    }
    return false;
}

// A percentage ("100%", "2%"): what the thing holds, never a number of what is done.
bool isPercentage(const QString &word)
{
    return word.size() > 1 && word.endsWith(QLatin1Char('%'))
        && std::all_of(word.cbegin(), word.cend() - 1, [](QChar c) { return c >= u'0' && c <= u'9'; });
}

// The words after the first comma that end in the thing the words before describe
// ("sweet grapefruits" of "ripe, sweet grapefruits", "active 100% hydration sourdough
// starter" of "bubbly, active ..."), where the dictionary holds no name among them: two
// words or more, letters and hyphens or a percentage, none that says what is done, and
// the last no word that only describes.
bool endsInThingDescribed(const QStringList &words, const QString &piece)
{
    if (words.size() < 2 || NameChoice::onlyDescribes(words.constLast()))
        return false;
    QString withoutPercent;
    for (const QString &word : words) {
        if (isPercentage(word))
            continue;
        if (!isLettersAndHyphens(word))
            return false;
        withoutPercent += word + kBlank;
    }
    return !piece.isEmpty() && !saysWhatIsDone(withoutPercent);
}

// The piece without an "and" or "or" that begins it ("and skinless").
QString withoutLeadingJoin(const QString &piece)
{
    for (const QLatin1String join : {QLatin1String("and "), QLatin1String("or ")}) {
        if (piece.startsWith(join, Qt::CaseInsensitive)) {
            qsizetype from = join.size();
            while (from < piece.size() && piece.at(from) == kBlank)
                ++from;
            return piece.mid(from);
        }
    }
    return piece;
}

} // namespace

QString IngredientLineUnits::withModifierApart(const QString &line, const UnitLookup &known, QString *modifier)
{
    const qsizetype end = amountEnd(line);
    if (end <= 0 || !known)
        return line;
    const QStringList words = line.mid(end + 1).split(kBlank);
    // A word that levels or heaps the unit, written after it as French, Italian, Spanish,
    // Portuguese and German pages do ("1 c. à café rase de sucre", "1 cucchiaino raso
    // sale fino", "1 EL gestrichen Mehl"), stands where English writes it, before the
    // unit, so that it is the amount's and no word of the name.
    if (words.size() >= 3 && isLevelAfterUnit(words.at(1)) && known(words.at(0)))
        return line.left(end) + kBlank + words.at(1) + kBlank + words.at(0) + kBlank + words.mid(2).join(kBlank);
    for (const int n : {2, 1}) {
        // The unit and at least one word of the name after it.
        if (words.size() < n + 2 && !(words.size() == n + 1 && words.at(n).contains(QLatin1Char('/'))))
            continue;
        const bool modifies = n == 2 ? isDegree(words.at(0))
                                           && (isFillOrCut(words.at(1)) || AmountGrammar::isUnitModifier(words.at(1)))
                                     : isFillOrCut(words.at(0));
        if (!modifies)
            continue;
        const QString unit = unitPart(words.at(n));
        if (unit.isEmpty() || words.at(n).endsWith(QLatin1Char(',')) || !known(unit)
            || AmountGrammar::isUnitModifier(unit))
            continue;
        if (modifier)
            *modifier = words.mid(0, n).join(kBlank);
        return line.left(end) + kBlank + words.mid(n).join(kBlank);
    }
    return line;
}

QString IngredientLineUnits::withSizesApart(const QString &line)
{
    QString out = line;
    if (const qsizetype join = AmountGrammar::sizeRangeRunInJoin(out); join > 0) {
        qsizetype far = join + 2;
        while (far < out.size() && out.at(far) == kBlank)
            ++far;
        out = out.left(join) + kBlank + out.mid(join, 2) + kBlank + out.mid(far);
    }
    // "1 14-fl oz can": the size as "1 (14 fl oz) can" gives it, its unit of two words
    // whole. The grammar reads the count and the size joined to its unit by a dash.
    const StructuredAmount read = AmountGrammar::readLine(out);
    if (read.countOfSize && read.countWritten && read.sizeJoinedByDash && read.terms.size() == 1
        && read.size.unit.contains(kBlank) && read.end < out.size() && out.at(read.end) == kBlank
        && !out.mid(read.end).trimmed().isEmpty() && out.mid(read.end).trimmed().front().isLetter()) {
        const QString count = read.terms.constFirst().typed;
        const qsizetype sizeAt = out.indexOf(read.sizeTyped);
        const qsizetype dash = read.sizeTyped.lastIndexOf(read.size.unit) - 1;
        if (sizeAt > 0 && dash > 0 && out.left(sizeAt).trimmed() == count)
            out = out.left(sizeAt) + QLatin1Char('(') + read.sizeTyped.left(dash) + kBlank + read.size.unit
                + QLatin1Char(')') + out.mid(read.end);
    }
    return out;
}

QString IngredientLineUnits::withMeasuresAfterSlash(const QString &line, const UnitLookup &known, QStringList *notes)
{
    const qsizetype end = amountEnd(line);
    if (end <= 0 || !known)
        return line;
    const QString rest = line.mid(end + 1);
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    if (slash <= 0 || !known(rest.left(slash)))
        return line;
    // Only a measure with a word for "about" after the slash: a number after it is the
    // amount rule's second measure ("1/2 cup/ 2.5 ounces/ 71 grams").
    QStringList after = rest.mid(slash + 1).split(kBlank, Qt::SkipEmptyParts);
    if (after.isEmpty() || !IngredientLineWords::isAmountLead(after.constFirst()))
        return line;
    QStringList measure;
    bool unitLast = false;
    while (!after.isEmpty()) {
        QString w = after.constFirst();
        const bool slashAfter = w.endsWith(QLatin1Char('/'));
        const QString bare = slashAfter ? w.chopped(1) : w;
        if (IngredientLineWords::isAmountLead(bare) || IngredientLineWords::isNumberWord(bare) || w == QStringLiteral("/")) {
            unitLast = false;
        } else if (known(bare)) {
            unitLast = true;
        } else {
            break;
        }
        measure << after.takeFirst();
        if (unitLast && !slashAfter && (after.isEmpty() || after.constFirst() != QStringLiteral("/")))
            break;
    }
    if (!unitLast || after.isEmpty())
        return line;
    if (notes)
        *notes << measure.join(kBlank);
    return line.left(end) + kBlank + rest.left(slash) + kBlank + after.join(kBlank);
}

QString IngredientLineUnits::withoutCommaAfterUnit(const QString &line, const UnitLookup &known,
                                                   const NameLookup &isKnownName)
{
    const qsizetype end = amountEnd(line);
    if (end <= 0 || !known)
        return line;
    const QString rest = line.mid(end + 1);
    const QString word = rest.section(kBlank, 0, 0);
    if (word.size() < 2 || !word.endsWith(QLatin1Char(',')))
        return line;
    const QString bare = word.chopped(1);
    const QString after = rest.mid(word.size()).trimmed();
    if (after.isEmpty() || after.startsWith(QLatin1Char(',')) || !(known(bare) || IngredientLineWords::isAmountWord(bare))
        || (isKnownName && isKnownName(bare) && !isKnownName(after.section(QLatin1Char(','), 0, 0).trimmed())))
        return line;
    return line.left(end) + kBlank + bare + kBlank + after;
}

void IngredientLineUnits::takeUnitAfterName(IngredientLineParser::Parts &p, const UnitLookup &known,
                                            const NameLookup &isKnownName)
{
    // A size before the name ("2 small garlic cloves") sizes the piece, as in "2 small
    // cloves garlic": it stays with the amount.
    const bool sized = AmountGrammar::isUnitModifier(p.unit);
    if (p.quantity.isEmpty() || (!p.unit.isEmpty() && !sized) || !known || !isKnownName || !p.ingredient.contains(kBlank)
        || IngredientLineWords::isAmountWord(p.quantity))
        return;
    const QString last = p.ingredient.section(kBlank, -1);
    const QString name = p.ingredient.section(kBlank, 0, -2).trimmed();
    // A size is no piece ("2 eggs large" is read elsewhere); a name the dictionary holds
    // whole keeps its last word ("cinnamon sticks", "bay leaves").
    // Leaves of a plant are a thing of their own ("lime leaves", "grape leaves").
    const bool leaves = last.compare(QLatin1String("leaf"), Qt::CaseInsensitive) == 0
        || last.compare(QLatin1String("leaves"), Qt::CaseInsensitive) == 0;
    // So is a cube of stock ("beef stock cubes"): no cube cut from the beef stock.
    const bool cubes = last.compare(QLatin1String("cube"), Qt::CaseInsensitive) == 0
        || last.compare(QLatin1String("cubes"), Qt::CaseInsensitive) == 0;
    if (name.isEmpty() || !known(last) || AmountGrammar::isUnitModifier(last) || leaves || cubes
        || isKnownName(p.ingredient))
        return;
    // Words before the name that only describe the pieces ("2 crushed garlic cloves", "3
    // plump garlic cloves") go to the preparation, where the name left is one the
    // dictionary holds.
    QStringList words = name.split(kBlank, Qt::SkipEmptyParts);
    QStringList describing;
    while (!isKnownName(words.join(kBlank)) && words.size() > 1 && describing.size() < 2
           && (isFillOrCut(words.constFirst()) || NameChoice::onlyDescribes(words.constFirst())))
        describing << words.takeFirst();
    // A name the dictionary holds with its piece word keeps it ("skinless salmon fillets").
    if (!isKnownName(words.join(kBlank)) || (!describing.isEmpty() && isKnownName(words.join(kBlank) + kBlank + last)))
        return;
    if (sized)
        p.quantity += kBlank + p.unit;
    p.unit = last;
    p.ingredient = words.join(kBlank);
    if (!describing.isEmpty()) {
        const QString what = describing.join(kBlank);
        p.preparation = p.preparation.isEmpty() ? what : what + QStringLiteral(", ") + p.preparation;
    }
}

void IngredientLineUnits::joinDescribingWords(IngredientLineParser::Parts &p, const UnitLookup &known,
                                              const NameLookup &isKnownName)
{
    if (p.quantity.isEmpty() || p.preparation.isEmpty() || !isKnownName || !isLettersAndHyphens(p.ingredient)
        || !NameChoice::onlyDescribes(p.ingredient) || isKnownName(p.ingredient) || (known && known(p.ingredient)))
        return;
    const QStringList pieces = p.preparation.split(QLatin1Char(','));
    QStringList described{p.ingredient};
    for (qsizetype k = 0; k < pieces.size(); ++k) {
        const QString piece = pieces.at(k).trimmed();
        const QString bare = withoutLeadingJoin(piece);
        const QStringList words = bare.split(kBlank, Qt::SkipEmptyParts);
        const bool thing = bare == piece && endsInThingDescribed(words, piece);
        if (piece.isEmpty() || (saysWhatIsDone(piece) && !thing))
            return;
        described << piece;
        if (namesKnownThing(words, isKnownName) || thing) {
            p.ingredient = described.join(kBlank);
            p.preparation = pieces.mid(k + 1).join(QLatin1Char(',')).trimmed();
            return;
        }
        if (words.size() != 1 || !NameChoice::onlyDescribes(words.constFirst()))
            return;
    }
}

void IngredientLineUnits::finish(IngredientLineParser::Parts &p, const QString &modifier, const UnitLookup &known,
                                 const NameLookup &isKnownName)
{
    if (p.isLabel)
        return;
    joinDescribingWords(p, known, isKnownName);
    takeUnitAfterName(p, known, isKnownName);
    if (!modifier.isEmpty())
        p.preparation = p.preparation.isEmpty() ? modifier : modifier + QStringLiteral(", ") + p.preparation;
}
