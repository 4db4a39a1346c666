#include "HtmlToText.h"

#include "PageRecipeData.h"

#include "HtmlEntities.h"
#include "ListGlyphs.h"
#include "PageStyleRules.h"

#include "model/AmountGrammar.h"
#include "model/ControlCharacters.h"
#include "model/TextDecoding.h"

#include <QHash>
#include <QSet>

#include <array>
#include <initializer_list>
#include <optional>

namespace {

const QChar kLineEnd = QLatin1Char('\n');
const QChar kBlank = QLatin1Char(' ');
// A line break of a word processor's text: a line end wherever it stands.
const QChar kLineSeparator = QChar(char16_t(0x2028));

// The marks a browser shows nothing of: a byte-order mark (a page pieced together from
// files keeps those of its pieces), a zero-width space, a word joiner and a soft hyphen.
bool isInvisible(char32_t code)
{
    return code == 0xFEFF || code == 0x200B || code == 0x2060 || code == 0xAD;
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
bool isRawHidden(const QString &name)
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

// Elements that hold lists or rows: a row that holds one is no line of its own.
bool holdsRows(const QString &name)
{
    return isOneOf(name, {"ul", "ol", "menu", "dir", "dl", "table"});
}

// Elements that never hold anything, whose start tag is the whole element.
bool isVoid(const QString &name)
{
    return isOneOf(name, {"area", "base", "br", "col", "embed", "hr", "img", "input", "link", "meta", "param",
                          "source", "track", "wbr", "keygen"});
}

// The inline elements sites put the pieces of a line in, side by side (an amount, a
// unit, a name), and the elements of their own that scripts define ("recipe-amount").
bool holdsAPiece(const QString &name)
{
    return name.contains(QLatin1Char('-'))
        || isOneOf(name, {"span", "strong", "b", "em", "i", "u", "s", "small", "big", "mark", "label", "a", "font",
                          "bdi", "bdo", "data", "abbr", "cite", "code", "q", "time", "var", "kbd", "samp", "del",
                          "ins", "tt", "strike", "output"});
}

// Elements that belong to the character before them: a superscript or subscript ("1st",
// "m²", a fraction written "<sup>1</sup>/<sub>2</sub>") and a place a word may break.
bool isAttached(const QString &name) { return isOneOf(name, {"sup", "sub", "wbr"}); }

// A table cell: the cells of a row stay on its line, a blank apart.
bool isCell(const QString &name) { return name == QLatin1String("td") || name == QLatin1String("th"); }

bool isHeading(const QString &name) { return isOneOf(name, {"h1", "h2", "h3", "h4", "h5", "h6"}); }

bool isPreformatted(const QString &name)
{
    return name == QLatin1String("pre") || name == QLatin1String("listing") || name == QLatin1String("textarea");
}

// One tag of the page, with the attributes the reading uses.
struct Tag {
    QString name; // in lower case
    qsizetype start = -1; // its "<"
    bool closing = false;
    bool selfClosing = false; // written "<x/>"
    qsizetype end = -1;       // just after its ">"; -1 when the page ends inside it
    QString href;
    QString httpEquiv;
    QString content;
    QString charset;
    QString style;
    QString classes;
    QString id;
    QString media;
    QString type;
    bool hidden = false;
    bool selected = false;
};

// Whether an element with that look lays out what it holds side by side: a flex box in
// a row that does not wrap, by its own style, the page's rules or the class names of the
// common style frameworks.
bool isFlexRow(const Tag &tag, const PageStyleRules::Look &look)
{
    if (look.display != QLatin1String("flex") && look.display != QLatin1String("inline-flex"))
        return false;
    if (look.direction.startsWith(QLatin1String("column")))
        return false;
    for (const QStringView name : QStringView(tag.classes).split(QLatin1Char(' '), Qt::SkipEmptyParts))
        if (name == QLatin1String("flex-wrap"))
            return false;
    return true;
}

// Whether a display lays an element out as a block of its own.
bool isBlockDisplay(const QString &display)
{
    return display == QLatin1String("block") || display == QLatin1String("flex") || display == QLatin1String("grid")
        || display == QLatin1String("list-item") || display == QLatin1String("table")
        || display == QLatin1String("flow-root");
}

// Reads the tag at html[at] == '<', as a browser does: the name runs to a blank, "/" or
// ">", and a ">" inside a quoted attribute value does not end the tag.
Tag readTag(const QString &html, qsizetype at)
{
    Tag tag;
    tag.start = at;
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
        bool slash = false;
        while (i < n && (isHtmlSpace(html.at(i)) || html.at(i) == QLatin1Char('/'))) {
            slash = html.at(i) == QLatin1Char('/');
            ++i;
        }
        if (i >= n)
            return tag;
        if (html.at(i) == QLatin1Char('>')) {
            tag.end = i + 1;
            tag.selfClosing = slash;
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
        const auto is = [&attribute](const char *name) {
            return attribute.compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
        };
        if (is("href"))
            tag.href = value.toString();
        else if (is("http-equiv"))
            tag.httpEquiv = value.toString();
        else if (is("content"))
            tag.content = value.toString();
        else if (is("charset"))
            tag.charset = value.toString();
        else if (is("style"))
            tag.style = value.toString();
        else if (is("class"))
            tag.classes = value.toString();
        else if (is("id"))
            tag.id = value.toString();
        else if (is("media"))
            tag.media = value.toString();
        else if (is("type"))
            tag.type = value.toString();
        else if (is("hidden"))
            tag.hidden = true;
        else if (is("selected"))
            tag.selected = true;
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

// What starts at html[lt] == '<': a tag (its name starts with a letter), or something
// else a browser reads past.
enum class Markup { Tag, Skip, Text };
Markup markupAt(const QString &html, qsizetype lt, qsizetype &skipTo)
{
    const qsizetype n = html.size();
    const QChar next = lt + 1 < n ? html.at(lt + 1) : QChar();
    if (next == QLatin1Char('!')) {
        skipTo = QStringView(html).sliced(lt).startsWith(QLatin1String("<!--")) ? commentEnd(html, lt)
                                                                               : declarationEnd(html, lt);
        return Markup::Skip;
    }
    if (next == QLatin1Char('?')) {
        skipTo = declarationEnd(html, lt);
        return Markup::Skip;
    }
    const bool closing = next == QLatin1Char('/');
    const QChar first = closing ? (lt + 2 < n ? html.at(lt + 2) : QChar()) : next;
    if (isAsciiLetter(first))
        return Markup::Tag;
    if (closing) {
        skipTo = first == QLatin1Char('>') ? lt + 3 : declarationEnd(html, lt);
        return Markup::Skip;
    }
    return Markup::Text;
}

// The next tag from `i` on, reading past comments, declarations and a '<' that starts
// no tag; `lt` is where it starts. None when the text holds no more whole tags.
std::optional<Tag> nextTag(const QString &html, qsizetype i, qsizetype &lt)
{
    while (i < html.size()) {
        lt = html.indexOf(QLatin1Char('<'), i);
        if (lt < 0)
            return std::nullopt;
        qsizetype skipTo = lt + 1;
        const Markup markup = markupAt(html, lt, skipTo);
        if (markup != Markup::Tag) {
            i = markup == Markup::Skip ? skipTo : lt + 1;
            continue;
        }
        Tag tag = readTag(html, lt);
        if (tag.end < 0)
            return std::nullopt;
        return tag;
    }
    return std::nullopt;
}

// Where an element whose start tag ends at `from` ends, with its end tag: elements of
// the same name inside it are counted, comments and raw contents read past.
qsizetype elementEnd(const QString &html, qsizetype from, const QString &name)
{
    const bool optionalEnd = isOneOf(name, {"li", "p", "dt", "dd", "tr", "td", "th", "option"});
    const auto holdsItems = [&name](const QString &other) {
        return isOneOf(other, {"ul", "ol", "menu", "dir", "dl", "table", "tbody", "thead", "tfoot", "tr", "select",
                               "div", "body", "html"})
            || (name == QLatin1String("p") && isBlock(other));
    };
    int depth = 1;
    qsizetype i = from;
    qsizetype lt = 0;
    while (const std::optional<Tag> found = nextTag(html, i, lt)) {
        const Tag &tag = *found;
        // An element whose end tag may be left out ends where the next of its kind
        // starts, or where what holds it ends ("<li hidden>a<li>b</ul>").
        if (optionalEnd && depth == 1
            && ((!tag.closing && tag.name == name) || (tag.closing && tag.name != name && holdsItems(tag.name))
                || (!tag.closing && name == QLatin1String("p") && isBlock(tag.name))))
            return lt;
        i = tag.end;
        if (tag.name == name) {
            if (tag.closing && --depth == 0)
                return i;
            if (!tag.closing)
                ++depth;
        } else if (!tag.closing && isRawHidden(tag.name)) {
            i = hiddenEnd(html, i, tag.name);
        }
    }
    return html.size();
}

// Whether the contents between `from` and `to` hold an element named for the screen only
// ("no-print", "hidden-print"). An element named for print only is mostly a paper copy of
// what the page shows, or what paper adds (the site's address, a copyright line, a
// request to share the dish) and is left out; but sites also name so the article they
// mean to print, and leave its buttons and boxes off paper: that element is on screen.
bool holdsScreenOnly(const QString &html, qsizetype from, qsizetype to)
{
    qsizetype i = from;
    qsizetype lt = 0;
    while (const std::optional<Tag> found = nextTag(html, i, lt)) {
        const Tag &tag = *found;
        if (lt >= to)
            break;
        i = tag.end;
        if (tag.closing || tag.classes.isEmpty())
            continue;
        for (const QString &className : tag.classes.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts))
            if (PageStyleRules::isScreenOnly(className))
                return true;
    }
    return false;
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
    return HtmlToText::decodeReferences(rest.trimmed().toString(), true).trimmed();
}

bool isRefresh(const Tag &tag)
{
    return tag.name == QLatin1String("meta")
        && tag.httpEquiv.trimmed().compare(QLatin1String("refresh"), Qt::CaseInsensitive) == 0;
}

// The charset a <meta> tag names: its own attribute, or the one in a Content-Type.
QString metaCharset(const Tag &tag)
{
    if (!tag.charset.trimmed().isEmpty())
        return tag.charset.trimmed();
    if (tag.httpEquiv.trimmed().compare(QLatin1String("content-type"), Qt::CaseInsensitive) != 0)
        return {};
    const qsizetype at = tag.content.indexOf(QLatin1String("charset"), 0, Qt::CaseInsensitive);
    if (at < 0)
        return {};
    QStringView rest = QStringView(tag.content).sliced(at + 7).trimmed();
    if (!rest.startsWith(QLatin1Char('=')))
        return {};
    rest = rest.sliced(1).trimmed();
    if (!rest.isEmpty() && (rest.front() == QLatin1Char('"') || rest.front() == QLatin1Char('\'')))
        rest = rest.sliced(1);
    qsizetype end = 0;
    while (end < rest.size() && !isHtmlSpace(rest.at(end)) && rest.at(end) != QLatin1Char(';')
           && rest.at(end) != QLatin1Char('"') && rest.at(end) != QLatin1Char('\''))
        ++end;
    return rest.first(end).toString();
}

// What lies between two runs of a page's text.
struct Gap {
    bool markup = false;   // a tag or a comment
    bool tag = false;      // an element's tag
    bool closed = false;   // an element holding a piece of a line ended
    bool opened = false;   // one began
    bool attached = false; // a superscript, a subscript or a place a word may break
};

// A digit or a number of its own ("½", "²").
bool isNumeral(QChar c)
{
    return c.isDigit() || c.category() == QChar::Number_Other || c.category() == QChar::Number_Letter;
}

// A bracket or a quotation mark that opens a part of a line ("(extra virgin)"), or one
// that closes it.
bool opensAPart(QChar c)
{
    return c.category() == QChar::Punctuation_Open || c.category() == QChar::Punctuation_InitialQuote;
}
bool closesAPart(QChar c)
{
    return c.category() == QChar::Punctuation_Close || c.category() == QChar::Punctuation_FinalQuote;
}

// Whether a line ends in a word after a number: "150 g", "2 tablespoons".
bool endsInWordAfterNumber(const QString &line)
{
    qsizetype i = line.size();
    while (i > 0 && (line.at(i - 1).isLetter() || line.at(i - 1) == QLatin1Char('.')))
        --i;
    if (i == line.size() || i < 2 || line.at(i - 1) != kBlank)
        return false;
    return isNumeral(line.at(i - 2));
}

// Whether a browser would show a gap where the page's text goes on with `next` after
// `line` across markup, as sites style the pieces of a line they put side by side: a
// number and a word from two elements, an amount and the name after it, two pieces in
// elements of their own. A word the page only styles in parts ("<b>T</b>omato",
// "Tom<mark>ato</mark>") stays whole, and a superscript stays with what it follows.
bool showsAGap(const QString &line, QChar next, const Gap &gap)
{
    if (line.isEmpty() || !gap.markup || gap.attached)
        return false;
    const QChar last = line.back();
    if (isNumeral(last) && next.isLetter())
        return true;
    if (!gap.tag)
        return false;
    if (gap.closed && gap.opened && (last.isLetterOrNumber() || closesAPart(last))
        && (next.isLetterOrNumber() || opensAPart(next)))
        return true;
    return next.isLetter() && endsInWordAfterNumber(line);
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
    // A line feed ends the line in both, as does a word processor's line separator.
    void text(QStringView s, bool preformatted, const Gap &gap = {})
    {
        bool first = true;
        for (const QChar c : s) {
            if (c == kLineEnd || c == kLineSeparator) {
                endLine();
                first = false;
                continue;
            }
            if (c == kBlank && !preformatted) {
                m_pendingBlank = !m_line.isEmpty();
                first = false;
                continue;
            }
            if (first && !m_pendingBlank && showsAGap(m_line, c, gap)) {
                m_pendingBlank = true;
                // A link that starts here starts after the gap.
                for (Mark &mark : m_marks)
                    if (!mark.end && mark.inLine == m_line.size())
                        ++mark.inLine;
            }
            first = false;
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

// A run of the page's text between two tags, as the layout takes it: references
// decoded, white space blanks (outside preformatted text), nothing that shows nothing.
QString runText(QStringView run, bool preformatted)
{
    // Decoded first, so that a line feed written as "&#10;" is the white space it is; a
    // "&lt;" is never read as a tag, since the tags were read before.
    const QString decoded =
        run.contains(QLatin1Char('&')) ? HtmlToText::decodeReferences(run.toString()) : run.toString();
    QString text;
    text.reserve(decoded.size());
    for (qsizetype i = 0; i < decoded.size(); ++i) {
        QChar c = decoded.at(i);
        if (isInvisible(c.unicode()))
            continue;
        if (preformatted) {
            // A CR LF pair or a CR alone ends a line as a line feed does.
            if (c == QLatin1Char('\r')) {
                if (i + 1 < decoded.size() && decoded.at(i + 1) == kLineEnd)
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
    return text;
}

// Whether a block of a row holds an amount of its own: it begins with a number and has
// words after it ("250 g flour", "2 eggs"; not "3/4" alone, nor "18%").
bool holdsAnAmount(const QString &block)
{
    const QString line = block.trimmed();
    const qsizetype start = qMin(ListGlyphs::prefixLength(line), line.size());
    if (start >= line.size() || !isNumeral(line.at(start)))
        return false;
    for (qsizetype i = start + 1; i < line.size(); ++i)
        if (line.at(i).isLetter())
            return true;
    return false;
}

bool holdsALetter(QStringView text)
{
    for (const QChar c : text)
        if (c.isLetter())
            return true;
    return false;
}

// A block without an amount this long is a sentence or more, never the note or the name
// of an ingredient line.
constexpr qsizetype kSentence = 80;

// Whether a block is an amount alone, as sites set one beside the name: a number with a
// unit of one word at most ("250 g", "1 unit(s)", "1 ½ cups", "¼"), or an amount the
// grammar reads to its end in a unit of several words ("3 c. de sopa", "2 fl oz").
bool isAnAmountAlone(const QString &block)
{
    if (block.isEmpty() || block.size() > 24 || !isNumeral(block.front()))
        return false;
    const QStringList parts = block.split(kBlank);
    qsizetype words = 0;
    for (const QString &part : parts)
        if (!isNumeral(part.front()))
            ++words;
    if (parts.size() <= 3 && words <= 1)
        return true;
    const StructuredAmount amount = AmountGrammar::readLine(block);
    return amount.scalable() && amount.end >= block.size() && !amount.terms.back().unitKey.isEmpty();
}

// Whether a block is a name as sites set one beside its amount: words without a number
// of their own at their start, no sentence ("Echalion Shallot", "hrudkovitý tvaroh").
// After a count alone, a name may begin with a measure ("14-ounce can", "1½-inch").
bool isAName(const QString &block, bool afterACount = false)
{
    if (block.isEmpty() || block.size() > 150 || block.count(kBlank) >= 20)
        return false;
    if (isNumeral(block.front())) {
        const qsizetype blank = block.indexOf(kBlank);
        const QStringView firstWord = QStringView(block).first(blank < 0 ? block.size() : blank);
        if (!afterACount || !(holdsALetter(firstWord) || firstWord.contains(QLatin1Char('-'))))
            return false;
    }
    const QChar last = block.back();
    if (last == QLatin1Char('.') || last == QLatin1Char(':') || last == QLatin1Char('!') || last == QLatin1Char('?'))
        return false;
    for (const QChar c : block)
        if (c.isLetter())
            return true;
    return false;
}

// Whether a block is a note in brackets, as sites set one under an ingredient's amount and
// name ("(Contains Soya)"): words that open with a bracket and close with one, no
// sentence; not a count ("(33)" ratings under a recipe's name and time).
bool isANoteInBrackets(const QString &block)
{
    return block.size() >= 3 && block.size() < kSentence && opensAPart(block.front()) && closesAPart(block.back())
        && holdsALetter(block);
}

// The page read once through: its text in pieces, the breaks between them, and the rows
// (table rows, list items, rows of flex boxes) whose breaks are blanks when the row is
// laid out as one line, which is known only when the row has ended. A row is one line
// as sites style the pieces of one line: an amount, a unit, a name and its note in
// blocks of their own. It is laid out as its blocks when they are lines of their own: two
// or more of them hold an amount each, a heading stands over what follows it, one of the
// boxes of a flex row holds blocks one under another, or a row inside it is laid out so.
class PageReader
{
public:
    struct Piece {
        enum class Kind { Text, Break, Separate, LineEnd, LinkStart, LinkEnd };
        Kind kind = Kind::Text;
        QString text;
        bool preformatted = false;
        int row = -1;        // Break: the row it lies in; -1 in none
        qsizetype link = -1; // LinkStart, LinkEnd
        Gap gap;             // Text: what lies between it and the text before
        int block = -1;      // Break: the block of its row that it starts
    };
    // A block of a row: the text between two of its breaks.
    struct Block {
        QString text;
        bool heading = false;
        int box = 0;   // in a flex row: which of its boxes holds it
        int pair = -1; // the division read as one pair that holds it; -1 in none
    };
    struct Row {
        qsizetype length = 0;
        bool oneLine = true;
        bool flex = false;
        // A division of no layout of its own: one line only when it holds an amount and a
        // name side by side (pairsAnAmountAndAName); else its breaks are those of the row
        // it lies in, which reads its blocks as its own.
        bool pair = false;
        // A division read as a pair whose notes stand under it: its breaks from this
        // block on end lines; -1 when it has none.
        int notesFrom = -1;
        int holder = -1;     // the row it lies in, past divisions read as pairs
        int outer = -1;      // the row it lies in
        qsizetype open = -1; // where it stands among the open elements
        int box = 0;         // in a flex row: the box being read
        QList<Block> blocks;
    };

    PageReader(const QString &html, HtmlToText::Reading &reading, const PageStyleRules &style)
        : m_html(html)
        , m_reading(reading)
        , m_style(style)
    {
    }

    void read();
    // Lays the pieces out as lines.
    QString layOut();

private:
    // An element the reading keeps open: rows, what holds rows, divisions.
    struct Open {
        QString name;
        int row = -1;
        // An element that is inline as written but laid out as a block by the page.
        bool block = false;
    };

    void text(QStringView run);
    void startTag(const Tag &tag, qsizetype &i);
    void endTag(const Tag &tag);
    // What either edge of an element does to the text around it: a line end for "<br>"
    // (true: nothing more to do), a new line for a block, a blank between cells.
    bool breakAtEdge(const QString &name);
    void add(Piece::Kind kind) { m_pieces.append(Piece{kind, {}, false, -1, -1, {}}); }
    void lineBreak();
    int innermostRow() const;
    // Whether a row is laid out as its blocks, not as one line.
    bool laysOutAsLines(const Row &row) const;
    // Whether a break starts a note under a division read as a pair: a line of its own.
    bool startsANote(const Piece &piece) const;
    // Whether a division holds two blocks that sites set side by side as one line: an
    // amount alone ("250 g", "1 unit(s)") and a name ("flour"), in either order; notes
    // in brackets may stand under them ("(Contains Soya)"), lines of their own, which
    // `notesFrom` is set to the first of.
    static bool pairsAnAmountAndAName(const Row &row, int *notesFrom = nullptr);
    // The open rows hold a row, a list or a table: each is laid out as its blocks.
    void rowsHoldRows();
    // The nearest open element of that name, not looking past those that end its
    // scope; -1 when there is none.
    qsizetype findOpen(const QString &name, std::initializer_list<const char *> scope) const;
    void openRow(const QString &name, bool row, bool flex = false, bool block = false, bool pair = false);
    // The row whose layout decides a break that lies in `index`: a division read as a
    // pair that is no pair gives it to the row it lies in.
    int decidingRow(int index) const;
    void closeThrough(qsizetype index) { m_open.resize(index); }
    void closeLink();
    void selectTag(const Tag &tag);
    void endSelect();

    const QString &m_html;
    HtmlToText::Reading &m_reading;
    QList<Piece> m_pieces;
    QList<Row> m_rows;
    QList<Open> m_open;
    const PageStyleRules &m_style;
    // The items of the grids being read, by where their start tags stand: whether the
    // item starts a row of its grid, and where the grid stands among the open elements.
    // A grid of columns sets an amount alone beside the name after it; sites that leave
    // an item's amount out leave its cell empty, so it is the items that pair, not their
    // places.
    struct GridItem {
        bool startsRow = true;
        // It begins or follows a pair: the row before ends here. Items that pair with
        // none are laid out as the grid's other items are.
        bool endsRowBefore = false;
        bool pairs = false; // it and the next item are an amount alone and a name
        qsizetype open = 0;
    };
    QHash<qsizetype, GridItem> m_gridItems;
    // Finds the items of a grid whose start tag ends at `from`, which will stand at `open`
    // among the open elements; false when they are rows of their own (list items).
    bool readGridItems(qsizetype from, const QString &name, qsizetype open);
    // An item of a grid begins: the first of a row of the grid starts a row of its own.
    void startGridItem(const GridItem &item);
    Gap m_gap;
    int m_preformatted = 0;
    qsizetype m_openLink = -1;
    // A drop-down list shows one entry: the chosen one, else the first.
    bool m_inSelect = false;
    bool m_inOption = false;
    QStringList m_options;
    qsizetype m_chosen = -1;
};

int PageReader::innermostRow() const
{
    for (qsizetype k = m_open.size() - 1; k >= 0; --k)
        if (m_open.at(k).row >= 0)
            return m_open.at(k).row;
    return -1;
}

void PageReader::rowsHoldRows()
{
    for (const Open &open : std::as_const(m_open))
        if (open.row >= 0)
            m_rows[open.row].oneLine = false;
}

qsizetype PageReader::findOpen(const QString &name, std::initializer_list<const char *> scope) const
{
    for (qsizetype k = m_open.size() - 1; k >= 0; --k) {
        if (m_open.at(k).name == name)
            return k;
        if (isOneOf(m_open.at(k).name, scope))
            return -1;
    }
    return -1;
}

void PageReader::openRow(const QString &name, bool row, bool flex, bool block, bool pair)
{
    int index = -1;
    if (row) {
        Row opened;
        opened.flex = flex;
        opened.pair = pair;
        opened.outer = innermostRow();
        opened.holder = opened.outer;
        while (opened.holder >= 0 && m_rows.at(opened.holder).pair)
            opened.holder = m_rows.at(opened.holder).holder;
        opened.open = m_open.size();
        m_rows.append(opened);
        index = int(m_rows.size() - 1);
    }
    m_open.append({name, index, block});
}

void PageReader::lineBreak()
{
    const int index = innermostRow();
    m_pieces.append(Piece{Piece::Kind::Break, {}, false, index, -1, {}});
    const qsizetype piece = m_pieces.size() - 1;
    // A break inside a division read as a pair starts a block of it and of the rows it
    // lies in, up to the first that is no such division: those read its blocks as theirs.
    const int pair = index >= 0 && m_rows.at(index).pair ? index : -1;
    for (int at = index; at >= 0;) {
        Row &row = m_rows[at];
        // In a flex row a break at the edge of one of its boxes starts the next box; a
        // break inside a box puts a block under another.
        if (row.flex && m_open.size() == row.open + 1)
            ++row.box;
        if (!row.blocks.isEmpty() && row.blocks.last().text.trimmed().isEmpty())
            row.blocks.last() = Block{{}, false, row.box, pair};
        else
            row.blocks.append(Block{{}, false, row.box, pair});
        if (at == index)
            m_pieces[piece].block = int(row.blocks.size() - 1);
        if (!row.pair)
            break;
        at = row.outer;
    }
}

bool PageReader::readGridItems(qsizetype from, const QString &name, qsizetype open)
{
    const qsizetype end = elementEnd(m_html, from, name);
    QList<qsizetype> items;
    QStringList texts;
    qsizetype i = from;
    qsizetype lt = 0;
    while (const std::optional<Tag> found = nextTag(m_html, i, lt)) {
        const Tag &tag = *found;
        if (lt >= end)
            break;
        i = tag.end;
        if (tag.closing)
            continue;
        if (isRawHidden(tag.name)) {
            i = hiddenEnd(m_html, i, tag.name);
            continue;
        }
        if (tag.name == QLatin1String("li") || tag.name == QLatin1String("tr")) {
            // Items that are rows of their own: the grid lays out no row of them.
            return false;
        }
        const PageStyleRules::Look look = m_style.look(tag.name, tag.id, tag.classes, tag.style);
        if (!isVoid(tag.name))
            i = qMin(end, elementEnd(m_html, i, tag.name));
        if (tag.hidden || look.hidden || tag.name == QLatin1String("br") || tag.name == QLatin1String("wbr"))
            continue;
        items.append(tag.start);
        HtmlToText::Reading inside;
        const QString item = m_html.sliced(tag.start, i - tag.start);
        PageReader reader(item, inside, m_style);
        reader.read();
        texts.append(reader.layOut().simplified());
    }
    const auto pairs = [&texts](qsizetype k) {
        return k + 1 < texts.size() && isAnAmountAlone(texts.at(k))
            && isAName(texts.at(k + 1), !texts.at(k).contains(kBlank) && !holdsALetter(texts.at(k)));
    };
    bool afterAPair = false;
    for (qsizetype k = 0; k < items.size();) {
        const bool pair = pairs(k);
        m_gridItems.insert(items.at(k), GridItem{true, k > 0 && (pair || afterAPair), pair, open});
        if (pair)
            m_gridItems.insert(items.at(k + 1), GridItem{false, false, false, open});
        afterAPair = pair;
        k += pair ? 2 : 1;
    }
    return true;
}

void PageReader::startGridItem(const GridItem &item)
{
    if (item.open >= m_open.size() || !item.startsRow)
        return;
    // The row before ends here, where the row the grid lies in has a break of its own;
    // the grid's next row begins.
    const int previous = m_open.at(item.open).row;
    if (previous < 0)
        return;
    if (item.endsRowBefore)
        m_pieces.append(Piece{Piece::Kind::Break, {}, false, m_rows.at(previous).outer, -1, {}});
    Row row;
    row.pair = true;
    // An item that pairs with none is a block of the row the grid lies in, whatever its
    // own blocks hold.
    row.oneLine = item.pairs;
    row.outer = m_rows.at(previous).outer;
    row.holder = m_rows.at(previous).holder;
    row.open = item.open;
    m_rows.append(row);
    m_open[item.open].row = int(m_rows.size() - 1);
}

int PageReader::decidingRow(int index) const
{
    while (index >= 0 && m_rows.at(index).pair && !m_rows.at(index).oneLine)
        index = m_rows.at(index).outer;
    return index;
}

bool PageReader::laysOutAsLines(const Row &row) const
{
    QList<const Block *> shown;
    for (const Block &block : row.blocks)
        if (!block.text.trimmed().isEmpty())
            shown.append(&block);
    if (shown.size() < 2)
        return false;
    int amounts = 0;
    bool lineAfterAmount = false;
    bool sentence = false;
    for (qsizetype k = 0; k < shown.size(); ++k) {
        if (shown.at(k)->heading && k + 1 < shown.size())
            return true;
        const QString text = shown.at(k)->text.simplified();
        if (holdsAnAmount(text)) {
            if (++amounts >= 2)
                return true;
            lineAfterAmount = lineAfterAmount || !isAnAmountAlone(text);
        } else if (text.size() >= kSentence) {
            sentence = true;
        }
    }
    // A step and the line of what it takes ("Place the chicken in a bowl ..." over
    // "4 chicken breasts, 240 ml buttermilk"): each is a line of its own.
    if (sentence && lineAfterAmount)
        return true;
    // Two blocks of one box are one under the other, unless a division that holds both
    // lays them out side by side.
    if (row.flex)
        for (qsizetype k = 1; k < shown.size(); ++k)
            if (shown.at(k)->box == shown.at(k - 1)->box
                && (shown.at(k)->pair < 0 || shown.at(k)->pair != shown.at(k - 1)->pair
                    || !m_rows.at(shown.at(k)->pair).oneLine))
                return true;
    return false;
}

bool PageReader::startsANote(const Piece &piece) const
{
    const int row = decidingRow(piece.row);
    return row == piece.row && row >= 0 && m_rows.at(row).notesFrom >= 0 && piece.block >= m_rows.at(row).notesFrom;
}

bool PageReader::pairsAnAmountAndAName(const Row &row, int *notesFrom)
{
    QList<const Block *> shown;
    for (const Block &block : row.blocks)
        if (!block.text.trimmed().isEmpty())
            shown.append(&block);
    if (shown.size() < 2 || shown.at(0)->heading || shown.at(1)->heading)
        return false;
    for (qsizetype k = 2; k < shown.size(); ++k)
        if (shown.at(k)->heading || !isANoteInBrackets(shown.at(k)->text.simplified()))
            return false;
    if (notesFrom)
        *notesFrom = shown.size() > 2 ? int(shown.at(2) - row.blocks.constData()) : -1;
    const QString first = shown.at(0)->text.simplified();
    const QString second = shown.at(1)->text.simplified();
    // After a count alone a name may begin with a number of its own ("2" and
    // "1½-inch-thick pork chops").
    const bool count = !first.contains(kBlank) && !holdsALetter(first);
    return (isAnAmountAlone(first) && isAName(second, count)) || (isAName(first) && isAnAmountAlone(second));
}

void PageReader::closeLink()
{
    if (m_openLink >= 0)
        m_pieces.append(Piece{Piece::Kind::LinkEnd, {}, false, -1, m_openLink, {}});
    m_openLink = -1;
}

void PageReader::text(QStringView run)
{
    const QString text = runText(run, m_preformatted > 0);
    if (m_inSelect) {
        if (m_inOption && !m_options.isEmpty())
            m_options.last() += text;
        return;
    }
    qsizetype shown = 0;
    for (const QChar c : text)
        if (c != kBlank)
            ++shown;
    // A row is judged on the text it will show: the blank between "<span>olive</span>
    // <span>oil</span>" and the gap a browser shows between "<b>2</b><span>fresh
    // lemons</span>" keep "2 fresh lemons" a line with its name, never an amount alone
    // ("2fresh lemons").
    for (const Open &open : std::as_const(m_open)) {
        if (open.row < 0)
            continue;
        Row &row = m_rows[open.row];
        if (shown == 0) {
            if (!text.isEmpty() && !row.blocks.isEmpty() && !row.blocks.last().text.isEmpty()
                && row.blocks.last().text.back() != kBlank)
                row.blocks.last().text += kBlank;
            continue;
        }
        row.length += shown;
        if (row.length > HtmlToText::kLongestRow) {
            row.oneLine = false;
            row.blocks.clear();
            continue;
        }
        if (row.blocks.isEmpty())
            row.blocks.append(Block{{}, false, row.box});
        QString &shownText = row.blocks.last().text;
        if (!shownText.isEmpty() && shownText.back() != kBlank && text.front() != kBlank
            && showsAGap(shownText, text.front(), m_gap))
            shownText += kBlank;
        shownText += text;
    }
    m_pieces.append(Piece{Piece::Kind::Text, text, m_preformatted > 0, -1, -1, m_gap});
    m_gap = Gap();
}

void PageReader::selectTag(const Tag &tag)
{
    if (tag.name == QLatin1String("option")) {
        m_inOption = !tag.closing;
        if (!tag.closing) {
            if (tag.selected && m_chosen < 0)
                m_chosen = m_options.size();
            m_options.append(QString());
        }
    } else if (tag.name == QLatin1String("select") && tag.closing) {
        endSelect();
    }
}

void PageReader::endSelect()
{
    if (!m_inSelect)
        return;
    m_inSelect = false;
    m_inOption = false;
    const QString shown = m_options.value(m_chosen < 0 ? 0 : m_chosen);
    add(Piece::Kind::Separate);
    m_pieces.append(Piece{Piece::Kind::Text, shown, false, -1, -1, {}});
    add(Piece::Kind::Separate);
    m_options.clear();
    m_chosen = -1;
    m_gap = Gap();
}

void PageReader::startTag(const Tag &tag, qsizetype &i)
{
    const QString &name = tag.name;
    const PageStyleRules::Look look = m_style.look(name, tag.id, tag.classes, tag.style);
    if (tag.hidden || look.hidden) {
        if (!isVoid(name) && !isRawHidden(name))
            i = elementEnd(m_html, i, name);
        else if (isRawHidden(name))
            i = hiddenEnd(m_html, i, name);
        return;
    }
    if (look.printOnly && !isVoid(name) && !isRawHidden(name)) {
        const qsizetype end = elementEnd(m_html, i, name);
        if (!holdsScreenOnly(m_html, i, end)) {
            i = end;
            return;
        }
    }
    if (isRawHidden(name)) {
        const qsizetype end = hiddenEnd(m_html, i, name);
        // A browser without scripts follows a refresh in its fallback.
        if (name == QLatin1String("noscript") && m_reading.refresh.isEmpty()) {
            qsizetype at = i;
            while ((at = m_html.indexOf(QLatin1String("<meta"), at, Qt::CaseInsensitive)) >= 0 && at < end) {
                const Tag meta = readTag(m_html, at);
                if (meta.end < 0 || meta.end > end)
                    break;
                if (meta.name == QLatin1String("meta") && isRefresh(meta)) {
                    m_reading.refresh = refreshAddress(meta.content);
                    break;
                }
                at = meta.end;
            }
        }
        i = end;
        return;
    }
    if (name == QLatin1String("datalist")) {
        i = elementEnd(m_html, i, name);
        return;
    }
    if (name == QLatin1String("select")) {
        m_inSelect = true;
        m_inOption = false;
        m_options.clear();
        m_chosen = -1;
        return;
    }

    m_gap.markup = m_gap.tag = true;
    if (name == QLatin1String("li") || name == QLatin1String("tr")) {
        const bool item = name == QLatin1String("li");
        // A new item ends the one before, as a browser reads "<li>one<li>two".
        const qsizetype before = item ? findOpen(name, {"ul", "ol", "menu", "dir", "table"}) : findOpen(name, {"table"});
        if (before >= 0)
            closeThrough(before);
        rowsHoldRows();
        lineBreak();
        openRow(name, true);
        return;
    }
    if (holdsRows(name)) {
        rowsHoldRows();
        lineBreak();
        openRow(name, false);
        return;
    }
    if (const auto item = m_gridItems.constFind(tag.start); item != m_gridItems.cend())
        startGridItem(*item);
    if (name == QLatin1String("div") && look.columns >= 2 && isOneOf(look.display, {"grid", "inline-grid"})) {
        // A grid of columns: each row of its items is a row of the page.
        if (readGridItems(i, name, m_open.size())) {
            lineBreak();
            openRow(name, true, false, false, true);
            return;
        }
    }
    if (name == QLatin1String("div")) {
        lineBreak();
        // "<div/>" opens a division as "<div>" does, as a browser reads it.
        const bool flex = isFlexRow(tag, look);
        openRow(name, true, flex, false, !flex);
        return;
    }
    if (breakAtEdge(name))
        return;
    if (isHeading(name)) {
        for (int row = innermostRow(); row >= 0; row = m_rows.at(row).pair ? m_rows.at(row).outer : -1)
            if (!m_rows.at(row).blocks.isEmpty())
                m_rows[row].blocks.last().heading = true;
    }
    if (holdsAPiece(name) && !tag.selfClosing) {
        if (isBlockDisplay(look.display)) {
            // Inline as written, a block as the page lays it out ("<label class="flex">").
            lineBreak();
            const bool flex = isFlexRow(tag, look);
            openRow(name, flex, flex, true);
        } else if (findOpen(name, {}) >= 0) {
            // Inside a block of its name: its end tag must end it, not the block.
            m_open.append({name, -1, false});
        }
    }

    if (isPreformatted(name)) {
        ++m_preformatted;
    } else if (name == QLatin1String("a")) {
        // A link never holds another: a new one ends the one before.
        closeLink();
        if (!tag.href.isNull()) {
            m_reading.links.append({HtmlToText::decodeReferences(tag.href, true).trimmed(), 0, 0});
            m_openLink = m_reading.links.size() - 1;
            m_pieces.append(Piece{Piece::Kind::LinkStart, {}, false, -1, m_openLink, {}});
        }
    } else if (isRefresh(tag) && m_reading.refresh.isEmpty()) {
        m_reading.refresh = refreshAddress(tag.content);
    } else if (name == QLatin1String("base") && m_reading.base.isEmpty() && !tag.href.isNull()) {
        m_reading.base = HtmlToText::decodeReferences(tag.href, true).trimmed();
    }
    if (holdsAPiece(name))
        m_gap.opened = true;
    else if (isAttached(name))
        m_gap.attached = true;
}

bool PageReader::breakAtEdge(const QString &name)
{
    if (name == QLatin1String("br")) {
        add(Piece::Kind::LineEnd);
        return true;
    }
    if (isBlock(name))
        lineBreak();
    else if (isCell(name))
        add(Piece::Kind::Separate);
    return false;
}

void PageReader::endTag(const Tag &tag)
{
    const QString &name = tag.name;
    m_gap.markup = m_gap.tag = true;
    if (name == QLatin1String("li") || name == QLatin1String("tr") || holdsRows(name)
        || name == QLatin1String("div")) {
        const qsizetype open = name == QLatin1String("li")   ? findOpen(name, {"ul", "ol", "menu", "dir", "table"})
                               : name == QLatin1String("tr") ? findOpen(name, {"table"})
                                                             : findOpen(name, {});
        if (open >= 0)
            closeThrough(open);
        lineBreak();
        return;
    }
    if (holdsAPiece(name)) {
        const qsizetype open = findOpen(name, {});
        if (open >= 0) {
            const bool block = m_open.at(open).block;
            closeThrough(open);
            if (block)
                lineBreak();
        }
    }
    if (breakAtEdge(name))
        return;

    if (isPreformatted(name)) {
        if (m_preformatted > 0)
            --m_preformatted;
    } else if (name == QLatin1String("a")) {
        closeLink();
    }
    if (holdsAPiece(name))
        m_gap.closed = true;
    else if (isAttached(name))
        m_gap.attached = true;
}

void PageReader::read()
{
    const qsizetype n = m_html.size();
    qsizetype i = 0;
    while (i < n) {
        qsizetype lt = m_html.indexOf(QLatin1Char('<'), i);
        if (lt < 0)
            lt = n;
        if (lt > i)
            text(QStringView(m_html).sliced(i, lt - i));
        if (lt >= n)
            break;
        qsizetype skipTo = lt + 1;
        const Markup markup = markupAt(m_html, lt, skipTo);
        if (markup == Markup::Skip) {
            m_gap.markup = true;
            i = skipTo;
            continue;
        }
        if (markup == Markup::Text) {
            // A "<" that starts no tag is the page's text ("x < y").
            text(u"<");
            i = lt + 1;
            continue;
        }
        const Tag tag = readTag(m_html, lt);
        if (tag.end < 0)
            break; // a tag the page never ends takes the rest with it
        i = tag.end;
        if (m_inSelect)
            selectTag(tag);
        else if (tag.closing)
            endTag(tag);
        else
            startTag(tag, i);
    }
    endSelect();
    closeLink();
}

QString PageReader::layOut()
{
    // A row inside another is read before it: the one laid out as lines makes its holder so.
    for (qsizetype r = m_rows.size() - 1; r >= 0; --r) {
        Row &row = m_rows[r];
        if (row.pair) {
            // No layout of its own: the rows around it read its blocks as theirs.
            row.oneLine = row.oneLine && pairsAnAmountAndAName(row, &row.notesFrom);
            row.blocks.clear();
            continue;
        }
        if (row.oneLine && laysOutAsLines(row))
            row.oneLine = false;
        if (!row.oneLine) {
            if (row.holder >= 0)
                m_rows[row.holder].oneLine = false;
            for (int up = row.outer; up >= 0 && m_rows.at(up).pair; up = m_rows.at(up).outer)
                m_rows[up].oneLine = false;
        }
        row.blocks.clear();
    }
    LineWriter writer(m_reading.links);
    for (const Piece &piece : std::as_const(m_pieces)) {
        switch (piece.kind) {
        case Piece::Kind::Text:
            writer.text(piece.text, piece.preformatted, piece.gap);
            break;
        case Piece::Kind::Break:
            if (decidingRow(piece.row) >= 0 && m_rows.at(decidingRow(piece.row)).oneLine
                && !startsANote(piece))
                writer.separate();
            else
                writer.endLine();
            break;
        case Piece::Kind::Separate:
            writer.separate();
            break;
        case Piece::Kind::LineEnd:
            writer.endLine();
            break;
        case Piece::Kind::LinkStart:
        case Piece::Kind::LinkEnd:
            writer.markLink(piece.link, piece.kind == Piece::Kind::LinkEnd);
            break;
        }
    }
    return writer.finish();
}

// Calls `take` with each raw element (style, script and the like) of the page and the text
// it holds, which runs to its end tag, or to the page's end.
template<typename Take>
void forEachRawText(const QString &html, Take take)
{
    qsizetype i = 0;
    qsizetype lt = 0;
    while (const std::optional<Tag> found = nextTag(html, i, lt)) {
        const Tag &tag = *found;
        i = tag.end;
        if (tag.closing || !isRawHidden(tag.name))
            continue;
        const qsizetype end = hiddenEnd(html, i, tag.name);
        const qsizetype endTag = html.lastIndexOf(QLatin1String("</"), end - 1);
        take(tag, QStringView(html).sliced(i, (endTag >= i ? endTag : end) - i));
        i = end;
    }
}

// The <style> blocks of the page, wherever they stand, as a browser applies them.
PageStyleRules pageStyles(const QString &html)
{
    PageStyleRules style;
    if (!html.contains(QLatin1String("<style"), Qt::CaseInsensitive))
        return style;
    forEachRawText(html, [&style](const Tag &tag, QStringView text) {
        if (tag.name == QLatin1String("style"))
            style.addSheet(text, tag.media);
    });
    return style;
}

// The schema.org data the page's scripts carry (<script type="application/ld+json">),
// which no browser shows as it is.
QList<QStringView> recipeDataScripts(const QString &html)
{
    QList<QStringView> scripts;
    if (!html.contains(QLatin1String("ld+json"), Qt::CaseInsensitive))
        return scripts;
    forEachRawText(html, [&scripts](const Tag &tag, QStringView text) {
        if (tag.name == QLatin1String("script")
            && tag.type.trimmed().compare(QLatin1String("application/ld+json"), Qt::CaseInsensitive) == 0)
            scripts.append(text);
    });
    return scripts;
}

// A text of the recipe's data reduced as the page's text is: its references decoded, its
// tags gone, one line for each line it shows.
QStringList reducedLines(const QString &text)
{
    HtmlToText::Reading reading;
    const PageStyleRules noRules;
    PageReader reader(text, reading, noRules);
    reader.read();
    return reader.layOut().split(kLineEnd, Qt::SkipEmptyParts);
}

// A number of a line as a reader compares the data with the page, which often write it
// differently ("0.5", "1/2", "½", "800.0", "800"): its value.
QString numberWord(QString number)
{
    number.replace(QLatin1Char(','), QLatin1Char('.'));
    const qsizetype slash = number.indexOf(QLatin1Char('/'));
    bool ok = false;
    double value = 0;
    if (slash > 0) {
        const double over = number.sliced(slash + 1).toDouble(&ok);
        value = ok && over != 0 ? number.first(slash).toDouble(&ok) / over : 0;
    } else {
        value = number.toDouble(&ok);
    }
    return ok ? QString::number(value, 'g', 6) : number;
}

// The words of a line as a reader compares a line of the data with a line of the page:
// its runs of letters of two or more, in lower case, and its numbers by their values.
// Single letters go ("50 g"), and a plural's "s" ("cup(s)", "cups").
QStringList lineWords(const QString &line)
{
    QString spelled;
    spelled.reserve(line.size());
    for (const QChar c : line) {
        if (c.decompositionTag() == QChar::Fraction)
            spelled += kBlank + c.decomposition().replace(QChar(0x2044), QLatin1Char('/')) + kBlank;
        else
            spelled += c;
    }
    QStringList words;
    QString word;
    bool number = false;
    const auto endWord = [&] {
        while (number && !word.isEmpty() && !word.back().isDigit())
            word.chop(1); // a full stop after a number
        if (number && !word.isEmpty()) {
            const QString value = numberWord(word);
            if (value != QLatin1String("0")) // the data's "0 As required salt" is the page's "salt as required"
                words.append(value);
        }
        else if (word.size() > 3 && word.back() == QLatin1Char('s'))
            words.append(word.chopped(1)); // "cups" is the data's "cup(s)"
        else if (word.size() > 1)
            words.append(word);
        word.clear();
    };
    for (const QChar c : std::as_const(spelled)) {
        const bool letter = c.isLetter() || c.isMark();
        const bool digit = c.isDigit();
        const bool sameKind = !word.isEmpty()
                              && (number ? digit || c == QLatin1Char('.') || c == QLatin1Char(',') || c == QLatin1Char('/')
                                         : letter);
        if (sameKind) {
            word += c.toCaseFolded();
            continue;
        }
        endWord();
        if (letter || digit) {
            number = digit;
            word += c.toCaseFolded();
        }
    }
    endWord();
    return words;
}

// A line of the data this long is several of the page's lines put into one.
constexpr qsizetype kGluedLineWords = 12;

// Whether the text a reader sees holds fewer than half of the recipe's ingredient lines.
// A line of the data is held where its words and numbers all stand on one line of the
// text, in any order (the data's "verse ravioli 500gr" is the page's "500 gr verse
// ravioli"), or stand in order across the text's lines (sites put several of the page's
// lines into one line of their data; where they glue the lines' words too, "sauceA
// bunch", a line that long is held where four in five of its words stand in the text).
// A list of the names alone, as blogs write one above the recipe card their scripts
// draw, holds no line.
bool showsFewerThanHalf(const QString &text, const QStringList &ingredients)
{
    QList<QSet<QString>> shownLines;
    QStringList allWords;
    for (const QString &line : text.split(kLineEnd, Qt::SkipEmptyParts)) {
        const QStringList words = lineWords(line);
        shownLines.append(QSet<QString>(words.cbegin(), words.cend()));
        allWords += words;
    }
    const QString allText = kBlank + allWords.join(kBlank) + kBlank;
    const QSet<QString> allWordSet(allWords.cbegin(), allWords.cend());
    qsizetype shown = 0;
    qsizetype compared = 0;
    for (const QString &ingredient : ingredients) {
        const QStringList words = lineWords(ingredient);
        if (words.isEmpty())
            continue; // marks alone say nothing of where the line stands
        ++compared;
        const QSet<QString> wordSet(words.cbegin(), words.cend());
        bool held = allText.contains(kBlank + words.join(kBlank) + kBlank);
        if (!held && words.size() >= kGluedLineWords) {
            qsizetype found = 0;
            for (const QString &word : words)
                if (allWordSet.contains(word))
                    ++found;
            held = found * 5 >= words.size() * 4;
        }
        for (qsizetype k = 0; !held && k < shownLines.size(); ++k)
            held = shownLines.at(k).contains(wordSet);
        if (held)
            ++shown;
    }
    return compared > 0 && shown * 2 < compared;
}

// The recipe of the page's data as lines of text: its name, its yield, its ingredient
// lines and its steps; empty when the page carries no recipe data with ingredients.
QString recipeBlock(const QString &html, const QString &text)
{
    for (const QStringView script : recipeDataScripts(html)) {
        const std::optional<PageRecipeData::Recipe> recipe = PageRecipeData::find(script);
        if (!recipe)
            continue;
        QStringList ingredients;
        // A line end inside a line of the data parts lines the site put in one.
        for (const QString &ingredient : recipe->ingredients)
            for (const QString &part : ingredient.split(kLineEnd)) {
                const QString line = reducedLines(part).join(kBlank);
                if (!line.isEmpty())
                    ingredients.append(line);
            }
        if (!showsFewerThanHalf(text, ingredients))
            return {};
        QStringList lines;
        lines << reducedLines(recipe->name).join(kBlank) << reducedLines(recipe->yield).join(kBlank) << ingredients;
        for (const QString &step : recipe->instructions)
            lines << reducedLines(step);
        lines.removeAll(QString());
        return lines.join(kLineEnd);
    }
    return {};
}

// A page whose recipe card its scripts draw from the recipe's data shows a reader that
// recipe, though its markup holds little or nothing of it: the recipe is read from the
// data and put at the start of the text, where the user finds it. A page whose text holds
// the recipe already is left as it is.
void addRecipeData(const QString &html, HtmlToText::Reading &reading)
{
    const QString block = recipeBlock(html, reading.text);
    if (block.isEmpty())
        return;
    const qsizetype shift = block.size() + (reading.text.isEmpty() ? 0 : 1);
    reading.text = reading.text.isEmpty() ? block : block + kLineEnd + reading.text;
    for (HtmlToText::Link &link : reading.links) {
        link.start += shift;
        link.end += shift;
    }
}

} // namespace

QString HtmlToText::decodeReferences(const QString &text, bool inAttribute)
{
    return HtmlEntities::decode(text, inAttribute);
}

HtmlToText::Reading HtmlToText::read(const QString &html)
{
    Reading reading = readMarkup(html);
    addRecipeData(html, reading);
    return reading;
}

HtmlToText::Reading HtmlToText::readMarkup(const QString &html)
{
    const PageStyleRules style = pageStyles(html);
    Reading reading;
    PageReader reader(html, reading, style);
    reader.read();
    reading.text = reader.layOut();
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

QString HtmlToText::declaredCharset(const QString &head)
{
    qsizetype i = 0;
    qsizetype lt = 0;
    while (const std::optional<Tag> found = nextTag(head, i, lt)) {
        const Tag &tag = *found;
        i = tag.end;
        if (tag.closing)
            continue;
        if (tag.name == QLatin1String("meta")) {
            const QString charset = metaCharset(tag);
            if (!charset.isEmpty())
                return charset;
        } else if (isRawHidden(tag.name) && tag.name != QLatin1String("noscript")) {
            i = hiddenEnd(head, i, tag.name);
        }
    }
    return {};
}
