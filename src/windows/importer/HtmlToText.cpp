#include "HtmlToText.h"

#include "model/ControlCharacters.h"
#include "model/TextDecoding.h"

#include <QHash>
#include <QStringList>

#include <array>

namespace {

const QChar kLineEnd = QLatin1Char('\n');
const QChar kBlank = QLatin1Char(' ');

// The sections that go with their contents, in the order they are removed.
struct Section {
    const char *open;
    const char *close;
};
// What goes whole, with its contents; every tag left goes after them.
constexpr std::array<Section, 5> kSections = {{
    {"<head>", "</head>"},
    {"<!--", "-->"},
    {"<a href", "</a>"},
    {"<script", "</script>"},
    {"<noscript", "</noscript>"},
}};

// The named references every page may use, whatever else it uses, and what each gives:
// matched in any letter case, as pages have always written them.
struct Named {
    const char *name; // between "&" and ";"
    const char *text;
};
constexpr std::array<Named, 6> kNamed = {{
    {"copy", "(c)"},
    {"quot", "'"},
    {"amp", "&"},
    {"nbsp", " "},
    {"gt", ">"},
    {"lt", "<"},
}};

// The other named references that recipe pages use, matched in their letter case as a
// browser matches them ("&Eacute;" is not "&eacute;"). First the upper half of Latin-1,
// one name for each character from U+00A0 on: the accented letters, the common
// fractions, the degree, the currencies, French quotation marks and the common signs.
// ("&nbsp;" and "&copy;" are met in the table above first.)
constexpr std::array<const char *, 96> kLatin1Names = {
    "nbsp",   "iexcl",  "cent",   "pound",  "curren", "yen",    "brvbar", "sect",   "uml",    "copy",
    "ordf",   "laquo",  "not",    "shy",    "reg",    "macr",   "deg",    "plusmn", "sup2",   "sup3",
    "acute",  "micro",  "para",   "middot", "cedil",  "sup1",   "ordm",   "raquo",  "frac14", "frac12",
    "frac34", "iquest", "Agrave", "Aacute", "Acirc",  "Atilde", "Auml",   "Aring",  "AElig",  "Ccedil",
    "Egrave", "Eacute", "Ecirc",  "Euml",   "Igrave", "Iacute", "Icirc",  "Iuml",   "ETH",    "Ntilde",
    "Ograve", "Oacute", "Ocirc",  "Otilde", "Ouml",   "times",  "Oslash", "Ugrave", "Uacute", "Ucirc",
    "Uuml",   "Yacute", "THORN",  "szlig",  "agrave", "aacute", "acirc",  "atilde", "auml",   "aring",
    "aelig",  "ccedil", "egrave", "eacute", "ecirc",  "euml",   "igrave", "iacute", "icirc",  "iuml",
    "eth",    "ntilde", "ograve", "oacute", "ocirc",  "otilde", "ouml",   "divide", "oslash", "ugrave",
    "uacute", "ucirc",  "uuml",   "yacute", "thorn",  "yuml",
};
// Then the fractions, quotation marks, dashes, spaces, letters and signs beyond
// Latin-1. The wide spaces are blanks to a recipe's words.
struct NamedCode {
    const char *name;
    char32_t code;
};
constexpr std::array<NamedCode, 46> kMoreNames = {{
    {"frac13", 0x2153}, {"frac23", 0x2154}, {"frac15", 0x2155}, {"frac25", 0x2156}, {"frac35", 0x2157},
    {"frac45", 0x2158}, {"frac16", 0x2159}, {"frac56", 0x215A}, {"frac18", 0x215B}, {"frac38", 0x215C},
    {"frac58", 0x215D}, {"frac78", 0x215E}, {"frasl", 0x2044},  {"lsquo", 0x2018},  {"rsquo", 0x2019},
    {"sbquo", 0x201A},  {"ldquo", 0x201C},  {"rdquo", 0x201D},  {"bdquo", 0x201E},  {"lsaquo", 0x2039},
    {"rsaquo", 0x203A}, {"apos", 0x27},     {"prime", 0x2032},  {"Prime", 0x2033},  {"ndash", 0x2013},
    {"mdash", 0x2014},  {"minus", 0x2212},  {"hyphen", 0x2010}, {"ensp", 0x20},     {"emsp", 0x20},
    {"thinsp", 0x20},   {"hellip", 0x2026}, {"bull", 0x2022},   {"euro", 0x20AC},   {"trade", 0x2122},
    {"permil", 0x2030}, {"dagger", 0x2020}, {"Dagger", 0x2021}, {"larr", 0x2190},   {"rarr", 0x2192},
    {"OElig", 0x0152},  {"oelig", 0x0153},  {"Scaron", 0x0160}, {"scaron", 0x0161}, {"Yuml", 0x0178},
    {"fnof", 0x0192},
}};

// The text a numeric reference stands for, or an empty text when it names nothing we can
// show: no character at all, half of a surrogate pair, or a control character other than
// the tab and the line breaks.
QString characterFor(char32_t code)
{
    if (code == 0xA0)
        return QString(kBlank);
    if (code == 0x09)
        return QStringLiteral(" ");
    // The numbers 128 to 159 mean what the Windows Western code page has there, as
    // browsers read them (133 is an ellipsis, not NEL).
    if (code >= 0x80 && code <= 0x9F) {
        const QChar mapped = TextDecoding::windows1252(code);
        return mapped.isNull() ? QString() : QString(mapped);
    }
    if (code < 0x10000 && ControlCharacters::isLineBreak(QChar(char16_t(code))))
        return QString(kLineEnd);
    if (code < 0x20 || code == 0x7F || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return {};
    return QString::fromUcs4(&code, 1);
}

// Reads a numeric reference starting at text[at] == '&' and text[at + 1] == '#'. On
// success sets `length` to its length with the ";" and answers its text.
QString numericReference(const QString &text, qsizetype at, qsizetype &length)
{
    qsizetype i = at + 2;
    int base = 10;
    if (i < text.size() && (text.at(i) == QLatin1Char('x') || text.at(i) == QLatin1Char('X'))) {
        base = 16;
        ++i;
    }
    const qsizetype digitsStart = i;
    char32_t code = 0;
    // Eight digits reach past the last character in either base; more is no character.
    while (i < text.size() && i - digitsStart <= 8) {
        const int digit = QChar(text.at(i)).digitValue();
        const char16_t c = text.at(i).unicode();
        int value = -1;
        if (c < 128 && digit >= 0)
            value = digit;
        else if (base == 16 && c >= u'a' && c <= u'f')
            value = 10 + (c - u'a');
        else if (base == 16 && c >= u'A' && c <= u'F')
            value = 10 + (c - u'A');
        if (value < 0)
            break;
        code = code * char32_t(base) + char32_t(value);
        ++i;
    }
    const qsizetype digits = i - digitsStart;
    if (digits == 0 || digits > 8 || i >= text.size() || text.at(i) != QLatin1Char(';'))
        return {};
    const QString decoded = characterFor(code);
    if (!decoded.isEmpty())
        length = i + 1 - at;
    return decoded;
}

// The characters of the named references matched in their letter case.
const QHash<QString, QString> &namedCharacters()
{
    static const QHash<QString, QString> table = [] {
        QHash<QString, QString> names;
        for (size_t i = 0; i < kLatin1Names.size(); ++i)
            names.insert(QLatin1String(kLatin1Names[i]), QString(QChar(char16_t(0xA0 + i))));
        for (const NamedCode &named : kMoreNames)
            names.insert(QLatin1String(named.name), named.code ? QString::fromUcs4(&named.code, 1) : QString());
        return names;
    }();
    return table;
}

// Whether a named reference of the tables starts at text[at] == '&'; sets `length`. A
// name no table holds stays as it is written.
QString namedReference(const QString &text, qsizetype at, qsizetype &length)
{
    for (const Named &named : kNamed) {
        const QString reference = QLatin1Char('&') + QLatin1String(named.name) + QLatin1Char(';');
        if (QStringView(text).mid(at, reference.size()).compare(reference, Qt::CaseInsensitive) == 0) {
            length = reference.size();
            return QString::fromLatin1(named.text);
        }
    }
    // No name of the tables is longer than this.
    constexpr qsizetype kLongestName = 6;
    qsizetype end = at + 1;
    while (end < text.size() && end - (at + 1) < kLongestName && text.at(end).unicode() < 128
           && text.at(end).isLetterOrNumber())
        ++end;
    if (end == at + 1 || end >= text.size() || text.at(end) != QLatin1Char(';'))
        return {};
    const auto found = namedCharacters().constFind(text.sliced(at + 1, end - (at + 1)));
    if (found == namedCharacters().constEnd())
        return {};
    length = end + 1 - at;
    return *found;
}

// Whether an element of that name is a block a line ends with: list items, paragraphs,
// divisions, line breaks, table rows and headings.
bool endsALine(QStringView name)
{
    static const char *const kBlocks[] = {"li", "p", "div", "br", "tr", "h1", "h2", "h3", "h4", "h5", "h6"};
    for (const char *block : kBlocks)
        if (name.compare(QLatin1StringView(block), Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

// A line end on either side of every tag of a block element, opening or closing: a page
// written on one line ("<li>2 cups flour</li><li>1 egg</li>") would otherwise run the
// text of its blocks together once the tags go. An opening tag ends the line before it
// too, since list items and paragraphs are often left without their end tags.
QString endLinesAtBlocks(const QString &text)
{
    QString out;
    out.reserve(text.size() + text.size() / 16);
    qsizetype copied = 0;
    qsizetype at = text.indexOf(QLatin1Char('<'));
    while (at >= 0) {
        // A tag runs to the next ">", as the tags are removed; a "<" inside it is its own.
        const qsizetype close = text.indexOf(QLatin1Char('>'), at + 1);
        if (close < 0)
            break; // the tag takes the rest of the text with it
        qsizetype nameStart = at + 1;
        if (text.at(nameStart) == QLatin1Char('/'))
            ++nameStart;
        qsizetype nameEnd = nameStart;
        while (nameEnd < close && text.at(nameEnd).unicode() < 128 && text.at(nameEnd).isLetterOrNumber())
            ++nameEnd;
        const bool named = nameEnd == close || text.at(nameEnd) == QLatin1Char('/') || text.at(nameEnd).isSpace();
        if (named && endsALine(QStringView(text).sliced(nameStart, nameEnd - nameStart))) {
            out += QStringView(text).sliced(copied, at - copied);
            out += kLineEnd;
            out += QStringView(text).sliced(at, close + 1 - at);
            out += kLineEnd;
            copied = close + 1;
        }
        at = text.indexOf(QLatin1Char('<'), close + 1);
    }
    out += QStringView(text).sliced(copied);
    return out;
}

// Each line with its runs of blanks made one blank and no blank at either end; lines
// left empty go, and the rest are joined by single line ends.
QString tidyLines(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype lineStart = 0;
    while (lineStart <= text.size()) {
        qsizetype lineEnd = text.indexOf(kLineEnd, lineStart);
        if (lineEnd < 0)
            lineEnd = text.size();
        QString line;
        bool pendingBlank = false;
        for (qsizetype i = lineStart; i < lineEnd; ++i) {
            const QChar c = text.at(i);
            if (c == kBlank) {
                pendingBlank = !line.isEmpty();
                continue;
            }
            if (pendingBlank)
                line += kBlank;
            pendingBlank = false;
            line += c;
        }
        if (!line.isEmpty()) {
            if (!out.isEmpty())
                out += kLineEnd;
            out += line;
        }
        lineStart = lineEnd + 1;
    }
    return out;
}

} // namespace

QString HtmlToText::removeTag(const QString &text, const QString &open, const QString &close)
{
    if (open.isEmpty() || close.isEmpty())
        return text;
    const qsizetype k = open.size();
    QString out;
    out.reserve(text.size());
    qsizetype read = 0; // what of `text` is still to be taken
    while (true) {
        // The text as it stands is `out` followed by text[read...]; `out` holds no whole
        // `open`, but its end and what follows may form one. That one comes first.
        qsizetype openEnd = -1;
        for (qsizetype back = qMin<qsizetype>(k - 1, out.size()); back >= 1; --back) {
            const QStringView tail = QStringView(out).right(back);
            const QStringView ahead = QStringView(text).mid(read, k - back);
            if (ahead.size() == k - back && tail.compare(QStringView(open).left(back), Qt::CaseInsensitive) == 0
                && ahead.compare(QStringView(open).mid(back), Qt::CaseInsensitive) == 0) {
                out.chop(back);
                openEnd = read + (k - back);
                break;
            }
        }
        if (openEnd < 0) {
            const qsizetype found = text.indexOf(open, read, Qt::CaseInsensitive);
            if (found < 0) {
                out += QStringView(text).mid(read);
                return out;
            }
            out += QStringView(text).mid(read, found - read);
            openEnd = found + k;
        }
        const qsizetype closing = text.indexOf(close, openEnd, Qt::CaseInsensitive);
        if (closing < 0)
            return out; // the section runs to the end of the text
        read = closing + close.size();
    }
}

QString HtmlToText::decodeReferences(const QString &text)
{
    QString out;
    out.reserve(text.size());
    qsizetype i = 0;
    while (i < text.size()) {
        const qsizetype amp = text.indexOf(QLatin1Char('&'), i);
        if (amp < 0) {
            out += QStringView(text).mid(i);
            break;
        }
        out += QStringView(text).mid(i, amp - i);
        qsizetype length = 0;
        const QString decoded = amp + 1 < text.size() && text.at(amp + 1) == QLatin1Char('#')
            ? numericReference(text, amp, length)
            : namedReference(text, amp, length);
        if (length > 0) {
            out += decoded;
            i = amp + length;
        } else {
            out += QLatin1Char('&');
            i = amp + 1;
        }
    }
    return out;
}

QString HtmlToText::stripHTML(const QString &html)
{
    // Every carriage return and every line feed is a line end of its own (a CR LF pair
    // makes two, which the last step folds together again).
    QString text = html;
    text.replace(QLatin1Char('\r'), kLineEnd);

    // The cells of a table row written on lines of their own end up on one line.
    for (int pass = 0; pass < 2; ++pass)
        text.replace(QStringLiteral("</td>\n"), QStringLiteral("</td>"), Qt::CaseInsensitive);

    for (const Section &section : kSections)
        text = removeTag(text, QLatin1String(section.open), QLatin1String(section.close));
    // Block elements end their lines before the tags go: what went above (the head,
    // comments, scripts) leaves none of its tags to count.
    text = removeTag(endLinesAtBlocks(text), QStringLiteral("<"), QStringLiteral(">"));

    // Decoded only now, so a "&lt;" in the page's text never becomes a tag that goes.
    text = decodeReferences(text);
    text.replace(QLatin1Char('\t'), kBlank);
    return tidyLines(text).trimmed();
}
