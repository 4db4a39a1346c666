#include "NameChoice.h"

#include "AmountGrammar.h"
#include "globals.h"
#include "ingredientList.h"
#include "TextEdges.h"

#include <QSet>
#include <QStringList>

#include <algorithm>

namespace {

const QChar kBlank = QLatin1Char(' ');


bool isEnglishChoice(const QString &word)
{
    return word.compare(QLatin1String("or"), Qt::CaseInsensitive) == 0;
}

// Where the first word that offers a choice stands among `w`; -1 where none does. The
// Dutch "of" is the English one too: "juice of a lemon", "a mix of basil" and "plenty of
// water" name a part, an amount or a whole of something, never a choice, and nor does an
// "of" after "and" ("lemon juice and of cayenne"): the Dutch would join with "en".
qsizetype choiceWordAt(const QStringList &w)
{
    static const QSet<QString> takesOf = {
        QStringLiteral("juice"),  QStringLiteral("zest"),   QStringLiteral("rind"),    QStringLiteral("peel"),
        QStringLiteral("pinch"),  QStringLiteral("dash"),   QStringLiteral("handful"), QStringLiteral("bunch"),
        QStringLiteral("piece"),  QStringLiteral("pieces"), QStringLiteral("slice"),   QStringLiteral("slices"),
        QStringLiteral("head"),   QStringLiteral("sprig"),  QStringLiteral("sprigs"),  QStringLiteral("clove"),
        QStringLiteral("cloves"), QStringLiteral("knob"),   QStringLiteral("splash"),  QStringLiteral("drizzle"),
        QStringLiteral("squeeze"), QStringLiteral("mix"),   QStringLiteral("mixture"), QStringLiteral("choice"),
        QStringLiteral("kind"),   QStringLiteral("type"),   QStringLiteral("types"),   QStringLiteral("made"),
        QStringLiteral("instead"), QStringLiteral("out"),   QStringLiteral("some"),    QStringLiteral("more"),
        QStringLiteral("rest"),   QStringLiteral("half"),   QStringLiteral("lots"),    QStringLiteral("plenty"),
        QStringLiteral("couple"), QStringLiteral("leaves"), QStringLiteral("stalks"),  QStringLiteral("cup"),
        QStringLiteral("cups"),   QStringLiteral("can"),    QStringLiteral("jar"),     QStringLiteral("bit"),
        QStringLiteral("bits"),   QStringLiteral("top"),    QStringLiteral("side"),    QStringLiteral("end"),
        QStringLiteral("and")};
    static const QSet<QString> englishAfterOf = {QStringLiteral("the"), QStringLiteral("a"),    QStringLiteral("an"),
                                                 QStringLiteral("your"), QStringLiteral("choice"), QStringLiteral("each"),
                                                 QStringLiteral("any"), QStringLiteral("one"),  QStringLiteral("two")};
    for (qsizetype at = 0; at < w.size(); ++at) {
        if (!NameChoice::isChoiceWord(w.at(at)))
            continue;
        if (w.at(at).compare(QLatin1String("of"), Qt::CaseInsensitive) == 0
            && ((at > 0 && takesOf.contains(w.at(at - 1).toLower()))
                || (at + 1 < w.size() && englishAfterOf.contains(w.at(at + 1).toLower()))))
            continue;
        return at;
    }
    return -1;
}

// The words of a piece between commas, each a plain word of a name: a few, no number, no
// mark but a hyphen or an apostrophe.
bool plain(const QStringList &w)
{
    return !w.isEmpty() && w.size() <= 6 && std::all_of(w.cbegin(), w.cend(), [](const QString &word) {
        return std::all_of(word.cbegin(), word.cend(), [](QChar c) {
            return c.isLetter() || c == QLatin1Char('-') || c == QLatin1Char('\'') || c == QChar(0x2019);
        });
    });
}

// A word after a name and its comma that tells what the thing is like, how it was had or
// which part of it is meant: "hot or mild", "homemade or store-bought", "legs or thighs".
bool likeOrPart(const QString &word)
{
    static const QSet<QString> words = {
        QStringLiteral("hot"),      QStringLiteral("mild"),     QStringLiteral("sweet"),   QStringLiteral("spicy"),
        QStringLiteral("light"),    QStringLiteral("dark"),     QStringLiteral("plain"),   QStringLiteral("low"),
        QStringLiteral("low-fat"),  QStringLiteral("full-fat"), QStringLiteral("nonfat"),  QStringLiteral("skim"),
        QStringLiteral("skimmed"),  QStringLiteral("salted"),   QStringLiteral("unsalted"), QStringLiteral("smooth"),
        QStringLiteral("crunchy"),  QStringLiteral("chunky"),   QStringLiteral("fine"),    QStringLiteral("coarse"),
        QStringLiteral("soft"),     QStringLiteral("hard"),     QStringLiteral("firm"),    QStringLiteral("organic"),
        QStringLiteral("homemade"), QStringLiteral("store-bought"), QStringLiteral("shop-bought"), QStringLiteral("bought"),
        QStringLiteral("tinned"),   QStringLiteral("jarred"),   QStringLiteral("bottled"), QStringLiteral("boxed"),
        QStringLiteral("sweetened"), QStringLiteral("unsweetened"), QStringLiteral("mature"), QStringLiteral("young"),
        QStringLiteral("old"),      QStringLiteral("new"),      QStringLiteral("warm"),    QStringLiteral("cold"),
        QStringLiteral("fat"),      QStringLiteral("lean"),     QStringLiteral("boneless"), QStringLiteral("skinless"),
        QStringLiteral("bone-in"),  QStringLiteral("skin-on"),  QStringLiteral("both"),    QStringLiteral("mixed"),
        QStringLiteral("leg"),      QStringLiteral("legs"),     QStringLiteral("thigh"),   QStringLiteral("thighs"),
        QStringLiteral("breast"),   QStringLiteral("breasts"),  QStringLiteral("wing"),    QStringLiteral("wings"),
        QStringLiteral("drumsticks"), QStringLiteral("leaves"), QStringLiteral("stems"),   QStringLiteral("stalks"),
        QStringLiteral("florets"),  QStringLiteral("halves"),   QStringLiteral("quarters"), QStringLiteral("pieces"),
        QStringLiteral("chunks"),   QStringLiteral("cubes"),    QStringLiteral("slices"),  QStringLiteral("strips"),
        QStringLiteral("juice"),    QStringLiteral("zest"),     QStringLiteral("less"),    QStringLiteral("more"),
        QStringLiteral("similar"),  QStringLiteral("other"),    QStringLiteral("another"), QStringLiteral("any"),
        QStringLiteral("a"),        QStringLiteral("an"),       QStringLiteral("the"),     QStringLiteral("your"),
        QStringLiteral("combination"), QStringLiteral("mix"),   QStringLiteral("whatever"), QStringLiteral("whichever"),
        QStringLiteral("comparable"), QStringLiteral("equivalent"), QStringLiteral("quality"), QStringLiteral("brand"),
        QStringLiteral("substitute")};
    return NameChoice::isDescribingWord(word) || words.contains(word.toLower());
}

// Whether the two words after a name and its comma, joined by "or", say which kind of
// the thing is meant rather than name another thing to use in its place: "tortillas,
// stoneground corn or whole wheat" (corn tortillas or whole wheat ones), "oil, canola or
// vegetable". Either makes a name the ingredients dictionary holds when put before the
// name's last word ("corn tortillas", "canola oil", "black beans"); or the name is a
// plural of things counted, neither choice is a plural or a name the dictionary holds,
// and a choice is described in more than one word ("tortillas, stoneground corn or whole
// wheat"). A single word there may be the name a thing is bought by ("steaks, strip or
// tenderloin", cooks write it as the steaks' name). "butter, margarine or lard" and
// "nuts, walnuts or pecans" name things to use instead.
bool tellKind(const QStringList &name, const QStringList &first, const QStringList &second)
{
    if (name.isEmpty() || first.isEmpty() || second.isEmpty() || !globals::theIngredients)
        return false;
    const auto known = [](const QString &words) { return globals::theIngredients->contains(words) >= 0; };
    const QString last = name.constLast();
    const QString one = first.join(kBlank);
    const QString other = second.join(kBlank);
    if (known(one + kBlank + last) || known(other + kBlank + last))
        return true;
    const auto plural = [](const QString &word) {
        return word.size() > 3 && word.endsWith(QLatin1Char('s')) && !word.endsWith(QLatin1String("ss"))
            && word.at(word.size() - 2).isLower();
    };
    return plural(last) && !plural(first.constLast()) && !plural(second.constLast()) && !known(one) && !known(other)
        && (first.size() > 1 || second.size() > 1);
}

// Where a choice of names that a comma after the name begins ends: "ground beef, pork, or
// lamb", "no-added sugar strawberry, raspberry, or apricot jam", "sweet, hot, or smoked
// paprika", "boneless, skinless chicken breast halves or thighs". The names after the
// comma are a few words each, the last joined by "or" (a further ", or water" goes on with
// it), and the last names a thing: "lima beans, fresh or frozen", "rice, brown or white"
// and "jack cheese, sliced or grated" tell what the thing is like, "leaves, cut into
// slices, or grated" how it is made ready, and "meat such as pork, lamb or boar" gives
// examples; those stay the preparation. The comma after the choice, or the name's end;
// -1 where no such choice follows the comma at `comma`.
qsizetype choiceOfNamesEnd(const QString &name, qsizetype comma)
{
    static const QSet<QString> notAName = {
        QStringLiteral("such"),   QStringLiteral("e.g."),     QStringLiteral("eg"),     QStringLiteral("with"),
        QStringLiteral("without"), QStringLiteral("for"),     QStringLiteral("to"),     QStringLiteral("if"),
        QStringLiteral("plus"),   QStringLiteral("about"),    QStringLiteral("preferably"), QStringLiteral("at"),
        QStringLiteral("and"),    QStringLiteral("or"),       QStringLiteral("cut"),    QStringLiteral("in"),
        QStringLiteral("into"),   QStringLiteral("as"),       QStringLiteral("see"),    QStringLiteral("optional"),
        QStringLiteral("divided"), QStringLiteral("each"),    QStringLiteral("plus"),   QStringLiteral("from"),
        QStringLiteral("like"),   QStringLiteral("including"), QStringLiteral("not"),   QStringLiteral("then"),
        QStringLiteral("on"),     QStringLiteral("either"),   QStringLiteral("homemade"), QStringLiteral("store-bought"),
        QStringLiteral("storebought"), QStringLiteral("more"), QStringLiteral("less"),
        // and the same in the other languages of the starter dictionaries
        QStringLiteral("zoals"), QStringLiteral("wie"), QStringLiteral("comme"), QStringLiteral("como"),
        QStringLiteral("come"), QStringLiteral("som"), QStringLiteral("z.b."), QStringLiteral("bijv."),
        QStringLiteral("bv."), QStringLiteral("p.ex."), QStringLiteral("ex."), QStringLiteral("tipo"),
        QStringLiteral("etwa"), QStringLiteral("für"), QStringLiteral("pour"), QStringLiteral("para"),
        QStringLiteral("per"), QStringLiteral("voor"), QStringLiteral("mit"), QStringLiteral("avec"),
        QStringLiteral("con"), QStringLiteral("com"), QStringLiteral("met"), QStringLiteral("med"),
        QStringLiteral("ohne"), QStringLiteral("sans"), QStringLiteral("sin"), QStringLiteral("sem"),
        QStringLiteral("zonder"), QStringLiteral("utan"), QStringLiteral("je"), QStringLiteral("nach")};
    const QString head = name.left(comma);
    // A comma a dash stood for ("cream - cow, goat or oat") parts what the page says of
    // the name from it.
    if (head.trimmed().isEmpty() || head.contains(QLatin1String(" such as "), Qt::CaseInsensitive)
        || comma + 1 >= name.size() || name.at(comma + 1) != kBlank)
        return -1;
    // The words of a piece between commas, each a plain word of a name (plain), no word
    // that begins a preparation.
    const auto words = [](const QString &piece) { return piece.split(kBlank, Qt::SkipEmptyParts); };
    const auto preparing = [](const QString &word) {
        const QString w = word.toLower();
        return notAName.contains(w) || (w.endsWith(QLatin1String("ed")) && w.size() > 4);
    };
    const auto describing = [](const QStringList &w) {
        return std::all_of(w.cbegin(), w.cend(), [](const QString &word) { return NameChoice::isDescribingWord(word); });
    };
    qsizetype at = comma;
    while (at < name.size() && name.at(at) == QLatin1Char(','))
        ++at;
    const auto nextComma = [&name](qsizetype from) {
        const qsizetype c = name.indexOf(QLatin1Char(','), from);
        const qsizetype s = name.indexOf(QLatin1Char(';'), from);
        return s >= 0 && (c < 0 || s < c) ? -2 - s : c; // a semicolon ends every choice
    };
    qsizetype end = -1;
    bool last = false;
    int items = 0; // the names between the comma and the last one
    bool itemsDescribe = true;
    while (at < name.size()) {
        qsizetype to = nextComma(at);
        const bool semicolon = to < -1;
        if (semicolon)
            to = -2 - to;
        const QString piece = name.mid(at, (to < 0 ? name.size() : to) - at).trimmed();
        QStringList w = words(piece);
        const bool leadsWithOr = !w.isEmpty() && NameChoice::isChoiceWord(w.first());
        if (last && !leadsWithOr)
            break;
        if (leadsWithOr)
            w.removeFirst();
        if (!plain(w) || (leadsWithOr ? notAName.contains(w.first().toLower()) : preparing(w.first())))
            break;
        const qsizetype orAt = choiceWordAt(w);
        // "salt, or more to taste": an alternative to the name, no list of names before it.
        if (!last && items == 0 && leadsWithOr)
            break;
        // "butter, margarine or oil", "BBQ sauce, engelsk sauce eller worcestershire sauce":
        // one more name and the last, both things. "broth, homemade or store-bought",
        // "sausages, hot or mild" and "chicken pieces, legs or thighs" say what the thing
        // is like or which part of it; "Zwiebel, gehackt oder gewürfelt" how it is made
        // ready; those stay the preparation.
        if (!last && items == 0 && orAt > 0
            && (orAt + 1 >= w.size() || w.indexOf(w.at(orAt), orAt + 1) > 0
                || std::all_of(w.cbegin(), w.cbegin() + orAt, likeOrPart) || std::all_of(w.cbegin() + orAt + 1, w.cend(), likeOrPart)
                || std::any_of(w.cbegin(), w.cend(), [&](const QString &word) {
                       return !NameChoice::isChoiceWord(word)
                           && (preparing(word)
                               || (!isEnglishChoice(w.at(orAt)) && AmountGrammar::isForeignParticiple(word)));
                   })
                || tellKind(words(head), w.mid(0, orAt), w.mid(orAt + 1))))
            break;
        if (leadsWithOr || orAt > 0) {
            // "mixed herbs: parsley, chervil, basil or tarragon" names examples of the
            // herbs after its colon.
            if (!leadsWithOr && head.contains(QLatin1Char(':')))
                break;
            // The last name: a thing, never a word that tells only what it is like.
            const QStringList alternative = leadsWithOr ? w : w.mid(orAt + 1);
            // Its first word may tell how it was had ("or smoked paprika").
            if (alternative.isEmpty() || describing(alternative) || notAName.contains(alternative.first().toLower()))
                break;
            if (!leadsWithOr
                && (describing(w.mid(0, orAt))
                    || std::any_of(w.cbegin(), w.cend(), [&](const QString &word) { return !NameChoice::isChoiceWord(word) && preparing(word); })))
                break;
            // "bell peppers, red, green, yellow, or a combination": colours of the name;
            // "sweet, hot, or smoked paprika" names its kinds before the thing.
            if (!last && items > 0 && itemsDescribe && !describing(words(head)))
                break;
            end = to < 0 ? name.size() : to;
            last = true;
        } else {
            // A name between commas holds no word that tells how it is made ready ("thinly
            // sliced", "crusts removed", "straight from the fridge") and no "and" ("caps and
            // stems sliced").
            if (std::any_of(w.cbegin(), w.cend(), preparing))
                break;
            itemsDescribe = itemsDescribe && describing(w);
            // "cooked, cold jasmine rice, or any rice": words that tell what it is like,
            // a comma between them, before the one name they describe; no list.
            if (!(items == 0 && describing(words(head)) && w.size() > 1 && !describing(w)))
                ++items;
        }
        if (to < 0 || semicolon)
            break;
        at = to + 1;
    }
    return end;
}

} // namespace

qsizetype NameChoice::nameEnd(const QString &name, qsizetype separator)
{
    while (separator >= 0 && name.at(separator) == QLatin1Char(',')) {
        const qsizetype choice = choiceOfNamesEnd(name, separator);
        if (choice < 0)
            break;
        separator = choice < name.size() ? choice : -1;
    }
    return separator;
}

bool NameChoice::kindFollows(const QString &name, qsizetype comma)
{
    if (comma <= 0 || comma >= name.size() || name.at(comma) != QLatin1Char(',') || nameEnd(name, comma) != comma)
        return false;
    qsizetype end = comma + 1;
    while (end < name.size() && name.at(end) != QLatin1Char(',') && name.at(end) != QLatin1Char(';'))
        ++end;
    // The choice word stands between two words: "salt, or more to taste" offers the
    // name's alternative, no kind of it.
    // A few plain words: a number there is an amount ("Flour, 10 ounces or 11 ounces"),
    // the grammar's to read, and a remark in brackets or a longer phrase is the cook's to
    // place, as typed.
    const QStringList words = name.mid(comma + 1, end - comma - 1).split(kBlank, Qt::SkipEmptyParts);
    const qsizetype at = choiceWordAt(words);
    if (!plain(words) || at <= 0 || at + 1 >= words.size())
        return false;
    // A kind needs a thing before the comma: "boneless, skinless chicken breast halves or
    // thighs" and "shredded, cooked turkey or shredded deli turkey" tell what the thing
    // named last is like, "flowers such as primroses, narcissi or violets" names examples.
    const QString before = name.left(comma);
    const QStringList head = before.split(kBlank, Qt::SkipEmptyParts);
    if (before.contains(QLatin1String(" such as "), Qt::CaseInsensitive)
        || std::all_of(head.cbegin(), head.cend(), [](const QString &word) {
               return likeOrPart(word) || (word.size() > 4 && word.endsWith(QLatin1String("ed"), Qt::CaseInsensitive));
           }))
        return false;
    // Words that tell what a thing is like, before a name that goes on after the choice:
    // "orange, yellow or red bell peppers" are colours of the peppers, no kind of orange.
    const QStringList first = words.mid(0, at);
    const QStringList second = words.mid(at + 1);
    if (std::all_of(first.cbegin(), first.cend(), isDescribingWord) && second.size() > first.size()
        && isDescribingWord(second.first()) && !isDescribingWord(second.last()))
        return false;
    // A participle before a name after the choice word tells how that other thing was
    // made ready: "onglet or thinly sliced rump", "roasted carcasses or other bones" name
    // things to use instead. One before a joining or describing word ("roasted and
    // peeled", "sliced thin", "quartered depending on size") does not.
    const auto participle = [](const QString &word) {
        return word.size() > 4 && word.endsWith(QLatin1String("ed"), Qt::CaseInsensitive);
    };
    static const QSet<QString> joining = {QStringLiteral("and"), QStringLiteral("or"), QStringLiteral("with"),
                                          QStringLiteral("in"), QStringLiteral("into"), QStringLiteral("on")};
    for (const QStringList &alternative : {first, second}) {
        for (qsizetype i = 0; i + 1 < alternative.size(); ++i) {
            const QString next = alternative.at(i + 1);
            if (participle(alternative.at(i)) && !joining.contains(next.toLower()) && !participle(next)
                && !isDescribingWord(next) && !next.endsWith(QLatin1String("ly"), Qt::CaseInsensitive)
                && !next.endsWith(QLatin1String("ing"), Qt::CaseInsensitive))
                return false;
        }
    }
    // A choice that ends in a name the ingredients dictionary holds names a thing to use
    // instead ("ghee, clarified butter or vegetable oil", "lactose-free milk, fortified soy
    // milk or chicken stock"), unless it makes a name the dictionary holds before the
    // name's last word ("tortillas, corn or flour": flour tortillas).
    if (!globals::theIngredients)
        return true;
    const auto known = [](const QString &words) { return globals::theIngredients->contains(words) >= 0; };
    const QString last = second.constLast();
    const bool namesAThing = known(last) || (second.size() > 1 && known(second.at(second.size() - 2) + kBlank + last));
    return !namesAThing || known(first.join(kBlank) + kBlank + head.constLast())
        || known(second.join(kBlank) + kBlank + head.constLast());
}

bool NameChoice::isChoiceWord(const QString &word)
{
    static const QSet<QString> words = {QStringLiteral("or"), QStringLiteral("oder"), QStringLiteral("ou"),
                                        QStringLiteral("o"),  QStringLiteral("of"),   QStringLiteral("eller")};
    return words.contains(word.toLower());
}

QString NameChoice::bare(const QString &word)
{
    // A full stop after a word is its own ("approx.", "in."), before one a sentence's.
    static const QString before = QStringLiteral(" \t\n\v\f\r,;:./()\"'\u2018\u2019\u201C\u201D");
    static const QString after = QStringLiteral(" \t\n\v\f\r,;:/()\"'\u2018\u2019\u201C\u201D");
    return TextEdges::without(word, before, after).toLower();
}

bool NameChoice::isDescribingWord(const QString &word)
{
    static const QSet<QString> describing = {
        QStringLiteral("fresh"),   QStringLiteral("dried"),   QStringLiteral("dry"),     QStringLiteral("frozen"),
        QStringLiteral("canned"),  QStringLiteral("cooked"),  QStringLiteral("raw"),     QStringLiteral("ripe"),
        QStringLiteral("fat"),     QStringLiteral("thin"),    QStringLiteral("thick"),   QStringLiteral("small"),
        QStringLiteral("medium"),  QStringLiteral("large"),   QStringLiteral("big"),     QStringLiteral("extra-large"),
        QStringLiteral("jumbo"),   QStringLiteral("whole"),   QStringLiteral("half"),    QStringLiteral("regular"),
        QStringLiteral("green"),   QStringLiteral("red"),     QStringLiteral("yellow"),  QStringLiteral("white"),
        QStringLiteral("black"),   QStringLiteral("purple"),  QStringLiteral("chopped"), QStringLiteral("minced"),
        QStringLiteral("sliced"),  QStringLiteral("grated"),  QStringLiteral("ground"),  QStringLiteral("packed"),
        QStringLiteral("finely"),  QStringLiteral("coarsely"), QStringLiteral("roughly"), QStringLiteral("thinly")};
    const QString w = bare(word);
    return describing.contains(w) || w.endsWith(QLatin1String("-size")) || w.endsWith(QLatin1String("-sized"));
}

bool NameChoice::onlyDescribes(const QString &word)
{
    static const QSet<QString> plain = {
        QStringLiteral("ripe"),  QStringLiteral("fresh"), QStringLiteral("cold"),  QStringLiteral("soft"),
        QStringLiteral("raw"),   QStringLiteral("lean"),  QStringLiteral("plain"), QStringLiteral("firm"),
        QStringLiteral("young"), QStringLiteral("hot"),   QStringLiteral("sweet"), QStringLiteral("crisp"),
        QStringLiteral("plump"), QStringLiteral("juicy"), QStringLiteral("fine"),  QStringLiteral("coarse"),
        QStringLiteral("mild"),  QStringLiteral("dry"),   QStringLiteral("warm"),  QStringLiteral("thick"),
        QStringLiteral("thin"),  QStringLiteral("whole"), QStringLiteral("tender"), QStringLiteral("bubbly")};
    // The endings of a word that describes, in small letters: "peeled", "boneless",
    // "fat-free"; the word letters and hyphens after its first letter.
    static const QStringList ends = {QStringLiteral("ed"), QStringLiteral("less"), QStringLiteral("-free")};
    const bool shaped = !word.isEmpty() && word.front().isLetter() && word.front().isLower()
        && std::all_of(word.cbegin(), word.cend(), [](QChar c) { return c.isLetter() || c == u'-'; })
        && std::any_of(ends.cbegin(), ends.cend(),
                       [&word](const QString &end) { return word.size() > end.size() && word.endsWith(end); });
    return plain.contains(word.toLower()) || AmountGrammar::isUnitModifier(word) || shaped;
}
