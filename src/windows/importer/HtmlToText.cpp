#include "HtmlToText.h"

#include "ListGlyphs.h"

#include "model/ControlCharacters.h"
#include "model/TextDecoding.h"

#include <QHash>

#include <array>
#include <initializer_list>

namespace {

const QChar kLineEnd = QLatin1Char('\n');
const QChar kBlank = QLatin1Char(' ');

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

// HTML's white space: what a browser lays out as one blank between words.
bool isHtmlSpace(QChar c)
{
    return c == kBlank || c == QLatin1Char('\t') || c == kLineEnd || c == QLatin1Char('\r') || c == QLatin1Char('\f');
}

bool isAsciiLetter(QChar c)
{
    const char16_t u = c.unicode();
    return (u >= u'a' && u <= u'z') || (u >= u'A' && u <= u'Z');
}

bool isOneOf(const QString &name, std::initializer_list<const char *> names)
{
    for (const char *candidate : names)
        if (name == QLatin1String(candidate))
            return true;
    return false;
}

// Elements a browser shows nothing of; their contents are raw text up to their end tag,
// so the tags inside them are not the page's ("</li>" in a script's string).
bool isHidden(const QString &name)
{
    return isOneOf(name, {"script", "style", "title", "noscript", "template", "iframe", "noembed", "noframes"});
}

// Elements a browser lays out as blocks: a line ends where one starts and where it ends.
bool isBlock(const QString &name)
{
    return isOneOf(name, {"p",       "div",      "li",      "br",     "tr",       "h1",        "h2",     "h3",
                          "h4",      "h5",       "h6",      "ul",     "ol",       "dl",        "dt",     "dd",
                          "table",   "thead",    "tbody",   "tfoot",  "caption",  "blockquote", "pre",   "listing",
                          "section", "article",  "header",  "footer", "nav",      "aside",     "main",   "figure",
                          "figcaption", "form",  "fieldset", "legend", "hr",      "address",   "details", "summary",
                          "center",  "dialog",   "hgroup",  "menu",   "dir",      "body",      "html"});
}

// A table cell: the cells of a row stay on its line, a blank apart.
bool isCell(const QString &name) { return name == QLatin1String("td") || name == QLatin1String("th"); }

bool isPreformatted(const QString &name)
{
    return name == QLatin1String("pre") || name == QLatin1String("listing") || name == QLatin1String("textarea");
}

// One tag of the page, with the attributes the reading uses.
struct Tag {
    QString name; // in lower case
    bool closing = false;
    qsizetype end = -1; // just after its ">"; -1 when the page ends inside it
    QString href;
    QString httpEquiv;
    QString content;
};

// Reads the tag at html[at] == '<', as a browser does: the name runs to a blank, "/" or
// ">", and a ">" inside a quoted attribute value does not end the tag.
Tag readTag(const QString &html, qsizetype at)
{
    Tag tag;
    const qsizetype n = html.size();
    qsizetype i = at + 1;
    if (i < n && html.at(i) == QLatin1Char('/')) {
        tag.closing = true;
        ++i;
    }
    const qsizetype nameStart = i;
    while (i < n && !isHtmlSpace(html.at(i)) && html.at(i) != QLatin1Char('/') && html.at(i) != QLatin1Char('>'))
        ++i;
    tag.name = html.sliced(nameStart, i - nameStart).toLower();
    while (true) {
        while (i < n && (isHtmlSpace(html.at(i)) || html.at(i) == QLatin1Char('/')))
            ++i;
        if (i >= n)
            return tag;
        if (html.at(i) == QLatin1Char('>')) {
            tag.end = i + 1;
            return tag;
        }
        const qsizetype attributeStart = i++; // a name may begin with "="
        while (i < n && !isHtmlSpace(html.at(i)) && html.at(i) != QLatin1Char('/') && html.at(i) != QLatin1Char('>')
               && html.at(i) != QLatin1Char('='))
            ++i;
        const QStringView attribute = QStringView(html).sliced(attributeStart, i - attributeStart);
        qsizetype j = i;
        while (j < n && isHtmlSpace(html.at(j)))
            ++j;
        QStringView value;
        if (j < n && html.at(j) == QLatin1Char('=')) {
            i = j + 1;
            while (i < n && isHtmlSpace(html.at(i)))
                ++i;
            if (i >= n)
                return tag;
            const QChar quote = html.at(i);
            if (quote == QLatin1Char('"') || quote == QLatin1Char('\'')) {
                const qsizetype close = html.indexOf(quote, i + 1);
                if (close < 0)
                    return tag;
                value = QStringView(html).sliced(i + 1, close - i - 1);
                i = close + 1;
            } else {
                const qsizetype valueStart = i;
                while (i < n && !isHtmlSpace(html.at(i)) && html.at(i) != QLatin1Char('>'))
                    ++i;
                value = QStringView(html).sliced(valueStart, i - valueStart);
            }
        }
        if (attribute.compare(QLatin1String("href"), Qt::CaseInsensitive) == 0)
            tag.href = value.toString();
        else if (attribute.compare(QLatin1String("http-equiv"), Qt::CaseInsensitive) == 0)
            tag.httpEquiv = value.toString();
        else if (attribute.compare(QLatin1String("content"), Qt::CaseInsensitive) == 0)
            tag.content = value.toString();
    }
}

// Where a comment that starts at html[at] ("<!--") ends, as a browser reads it ("<!-->"
// is a whole comment); the page's end when it never does.
qsizetype commentEnd(const QString &html, qsizetype at)
{
    const QStringView after = QStringView(html).sliced(at + 4);
    if (after.startsWith(QLatin1Char('>')))
        return at + 5;
    if (after.startsWith(QLatin1String("->")))
        return at + 6;
    const qsizetype close = html.indexOf(QLatin1String("-->"), at + 4);
    return close < 0 ? html.size() : close + 3;
}

// A declaration, a processing instruction or a malformed end tag: up to the next ">".
qsizetype declarationEnd(const QString &html, qsizetype at)
{
    const qsizetype close = html.indexOf(QLatin1Char('>'), at + 1);
    return close < 0 ? html.size() : close + 1;
}

// Where the raw contents of a hidden element that start at `from` end, with its end tag.
qsizetype hiddenEnd(const QString &html, qsizetype from, const QString &name)
{
    const QString endTag = QStringLiteral("</") + name;
    qsizetype at = from;
    while ((at = html.indexOf(endTag, at, Qt::CaseInsensitive)) >= 0) {
        const qsizetype after = at + endTag.size();
        if (after >= html.size())
            return html.size();
        const QChar c = html.at(after);
        if (isHtmlSpace(c) || c == QLatin1Char('/') || c == QLatin1Char('>'))
            return declarationEnd(html, after - 1);
        at = after;
    }
    return html.size();
}

// The address of a refresh's content ("5; url=https://..."); empty when it names none.
QString refreshAddress(const QString &content)
{
    QStringView rest = QStringView(content).trimmed();
    qsizetype i = 0;
    while (i < rest.size() && (rest.at(i).isDigit() || rest.at(i) == QLatin1Char('.')))
        ++i;
    rest = rest.sliced(i).trimmed();
    if (rest.startsWith(QLatin1Char(';')) || rest.startsWith(QLatin1Char(',')))
        rest = rest.sliced(1).trimmed();
    if (rest.startsWith(QLatin1String("url"), Qt::CaseInsensitive)) {
        const QStringView afterWord = rest.sliced(3).trimmed();
        if (afterWord.startsWith(QLatin1Char('=')))
            rest = afterWord.sliced(1).trimmed();
    }
    if (!rest.isEmpty() && (rest.front() == QLatin1Char('"') || rest.front() == QLatin1Char('\''))) {
        const qsizetype close = rest.indexOf(rest.front(), 1);
        rest = close < 0 ? rest.sliced(1) : rest.sliced(1, close - 1);
    }
    return HtmlToText::decodeReferences(rest.trimmed().toString()).trimmed();
}

// Lays out the text of the page line by line, as a browser does: runs of white space
// are one blank, a line ends at a block, and each line is trimmed and loses the list
// glyphs drawn before it; empty lines go. Where a link's text starts and ends is kept
// in the finished text.
class LineWriter
{
public:
    explicit LineWriter(QList<HtmlToText::Link> &links)
        : m_links(links)
    {
    }

    // In preformatted text every blank stays; elsewhere blanks are white space.
    // A line feed ends the line in both.
    void text(QStringView s, bool preformatted)
    {
        for (const QChar c : s) {
            if (c == kLineEnd) {
                endLine();
                continue;
            }
            if (c == kBlank && !preformatted) {
                m_pendingBlank = !m_line.isEmpty();
                continue;
            }
            if (m_pendingBlank)
                m_line += kBlank;
            m_pendingBlank = false;
            m_line += c;
        }
    }

    // Between two pieces of a line (table cells): a blank when anything precedes it.
    void separate() { m_pendingBlank = !m_line.isEmpty(); }

    void endLine()
    {
        qsizetype size = m_line.size();
        while (size > 0 && m_line.at(size - 1) == kBlank)
            --size;
        const qsizetype glyphs = qMin(ListGlyphs::prefixLength(QStringView(m_line).left(size)), size);
        qsizetype base = m_out.size();
        if (glyphs < size) {
            if (!m_out.isEmpty()) {
                m_out += kLineEnd;
                ++base;
            }
            m_out += QStringView(m_line).sliced(glyphs, size - glyphs);
        }
        for (const Mark &mark : std::as_const(m_marks)) {
            const qsizetype at = glyphs < size ? base + qBound<qsizetype>(0, mark.inLine - glyphs, size - glyphs)
                                               : m_out.size();
            HtmlToText::Link &link = m_links[mark.link];
            (mark.end ? link.end : link.start) = at;
        }
        m_marks.clear();
        m_line.clear();
        m_pendingBlank = false;
    }

    // Where the text of link number `link` starts (or ends) is where the next word goes.
    void markLink(qsizetype link, bool end)
    {
        m_marks.append({link, end, m_line.size() + (m_pendingBlank ? 1 : 0)});
    }

    QString finish()
    {
        endLine();
        return m_out;
    }

private:
    struct Mark {
        qsizetype link;
        bool end;
        qsizetype inLine;
    };
    QList<HtmlToText::Link> &m_links;
    QList<Mark> m_marks;
    QString m_out;
    QString m_line;
    bool m_pendingBlank = false;
};

// A run of the page's text between two tags.
void writeText(LineWriter &writer, QStringView run, bool preformatted)
{
    QString text;
    text.reserve(run.size());
    for (qsizetype i = 0; i < run.size(); ++i) {
        QChar c = run.at(i);
        if (preformatted) {
            // A CR LF pair or a CR alone ends a line as a line feed does.
            if (c == QLatin1Char('\r')) {
                if (i + 1 < run.size() && run.at(i + 1) == kLineEnd)
                    continue;
                c = kLineEnd;
            } else if (c == QLatin1Char('\t') || c == QLatin1Char('\f')) {
                c = kBlank;
            }
        } else if (isHtmlSpace(c)) {
            c = kBlank;
        }
        text += c;
    }
    // Decoded only now, so a "&lt;" in the page's text never becomes a tag.
    if (text.contains(QLatin1Char('&')))
        text = HtmlToText::decodeReferences(text);
    writer.text(text, preformatted);
}

} // namespace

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

HtmlToText::Reading HtmlToText::read(const QString &html)
{
    Reading reading;
    LineWriter writer(reading.links);
    const qsizetype n = html.size();
    int preformatted = 0;
    qsizetype openLink = -1;
    const auto closeLink = [&] {
        if (openLink >= 0)
            writer.markLink(openLink, true);
        openLink = -1;
    };

    qsizetype i = 0;
    while (i < n) {
        qsizetype lt = html.indexOf(QLatin1Char('<'), i);
        if (lt < 0)
            lt = n;
        if (lt > i)
            writeText(writer, QStringView(html).sliced(i, lt - i), preformatted > 0);
        if (lt >= n)
            break;
        const QChar next = lt + 1 < n ? html.at(lt + 1) : QChar();
        if (next == QLatin1Char('!')) {
            i = QStringView(html).sliced(lt).startsWith(QLatin1String("<!--")) ? commentEnd(html, lt)
                                                                             : declarationEnd(html, lt);
            continue;
        }
        if (next == QLatin1Char('?')) {
            i = declarationEnd(html, lt);
            continue;
        }
        const bool closing = next == QLatin1Char('/');
        const QChar first = closing ? (lt + 2 < n ? html.at(lt + 2) : QChar()) : next;
        if (!isAsciiLetter(first)) {
            if (closing) {
                i = first == QLatin1Char('>') ? lt + 3 : declarationEnd(html, lt);
            } else {
                // A "<" that starts no tag is the page's text ("x < y").
                writer.text(u"<", preformatted > 0);
                i = lt + 1;
            }
            continue;
        }

        const Tag tag = readTag(html, lt);
        if (tag.end < 0)
            break; // a tag the page never ends takes the rest with it
        i = tag.end;
        if (isBlock(tag.name))
            writer.endLine();
        else if (isCell(tag.name))
            writer.separate();

        if (tag.closing) {
            if (isPreformatted(tag.name) && preformatted > 0)
                --preformatted;
            else if (tag.name == QLatin1String("a"))
                closeLink();
            continue;
        }
        if (isHidden(tag.name)) {
            i = hiddenEnd(html, i, tag.name);
        } else if (isPreformatted(tag.name)) {
            ++preformatted;
        } else if (tag.name == QLatin1String("a")) {
            // A link never holds another: a new one ends the one before.
            closeLink();
            if (!tag.href.isNull()) {
                reading.links.append({decodeReferences(tag.href).trimmed(), 0, 0});
                openLink = reading.links.size() - 1;
                writer.markLink(openLink, false);
            }
        } else if (tag.name == QLatin1String("meta") && reading.refresh.isEmpty()
                   && tag.httpEquiv.trimmed().compare(QLatin1String("refresh"), Qt::CaseInsensitive) == 0) {
            reading.refresh = refreshAddress(tag.content);
        }
    }
    closeLink();
    reading.text = writer.finish();
    return reading;
}

HtmlToText::Reading HtmlToText::readPlainText(const QString &text)
{
    Reading reading;
    LineWriter writer(reading.links);
    QString lines = text;
    lines.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    lines.replace(QLatin1Char('\r'), kLineEnd);
    lines.replace(QLatin1Char('\t'), kBlank);
    writer.text(lines, true);
    reading.text = writer.finish();
    return reading;
}

QString HtmlToText::stripHTML(const QString &html)
{
    return read(html).text;
}
