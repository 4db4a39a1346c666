#include "TrailingPreparation.h"

#include "globals.h"
#include "prepClass.h"

#include <QStringList>

namespace {

// Words that say how a preparation is done and stand before it.
bool isManner(const QString &word)
{
    static const QStringList words = {QStringLiteral("finely"),  QStringLiteral("thinly"), QStringLiteral("roughly"),
                                      QStringLiteral("coarsely"), QStringLiteral("lightly"), QStringLiteral("well"),
                                      QStringLiteral("freshly"),  QStringLiteral("very"),    QStringLiteral("loosely"),
                                      QStringLiteral("firmly"),   QStringLiteral("thickly"), QStringLiteral("evenly"),
                                      QStringLiteral("fraîchement"), QStringLiteral("finement")};
    return words.contains(word, Qt::CaseInsensitive);
}

// Preparations that French, Italian, Spanish and Portuguese pages write after the name
// ("coriandre hachée", "mentuccia tritata", "nozes picadas"), in each gender and number.
// They are the reader's, not the Preparations dictionary's: the shipped dictionary is
// the cook's list and completion, in English. A participle that names what is bought
// stays out ("carne picada" is minced meat, "pan rallado" breadcrumbs, "coco ralado"
// desiccated coconut, "tomate triturado" and "tomates pelados" tins of tomatoes).
bool isPreparationOfAnotherLanguage(const QString &word)
{
    static const QStringList words = {
        QStringLiteral("haché"),    QStringLiteral("hachée"),    QStringLiteral("hachés"),    QStringLiteral("hachées"),
        QStringLiteral("émincé"),   QStringLiteral("émincée"),   QStringLiteral("émincés"),   QStringLiteral("émincées"),
        QStringLiteral("râpé"),     QStringLiteral("râpée"),     QStringLiteral("râpés"),     QStringLiteral("râpées"),
        QStringLiteral("tritato"),  QStringLiteral("tritata"),   QStringLiteral("tritati"),   QStringLiteral("tritate"),
        QStringLiteral("picado"),   QStringLiteral("picados"),   QStringLiteral("picadas"),
        QStringLiteral("espremido"), QStringLiteral("espremida"), QStringLiteral("espremidos"), QStringLiteral("espremidas")};
    return words.contains(word, Qt::CaseInsensitive);
}

// A participle of cutting that French, Portuguese, Spanish and Italian pages write after
// the name, the shape it is cut into after it ("Bœuf coupé en cubes de 25 g", "cebola
// roxa cortada em cubos", "zucchine tagliate a rondelle"): it begins the preparation,
// which runs to the end of the line. Alone at the end ("café cortado") it is the name's.
bool beginsCutPhrase(const QStringList &words, qsizetype at)
{
    static const QStringList cut = {
        QStringLiteral("coupé"),    QStringLiteral("coupée"),   QStringLiteral("coupés"),    QStringLiteral("coupées"),
        QStringLiteral("cortado"),  QStringLiteral("cortada"),  QStringLiteral("cortados"),  QStringLiteral("cortadas"),
        QStringLiteral("tagliato"), QStringLiteral("tagliata"), QStringLiteral("tagliati"),  QStringLiteral("tagliate")};
    static const QStringList into = {QStringLiteral("en"), QStringLiteral("em"), QStringLiteral("a"),
                                     QStringLiteral("à"),  QStringLiteral("in")};
    return at + 1 < words.size() && cut.contains(words.at(at), Qt::CaseInsensitive)
        && into.contains(words.at(at + 1), Qt::CaseInsensitive);
}

// Words that join the last words to the name, so that they are no preparation of their
// own: "or more if fresh", "bottom ground", "cut in half and sliced".
bool tiesToName(const QString &word)
{
    static const QStringList words = {QStringLiteral("or"),   QStringLiteral("if"),   QStringLiteral("of"),
                                      QStringLiteral("with"), QStringLiteral("to"),   QStringLiteral("for"),
                                      QStringLiteral("the"),  QStringLiteral("a"),    QStringLiteral("an"),
                                      QStringLiteral("into"), QStringLiteral("until"), QStringLiteral("be"),
                                      QStringLiteral("is"),   QStringLiteral("and"),  QStringLiteral("&"),
                                      QStringLiteral("half"), QStringLiteral("bottom"), QStringLiteral("not"),
                                      QStringLiteral("then"), QStringLiteral("in")};
    return words.contains(word, Qt::CaseInsensitive);
}

// A part of the thing, told by a word of how much of it ("excess fat trimmed", "any skin
// removed", "all bones removed"), that a preparation after it is done to: the
// preparation is the part's, and no word ends the name there. "parsley leaves for
// garnish" names leaves.
bool isPartDoneTo(const QString &word, const QString &before)
{
    static const QStringList howMuch = {QStringLiteral("excess"), QStringLiteral("any"), QStringLiteral("all"),
                                        QStringLiteral("the"),    QStringLiteral("visible")};
    if (!howMuch.contains(before, Qt::CaseInsensitive))
        return false;
    static const QStringList words = {QStringLiteral("fat"),   QStringLiteral("skin"),  QStringLiteral("skins"),
                                      QStringLiteral("seeds"), QStringLiteral("stems"), QStringLiteral("stem"),
                                      QStringLiteral("ends"),  QStringLiteral("bones"), QStringLiteral("rind"),
                                      QStringLiteral("core"),  QStringLiteral("pits"),  QStringLiteral("shells"),
                                      QStringLiteral("tails"), QStringLiteral("leaves")};
    return words.contains(word, Qt::CaseInsensitive);
}

// Words that only say what the thing is like ("fresh" of "fresh peeled, frozen, or jarred
// pearl onions"): a name of them alone names nothing.
bool onlyDescribes(const QString &word)
{
    static const QStringList words = {QStringLiteral("fresh"), QStringLiteral("dried"), QStringLiteral("frozen"),
                                      QStringLiteral("whole"), QStringLiteral("ripe"),  QStringLiteral("large"),
                                      QStringLiteral("medium"), QStringLiteral("small"), QStringLiteral("raw")};
    return words.contains(word, Qt::CaseInsensitive);
}

bool isKnownPreparation(const QStringList &words, qsizetype from, qsizetype to)
{
    if (to - from == 1 && isPreparationOfAnotherLanguage(words.at(from)))
        return true;
    return globals::thePreparations && globals::thePreparations->contains(words.mid(from, to - from).join(QLatin1Char(' '))) >= 0;
}

// Where the longest known preparation that ends at `end` begins, its manner words with
// it; -1 where none ends there. At most four words make one.
qsizetype knownPreparationStart(const QStringList &words, qsizetype end)
{
    for (qsizetype from = qMax<qsizetype>(0, end - 4); from < end; ++from) {
        if (!isKnownPreparation(words, from, end))
            continue;
        while (from > 0 && isManner(words.at(from - 1)))
            --from;
        return from;
    }
    return -1;
}

// Where the purpose a name ends with begins: "for" and a word of doing ("for dusting",
// "for frying the fritters", "for shavings"), or the thing it goes on or into ("for the
// pans", "for the baking sheet", "for a 9-inch tin"), which says what the thing is used
// for and names nothing of it. -1 where the name holds none.
qsizetype purposeStart(const QStringList &words)
{
    const auto lower = [](const QString &word) {
        return std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLower() || c == QLatin1Char('-'); });
    };
    for (qsizetype at = 1; at + 1 < words.size(); ++at) {
        if (words.at(at).compare(QLatin1String("for"), Qt::CaseInsensitive) != 0)
            continue;
        const QString &doing = words.at(at + 1);
        if ((doing.endsWith(QLatin1String("ing")) || doing.endsWith(QLatin1String("ings"))) && doing.size() > 5
            && lower(doing))
            return at;
        static const QStringList articles = {QStringLiteral("the"), QStringLiteral("a"), QStringLiteral("an")};
        if (articles.contains(doing) && at + 2 < words.size() && words.size() - at <= 5
            && std::all_of(words.cbegin() + at + 2, words.cend(), lower))
            return at;
    }
    return -1;
}

} // namespace

TrailingPreparation::Split TrailingPreparation::split(const QString &name)
{
    Split s;
    QStringList words = name.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    qsizetype from = knownPreparationStart(words, words.size());
    if (const qsizetype purpose = purposeStart(words); purpose >= 0 && (from < 0 || purpose < from))
        from = purpose;
    for (qsizetype at = 1; at < words.size(); ++at) {
        if (beginsCutPhrase(words, at)) {
            if (from < 0 || at < from)
                from = at;
            break;
        }
    }
    if (from < 0)
        return s;
    // "peeled and finely chopped": a preparation before "and" goes with the one after it.
    while (from >= 2 && words.at(from - 1).compare(QLatin1String("and"), Qt::CaseInsensitive) == 0) {
        const qsizetype before = knownPreparationStart(words, from - 1);
        if (before < 0)
            break;
        from = before;
    }
    // "salt or more to taste", "plus more for dusting", "+ extra for dusting": the more is
    // the preparation's.
    if (from >= 3
        && (words.at(from - 1).compare(QLatin1String("more"), Qt::CaseInsensitive) == 0
            || words.at(from - 1).compare(QLatin1String("extra"), Qt::CaseInsensitive) == 0
            || words.at(from - 1).compare(QLatin1String("some"), Qt::CaseInsensitive) == 0)
        && (words.at(from - 2).compare(QLatin1String("or"), Qt::CaseInsensitive) == 0
            || words.at(from - 2).compare(QLatin1String("plus"), Qt::CaseInsensitive) == 0
            || words.at(from - 2) == QLatin1String("+")))
        from -= 2;
    if (from == 0 || tiesToName(words.at(from - 1))
        || (from >= 2 && isPartDoneTo(words.at(from - 1), words.at(from - 2))))
        return s;
    // A dash before the preparation only parts it from the name ("hard pears - peeled").
    qsizetype nameEnd = from;
    while (nameEnd > 0 && (words.at(nameEnd - 1) == QLatin1String("-") || words.at(nameEnd - 1) == QString(QChar(0x2013))
                           || words.at(nameEnd - 1) == QString(QChar(0x2014))))
        --nameEnd;
    if (nameEnd == 0)
        return s;
    // A mark that ends the name's last word is no letter of it ("red bell pepper; cored").
    QString rest = words.mid(0, nameEnd).join(QLatin1Char(' '));
    while (rest.endsWith(QLatin1Char(';')) || rest.endsWith(QLatin1Char(',')))
        rest.chop(1);
    if (std::none_of(rest.cbegin(), rest.cend(), [](QChar c) { return c.isLetter(); })
        || std::all_of(words.cbegin(), words.cbegin() + nameEnd, onlyDescribes))
        return s;
    s.found = true;
    s.name = rest;
    s.preparation = words.mid(from).join(QLatin1Char(' '));
    return s;
}
