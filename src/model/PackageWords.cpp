#include "PackageWords.h"

#include "AmountGrammar.h"

#include <QStringList>

namespace {

// The word that counts packages at the start of a name, after an amount that sizes them
// ("cans" of "2 400 g" "cans tomatoes"): plural, or after a count of a size ("2 x 400
// g"), a size in thousands ("1 000 g" "bag cornmeal") or a size of one package that the
// grammar reads as such ("15 oz" "can white beans"). Empty for a name it begins ("2 lb"
// "pot roast", "1 cup" "can of beans", "500 g" "bag of rice") and where no name follows
// it.
QString packageBeforeName(const QString &qty, const QString &unit, const QString &name)
{
    const QString word = name.section(QLatin1Char(' '), 0, 0);
    const QString after = name.section(QLatin1Char(' '), 1).trimmed();
    static const QStringList links = {QStringLiteral("of"), QStringLiteral("de"), QStringLiteral("di"),
                                      QStringLiteral("van"), QStringLiteral("d'")};
    if (after.isEmpty() || !PackageWords::isPackageWord(word))
        return QString();
    // A link after it makes the word the name's ("500 g" "bag of rice").
    if (links.contains(after.section(QLatin1Char(' '), 0, 0), Qt::CaseInsensitive))
        return QString();
    // One package of the size written before it, no count written: the grammar's reading
    // of the size with the words after it.
    const StructuredAmount one = AmountGrammar::read((qty + QLatin1Char(' ') + unit).trimmed(), name);
    if (one.countOfSize && !one.countWritten && !one.sizeJoinedByDash)
        return word;
    // The amount as the grammar reads it: a count by a times sign, or a thousand.
    const StructuredAmount amount = AmountGrammar::read(qty);
    const bool counted = amount.countOfSize && !amount.terms.isEmpty() && !amount.terms.constFirst().joinTyped.isEmpty();
    const bool thousand = !amount.countOfSize && !amount.terms.isEmpty() && amount.terms.constFirst().blankThousands;
    const bool sized = word.endsWith(QLatin1Char('s'), Qt::CaseInsensitive) || counted || thousand;
    return sized ? word : QString();
}

} // namespace

bool PackageWords::isPackageWord(const QString &word)
{
    // Each in the singular and the plural: packages (with the packet's shop label,
    // "pkt"), and the pieces a cook buys by their size.
    static const QStringList words = QStringLiteral(
        "can cans tin tins jar jars ball balls bar bars carton cartons packet packets pkt pkts pack packs package packages "
        "bag bags bottle bottles tub tubs box boxes block blocks pot pots sachet sachets pouch pouches tube tubes "
        "container containers envelope envelopes loaf loaves fillet fillets piece pieces log logs punnet punnets "
        "breast breasts steak steaks chop chops thigh thighs cutlet cutlets")
        .split(QLatin1Char(' '));
    return words.contains(word, Qt::CaseInsensitive);
}

bool PackageWords::takePackageWord(QString &qty, QString &unit, QString &name)
{
    if (unit.isEmpty() || isPackageWord(unit))
        return false;
    const QString package = packageBeforeName(qty, unit, name);
    if (package.isEmpty())
        return false;
    qty += QLatin1Char(' ') + unit;
    unit = package;
    name = name.mid(package.size()).trimmed();
    return true;
}
