#include "AmountGrammar.h"

#include "AmountNumber.h"
#include "AmountWords.h"
#include "AppCore.h"
#include "PackageWords.h"
#include "RecipeScaling.h"
#include "TextEdges.h"
#include "fractionClass.h"
#include "globals.h"
#include "ingredientList.h"
#include "measurementClass.h"

#include <QHash>
#include <QSet>
#include <QStringList>

#include <tao/pegtl.hpp>
#include <tao/pegtl/contrib/parse_tree.hpp>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <numeric>
#include <optional>
#include <string>

namespace {

namespace p = tao::pegtl;

// The unit lookup of the read in progress: the unit token asks it.
thread_local const AmountGrammar::UnitLookup *tUnits = nullptr;

bool isUnitWord(const QString &word)
{
    if (word.isEmpty())
        return false;
    if (!AmountGrammar::unitPhrase(word).isEmpty())
        return true;
    if (tUnits && *tUnits)
        return (*tUnits)(word);
    if (globals::theMeasurements && globals::theMeasurements->contains(word) >= 0)
        return true;
    // The units of weight and volume every recipe uses are units whatever the cook's
    // dictionary holds, and with none loaded.
    static const QSet<QString> common = {
        QStringLiteral("g"),      QStringLiteral("gram"),   QStringLiteral("grams"),  QStringLiteral("kg"),
        QStringLiteral("mg"),     QStringLiteral("ml"),     QStringLiteral("l"),      QStringLiteral("oz"),
        QStringLiteral("ounce"),  QStringLiteral("ounces"), QStringLiteral("lb"),     QStringLiteral("lbs"),
        QStringLiteral("pound"),  QStringLiteral("pounds"), QStringLiteral("cup"),    QStringLiteral("cups"),
        QStringLiteral("tbsp"),   QStringLiteral("tsp"),    QStringLiteral("inch"),   QStringLiteral("fl oz")};
    return common.contains(word.toLower());
}

// ---- Characters ---------------------------------------------------------------------

// One character of a class as QChar tells it, in any script.
template <bool (*Is)(char32_t)>
struct character_where
{
    using rule_t = character_where;
    using subs_t = p::empty_list;
    template <p::apply_mode, p::rewind_mode, template <typename...> class, template <typename...> class,
              typename In, typename... S>
    static bool match(In &in, S &&...)
    {
        const auto c = p::internal::peek_utf8::peek(in);
        if (c.size == 0 || !Is(c.data))
            return false;
        in.bump(c.size);
        return true;
    }
};
bool isLetterCharacter(char32_t c) { return QChar::isLetter(c); }
bool isSpaceCharacter(char32_t c) { return QChar::isSpace(c); }
// A letter in any script, as QChar classes it.
struct letter : character_where<isLetterCharacter> {};

struct group_blank : p::utf8::one<0x00A0, 0x2007, 0x2009, 0x202F> {};
struct blank : p::sor<p::one<' ', '\t'>, group_blank> {};
struct gap : p::star<blank> {};
struct gap1 : p::plus<blank> {};
struct dash : p::sor<p::one<'-'>, p::utf8::one<0x2013, 0x2014>> {};
struct slash : p::sor<p::one<'/'>, p::utf8::one<0x2044, 0x2215>> {};
struct times_sign : p::sor<p::one<'x', 'X'>, p::utf8::one<0x00D7>> {};
struct word_end : p::not_at<letter> {};
template <typename Word> struct whole_word : p::seq<Word, word_end> {};

// ---- Number tokens -----------------------------------------------------------------

struct digits : p::plus<p::digit> {};
// A group of three digits that ends there.
struct three : p::seq<p::digit, p::digit, p::digit, p::not_at<p::digit>> {};
// The first group of a thousand: one to three digits, never a lone 0.
struct lead_group : p::seq<p::range<'1', '9'>, p::rep_max<2, p::digit>, p::not_at<p::digit>> {};
struct vulgar : p::utf8::one<U'½', U'⅓', U'⅔', U'¼', U'¾', U'⅕', U'⅖', U'⅗', U'⅘', U'⅙', U'⅚', U'⅐', U'⅛', U'⅜',
                             U'⅝', U'⅞', U'⅑', U'⅒'> {};
// What may not follow a group of a thousand: it would make the group part of another
// number ("1 125/1000", "2 1-1/2").
struct no_number_after : p::not_at<p::sor<p::digit, slash, dash, p::one<'%'>, vulgar>> {};

// "1/2", "3 / 4", "21/2": whether it is a fraction a cook measures by is decided by its
// terms (fractionTerms).
struct n_fraction : p::seq<digits, gap, slash, gap, digits> {};
struct n_vulgar : vulgar {};
// "1.000,5": points between thousands, a decimal comma.
struct n_point_groups : p::seq<lead_group, p::plus<p::one<'.'>, three>, p::one<','>, digits> {};
// "12,345,678" and "1,234.5": two commas or more, or a comma group with a decimal point.
struct n_comma_groups
    : p::seq<lead_group,
             p::sor<p::seq<p::one<','>, three, p::plus<p::one<','>, three>, p::opt<p::one<'.'>, digits>>,
                    p::seq<p::one<','>, three, p::one<'.'>, digits>>> {};
// "1,250" and "1.000": one mark before three digits reads two ways. The unit decides
// (resolveLoneMark); with none, three zeros make a thousand.
struct n_lone_mark
    : p::seq<lead_group, p::one<',', '.'>, three, p::not_at<p::sor<p::one<',', '.'>, slash, dash>>> {};
// "12 345", "1 000 000", "1 000,5", a thousand parted by blanks or the blanks typesetting
// uses, the groups standing alone or run into a unit ("1 200g").
struct n_blank_groups
    : p::seq<lead_group,
             p::plus<p::sor<p::seq<p::one<' '>, three, no_number_after>,
                            // a typeset blank before a group run into a unit parts a count
                            // from its size ("2 400g" written with a no-break space)
                            p::seq<group_blank, three, no_number_after, p::not_at<letter>>>>,
             p::opt<p::one<',', '.'>, digits>> {};
// "1.5", "1,5", ".5", "0,750", "2".
struct n_decimal : p::sor<p::seq<p::opt<digits>, p::one<'.'>, digits>, p::seq<digits, p::one<','>, digits>, digits> {};
struct n_whole : p::seq<digits, p::not_at<p::one<'.', ','>, p::digit>> {};

// Words for numbers: one to ninety-nine, a hundred; halves in the languages of the units.
struct w_ones
    : p::sor<TAO_PEGTL_ISTRING("one"), TAO_PEGTL_ISTRING("two"), TAO_PEGTL_ISTRING("three"), TAO_PEGTL_ISTRING("four"),
             TAO_PEGTL_ISTRING("five"), TAO_PEGTL_ISTRING("six"), TAO_PEGTL_ISTRING("seven"),
             TAO_PEGTL_ISTRING("eight"), TAO_PEGTL_ISTRING("nine")> {};
struct w_teens
    : p::sor<TAO_PEGTL_ISTRING("ten"), TAO_PEGTL_ISTRING("eleven"), TAO_PEGTL_ISTRING("twelve"),
             TAO_PEGTL_ISTRING("thirteen"), TAO_PEGTL_ISTRING("fourteen"), TAO_PEGTL_ISTRING("fifteen"),
             TAO_PEGTL_ISTRING("sixteen"), TAO_PEGTL_ISTRING("seventeen"), TAO_PEGTL_ISTRING("eighteen"),
             TAO_PEGTL_ISTRING("nineteen")> {};
struct w_tens
    : p::sor<TAO_PEGTL_ISTRING("twenty"), TAO_PEGTL_ISTRING("thirty"), TAO_PEGTL_ISTRING("forty"),
             TAO_PEGTL_ISTRING("fifty"), TAO_PEGTL_ISTRING("sixty"), TAO_PEGTL_ISTRING("seventy"),
             TAO_PEGTL_ISTRING("eighty"), TAO_PEGTL_ISTRING("ninety")> {};
struct article
    : whole_word<p::sor<TAO_PEGTL_ISTRING("an"), TAO_PEGTL_ISTRING("a"), TAO_PEGTL_ISTRING("eine"),
                        TAO_PEGTL_ISTRING("ein"), TAO_PEGTL_ISTRING("une"), TAO_PEGTL_ISTRING("una"),
                        TAO_PEGTL_ISTRING("uno"), TAO_PEGTL_ISTRING("un"), TAO_PEGTL_ISTRING("een")>> {};
struct hundred : whole_word<TAO_PEGTL_ISTRING("hundred")> {};
// "a hundred", "one hundred".
struct n_hundred_word : p::seq<p::sor<article, whole_word<TAO_PEGTL_ISTRING("one")>>, gap1, hundred> {};
// "two", "Sixteen", "thirty-two".
struct n_count_word
    : whole_word<p::sor<p::seq<w_tens, p::opt<dash, w_ones>>, w_teens, w_ones>> {};
struct half_word
    : whole_word<p::sor<TAO_PEGTL_ISTRING("half"), TAO_PEGTL_ISTRING("halbe"), TAO_PEGTL_ISTRING("halber"),
                        TAO_PEGTL_ISTRING("halbes"), TAO_PEGTL_ISTRING("halve"), TAO_PEGTL_ISTRING("halvt"),
                        TAO_PEGTL_ISTRING("halv"), TAO_PEGTL_ISTRING("meia"), TAO_PEGTL_ISTRING("meio"),
                        TAO_PEGTL_ISTRING("demie"), TAO_PEGTL_ISTRING("demi"), TAO_PEGTL_ISTRING("mezzo"),
                        TAO_PEGTL_ISTRING("mezza"), TAO_PEGTL_ISTRING("medio"), TAO_PEGTL_ISTRING("media")>> {};
// "and" in the languages whose units the program ships.
struct and_word
    : whole_word<p::sor<TAO_PEGTL_ISTRING("and"), TAO_PEGTL_ISTRING("und"), TAO_PEGTL_ISTRING("och"),
                        TAO_PEGTL_ISTRING("et"), TAO_PEGTL_ISTRING("en"), TAO_PEGTL_ISTRING("og"),
                        TAO_PEGTL_ISTRING("e"), TAO_PEGTL_ISTRING("i"), TAO_PEGTL_ISTRING("y")>> {};
// "a half", "half", "meia": the half after a whole and "and".
struct a_half : p::seq<p::opt<article, gap1>, half_word> {};
// "half a", "a half", "half": one half (before a unit or a name).
struct n_half : p::sor<p::seq<half_word, gap1, article>, p::seq<article, gap1, half_word>, half_word> {};
// "½ a" lemon, "1/2 an" onion: a part of one, the article counting the one.
struct a_an : whole_word<p::sor<TAO_PEGTL_ISTRING("an"), TAO_PEGTL_ISTRING("a")>> {};
struct n_part_of_one : p::seq<p::sor<n_vulgar, n_fraction>, gap1, a_an> {};
// "one and a half", "1 and a half", "2 et demie".
struct n_and_a_half : p::seq<p::sor<n_count_word, n_whole>, gap1, and_word, gap1, a_half> {};
// "1 1/2", "1-1/2", "1 - 1/2", "1 and 1/2", "1½".
struct n_mixed
    : p::seq<n_whole, p::sor<p::seq<gap, dash, gap>, p::seq<gap1, and_word, gap1>, gap1, p::at<vulgar>>,
             p::sor<n_vulgar, n_fraction>> {};

// A number, in the order its forms are tried: the longer readings first, so that "1
// 1/2" is one mixed number and "12 345" one thousand.
struct number
    : p::sor<n_and_a_half, n_mixed, n_hundred_word, n_part_of_one, n_vulgar, n_fraction, n_point_groups, n_comma_groups,
             n_lone_mark, n_blank_groups, n_decimal, n_count_word, n_half> {};
// A count written with digits alone before the size it counts ("2" of "2 400 g").
struct count : p::seq<p::range<'1', '9'>, p::not_at<p::digit>> {};
// A count of any size where the size after it cannot run into it ("16 1/2-inch slices").
struct count_many : p::seq<p::range<'1', '9'>, p::star<p::digit>, p::not_at<p::one<'.', ','>, p::digit>> {};

// ---- Units -------------------------------------------------------------------------

// Units of several words, or short forms of another language, that the Measurements
// dictionary holds in only some of their spellings (it holds "càs", "colher (sopa)",
// "colher de chá"): the one place they are read, by the Amount field, the import and
// every other reader alike.
struct e_acute : p::sor<p::one<'e', 'E'>, p::utf8::one<U'é', U'É'>> {};
struct a_acute : p::sor<p::one<'a', 'A'>, p::utf8::one<U'á', U'Á'>> {};
struct i_acute : p::sor<p::one<'i', 'I'>, p::utf8::one<U'í', U'Í'>> {};
//   French spoons in all their spellings: "cuillère", "cuilleres", "cuil.", "c.", "c".
struct fr_spoon
    : p::sor<p::seq<TAO_PEGTL_ISTRING("cuil"), p::opt<p::one<'l', 'L'>>, p::sor<p::one<'e', 'E'>, p::utf8::one<U'è', U'È'>>,
                    TAO_PEGTL_ISTRING("re"), p::opt<p::one<'s', 'S'>>>,
             p::seq<TAO_PEGTL_ISTRING("cuil"), p::opt<p::one<'l', 'L'>>, p::one<'.'>>,
             p::seq<p::one<'c', 'C'>, p::opt<p::one<'.'>>>> {};
//   "à", "a.", with or without blanks round it ("c.à.s.", "c. à s.", "càs").
struct fr_of : p::seq<gap, p::sor<p::utf8::one<U'à', U'À'>, p::one<'a', 'A'>>, p::opt<p::one<'.'>>, gap> {};
//   "c. à soupe", "cuillères à soupe", "c.à.s."; "c. à café", "cuil. à thé", "càc".
struct fr_tablespoon
    : p::seq<fr_spoon, fr_of, p::sor<TAO_PEGTL_ISTRING("soupe"), p::seq<p::one<'s', 'S'>, p::opt<p::one<'.'>>>>, word_end> {};
struct fr_teaspoon
    : p::seq<fr_spoon, fr_of,
             p::sor<p::seq<TAO_PEGTL_ISTRING("caf"), e_acute>, p::seq<TAO_PEGTL_ISTRING("th"), e_acute>,
                    p::seq<p::one<'c', 'C'>, p::opt<p::one<'.'>>>>,
             word_end> {};
//   "cucharada sopera", "cucharadas soperas".
struct es_tablespoon
    : p::seq<TAO_PEGTL_ISTRING("cucharada"), p::opt<p::one<'s', 'S'>>, gap1, TAO_PEGTL_ISTRING("sopera"),
             p::opt<p::one<'s', 'S'>>, word_end> {};
//   Portuguese spoons and cup with their kind in brackets or after "de": "colher (sopa)",
//   "colheres (de chá)", "colher de sopa", "c. de sopa", "c. chá", "xícara (chá)".
template <typename Kind>
struct pt_kind
    : p::seq<gap, p::sor<p::seq<p::one<'('>, gap, p::opt<TAO_PEGTL_ISTRING("de"), gap1>, Kind, gap, p::one<')'>>,
                         p::seq<p::opt<TAO_PEGTL_ISTRING("de"), gap1>, Kind, word_end>>> {};
struct pt_sopa : TAO_PEGTL_ISTRING("sopa") {};
struct pt_cha : p::seq<TAO_PEGTL_ISTRING("ch"), a_acute> {};
struct pt_spoon : p::sor<p::seq<TAO_PEGTL_ISTRING("colher"), p::opt<TAO_PEGTL_ISTRING("es")>, word_end>, p::seq<p::one<'c', 'C'>, p::one<'.'>>> {};
struct pt_tablespoon : p::seq<pt_spoon, pt_kind<pt_sopa>> {};
struct pt_teaspoon : p::seq<pt_spoon, pt_kind<pt_cha>> {};
//   The cup keeps its own word, which the dictionary holds: "xícaras (chá)" is "xícaras".
struct pt_cup_word : p::seq<p::one<'x', 'X'>, i_acute, TAO_PEGTL_ISTRING("cara"), p::opt<p::one<'s', 'S'>>, word_end> {};
struct pt_cup : p::seq<pt_cup_word, pt_kind<pt_cha>> {};


// The longest run of up to four words at the input that is a unit: the Measurements
// dictionary's names, plurals and abbreviations ("fl oz", "colher (sopa)") and the
// several-word units of unitPhrase ("c. de sopa"). Never part of a longer word.
struct unit
{
    using rule_t = unit;
    using subs_t = p::empty_list;
    template <p::apply_mode, p::rewind_mode, template <typename...> class, template <typename...> class,
              typename In, typename... S>
    static bool match(In &in, S &&...)
    {
        const char *begin = in.current();
        const std::size_t available = in.size(64);
        const QString ahead = QString::fromUtf8(begin, qsizetype(available));
        QList<qsizetype> ends; // candidate ends, UTF-16
        qsizetype i = 0;
        for (int words = 0; words < 4 && i < ahead.size(); ++words) {
            const qsizetype from = i;
            if (ahead.at(i) == QLatin1Char('(')) {
                ++i;
                while (i < ahead.size() && ahead.at(i).isLetter())
                    ++i;
                if (i >= ahead.size() || ahead.at(i) != QLatin1Char(')'))
                    break;
                ++i;
            } else {
                while (i < ahead.size() && (ahead.at(i).isLetter() || ahead.at(i) == QLatin1Char('.')))
                    ++i;
            }
            if (i == from || (!ahead.at(from).isLetter() && ahead.at(from) != QLatin1Char('(')))
                break;
            ends.prepend(i);
            if (i >= ahead.size() || ahead.at(i) != QLatin1Char(' '))
                break;
            ++i;
        }
        for (const qsizetype end : std::as_const(ends)) {
            if (end < ahead.size() && ahead.at(end).isLetter())
                continue;
            QString candidate = ahead.left(end);
            // A full stop after a unit that the dictionary holds without one ends the
            // sentence or abbreviates: "2 tbsp." is tablespoons.
            qsizetype take = end;
            if (!isUnitWord(candidate) && candidate.endsWith(QLatin1Char('.'))
                && isUnitWord(candidate.chopped(1)))
                --take;
            else if (!isUnitWord(candidate))
                continue;
            in.bump(std::size_t(ahead.left(take).toUtf8().size()));
            return true;
        }
        return false;
    }
};

// A unit that measures a length ("cm", "inch", "in.", "ft", the inch's marks): the size
// of a piece or how thick it is cut, never a package's contents. The one list of them,
// which the thickness of a count's pieces, the size before a package and every reader
// that asks isLengthUnit read alike. The Measurements dictionary need not hold them
// ("mm").
struct length_name
    : p::sor<TAO_PEGTL_ISTRING("inches"), TAO_PEGTL_ISTRING("inch"), TAO_PEGTL_ISTRING("in"),
             TAO_PEGTL_ISTRING("centimetres"), TAO_PEGTL_ISTRING("centimetre"), TAO_PEGTL_ISTRING("centimeters"),
             TAO_PEGTL_ISTRING("centimeter"), TAO_PEGTL_ISTRING("cm"), TAO_PEGTL_ISTRING("millimetres"),
             TAO_PEGTL_ISTRING("millimetre"), TAO_PEGTL_ISTRING("millimeters"), TAO_PEGTL_ISTRING("millimeter"),
             TAO_PEGTL_ISTRING("mm"), TAO_PEGTL_ISTRING("zoll"), TAO_PEGTL_ISTRING("feet"), TAO_PEGTL_ISTRING("foot"),
             TAO_PEGTL_ISTRING("ft")> {};
struct length_word : p::sor<p::seq<length_name, word_end, p::opt<p::one<'.'>>>, p::one<'"'>, p::utf8::one<0x2033>> {};

// A size: a number joined to its unit by a dash or a blank, or run into it ("3-inch",
// "14-oz", "400g", "400 g").
struct size_dash : p::seq<number, dash, unit> {};
struct size_plain : p::seq<number, gap, unit> {};
// "(15 ounce)", "(6-oz)", "(400 g)".
struct size_bracket : p::seq<p::one<'('>, gap, p::sor<size_dash, size_plain>, gap, p::one<')'>> {};

// ---- Package and piece words, and number agreement ------------------------------------

enum class Agreement { Singular, Plural, Any };

// The first package or piece word among the words after a size ("tin", "g chicken
// breasts"), before the preparation's comma, semicolon or bracket: whether it agrees
// with the count. After a count of one, a singular makes it a count ("1 400g tin": one
// tin of 400 g) and a plural makes the two numbers one thousand ("1 200 g chicken
// breasts"); after a count of two or more either makes it a count.
template <Agreement A>
struct package_ahead
{
    using rule_t = package_ahead;
    using subs_t = p::empty_list;
    template <p::apply_mode, p::rewind_mode, template <typename...> class, template <typename...> class,
              typename In, typename... S>
    static bool match(In &in, S &&...)
    {
        const QString ahead = QString::fromUtf8(in.current(), qsizetype(in.size(400)));
        qsizetype i = 0;
        while (i < ahead.size()) {
            const QChar c = ahead.at(i);
            if (c == QLatin1Char(',') || c == QLatin1Char(';') || c == QLatin1Char('('))
                return false;
            if (!c.isLetter()) {
                ++i;
                continue;
            }
            qsizetype end = i;
            while (end < ahead.size() && ahead.at(end).isLetter())
                ++end;
            const QString word = ahead.mid(i, end - i);
            if (AmountGrammar::isPackageWord(word)) {
                const bool plural = AmountGrammar::isPluralPackageWord(word);
                return A == Agreement::Any || (A == Agreement::Plural) == plural;
            }
            i = end;
        }
        return false;
    }
};

// A unit that measures a package's size: a weight, a volume or a length ("oz", "400g",
// "fl oz", "cm"), never a word for how big ("1 large" piece, "1 whole" can), which the
// Measurements dictionary holds as units too, nor a cook's measure ("1 cup" of "bar cookie
// crumbs").
bool isMeasureOfSize(const QString &word)
{
    static const QSet<QString> measures = {
        QStringLiteral("g"),          QStringLiteral("gr"),         QStringLiteral("gram"),
        QStringLiteral("grams"),      QStringLiteral("kg"),         QStringLiteral("kilo"),
        QStringLiteral("kilogram"),   QStringLiteral("kilograms"),  QStringLiteral("mg"),
        QStringLiteral("oz"),         QStringLiteral("ounce"),      QStringLiteral("ounces"),
        QStringLiteral("lb"),         QStringLiteral("lbs"),        QStringLiteral("pound"),
        QStringLiteral("pounds"),     QStringLiteral("ml"),         QStringLiteral("cl"),
        QStringLiteral("dl"),         QStringLiteral("l"),          QStringLiteral("litre"),
        QStringLiteral("litres"),     QStringLiteral("liter"),      QStringLiteral("liters"),
        QStringLiteral("milliliter"), QStringLiteral("millilitre"), QStringLiteral("fl"),
        QStringLiteral("fluid"),      QStringLiteral("pint"),       QStringLiteral("quart")};
    if (AmountGrammar::isLengthUnit(word))
        return true;
    QString w = word.toLower();
    if (w.endsWith(QLatin1Char('.')))
        w.chop(1);
    if (measures.contains(w))
        return true;
    if (!globals::theMeasurements)
        return false;
    const qint64 row = globals::theMeasurements->contains(w);
    if (row < 0)
        return false;
    const QString singular = globals::theMeasurements->getMeasure(row, QStringLiteral("1"));
    return measures.contains(singular.toLower()) || AmountGrammar::isLengthUnit(singular);
}

// The unit word at the input, its letters and points ("oz.", "kg"), not consumed.
template <typename In>
QString unitWordAhead(In &in)
{
    const QString ahead = QString::fromUtf8(in.current(), qsizetype(in.size(32)));
    qsizetype end = 0;
    while (end < ahead.size() && (ahead.at(end).isLetter() || ahead.at(end) == QLatin1Char('.')))
        ++end;
    return ahead.left(end);
}

// The word at the input is a unit that measures a size (isMeasureOfSize).
struct measure_ahead
{
    using rule_t = measure_ahead;
    using subs_t = p::empty_list;
    template <p::apply_mode, p::rewind_mode, template <typename...> class, template <typename...> class,
              typename In, typename... S>
    static bool match(In &in, S &&...)
    {
        const QString word = unitWordAhead(in);
        return !word.isEmpty() && isMeasureOfSize(word);
    }
};

QString unitKey(const QString &typed);

// The word at the input is a kilogram or a litre in any of the dictionary's spellings
// ("kg", "kilo", "l", "litre"): a unit whose thousandth part a cook may leave unsaid.
struct metric_large_ahead
{
    using rule_t = metric_large_ahead;
    using subs_t = p::empty_list;
    template <p::apply_mode, p::rewind_mode, template <typename...> class, template <typename...> class,
              typename In, typename... S>
    static bool match(In &in, S &&...)
    {
        const QString word = unitWordAhead(in);
        static const QSet<QString> large = {QStringLiteral("kilogram"), QStringLiteral("liter"), QStringLiteral("litre")};
        return !word.isEmpty() && large.contains(unitKey(word).toLower());
    }
};

// The word right after a size, where it is a package or piece that is bought or cut whole
// by that size ("can", "tin", "piece"; "can of"). With no count before the size it is
// one such package whatever its number: a stored line's unit is named in the plural
// ("15 oz" of the unit "cans"), and "400g cans tomatoes" tells no other count. The cuts
// of meat are weighed, never counted by a size before them ("500 g fillet steak", "1 lb
// chicken breast": so much meat), and a pot before "roast" is a dish.
struct package_next
{
    using rule_t = package_next;
    using subs_t = p::empty_list;
    template <p::apply_mode, p::rewind_mode, template <typename...> class, template <typename...> class,
              typename In, typename... S>
    static bool match(In &in, S &&...)
    {
        const QString ahead = QString::fromUtf8(in.current(), qsizetype(in.size(64)));
        qsizetype end = 0;
        while (end < ahead.size() && ahead.at(end).isLetter())
            ++end;
        if (end < ahead.size() && (ahead.at(end).isLetterOrNumber() || ahead.at(end) == QLatin1Char('-')))
            return false;
        const QString word = ahead.left(end);
        static const QSet<QString> weighed = {QStringLiteral("breast"), QStringLiteral("steak"),
                                              QStringLiteral("chop"),   QStringLiteral("thigh"),
                                              QStringLiteral("cutlet"), QStringLiteral("fillet")};
        QString one = word.toLower();
        if (AmountGrammar::isPluralPackageWord(word))
            one.chop(one.endsWith(QLatin1String("es")) && !one.endsWith(QLatin1String("tubes")) ? 2 : 1);
        if (!AmountGrammar::isPackageWord(word) || weighed.contains(one))
            return false;
        const QString next = ahead.mid(end).trimmed().section(QLatin1Char(' '), 0, 0).toLower();
        return !(word.compare(QLatin1String("pot"), Qt::CaseInsensitive) == 0 && next.startsWith(QLatin1String("roast")));
    }
};

// ---- Words around the name -------------------------------------------------------------

// A letter, digit or underscore of ASCII: what a word of these words, and of the words
// that tell an amount beyond one measure, may not run into ("to_" and "and2" run on,
// "to" before "é" ends).
struct ascii_word_char : p::identifier_other {};
template <typename Word> struct ascii_whole_word : p::seq<Word, p::not_at<ascii_word_char>> {};
// The end of a text, where a line feed that ends it is the line's end too.
struct text_end : p::seq<p::opt<p::one<'\n'>>, p::eof> {};
// The rest of a text, to its end, within its one line.
struct rest_of_line : p::seq<p::star<p::not_one<'\n'>>, text_end> {};
// An "s" in any letter case: the long "\u017F" is one of its forms.
struct s_any_case : p::sor<p::one<'s', 'S'>, p::utf8::one<0x017F>> {};
// The blank before words, and the blank after them: the words as they stand inside a
// name's words.
template <typename Words> struct blank_around : p::seq<p::one<' '>, Words, p::one<' '>> {};
// The first place in a text where Rule reads, not consumed, and what comes before it.
template <typename Rule> struct up_to : p::seq<p::star<p::not_at<Rule>, p::utf8::any>, p::at<Rule>> {};
// Rule as a word of its own anywhere in a text, where a word begins after anything
// but a word's character ("with" of "egg, with water", of "éwith", not of "sandwith").
template <typename Rule>
struct holds_ascii_word
    : p::seq<p::star<p::not_at<Rule>, p::sor<p::plus<ascii_word_char>, p::utf8::any>>, Rule> {};

// What a thing is mixed with is its preparation: "cornstarch mixed with 2 tbsp water",
// "yeast dissolved in warm water"; the past participle as written, in small letters.
struct mixed_with
    : blank_around<p::seq<p::sor<TAO_PEGTL_STRING("mixed"), TAO_PEGTL_STRING("whisked"),
                                 TAO_PEGTL_STRING("dissolved"), TAO_PEGTL_STRING("diluted")>,
                          p::one<' '>, p::sor<TAO_PEGTL_STRING("with"), TAO_PEGTL_STRING("in")>>> {};
// What a thing was cut from is how it was had: "Kernels cut from 3 ears of corn".
struct cut_from
    : blank_around<p::seq<TAO_PEGTL_ISTRING("cut"), p::one<' '>,
                          p::sor<TAO_PEGTL_ISTRING("from"), TAO_PEGTL_ISTRING("off")>>> {};

// What a line is for ("To flavor the sauce", "For the glaze"), and "Optional", before
// a colon: never a name.
struct purpose_word : ascii_whole_word<p::sor<TAO_PEGTL_ISTRING("to"), TAO_PEGTL_ISTRING("for")>> {};
struct purpose_or_optional : p::sor<ascii_whole_word<TAO_PEGTL_ISTRING("optional")>, purpose_word> {};

// A name before a colon and what comes after it ("Egg wash: 1 egg yolk mixed with..."):
// a letter first, no digit, at most 41 characters, and blanks after the colon.
struct name_char : p::seq<p::not_at<p::sor<p::digit, p::one<':'>>>, p::utf8::any> {};
struct name_before_colon : p::seq<letter, p::rep_max<40, name_char>> {};
struct colon_after_name : p::seq<p::one<':'>, p::plus<p::one<' '>>> {};
// What a name is made of, in its words: "with" or "and" ("1 egg yolk mixed with...").
struct made_of_word : ascii_whole_word<p::sor<TAO_PEGTL_ISTRING("with"), TAO_PEGTL_ISTRING("and")>> {};

// What leads an alternative's words after a name: the marks of a choice ("/", "-",
// "\u2013"), or else the first word and the white space after it ("or", "oder").
struct ascii_space : p::one<' ', '\t', '\n', '\v', '\f', '\r'> {};
struct alternative_lead
    : p::sor<p::plus<p::sor<p::one<'/', '-'>, p::utf8::one<0x2013, 0x2014>>>,
             p::seq<p::plus<p::not_at<ascii_space>, p::any>, p::plus<ascii_space>>> {};

// A word that joins one more name to a name, blanks before and after it, in the
// languages of the starter dictionaries ("salt and pepper to taste", "sel et poivre").
struct joining_word
    : p::sor<TAO_PEGTL_ISTRING("and"), p::one<'&'>, TAO_PEGTL_ISTRING("or"), TAO_PEGTL_ISTRING("und"),
             TAO_PEGTL_ISTRING("et"), TAO_PEGTL_ISTRING("y"), TAO_PEGTL_ISTRING("e"), TAO_PEGTL_ISTRING("og"),
             TAO_PEGTL_ISTRING("och"), p::seq<TAO_PEGTL_ISTRING("plu"), s_any_case>> {};
struct joining_word_between : p::seq<p::plus<p::one<' '>>, joining_word, p::at<p::one<' '>>> {};
// The words after the join: something within the line after its blanks.
struct words_after_join : p::seq<p::not_at<text_end>, rest_of_line> {};

// A word of another language that reads as a participle, letters only, any letter
// case: German "ge-" before three letters or more and "-t", "-en" or "-d" ("gehackt",
// "geschnitten"); French, Spanish, Portuguese, Italian and Swedish endings after two
// letters or more ("hach\u00E9", "picado", "tritato", "skivad").
template <typename Ending> struct letters_before : p::seq<p::star<p::not_at<Ending>, letter>, Ending> {};
template <typename Word> struct word_at_end : p::seq<Word, text_end> {};
struct e_with_acute : p::utf8::one<0x00E9, 0x00C9> {};
struct german_participle_end
    : p::sor<word_at_end<TAO_PEGTL_ISTRING("t")>, word_at_end<TAO_PEGTL_ISTRING("en")>,
             word_at_end<TAO_PEGTL_ISTRING("d")>> {};
struct german_participle : p::seq<TAO_PEGTL_ISTRING("ge"), p::rep<3, letter>, letters_before<german_participle_end>> {};
struct romance_participle_end
    : p::sor<word_at_end<e_with_acute>, word_at_end<p::seq<e_with_acute, TAO_PEGTL_ISTRING("e")>>,
             word_at_end<p::seq<e_with_acute, s_any_case>>,
             word_at_end<p::seq<e_with_acute, TAO_PEGTL_ISTRING("e"), s_any_case>>,
             word_at_end<TAO_PEGTL_ISTRING("ado")>, word_at_end<TAO_PEGTL_ISTRING("ada")>,
             word_at_end<p::seq<TAO_PEGTL_ISTRING("ado"), s_any_case>>,
             word_at_end<p::seq<TAO_PEGTL_ISTRING("ada"), s_any_case>>, word_at_end<TAO_PEGTL_ISTRING("ido")>,
             word_at_end<TAO_PEGTL_ISTRING("ida")>, word_at_end<p::seq<TAO_PEGTL_ISTRING("ido"), s_any_case>>,
             word_at_end<p::seq<TAO_PEGTL_ISTRING("ida"), s_any_case>>, word_at_end<TAO_PEGTL_ISTRING("ato")>,
             word_at_end<TAO_PEGTL_ISTRING("ata")>, word_at_end<TAO_PEGTL_ISTRING("ati")>,
             word_at_end<TAO_PEGTL_ISTRING("ate")>, word_at_end<TAO_PEGTL_ISTRING("ad")>,
             word_at_end<TAO_PEGTL_ISTRING("at")>, word_at_end<TAO_PEGTL_ISTRING("ade")>> {};
struct romance_participle : p::seq<letter, letter, letters_before<romance_participle_end>> {};
struct foreign_participle : p::sor<german_participle, romance_participle> {};

// ---- Joining words and the words around an amount --------------------------------------

struct to_word : whole_word<TAO_PEGTL_ISTRING("to")> {};
struct or_word : whole_word<p::sor<TAO_PEGTL_ISTRING("or"), TAO_PEGTL_ISTRING("oder"), TAO_PEGTL_ISTRING("ou")>> {};
struct a_grave : whole_word<p::utf8::one<U'à'>> {};
struct range_join : p::sor<p::seq<gap, dash, gap>, p::seq<gap1, p::sor<to_word, a_grave, or_word>, gap1>> {};
struct plus_word : whole_word<TAO_PEGTL_ISTRING("plus")> {};
struct sum_join : p::sor<p::seq<gap, p::one<'+'>, gap>, p::seq<gap1, plus_word, gap1>, p::seq<gap1, and_word, gap1>> {};
struct measure_join : p::seq<gap, slash, gap> {};
struct times_join : p::seq<gap, times_sign, gap> {};

// Words before the amount that tell how much or of what ("about", "scant", "juice of",
// "ca."); they are kept as written and never scaled.
// The part of the thing a count counts ("Zest of" one lemon): the line's preparation,
// never the amount's.
// "Zest of", "juice from", "the zest from" (4 large lemons): the part is the word before
// "of" or "from".
struct part_of
    : p::seq<p::opt<TAO_PEGTL_ISTRING("the"), gap1>, p::sor<TAO_PEGTL_ISTRING("juice"), TAO_PEGTL_ISTRING("zest")>,
             gap1, p::sor<TAO_PEGTL_ISTRING("of"), TAO_PEGTL_ISTRING("from")>, word_end> {};
struct lead_word
    : p::sor<part_of,
             p::seq<TAO_PEGTL_ISTRING("up"), gap1, TAO_PEGTL_ISTRING("to"), word_end>,
             whole_word<p::sor<TAO_PEGTL_ISTRING("approximately"), TAO_PEGTL_ISTRING("about"),
                               TAO_PEGTL_ISTRING("around"), TAO_PEGTL_ISTRING("scant"),
                               TAO_PEGTL_ISTRING("heaping"), TAO_PEGTL_ISTRING("heaped"),
                               TAO_PEGTL_ISTRING("generous"), TAO_PEGTL_ISTRING("circa"),
                               TAO_PEGTL_ISTRING("etwa"), TAO_PEGTL_ISTRING("environ")>>,
             p::seq<p::sor<TAO_PEGTL_ISTRING("approx"), TAO_PEGTL_ISTRING("ca")>, p::one<'.'>>,
             p::utf8::one<U'~', U'≈'>> {};
struct lead : p::plus<lead_word, gap> {};
// "4-ish": a number with a word run into it by a dash that makes it no number to
// scale; kept as written.
struct ish : p::seq<p::opt<dash>, TAO_PEGTL_ISTRING("ish"), word_end> {};

// ---- Productions -------------------------------------------------------------------

// A count of a size, tried first: what counts packages is the words', not the numbers'.
//   "4 x 5mm/1/4 in", "4 x 2.5cm/1in": the pieces counted, each cut so thick, with the
//   same in another length after a slash. A length the Measurements dictionary need not
//   hold ("mm"); tried before count_times, which would read the count times a bare
//   number there and leave the length to a name.
//   The word that says so after it ("4 x 1cm/1/2 inch thick slices") is the size's, as
//   "3/4-inch thick" is: left to the name, it would name "thick slices calf's liver".
struct thickness : p::seq<number, gap, length_word> {};
struct thick_word : whole_word<TAO_PEGTL_ISTRING("thick")> {};
struct count_times_thickness
    : p::seq<number, times_join, thickness, p::opt<slash, number, gap, length_word>, p::opt<gap1, thick_word>> {};
//   "2 x 400 g", "2x400g", "1 x 28 oz"
struct count_times : p::seq<number, times_join, p::sor<size_dash, size_plain, number>> {};
//   "2 (15 ounce)", "4 (6-oz)"
struct count_bracket : p::seq<number, gap, size_bracket> {};
//   "4 6-oz", "2 8-inch": a whole size joined to its unit by a dash, after a count. The
//   count may be a part, as a page writes one piece of a size scaled ("1-1/2 3-inch",
//   "1/2 3-inch" of a cinnamon stick).
struct size_dash_whole : p::seq<n_decimal, dash, unit> {};
struct count_dash : p::seq<p::sor<n_mixed, n_vulgar, n_fraction, count_many>, gap1, size_dash_whole> {};
//   "8 1/2-inch" before slices, "16 ¾-inch" before "bread slices": a plural among the
//   words after a size makes the number before it a count; before "piece" it is one piece
//   of 8 1/2 inches (size_alone). A size before "thick" is how thick each piece is cut,
//   read with that word ("2 1/2-inch thick pork chops").
struct size_dash_part : p::seq<p::sor<n_vulgar, n_fraction>, dash, unit> {};
struct count_dash_fraction
    : p::seq<count_many, gap1, size_dash_part, p::not_at<gap1, thick_word>, p::at<gap1, package_ahead<Agreement::Plural>>> {};
//   "1 400g" before tin, "2 400 g" before cans, "1 500 g" before "block cheddar": number
//   agreement (package_ahead). A size never begins with 0 ("1 000 g bag" is 1000 g).
struct count_one_blank
    : p::seq<p::at<p::one<'1'>>, count, gap1, p::not_at<p::one<'0'>>, size_plain,
             p::at<package_ahead<Agreement::Singular>>> {};
struct count_many_blank
    : p::seq<p::not_at<p::one<'1'>>, count, gap1, p::not_at<p::one<'0'>>, size_plain,
             p::at<package_ahead<Agreement::Any>>> {};
//   "6 100 Grand bars", "12 100 Grand bars", "1 100 Grand bar": a count before a name
//   that begins with a number, the words no unit, a package word among them that agrees
//   with the count: the count alone is the amount, of one digit or more, so that the
//   page's "12 100 Grand bars" at twice "6" reads back as the twelve it shows.
//   A name never begins with a group of three led by a zero: "12 000 Grand bars" is a
//   thousand parted by a blank, twelve thousand of them.
struct zero_led_group : p::seq<p::one<'0'>, p::digit, p::digit, p::not_at<p::digit>> {};
struct named_after_count : p::seq<gap1, p::not_at<zero_led_group>, digits, gap1, p::not_at<unit>, letter> {};
struct count_before_named
    : p::sor<p::seq<p::at<p::one<'1'>>, count, p::at<named_after_count, package_ahead<Agreement::Singular>>>,
             p::seq<count_many, p::at<named_after_count, package_ahead<Agreement::Plural>>>> {};
//   "3-inch" of a cinnamon stick, "28-ounce" of a can, "1 1/2-inch" of a piece: the size
//   of one piece, no count written.
struct size_alone : p::seq<size_dash, p::at<p::sor<gap1, p::eof>>> {};
//   "15 oz" before can, "400g" before tin, "10cm" before piece, "3.5 oz." before bag:
//   a size apart from its unit or run into it, in a weight, a volume or a length, is the
//   size of one package too, where the word right after it is a package or piece. Without
//   the package word next ("400 g chicken breast", "2 lb pot roast") the size is the
//   amount; "1 large" before piece is how big, no size.
struct size_measured : p::seq<number, gap, p::at<measure_ahead>, unit> {};
//   A thousand parted by a blank stays the amount ("1 000 g bag": so many grams).
struct blank_thousand : p::seq<lead_group, blank, three> {};
struct size_before_package
    : p::seq<p::not_at<p::sor<p::one<'0'>, blank_thousand>>, size_measured, p::opt<p::one<'.'>>,
             p::at<gap1, package_next>> {};
//   "1 1,5 kg" before chicken, "2 14,5 oz" before cans, "2 1.5 l" before bottles: a size
//   in a weight, a volume or a length written with decimals. One or two digits after
//   the mark, and other than three before it, make it no group of a thousand, so the
//   number before it counts things of that size whatever the words after it. Three
//   before the mark ("6 172.5 g") are a thousand's group, as the program writes one; a
//   lone mark before three digits ("1 1,250 kg") reads two ways alone. Neither is read
//   here.
struct size_decimals
    : p::seq<p::not_at<three, p::one<',', '.'>>, digits, p::one<',', '.'>, p::digit, p::opt<p::digit>,
             p::not_at<p::digit>> {};
struct count_decimal_size : p::seq<count_many, gap1, p::at<size_decimals>, size_measured> {};

// One amount in two units of one kind: "1 lb 8 oz", "2 pounds 4 ounces", "1 kg 500",
// "1 kilo y medio". Whether the units are of one kind is the walker's (unitsIn).
struct two_units_measured : p::seq<number, gap, unit, gap1, number, gap, unit> {};
// The part left unsaid is the grams or millilitres of a kilogram or a litre, in the three
// digits a thousand of them is written with ("1 kg 500"). After a pound or a cup, or in
// fewer digits, a number is no part of the amount but the first of the name or of a size
// ("1 pound 2 by 1/4-inch strips", "1 kg 2 onions"), as is one that a size or a count
// goes on from ("1 kg 500 x 2", "1 kg 500 by").
struct by_word : whole_word<TAO_PEGTL_ISTRING("by")> {};
struct two_units_bare
    : p::seq<number, gap, p::at<metric_large_ahead>, unit, gap1, p::at<three>, n_whole,
             p::not_at<gap, p::sor<unit, p::digit, slash, dash, by_word, p::seq<times_sign, word_end>>>> {};
struct two_units_half : p::seq<number, gap, unit, gap1, and_word, gap1, half_word> {};
// A second measure of the same amount: "300ml/11fl oz", "100g/3½oz", "5 ml / 1 tsp".
struct second_measure : p::seq<number, gap, unit, measure_join, number, gap, unit> {};
// A second measure whose unit the page left out, before the name ("50g/1¾ cornflour",
// "100g/3½ sirloin steak"): the same amount again, its unit unsaid. Tried after
// second_measure, which reads it where the unit is written.
struct second_measure_bare
    : p::seq<number, gap, unit, measure_join, number, p::not_at<gap, p::sor<unit, slash, dash, p::digit>>,
             p::at<gap1, letter>> {};
// A sum: "1 cup plus 2 tbsp", "2/3 + 1/4", "50 +150".
struct sum : p::seq<number, gap, p::opt<unit>, p::plus<sum_join, number, gap, p::opt<unit>>> {};
// A range or a choice: "2 to 3", "2-3", "1 à 2", "2 or 3 cloves".
struct range : p::seq<number, range_join, number, gap, p::opt<unit>> {};
// A unit with an article for its count and a word that sizes the unit between them: "A
// good cup", "a large handful", "a heaping tablespoon": one of that unit, the sizing word
// the amount's as written. Tried after the article alone, which it would never shadow:
// the article alone needs the unit right after it.
struct unit_size_word
    : p::sor<whole_word<TAO_PEGTL_ISTRING("heaping")>, whole_word<TAO_PEGTL_ISTRING("heaped")>,
             whole_word<TAO_PEGTL_ISTRING("level")>, whole_word<TAO_PEGTL_ISTRING("rounded")>,
             whole_word<TAO_PEGTL_ISTRING("scant")>, whole_word<TAO_PEGTL_ISTRING("generous")>,
             whole_word<TAO_PEGTL_ISTRING("good")>, whole_word<TAO_PEGTL_ISTRING("big")>,
             whole_word<TAO_PEGTL_ISTRING("small")>, whole_word<TAO_PEGTL_ISTRING("medium")>,
             whole_word<TAO_PEGTL_ISTRING("large")>, whole_word<TAO_PEGTL_ISTRING("extra-large")>,
             whole_word<TAO_PEGTL_ISTRING("full")>, whole_word<TAO_PEGTL_ISTRING("whole")>> {};
// The words for a little that the Amount field takes as its unit ("a good pinch").
struct little_word
    : p::sor<whole_word<TAO_PEGTL_ISTRING("dashes")>, whole_word<TAO_PEGTL_ISTRING("dash")>,
             whole_word<TAO_PEGTL_ISTRING("pinches")>, whole_word<TAO_PEGTL_ISTRING("pinch")>,
             whole_word<TAO_PEGTL_ISTRING("smidgens")>, whole_word<TAO_PEGTL_ISTRING("smidgen")>,
             whole_word<TAO_PEGTL_ISTRING("smidges")>, whole_word<TAO_PEGTL_ISTRING("smidge")>> {};
struct sized_unit_article : p::seq<article, gap1, unit_size_word, gap1, p::at<p::sor<unit, little_word>>> {};
// A number and its unit, or a unit with an article for its count ("a cup").
struct single
    : p::sor<p::seq<number, gap, p::opt<unit>>, p::seq<article, gap1, p::at<unit>>, sized_unit_article> {};

// ---- Productions of a line as pages write it ------------------------------------
// A range with its unit at both ends: "3/4 cup to 1 cup", "2 tbsp to 3 tbsp", "1 cup or
// 2 cups". Only one unit written twice is such a range; the walker reads any other pair
// as written.
struct range_unit_twice : p::seq<number, gap, unit, range_join, number, gap, unit> {};
// A bare dash between two measures in units of no one kind ("15ml-1 tbsp"): pages give
// both systems so, for a slash. Tried before range_unit_twice, whose dash it is too; of
// one kind ("800g-1kg", "2tbsp-3tbsp") the walker reads it as that range.
struct measure_dash : dash {};
struct second_measure_dash : p::seq<number, gap, unit, measure_dash, number, gap, unit> {};
// A range of sizes joined to their unit, as a size that leads a line: "4- to 5-pound",
// "3-1/2-to-4-pound", "2- or 3-pound", "6- to 8-inch", "3 to 4-tablespoons". The near
// end's unit is the far end's.
struct size_range_join : p::seq<p::opt<dash>, gap, p::sor<to_word, or_word>, p::sor<dash, gap>> {};
struct size_range : p::seq<number, size_range_join, size_dash> {};
// Asked apart (AmountGrammar::leadingSizeRange): a range of sizes is the amount of a line
// only where the line begins with it and no count stands before it.
struct size_range_line : p::seq<gap, size_range> {};
// ---- (end of the productions of a line as pages write it) --------------------------

// ---- An amount after the name -------------------------------------------------------
// "Butter 250 g", "Beurre doux : 120 g", "Eggs, 2 large", "flour - 2 cups", "Farina 00
// 200 g", "Salt, about 1/2 teaspoon", "sesame oil 30 mL": lines whose name comes first.
// What stands where is told word by word, from the end of the line (the amount is its
// last number and what joins it), so the productions here are words and the walkers
// after them read the words in that order.

// A metric unit written short, as a page gives a measure again after a name ("250 mL").
struct an_metric_short
    : p::seq<p::sor<p::seq<p::one<'m', 'k'>, p::one<'g'>>, p::one<'g'>, p::seq<p::one<'m', 'c', 'd'>, p::one<'l', 'L'>>,
                    p::one<'l', 'L'>>,
             p::eof> {};
// A word that makes a measure after it part of the name ("onion studded with 1 clove",
// "flour plus 50 g").
template <typename Word> struct an_only : p::seq<Word, p::eof> {};
struct an_joins_measure
    : p::sor<an_only<TAO_PEGTL_ISTRING("with")>, an_only<TAO_PEGTL_ISTRING("or")>, an_only<TAO_PEGTL_ISTRING("and")>,
             an_only<TAO_PEGTL_ISTRING("of")>, an_only<TAO_PEGTL_ISTRING("plus")>, an_only<TAO_PEGTL_ISTRING("from")>,
             an_only<TAO_PEGTL_ISTRING("in")>, an_only<TAO_PEGTL_ISTRING("to")>> {};
template <typename Rule>
std::ptrdiff_t lengthAt(const std::string &utf8, std::size_t at);

template <typename Rule>
bool wordIs(const QString &word)
{
    return lengthAt<Rule>(word.toStdString(), 0) >= 0;
}

const QChar kAnBlank = QLatin1Char(' ');

using AnKnown = std::function<bool(const QString &)>;

AnKnown anKnown(const AmountGrammar::UnitLookup &units)
{
    return [&units](const QString &w) { return !w.isEmpty() && units && units(w); };
}

// A number run into the first word of a unit of two words ("10fl" before "oz"): where the
// number ends, or 0.
qsizetype runInTwoWordUnitAt(const QString &word, const QString &next, const AnKnown &known)
{
    const qsizetype end = AmountNumber::decimalEnd(word, 0);
    return end > 0 && end < word.size() && word.at(end).isLetter() && !next.isEmpty()
            && known(word.mid(end) + kAnBlank + next)
        ? end
        : 0;
}

qsizetype runInUnitAt(const QString &word, const AnKnown &known)
{
    const qsizetype end = AmountNumber::decimalEnd(word, 0);
    return end > 0 && end < word.size() && word.at(end).isLetter() && known(word.mid(end)) ? end : 0;
}

QString withoutLeadingCommas(QString preparation)
{
    while (preparation.startsWith(QLatin1Char(',')) || preparation.startsWith(kAnBlank))
        preparation.remove(0, 1);
    return preparation;
}

// An amount after the name that the words after it go on from at length: "limoncino 30
// ml oppure succo di arancia o di limone", "panna zuccherata 750 ml ben fredda, di cui
// 500 ml per la decorazione". The first number, a unit the dictionary holds after it and
// words alone before it: the name before, all after the unit its preparation.
AmountGrammar::AfterName firstAmountAfterName(const QStringList &words, const AnKnown &known)
{
    int k = 1;
    while (k < words.size() && !AmountWords::isNumberWord(words.at(k)))
        ++k;
    if (k + 1 >= words.size() || words.at(k).startsWith(QLatin1Char('0')) || !known(words.at(k + 1))
        || AmountGrammar::callsForNumber(words.at(k - 1)) || AmountGrammar::endsNameBeforeCount(words.at(k - 1)))
        return {};
    // A length is a piece's ("Top 4 inches from a bunch of celery"), a word such as "to"
    // makes the number a purpose's ("Enough water to equal 3/4 cup"), and a capital after
    // the unit begins another name ("Info 2 oz. Shredded Asiago Cheese").
    const QStringList nameWords = words.mid(0, k);
    const QString name = nameWords.join(kAnBlank);
    const QString next = words.value(k + 2);
    if (AmountGrammar::isLengthUnit(words.at(k + 1)) || (!next.isEmpty() && next.front().isUpper())
        || std::any_of(nameWords.cbegin(), nameWords.cend(), [](const QString &w) { return AmountGrammar::endsNameBeforeCount(w); })
        || std::any_of(name.cbegin(), name.cend(), [](QChar c) { return !c.isLetter() && c != kAnBlank && c != QLatin1Char('\'') && c != QLatin1Char('-'); }))
        return {};
    AmountGrammar::AfterName a;
    a.found = true;
    a.quantity = words.at(k);
    a.unit = words.at(k + 1);
    a.name = name;
    a.preparation = withoutLeadingCommas(words.mid(k + 2).join(kAnBlank));
    return a;
}

// The amount is the last number of the line; before it stands the name (its colon, dash
// or comma dropped), after it a unit and a few words of preparation at most. "For 2
// people" and "Pork, cut into 2 inch cubes" are no such line.
AmountGrammar::AfterName lastAmountAfterName(const QString &line, const AnKnown &known)
{
    QStringList words = line.split(kAnBlank, Qt::SkipEmptyParts);
    // A count after the name, run into its counter ("\u3058\u3083\u304C\u3044\u3082 3\u500B"): the count
    // is the amount.
    if (words.size() >= 2) {
        if (const qsizetype count = AmountGrammar::countBeforeCounter(words.constLast()); count > 0)
            words.last().truncate(count);
    }
    int k = -1;
    for (int i = int(words.size()) - 1; i >= 1 && k < 0; --i)
        if (AmountWords::isNumberWord(words.at(i)) || runInUnitAt(words.at(i), known) > 0
            || runInTwoWordUnitAt(words.at(i), words.value(i + 1), known) > 0)
            k = i;
    // A number a word of the name calls for is the name's: "Mehl Type 405".
    if (k < 1 || AmountGrammar::callsForNumber(words.at(k - 1)))
        return {};
    // An amount of several numbers after the name begins at its first number: "Onions 2
    // large or 3 small", "Apples 3 or 4", "Sugar 100 g + 2 tbsp". A word of the name
    // before it stays the name's ("Bay leaf 2", "Farina 00 200 g").
    int first = k;
    for (int i = k - 1; i >= 1; --i) {
        const QString &w = words.at(i);
        const bool number = (AmountWords::isNumberWord(w) && !w.startsWith(QLatin1Char('0')))
            || runInUnitAt(w, known) > 0;
        if (number && AmountGrammar::callsForNumber(words.value(i - 1)))
            break;
        if (number)
            first = i;
        else if (!AmountGrammar::isSumJoin(w) && !AmountGrammar::isRangeJoin(w) && !AmountGrammar::isUnitModifier(w)
                 && !AmountWords::isAmountWord(w) && !known(w))
            break;
    }
    static const QString nameEnd = TextEdges::kBlanks.toString() + QStringLiteral(":,=-\u2013\u2014");
    const QString name = TextEdges::without(words.mid(0, first).join(kAnBlank), {}, nameEnd);
    const QString lastNameWord = name.section(kAnBlank, -1);
    if (!std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetter(); })
        || name.contains(QLatin1Char(',')) || name.contains(QLatin1Char(';'))
        || AmountGrammar::endsNameBeforeCount(lastNameWord) || AmountNumber::isAndWord(lastNameWord))
        return firstAmountAfterName(words, known);
    QStringList after = words.mid(k + 1);
    const QString afterText = after.join(kAnBlank);
    if (std::any_of(afterText.cbegin(), afterText.cend(), [](QChar c) { return c.isDigit(); })
        || afterText.section(QLatin1Char(','), 0, 0).split(kAnBlank, Qt::SkipEmptyParts).size() > 3)
        return firstAmountAfterName(words, known);

    QString quantity = words.mid(first, k - first + 1).join(kAnBlank);
    QString unit;
    // A unit that ends where the preparation begins ("Butter 250 g, softened").
    if (!after.isEmpty() && after.constFirst().size() > 1 && after.constFirst().endsWith(QLatin1Char(','))) {
        const QString bare = after.constFirst().chopped(1);
        if (AmountWords::isAmountWord(bare) || known(bare)) {
            after[0] = bare;
            after.insert(1, QStringLiteral(","));
        }
    }
    const QString lastNumber = words.at(k);
    if (const qsizetype runIn = runInUnitAt(lastNumber, known); runIn > 0) {
        unit = lastNumber.mid(runIn);
        quantity.chop(lastNumber.size() - runIn);
    } else if (const qsizetype runInTwo = runInTwoWordUnitAt(lastNumber, after.value(0), known); runInTwo > 0) {
        // "fish stock 10fl oz": the unit of two words, its first run into the number.
        unit = lastNumber.mid(runInTwo) + kAnBlank + after.takeFirst();
        quantity.chop(lastNumber.size() - runInTwo);
    }
    auto isUnit = [&known](const QString &w) { return AmountWords::isAmountWord(w) || known(w); };
    if (unit.isEmpty() && after.size() >= 2 && !known(after.at(0)) && known(after.at(0) + kAnBlank + after.at(1))) {
        // A unit of two words ("fish stock 10 fl oz").
        unit = after.takeFirst();
        unit += kAnBlank + after.takeFirst();
    } else if (unit.isEmpty() && after.size() >= 2 && AmountGrammar::isUnitModifier(after.at(0)) && isUnit(after.at(1))) {
        quantity += kAnBlank + after.takeFirst();
        unit = after.takeFirst();
    } else if (unit.isEmpty() && !after.isEmpty() && isUnit(after.at(0))) {
        unit = after.takeFirst();
    }
    AmountGrammar::AfterName a;
    a.found = true;
    a.quantity = quantity;
    a.unit = unit;
    a.name = name;
    a.preparation = withoutLeadingCommas(after.join(kAnBlank));
    return a;
}

} // namespace

AmountGrammar::AfterName AmountGrammar::amountAfterName(const QString &line, const UnitLookup &known)
{
    return lastAmountAfterName(line, anKnown(known));
}

AmountGrammar::AfterName AmountGrammar::amountAfterNumberedName(const QString &line, const UnitLookup &units)
{
    const AnKnown known = anKnown(units);
    const auto word = [](const QString &text, int n) { return text.section(kAnBlank, n - 1, n - 1); };
    if (!AppCore::isDecimalNumber(word(line, 1)) || known(word(line, 2)) || AmountWords::isAmountWord(word(line, 2))
        || RecipeScaling::startsWithNumber(word(line, 2)))
        return {};
    // Only a line of a name and a measure says so: no preparation, no second name ("4
    // halibut steaks or fillets, 6 ounces each", "2 flank steaks totaling about 2 pounds"
    // are counts).
    const AfterName read = amountAfterName(line, units);
    if (!read.found || !known(read.unit) || !read.preparation.isEmpty() || holdsMoreThanOneMeasure(read.name)
        || holdsMoreThanOneMeasure(line) || word(read.name, 1) != word(line, 1))
        return {};
    return read;
}

AmountGrammar::AfterName AmountGrammar::amountBeforeTastePhrase(const QString &line, qsizetype phraseAt,
                                                                const UnitLookup &known)
{
    QString head = line.left(phraseAt);
    QString join;
    if (const qsizetype joinAt = choiceJoinAtEnd(head, &join); joinAt >= 0)
        head.truncate(joinAt);
    AfterName read = amountAfterName(head, known);
    if (!read.found)
        return read;
    static const QString lead = TextEdges::kBlanks.toString() + QStringLiteral(",;");
    QString phrase = TextEdges::without(line.mid(phraseAt), lead, {});
    if (!join.isEmpty())
        phrase = join + kAnBlank + phrase;
    read.preparation = read.preparation.isEmpty() ? phrase : read.preparation + QStringLiteral(", ") + phrase;
    return read;
}

AmountGrammar::AfterName AmountGrammar::portionAfterName(const QString &line, const UnitLookup &units)
{
    const StructuredAmount read = readLine(line, units);
    if (read.portionName.isEmpty() || read.asWritten || read.terms.size() != 1 || read.size.unit.isEmpty()
        || !AmountNumber::isDigit(line.at(0)))
        return {};
    // A name that begins with a unit is an amount's ("2 cups flour à 150 g" is none).
    const QString first = read.portionName.section(kAnBlank, 0, 0);
    if (anKnown(units)(first) || AmountWords::isAmountWord(first))
        return {};
    AfterName a;
    a.found = true;
    a.name = read.portionName;
    if (read.portionJoin.compare(QStringLiteral("\u00E0"), Qt::CaseInsensitive) != 0) {
        a.quantity = read.terms.first().typed;
        a.note = read.portionJoin + kAnBlank + read.sizeTyped;
    } else {
        a.quantity = read.terms.first().typed + QStringLiteral(" x ") + read.size.typed;
        a.unit = read.size.unit;
    }
    return a;
}

AmountGrammar::AfterComma AmountGrammar::amountAfterComma(const QString &line, const UnitLookup &units)
{
    AfterComma a;
    const qsizetype comma = line.indexOf(QStringLiteral(", "));
    if (comma <= 0)
        return a;
    // The amount after the name, before the comma ("Flour 13-1/2 ounces, or 14-1/2
    // ounces at high altitude"): the rest is the preparation.
    if (AfterName head = amountAfterName(line.left(comma), units);
        head.found && head.preparation.isEmpty() && !head.unit.isEmpty()) {
        head.preparation = line.mid(comma + 1).trimmed();
        a.found = true;
        a.whole = head;
        return a;
    }
    const QString name = line.left(comma).trimmed();
    // A name "to taste" keeps its amount with the phrase ("Vegeta to taste, approximately
    // 1 tablespoon"), read where that phrase is.
    if (name.contains(QStringLiteral(" to taste"), Qt::CaseInsensitive) || tastePhraseAtEnd(name) >= 0)
        return a;
    if (!std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isLetter(); })
        || std::any_of(name.cbegin(), name.cend(), [](QChar c) { return c.isDigit(); })
        || name.contains(QLatin1Char(':')) || isAmountLeadOfName(name))
        return a;
    const QString tail = line.mid(comma + 2);
    const qsizetype next = tail.indexOf(QLatin1Char(','));
    const QString amount = (next < 0 ? tail : tail.left(next)).trimmed();
    const QString lead = RecipeScaling::amountParts(amount).before;
    if (lead.contains(QLatin1Char(',')) || !isAmountLeadOfName(lead)
        || isPartLink(lead.section(kAnBlank, -1, -1, QString::SectionSkipEmpty)))
        return a;
    if (!RecipeScaling::startsWithNumber(amount.mid(lead.size())))
        return a;
    a.found = true;
    a.name = name;
    a.lead = lead;
    a.amount = amount.mid(lead.size());
    a.rest = next < 0 ? QString() : tail.mid(next + 1).trimmed();
    return a;
}

AmountGrammar::MeasureAfterName AmountGrammar::metricMeasureAfterName(const QString &name, const UnitLookup &known)
{
    // The last number that reads to the end of the name as one measure, a range's near
    // end before its far end.
    for (qsizetype b = name.lastIndexOf(kAnBlank); b > 0; b = name.lastIndexOf(kAnBlank, b - 1)) {
        const QString tail = name.mid(b + 1);
        if (tail.isEmpty() || !AmountNumber::isDigit(tail.at(0)))
            continue;
        const StructuredAmount read = readLine(tail, known);
        const bool fullStop = read.end == tail.size() - 1 && tail.endsWith(QLatin1Char('.'));
        if (read.asWritten || !read.before.isEmpty() || read.countOfSize || read.twoUnits
            || (read.end != tail.size() && !fullStop) || read.terms.isEmpty() || read.terms.size() > 2
            || (read.terms.size() == 2
                && (read.terms.at(1).join != StructuredAmount::Join::RangeEnd || !read.terms.first().unit.isEmpty())))
            continue;
        const QString unit = read.terms.constLast().unit;
        if (!wordIs<an_metric_short>(unit) || !tail.left(read.end).endsWith(unit))
            continue;
        const QString before = name.left(b).trimmed();
        const QString lastWord = before.section(kAnBlank, -1);
        if (!std::any_of(lastWord.cbegin(), lastWord.cend(), [](QChar c) { return c.isLetter(); }))
            continue;
        if (wordIs<an_joins_measure>(lastWord))
            return {};
        const QString number = tail.left(read.end - unit.size()).trimmed();
        return {before, number + kAnBlank + unit + (fullStop ? QStringLiteral(".") : QString())};
    }
    return {};
}

qsizetype AmountGrammar::unitRunInAt(const QString &word, const UnitLookup &known)
{
    return runInUnitAt(word, anKnown(known));
}

bool AmountGrammar::callsForNumber(const QString &word)
{
    static const QSet<QString> words = {
        QStringLiteral("type"), QStringLiteral("typ"), QStringLiteral("tipo"), QStringLiteral("nr."),
        QStringLiteral("nr"), QStringLiteral("no."), QStringLiteral("n\u00B0"), QStringLiteral("n\u00BA"),
        QStringLiteral("#"), QStringLiteral("number"), QStringLiteral("grade")};
    return words.contains(word.toCaseFolded());
}

bool AmountGrammar::endsNameBeforeCount(const QString &word)
{
    static const QSet<QString> words = {
        QStringLiteral("for"),  QStringLiteral("für"),  QStringLiteral("pour"), QStringLiteral("per"),
        QStringLiteral("para"), QStringLiteral("voor"), QStringLiteral("till"), QStringLiteral("til"),
        QStringLiteral("to"),   QStringLiteral("into"), QStringLiteral("in"),   QStringLiteral("from"),
        QStringLiteral("by"),   QStringLiteral("serves"), QStringLiteral("makes"), QStringLiteral("yield"),
        QStringLiteral("yields"), QStringLiteral("at")};
    return words.contains(word.toCaseFolded());
}

bool AmountGrammar::isSumJoin(const QString &word)
{
    static const QSet<QString> joins = {
        QStringLiteral("+"),  QStringLiteral("plus"), QStringLiteral("and"), QStringLiteral("und"),
        QStringLiteral("et"), QStringLiteral("e"),    QStringLiteral("y"),   QStringLiteral("en"),
        QStringLiteral("och"), QStringLiteral("og"),  QStringLiteral("+plus")};
    return joins.contains(word.toCaseFolded());
}

bool AmountGrammar::isRangeJoin(const QString &word)
{
    static const QSet<QString> joins = {
        QStringLiteral("or"),  QStringLiteral("to"), QStringLiteral("-"),   QStringLiteral("\u2013"),
        QStringLiteral("\u2014"), QStringLiteral("oder"), QStringLiteral("bis"), QStringLiteral("ou"),
        QStringLiteral("o"),   QStringLiteral("tot"), QStringLiteral("eller")};
    return joins.contains(word.toCaseFolded());
}

bool AmountGrammar::isUnitModifier(const QString &word)
{
    static const QSet<QString> modifiers = {
        QStringLiteral("heaping"), QStringLiteral("heaped"), QStringLiteral("level"), QStringLiteral("rounded"),
        QStringLiteral("scant"), QStringLiteral("generous"), QStringLiteral("good"), QStringLiteral("big"),
        QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large"), QStringLiteral("extra-large"),
        QStringLiteral("full"), QStringLiteral("whole"),
        // German, Dutch, Scandinavian, French, Italian, Spanish
        QStringLiteral("gestrichener"), QStringLiteral("gestrichene"), QStringLiteral("gestrichen"),
        QStringLiteral("gehäufter"), QStringLiteral("gehäufte"), QStringLiteral("gehäuft"), QStringLiteral("knapper"),
        QStringLiteral("knappe"), QStringLiteral("guter"), QStringLiteral("gute"), QStringLiteral("großer"),
        QStringLiteral("große"), QStringLiteral("kleiner"), QStringLiteral("kleine"), QStringLiteral("ruime"),
        QStringLiteral("afgestreken"), QStringLiteral("volle"), QStringLiteral("struken"), QStringLiteral("rågad"),
        QStringLiteral("rågade"), QStringLiteral("toppet"), QStringLiteral("grosse"), QStringLiteral("petite"),
        QStringLiteral("bonne"), QStringLiteral("grande"), QStringLiteral("piccola"), QStringLiteral("generosa"),
        QStringLiteral("abbondante"),
        // Written after the unit in these languages, and read before it
        QStringLiteral("rase"), QStringLiteral("rases"), QStringLiteral("bombée"), QStringLiteral("bombées"),
        QStringLiteral("raso"), QStringLiteral("rasa"), QStringLiteral("rasi"), QStringLiteral("rasas"),
        QStringLiteral("rasos"), QStringLiteral("colmo"), QStringLiteral("colma"), QStringLiteral("colmi"),
        QStringLiteral("colme"), QStringLiteral("colmada"), QStringLiteral("colmadas"), QStringLiteral("cheia"),
        QStringLiteral("cheias")};
    return modifiers.contains(word.toCaseFolded());
}

bool AmountGrammar::isAmountLeadOfName(const QString &words)
{
    // The part named with its thing ("Corn kernels from 2 corn ears"): the words are the
    // ingredient, what it is had from its preparation; "Grated zest of", "Zest and juice
    // of" name a part alone. Only the dictionary knows a thing's name.
    const QStringList list = words.split(kAnBlank, Qt::SkipEmptyParts);
    if (list.size() >= 3 && isPartLink(list.constLast()) && globals::theIngredients
        && globals::theIngredients->contains(list.at(list.size() - 3)) >= 0)
        return false;
    return isAmountLead(words);
}

namespace {

// ---- (end of an amount after the name) ------------------------------------------------

// ---- A count before a numbered name, or a thousand ----------------------------------
// "4 300 Club crackers": four of "300 Club crackers", or 4300 crackers? After a thousand
// parted by a blank, a capitalised word that is no unit begins a name that may own the
// number after the count ("6 100 Grand bars"); where no package word agrees with the
// count (count_before_named, tried first), the words decide neither reading and the
// amount is kept as written. The words decide where the name is one word ("12 345
// Serves": what the thousand counts) and where a plural follows a count of one ("1 300
// Club crackers": one "crackers" is no English, so a thousand of them).
bool isEnglishPlural(const QString &word);
template <Agreement A>
struct numbered_name_ahead
{
    using rule_t = numbered_name_ahead;
    using subs_t = p::empty_list;
    template <p::apply_mode, p::rewind_mode, template <typename...> class, template <typename...> class,
              typename In, typename... S>
    static bool match(In &in, S &&...)
    {
        const QString ahead = QString::fromUtf8(in.current(), qsizetype(in.size(400)));
        qsizetype stop = 0;
        while (stop < ahead.size() && ahead.at(stop) != QLatin1Char(',') && ahead.at(stop) != QLatin1Char(';')
               && ahead.at(stop) != QLatin1Char('('))
            ++stop;
        const QStringList words = ahead.left(stop).split(QLatin1Char(' '), Qt::SkipEmptyParts);
        if (words.size() < 2 || !words.constFirst().at(0).isUpper() || isUnitWord(words.constFirst())
            || !std::all_of(words.constFirst().cbegin(), words.constFirst().cend(), [](QChar c) { return c.isLetter(); }))
            return false;
        bool named = false;
        for (qsizetype i = 1; i < words.size(); ++i) {
            if (!words.at(i).at(0).isLower())
                continue;
            named = true;
            if (A == Agreement::Singular && isEnglishPlural(words.at(i)))
                return false;
        }
        return named;
    }
};
struct numbered_group : p::seq<p::one<' '>, p::not_at<p::one<'0'>>, three> {};
struct named_or_thousand
    : p::sor<p::seq<p::one<'1'>, numbered_group, p::at<gap1, numbered_name_ahead<Agreement::Singular>>>,
             p::seq<p::not_at<p::one<'1'>, p::one<' '>>, lead_group, numbered_group,
                    p::at<gap1, numbered_name_ahead<Agreement::Any>>>> {};
// ---- (end of a count before a numbered name, or a thousand) ---------------------------

// ---- Brackets after a count, and the size and count a line leads with -------------------
// A bracket and all it holds, brackets inside it counted: "(" or "[" opens, ")" or "]"
// closes, either kind closing either ("(2 [15 oz] cans)"). Matched by counting, not by
// recursion, so that a line of a thousand brackets reads in one pass; one never closed
// is no bracket.
struct bracket_pair
{
    using rule_t = bracket_pair;
    using subs_t = p::empty_list;
    template <p::apply_mode, p::rewind_mode, template <typename...> class, template <typename...> class,
              typename In, typename... S>
    static bool match(In &in, S &&...)
    {
        const char *const start = in.current();
        int depth = 0;
        for (const char *c = start; c != in.end(); ++c) {
            if (*c == '(' || *c == '[') {
                ++depth;
            } else if ((*c == ')' || *c == ']') && depth > 0 && --depth == 0) {
                in.bump(std::size_t(c + 1 - start));
                return true;
            }
            if (depth == 0)
                return false;
        }
        return false;
    }
};
// The words up to the first bracket that opens.
struct before_bracket : p::star<p::not_one<'(', '['>> {};

template <typename Rule>
std::ptrdiff_t lengthAt(const std::string &utf8, std::size_t at);
qsizetype utf16Length(const std::string &utf8, std::ptrdiff_t bytes);

// Where the first bracket of a text opens and where the bracket that closes it stands:
// false where none opens, or the first that opens never closes.
bool firstBracket(const QString &text, qsizetype *open, qsizetype *close)
{
    const std::string utf8 = text.toStdString();
    const std::ptrdiff_t before = lengthAt<before_bracket>(utf8, 0);
    if (before < 0 || std::size_t(before) == utf8.size())
        return false;
    const std::ptrdiff_t pair = lengthAt<bracket_pair>(utf8, std::size_t(before));
    if (pair < 0)
        return false;
    *open = utf16Length(utf8, before);
    *close = utf16Length(utf8, before + pair) - 1;
    return true;
}

// The quantity multiplied by the size in a bracket ("2" and "16" give "32"); the quantity
// as it was when the product is out of reach of a number.
QString multipliedBySize(const QString &quantity, const QString &size)
{
    const double product = AppCore::fractionToDecimal(quantity) * AppCore::fractionToDecimal(size);
    if (!std::isfinite(product))
        return quantity;
    // A size written as a fraction keeps its form: "1 (1/4 oz)" is 1/4 oz, not 0.25.
    if (product != std::floor(product)
        && (quantity.contains(QLatin1Char('/')) || size.contains(QLatin1Char('/')))) {
        fractionClass value;
        value.setString(quantity);
        fractionClass factor;
        factor.setString(size);
        value.multiplyBy(factor);
        value.reduce();
        return value.getFraction();
    }
    return AmountNumber::plainText(product);
}

// "1 15.5 -Ounce Can", "2 15 -oz cans": a count, a size, and the size's unit after a
// blank and a dash run into it, a page's way of writing "15.5-Ounce". The blank before
// the dash is the only difference: the size is the count's, as when run in. Only a unit
// that measures a size (isMeasureOfSize), and words after it: "1 2 -cups flour" stays.
struct size_dash_apart : p::seq<n_decimal, blank, dash, p::at<measure_ahead>, unit, p::at<gap1, letter>> {};
struct count_size_dash_apart : p::seq<count_many, blank, p::at<size_dash_apart>, n_decimal> {};
} // namespace

AmountGrammar::BracketSize AmountGrammar::bracketSize(const QString &content, const UnitLookup &known)
{
    BracketSize out;
    if (content.isEmpty() || !content.at(0).isDigit())
        return out;
    const StructuredAmount read = readLine(content, known);
    if (read.asWritten || !read.before.isEmpty() || read.end != content.size() || read.twoUnits)
        return out;
    const StructuredAmount::Term *size = nullptr;
    if (read.countOfSize && !read.countWritten)
        size = &read.size;
    else if (!read.countOfSize && read.terms.size() == 1)
        size = &read.terms.first();
    if (!size || size->typed.isEmpty() || size->unit.isEmpty())
        return out;
    out.found = true;
    out.number = size->typed;
    out.unit = size->unit;
    return out;
}

AmountGrammar::Brackets AmountGrammar::brackets(const QString &line, const UnitLookup &known)
{
    static const QString edges = TextEdges::kBlanks.toString() + QStringLiteral(",;:");
    const QChar blank = QLatin1Char(' ');
    const auto has = [&known](const QString &unit) { return !unit.isEmpty() && known && known(unit); };
    Brackets b;
    QString out;
    QString rest = line;
    bool first = true;
    for (qsizetype open = 0, close = 0; firstBracket(rest, &open, &close);) {
        const QString before = rest.left(open);
        const QString content = TextEdges::without(rest.mid(open + 1, close - open - 1), edges, edges);
        const QString after = rest.mid(close + 1);
        // A bracket inside a word holds a part of it a cook may leave out ("(kook)room",
        // "(parel)couscous"): the word stays the name's as written.
        if (!content.isEmpty() && !after.isEmpty() && after.front().isLetter()
            && std::all_of(content.cbegin(), content.cend(), [](QChar c) { return c.isLetter(); })) {
            out += rest.left(close + 1);
            rest = after;
            continue;
        }
        rest = after;
        const QString count = before.trimmed();
        if (first && out.isEmpty() && RecipeScaling::isPlainQuantity(count)) {
            const BracketSize size = bracketSize(content, known);
            const QString next = rest.trimmed().section(blank, 0, 0);
            // A size is of a package's contents, never a length.
            const bool sized = size.found && has(size.unit) && !isLengthUnit(size.unit);
            if (sized && PackageWords::isPackageWord(next)) {
                // The packages counted, each of the size in brackets: "2 (15 ounce)" cans,
                // as the amount reads a size and as the cook types it.
                b.package = true;
                b.quantity = count + QStringLiteral(" (") + content + QLatin1Char(')');
                b.unit = next;
                rest = rest.trimmed().section(blank, 1);
                first = false;
                continue;
            }
            // The things counted, each of that size, where no unit follows: "4 (6-oz)"
            // steaks, "6 (6-ounce)" salmon fillets. Multiplied, the count of the things
            // would be lost (36 ounces of fillets, never how many). A part of one ("1/2
            // (8 ounce)" cream cheese) is no count: it is the product.
            if (sized && !next.isEmpty() && std::all_of(count.cbegin(), count.cend(), AmountNumber::isDigit)
                && next.front().isLetter() && !has(next) && !isUnitModifier(next) && !AmountWords::isAmountWord(next)) {
                b.package = true;
                b.quantity = count + QStringLiteral(" (") + content + QLatin1Char(')');
                rest = rest.trimmed();
                first = false;
                continue;
            }
            // Where no unit follows, the bracket's is the line's, times the count ("1/2 (8
            // ounce)" cream cheese); a unit after the brackets is the line's ("1½ (5 g)
            // teaspoons salt"), and the brackets hold a second amount.
            if (sized && (!has(next) || isUnitModifier(next))) {
                b.package = true;
                b.quantity = multipliedBySize(count, size.number);
                b.unit = size.unit;
                first = false;
                continue;
            }
        }
        first = false;
        if (std::any_of(content.cbegin(), content.cend(), [](QChar c) { return c.isDigit(); }))
            b.notes << content;
        else if (!content.isEmpty())
            b.words << content;
        // The words on either side meet with one blank, as if the bracket had not been
        // there; a comma after it keeps to the word before.
        QString left = before;
        while (left.endsWith(blank))
            left.chop(1);
        while (rest.startsWith(blank))
            rest.remove(0, 1);
        out += left;
        if (!out.isEmpty() && !rest.isEmpty() && !rest.startsWith(QLatin1Char(',')) && !rest.startsWith(QLatin1Char(';')))
            out += blank;
    }
    out += rest;
    b.line = out.trimmed();
    return b;
}

QString AmountGrammar::withCountedSizeJoined(const QString &line, const UnitLookup &known)
{
    if (line.isEmpty() || !line.at(0).isDigit())
        return line;
    const UnitLookup *const outer = tUnits;
    tUnits = &known;
    const std::string utf8 = line.left(64).toStdString();
    const std::ptrdiff_t size = lengthAt<count_size_dash_apart>(utf8, 0);
    tUnits = outer;
    if (size < 0)
        return line;
    const qsizetype at = utf16Length(utf8, size);
    return line.left(at) + line.mid(at + 1);
}

qsizetype AmountGrammar::signBeforeNumber(const QString &text, int words, QStringView signs)
{
    int word = 1;
    for (qsizetype at = 0; at + 1 < text.size(); ++at) {
        const QChar c = text.at(at);
        if (c == QLatin1Char(' ')) {
            // Words are parted by one blank; an empty word ends the search.
            if (at == 0 || text.at(at - 1) == QLatin1Char(' ') || ++word > words)
                return -1;
            continue;
        }
        if (at == 0 || !signs.contains(c) || !text.at(at - 1).isLetter())
            continue;
        // "<1/4", "~2": less than, about so much, before the number.
        const qsizetype number
            = text.at(at + 1) == QLatin1Char('<') || text.at(at + 1) == QLatin1Char('~') ? at + 2 : at + 1;
        if (number < text.size() && AmountNumber::isDigit(text.at(number)) && numberAt(text, number).found)
            return at;
    }
    return -1;
}

std::optional<QString> AmountGrammar::leadingSizeAsAmount(const QString &line, const UnitLookup &known)
{
    const LeadingSize lead = leadingSize(line, known);
    if (!lead.found)
        return std::nullopt;
    const QChar blank = QLatin1Char(' ');
    const bool article = lead.from > 0;
    const QString sized = line.mid(lead.from);
    const StructuredAmount &read = lead.size;
    QString rest = sized.mid(read.end);
    const bool comma = rest.startsWith(QLatin1Char(','));
    if (comma)
        rest.remove(0, 1);
    const auto isWhole = [](const QString &n) {
        return !n.isEmpty() && std::all_of(n.cbegin(), n.cend(), [](QChar c) { return c.isDigit(); });
    };
    if (read.terms.size() == 2 && read.terms.at(1).join == StructuredAmount::Join::RangeEnd
        && sized.left(read.end).endsWith(read.terms.at(1).typed + QLatin1Char('-') + read.terms.at(1).unit)
        && sized.startsWith(read.terms.at(0).typed)) {
        const StructuredAmount::Term &low = read.terms.at(0);
        const StructuredAmount::Term &high = read.terms.at(1);
        QString join = high.joinTyped;
        join.remove(QLatin1Char('-'));
        join.remove(QChar(0x2013));
        join.remove(QChar(0x2014));
        join = join.trimmed().toLower();
        // The weight of the one thing the line names is its amount ("a 10-pound bass" is
        // 10 pounds of bass); a length or a count of ribs is the size of a piece.
        if (isWeightUnit(high.unit)
            || (!high.unit.isEmpty() && known && known(high.unit) && !isLengthUnit(high.unit)
                && !rest.startsWith(QLatin1Char('-'))))
            return low.typed + blank + join + blank + high.typed + blank + high.unit + rest;
        // "6- to 8-inch-long piece": a range of lengths, joined as one size.
        if (isWhole(low.typed) && isWhole(high.typed) && !comma)
            return low.typed + QLatin1Char('-') + high.typed + QLatin1Char('-') + high.unit + rest;
        return line;
    }
    if (article && read.terms.size() == 1 && read.countOfSize && !read.countWritten && read.sizeJoinedByDash
        && read.end == read.sizeTyped.size()) {
        if (isWeightUnit(read.size.unit))
            return read.size.typed + blank + read.size.unit + rest;
        if (!comma)
            return sized;
        return line;
    }
    return std::nullopt;
}

QString AmountGrammar::withLeadingCountRead(const QString &line, const UnitLookup &known, const UnitLookup &knownName)
{
    const QChar blank = QLatin1Char(' ');
    const auto isName = [&knownName](const QString &name) { return knownName && knownName(name); };

    // "Half" first: half of the thing or the unit after it, where the grammar reads the
    // half ("Half a lemon", "half tsp soda").
    if (const qsizetype end = leadingHalfEnd(line); end > 0 && !isName(line.section(QLatin1Char(','), 0, 0).trimmed()))
        return QStringLiteral("1/2 ") + line.mid(end);

    // A part of one counted by its article ("½ a lemon", "1/2 an onion"): the fraction,
    // the article dropped.
    if (const QString two = line.section(blank, 0, 1);
        line.size() > two.size() && two.back().isLetter() && AmountNumber::at(two, 0, false).found(0)) {
        const StructuredAmount read = AmountGrammar::read(two);
        if (read.scalable() && read.terms.size() == 1 && read.before.isEmpty() && !read.countOfSize
            && read.terms.first().typed == two
            && read.terms.first().value.numerator < read.terms.first().value.denominator)
            return line.section(blank, 0, 0) + line.mid(two.size());
    }

    // A number word after the words of an amount ("Juice of one lime", "About three"),
    // and one before a size in a fraction ("One 1/2-inch piece"), which would read as a
    // mixed number: in digits, the size in brackets ("three 1/2-inch-thick slices":
    // three slices, each of that size).
    if (const CountWord c = countWordAfterLead(line); c.found) {
        QStringList words = line.split(blank);
        const QString next = words.at(c.word + 1);
        words[c.word] = QString::number(c.count);
        if (c.beforeSize)
            words[c.word + 1] = QLatin1Char('(') + next + QLatin1Char(')');
        else if (AmountWords::isNumberWord(next))
            words[c.word] += QStringLiteral(" x");
        return words.join(blank);
    }

    // A range with its unit at both ends ("3/4 cup to 1 cup"): the unit written once,
    // after the far end.
    if (!line.isEmpty() && line.at(0).isDigit()) {
        const StructuredAmount read = readLine(line, known);
        if (!read.asWritten && read.before.isEmpty() && read.terms.size() == 2
            && read.terms.at(1).join == StructuredAmount::Join::RangeEnd && !read.terms.at(0).unit.isEmpty()
            && line.startsWith(read.terms.at(0).typed) && read.end < line.size() && line.at(read.end) == blank)
            return read.terms.at(0).typed + blank + read.terms.at(1).joinTyped.trimmed() + blank
                + read.terms.at(1).typed + blank + read.terms.at(1).unit + line.mid(read.end);
    }

    // A size that leads, a range of sizes too, after an article at most.
    if (const std::optional<QString> read = leadingSizeAsAmount(line, known))
        return *read;

    // A comma between the amount and its unit ("1-1/2, cups", "2 to 3, teaspoons").
    if (const qsizetype comma = commaBeforeUnit(line, known); comma > 0)
        return line.left(comma) + line.mid(comma + 1);
    return line;
}

bool AmountGrammar::isBlankThousand(const QString &quantity)
{
    const StructuredAmount read = AmountGrammar::read(quantity);
    return !read.asWritten && read.terms.size() == 1 && read.terms.first().blankThousands
        && read.terms.first().typed == quantity;
}

AmountGrammar::NumberedName AmountGrammar::countBeforeNumberedName(const QString &line, const QString &quantity,
                                                                   const UnitLookup &known)
{
    NumberedName out;
    const StructuredAmount read = readLine(line, known);
    if (read.asWritten || read.countOfSize || !read.before.isEmpty() || read.terms.size() != 1
        || !read.terms.first().unit.isEmpty())
        return out;
    const QString count = read.terms.first().typed;
    if (!quantity.startsWith(count + QLatin1Char(' ')) || !isBlankThousand(quantity))
        return out;
    out.found = true;
    out.count = count;
    out.number = quantity.mid(count.size() + 1);
    return out;
}

namespace {
// ---- (end of brackets after a count, and the size and count a line leads with) ----------

// ---- Measures one after another, the last one's unit the line's -----------------------
// "1 cup/150" before "g currants", "128 g/4 1/2 oz/1/2" before "cup pesto", "1/8 plus
// 1/16 teaspoon /1.2" before "grams salt": a second measure (or a third) after the unit
// of the one before, terms of a sum around it, the unit of the last written after the
// amount, as the import stores such lines; the unit that follows agrees with that last
// term. A last number joined to a word by a dash is a size ("1cm/½-inch piece"), no
// measure left open.
struct measures_open
    : p::seq<p::star<number, p::opt<gap, unit>, sum_join>, number, gap, unit, measure_join, number, p::opt<gap, unit>,
             p::star<p::sor<measure_join, sum_join>, number, p::opt<gap, unit>>, p::not_at<dash, letter>> {};
// A sum whose terms the unit follows only at the end: "1/2 plus 1/8" before "teaspoon",
// "1/8 plus 1/16 teaspoon" (sum reads a term's blank before its "plus" as its own).
// Only "+" and "plus" join it: "2 and 3" is no amount a cook sums.
struct plus_join : p::sor<p::seq<gap, p::one<'+'>, gap>, p::seq<gap1, plus_word, gap1>> {};
struct sum_open : p::seq<number, p::opt<gap, unit>, p::plus<plus_join, number, p::opt<gap, unit>>> {};
// Two amounts to choose from after a fraction: "1/2 / 2" (half a cup or two), the bar
// after the fraction set apart by blanks; a third after another bar ("1/2 / 2 / 3", "1 /
// 2 / 3", "1/2/3") leaves the bars nothing to tell.
struct choice_join : p::seq<gap1, slash, gap1> {};
struct choice_after_fraction
    : p::seq<p::sor<n_vulgar, p::seq<p::at<digits, slash, digits>, n_fraction>>, choice_join, number,
             p::not_at<gap, slash>, gap, p::opt<unit>> {};
// ---- (end of measures one after another) ------------------------------------------------

// How much of a text from a byte a rule matches (defined with the readers below).
template <typename Rule>
std::ptrdiff_t lengthAt(const std::string &utf8, std::size_t at);

// ---- A second measure as pages write it after the first ---------------------------------
// "300ml/11fl oz", "100g/3½oz", "2 x 400 g / 14 oz", "250-300g/9-10-1/2oz": the same
// amount in the page's other system, after a slash. The first measure is the line's
// amount; the second goes to its note (AmountGrammar::secondMeasureAfterSlash). Pages
// mistype it: a dash for the slash ("15ml-1 tbsp"), a slash with no measure after it
// ("10g/ baby capers"), a bracket none opened ("110ml/4fl oz) red wine"), units run into
// the next sign ("10-1/2oz\u201314oz"); those are mended first
// (AmountGrammar::secondMeasureMended).
//
// The slash: a blank at most on either side, before a number or the sign of less than
// or about so much ("300ml/11fl oz", "5 ml / 1 tsp", "6 g/<1/4 oz"). The walker asks it
// after a unit's last letter or its full stop ("1 tbsp. / 15 ml").
struct measure_begin : p::sor<p::digit, p::one<'<', '~'>> {};
struct slash_before_measure
    : p::seq<p::opt<p::one<' '>>, p::plus<p::one<'/'>>, p::opt<p::one<' '>>, p::at<measure_begin>> {};
// The words that join the parts of a second measure ("9-10 oz", "1 pint / 2 cups").
struct second_measure_join
    : p::sor<p::one<'/'>, p::one<'-'>, p::utf8::one<0x2013>, p::string<'t', 'o'>> {};
struct second_measure_join_word : p::seq<second_measure_join, p::eof> {};
// A slash a page left after a measure, no measure after it, the name next ("10g/ baby
// capers"); and a bracket that closes a second measure none opened ("110ml/4fl oz) red
// wine"), the name next.
struct slash_before_name : p::seq<p::one<'/'>, p::plus<p::one<' '>>, p::at<letter>> {};
struct stray_close : p::seq<p::one<')'>, p::at<p::one<' '>>> {};

// How many characters of `text` from `at` `Rule` matches; -1 where it does not match.
template <typename Rule>
qsizetype charactersAt(const QString &text, qsizetype at)
{
    const std::string utf8 = text.mid(at).toStdString();
    const std::ptrdiff_t length = lengthAt<Rule>(utf8, 0);
    return length < 0 ? -1 : QString::fromUtf8(utf8.data(), qsizetype(length)).size();
}

// A number run into the unit it is measured in ("120g", "250ml"): where the number
// ends, or 0.
qsizetype runInUnitEnd(const QString &word, const AmountGrammar::UnitLookup &known)
{
    const qsizetype end = AmountNumber::decimalEnd(word, 0);
    return end > 0 && end < word.size() && word.at(end).isLetter() && known(word.mid(end)) ? end : 0;
}

// A measure written with a blank between each number and the unit run into it, and
// between a unit and the number run into it ("11fl oz", "pints3/4"), as notes show them.
QString withNumbersApartFromUnits(const QString &measure)
{
    QString out;
    out.reserve(measure.size() + 4);
    for (qsizetype at = 0; at < measure.size(); ++at) {
        const QChar c = measure.at(at);
        if (at > 0) {
            const QChar before = measure.at(at - 1);
            if ((AmountNumber::isDigit(before) && c.isLetter()) || (before.isLetter() && AmountNumber::isDigit(c)))
                out += QLatin1Char(' ');
        }
        out += c;
    }
    return out;
}

// A word of a measure written without blanks: numbers, ranges and fractions run into
// units the dictionary holds ("300ml", "250-300g", "1lb2oz", "10-1/2oz", "800g-1kg",
// "pints3/4"), or a number alone ("11", "3-1/2", "<1/4"). Empty letters: a number alone.
// The word is read as an amount is, one measure after another, a unit standing alone
// only as the unit of the number before it ("pints" of "7 pints3/4").
bool isMeasureWord(const QString &word, const AmountGrammar::UnitLookup &known, bool *hasUnit)
{
    // "<1/4", "~2": less than, about so much; the sign is no part of the number.
    qsizetype at = word.startsWith(QLatin1Char('<')) || word.startsWith(QLatin1Char('~')) ? 1 : 0;
    bool number = false;
    bool unit = false;
    while (at < word.size()) {
        if (word.at(at).isLetter()) {
            qsizetype end = at;
            while (end < word.size() && word.at(end).isLetter())
                ++end;
            if (!known(word.mid(at, end - at)))
                return false;
            unit = true;
            at = end;
            continue;
        }
        const StructuredAmount read = AmountGrammar::readLine(word.mid(at), known);
        if (read.end <= 0 || !read.before.isEmpty() || !AmountNumber::isDigit(word.at(at)))
            return false;
        number = true;
        unit = unit || (read.countOfSize && !read.size.unit.isEmpty())
            || std::any_of(read.terms.cbegin(), read.terms.cend(),
                           [](const StructuredAmount::Term &t) { return !t.unit.isEmpty(); });
        at += read.end;
    }
    if (!number)
        return false;
    *hasUnit = unit;
    return true;
}

// Whether the second measure an amount reads as its own ("1 litre/1¾" pints, ending at
// `amountEnd`) goes on after its unit with another number and unit: "2 litres/3 pints
// 10fl oz", "4 litres/7 pints¾fl oz". Such a measure is the page's other system whole,
// the note's; the amount's reading would leave "10fl oz" in the name.
bool secondMeasureGoesOn(const QString &line, qsizetype amountEnd, const AmountGrammar::UnitLookup &known)
{
    QStringList words = line.mid(amountEnd).split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (words.isEmpty())
        return false;
    // The unit may run into the number after it ("pints3/4").
    QString unit = words.takeFirst();
    if (const qsizetype digit = std::find_if(unit.cbegin(), unit.cend(), AmountNumber::isDigit) - unit.cbegin();
        digit > 0 && digit < unit.size()) {
        words.prepend(unit.mid(digit));
        unit = unit.left(digit);
    }
    if (!known(unit) || words.isEmpty())
        return false;
    // The number, its unit run into it or apart, of one word or two ("10fl oz").
    QString number = words.takeFirst();
    qsizetype end = 0;
    while (end < number.size() && !number.at(end).isLetter())
        ++end;
    QString next = number.mid(end);
    number.truncate(end);
    if (next.isEmpty() && !words.isEmpty())
        next = words.takeFirst();
    if (!RecipeScaling::isPlainQuantity(number) || next.isEmpty() || !next.front().isLetter())
        return false;
    return known(next) || (!words.isEmpty() && known(next + QLatin1Char(' ') + words.constFirst()));
}

// Where the slash of a second measure stands (slash_before_measure after a unit's letter
// or its full stop): the first such slash, from its blank before to the measure; start
// -1 where there is none.
struct SignSpan
{
    qsizetype start = -1;
    qsizetype end = -1;
};

SignSpan slashBeforeMeasure(const QString &line)
{
    for (qsizetype start = 1; start < line.size(); ++start) {
        if (!line.at(start - 1).isLetter() && line.at(start - 1) != QLatin1Char('.'))
            continue;
        if (line.at(start) != QLatin1Char('/') && line.at(start) != QLatin1Char(' '))
            continue;
        if (const qsizetype length = charactersAt<slash_before_measure>(line, start); length > 0)
            return {start, start + length};
    }
    return {};
}

// The numbers and units of a second measure after its slash (`after`, split into its
// words), as far as they go: taken from the front of `after`. Whether a unit came after
// a number, the measure whole.
bool takeSecondMeasure(QStringList &after, const AmountGrammar::UnitLookup &known, QStringList &measure)
{
    bool measured = false; // a unit seen after a number
    bool number = false;   // the last word taken ends in a number that wants its unit
    while (!after.isEmpty()) {
        // A third measure after another slash ("6 g/1/4 oz/1 teaspoon") is the note's too.
        if (const qsizetype third = AmountGrammar::signBeforeNumber(after.constFirst(), 1, u"/"); third > 0) {
            const QString w = after.takeFirst();
            after = QStringList{w.left(third), QStringLiteral("/"), w.mid(third + 1)} + after;
        }
        const QString w = after.constFirst();
        bool hasUnit = false;
        if (measured && !number && after.size() > 1 && charactersAt<second_measure_join_word>(w, 0) > 0) {
            measure << after.takeFirst();
        } else if (isMeasureWord(w, known, &hasUnit)) {
            // Letters before a number are a unit only after a number ("7 pints3/4").
            if (w.front().isLetter() && !number)
                break;
            // A second number after a number that took no unit is the name's ("2 eggs").
            if (number && !hasUnit && !w.contains(QLatin1Char('/')))
                break;
            measure << after.takeFirst();
            measured = measured || hasUnit;
            number = !w.back().isLetter();
        } else if (number && after.size() > 1 && known(w + QLatin1Char(' ') + after.at(1))) { // "11fl oz": "fl oz"
            const QString first = after.takeFirst();
            measure << first + QLatin1Char(' ') + after.takeFirst();
            measured = true;
            number = false;
        } else if (number && known(w)) {
            measure << after.takeFirst();
            measured = true;
            number = false;
        } else {
            // A number run into the first word of a two-word unit ("11fl" of "11fl oz",
            // "7-9fl oz").
            qsizetype end = 0;
            while (end < w.size() && !w.at(end).isLetter())
                ++end;
            bool numberFirst = false;
            if (end > 0 && end < w.size() && after.size() > 1 && isMeasureWord(w.left(end), known, &numberFirst)
                && known(w.mid(end) + QLatin1Char(' ') + after.at(1))) {
                const QString first = after.takeFirst();
                measure << first + QLatin1Char(' ') + after.takeFirst();
                measured = true;
                number = false;
                continue;
            }
            break;
        }
    }
    return measured;
}

// Where the measure a line begins with ends, when it is read with its unit run into its
// number: a whole or decimal number ("110ml", "1.5kg"), a range of two ("250-300g"), a
// count times such a size or range ("2 x 400g", "1 x 300\u2013400g"); "15ml" of
// "15ml-1 tbsp". 0 where the line begins with none: a unit apart from its number is a
// measure pages do not mistype so.
qsizetype runInMeasureEnd(const QString &line, const AmountGrammar::UnitLookup &known, bool counted = false)
{
    const StructuredAmount read = AmountGrammar::readLine(line, known);
    if (read.terms.isEmpty() || !read.before.isEmpty())
        return 0;
    const auto decimal = [](const QString &number) {
        const AmountGrammar::Number n = AmountGrammar::numberAt(number, 0);
        return n.found && n.end == number.size()
            && std::all_of(number.cbegin(), number.cend(), [](QChar c) {
                   return AmountNumber::isDigit(c) || c == QLatin1Char('.') || c == QLatin1Char(',');
               });
    };
    const auto letters = [](const QString &unit) {
        return !unit.isEmpty() && std::all_of(unit.cbegin(), unit.cend(), [](QChar c) { return c.isLetter(); });
    };
    const StructuredAmount::Term &first = read.terms.first();
    QString measure;
    if (read.countOfSize && read.countWritten) {
        // The count and its times sign, then the size as any measure is read: the
        // grammar's size is one number, where a page may give a range of them.
        const QString count = first.typed + first.joinTyped;
        if (counted || first.joinTyped.trimmed().size() != 1 || first.joinTyped.size() > 3
            || !AmountGrammar::isWholeCount(first.typed) || !line.startsWith(count))
            return 0;
        const qsizetype size = runInMeasureEnd(line.mid(count.size()), known, true);
        return size > 0 ? count.size() + size : 0;
    } else if (read.countOfSize) {
        // One package of its size, the count unsaid ("400g/14oz can").
        if (read.sizeJoinedByDash || !decimal(read.size.typed) || !letters(read.size.unit)
            || read.sizeTyped != read.size.typed + read.size.unit)
            return 0;
        measure = read.sizeTyped;
    } else if (!first.unit.isEmpty()) {
        if (!decimal(first.typed) || !letters(first.unit))
            return 0;
        measure = first.typed + first.unit;
        // A range with one unit run into both its ends ("110ml-150ml", "1kg–1.3kg").
        if (!read.asWritten && !read.countOfSize && read.terms.size() == 2) {
            const StructuredAmount::Term &high = read.terms.at(1);
            const QString both = first.typed + first.unit + high.joinTyped + high.typed + high.unit;
            if (high.join == StructuredAmount::Join::RangeEnd && first.unit == high.unit
                && high.joinTyped.trimmed().size() == 1 && line.startsWith(both))
                measure = both;
        }
    } else if (read.terms.size() >= 2 && read.terms.at(1).join == StructuredAmount::Join::RangeEnd) {
        const StructuredAmount::Term &far = read.terms.at(1);
        if (!decimal(first.typed) || !decimal(far.typed) || far.joinTyped.size() != 1 || !letters(far.unit))
            return 0;
        measure = first.typed + far.joinTyped + far.typed + far.unit;
    }
    return !measure.isEmpty() && line.startsWith(measure) ? measure.size() : 0;
}

// Whether a line begins with two measures in units of no one kind joined by a bare dash,
// as second_measure_dash reads them ("15ml-1 tbsp"): the amount in two systems, the dash
// a slash.
bool secondMeasureByDash(const StructuredAmount &read)
{
    return !read.asWritten && read.before.isEmpty() && read.terms.size() == 2
        && read.terms.at(1).join == StructuredAmount::Join::SecondMeasure && read.terms.at(1).joinTyped.size() == 1;
}

// Where the name begins after a measure read up to a slash that no measure follows, the
// name after it ("10g/ baby capers"): the slash a page left behind; 0 where the amount
// reads on past the slash or no name follows.
qsizetype slashBeforeName(const QString &line, qsizetype end, const StructuredAmount &read)
{
    if (end >= line.size() || read.end != end)
        return 0;
    const qsizetype length = charactersAt<slash_before_name>(line, end);
    return length > 0 ? end + length : 0;
}

// Where a bracket stands that closes a second measure none opened, as the amount reads
// the measure up to it ("110ml/4fl oz) red wine"); 0 where there is none.
qsizetype strayCloseAfterMeasure(const QString &line, const StructuredAmount &read)
{
    if (read.asWritten || read.terms.size() < 2 || read.terms.constLast().join != StructuredAmount::Join::SecondMeasure
        || read.terms.constLast().unit.isEmpty() || read.end >= line.size() || charactersAt<stray_close>(line, read.end) < 0)
        return 0;
    return read.end;
}

} // namespace

AmountGrammar::SecondMeasure AmountGrammar::secondMeasureAfterSlash(const QString &line, const UnitLookup &known,
                                                                    const WordsLookup &amountLead)
{
    const SecondMeasure none{line, QString()};
    const SignSpan m = slashBeforeMeasure(line);
    if (m.start < 0)
        return none;
    const QString before = line.left(m.start).trimmed();
    const QString unit = before.section(QLatin1Char(' '), -1);
    // After a comma, in the preparation, only a number run into its unit makes a first
    // measure: "23x15cm/9x6in each" is a size, kept whole.
    const qsizetype comma = line.indexOf(QLatin1Char(','));
    const bool inPreparation = comma >= 0 && comma < m.start;
    bool unitRunIn = false;
    const bool measureRunIn = inPreparation ? runInUnitEnd(unit, known) > 0
                                            : isMeasureWord(unit, known, &unitRunIn) && unitRunIn;
    // The amount keeps a second measure after a unit of its own ("5 ml / 1 tsp"); one
    // run into its number ("200-250ml/7-9fl oz") is the page's two systems.
    const qsizetype amountEnd = RecipeScaling::leadingAmount(line).end;
    if ((inPreparation || !measureRunIn) && amountEnd > m.start && !secondMeasureGoesOn(line, amountEnd, known))
        return none;
    // Words for "about" may stand before the measure ("about 100g/3½oz", "up to 300ml/½ pint").
    const RecipeScaling::AmountParts first = RecipeScaling::amountParts(before);
    const bool leads = first.hasNumber() && !first.before.isEmpty()
        && (amountLead ? amountLead(first.before) : isAmountLead(first.before));
    if ((!RecipeScaling::startsWithNumber(before) && !leads) || (!known(unit) && !measureRunIn))
        return none;
    QStringList after = line.mid(m.end).split(QLatin1Char(' '));
    QStringList measure;
    const bool measured = takeSecondMeasure(after, known, measure);
    // The measure ends in a unit: a number after it is the name's ("1 x 142ml/5fl oz pot").
    while (!measure.isEmpty() && !measure.constLast().back().isLetter())
        after.prepend(measure.takeLast());
    while (!measure.isEmpty() && !measure.constLast().back().isLetterOrNumber())
        after.prepend(measure.takeLast());
    if (measure.isEmpty() || !measured)
        return none;
    // The same length again in the other system ("0.5cm/1/4in"): after a length, a measure
    // in no unit of length is none ("0.5cm/1/4 cubes", the inch mark lost, cut into cubes).
    const QString firstUnit = unit.mid(runInUnitEnd(unit, known));
    if (isLengthUnit(firstUnit) && std::none_of(measure.cbegin(), measure.cend(), [](const QString &w) {
            qsizetype from = w.size();
            while (from > 0 && (w.at(from - 1).isLetter() || w.at(from - 1) == QLatin1Char('.')))
                --from;
            return isLengthUnit(w.mid(from));
        }))
        return none;
    return {(before + QLatin1Char(' ') + after.join(QLatin1Char(' '))).trimmed(),
            withNumbersApartFromUnits(measure.join(QLatin1Char(' ')))};
}

AmountGrammar::SecondMeasure AmountGrammar::secondMeasureMended(const QString &input, const UnitLookup &known)
{
    const SecondMeasure none{input, QString()};
    const qsizetype end = runInMeasureEnd(input, known);
    if (end <= 0)
        return none;
    QString line = input;
    const QString after = line.mid(end);
    const StructuredAmount read = readLine(line, known);
    if (after.startsWith(QLatin1Char('-')) && secondMeasureByDash(read)) {
        line.replace(end, 1, QStringLiteral("/"));
    } else if (const qsizetype name = slashBeforeName(line, end, read); name > 0) {
        return {line.left(end) + QLatin1Char(' ') + line.mid(name), QString()};
    } else if (after.startsWith(QLatin1Char('/')) && !read.asWritten && read.terms.size() == 2
               && read.terms.at(1).join == StructuredAmount::Join::SecondMeasure && read.terms.at(1).unit.isEmpty()
               && !read.terms.at(1).typed.contains(QLatin1Char(' '))) {
        // A second measure without its unit ("50g/1-3/4 cornflour"): the note's, as written.
        // One of two words ("4 1/4 fl; oz") is a page's measure broken apart, kept whole.
        return {line.left(end) + QLatin1Char(' ') + line.mid(read.end).trimmed(), read.terms.at(1).typed};
    }
    if (!line.mid(end).startsWith(QLatin1Char('/')))
        return {line, QString()};
    // After the first measure: a bracket closed that none opened, and units run into a
    // slash or an en dash before the next number.
    QString rest = line.mid(end + 1);
    if (const qsizetype close = strayCloseAfterMeasure(line, readLine(line, known));
        close > end && !rest.contains(QLatin1Char('(')))
        rest.remove(close - end - 1, 1);
    for (int i = 0; i < 3; ++i) {
        const qsizetype at = AmountGrammar::signBeforeNumber(rest, 4, u"/\u2013");
        if (at < 0)
            break;
        rest = rest.left(at) + QLatin1Char(' ') + rest.at(at) + QLatin1Char(' ') + rest.mid(at + 1);
    }
    return {line.left(end + 1) + rest, QString()};
}

namespace {
// ---- (end of a second measure as pages write it after the first) -------------------------

// A count of nought before words ("0 ízlés szerint Só"), a page's way of saying "to taste",
// or a count before "q.b." ("1 q.b. coentros"): no amount. Tried after every reading a nought begins ("0 e 1/2" is a half, "0 to 1" a
// range, "0.5" a decimal), just before the number alone, which reads it as 0 too; never
// before a unit ("0 g" is a measure), before "fat", which a name begins with ("0 fat
// Greek yogurt"), or run into a word ("0% milk").
struct fat_word : whole_word<TAO_PEGTL_ISTRING("fat")> {};
// "q.b.", "qb", "q. b.": quanto basta / quanto baste, as much as is needed.
struct as_needed_word
    : p::seq<p::one<'q', 'Q'>, p::opt<p::one<'.'>>, p::opt<p::one<' '>>, p::one<'b', 'B'>, p::opt<p::one<'.'>>,
             p::not_at<letter>> {};
struct nought_count
    : p::sor<p::seq<p::not_at<p::sor<n_and_a_half, n_mixed>>, p::one<'0'>, gap1, p::not_at<p::sor<fat_word, unit>>,
                    p::at<letter>>,
             // A count a page's form put before "as much as is needed" ("1 q.b. coentros"):
             // the words leave the amount to the cook, as a nought does; nothing to scale.
             p::seq<p::range<'1', '9'>, p::not_at<p::sor<p::digit, p::one<'.', ',', '/'>>>, gap1,
                    p::at<as_needed_word, gap1, letter>>> {};

struct quantity
    : p::sor<count_times_thickness, count_times, count_bracket, count_dash, count_dash_fraction, count_one_blank,
             count_many_blank, count_decimal_size, count_before_named, named_or_thousand, size_alone, size_before_package,
             two_units_measured, two_units_half, two_units_bare, measures_open, second_measure, second_measure_bare,
             sum_open, sum, second_measure_dash, choice_after_fraction, range_unit_twice, range, nought_count, single> {};
struct amount : p::seq<gap, p::opt<lead>, quantity, p::opt<ish>> {};

// A line whose portion's size follows the name: "2 Kalbs- oder Schweineschnitzel à ca.
// 125 g", "4 Schnitzel à 150 g", "3 onions ca. 150 g". Only "à" or "ca." joins the size
// to the name so: "2 cups flour 250 g" and "7 spice powder 2 tbsp" are an amount and a
// second measure, or a name that begins with a number, and "1 red cabbage, about 2½
// pounds" a thing and what it weighs, told in its preparation. The name is words alone,
// no number, bracket or comma among them ("7 to 8 (3 ½ pounds) peaches" is a range).
struct about_short
    : p::sor<p::seq<TAO_PEGTL_ISTRING("ca"), p::one<'.'>>, whole_word<TAO_PEGTL_ISTRING("circa")>,
             whole_word<TAO_PEGTL_ISTRING("etwa")>> {};
struct portion_name
    : p::plus<p::not_at<gap1, p::sor<a_grave, about_short>>,
              p::not_at<p::sor<p::digit, vulgar, p::one<',', ';', '(', ')', '[', ']', '/'>>>, p::any> {};
struct portion_join : p::sor<p::seq<a_grave, gap1, p::opt<lead>>, p::seq<about_short, gap>> {};
struct portion
    : p::seq<gap, number, gap1, portion_name, gap1, portion_join, size_plain, gap, p::eof> {};
struct line : p::sor<portion, amount> {};
// The same amount in another unit, in brackets after the first ("2/3 cup (60g)"), as a
// cook types it in the Amount field: it stays in the amount and scales with it. The
// import's line reader asks `line`, which leaves the brackets to the note.
struct bracket_open : p::seq<gap, p::one<'('>, gap> {};
struct bracket_close : p::seq<gap, p::one<')'>> {};
struct measure_bracket : p::seq<bracket_open, number, gap, unit, bracket_close> {};
struct typed_amount : p::seq<gap, p::opt<lead>, quantity, p::opt<measure_bracket>, p::opt<ish>> {};

// ---- Servings ------------------------------------------------------------------------

template <typename... Words> struct any_word : p::sor<whole_word<Words>...> {};

// A count of servings: a thousand parted by blanks that is no size ("1 000", "1 200
// guests"; "2 500 g" is two of 500 g), or a whole number that no decimal mark or bar
// goes on ("1.5 l", "1/2").
struct s_thousand
    : p::seq<lead_group, p::plus<p::one<' '>, three, no_number_after>, p::not_at<p::one<'.', ','>, p::digit>,
             p::not_at<p::sor<letter, p::seq<gap, unit>>>> {};
struct s_whole : p::seq<digits, p::not_at<p::sor<p::seq<p::one<'.', ','>, p::digit>, slash>>> {};
struct s_count : p::sor<s_thousand, s_whole> {};
struct s_to : p::seq<gap, p::sor<dash, to_word, whole_word<TAO_PEGTL_ISTRING("or")>>, gap> {};
// "4-6", "4 to 6", "4 or 6".
struct s_range : p::seq<s_count, p::opt<s_to, s_count>> {};

// What the page says a recipe serves: "Serves 4", "Servings: 4-6", "Portions: 10".
struct serve_word
    : any_word<TAO_PEGTL_ISTRING("servings"), TAO_PEGTL_ISTRING("serving"), TAO_PEGTL_ISTRING("serves"),
               TAO_PEGTL_ISTRING("portions")> {};
struct s_stated : p::seq<serve_word, p::star<p::one<' '>>, p::opt<p::one<':'>>, p::star<p::one<' '>>, s_range> {};
// A second way of serving further on in the same sentence, outside any brackets: "or 6
// people", ", 4 as a side".
struct s_way_word
    : any_word<TAO_PEGTL_ISTRING("people"), TAO_PEGTL_ISTRING("persons"), TAO_PEGTL_ISTRING("person"),
               TAO_PEGTL_ISTRING("servings"), TAO_PEGTL_ISTRING("serving"), TAO_PEGTL_ISTRING("portions"),
               TAO_PEGTL_ISTRING("portion"), TAO_PEGTL_ISTRING("as")> {};
struct s_way : p::seq<p::sor<whole_word<TAO_PEGTL_ISTRING("or")>, p::one<','>>, p::plus<p::one<' '>>, s_whole,
                      p::star<p::one<' '>>, s_way_word> {};
struct s_sentence_end : p::sor<p::one<'(', ')', '[', ']', ';', '.', '|'>, p::utf8::one<0x00B7>> {};
struct s_other_way
    : p::seq<p::star<p::not_at<s_way>, p::not_at<s_sentence_end>, p::sor<p::plus<letter>, p::utf8::any>>, s_way> {};

// A number a word of servings counts: "4 servings", "4 or 6 portions", "Pour 6 personnes".
struct s_counted_word
    : any_word<TAO_PEGTL_ISTRING("servings"), TAO_PEGTL_ISTRING("serving"), TAO_PEGTL_ISTRING("portions"),
               TAO_PEGTL_ISTRING("portion"), TAO_PEGTL_ISTRING("people"), TAO_PEGTL_ISTRING("persons"),
               TAO_PEGTL_ISTRING("person"), TAO_PEGTL_ISTRING("personnes"), TAO_PEGTL_ISTRING("personne"),
               TAO_PEGTL_ISTRING("portionen"), TAO_PEGTL_ISTRING("personen"), TAO_PEGTL_ISTRING("porzioni"),
               TAO_PEGTL_ISTRING("persone"), TAO_PEGTL_ISTRING("porciones"), TAO_PEGTL_ISTRING("raciones"),
               TAO_PEGTL_ISTRING("personas"), TAO_PEGTL_ISTRING("porções"), TAO_PEGTL_ISTRING("pessoas"),
               TAO_PEGTL_ISTRING("personer"), TAO_PEGTL_ISTRING("porties"), TAO_PEGTL_ISTRING("pers.")> {};
struct s_counted : p::seq<s_range, gap, s_counted_word> {};

// Dozens, twelve each: "Makes 1½ dozen", "1,5 dozen", "two dozen".
struct dozen_word
    : any_word<TAO_PEGTL_ISTRING("dozen"), TAO_PEGTL_ISTRING("dutzend"), TAO_PEGTL_ISTRING("douzaines"),
               TAO_PEGTL_ISTRING("douzaine"), TAO_PEGTL_ISTRING("dozzine"), TAO_PEGTL_ISTRING("dozzina"),
               TAO_PEGTL_ISTRING("docenas"), TAO_PEGTL_ISTRING("docena"), TAO_PEGTL_ISTRING("dúzias"),
               TAO_PEGTL_ISTRING("dúzia"), TAO_PEGTL_ISTRING("dussin"), TAO_PEGTL_ISTRING("dusin"),
               TAO_PEGTL_ISTRING("dozijn")> {};
struct s_dozens : p::seq<number, gap, dozen_word> {};

// A time is never a number of servings: "20 min", "20-25 minutes".
struct time_word
    : any_word<TAO_PEGTL_ISTRING("minutes"), TAO_PEGTL_ISTRING("minute"), TAO_PEGTL_ISTRING("mins"),
               TAO_PEGTL_ISTRING("min"), TAO_PEGTL_ISTRING("hours"), TAO_PEGTL_ISTRING("hour"),
               TAO_PEGTL_ISTRING("hrs"), TAO_PEGTL_ISTRING("hr"), TAO_PEGTL_ISTRING("h")> {};
struct s_time : p::seq<digits, gap, p::opt<p::sor<dash, to_word>, gap, digits, gap>, time_word> {};
// A size is no yield: "9x13 pan", "9-inch layer cake", and a count of such ("1 9x13
// pan", "1 9-inch cake").
struct s_size
    : p::seq<digits, p::opt<p::plus<p::one<' '>>, digits>, gap,
             p::sor<p::seq<times_sign, gap, p::digit>, p::seq<p::sor<p::one<'-'>, p::utf8::one<0x2010, 0x2011>>, gap, letter>>> {};
// The first number that is no time, when nothing else is said: "Makes 12", "Yield: 6 - 8".
struct s_bare : p::seq<s_range> {};
// The count of servings a Serves field holds: its number however written ("4", "2.5",
// "1,5", "1 000", "1 200 guests", "1 1/2", "one"), with its sign, and a range's far end
// ("4-6", "4 to 6").
struct serves_sign : p::one<'-'> {};
// ---- A range across two metric units -------------------------------------------------------

// "800g-1kg", "750 ml - 1 litre", "1 x 800g-1kg": a range whose ends are measured in two
// units, each run into its number or standing apart; which units are metric and of one
// kind is MetricRange's.
struct m_count : p::seq<digits, p::opt<p::one<' '>>, times_sign, p::opt<p::one<' '>>> {};
struct m_number : p::seq<digits, p::opt<p::one<'.', ','>, digits>> {};
struct m_apart : p::one<' '> {};
struct m_unit : p::plus<letter> {};
struct m_end : p::seq<m_number, p::opt<m_apart>, m_unit> {};
struct metric_range
    : p::seq<p::opt<m_count>, m_end, p::opt<p::one<' '>>, p::sor<p::one<'-'>, p::utf8::one<0x2013>>,
             p::opt<p::one<' '>>, m_end> {};

// ---- A number a line holds whole ----------------------------------------------------------

// A number as a line must keep it whole, with what joins it to a second number of the same
// amount: a thousand parted by blanks however it goes on ("12 345", "1 200%", "1 200,5"),
// a mixed number however joined ("1 1/2", "1 ½", "1 and 1/2", "1 - 1/2"), a count of a
// size ("2 x 400"), a choice ("10 / 12", "250 or 500") and a range ("800-1000").
struct held_groups
    : p::seq<lead_group, p::plus<blank, three, p::not_at<p::sor<slash, dash>>>, p::opt<p::one<',', '.'>, digits>> {};
struct held_one : p::sor<held_groups, number> {};
struct held_number
    : p::seq<held_one, p::star<p::sor<p::seq<times_join, held_one>, p::seq<measure_join, held_one>,
                                      p::seq<gap1, or_word, gap1, held_one>, p::seq<gap, dash, gap, held_one>>>> {};

struct serves_field : p::seq<gap, p::opt<serves_sign>, number, p::opt<range_join, number>> {};

// ---- A count in a name ----------------------------------------------------------------

// Whether a word stands as a whole word in a name of the ingredients dictionary
// ("spice" of "pumpkin pie spice"), letter case ignored: a word of the names' language.
bool isWordOfAKnownName(const QString &word)
{
    return globals::theIngredients && globals::theIngredients->holdsWord(word);
}

// Whether a word is itself a whole name of the ingredients dictionary ("Eier" once the cook
// added it): the thing a count before it counts, as it was before the dictionary held it.
bool isKnownName(const QString &word)
{
    return globals::theIngredients && globals::theIngredients->contains(word) >= 0;
}

// Whether a word is one of the words for "about" or "scant" (lead_word).
bool isLeadWord(const QString &word)
{
    const std::string utf8 = word.toStdString();
    p::memory_input in(utf8, "word");
    try {
        return p::parse<p::seq<lead_word, p::eof>>(in);
    } catch (const p::parse_error &) {
        return false;
    }
}

// Whether a word of the names' language is a plural ("avocados", "eggs", "onions");
// "glass", "asparagus", "hummus" and "anis" are none.
bool isEnglishPlural(const QString &word)
{
    const QString w = word.toLower();
    if (w.size() < 3 || !w.endsWith(u's') || !w.at(w.size() - 2).isLetter())
        return false;
    return !w.endsWith(QLatin1String("ss")) && !w.endsWith(QLatin1String("us")) && !w.endsWith(QLatin1String("is"));
}

// The words after a count that it counts, by number agreement: after one, a name in
// small letters ("1 lemon, juiced": nobody names a thing "1 lemon"); after two or more,
// a name in small letters with a plural of the names' language among its words ("2 ripe
// avocados", "12 quail eggs"). A single word that is no word of the dictionary's names
// is counted whatever its number, being a thing named in another language ("3 Eier", "2
// cipolle", "3 jajka", "1 Ei"), and so is a word the dictionary holds as a whole name (the
// cook added "Eier": "3 Eier" still counts it). A number the name owns stands before a singular ("7
// spice", "5 spice powder") or a name in capitals ("3 Musketeers bar", "1000 Island
// dressing"), or tells a content ("1 percent milk").
template <Agreement A>
struct counted_words
{
    using rule_t = counted_words;
    using subs_t = p::empty_list;
    template <p::apply_mode, p::rewind_mode, template <typename...> class, template <typename...> class,
              typename In, typename... S>
    static bool match(In &in, S &&...)
    {
        const QString rest = QString::fromUtf8(in.current(), qsizetype(in.size(400))).trimmed();
        if (rest.isEmpty() || !rest.at(0).isLetter())
            return false;
        static const QSet<QString> content = {QStringLiteral("percent"), QStringLiteral("per"), QStringLiteral("proof")};
        if (content.contains(rest.section(QLatin1Char(' '), 0, 0).toLower()))
            return false;
        QString named = rest.section(QLatin1Char(','), 0, 0).section(QLatin1Char('('), 0, 0).trimmed();
        QStringList words = named.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        // A word for "about" after the name goes with a size the line had after it ("1
        // Süßkartoffel ca." of "ca. 200 g").
        while (words.size() > 1 && isLeadWord(words.constLast()))
            words.removeLast();
        named = words.join(QLatin1Char(' '));
        // The things a number of several names, whatever the dictionary holds: "7 spice",
        // "7 grain bread", "3 bean salad", "4 cheese blend", "1000 Island", "100 Grand",
        // "7 Up".
        static const QSet<QString> numbered = {
            QStringLiteral("spice"),  QStringLiteral("grain"),      QStringLiteral("bean"),  QStringLiteral("cheese"),
            QStringLiteral("island"), QStringLiteral("musketeers"), QStringLiteral("grand"), QStringLiteral("up")};
        if (A == Agreement::Plural && numbered.contains(words.constFirst().toLower()))
            return false;
        bool counts = false;
        if (words.size() == 1 && std::all_of(named.cbegin(), named.cend(), [](QChar c) { return c.isLetter(); })
            && (!isWordOfAKnownName(named) || isKnownName(named)))
            counts = true;
        else if (rest.at(0).isLower())
            counts = A == Agreement::Singular
                || std::any_of(words.cbegin(), words.cend(), [](const QString &w) {
                       return std::any_of(w.cbegin(), w.cend(), [](QChar c) { return c == u'-'; })
                           ? isEnglishPlural(w.section(QLatin1Char('-'), -1))
                           : isEnglishPlural(w);
                   });
        if (counts)
            in.bump(in.size(400));
        return counts;
    }
};

// A count as it begins a name: one; two or more in figures or words, "a hundred".
struct count_one
    : p::sor<p::seq<p::one<'1'>, p::not_at<p::sor<p::digit, p::one<'.', ',', '/', '%', '-', '\''>, vulgar, letter>>>,
             whole_word<TAO_PEGTL_ISTRING("one")>> {};
struct count_more
    : p::sor<p::seq<p::sor<p::seq<p::range<'2', '9'>, p::star<p::digit>>, p::seq<p::one<'1'>, p::plus<p::digit>>>,
                    p::not_at<p::sor<p::digit, p::one<'.', ',', '/', '%', '-', '\''>, vulgar, letter>>>,
             p::seq<p::not_at<whole_word<TAO_PEGTL_ISTRING("one")>>, n_count_word>> {};
// The counters Japanese, Chinese and Korean write after a count ("3個", "2本", "4개"),
// and the English word some sites run into one ("2count"): how the things are counted,
// never how much.
struct counter_word
    : p::sor<p::utf8::one<U'\u500B', U'\u3064', U'\u672C', U'\u679A', U'\u7247', U'\u7C92', U'\u623F', U'\u675F',
                          U'\u682A', U'\u888B', U'\u7F36', U'\u676F', U'\u4E2A', U'\u53EA', U'\u9897', U'\u6839',
                          U'\u6761', U'\u5757', U'\u74E3', U'\u5934', U'\uAC1C', U'\uC54C', U'\uD1B5', U'\uC7A5',
                          U'\uB2E8'>,
             p::utf8::string<0x304B, 0x3051>, p::utf8::string<0x5207, 0x308C>, p::utf8::string<0xBFCC, 0xB9AC>,
             TAO_PEGTL_ISTRING("count")> {};
struct count_with_counter : p::seq<digits, counter_word, p::eof> {};
// "3 Eier", "two eggs", "One hundred raisins", "1 lemon, juiced"; "卵 2個" (the count run
// into its counter after the name).
struct name_after_count
    : p::sor<p::seq<n_hundred_word, gap1, counted_words<Agreement::Plural>>,
             p::seq<count_one, gap1, counted_words<Agreement::Singular>>,
             p::seq<count_more, gap1, counted_words<Agreement::Plural>>> {};
struct name_before_count : p::seq<p::plus<p::not_at<gap1, count_with_counter>, p::any>, gap1, count_with_counter> {};
struct counted_name : p::seq<gap, p::sor<name_after_count, name_before_count>> {};

// The nodes the walker reads.
template <typename Rule>
using selector = p::parse_tree::selector<
    Rule,
    p::parse_tree::store_content::on<n_fraction, n_vulgar, n_point_groups, n_comma_groups, n_lone_mark,
                                     n_blank_groups, n_decimal, n_whole, n_count_word, n_hundred_word, n_half,
                                     n_and_a_half, n_mixed, n_part_of_one, count, count_many, unit, article, half_word, lead, ish, size_dash,
                                     size_dash_whole, size_dash_part,
                                     size_plain, size_bracket, range_join, sum_join, measure_join, times_join,
                                     count_times_thickness, thickness, length_word, little_word,
                                     count_times, count_bracket, count_dash, count_dash_fraction, count_one_blank,
                                     count_many_blank, count_decimal_size, count_before_named, named_or_thousand, size_alone,
                                     size_before_package, size_measured, two_units_measured,
                                     two_units_bare, measures_open, two_units_half, second_measure, second_measure_bare,
                                     sum_open, plus_join, sum, second_measure_dash, measure_dash, choice_join,
                                     choice_after_fraction, range_unit_twice,
                                     size_range_join, size_range, range, nought_count, single,
                                     portion, portion_name, portion_join, part_of, s_thousand, s_whole, s_to,
                                     s_way, dozen_word, serves_sign, m_count, m_number, m_apart, m_unit,
                                     measure_bracket, bracket_open>>;

using Node = p::parse_tree::node;

// ---- Values ------------------------------------------------------------------------

QString text(const Node &n) { return QString::fromStdString(n.string()); }

fractionClass exact(qint64 num, qint64 den)
{
    fractionClass f{num, den, true};
    f.reduce();
    return f;
}

// An exact decimal from its digits: "1.5" is 3/2, "0.0625" 1/16.
fractionClass decimalValue(QString plain, int *places)
{
    const qsizetype point = plain.indexOf(QLatin1Char('.'));
    int p = 0;
    if (point >= 0) {
        p = int(plain.size() - point - 1);
        plain.remove(point, 1);
        if (p > 9) {
            plain.chop(p - 9);
            p = 9;
        }
    }
    if (places)
        *places = p;
    qint64 den = 1;
    for (int i = 0; i < p; ++i)
        den *= 10;
    bool ok = false;
    qint64 num = plain.toLongLong(&ok);
    // More digits than a count holds are as many as it holds, never nothing.
    if (!ok && !plain.isEmpty() && std::all_of(plain.cbegin(), plain.cend(), [](QChar c) { return c.isDigit(); })) {
        num = 1'000'000'000'000'000'000;
        ok = true;
    }
    fractionClass value = ok ? exact(num, den) : fractionClass{0, 1, true};
    // A number typed with decimals is written back with decimals.
    value.preferFraction = p == 0;
    return value;
}

struct Reading
{
    StructuredAmount::Term term;
    bool twoWays = false;      // read two ways the number alone does not decide
    bool loneMark = false;     // "1,250": the unit decides
    fractionClass asThousand;  // its reading as a thousand
    bool choice = false;       // a bar that made no fraction ("10/12"): two numbers to choose from
    fractionClass over, under; // the two numbers of such a bar
    bool unmeasurable = false; // "1/0", "1/0.5"
};

const Node *firstChild(const Node &n) { return n.children.empty() ? nullptr : n.children.front().get(); }

Reading readFraction(const Node &n)
{
    Reading r;
    const QString t = text(n);
    // The bar the n_fraction token matched: "/", the fraction slash or the division slash.
    const auto isBar = [](QChar c) { return c == QLatin1Char('/') || c.unicode() == 0x2044 || c.unicode() == 0x2215; };
    const qsizetype bar = std::find_if(t.cbegin(), t.cend(), isBar) - t.cbegin();
    const QString top = t.left(bar).trimmed();
    const QString bottom = t.mid(bar + 1).trimmed();
    const bool spaced = t.contains(QLatin1Char(' '));
    const qint64 over = top.toLongLong();
    const qint64 under = bottom.toLongLong();
    r.term.typed = t;
    if (under == 0) {
        r.unmeasurable = true;
        return r;
    }
    // Spaced, only a fraction a cook measures by ("1 / 2"); two numbers of two or more
    // digits over each other, the lower of three or more or the two not in lowest terms,
    // are no fraction either: two amounts to choose from ("250 / 500", "10/12").
    const bool measuredBy = spaced ? (over < under && std::gcd(over, under) == 1 && bottom.size() <= 2)
                                   : !(top.size() >= 2 && (bottom.size() >= 3 || std::gcd(over, under) != 1));
    if (!measuredBy) {
        r.choice = true;
        r.over = exact(over, 1);
        r.under = exact(under, 1);
        return r;
    }
    // "21/2", "11/2": a whole and its fraction that lost the blank between them, or a
    // fraction over one; it reads two ways.
    if (!spaced && top.size() >= 2 && over > under)
        r.twoWays = true;
    // A cook measures by halves to twelfths, and halvings of them and of tenths; "9/13"
    // is a size written with a bar.
    qint64 below = under;
    while (below > 12 && below % 2 == 0)
        below /= 2;
    while (below > 12 && below % 5 == 0)
        below /= 5;
    if (below > 12)
        r.unmeasurable = true;
    r.term.value = exact(over, under);
    return r;
}

Reading readNumber(const Node &n)
{
    Reading r;
    const QString t = text(n);
    r.term.typed = t;
    if (n.is_type<n_fraction>())
        return readFraction(n);
    if (n.is_type<n_vulgar>()) {
        QString parts = t.at(0).decomposition();
        parts.replace(QChar(0x2044), QLatin1Char('/'));
        r.term.value = exact(parts.section(QLatin1Char('/'), 0, 0).toLongLong(),
                             parts.section(QLatin1Char('/'), 1).toLongLong());
        return r;
    }
    if (n.is_type<n_mixed>()) {
        const Reading whole = readNumber(*n.children.front());
        const Reading part = readNumber(*n.children.back());
        r = part;
        r.term.typed = t;
        if (part.choice) {
            r.twoWays = true;
            return r;
        }
        fractionClass v = whole.term.value;
        v.addTo(part.term.value);
        r.term.value = v;
        // "1 3/2" adds up, but no cook writes a mixed number so.
        if (part.term.value.numerator >= part.term.value.denominator)
            r.twoWays = true;
        return r;
    }
    if (n.is_type<n_part_of_one>()) {
        // "½ a": the fraction, of one.
        r = readNumber(*n.children.front());
        r.term.typed = t;
        return r;
    }
    if (n.is_type<n_and_a_half>()) {
        const Reading whole = readNumber(*n.children.front());
        fractionClass v = whole.term.value;
        v.addTo(exact(1, 2));
        r.term.value = v;
        return r;
    }
    if (n.is_type<n_half>()) {
        r.term.value = exact(1, 2);
        return r;
    }
    if (n.is_type<n_hundred_word>()) {
        r.term.value = exact(100, 1);
        return r;
    }
    if (n.is_type<n_count_word>()) {
        r.term.value = exact(AmountWords::countOf(t), 1);
        r.term.countWord = true;
        return r;
    }
    if (n.is_type<n_blank_groups>()) {
        QString plain = t;
        plain.removeIf([](QChar c) { return c.isSpace() || c.unicode() == 0x2007 || c.unicode() == 0x202F; });
        r.term.decimalComma = plain.contains(QLatin1Char(','));
        plain.replace(QLatin1Char(','), QLatin1Char('.'));
        r.term.value = decimalValue(plain, &r.term.places);
        r.term.blankThousands = true;
        return r;
    }
    if (n.is_type<n_point_groups>()) {
        QString plain = t;
        plain.remove(QLatin1Char('.'));
        plain.replace(QLatin1Char(','), QLatin1Char('.'));
        r.term.decimalComma = true;
        r.term.value = decimalValue(plain, &r.term.places);
        return r;
    }
    if (n.is_type<n_comma_groups>()) {
        QString plain = t;
        plain.remove(QLatin1Char(','));
        r.term.value = decimalValue(plain, &r.term.places);
        return r;
    }
    if (n.is_type<n_lone_mark>()) {
        r.loneMark = true;
        QString plain = t;
        r.term.decimalComma = plain.contains(QLatin1Char(','));
        plain.replace(QLatin1Char(','), QLatin1Char('.'));
        r.term.value = decimalValue(plain, &r.term.places);
        r.asThousand = decimalValue(QString(plain).remove(QLatin1Char('.')), nullptr);
        return r;
    }
    if (n.is_type<n_decimal>() || n.is_type<n_whole>() || n.is_type<count>() || n.is_type<count_many>()) {
        QString plain = t;
        r.term.decimalComma = plain.contains(QLatin1Char(','));
        plain.replace(QLatin1Char(','), QLatin1Char('.'));
        if (plain.endsWith(QLatin1Char('.')))
            plain.chop(1);
        r.term.value = decimalValue(plain, &r.term.places);
        return r;
    }
    if (n.is_type<article>()) {
        r.term.value = exact(1, 1);
        r.term.countWord = true;
        return r;
    }
    r.unmeasurable = true;
    return r;
}

bool isNumberNode(const Node &n)
{
    return n.is_type<n_fraction>() || n.is_type<n_vulgar>() || n.is_type<n_point_groups>()
        || n.is_type<n_comma_groups>() || n.is_type<n_lone_mark>() || n.is_type<n_blank_groups>()
        || n.is_type<n_decimal>() || n.is_type<n_whole>() || n.is_type<n_count_word>()
        || n.is_type<n_hundred_word>() || n.is_type<n_half>() || n.is_type<n_and_a_half>() || n.is_type<n_mixed>()
        || n.is_type<n_part_of_one>()
        || n.is_type<count>() || n.is_type<count_many>();
}

QString unitKey(const QString &typed)
{
    const QString phrase = AmountGrammar::unitPhrase(typed);
    if (!globals::theMeasurements)
        return phrase.isEmpty() ? typed : phrase;
    QString name = phrase.isEmpty() ? typed : phrase;
    qint64 row = globals::theMeasurements->contains(name);
    if (row < 0 && name.endsWith(QLatin1Char('.')))
        row = globals::theMeasurements->contains(name.chopped(1));
    return row < 0 ? name : globals::theMeasurements->getMeasure(row, QStringLiteral("1"));
}

// A lone mark before three digits ("1,250", "1.000 g", "1.250 g") read by its unit, a
// point as a comma: grams, millilitres and milligrams are counted in thousands,
// kilograms, litres, pounds and cups in decimals. With no unit three zeros make a
// thousand; a point before other digits is the decimal point this program writes its
// computed amounts with ("1.125" of three halves of 0,750) and has always read; a comma
// reads two ways.
void resolveLoneMark(Reading &r, const QString &key, bool unitKnown)
{
    if (!r.loneMark)
        return;
    static const QSet<QString> thousands = {QStringLiteral("gram"),       QStringLiteral("milliliter"),
                                            QStringLiteral("millilitre"), QStringLiteral("milligram"),
                                            QStringLiteral("g"),          QStringLiteral("ml"),
                                            QStringLiteral("mg")};
    if (unitKnown) {
        if (thousands.contains(key.toLower())) {
            r.term.value = r.asThousand;
            r.term.places = 0;
            r.term.decimalComma = false;
        }
        return;
    }
    if (r.term.typed.endsWith(QLatin1String("000"))) {
        r.term.value = r.asThousand;
        r.term.places = 0;
        r.term.decimalComma = false;
        return;
    }
    if (r.term.typed.contains(QLatin1Char('.')))
        return;
    r.twoWays = true;
}

StructuredAmount::Term withUnit(Reading r, const Node *unitNode, StructuredAmount &out)
{
    const QString typed = unitNode ? text(*unitNode) : QString();
    r.term.unit = typed;
    r.term.unitKey = typed.isEmpty() ? QString() : unitKey(typed);
    resolveLoneMark(r, r.term.unitKey, !typed.isEmpty());
    if (r.twoWays || r.unmeasurable || r.choice)
        out.asWritten = true;
    return r.term;
}

// The children of a production as a flat list of the nodes the walker reads.
void flatten(const Node &n, std::vector<const Node *> &out)
{
    for (const auto &c : n.children) {
        if (isNumberNode(*c) || c->is_type<unit>() || c->is_type<article>() || c->is_type<half_word>()
            || c->is_type<range_join>() || c->is_type<sum_join>() || c->is_type<plus_join>() || c->is_type<choice_join>() || c->is_type<measure_join>()
            || c->is_type<times_join>() || c->is_type<lead>() || c->is_type<ish>() || c->is_type<portion_name>()
            || c->is_type<size_bracket>() || c->is_type<size_dash>() || c->is_type<size_plain>()
            || c->is_type<size_dash_whole>() || c->is_type<size_dash_part>() || c->is_type<size_range_join>()
            || c->is_type<thickness>() || c->is_type<little_word>() || c->is_type<measure_dash>()
            || c->is_type<size_measured>())
            out.push_back(c.get());
        else
            flatten(*c, out);
    }
}

void readSize(const Node &sizeNode, StructuredAmount &out)
{
    const Node *s = &sizeNode;
    if (s->is_type<size_bracket>())
        s = firstChild(*s);
    out.sizeTyped = text(sizeNode);
    out.sizeJoinedByDash = s && (s->is_type<size_dash>() || s->is_type<size_dash_whole>() || s->is_type<size_dash_part>());
    if (!s || s->children.empty())
        return;
    const Node *unitNode = s->children.size() > 1 ? s->children.back().get() : nullptr;
    if (unitNode && !unitNode->is_type<unit>() && !unitNode->is_type<length_word>())
        unitNode = nullptr;
    out.size = withUnit(readNumber(*s->children.front()), unitNode, out);
}

void walk(const Node &production, StructuredAmount &out)
{
    std::vector<const Node *> nodes;
    flatten(production, nodes);
    std::size_t i = 0;
    if (i < nodes.size() && nodes[i]->is_type<lead>())
        ++i;
    const auto next = [&]() -> const Node * { return i < nodes.size() ? nodes[i] : nullptr; };
    const auto take = [&]() -> const Node * { return i < nodes.size() ? nodes[i++] : nullptr; };
    const auto unitAfter = [&]() -> const Node * {
        const Node *u = next();
        if (u && (u->is_type<unit>() || u->is_type<little_word>())) {
            ++i;
            return u;
        }
        return nullptr;
    };

    if (production.is_type<nought_count>()) {
        out.nought = true;
        StructuredAmount::Term zero;
        zero.typed = QStringLiteral("0");
        zero.value = exact(0, 1);
        out.terms.append(zero);
        return;
    }
    if (production.is_type<count_times_thickness>()) {
        // The thickness is the size; its inches after the slash say it again.
        out.countOfSize = true;
        out.terms.append(withUnit(readNumber(*take()), nullptr, out));
        if (next() && next()->is_type<times_join>())
            out.terms.first().joinTyped = text(*take());
        if (const Node *s = take(); s && s->is_type<thickness>())
            readSize(*s, out);
        return;
    }
    if (production.is_type<count_times>() || production.is_type<count_bracket>() || production.is_type<count_dash>()
        || production.is_type<count_dash_fraction>() || production.is_type<count_one_blank>()
        || production.is_type<count_many_blank>() || production.is_type<count_decimal_size>()) {
        out.countOfSize = true;
        const Node *countNode = take();
        Reading c = readNumber(*countNode);
        out.terms.append(withUnit(c, nullptr, out));
        if (next() && next()->is_type<times_join>())
            out.terms.first().joinTyped = text(*take());
        if (const Node *s = take()) {
            if (isNumberNode(*s)) {
                // "2 x 400": the size's unit is the words' ("g cans").
                out.sizeTyped = text(*s);
                out.size = withUnit(readNumber(*s), nullptr, out);
            } else {
                readSize(*s, out);
            }
        }
        return;
    }
    if (production.is_type<size_alone>() || production.is_type<size_before_package>()) {
        out.countOfSize = true;
        out.countWritten = false;
        StructuredAmount::Term one;
        one.value = exact(1, 1);
        out.terms.append(one);
        readSize(*take(), out);
        return;
    }
    if (production.is_type<named_or_thousand>()) {
        // Kept as written: its number as the thousand it also reads as.
        StructuredAmount::Term term;
        term.typed = text(production);
        term.value = decimalValue(QString(term.typed).remove(QLatin1Char(' ')), nullptr);
        term.blankThousands = true;
        out.terms.append(term);
        out.asWritten = true;
        return;
    }
    if (production.is_type<count_before_named>()) {
        out.terms.append(withUnit(readNumber(*take()), nullptr, out));
        return;
    }
    if (production.is_type<two_units_measured>() || production.is_type<two_units_bare>()
        || production.is_type<two_units_half>()) {
        Reading large = readNumber(*take());
        const Node *largeUnit = unitAfter();
        StructuredAmount::Term term = withUnit(large, largeUnit, out);
        fractionClass part;
        QString smallKey;
        if (production.is_type<two_units_half>()) {
            part = exact(1, 2);
            smallKey = term.unitKey;
        } else {
            Reading small = readNumber(*take());
            const Node *smallUnit = unitAfter();
            StructuredAmount::Term s = withUnit(small, smallUnit, out);
            // "1 kg 500": the smaller unit of the kind is the one left unsaid.
            smallKey = smallUnit ? s.unitKey : QString();
            if (!smallUnit) {
                static const QHash<QString, QString> smaller = {
                    {QStringLiteral("kilogram"), QStringLiteral("gram")},
                    {QStringLiteral("pound"), QStringLiteral("ounce")},
                    {QStringLiteral("liter"), QStringLiteral("milliliter")},
                    {QStringLiteral("litre"), QStringLiteral("millilitre")}};
                smallKey = smaller.value(term.unitKey.toLower());
            }
            const qint64 in = AmountGrammar::unitsIn(term.unitKey, smallKey);
            if (in <= 0) {
                out.asWritten = true;
                return;
            }
            part = s.value;
            part.multiplyBy(exact(1, in));
        }
        term.value.addTo(part);
        out.twoUnits = true;
        term.typed = QString();
        term.places = 0;
        term.decimalComma = false;
        out.terms.append(term);
        return;
    }
    if (production.is_type<size_range>()) {
        // "4- to 5-pound": a range whose far end is a size joined to its unit.
        StructuredAmount::Term low = withUnit(readNumber(*take()), nullptr, out);
        const Node *join = take();
        const Node *s = take();
        if (!join || !s || s->children.size() < 2) {
            out.asWritten = true;
            return;
        }
        StructuredAmount::Term high = withUnit(readNumber(*s->children.front()), s->children.back().get(), out);
        low.unitKey = high.unitKey;
        high.join = StructuredAmount::Join::RangeEnd;
        high.joinTyped = text(*join);
        out.terms.append(low);
        out.terms.append(high);
        return;
    }
    // A number and its unit, then further terms each after its join: a range's far end,
    // a choice, a term of a sum, a second measure.
    StructuredAmount::Join join = StructuredAmount::Join::First;
    QString joinTyped;
    while (const Node *n = take()) {
        if (n->is_type<range_join>() || n->is_type<sum_join>() || n->is_type<plus_join>() || n->is_type<choice_join>()
            || n->is_type<measure_join>() || n->is_type<measure_dash>()) {
            joinTyped = text(*n);
            join = n->is_type<sum_join>() || n->is_type<plus_join>() ? StructuredAmount::Join::Sum
                : n->is_type<choice_join>()                         ? StructuredAmount::Join::Choice
                : n->is_type<measure_join>() ? StructuredAmount::Join::SecondMeasure
                                             : StructuredAmount::Join::RangeEnd;
            continue;
        }
        if (n->is_type<ish>()) {
            out.asWritten = true;
            continue;
        }
        if (!isNumberNode(*n) && !n->is_type<article>())
            continue;
        Reading r = readNumber(*n);
        if (r.choice && out.terms.isEmpty() && join == StructuredAmount::Join::First) {
            // "10 / 12": two numbers to choose from.
            StructuredAmount::Term over = r.term;
            const QString t = r.term.typed;
            over.value = r.over;
            over.typed = t.section(QLatin1Char('/'), 0, 0).trimmed();
            StructuredAmount::Term under = r.term;
            under.value = r.under;
            under.typed = t.section(QLatin1Char('/'), 1).trimmed();
            under.join = StructuredAmount::Join::Choice;
            under.joinTyped = QStringLiteral(" / ");
            const Node *u = unitAfter();
            out.terms.append(over);
            out.terms.append(under);
            if (u) {
                out.terms.last().unit = text(*u);
                out.terms.last().unitKey = unitKey(out.terms.last().unit);
            }
            continue;
        }
        StructuredAmount::Term term = withUnit(r, unitAfter(), out);
        term.join = join;
        term.joinTyped = joinTyped;
        out.terms.append(term);
    }
    // Measures of no one kind joined by a bare dash are the amount in two systems; of one
    // kind, a range with its unit at both ends, read as such below.
    if (production.is_type<second_measure_dash>() && out.terms.size() == 2) {
        const QString near = out.terms.at(0).unitKey;
        const QString far = out.terms.at(1).unitKey;
        const bool oneKind = near.compare(far, Qt::CaseInsensitive) == 0 || AmountGrammar::unitsIn(near, far) > 0
            || AmountGrammar::unitsIn(far, near) > 0;
        if (!near.isEmpty() && !far.isEmpty() && !oneKind) {
            out.terms[1].join = StructuredAmount::Join::SecondMeasure;
            return;
        }
    }
    // A range with its unit at both ends is one range only where the unit is one.
    if ((production.is_type<range_unit_twice>() || production.is_type<second_measure_dash>())
        && (out.terms.size() != 2 || out.terms.at(0).unitKey.isEmpty()
            || out.terms.at(0).unitKey.compare(out.terms.at(1).unitKey, Qt::CaseInsensitive) != 0))
        out.asWritten = true;
    // "\u00E0" joins a range ("1 \u00E0 2 c. \u00E0 caf\u00E9", "2 \u00E0 3 blokjes": ends that lie
    // close, as every range of the pages' lines does) and, after a count, the size of each
    // thing counted ("4 \u00E0 150 g": four of 150 g). A weight or a volume five times a
    // bare whole count or more is no far end of a range from it but the size of each: a
    // count of a size.
    if (production.is_type<range>() && out.terms.size() == 2 && out.terms.at(1).join == StructuredAmount::Join::RangeEnd
        && out.terms.at(1).joinTyped.trimmed() == QStringLiteral("\u00E0") && out.terms.at(0).unit.isEmpty()
        && AmountGrammar::isWholeCount(out.terms.at(0).typed) && !out.terms.at(1).unitKey.isEmpty()
        && AmountGrammar::isMeasureOfSize(out.terms.at(1).unit)) {
        fractionClass fiveTimes = out.terms.at(0).value;
        fiveTimes.multiplyBy(exact(5, 1));
        if (out.terms.at(1).value.getDecimal() >= fiveTimes.getDecimal()) {
            out.countOfSize = true;
            out.size = out.terms.takeLast();
            out.terms[0].joinTyped = out.size.joinTyped;
            out.size.join = StructuredAmount::Join::First;
            out.size.joinTyped.clear();
            out.sizeTyped = out.size.typed + QLatin1Char(' ') + out.size.unit;
            return;
        }
    }
    // A range's ends share the unit written after the far end.
    if (out.terms.size() == 2 && out.terms.at(1).join == StructuredAmount::Join::RangeEnd
        && out.terms.at(0).unit.isEmpty())
        out.terms[0].unitKey = out.terms.at(1).unitKey;
}

const Node *production(const Node &root)
{
    // root -> line/amount children: lead?, production, ish?
    for (const auto &c : root.children) {
        if (c->is_type<lead>() || c->is_type<ish>() || c->is_type<measure_bracket>())
            continue;
        return c.get();
    }
    return nullptr;
}

// A measure in brackets after the amount is its second measure where the amount is one
// number and its unit ("2/3 cup (60g)"). After a count of a size, or of packages, it
// measures the size of one, which never scales ("2 x 400 g (14 oz)", "1 can (4
// ounces)"): the amount ends before it, as the words after an amount do. After
// anything else ("1 to 2 cups (240 ml)") nothing tells which term it measures, and the
// amount is kept as written.
void addBracketMeasure(const Node &bracket, const std::string &utf8, StructuredAmount &out)
{
    if (out.countOfSize || (!out.terms.isEmpty() && PackageWords::isPackageWord(out.terms.constFirst().unit))) {
        out.end = QString::fromUtf8(utf8.data(), qsizetype(bracket.begin().byte)).size();
        return;
    }
    const Node *number = nullptr;
    const Node *unitNode = nullptr;
    QString open;
    for (const auto &c : bracket.children) {
        if (c->is_type<bracket_open>())
            open = text(*c);
        else if (c->is_type<unit>())
            unitNode = c.get();
        else if (!number && isNumberNode(*c))
            number = c.get();
    }
    if (!number || !unitNode || out.terms.size() != 1 || out.twoUnits
        || out.terms.constFirst().unit.isEmpty()) {
        out.asWritten = true;
        return;
    }
    StructuredAmount::Term term = withUnit(readNumber(*number), unitNode, out);
    term.join = StructuredAmount::Join::SecondMeasure;
    term.joinTyped = open;
    out.terms.append(term);
}

template <typename Rule>
StructuredAmount readWith(const QString &textIn, const AmountGrammar::UnitLookup &known, qsizetype amountSize)
{
    StructuredAmount out;
    out.written = textIn.left(amountSize);
    const std::string utf8 = textIn.toStdString();
    const AmountGrammar::UnitLookup *saved = tUnits;
    tUnits = &known;
    std::unique_ptr<Node> root;
    try {
        p::memory_input in(utf8, "amount");
        root = p::parse_tree::parse<Rule, selector>(in);
    } catch (const p::parse_error &) {
        root.reset();
    }
    tUnits = saved;
    if (!root)
        return out;
    const Node *prod = production(*root);
    if (!prod)
        return out;
    std::size_t endByte = 0;
    qsizetype startByte = -1;
    for (const auto &c : root->children) {
        if (startByte < 0 && !c->is_type<lead>())
            startByte = qsizetype(c->begin().byte);
        endByte = std::max(endByte, c->end().byte);
        if (c->is_type<ish>())
            out.asWritten = true;
    }
    // The words before are all that stands before the quantity, with the blanks.
    if (startByte > 0)
        out.before = QString::fromUtf8(utf8.data(), startByte);
    for (const auto &c : root->children)
        if (c->is_type<lead>())
            for (const auto &w : c->children)
                if (w->is_type<part_of>())
                    out.partOf = text(*w);
    out.end = QString::fromUtf8(utf8.data(), qsizetype(endByte)).size();
    if (prod->is_type<portion>()) {
        std::vector<const Node *> nodes;
        flatten(*prod, nodes);
        out.countOfSize = true;
        out.terms.append(withUnit(readNumber(*nodes.front()), nullptr, out));
        for (const Node *n : nodes) {
            if (n->is_type<size_plain>())
                readSize(*n, out);
            else if (n->is_type<portion_name>())
                out.portionName = text(*n);
        }
        for (const auto &c : prod->children)
            if (c->is_type<portion_join>())
                out.portionJoin = text(*c).trimmed();
        return out;
    }
    walk(*prod, out);
    for (const auto &c : root->children)
        if (c->is_type<measure_bracket>())
            addBracketMeasure(*c, utf8, out);
    return out;
}


// ---- Reading servings ----------------------------------------------------------------

// The tree of `Rule` matched at byte `at` of the text; none where it does not match there.
// Positions in the tree count from `at`.
template <typename Rule>
std::unique_ptr<Node> treeAt(const std::string &utf8, std::size_t at)
{
    try {
        p::memory_input in(utf8.data() + at, utf8.size() - at, "servings");
        return p::parse_tree::parse<Rule, selector>(in);
    } catch (const p::parse_error &) {
        return nullptr;
    }
}

// How much of the text from byte `at` `Rule` matches; -1 where it does not match there.
template <typename Rule>
std::ptrdiff_t lengthAt(const std::string &utf8, std::size_t at)
{
    try {
        p::memory_input in(utf8.data() + at, utf8.size() - at, "servings");
        if (p::parse<Rule>(in))
            return in.current() - (utf8.data() + at);
    } catch (const p::parse_error &) {
    }
    return -1;
}

template <typename... Types>
void collect(const Node &n, std::vector<const Node *> &out)
{
    for (const auto &c : n.children) {
        if ((c->is_type<Types>() || ...))
            out.push_back(c.get());
        else
            collect<Types...>(*c, out);
    }
}

// A count of servings as written, without the blanks between its thousands.
QString countText(const Node &n)
{
    QString t = text(n);
    t.remove(QLatin1Char(' '));
    return t;
}

// The count or range of counts a production holds: "4", "4-6".
QString countsText(const Node &root, bool *thousand = nullptr, std::size_t *firstEnd = nullptr)
{
    std::vector<const Node *> counts;
    collect<s_thousand, s_whole>(root, counts);
    if (counts.empty())
        return QString();
    if (thousand)
        *thousand = counts.front()->is_type<s_thousand>();
    if (firstEnd)
        *firstEnd = counts.front()->end().byte;
    QString out = countText(*counts.front());
    if (counts.size() > 1)
        out += QLatin1Char('-') + countText(*counts.at(1));
    return out;
}

// The text's characters with where each begins in its UTF-8 form, and one past the end.
struct Character
{
    std::size_t byte;
    char32_t c;
};
std::vector<Character> charactersOf(const QString &text)
{
    std::vector<Character> out;
    std::size_t byte = 0;
    for (const char32_t c : text.toUcs4()) {
        out.push_back({byte, c});
        byte += c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4;
    }
    out.push_back({byte, 0});
    return out;
}

bool isAsciiDigit(char32_t c) { return c >= U'0' && c <= U'9'; }

std::optional<QString> servingsOf(const QString &text)
{
    const std::string utf8 = text.toStdString();
    const std::vector<Character> chars = charactersOf(text);
    const std::size_t n = chars.size() - 1;
    const auto before = [&](std::size_t k, std::size_t back) -> char32_t { return k >= back ? chars[k - back].c : 0; };
    const auto indexOf = [&](std::size_t byte) {
        std::size_t k = 0;
        while (k < n && chars[k].byte < byte)
            ++k;
        return k;
    };

    // What the page says a recipe serves comes first, wherever it stands and whatever
    // else the piece tells: "Serves 4 (makes 8 portions)" serves 4, "Makes 2 dozen
    // cookies (serves 12)" 12. A second number it serves in another way makes a range:
    // "Serves 4 as a main or 6 people as a starter", "Serves 2 as a main, 4 as a side".
    for (std::size_t k = 0; k < n; ++k) {
        if (QChar::isLetter(before(k, 1)))
            continue;
        const std::unique_ptr<Node> root = treeAt<s_stated>(utf8, chars[k].byte);
        if (!root)
            continue;
        bool thousand = false;
        std::size_t firstEnd = 0;
        const QString counts = countsText(*root, &thousand, &firstEnd);
        if (thousand || counts.contains(QLatin1Char('-')))
            return counts;
        if (const std::unique_ptr<Node> other = treeAt<s_other_way>(utf8, chars[k].byte + firstEnd)) {
            const qint64 one = counts.toLongLong();
            const qint64 two = countsText(*other).toLongLong();
            if (one != two)
                return QString::number(std::min(one, two)) + QLatin1Char('-') + QString::number(std::max(one, two));
        }
        return counts;
    }
    // The number a word of servings counts, wherever it stands: "Yield: 1 9x13 pan (12
    // servings)" serves 12, "Makes 4 or 6 portions" 4-6; never the digits of another
    // number ("9x13", "1 000").
    for (std::size_t k = 0; k < n; ++k) {
        const char32_t b = before(k, 1);
        if (isAsciiDigit(b) || b == U'.' || b == U',' || b == U'/' || b == U'x' || b == U'X' || b == U'\u00D7'
            || (b == U' ' && isAsciiDigit(before(k, 2))))
            continue;
        if (const std::unique_ptr<Node> root = treeAt<s_counted>(utf8, chars[k].byte))
            return countsText(*root);
    }
    // Dozens are twelve each: "Makes 1½ dozen" and "Makes 1,5 dozen" are 18; a part of
    // one that is no whole number of servings is none.
    for (std::size_t k = 0; k < n; ++k) {
        const char32_t b = before(k, 1);
        if (isAsciiDigit(b) || b == U'.' || b == U',' || b == U'/' || (QChar::isLetter(chars[k].c) && QChar::isLetter(b)))
            continue;
        const std::unique_ptr<Node> root = treeAt<s_dozens>(utf8, chars[k].byte);
        if (!root)
            continue;
        std::vector<const Node *> nodes;
        flatten(*root, nodes);
        if (nodes.empty() || !isNumberNode(*nodes.front()))
            return std::nullopt;
        fractionClass count = readNumber(*nodes.front()).term.value;
        count.multiplyBy(exact(12, 1));
        if (count.denominator != 1 || count.numerator < 1 || count.numerator >= 1'000'000'000)
            return std::nullopt;
        return QString::number(count.numerator);
    }
    // The first number that is no time ("Prep: 20 min" tells how long, not how many).
    std::size_t k = 0;
    for (;;) {
        while (k < n && !isAsciiDigit(chars[k].c))
            ++k;
        if (k == n)
            return std::nullopt;
        const std::ptrdiff_t time = lengthAt<s_time>(utf8, chars[k].byte);
        if (time < 0)
            break;
        k = indexOf(chars[k].byte + std::size_t(time));
    }
    // A number within a word or after a decimal mark is no count of servings ("1.5 l",
    // "2,5"); a number of a size ("9x13 pan", "9-inch layer cake"), or a count of things
    // of a size ("1 9x13 pan", "1 9-inch cake"), counts none either: a size is no yield.
    if (lengthAt<s_size>(utf8, chars[k].byte) >= 0)
        return std::nullopt;
    const std::unique_ptr<Node> root = treeAt<s_bare>(utf8, chars[k].byte);
    if (!root)
        return std::nullopt;
    const QString counts = countsText(*root);
    return counts.isEmpty() ? std::nullopt : std::optional<QString>(counts);
}
} // namespace

StructuredAmount AmountGrammar::read(const QString &amount, const QString &words, const UnitLookup &known)
{
    const QString trimmedWords = words.trimmed();
    const QString whole = trimmedWords.isEmpty() ? amount : amount + QLatin1Char(' ') + trimmedWords;
    StructuredAmount out = readWith<::typed_amount>(whole, known, amount.size());
    // What the amount holds is the amount's: a quantity read on into the words is not.
    if (out.end > amount.size()) {
        // The words decided the count of a size; or only the line's unit was read on
        // into them ("1,250" before "kilograms", "100g/3-1/2" before "ounces"): that
        // reading holds, the unit being the line's, not the amount's.
        const bool onlyTheUnit = !out.terms.isEmpty() && !out.terms.constLast().unit.isEmpty()
            && trimmedWords.startsWith(out.terms.constLast().unit)
            && out.end <= amount.size() + 1 + out.terms.constLast().unit.size();
        if (onlyTheUnit && !out.countOfSize) {
            out.terms.last().unit.clear();
            out.end = amount.size();
        } else if (!out.countOfSize) {
            out = readWith<::typed_amount>(amount, known, amount.size());
        }
    }
    // A size whose unit is the words' ("1 500" before "g block"): the amount writes none.
    if (out.countOfSize && !out.size.unit.isEmpty() && !amount.trimmed().endsWith(out.size.unit))
        out.size.unit.clear();
    out.written = amount;
    out.words = trimmedWords;
    return out;
}

StructuredAmount AmountGrammar::readLine(const QString &lineText, const UnitLookup &known)
{
    return readWith<::line>(lineText, known, lineText.size());
}

StructuredAmount AmountGrammar::leadingSizeRange(const QString &lineText, const UnitLookup &known)
{
    return readWith<::size_range_line>(lineText, known, lineText.size());
}

AmountGrammar::UnitRange AmountGrammar::unitRange(const QString &written)
{
    UnitRange out;
    const std::string utf8 = written.toStdString();
    const std::unique_ptr<Node> root = treeAt<metric_range>(utf8, 0);
    if (!root)
        return out;
    int numbers = 0;
    int units = 0;
    std::size_t endByte = 0;
    for (const auto &c : root->children) {
        endByte = std::max(endByte, c->end().byte);
        if (c->is_type<m_count>())
            out.count = text(*c);
        else if (c->is_type<m_number>())
            (numbers++ == 0 ? out.low : out.high) = text(*c);
        else if (c->is_type<m_apart>())
            (numbers == 1 ? out.lowApart : out.highApart) = true;
        else if (c->is_type<m_unit>())
            (units++ == 0 ? out.lowUnit : out.highUnit) = text(*c);
    }
    out.found = numbers == 2 && units == 2;
    out.end = QString::fromUtf8(utf8.data(), qsizetype(endByte)).size();
    return out;
}

qsizetype AmountGrammar::heldNumberEnd(const QString &text, qsizetype from)
{
    // A number and what joins it are short: the text after a few dozen characters plays
    // no part, and a long text is not converted at every number it holds.
    const std::string utf8 = text.mid(from, 96).toStdString();
    const std::ptrdiff_t length = lengthAt<held_number>(utf8, 0);
    if (length <= 0)
        return from;
    return from + QString::fromUtf8(utf8.data(), qsizetype(length)).size();
}

std::optional<QString> AmountGrammar::servingsIn(const QString &text)
{
    return servingsOf(text);
}

AmountGrammar::Servings AmountGrammar::servesCount(const QString &serves)
{
    Servings out;
    const std::string utf8 = serves.toStdString();
    const std::unique_ptr<Node> root = treeAt<serves_field>(utf8, 0);
    if (!root)
        return out;
    bool negative = false;
    std::size_t endByte = 0;
    for (const auto &c : root->children) {
        if (c->is_type<serves_sign>()) {
            negative = true;
            continue;
        }
        if (!isNumberNode(*c))
            continue;
        const Reading r = readNumber(*c);
        // A count of servings is whole: one mark before three digits groups its
        // thousands ("1,500 guests").
        const fractionClass value = r.loneMark ? r.asThousand : r.term.value;
        if (!out.found) {
            out.low = value;
            out.found = true;
        } else {
            out.high = value;
            out.range = true;
        }
        endByte = c->end().byte;
    }
    if (negative)
        out.low.numerator = -out.low.numerator;
    out.end = QString::fromUtf8(utf8.data(), qsizetype(endByte)).size();
    return out;
}

bool AmountGrammar::isPackageWord(const QString &word)
{
    // The packages and pieces bought by their size (PackageWords), and the pieces cut to
    // a size that a count before the size counts ("8 1/2-inch slices").
    static const QSet<QString> cut = {QStringLiteral("slice"), QStringLiteral("slices"), QStringLiteral("cube"),
                                      QStringLiteral("cubes"), QStringLiteral("stick"), QStringLiteral("sticks")};
    return PackageWords::isPackageWord(word) || cut.contains(word.toLower());
}

bool AmountGrammar::isPluralPackageWord(const QString &word)
{
    // Every singular of the lists ends otherwise than its plural's "s", but for "loaves".
    return isPackageWord(word)
        && (word.endsWith(QLatin1Char('s'), Qt::CaseInsensitive) || word.compare(QLatin1String("loaves"), Qt::CaseInsensitive) == 0);
}

namespace {

// The several-word unit at the start of `utf8`, its length in bytes (0 when none) and
// the unit it stands for.
template <typename Rule>
std::size_t phraseLength(const std::string &utf8)
{
    p::memory_input in(utf8, "unit");
    try {
        if (p::parse<Rule>(in))
            return std::size_t(in.current() - utf8.data());
    } catch (const p::parse_error &) {
    }
    return 0;
}

std::size_t unitPhraseAt(const std::string &utf8, QString *unit)
{
    for (const std::size_t n : {phraseLength<fr_tablespoon>(utf8), phraseLength<es_tablespoon>(utf8),
                                phraseLength<pt_tablespoon>(utf8)}) {
        if (n > 0) {
            *unit = QStringLiteral("tablespoon");
            return n;
        }
    }
    for (const std::size_t n : {phraseLength<fr_teaspoon>(utf8), phraseLength<pt_teaspoon>(utf8)}) {
        if (n > 0) {
            *unit = QStringLiteral("teaspoon");
            return n;
        }
    }
    if (const std::size_t n = phraseLength<pt_cup>(utf8)) {
        *unit = QString::fromUtf8(utf8.data(), qsizetype(phraseLength<pt_cup_word>(utf8)));
        return n;
    }
    return 0;
}

} // namespace

QString AmountGrammar::unitPhrase(const QString &words)
{
    const std::string utf8 = words.toStdString();
    QString unit;
    return unitPhraseAt(utf8, &unit) == utf8.size() && !utf8.empty() ? unit : QString();
}

QString AmountGrammar::withUnitPhrasesAsWords(const QString &line)
{
    QString out;
    qsizetype i = 0;
    while (i < line.size()) {
        // A unit begins a word: never the end of a longer one.
        if (i == 0 || !line.at(i - 1).isLetter()) {
            QString unit;
            const std::string rest = line.mid(i).toStdString();
            if (const std::size_t n = unitPhraseAt(rest, &unit)) {
                out += unit;
                i += QString::fromUtf8(rest.data(), qsizetype(n)).size();
                continue;
            }
        }
        out += line.at(i++);
    }
    return out;
}

bool AmountGrammar::countsName(const QString &name)
{
    const std::string utf8 = name.trimmed().toStdString();
    p::memory_input in(utf8, "name");
    try {
        return p::parse<counted_name>(in);
    } catch (const p::parse_error &) {
        return false;
    }
}

bool AmountGrammar::namedAfterCount(const QString &count, const QString &name)
{
    const QString c = count.trimmed();
    if (c.isEmpty())
        return false;
    const std::string utf8 = (c + QLatin1Char(' ') + name.trimmed()).toStdString();
    p::memory_input in(utf8, "line");
    try {
        // The count alone is read, the name left whole after it.
        return p::parse<count_before_named>(in) && in.current() == utf8.data() + c.toUtf8().size();
    } catch (const p::parse_error &) {
        return false;
    }
}

qsizetype AmountGrammar::countBeforeCounter(const QString &word)
{
    const std::string utf8 = word.toStdString();
    p::memory_input in(utf8, "word");
    try {
        if (!p::parse<count_with_counter>(in))
            return 0;
    } catch (const p::parse_error &) {
        return 0;
    }
    qsizetype end = 0;
    while (end < word.size() && word.at(end).isDigit())
        ++end;
    return end;
}

qint64 AmountGrammar::unitsIn(const QString &large, const QString &small)
{
    static const QHash<QString, qint64> ratios = {
        {QStringLiteral("pound/ounce"), 16},         {QStringLiteral("kilogram/gram"), 1000},
        {QStringLiteral("liter/milliliter"), 1000},  {QStringLiteral("litre/millilitre"), 1000},
        {QStringLiteral("cup/tablespoon"), 16},      {QStringLiteral("tablespoon/teaspoon"), 3},
        {QStringLiteral("foot/inch"), 12},           {QStringLiteral("gram/milligram"), 1000}};
    return ratios.value(large.toLower() + QLatin1Char('/') + small.toLower());
}

// ---- The number token, for the readers that take a number alone ----------------------------
//
// Kept apart from the line's productions: the readers of a number alone (the parts of an
// amount, the fraction, the plural) ask here what a number reads as, so that one rule of
// the lone mark and of a number that runs on holds at every door.

namespace {

// A number run on into letters and then digits: "1.5e2", "1e3"; a times sign before a
// size is none ("2x400" is a count of a size).
struct number_run_on : p::seq<number, p::not_at<times_sign, p::digit>, p::plus<letter>, p::digit> {};
// A number and the unit after it, which decides a lone mark.
struct number_token : p::sor<number_run_on, p::seq<number, p::opt<gap, unit>>> {};

} // namespace

AmountGrammar::Number AmountGrammar::numberAt(const QString &textIn, qsizetype from)
{
    Number out;
    out.end = from;
    // A number and its unit are short: a few dozen characters decide.
    const std::string utf8 = textIn.mid(from, 96).toStdString();
    const std::unique_ptr<Node> root = treeAt<number_token>(utf8, 0);
    if (!root)
        return out;
    const Node *numberNode = nullptr;
    const Node *unitNode = nullptr;
    const auto find = [&](const auto &self, const Node &n) -> void {
        for (const auto &c : n.children) {
            if (!numberNode && isNumberNode(*c))
                numberNode = c.get();
            else if (numberNode && !unitNode && c->is_type<unit>())
                unitNode = c.get();
            else if (!isNumberNode(*c))
                self(self, *c);
        }
    };
    find(find, *root);
    if (!numberNode)
        return out;
    if (lengthAt<number_run_on>(utf8, 0) >= 0) {
        out.runsOn = true;
        return out;
    }
    Reading r = readNumber(*numberNode);
    const QString unitTyped = unitNode ? text(*unitNode) : QString();
    resolveLoneMark(r, unitTyped.isEmpty() ? QString() : unitKey(unitTyped), !unitTyped.isEmpty());
    out.found = true;
    out.end = from + QString::fromUtf8(utf8.data(), qsizetype(numberNode->end().byte)).size();
    out.value = r.term.value;
    out.loneMark = r.loneMark;
    out.decimal = r.term.places > 0;
    out.decimalComma = r.term.decimalComma;
    out.twoWays = r.twoWays;
    return out;
}

namespace {
// A whole count in digits that stands alone: no leading 0, no mark, nothing after it.
struct whole_count : p::seq<p::range<'1', '9'>, p::star<p::digit>, p::eof> {};
// A times sign before a count, run into it ("x2").
struct times_before_count : p::seq<times_sign, p::opt<p::one<' '>>, p::at<p::digit>> {};
} // namespace

bool AmountGrammar::isWholeCount(const QString &word)
{
    return lengthAt<whole_count>(word.toStdString(), 0) >= 0;
}

qsizetype AmountGrammar::timesBeforeCount(const QString &word)
{
    const std::string utf8 = word.toStdString();
    const std::ptrdiff_t length = lengthAt<times_before_count>(utf8, 0);
    return length <= 0 ? 0 : QString::fromUtf8(utf8.data(), qsizetype(length)).size();
}

bool AmountGrammar::pluralPackageAhead(const QString &words)
{
    return lengthAt<package_ahead<Agreement::Plural>>(words.left(400).toStdString(), 0) >= 0;
}

namespace {
// A size that stands first, joined to its word by a dash: "2-inch", "6-8-inch-long".
struct size_first : p::seq<gap, number, p::opt<dash, number>, dash, letter> {};
} // namespace

bool AmountGrammar::beginsWithSize(const QString &text)
{
    // The size is the first word: "2 3/4-inch" is a count of pieces of a size.
    const QString first = text.trimmed().section(QLatin1Char(' '), 0, 0);
    return lengthAt<size_first>(first.left(96).toStdString(), 0) >= 0;
}


// ---- Number agreement of the unit after an amount ---------------------------------------

namespace {
// "a", "an", "one": a count of one thing, whose size the amount after it tells.
struct one_thing : p::seq<p::sor<article, whole_word<TAO_PEGTL_ISTRING("one")>>, p::eof> {};
} // namespace

bool AmountGrammar::pluralAfter(const QString &amount)
{
    // A size that stands first is the size of one piece, however its number is written:
    // "2-inch piece", "6-8-inch-long piece", never "pieces".
    if (beginsWithSize(amount))
        return false;
    const StructuredAmount read = AmountGrammar::read(amount);
    if (read.terms.isEmpty()) {
        // Words before the amount that the grammar does not take for its own ("Leaves
        // from 2" sprigs, "at least 4" tablespoons): the amount after them counts, but
        // after "a", "an" or "one" it tells the size of one thing ("A 5 to 6" pound fowl).
        for (qsizetype i = 1; i < amount.size(); ++i) {
            if (amount.at(i - 1) != QLatin1Char(' ') || amount.at(i) == QLatin1Char(' ')
                || !numberAt(amount, i).found)
                continue;
            const QString lastBefore = amount.left(i).trimmed().section(QLatin1Char(' '), -1);
            if (lengthAt<one_thing>(lastBefore.toStdString(), 0) >= 0)
                return false;
            return pluralAfter(amount.mid(i));
        }
        return false;
    }
    const auto moreThanOne = [](fractionClass v) {
        if (v.denominator < 0) {
            v.numerator = -v.numerator;
            v.denominator = -v.denominator;
        }
        return v.denominator > 0 && v.numerator > v.denominator;
    };
    const StructuredAmount::Term &first = read.terms.constFirst();
    qsizetype written = amount.size();
    while (written > 0 && amount.at(written - 1).isSpace())
        --written;
    if (read.countOfSize) {
        // One piece of a size ("2-inch" piece) is one; the unit right after the size of a
        // count by a times sign is the size's ("1 x 400" grams, "1 x 300-400" grams),
        // after the size's own unit the count's again ("1 x 400 g" can, "1 x 350-400g"
        // fillet).
        // A whole count parted from the size by a blank ("2 3/4-inch", written so for two
        // pieces of 3/4 inch) counts the pieces.
        if (!read.countWritten) {
            const qsizetype blank = read.sizeTyped.indexOf(QLatin1Char(' '));
            return blank > 0 && lengthAt<whole_count>(read.sizeTyped.left(blank).toStdString(), 0) >= 0
                && moreThanOne(decimalValue(read.sizeTyped.left(blank), nullptr));
        }
        if (!first.joinTyped.isEmpty() && read.size.unit.isEmpty()) {
            if (read.end >= written)
                return moreThanOne(read.size.value);
            const qsizetype sizeAt = read.before.size() + first.typed.size() + first.joinTyped.size();
            const StructuredAmount size = AmountGrammar::read(amount.mid(sizeAt));
            if (size.terms.isEmpty() || !size.terms.constLast().unit.isEmpty())
                return moreThanOne(first.value);
            return pluralAfter(amount.mid(sizeAt));
        }
        return moreThanOne(first.value);
    }
    const StructuredAmount::Term &last = read.terms.constLast();
    if (read.terms.size() > 1
        && (last.join == StructuredAmount::Join::Sum || last.join == StructuredAmount::Join::SecondMeasure))
        return moreThanOne(last.value);
    if (read.terms.size() > 1)
        return moreThanOne(first.value) || moreThanOne(read.terms.at(1).value);
    // A number and a unit's word alone are the size of the package the line's unit
    // counts, one of them: "1 000 g" bag, "500 ml" bottle. Words that tell how large
    // count the packages instead: "2 large" cans.
    static const QSet<QString> howLarge{QStringLiteral("small"), QStringLiteral("medium"), QStringLiteral("large"),
                                        QStringLiteral("jumbo"), QStringLiteral("whole")};
    // Which words are units the dictionary decides: without one, none is a package's size.
    if (globals::theMeasurements && !first.unit.isEmpty() && !read.twoUnits && read.end >= written
        && !howLarge.contains(first.unitKey.toLower()))
        return false;
    return moreThanOne(first.value);
}

// ---- The joining words alone ---------------------------------------------------------------

bool AmountGrammar::isHalfWord(const QString &word)
{
    return lengthAt<p::seq<half_word, p::eof>>(word.toStdString(), 0) >= 0;
}

bool AmountGrammar::isAndWord(const QString &word)
{
    return lengthAt<p::seq<and_word, p::eof>>(word.toStdString(), 0) >= 0;
}

// ---- Numbers among the words of a name ------------------------------------------------

namespace {
// Digits alone: a whole number as a name writes it, a leading 0 allowed.
struct whole_number : p::seq<digits, p::eof> {};
} // namespace

bool AmountGrammar::isWholeNumber(const QString &word)
{
    return lengthAt<whole_number>(word.toStdString(), 0) >= 0;
}

namespace {
// "1.5e2", "1,5E3", "1e-3": the number of a calculator or a spreadsheet, which numberAt
// reads as none (runsOn) together with every number run into letters and digits.
struct exponent_number
    : p::seq<digits, p::opt<p::one<'.', ','>, digits>, p::one<'e', 'E'>, p::opt<p::one<'+', '-'>>, digits, p::eof> {};
} // namespace

bool AmountGrammar::isExponentNumber(const QString &word)
{
    return lengthAt<exponent_number>(word.toStdString(), 0) >= 0;
}

namespace {
// "3/4-inch thick", "½ inch-thick", "3/4in thick": a fraction, as a whole number before
// it would run into it.
struct thick_size
    : p::seq<p::sor<n_vulgar, n_fraction>, p::opt<p::sor<dash, p::one<' '>>>, length_word, p::sor<dash, p::one<' '>>,
             TAO_PEGTL_ISTRING("thick"), p::at<p::one<' '>>> {};
struct count_then_blanks : p::seq<digits, p::plus<p::one<' '>>> {};
struct count_thickness : p::seq<count_then_blanks, thick_size> {};

// "1 3-1/2-to 4-pound", "2 2-or 3-pound": the count, the near end and its dash.
struct size_near_end_run_in : p::seq<count_many, gap1, p::at<p::digit>, number, dash> {};
struct size_run_in_join
    : p::seq<size_near_end_run_in, p::sor<TAO_PEGTL_ISTRING("to"), TAO_PEGTL_ISTRING("or")>, p::plus<p::one<' '>>,
             p::at<p::digit>> {};

// "1 10-13 oz Bag", "2 12-16 oz bags": a count of packages whose size the page gives as
// a range of a weight or a volume. No one size is there to count, so the range stands
// apart as a size in brackets does ("1 (10-13 oz) bag"): the count is the amount, the
// range the line's note. Whether a package word follows is asked of the word after it.
struct size_range_measured : p::seq<number, gap, dash, gap, number, gap, p::at<measure_ahead>, unit> {};
struct count_size_range : p::seq<count_then_blanks, size_range_measured, p::at<p::one<' '>>> {};

// "Handful of mint leaves", "Clove of garlic": a unit in the singular that begins the
// line before "of", no count written, is one of that unit, as "a handful of" is. A plural
// tells no count ("Sprigs of thyme", "Leaves of 1 sprig"), nor does a number after "of".
// The words for a little ("Pinch of salt") are the line's amount words and read as those.
struct of_word : whole_word<TAO_PEGTL_ISTRING("of")> {};
struct unit_of_one : p::seq<p::not_at<little_word>, unit, p::one<' '>, of_word, p::not_at<gap, p::digit>> {};

// Whether a unit's word is a plural: the dictionary's plural of its unit, or an English
// plural.
bool isPluralUnitWord(const QString &word)
{
    if (isEnglishPlural(word))
        return true;
    if (!globals::theMeasurements)
        return false;
    const qint64 row = globals::theMeasurements->contains(word);
    if (row < 0)
        return false;
    const QString singular = globals::theMeasurements->getMeasure(row, QStringLiteral("1"));
    return word.compare(singular, Qt::CaseInsensitive) != 0
        && word.compare(globals::theMeasurements->getMeasure(row, QStringLiteral("2")), Qt::CaseInsensitive) == 0;
}

qsizetype utf16Length(const std::string &utf8, std::ptrdiff_t bytes)
{
    return QString::fromUtf8(utf8.data(), qsizetype(bytes)).size();
}
} // namespace

namespace {
// "1 peu de", "un peu d'": the article of "a little" in a word or a figure, "peu", and
// the word that links it to the name.
struct peu_word : whole_word<TAO_PEGTL_ISTRING("peu")> {};
struct un_word : whole_word<TAO_PEGTL_ISTRING("un")> {};
struct one_figure : p::seq<p::one<'1'>, p::not_at<p::sor<p::digit, p::one<'.', ',', '/'>>>> {};
struct a_little_words : p::seq<gap, p::sor<one_figure, un_word>, gap1, peu_word> {};
struct apostrophe : p::sor<p::one<'\''>, p::utf8::one<0x2019>> {};
struct a_little_link
    : p::sor<p::seq<gap1, whole_word<TAO_PEGTL_ISTRING("de")>, gap1>, p::seq<gap1, p::one<'d', 'D'>, apostrophe, gap>> {};
struct a_little_of : p::seq<a_little_words, a_little_link, p::at<letter>> {};
} // namespace

qsizetype AmountGrammar::aLittleOfLength(const QString &line, QString *words)
{
    const std::string utf8 = line.left(96).toStdString();
    const std::ptrdiff_t end = lengthAt<a_little_of>(utf8, 0);
    if (end < 0)
        return 0;
    if (words) {
        *words = line.left(utf16Length(utf8, lengthAt<a_little_words>(utf8, 0))).trimmed();
        if (words->startsWith(QLatin1Char('1')))
            *words = words->mid(1).trimmed();
    }
    return utf16Length(utf8, end);
}

bool AmountGrammar::countBeforeThickness(const QString &line, qsizetype *from, qsizetype *to)
{
    const std::string utf8 = line.left(96).toStdString();
    const std::ptrdiff_t end = lengthAt<count_thickness>(utf8, 0);
    if (end < 0)
        return false;
    if (from)
        *from = utf16Length(utf8, lengthAt<count_then_blanks>(utf8, 0));
    if (to)
        *to = utf16Length(utf8, end);
    return true;
}

bool AmountGrammar::countBeforeSizeRange(const QString &line, qsizetype *from, qsizetype *to)
{
    const std::string utf8 = line.left(96).toStdString();
    const std::ptrdiff_t end = lengthAt<count_size_range>(utf8, 0);
    if (end < 0)
        return false;
    const QString range = QString::fromUtf8(utf8.data(), qsizetype(end)).trimmed();
    const QString after = QString::fromUtf8(utf8.data() + end, qsizetype(utf8.size()) - qsizetype(end)).trimmed();
    if (isLengthUnit(range.section(QLatin1Char(' '), -1)) || !isPackageWord(after.section(QLatin1Char(' '), 0, 0)))
        return false;
    if (from)
        *from = utf16Length(utf8, lengthAt<count_then_blanks>(utf8, 0));
    if (to)
        *to = utf16Length(utf8, end);
    return true;
}

bool AmountGrammar::beginsWithUnitOfOne(const QString &line)
{
    return !line.isEmpty() && line.at(0).isLetter() && lengthAt<unit_of_one>(line.left(96).toStdString(), 0) >= 0
        && !isPluralUnitWord(line.section(QLatin1Char(' '), 0, 0));
}

qsizetype AmountGrammar::sizeRangeRunInJoin(const QString &line)
{
    const std::string utf8 = line.left(96).toStdString();
    if (lengthAt<size_run_in_join>(utf8, 0) < 0)
        return 0;
    return utf16Length(utf8, lengthAt<size_near_end_run_in>(utf8, 0));
}

// ---- A range of two numbers alone -------------------------------------------------------

namespace {
// "2 to 3", "2-3", "2.5 - 3", "1/2 to 1", "2 or 3", "1 à 2": two numbers and the join of
// a range, as range reads them, without the unit or the words after them.
struct two_numbers : p::seq<gap, number, range_join, number> {};
} // namespace

AmountGrammar::Range AmountGrammar::rangeAt(const QString &text)
{
    Range out;
    const std::string utf8 = text.left(96).toStdString();
    const std::unique_ptr<Node> root = treeAt<two_numbers>(utf8, 0);
    if (!root)
        return out;
    std::vector<const Node *> numbers;
    for (const auto &c : root->children)
        if (isNumberNode(*c))
            numbers.push_back(c.get());
    if (numbers.size() != 2)
        return out;
    const Reading low = readNumber(*numbers.front());
    const Reading high = readNumber(*numbers.back());
    if (low.unmeasurable || high.unmeasurable || low.choice || high.choice)
        return out;
    out.found = true;
    out.low = low.term.value;
    out.high = high.term.value;
    out.end = utf16Length(utf8, std::ptrdiff_t(numbers.back()->end().byte));
    return out;
}

// ---- What joins a number of an amount to the next ------------------------------------------

namespace {
// After a number of an amount, what joins the next number to it: a dash or a bar, a sum's
// "+" or "plus", a times sign before the size it counts (or before nothing yet: "2x"
// eggs), and the words of a range, a choice or a mixed number ("to", "or", "à", "and"
// in each language whose units the program ships), each a whole word.
struct or_alone : whole_word<TAO_PEGTL_ISTRING("or")> {};
struct times_before : p::seq<gap, times_sign, p::sor<p::at<p::one<' '>>, p::at<p::digit>, p::eof>> {};
struct next_join
    : p::sor<p::seq<gap, dash>, p::seq<gap, slash>, p::seq<gap, p::one<'+'>>, p::seq<gap, plus_word, p::at<blank>>,
             times_before, p::seq<gap1, p::sor<and_word, to_word, or_alone, a_grave>, p::at<p::one<' '>>>> {};
} // namespace

qsizetype AmountGrammar::joinAfter(const QString &text, qsizetype from, bool *times)
{
    const std::string utf8 = text.mid(from, 32).toStdString();
    const std::ptrdiff_t length = lengthAt<next_join>(utf8, 0);
    if (times)
        *times = length > 0 && lengthAt<times_before>(utf8, 0) == length;
    return length <= 0 ? -1 : from + utf16Length(utf8, length);
}

// ---- A quantity as a book stores it -------------------------------------------------------

namespace {
// The quantity field of a stored book holds the fraction's own notation, as this program
// has always written it ("2", "3/4", "1-1/2", "1.5"), and the scaling reads each number of
// an amount in it. A stored book reads the same whatever notations the cook's typed and
// imported text learns (number_token): a point is the decimal one before any digits
// ("1.000" is one, as the book wrote it), and a fraction keeps the terms written ("4/8"),
// which the scaling reduces. Each number is read as far as a number goes, whatever
// follows it ("1.5 cups").
struct sq_number : p::sor<p::seq<digits, p::opt<p::one<'.'>, p::star<p::digit>>>, p::seq<p::one<'.'>, digits>> {};
struct sq_whole : sq_number {};
struct sq_top : sq_number {};
struct sq_bottom : sq_number {};
struct sq_bar : p::seq<gap, slash, gap> {};
// "1-1/2", "2 - 1/2": the whole, a dash, the fraction.
struct sq_mixed : p::seq<sq_whole, gap, dash, gap, sq_top, sq_bar, sq_bottom> {};
// "3/4", "4/8", "3 / 4".
struct sq_fraction : p::seq<sq_top, sq_bar, sq_bottom> {};
// "-3": a dash before the only number, no sign the book stores: the number after it.
struct sq_dash_led : p::seq<dash, gap, p::sor<sq_fraction, sq_whole>> {};
// "1.5", ".5", "2.": a decimal, written back with decimals.
struct sq_decimal : p::sor<p::seq<digits, p::one<'.'>, p::star<p::digit>>, p::seq<p::one<'.'>, digits>> {};
// The forms in the order they are tried: a fraction before the whole it begins with.
struct stored_quantity
    : p::seq<p::star<p::one<' ', '\t'>>, p::opt<p::one<'+'>>, p::sor<sq_mixed, sq_fraction, sq_dash_led, sq_decimal, sq_whole>> {};

template <typename Rule>
using stored_selector =
    p::parse_tree::selector<Rule, p::parse_tree::store_content::on<sq_whole, sq_top, sq_bottom, sq_decimal>>;

// A number of a stored quantity as the book's reader has always taken it: as a float,
// the whole of a fraction's terms truncated.
double storedNumber(const Node *n)
{
    if (!n)
        return 0.0;
    const double v = text(*n).toDouble();
    // A run of hundreds of digits is as large as a float goes, never infinite.
    if (!std::isfinite(v))
        return std::numeric_limits<double>::max();
    return v;
}

// The decimal digit by digit: "0.0625" is 625/10000 exactly, where a float of three
// places would round the amount before anything is computed from it. Places past the
// ninth are rounded away; a whole part too long for the integers is read as a float.
fractionClass storedDecimal(const QString &number)
{
    fractionClass out;
    const qsizetype point = number.indexOf(QLatin1Char('.'));
    QStringView whole = QStringView(number).left(point);
    QStringView places = QStringView(number).mid(point + 1);
    while (!places.isEmpty() && places.back() == QLatin1Char('0'))
        places.chop(1);
    while (whole.size() > 1 && whole.front() == QLatin1Char('0'))
        whole = whole.mid(1);
    constexpr qsizetype kMostPlaces = 9;
    if (whole.size() + std::min(places.size(), kMostPlaces) > 18) {
        out.setDecimal(AppCore::leadingNumber(number));
        return out;
    }
    const bool roundUp = places.size() > kMostPlaces && places.at(kMostPlaces) >= QLatin1Char('5');
    places = places.left(kMostPlaces);
    qint64 n = 0;
    for (const QChar c : whole)
        n = n * 10 + (c.unicode() - u'0');
    qint64 d = 1;
    for (const QChar c : places) {
        n = n * 10 + (c.unicode() - u'0');
        d *= 10;
    }
    if (roundUp)
        ++n;
    out.numerator = n;
    out.denominator = d;
    out.preferFraction = false;
    return out;
}
} // namespace

fractionClass AmountGrammar::storedQuantity(const QString &amount)
{
    fractionClass out{0, 1, true};
    // A number that runs on into letters and digits ("1.5e2", "1e3") is no amount a cook
    // measures, as the number token reads it: nothing, as a text of words reads.
    qsizetype first = 0;
    while (first < amount.size() && (amount.at(first) == QLatin1Char(' ') || amount.at(first) == QLatin1Char('\t')
                                     || amount.at(first) == QLatin1Char('-') || amount.at(first) == QLatin1Char('+')))
        ++first;
    if (numberAt(amount, first).runsOn)
        return out;
    // A range is worth its larger end ("2 to 3", "2-3", "1/2 to 1"), as a range reads:
    // never a mixed number of its two ends, nor the "to" of a word.
    if (const Range range = rangeAt(amount); range.found)
        return range.high.getDecimal() >= range.low.getDecimal() ? range.high : range.low;

    const std::string utf8 = amount.toStdString();
    std::unique_ptr<Node> root;
    try {
        p::memory_input in(utf8, "stored quantity");
        root = p::parse_tree::parse<stored_quantity, stored_selector>(in);
    } catch (const p::parse_error &) {
        root.reset();
    }
    // Any other text reads as nothing.
    if (!root || root->children.empty())
        return out;
    const Node *whole = nullptr;
    const Node *top = nullptr;
    const Node *bottom = nullptr;
    for (const auto &c : root->children) {
        if (c->is_type<sq_decimal>())
            return storedDecimal(text(*c));
        if (c->is_type<sq_whole>())
            whole = c.get();
        else if (c->is_type<sq_top>())
            top = c.get();
        else if (c->is_type<sq_bottom>())
            bottom = c.get();
    }
    const double wholeValue = storedNumber(whole);
    // A bottom that truncates to 0 ("1/0", "1/0.5") never becomes the denominator: the
    // whole part stands alone.
    const qint64 den = bottom ? AppCore::toInteger(storedNumber(bottom)) : 0;
    if (den == 0) {
        out.numerator = AppCore::toInteger(wholeValue);
        return out;
    }
    out.denominator = den;
    out.numerator = AppCore::toInteger(wholeValue * double(den) + storedNumber(top));
    return out;
}

// ---- The words that link an amount to its name -------------------------------------------

namespace {
// "2 cups of flour", "200 g de farine", "1 cucchiaio di olio", "2 el van de bloem",
// "1 c. à soupe d'huile": the word between an amount or its unit and the name, which
// belongs to neither.
struct link_name
    : p::sor<TAO_PEGTL_ISTRING("of"), TAO_PEGTL_ISTRING("de"), TAO_PEGTL_ISTRING("di"), TAO_PEGTL_ISTRING("van")> {};
struct link_word : whole_word<link_name> {};
struct link_elided : p::seq<p::one<'d', 'D'>, p::sor<p::one<'\''>, p::utf8::one<0x2019>>> {};
// A link before a name: the word with the blanks after it, or the elided "d'" run into
// the name or apart from it.
struct link_before_name
    : p::seq<p::sor<p::seq<link_word, p::plus<p::one<' '>>>, p::seq<link_elided, p::star<p::one<' '>>>>, p::at<letter>> {};
// The words that link a part of a thing to what is counted: "juice of" 2 lemons, "Saft
// von" 1 Zitrone, "leaves from" 1 sprig, "zeste d'" 1 citron.
struct part_link : p::sor<link_word, whole_word<p::sor<TAO_PEGTL_ISTRING("von"), TAO_PEGTL_ISTRING("av"),
                                                            TAO_PEGTL_ISTRING("from")>>> {};
} // namespace

bool AmountGrammar::isLinkWord(const QString &word)
{
    return lengthAt<p::seq<link_word, p::eof>>(word.toStdString(), 0) >= 0;
}

qsizetype AmountGrammar::linkBeforeName(const QString &words)
{
    const std::string utf8 = words.left(64).toStdString();
    const std::ptrdiff_t length = lengthAt<link_before_name>(utf8, 0);
    return length <= 0 ? 0 : utf16Length(utf8, length);
}

bool AmountGrammar::isPartLink(const QString &word)
{
    return lengthAt<p::seq<part_link, p::eof>>(word.toStdString(), 0) >= 0;
}

namespace {
struct name_and_makings : p::seq<name_before_colon, colon_after_name, rest_of_line> {};

// Where Rule first reads in a text, -1 where it reads nowhere.
template <typename Rule>
qsizetype firstAt(const QString &text)
{
    const std::string utf8 = text.toStdString();
    const std::ptrdiff_t before = lengthAt<up_to<Rule>>(utf8, 0);
    return before < 0 ? -1 : utf16Length(utf8, before);
}

// The text from a byte on, a line feed that ends it left out.
QString withinLine(const std::string &utf8, std::ptrdiff_t from)
{
    QString rest = QString::fromUtf8(utf8.data() + from, qsizetype(utf8.size()) - from);
    if (rest.endsWith(QLatin1Char('\n')))
        rest.chop(1);
    return rest;
}
} // namespace

qsizetype AmountGrammar::mixedWithAt(const QString &name)
{
    return firstAt<mixed_with>(name);
}

qsizetype AmountGrammar::cutFromAt(const QString &name)
{
    return firstAt<cut_from>(name);
}

bool AmountGrammar::beginsWithPurpose(const QString &words)
{
    return lengthAt<purpose_word>(words.toStdString(), 0) >= 0;
}

bool AmountGrammar::beginsWithPurposeOrOptional(const QString &words)
{
    return lengthAt<purpose_or_optional>(words.toStdString(), 0) >= 0;
}

AmountGrammar::NameAndMakings AmountGrammar::nameAndMakings(const QString &line)
{
    NameAndMakings out;
    const std::string utf8 = line.toStdString();
    if (lengthAt<name_and_makings>(utf8, 0) < 0)
        return out;
    out.found = true;
    out.name = QString::fromUtf8(utf8.data(), qsizetype(lengthAt<name_before_colon>(utf8, 0)));
    out.makings = withinLine(utf8, lengthAt<p::seq<name_before_colon, colon_after_name>>(utf8, 0));
    return out;
}

bool AmountGrammar::holdsMadeOfWord(const QString &text)
{
    return lengthAt<holds_ascii_word<made_of_word>>(text.toStdString(), 0) >= 0;
}

qsizetype AmountGrammar::alternativeLeadLength(const QString &words)
{
    const std::string utf8 = words.toStdString();
    const std::ptrdiff_t length = lengthAt<alternative_lead>(utf8, 0);
    return length <= 0 ? 0 : utf16Length(utf8, length);
}

AmountGrammar::JoinedName AmountGrammar::joinedNameAfter(const QString &text)
{
    JoinedName out;
    const std::string utf8 = text.toStdString();
    const std::ptrdiff_t joined = lengthAt<joining_word_between>(utf8, 0);
    if (joined < 0)
        return out;
    const std::ptrdiff_t rest = joined + lengthAt<p::plus<p::one<' '>>>(utf8, static_cast<std::size_t>(joined));
    if (lengthAt<words_after_join>(utf8, static_cast<std::size_t>(rest)) < 0)
        return out;
    const std::ptrdiff_t blanks = lengthAt<p::plus<p::one<' '>>>(utf8, 0);
    out.found = true;
    out.join = QString::fromUtf8(utf8.data() + blanks, qsizetype(joined - blanks));
    out.rest = withinLine(utf8, rest);
    return out;
}

bool AmountGrammar::isForeignParticiple(const QString &word)
{
    return lengthAt<foreign_participle>(word.toStdString(), 0) >= 0;
}

bool AmountGrammar::isAmountLead(const QString &words)
{
    static const QSet<QString> leads = {
        // English
        QStringLiteral("about"), QStringLiteral("approx"), QStringLiteral("approx."), QStringLiteral("approximately"),
        QStringLiteral("around"), QStringLiteral("roughly"), QStringLiteral("ca"), QStringLiteral("ca."),
        QStringLiteral("circa"), QStringLiteral("c."), QStringLiteral("some"), QStringLiteral("up"),
        QStringLiteral("to"), QStringLiteral("at"), QStringLiteral("least"), QStringLiteral("most"),
        QStringLiteral("almost"), QStringLiteral("nearly"), QStringLiteral("scant"), QStringLiteral("heaping"),
        QStringLiteral("heaped"), QStringLiteral("generous"), QStringLiteral("good"), QStringLiteral("a"),
        QStringLiteral("just"), QStringLiteral("over"), QStringLiteral("under"),
        // German, French, Dutch, Scandinavian, Spanish, Italian
        QStringLiteral("etwa"), QStringLiteral("ungefähr"), QStringLiteral("gut"), QStringLiteral("knapp"),
        QStringLiteral("environ"), QStringLiteral("env."), QStringLiteral("ongeveer"), QStringLiteral("ong."),
        QStringLiteral("plm."), QStringLiteral("plm"),
        QStringLiteral("cirka"), QStringLiteral("ungefär"), QStringLiteral("omkring"), QStringLiteral("omtrent"),
        QStringLiteral("unos"), QStringLiteral("unas"), QStringLiteral("aprox."), QStringLiteral("aproximadamente"),
        // The signs for "about" ("~4", "~ 4", "≈ 200 g")
        QStringLiteral("~"), QStringLiteral("\u2248")};
    const QStringList list = words.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (list.isEmpty())
        return true;
    // A part of what is counted ("juice of 2 lemons", "Saft von 1 Zitrone", "leaves from
    // 1 sprig"); one cut from it is a name and its preparation ("Kernels cut from 3 ears
    // of corn").
    if (isPartLink(list.constLast()))
        return list.size() < 2 || list.at(list.size() - 2).toCaseFolded() != QStringLiteral("cut");
    return std::all_of(list.cbegin(), list.cend(), [](const QString &w) { return leads.contains(w.toCaseFolded()); });
}

// ---- A half that begins a line -----------------------------------------------------------

namespace {
// The words after "half" that make it the first word of a name, a comma after them or
// not: "half and half", "half or", "half of", "half n half", "half fat", "half & half".
struct half_name_next
    : p::seq<p::sor<TAO_PEGTL_ISTRING("and"), TAO_PEGTL_ISTRING("or"), TAO_PEGTL_ISTRING("of"), TAO_PEGTL_ISTRING("n"),
                    TAO_PEGTL_ISTRING("fat"), p::one<'&'>>,
             p::opt<p::one<','>>, p::sor<p::one<' '>, p::eof>> {};
// "Half a" lemon, "half an" onion, "half" tsp soda: the half, the blanks after it, and
// a word or a number of what it halves next. "Half-and-half" runs on into its dash.
struct leading_half
    : p::seq<p::at<TAO_PEGTL_ISTRING("half")>, n_half, p::plus<p::one<' '>>, p::not_at<half_name_next>,
             p::at<p::sor<letter, p::digit>>> {};
} // namespace

qsizetype AmountGrammar::leadingHalfEnd(const QString &line)
{
    const std::string utf8 = line.toStdString();
    const std::ptrdiff_t length = lengthAt<leading_half>(utf8, 0);
    return length <= 0 ? 0 : utf16Length(utf8, length);
}

// ---- A size that leads a line ------------------------------------------------------------

namespace {
// "A " or "an " before the size of the one thing a line names ("A 10-pound bass").
struct size_article : p::seq<p::sor<TAO_PEGTL_ISTRING("an"), TAO_PEGTL_ISTRING("a")>, p::one<' '>, p::at<p::any>> {};
// The units a thing is weighed in: what "a 10-pound bass" weighs is its amount, where a
// length or a count of ribs sizes one piece.
struct weight_name
    : p::sor<TAO_PEGTL_ISTRING("pounds"), TAO_PEGTL_ISTRING("pound"), TAO_PEGTL_ISTRING("lbs"), TAO_PEGTL_ISTRING("lb"),
             TAO_PEGTL_ISTRING("ounces"), TAO_PEGTL_ISTRING("ounce"), TAO_PEGTL_ISTRING("oz"),
             TAO_PEGTL_ISTRING("kilograms"), TAO_PEGTL_ISTRING("kilogram"), TAO_PEGTL_ISTRING("kilos"),
             TAO_PEGTL_ISTRING("kilo"), TAO_PEGTL_ISTRING("kg"), TAO_PEGTL_ISTRING("grams"), TAO_PEGTL_ISTRING("gram"),
             TAO_PEGTL_ISTRING("g")> {};
} // namespace

bool AmountGrammar::isWeightUnit(const QString &word)
{
    return lengthAt<p::seq<weight_name, p::eof>>(word.toStdString(), 0) >= 0;
}

AmountGrammar::LeadingSize AmountGrammar::leadingSize(const QString &line, const UnitLookup &known)
{
    LeadingSize out;
    const std::string utf8 = line.left(8).toStdString();
    const std::ptrdiff_t article = lengthAt<size_article>(utf8, 0);
    const qsizetype from = article > 0 ? utf16Length(utf8, article) : 0;
    const QString sized = line.mid(from);
    if (sized.isEmpty() || !sized.at(0).isDigit())
        return out;
    StructuredAmount read = leadingSizeRange(sized, known);
    // One size is read as the word it is, a comma after it or not ("A 3-lb, ready-to-cook
    // chicken").
    if (!read.hasNumber()) {
        qsizetype wordEnd = 0;
        while (wordEnd < sized.size() && sized.at(wordEnd) != QLatin1Char(' ') && sized.at(wordEnd) != QLatin1Char(','))
            ++wordEnd;
        read = readLine(sized.left(wordEnd), known);
        if (!read.countOfSize || read.end != wordEnd)
            return out;
    }
    if (read.asWritten || !read.before.isEmpty() || read.end <= 0 || read.end > sized.size())
        return out;
    if (read.end < sized.size() && sized.at(read.end) != QLatin1Char(' ') && sized.at(read.end) != QLatin1Char(',')
        && sized.at(read.end) != QLatin1Char('-'))
        return out;
    out.found = true;
    out.from = from;
    out.size = read;
    return out;
}

// ---- A count in a word after the words before an amount -----------------------------------

namespace {
// "A" or "an" and one blank before a word (the article that counts one: "A bunch of
// parsley", "an onion").
struct article_before_word : p::seq<p::sor<TAO_PEGTL_ISTRING("an"), TAO_PEGTL_ISTRING("a")>, p::one<' '>, p::at<letter>> {};

// Whether a word is a size written as a fraction and joined to its word by a dash
// ("1/2-inch-thick", "3/4-inch"): a whole number before it would make a mixed number.
bool isFractionSizeWord(const QString &word)
{
    const StructuredAmount read = AmountGrammar::read(word);
    if (read.terms.isEmpty() || !read.before.isEmpty())
        return false;
    const QString typed = read.countOfSize && !read.countWritten ? read.size.typed : read.terms.first().typed;
    return typed.contains(QLatin1Char('/')) && !typed.contains(QLatin1Char('-')) && !typed.contains(QLatin1Char(' '))
        && word.startsWith(typed) && word.size() > typed.size() + 1 && word.at(typed.size()) == QLatin1Char('-')
        && word.at(typed.size() + 1).isLetter();
}
} // namespace

namespace {
struct amount_start
    : p::sor<p::digit, vulgar,
             p::seq<p::one<'a', 'A'>, p::opt<p::one<'n', 'N'>>, p::plus<p::one<' '>>, p::at<letter>>> {};
} // namespace

bool AmountGrammar::beginsAsAmount(const QString &text)
{
    return lengthAt<amount_start>(text.toStdString(), 0) > 0;
}

namespace {
// The blanks after a word before the amount, and something after them that is no blank.
struct lw_blanks : p::seq<p::plus<p::one<' '>>, p::at<p::not_one<' ', '\t', '\n', '\v', '\f', '\r'>>> {};
struct lw_or : TAO_PEGTL_ISTRING("or") {};
struct lw_optional
    : p::sor<p::seq<TAO_PEGTL_ISTRING("optional"), p::star<p::one<' '>>, p::one<':'>>,
             p::seq<p::one<'('>, TAO_PEGTL_ISTRING("optional"), p::one<')'>>> {};
// The "-ed" that ends a participle, the word's last letters.
struct lw_ed : p::seq<TAO_PEGTL_ISTRING("ed"), p::not_at<letter>> {};
// Words whose "-ed" is no ending of a participle: "seed", "need", "shred".
struct lw_no_participle
    : p::seq<p::sor<TAO_PEGTL_ISTRING("shred"), TAO_PEGTL_ISTRING("seed"), TAO_PEGTL_ISTRING("need")>, lw_ed> {};
struct lw_participle
    : p::seq<p::rep_min<3, p::not_at<lw_no_participle>, p::not_at<lw_ed>, letter>, p::not_at<lw_no_participle>, lw_ed> {};
struct lw_ly_word : p::seq<p::plus<p::not_at<TAO_PEGTL_ISTRING("ly"), p::one<' '>>, letter>, TAO_PEGTL_ISTRING("ly"), p::one<' '>> {};
struct lw_how : p::seq<p::opt<lw_ly_word>, lw_participle> {};
} // namespace

AmountGrammar::LeadingWord AmountGrammar::leadingWord(const QString &line)
{
    using Kind = LeadingWord::Kind;
    const std::string utf8 = line.toStdString();
    LeadingWord out;
    std::ptrdiff_t word = -1;
    if ((word = lengthAt<p::seq<lw_or, p::at<lw_blanks>>>(utf8, 0)) > 0)
        out.kind = Kind::Or;
    else if ((word = lengthAt<p::seq<lw_optional, p::at<lw_blanks>>>(utf8, 0)) > 0)
        out.kind = Kind::Optional;
    else if ((word = lengthAt<p::seq<lw_how, p::at<lw_blanks>>>(utf8, 0)) > 0)
        out.kind = Kind::How;
    else
        return out;
    const std::ptrdiff_t blanks = lengthAt<p::plus<p::one<' '>>>(utf8, static_cast<std::size_t>(word));
    out.words = line.left(utf16Length(utf8, word));
    out.end = utf16Length(utf8, word + blanks);
    return out;
}

qsizetype AmountGrammar::articleEnd(const QString &line)
{
    const std::string utf8 = line.left(8).toStdString();
    const std::ptrdiff_t length = lengthAt<article_before_word>(utf8, 0);
    return length <= 0 ? 0 : utf16Length(utf8, length);
}

AmountGrammar::CountWord AmountGrammar::countWordAfterLead(const QString &line)
{
    CountWord out;
    const QStringList words = line.split(QLatin1Char(' '));
    for (int i = 0; i + 1 < words.size() && i < 6; ++i) {
        const qint64 count = AmountWords::countOf(words.at(i));
        if (count <= 0)
            continue;
        if (!isAmountLead(words.mid(0, i).join(QLatin1Char(' '))))
            break;
        const QString &next = words.at(i + 1);
        out.word = i;
        out.count = count;
        out.beforeSize = isFractionSizeWord(next);
        // One that stands first is read where counts are, but before such a size.
        out.found = out.beforeSize || (i > 0 && !next.isEmpty() && (next.front().isLetter() || next.front().isDigit()));
        break;
    }
    return out;
}

// ---- The words between two amounts of a sum or a choice ------------------------------------

namespace {
// White space in any script, as QChar classes it.
struct space_char : character_where<isSpaceCharacter> {};
// "1 000 000 grams or 12 tablespoons", "2 cups plus 2 tablespoons", "50 g + 2 tbsp": the
// word that joins two amounts, white space on either side.
struct amounts_join : p::seq<p::sor<TAO_PEGTL_ISTRING("plus"), TAO_PEGTL_ISTRING("or"), p::one<'+'>>, p::at<space_char>> {};
} // namespace

QList<AmountGrammar::Span> AmountGrammar::joinsBetweenAmounts(const QString &text)
{
    QList<Span> joins;
    for (qsizetype at = 1; at < text.size(); ++at) {
        if (!text.at(at - 1).isSpace())
            continue;
        const std::string utf8 = text.mid(at, 8).toStdString();
        if (const std::ptrdiff_t length = lengthAt<amounts_join>(utf8, 0); length > 0) {
            joins.append({at, at + utf16Length(utf8, length)});
            at = joins.constLast().end;
        }
    }
    return joins;
}

// ---- Units of length --------------------------------------------------------------------

bool AmountGrammar::isMeasureOfSize(const QString &word)
{
    return ::isMeasureOfSize(word);
}

bool AmountGrammar::isLengthUnit(const QString &word)
{
    return lengthAt<p::seq<length_word, p::eof>>(word.toStdString(), 0) >= 0;
}

// ---- The quantity an amount begins with ------------------------------------------------
//
// Read on the text as typed, so that the words around the numbers come back exactly as
// typed: each number is the number token of AmountNumber (the one scanner of numbers the
// fraction, the Serves field and the stored book read with), which these productions
// join into a quantity.

namespace {

// The text being read, and where each of its UTF-8 bytes stands in it (UTF-16), for the
// tokens that read it through AmountNumber.
struct QuantityText
{
    const QString *text = nullptr;
    const char *base = nullptr;
    std::vector<qsizetype> u16;     // by byte; -1 inside a character
    std::vector<std::size_t> bytes; // by UTF-16 index
    QString lowPlain;               // the first number as the fraction reads it
};
thread_local QuantityText *tQuantity = nullptr;

// The number token at the input, a sign allowed for the first number only. The first
// records how it reads, which the bar after it asks.
template <bool First>
struct q_number_token
{
    using rule_t = q_number_token;
    using subs_t = p::empty_list;
    template <p::apply_mode, p::rewind_mode, template <typename...> class, template <typename...> class,
              typename In, typename... S>
    static bool match(In &in, S &&...)
    {
        const std::size_t byte = std::size_t(in.current() - tQuantity->base);
        const qsizetype from = tQuantity->u16[byte];
        if (from < 0)
            return false;
        const AmountNumber number = AmountNumber::at(*tQuantity->text, from, First);
        if (!number.found(from))
            return false;
        if (First)
            tQuantity->lowPlain = number.plain;
        in.bump(tQuantity->bytes[std::size_t(number.end)] - byte);
        return true;
    }
};
struct q_low : q_number_token<true> {};
struct q_high : q_number_token<false> {};
struct q_term_number : q_number_token<false> {};
struct q_any_number : q_number_token<false> {};

// The first number holds no bar ("10" of "10/12"): a bar run into it is a choice's.
struct q_low_has_no_bar
{
    using rule_t = q_low_has_no_bar;
    using subs_t = p::empty_list;
    template <p::apply_mode, p::rewind_mode, template <typename...> class, template <typename...> class,
              typename In, typename... S>
    static bool match(In &, S &&...)
    {
        return !tQuantity->lowPlain.contains(QLatin1Char('/'));
    }
};

// The word of a unit that stands inside an amount, between a number and the next term
// ("ml" of "5 ml / 1", "cups" of "1-1/2 cups plus 3"), a point after it ("oz."), before a
// blank, a bar or the end ("1 cup/240"). With a dictionary of units it is one of them,
// so that "2 eggs + 3" keeps its eggs as a name.
struct q_unit_word
{
    using rule_t = q_unit_word;
    using subs_t = p::empty_list;
    template <p::apply_mode, p::rewind_mode, template <typename...> class, template <typename...> class,
              typename In, typename... S>
    static bool match(In &in, S &&...)
    {
        const QString &s = *tQuantity->text;
        const std::size_t byte = std::size_t(in.current() - tQuantity->base);
        const qsizetype from = tQuantity->u16[byte];
        if (from < 0)
            return false;
        const qsizetype n = s.size();
        qsizetype j = from;
        while (j < n && s.at(j).isLetter())
            ++j;
        if (j == from)
            return false;
        const QString word = s.mid(from, j - from);
        if (j < n && s.at(j) == QLatin1Char('.'))
            ++j;
        if (j < n && !AmountNumber::isBlank(s.at(j)) && !AmountNumber::isSlash(s.at(j)))
            return false;
        if (!measurementClass::mayNameUnit(word))
            return false;
        const std::shared_ptr<measurementClass> &units = globals::theMeasurements;
        if (units && units->measurementCount() > 0 && units->contains(word) < 0
            && units->contains(s.mid(from, j - from)) < 0)
            return false;
        in.bump(tQuantity->bytes[std::size_t(j)] - byte);
        return true;
    }
};

// The blanks between the words and numbers of an amount: the plain blank and the
// no-break, figure, thin and narrow no-break spaces of pasted and typeset text.
struct q_blank : p::sor<p::one<' '>, group_blank> {};
struct q_gap : p::star<q_blank> {};
struct q_gap1 : p::plus<q_blank> {};
// "~" and "≈", which cooks write for "about", run into the number after it.
struct q_about_sign : p::sor<p::one<'~'>, p::utf8::one<0x2248>> {};

// The words before the number: each word up to the first that begins with one.
struct q_lead_word
    : p::seq<q_gap, p::not_at<q_low>, p::sor<p::seq<q_about_sign, p::at<p::digit>>,
                                             p::plus<p::not_at<q_blank>, p::utf8::any>>> {};
struct q_before : p::seq<p::star<q_lead_word>, q_gap> {};

// A number joined to a word by a dash ("1-inch", "28-oz") tells a size.
struct q_size_follows : p::seq<dash, letter> {};

// What joins a range's ends or two choices. A bar makes a choice where it makes no
// fraction: blanks before it or after it, or a first number that holds no bar ("250/500",
// "10 / 12"; "1/2" is a fraction). "à" is the French range, written back as typed.
struct q_join_dash : p::seq<q_gap, dash> {};
struct q_join_bar
    : p::sor<p::seq<q_gap1, slash>, p::seq<slash, p::at<q_blank>>, p::seq<q_low_has_no_bar, slash>> {};
struct q_join_to : p::seq<q_gap, TAO_PEGTL_ISTRING("to")> {};
struct q_join_a : p::seq<q_gap1, p::utf8::one<U'\u00E0', U'\u00C0'>, p::at<q_blank>> {};
struct q_join_or : p::seq<q_gap, TAO_PEGTL_ISTRING("or")> {};
struct q_range : p::seq<p::sor<q_join_dash, q_join_bar, q_join_to, q_join_a, q_join_or>, q_gap, q_high> {};
// A far end that is a size leaves the amount no quantity ("1 to 2-inch").
struct q_range_or_none : p::sor<p::seq<q_range, p::not_at<q_size_follows>>, p::not_at<q_range>> {};

// The further terms: of a sum ("2/3 + 1/4", "50 +150", "1 cup plus 2"), and after the
// word of a unit a second measure ("5 ml / 1") or a term joined by "and".
struct q_plus : p::sor<p::one<'+'>, p::seq<TAO_PEGTL_ISTRING("plus"), p::at<q_blank>>> {};
struct q_after_unit_join : p::sor<q_plus, slash, p::seq<TAO_PEGTL_ISTRING("and"), p::at<q_blank>>> {};
struct q_between : p::sor<p::seq<q_gap1, q_unit_word, q_gap, q_after_unit_join>, p::seq<q_gap, q_plus>> {};
struct q_term : p::seq<q_between, q_gap, q_term_number, p::not_at<q_size_follows>> {};

struct q_quantity : p::seq<q_before, q_low, p::not_at<q_size_follows>, q_range_or_none, p::star<q_term>> {};

// A third number after another bar ("1 / 2 / 3 cups"): the bars tell nothing.
struct q_bar_number : p::seq<q_gap, slash, q_gap, q_any_number> {};

// Letters run on from a number into a digit again ("1e3", "2b4"): the number goes on past
// its digits in a form no cook measures by. "2x400" is a count joined to a size.
struct q_runs_on : p::seq<p::not_at<times_sign, p::digit>, p::plus<letter>, p::digit> {};

template <typename Rule>
using quantity_selector
    = p::parse_tree::selector<Rule, p::parse_tree::store_content::on<q_before, q_low, q_join_dash, q_join_bar, q_join_to,
                                                                     q_join_a, q_join_or, q_high,
                                                                     q_term_number>>;

// Whether the words after a quantity hold a number that is neither part of a size nor of
// a word: a number in brackets ("(28 oz)"), joined to a letter ("28oz", "x2"), joined to
// a word by a dash ("8-oz") or after a times sign ("x 400 g") is a size; any other
// ("plus 2 tablespoons", "1 1/2" after "1") is a second quantity no production places.
bool holdsLooseNumber(const QString &words)
{
    const qsizetype n = words.size();
    int depth = 0;
    const auto isTimes = [](QChar c) {
        return c == QLatin1Char('x') || c == QLatin1Char('X') || c.unicode() == 0x00D7;
    };
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = words.at(i);
        if (c == QLatin1Char('(') || c == QLatin1Char('[')) {
            ++depth;
            continue;
        }
        if (c == QLatin1Char(')') || c == QLatin1Char(']')) {
            depth = std::max(0, depth - 1);
            continue;
        }
        if (depth > 0)
            continue;
        const AmountNumber number = AmountNumber::at(words, i, false);
        if (!number.found(i))
            continue;
        const qsizetype end = number.end;
        const bool joinedBefore = i > 0 && (words.at(i - 1).isLetter() || words.at(i - 1) == QLatin1Char('#'));
        const bool joinedAfter = end < n
            && (words.at(end).isLetter() || words.at(end) == QLatin1Char('%')
                || (end + 1 < n && AmountNumber::isDash(words.at(end)) && words.at(end + 1).isLetter()));
        qsizetype sign = i;
        while (sign > 0 && words.at(sign - 1) == QLatin1Char(' '))
            --sign;
        const bool afterTimes = sign < i && sign > 0 && isTimes(words.at(sign - 1))
            && (sign == 1 || words.at(sign - 2) == QLatin1Char(' '));
        if (!joinedBefore && !joinedAfter && !afterTimes)
            return true;
        i = end - 1;
    }
    return false;
}

} // namespace

AmountGrammar::Quantity AmountGrammar::quantityOf(const QString &amount)
{
    Quantity parts;
    const std::string utf8 = amount.toStdString();
    QuantityText context;
    context.text = &amount;
    context.base = utf8.data();
    context.u16.assign(utf8.size() + 1, -1);
    context.bytes.assign(std::size_t(amount.size()) + 1, 0);
    std::size_t byte = 0;
    for (qsizetype i = 0; i < amount.size(); ++i) {
        context.u16[byte] = i;
        context.bytes[std::size_t(i)] = byte;
        const char16_t c = amount.at(i).unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < amount.size() && amount.at(i + 1).isLowSurrogate()) {
            context.bytes[std::size_t(i + 1)] = byte;
            ++i;
            byte += 4;
        } else {
            byte += c < 0x80 ? 1 : c < 0x800 ? 2 : 3;
        }
    }
    context.u16[byte] = amount.size();
    context.bytes[std::size_t(amount.size())] = byte;

    QuantityText *saved = tQuantity;
    tQuantity = &context;
    std::unique_ptr<Node> root;
    try {
        p::memory_input in(utf8, "quantity");
        root = p::parse_tree::parse<q_quantity, quantity_selector>(in);
    } catch (const p::parse_error &) {
        root.reset();
    }
    const auto at = [&context](std::size_t b) { return context.u16[b]; };
    const auto number = [&amount, &at](const Node &n, bool first) {
        return AmountNumber::at(amount, at(n.begin().byte), first);
    };
    const auto textOf = [&amount, &at](std::size_t from, std::size_t to) {
        return amount.mid(at(from), at(to) - at(from));
    };
    if (!root) {
        tQuantity = saved;
        return parts;
    }

    qsizetype rest = 0;
    bool measurable = true;
    bool chained = false;
    AmountNumber low;
    for (const auto &c : root->children) {
        const Node &n = *c;
        if (n.is_type<q_before>()) {
            parts.before = textOf(n.begin().byte, n.end().byte);
        } else if (n.is_type<q_low>()) {
            low = number(n, true);
            parts.low = textOf(n.begin().byte, n.end().byte);
            parts.lowNumber = low.plain;
            parts.decimalComma = low.decimalComma;
            parts.blankThousands = low.blankThousands;
            parts.decimalPlaces = AmountNumber::decimalPlaces(low.plain);
            measurable = low.measurable() && lengthAt<q_runs_on>(utf8, n.end().byte) < 0;
            rest = low.end;
        } else if (n.is_type<q_join_dash>() || n.is_type<q_join_to>()) {
            parts.join = QuantityJoin::To;
        } else if (n.is_type<q_join_or>()) {
            parts.join = QuantityJoin::Or;
        } else if (n.is_type<q_join_bar>()) {
            parts.join = QuantityJoin::Choice;
        } else if (n.is_type<q_join_a>()) {
            parts.join = QuantityJoin::AsTyped;
            const qsizetype a = at(n.end().byte) - 1;
            parts.joinTyped = amount.mid(a - 1, 3);
        } else if (n.is_type<q_high>()) {
            const AmountNumber high = number(n, false);
            parts.high = textOf(n.begin().byte, n.end().byte);
            parts.highNumber = high.plain;
            parts.decimalComma = parts.decimalComma || high.decimalComma;
            parts.blankThousands = parts.blankThousands || high.blankThousands;
            parts.decimalPlaces = std::max(parts.decimalPlaces, AmountNumber::decimalPlaces(high.plain));
            measurable = measurable && high.measurable();
            rest = high.end;
            if (lengthAt<q_bar_number>(utf8, n.end().byte) > 0)
                chained = true;
            // Three numbers parted by bars alike ("1 / 2 / 3": a half or three, or one,
            // two or three?) tell no choice either.
            if (parts.join == QuantityJoin::Choice && low.fractionFrom < 0 && parts.lowNumber.contains(QLatin1Char('/'))
                && parts.low.contains(QLatin1Char(' ')))
                chained = true;
        } else if (n.is_type<q_term_number>()) {
            const AmountNumber term = number(n, false);
            const qsizetype f = at(n.begin().byte);
            parts.terms.append({amount.mid(rest, f - rest), amount.mid(f, term.end - f), term.plain});
            parts.decimalComma = parts.decimalComma || term.decimalComma;
            parts.blankThousands = parts.blankThousands || term.blankThousands;
            parts.decimalPlaces = std::max(parts.decimalPlaces, AmountNumber::decimalPlaces(term.plain));
            measurable = measurable && term.measurable() && lengthAt<q_runs_on>(utf8, n.end().byte) < 0;
            rest = term.end;
        }
    }
    tQuantity = saved;
    parts.after = amount.mid(rest);
    parts.placed = !chained && measurable && lengthAt<q_runs_on>(utf8, context.bytes[std::size_t(rest)]) < 0
        && !holdsLooseNumber(parts.after);
    return parts;
}

// ---- Words in place of an amount ---------------------------------------------------------

namespace {
struct tp_a_grave : p::utf8::one<U'\u00E0', U'\u00C0'> {};
struct tp_e_acute : p::utf8::one<U'\u00E9', U'\u00C9'> {};
struct tp_i_acute : p::utf8::one<U'\u00ED', U'\u00CD'> {};
struct tp_gout : p::seq<TAO_PEGTL_ISTRING("go"), p::utf8::one<U'\u00FB', U'\u00DB'>, TAO_PEGTL_ISTRING("t")> {};
struct tp_q_b : p::seq<p::one<'q', 'Q'>, p::opt<p::one<'.'>>, p::opt<p::one<' '>>, p::one<'b', 'B'>, p::opt<p::one<'.'>>> {};
// The amount left to the cook. No phrase begins another, so the first that matches is
// the one meant.
struct taste_phrase
    : p::sor<TAO_PEGTL_ISTRING("to taste"), tp_q_b,
             p::seq<TAO_PEGTL_ISTRING("nach "), p::sor<TAO_PEGTL_ISTRING("Geschmack"), TAO_PEGTL_ISTRING("Belieben")>>,
             p::seq<tp_a_grave, TAO_PEGTL_ISTRING(" volont"), tp_e_acute>, p::seq<TAO_PEGTL_ISTRING("au "), tp_gout>,
             p::seq<TAO_PEGTL_ISTRING("selon "), p::opt<TAO_PEGTL_ISTRING("votre ")>, tp_gout>,
             TAO_PEGTL_ISTRING("al gusto"), TAO_PEGTL_ISTRING("a gusto"), TAO_PEGTL_ISTRING("a gosto"),
             TAO_PEGTL_ISTRING("naar smaak"), TAO_PEGTL_ISTRING("efter smak"), TAO_PEGTL_ISTRING("etter smak"),
             TAO_PEGTL_ISTRING("as needed"), p::seq<tp_i_acute, TAO_PEGTL_ISTRING("zl"), tp_e_acute, TAO_PEGTL_ISTRING("s szerint")>> {};
// What the thing is for, which leaves its amount to the cook too.
struct purpose_phrase
    : p::sor<p::seq<TAO_PEGTL_ISTRING("for "),
                    p::sor<TAO_PEGTL_ISTRING("serving"), TAO_PEGTL_ISTRING("garnish"), TAO_PEGTL_ISTRING("decoration")>>,
             p::seq<TAO_PEGTL_ISTRING("to "), p::sor<TAO_PEGTL_ISTRING("serve"), TAO_PEGTL_ISTRING("garnish")>>,
             p::seq<TAO_PEGTL_ISTRING("zum "), p::sor<TAO_PEGTL_ISTRING("Bestreuen"), TAO_PEGTL_ISTRING("Garnieren"),
                                                      TAO_PEGTL_ISTRING("Servieren")>>,
             p::seq<TAO_PEGTL_ISTRING("pour "),
                    p::sor<TAO_PEGTL_ISTRING("servir"), p::seq<TAO_PEGTL_ISTRING("la d"), tp_e_acute, TAO_PEGTL_ISTRING("coration")>>>,
             p::seq<TAO_PEGTL_ISTRING("per "), p::sor<TAO_PEGTL_ISTRING("servire"), TAO_PEGTL_ISTRING("guarnire")>>,
             p::seq<TAO_PEGTL_ISTRING("para "), p::sor<TAO_PEGTL_ISTRING("servir"), TAO_PEGTL_ISTRING("decorar")>>> {};
struct taste_parting : p::plus<p::one<' ', ','>> {};
struct taste_at_end : p::seq<taste_parting, p::sor<p::seq<taste_phrase, p::eof>, p::seq<purpose_phrase, p::eof>>> {};
} // namespace

qsizetype AmountGrammar::tastePhraseLength(const QString &text)
{
    const std::string utf8 = text.toStdString();
    const std::ptrdiff_t length = lengthAt<taste_phrase>(utf8, 0);
    return length > 0 ? utf16Length(utf8, length) : 0;
}

qsizetype AmountGrammar::tastePhraseAtEnd(const QString &line, QString *phrase)
{
    const std::string utf8 = line.toStdString();
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        if (utf8[at] != ' ' && utf8[at] != ',')
            continue;
        if (lengthAt<taste_at_end>(utf8, at) < 0)
            continue;
        const qsizetype start = utf16Length(utf8, std::ptrdiff_t(at));
        if (phrase) {
            const std::ptrdiff_t parting = lengthAt<taste_parting>(utf8, at);
            *phrase = line.mid(utf16Length(utf8, std::ptrdiff_t(at) + parting));
        }
        return start;
    }
    return -1;
}

// ---- The marks and words around an amount that begins a line ------------------------------

qsizetype AmountGrammar::commaBeforeUnit(const QString &line, const UnitLookup &known)
{
    const qsizetype comma = line.indexOf(QStringLiteral(", "));
    if (comma <= 0 || !RecipeScaling::startsWithNumber(line))
        return -1;
    const QString before = line.left(comma);
    // The word after the comma, the marks it ends with left out ("cups;").
    QString next = line.mid(comma + 2).section(QLatin1Char(' '), 0, 0);
    while (!next.isEmpty() && !next.back().isLetter())
        next.chop(1);
    if (RecipeScaling::leadingAmount(before).end != before.size())
        return -1;
    const bool unit = known ? known(next) : isUnitWord(next);
    return unit || AmountWords::isAmountWord(next) ? comma : -1;
}

namespace {
// What parts the words at the end of a text: blanks, commas, semicolons.
struct end_parting : p::one<' ', '\t', '\n', '\v', '\f', '\r', ',', ';'> {};
// "or" in the languages of the dictionaries, a whole word.
struct end_or
    : p::sor<whole_word<TAO_PEGTL_ISTRING("or")>, whole_word<TAO_PEGTL_ISTRING("oder")>,
             whole_word<TAO_PEGTL_ISTRING("ou")>, whole_word<TAO_PEGTL_ISTRING("o")>,
             whole_word<TAO_PEGTL_ISTRING("of")>, whole_word<TAO_PEGTL_ISTRING("eller")>> {};
struct end_or_lead : p::plus<end_parting> {};
struct choice_join_end : p::seq<end_or_lead, p::opt<end_or>, p::star<end_parting>, p::eof> {};

struct weighing : p::seq<TAO_PEGTL_ISTRING("weighing"), p::plus<p::one<' '>>> {};

// The words of the units "c. à soupe", "colher (de chá)" and their kin stand for.
struct phrase_unit_word
    : p::seq<p::sor<TAO_PEGTL_ISTRING("tablespoon"), TAO_PEGTL_ISTRING("teaspoon")>, word_end> {};

// Whether the character that ends at byte `at` of the text is a letter; false at its start.
bool letterBefore(const std::string &utf8, std::size_t at)
{
    if (at == 0)
        return false;
    std::size_t from = at - 1;
    while (from > 0 && (static_cast<unsigned char>(utf8[from]) & 0xC0) == 0x80)
        --from;
    const QList<uint> code = QString::fromUtf8(utf8.data() + from, qsizetype(at - from)).toUcs4();
    return !code.isEmpty() && QChar::isLetter(char32_t(code.first()));
}
} // namespace

qsizetype AmountGrammar::choiceJoinAtEnd(const QString &text, QString *join)
{
    const std::string utf8 = text.toStdString();
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        if (lengthAt<end_parting>(utf8, at) < 0 || lengthAt<choice_join_end>(utf8, at) < 0)
            continue;
        if (join) {
            const std::size_t word = at + std::size_t(lengthAt<end_or_lead>(utf8, at));
            const std::ptrdiff_t length = std::max<std::ptrdiff_t>(lengthAt<end_or>(utf8, word), 0);
            *join = QString::fromUtf8(utf8.data() + word, length);
        }
        return utf16Length(utf8, std::ptrdiff_t(at));
    }
    return -1;
}

qsizetype AmountGrammar::weighingEnd(const QString &text)
{
    const std::string utf8 = text.toStdString();
    const std::ptrdiff_t length = lengthAt<weighing>(utf8, 0);
    return length > 0 ? utf16Length(utf8, length) : 0;
}

bool AmountGrammar::holdsPhraseUnitWord(const QString &text)
{
    const std::string utf8 = text.toStdString();
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        const char c = utf8[at];
        if (c != 't' && c != 'T')
            continue;
        if (!letterBefore(utf8, at) && lengthAt<phrase_unit_word>(utf8, at) >= 0)
            return true;
    }
    return false;
}

namespace {
// The marks and words that join, size or count an amount beyond one measure of one name.
struct beyond_one_measure
    : p::sor<p::one<',', ';', '/', '(', ')'>,
             ascii_whole_word<TAO_PEGTL_ISTRING("or")>, ascii_whole_word<TAO_PEGTL_ISTRING("and")>,
             ascii_whole_word<TAO_PEGTL_ISTRING("to")>, ascii_whole_word<TAO_PEGTL_ISTRING("x")>,
             ascii_whole_word<TAO_PEGTL_ISTRING("with")>, ascii_whole_word<TAO_PEGTL_ISTRING("about")>,
             ascii_whole_word<TAO_PEGTL_ISTRING("approximately")>, ascii_whole_word<TAO_PEGTL_ISTRING("weighing")>,
             ascii_whole_word<TAO_PEGTL_ISTRING("totaling")>, ascii_whole_word<TAO_PEGTL_ISTRING("totalling")>,
             ascii_whole_word<TAO_PEGTL_ISTRING("from")>, ascii_whole_word<TAO_PEGTL_ISTRING("of")>,
             ascii_whole_word<TAO_PEGTL_ISTRING("each")>, ascii_whole_word<TAO_PEGTL_ISTRING("plus")>,
             ascii_whole_word<TAO_PEGTL_ISTRING("in")>, ascii_whole_word<TAO_PEGTL_ISTRING("inch")>,
             ascii_whole_word<TAO_PEGTL_ISTRING("inches")>, ascii_whole_word<TAO_PEGTL_ISTRING("cm")>,
             ascii_whole_word<TAO_PEGTL_ISTRING("long")>, ascii_whole_word<TAO_PEGTL_ISTRING("thick")>> {};

bool isAsciiWordByte(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}
} // namespace

bool AmountGrammar::holdsMoreThanOneMeasure(const QString &text)
{
    const std::string utf8 = text.toStdString();
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        // A word begins where no letter or digit of ASCII stands before it.
        if (isAsciiWordByte(utf8[at]) && at > 0 && isAsciiWordByte(utf8[at - 1]))
            continue;
        if (lengthAt<beyond_one_measure>(utf8, at) >= 0)
            return true;
    }
    return false;
}

namespace {
// "(s)", "(es)", "(n)", "(en)", "(e)", "(er)", "(x)", "(i)": the plural of the word the
// bracket runs into, any letter case.
struct plural_mark
    : p::seq<p::one<'('>,
             p::sor<TAO_PEGTL_ISTRING("es"), TAO_PEGTL_ISTRING("en"), TAO_PEGTL_ISTRING("er"), TAO_PEGTL_ISTRING("s"),
                    TAO_PEGTL_ISTRING("n"), TAO_PEGTL_ISTRING("e"), TAO_PEGTL_ISTRING("x"), TAO_PEGTL_ISTRING("i")>,
             p::one<')'>> {};
} // namespace

QString AmountGrammar::withoutPluralMarks(const QString &text)
{
    if (!text.contains(QLatin1Char('(')))
        return text;
    const std::string utf8 = text.toStdString();
    std::string out;
    out.reserve(utf8.size());
    bool removed = false;
    for (std::size_t at = 0; at < utf8.size(); ++at) {
        if (utf8[at] == '(' && letterBefore(utf8, at)) {
            if (const std::ptrdiff_t length = lengthAt<plural_mark>(utf8, at); length > 0) {
                at += std::size_t(length) - 1;
                removed = true;
                continue;
            }
        }
        out += utf8[at];
    }
    // The text as it came where no mark stood in it, unchanged to the last character.
    return removed ? QString::fromStdString(out) : text;
}

namespace {
// A word of a pair of forms: anything but a blank or a bar.
struct form_word : p::plus<p::not_one<' ', '|'>> {};
struct form_bar : p::seq<p::star<p::one<' '>>, p::one<'|'>, p::star<p::one<' '>>> {};
// "cup | cups": two forms parted by a bar, the second ending at a blank or the end.
struct unit_forms : p::seq<form_word, form_bar, form_word, p::at<p::sor<p::one<' '>, p::eof>>> {};
} // namespace

QString AmountGrammar::withOneUnitForm(const QString &line, const UnitLookup &known)
{
    if (!line.contains(QLatin1Char('|')))
        return line;
    const std::string utf8 = line.toStdString();
    std::string out;
    std::size_t copied = 0; // what of the line is in `out`
    bool changed = false;
    std::size_t from = 0;
    while (from < utf8.size()) {
        // The first pair that begins a word at `from` or after.
        std::size_t at = from;
        std::ptrdiff_t length = -1;
        for (; at < utf8.size(); ++at) {
            if (at > 0 && utf8[at - 1] != ' ')
                continue;
            if ((length = lengthAt<unit_forms>(utf8, at)) >= 0)
                break;
        }
        if (length < 0)
            break;
        const std::size_t first = std::size_t(lengthAt<form_word>(utf8, at));
        const std::size_t second = at + first + std::size_t(lengthAt<form_bar>(utf8, at + first));
        const QString one = QString::fromUtf8(utf8.data() + at, qsizetype(first));
        const QString two = QString::fromUtf8(utf8.data() + second, qsizetype(at + std::size_t(length) - second));
        if (known && known(one) && known(two)) {
            out.append(utf8, copied, at + first - copied);
            copied = at + std::size_t(length);
            from = copied;
            changed = true;
        } else {
            from = at + first;
        }
    }
    if (!changed)
        return line;
    out.append(utf8, copied, std::string::npos);
    return QString::fromStdString(out);
}
