/*
 * Sorts the words of a typed ingredient name into an ingredient part and a preparation part.
 * propose takes words off the front with getNextWord, looks each one up among the preparations,
 * and lets containsWholePrep decide whether the match counts. It then cleans up the blanks and
 * commas that the sorting leaves behind. The dictionaries are shared globals that are only
 * consulted here, and either may be null: without the preparations nothing is proposed.
 */
#include "PrepMethodSplit.h"

#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/prepClass.h"

namespace {

// Every double blank made one, in a single pass from the left, then trimmed.
QString tidy(const QString &part)
{
    QString out;
    out.reserve(part.size());
    for (qsizetype i = 0; i < part.size(); ++i) {
        // Each pair is consumed whole, so a run of three or four blanks leaves two. The pairs from
        // propose, a blank separator plus the blank it adds, become one.
        if (part.at(i) == QLatin1Char(' ') && i + 1 < part.size() && part.at(i + 1) == QLatin1Char(' ')) {
            out += QLatin1Char(' ');
            ++i;
            continue;
        }
        out += part.at(i);
    }
    return out.trimmed();
}

QString withoutOuterCommas(QString part)
{
    if (part.startsWith(QLatin1Char(',')))
        part.remove(0, 1);
    if (part.endsWith(QLatin1Char(',')))
        part.chop(1);
    return part;
}

} // namespace

std::optional<PrepMethodSplit::Proposal> PrepMethodSplit::propose(const QString &typed, const QString &nameRead)
{
    using namespace globals;
    QString name = typed;
    if (name.isEmpty())
        return std::nullopt;
    if (name.startsWith(QLatin1Char('\'')))
        name.remove(0, 1);
    if (theIngredients && theIngredients->contains(name) >= 0)
        return std::nullopt;
    // Only the words of the name read are the split's; those around it come back as typed.
    QString before;
    QString after;
    // The name read must start the field or follow a blank, so that a match inside a longer word
    // does not cut it. In "2 cups onions diced" with "onions diced" read, `before` is "2 cups "
    // and only the last two words are sorted.
    if (const qsizetype at = nameRead.isEmpty() ? -1 : name.indexOf(nameRead);
        at >= 0 && nameRead != name && (at == 0 || name.at(at - 1) == QLatin1Char(' '))) {
        before = name.left(at);
        after = name.mid(at + nameRead.size());
        name = nameRead;
    }

    QString ingredientPart;
    QString prepPart;
    while (!name.isEmpty()) {
        QString separator;
        const QString word = getNextWord(name, separator);
        const QString prep = thePreparations ? thePreparations->closestMatch(word) : QString();
        // In "onions, diced", with "diced" a known preparation, "onions" goes to the ingredient
        // part as "onions, " and "diced" to the other as "diced, ". The trimming and comma removal
        // below leave "onions" and "diced".
        if (containsWholePrep(prep, word))
            prepPart += word + QStringLiteral(", ");
        else
            ingredientPart += word + separator + QLatin1Char(' ');
    }
    ingredientPart = tidy(ingredientPart);
    prepPart = tidy(prepPart);
    if (prepPart.isEmpty())
        return std::nullopt;
    ingredientPart = withoutOuterCommas(ingredientPart);
    // Joined only after the tidying, so blanks inside the surrounding words stay as typed; just
    // the outer ends are trimmed.
    if (!before.isEmpty() || !after.isEmpty())
        ingredientPart = (before + ingredientPart + after).trimmed();
    return Proposal{ingredientPart, withoutOuterCommas(prepPart)};
}

QString PrepMethodSplit::getNextWord(QString &text, QString &separator)
{
    text = text.trimmed();
    if (text.isEmpty()) {
        separator.clear();
        return QString();
    }
    const qsizetype b = text.indexOf(QLatin1Char(' '));
    const qsizetype c = text.indexOf(QLatin1Char(','));
    if (b < 0 && c < 0) {
        separator.clear();
        const QString word = text;
        text.clear();
        return word;
    }
    // The nearer of the two separators ends the word. In "onions, diced" the comma at 6 comes
    // before the blank at 7; the rest, " diced", loses its blank on the next call. A text that
    // starts with a comma gives an empty word, but still gets shorter, so propose's loop ends.
    const qsizetype p = b < 0 ? c : (c < 0 ? b : std::min(b, c));
    separator = text.at(p);
    const QString word = text.left(p);
    text = text.mid(p + 1);
    return word;
}

bool PrepMethodSplit::containsWholePrep(const QString &prep, const QString &word)
{
    if (prep.isEmpty() || word.isEmpty())
        return false;
    const QStringList parts = prep.split(QLatin1Char(','));
    // Compares whole parts, ignoring case: in "finely diced, peeled" the word "Peeled" is found,
    // "diced" is not.
    for (const QString &part : parts)
        if (part.trimmed().compare(word, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}
