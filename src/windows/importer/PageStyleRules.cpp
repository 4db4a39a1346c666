#include "PageStyleRules.h"

#include <algorithm>
#include <climits>
#include <initializer_list>

namespace {

using Holds = PageStyleRules::Holds;

bool isCssSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n') || c == QLatin1Char('\r')
        || c == QLatin1Char('\f');
}

bool isOneOf(QStringView word, std::initializer_list<const char *> words)
{
    for (const char *w : words)
        if (word == QLatin1String(w))
            return true;
    return false;
}

// Both conditions, as the rules inside a condition inside another hold.
Holds both(Holds a, Holds b)
{
    if (a == Holds::No || b == Holds::No)
        return Holds::No;
    if (a == Holds::Unknown || b == Holds::Unknown)
        return Holds::Unknown;
    return Holds::Yes;
}

// The text without its comments, each a blank.
QString withoutComments(QStringView css)
{
    QString out;
    out.reserve(css.size());
    qsizetype i = 0;
    while (i < css.size()) {
        const qsizetype open = css.indexOf(u"/*", i);
        if (open < 0) {
            out += css.mid(i);
            break;
        }
        out += css.mid(i, open - i);
        out += QLatin1Char(' ');
        const qsizetype close = css.indexOf(u"*/", open + 2);
        if (close < 0)
            break;
        i = close + 2;
    }
    return out;
}

// Where a quoted string that opens at css[open] ends: its closing quote, or the line
// end or text end that ends it unclosed.
qsizetype stringEnd(QStringView css, qsizetype open)
{
    const QChar quote = css.at(open);
    for (qsizetype i = open + 1; i < css.size(); ++i) {
        const QChar c = css.at(i);
        if (c == QLatin1Char('\\'))
            ++i;
        else if (c == quote || c == QLatin1Char('\n'))
            return i;
    }
    return css.size() - 1;
}

bool isQuote(QChar c) { return c == QLatin1Char('"') || c == QLatin1Char('\''); }

// Where what opens at css[open] ('{', '[' or '(') closes: its '}', ']' or ')', or the
// text's end.
qsizetype closingOf(QStringView css, qsizetype open)
{
    const QChar opening = css.at(open);
    const QChar closing = opening == QLatin1Char('{')   ? QLatin1Char('}')
                          : opening == QLatin1Char('[') ? QLatin1Char(']')
                                                        : QLatin1Char(')');
    int depth = 0;
    for (qsizetype i = open; i < css.size(); ++i) {
        const QChar c = css.at(i);
        if (isQuote(c))
            i = stringEnd(css, i);
        else if (c == QLatin1Char('\\'))
            ++i;
        else if (c == opening)
            ++depth;
        else if (c == closing && --depth == 0)
            return i;
    }
    return css.size();
}

// The pieces of a text between the separators that stand outside strings, brackets
// and blocks: the selectors of a list, the declarations of a block, the queries of a
// media list.
QList<QStringView> splitOutside(QStringView text, QChar separator)
{
    QList<QStringView> pieces;
    int depth = 0;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (isQuote(c)) {
            i = stringEnd(text, i);
        } else if (c == QLatin1Char('\\')) {
            ++i;
        } else if (c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')) {
            ++depth;
        } else if (c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')) {
            depth = qMax(0, depth - 1);
        } else if (c == separator && depth == 0) {
            pieces.append(text.sliced(start, i - start));
            start = i + 1;
        }
    }
    if (start <= text.size())
        pieces.append(text.sliced(qMin(start, text.size())));
    return pieces;
}

bool isIdentCharacter(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('-') || c == QLatin1Char('_') || c.unicode() >= 0x80;
}

// Reads a name at text[i] with its escapes ("md\:hidden", "w-1\/2", "\31 0"), and moves
// `i` past it.
QString readIdent(QStringView text, qsizetype &i)
{
    QString name;
    while (i < text.size()) {
        const QChar c = text.at(i);
        if (c == QLatin1Char('\\') && i + 1 < text.size()) {
            qsizetype j = i + 1;
            uint code = 0;
            int digits = 0;
            while (j < text.size() && digits < 6 && QChar(text.at(j)).isDigit() && text.at(j).unicode() < 128) {
                code = code * 16 + uint(text.at(j).digitValue());
                ++j;
                ++digits;
            }
            while (j < text.size() && digits < 6) {
                const char16_t h = text.at(j).unicode();
                if (h >= u'0' && h <= u'9')
                    code = code * 16 + uint(h - u'0');
                else if (h >= u'a' && h <= u'f')
                    code = code * 16 + uint(10 + h - u'a');
                else if (h >= u'A' && h <= u'F')
                    code = code * 16 + uint(10 + h - u'A');
                else
                    break;
                ++j;
                ++digits;
            }
            if (digits > 0) {
                if (code > 0 && code <= 0x10FFFF) {
                    const char32_t c32 = code;
                    name += QString::fromUcs4(&c32, 1);
                }
                if (j < text.size() && isCssSpace(text.at(j)))
                    ++j;
                i = j;
            } else {
                name += text.at(i + 1);
                i += 2;
            }
            continue;
        }
        if (!isIdentCharacter(c))
            break;
        name += c;
        ++i;
    }
    return name;
}

// The pseudo-elements: a rule for one of them styles no element of the page.
bool isPseudoElement(QStringView name)
{
    return isOneOf(name, {"before", "after", "first-line", "first-letter", "marker", "placeholder", "selection",
                          "backdrop", "file-selector-button", "cue", "part", "slotted", "grammar-error",
                          "spelling-error", "target-text"})
        || name.startsWith(QLatin1String("-webkit-")) || name.startsWith(QLatin1String("-moz-"))
        || name.startsWith(QLatin1String("-ms-"));
}

// The pseudo-classes that hold only while the reader acts on the page: a rule for one of
// them holds for no element as the page loads.
bool isUserAction(QStringView name)
{
    return isOneOf(name, {"hover", "focus", "focus-visible", "focus-within", "active"});
}

// A length of a clip in CSS pixels: a number of pixels or a bare 0; false for any other.
bool readClipLength(QStringView text, double &pixels)
{
    text = text.trimmed();
    if (text.endsWith(QLatin1String("px")))
        text.chop(2);
    else if (text != QLatin1String("0"))
        return false;
    bool ok = false;
    pixels = text.toDouble(&ok);
    return ok;
}

// Whether a clip leaves nothing of its element: a rectangle whose bottom is at or above
// its top, or whose right edge is at or left of its left ("rect(0 0 0 0)",
// "rect(1px, 1px, 1px, 1px)"). Edges given as "auto" or in other units decide nothing.
bool clipsToNothing(QStringView value)
{
    if (!value.startsWith(QLatin1String("rect(")) || !value.endsWith(QLatin1Char(')')))
        return false;
    QString edges = value.sliced(5).chopped(1).toString();
    edges.replace(QLatin1Char(','), QLatin1Char(' '));
    const QStringList parts = edges.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    double top = 0;
    double right = 0;
    double bottom = 0;
    double left = 0;
    if (parts.size() != 4 || !readClipLength(parts.at(0), top) || !readClipLength(parts.at(1), right)
        || !readClipLength(parts.at(2), bottom) || !readClipLength(parts.at(3), left))
        return false;
    return bottom <= top || right <= left;
}

// Whether a clip path leaves nothing of its element: an inset of half its size or more
// from every side ("inset(50%)"), or a circle without a radius.
bool clipPathsToNothing(QStringView value)
{
    if (value == QLatin1String("circle(0)") || value == QLatin1String("circle(0px)")
        || value.startsWith(QLatin1String("circle(0 ")) || value.startsWith(QLatin1String("circle(0px ")))
        return true;
    if (!value.startsWith(QLatin1String("inset(")) || !value.endsWith(QLatin1String("%)")))
        return false;
    bool ok = false;
    const double percent = value.sliced(6).chopped(2).trimmed().toDouble(&ok);
    return ok && percent >= 50;
}

// One selector of a rule, read as far as deciding needs: what its subject (the last
// compound) requires of an element, whether it is no more than that (decidable), and
// its specificity.
struct Selector {
    bool usable = true;  // false: it styles a pseudo-element, holds only while the reader
                         // acts, or requires nothing we read
    bool decided = true; // a tag, a class and an id, together, and nothing else
    QString tag;
    QString id;
    QStringList classes;
    int specificity = 0;
};

Selector readSelector(QStringView text)
{
    Selector selector;
    int ids = 0;
    int others = 0;
    int tags = 0;
    const QStringView s = text.trimmed();
    qsizetype i = 0;
    bool compoundStart = true;
    while (i < s.size()) {
        const QChar c = s.at(i);
        if (isCssSpace(c) || c == QLatin1Char('>') || c == QLatin1Char('+') || c == QLatin1Char('~')) {
            // A combinator: what came before is not the subject.
            while (i < s.size()
                   && (isCssSpace(s.at(i)) || s.at(i) == QLatin1Char('>') || s.at(i) == QLatin1Char('+')
                       || s.at(i) == QLatin1Char('~')))
                ++i;
            selector.decided = false;
            selector.tag.clear();
            selector.id.clear();
            selector.classes.clear();
            compoundStart = true;
            continue;
        }
        if (c == QLatin1Char('.') || c == QLatin1Char('#')) {
            ++i;
            const QString name = readIdent(s, i);
            if (name.isEmpty()) {
                selector.usable = false;
                return selector;
            }
            if (c == QLatin1Char('.')) {
                selector.classes.append(name);
                ++others;
            } else {
                selector.id = name;
                ++ids;
            }
            compoundStart = false;
            continue;
        }
        if (c == QLatin1Char('*')) {
            ++i;
            compoundStart = false;
            continue;
        }
        if (c == QLatin1Char('[')) {
            // An attribute: counted, never decided.
            i = closingOf(s, i) + 1;
            ++others;
            selector.decided = false;
            compoundStart = false;
            continue;
        }
        if (c == QLatin1Char(':')) {
            ++i;
            const bool element = i < s.size() && s.at(i) == QLatin1Char(':');
            if (element)
                ++i;
            const QString name = readIdent(s, i).toLower();
            if (element || isPseudoElement(name) || isUserAction(name)) {
                selector.usable = false;
                return selector;
            }
            // Its argument ("(.x)", "(2n+1)") belongs to it.
            if (i < s.size() && s.at(i) == QLatin1Char('('))
                i = closingOf(s, i) + 1;
            if (name != QLatin1String("where"))
                ++others;
            selector.decided = false;
            compoundStart = false;
            continue;
        }
        if (compoundStart && isIdentCharacter(c)) {
            selector.tag = readIdent(s, i).toLower();
            ++tags;
            compoundStart = false;
            continue;
        }
        // Anything else ("|", a stray character) is not read.
        selector.usable = false;
        return selector;
    }
    if (selector.tag.isEmpty() && selector.id.isEmpty() && selector.classes.isEmpty())
        selector.usable = false;
    selector.specificity = ids * 10000 + qMin(others, 99) * 100 + qMin(tags, 99);
    return selector;
}

// A length of a media feature in CSS pixels; false when it is none we read.
bool readLength(QStringView text, double &pixels)
{
    const QStringView t = text.trimmed();
    qsizetype i = 0;
    while (i < t.size() && (t.at(i).isDigit() || t.at(i) == QLatin1Char('.')))
        ++i;
    bool ok = false;
    const double number = t.first(i).toDouble(&ok);
    if (!ok)
        return false;
    const QStringView unit = t.sliced(i).trimmed();
    if (unit.isEmpty() && number == 0)
        pixels = 0;
    else if (unit.compare(QLatin1String("px"), Qt::CaseInsensitive) == 0)
        pixels = number;
    else if (unit.compare(QLatin1String("em"), Qt::CaseInsensitive) == 0
             || unit.compare(QLatin1String("rem"), Qt::CaseInsensitive) == 0)
        pixels = number * 16; // the browsers' default font size
    else
        return false;
    return true;
}

Holds holdsIf(bool condition) { return condition ? Holds::Yes : Holds::No; }

// A width compared as a range: "width >= 768px", "768px <= width".
Holds widthRange(QStringView feature)
{
    static const char *const kOperators[] = {">=", "<=", ">", "<", "="};
    for (const char *op : kOperators) {
        const qsizetype at = feature.indexOf(QLatin1String(op));
        if (at < 0)
            continue;
        const QStringView left = feature.first(at).trimmed();
        const QStringView right = feature.sliced(at + qsizetype(qstrlen(op))).trimmed();
        const double width = PageStyleRules::kViewportWidth;
        double pixels = 0;
        QString comparison = QLatin1String(op);
        if (right == QLatin1String("width") && readLength(left, pixels)) {
            // "768px <= width" is "width >= 768px".
            if (comparison.contains(QLatin1Char('<')))
                comparison.replace(QLatin1Char('<'), QLatin1Char('>'));
            else
                comparison.replace(QLatin1Char('>'), QLatin1Char('<'));
        } else if (left != QLatin1String("width") || !readLength(right, pixels)) {
            return Holds::Unknown;
        }
        if (comparison == QLatin1String(">="))
            return holdsIf(width >= pixels);
        if (comparison == QLatin1String("<="))
            return holdsIf(width <= pixels);
        if (comparison == QLatin1String(">"))
            return holdsIf(width > pixels);
        if (comparison == QLatin1String("<"))
            return holdsIf(width < pixels);
        return holdsIf(width == pixels);
    }
    return Holds::Unknown;
}

// One media feature in its brackets, without them: "min-width: 768px", "hover".
Holds featureHolds(QStringView feature)
{
    const QString f = feature.trimmed().toString().toLower();
    const qsizetype colon = f.indexOf(QLatin1Char(':'));
    if (colon < 0) {
        // A range, with one comparison or two ("400px <= width <= 700px"): each side of
        // the word "width" that compares is one.
        const qsizetype at = f.indexOf(QLatin1String("width"));
        if (at < 0)
            return isOneOf(f, {"color", "hover", "any-hover", "pointer", "any-pointer"}) ? Holds::Yes : Holds::Unknown;
        const auto compares = [](QStringView side) {
            return side.contains(QLatin1Char('<')) || side.contains(QLatin1Char('>'))
                || side.contains(QLatin1Char('='));
        };
        const QStringView before = QStringView(f).first(at + 5);
        const QStringView after = QStringView(f).sliced(at);
        if (!compares(before) && !compares(after))
            return Holds::Unknown;
        Holds holds = Holds::Yes;
        if (compares(before))
            holds = both(holds, widthRange(before));
        if (compares(after))
            holds = both(holds, widthRange(after));
        return holds;
    }
    const QStringView name = QStringView(f).first(colon).trimmed();
    const QStringView value = QStringView(f).sliced(colon + 1).trimmed();
    double pixels = 0;
    const double width = PageStyleRules::kViewportWidth;
    if (isOneOf(name, {"min-width", "min-device-width"}))
        return readLength(value, pixels) ? holdsIf(width >= pixels) : Holds::Unknown;
    if (isOneOf(name, {"max-width", "max-device-width"}))
        return readLength(value, pixels) ? holdsIf(width <= pixels) : Holds::Unknown;
    if (isOneOf(name, {"width", "device-width"}))
        return readLength(value, pixels) ? holdsIf(width == pixels) : Holds::Unknown;
    if (name == QLatin1String("orientation"))
        return holdsIf(value == QLatin1String("landscape"));
    if (isOneOf(name, {"hover", "any-hover"}))
        return holdsIf(value == QLatin1String("hover"));
    if (isOneOf(name, {"pointer", "any-pointer"}))
        return holdsIf(value == QLatin1String("fine"));
    if (name == QLatin1String("prefers-reduced-motion"))
        return holdsIf(value == QLatin1String("no-preference"));
    if (name == QLatin1String("prefers-color-scheme"))
        return holdsIf(value == QLatin1String("light"));
    return Holds::Unknown;
}

// One query of a media list: "screen and (min-width: 768px)", "not print", "print".
Holds queryHolds(QStringView query)
{
    QString q = query.trimmed().toString().toLower();
    if (q.isEmpty())
        return Holds::No; // an empty query in a list matches nothing
    bool negated = false;
    if (q.startsWith(QLatin1String("only ")))
        q = q.sliced(5).trimmed();
    else if (q.startsWith(QLatin1String("not ")) && !q.startsWith(QLatin1String("not ("))) {
        negated = true;
        q = q.sliced(4).trimmed();
    }
    Holds holds = Holds::Yes;
    qsizetype i = 0;
    // The media type, if the query starts with one.
    if (!q.startsWith(QLatin1Char('('))) {
        qsizetype end = 0;
        while (end < q.size() && !isCssSpace(q.at(end)) && q.at(end) != QLatin1Char('('))
            ++end;
        const QStringView type = QStringView(q).first(end);
        if (isOneOf(type, {"all", "screen"}))
            holds = Holds::Yes;
        else if (isOneOf(type, {"print", "speech", "aural", "braille", "embossed", "handheld", "projection", "tty",
                                "tv"}))
            holds = Holds::No;
        else
            holds = Holds::Unknown;
        i = end;
    }
    // Then features joined by "and"; "or" and "not" before a feature we do not read.
    while (i < q.size()) {
        while (i < q.size() && isCssSpace(q.at(i)))
            ++i;
        if (i >= q.size())
            break;
        if (QStringView(q).sliced(i).startsWith(QLatin1String("and"))) {
            i += 3;
            continue;
        }
        if (q.at(i) != QLatin1Char('('))
            return Holds::Unknown;
        const qsizetype close = closingOf(q, i);
        const QStringView inside = QStringView(q).sliced(i + 1, close - i - 1);
        if (inside.contains(QLatin1Char('(')))
            return Holds::Unknown;
        holds = both(holds, featureHolds(inside));
        i = close + 1;
    }
    if (negated && holds != Holds::Unknown)
        holds = holds == Holds::Yes ? Holds::No : Holds::Yes;
    return holds;
}

// The words of a class name: "Shared_printOnly__wD2s_" gives shared, print, only, w, d2s.
QStringList classWords(QStringView name)
{
    QStringList words;
    QString word;
    for (qsizetype i = 0; i < name.size(); ++i) {
        const QChar c = name.at(i);
        if (!c.isLetterOrNumber()) {
            if (!word.isEmpty())
                words.append(word);
            word.clear();
            continue;
        }
        if (c.isUpper() && !word.isEmpty() && word.back().isLower()) {
            words.append(word);
            word.clear();
        }
        word += c.toLower();
    }
    if (!word.isEmpty())
        words.append(word);
    return words;
}

// The least widths at which the frameworks' names for their breakpoints hold: Tailwind's
// and Bootstrap's.
struct Breakpoint {
    const char *name;
    int tailwind;
    int bootstrap;
};
constexpr Breakpoint kBreakpoints[] = {
    {"sm", 640, 576}, {"md", 768, 768}, {"lg", 1024, 992}, {"xl", 1280, 1200}, {"2xl", 1536, -1}, {"xxl", -1, 1400},
};

// The least width at which a framework's name for a breakpoint holds; -1 for names of
// other conditions (print, hover, dark, a width below a breakpoint ...).
int breakpointWidth(QStringView name, bool tailwind)
{
    for (const Breakpoint &breakpoint : kBreakpoints)
        if (name == QLatin1String(breakpoint.name))
            return tailwind ? breakpoint.tailwind : breakpoint.bootstrap;
    return -1;
}

bool isShownDisplay(QStringView value)
{
    return isOneOf(value, {"block", "inline", "inline-block", "flex", "inline-flex", "grid", "inline-grid", "table",
                           "table-row", "table-cell", "contents", "flow-root", "list-item"});
}

// Whether the older frameworks' class names hide their element on a desktop screen of
// our width. Bootstrap 3 names the widths xs (below 768 px), sm, md and lg (1200 px and
// wider): "hidden-lg" hides; "visible-xs" shows only on a phone, unless a name for lg
// stands beside it ("visible-lg visible-md"). Foundation names small, medium (640 px),
// large (1024 px), xlarge (1200 px) and xxlarge (1440 px): "hide" and "hide-for-large"
// hide on a desktop; "show-for-small-only" and "show-for-xxlarge" show only on other
// screens. Where its two last versions read a name each their own way at our width
// ("hide-for-medium", "show-for-large-only"), the name decides nothing. Text kept for
// screen readers ("sr-only", "visually-hidden") is clipped to nothing on the screen.
// A dialog ("modal") is closed until a script opens it, naming it "show" (or "in" in
// Bootstrap 3): it shows nothing of itself as the page loads. Of a set of tabs, only the
// chosen one is shown ("tab-pane active"; Foundation's "tabs-panel is-active"): the others
// (a list in cups beside one in grams) wait until the reader picks them.
bool hiddenOnDesktop(const QStringList &classes)
{
    if (classes.contains(QLatin1String("modal")) && !classes.contains(QLatin1String("show"))
        && !classes.contains(QLatin1String("in")))
        return true;
    if (classes.contains(QLatin1String("tab-pane")) && !classes.contains(QLatin1String("active")))
        return true;
    if (classes.contains(QLatin1String("tabs-panel")) && !classes.contains(QLatin1String("is-active")))
        return true;
    bool onlyOtherWidths = false;
    bool forThisWidth = false;
    const auto only = [&](bool holds) {
        onlyOtherWidths = onlyOtherWidths || !holds;
        forThisWidth = forThisWidth || holds;
    };
    for (const QString &name : classes) {
        if (isOneOf(name, {"hide", "hidden-lg", "sr-only", "screen-reader-text", "visually-hidden", "show-for-sr"}))
            return true;
        if (name.startsWith(QLatin1String("visible-"))) {
            QStringView width = QStringView(name).sliced(8);
            const qsizetype dash = width.indexOf(QLatin1Char('-'));
            const QStringView shape = dash < 0 ? QStringView() : width.sliced(dash + 1);
            width = dash < 0 ? width : width.first(dash);
            if (isOneOf(width, {"xs", "sm", "md", "lg"})
                && (shape.isEmpty() || isOneOf(shape, {"block", "inline", "inline-block"})))
                only(width == QLatin1String("lg"));
        } else if (name.startsWith(QLatin1String("show-for-"))) {
            const QStringView size = QStringView(name).sliced(9);
            if (isOneOf(size, {"small-only", "medium-only", "xxlarge", "xxlarge-only"}))
                only(false);
            else if (isOneOf(size, {"medium", "large", "xlarge", "xlarge-only", "medium-up", "large-up"}))
                only(true);
        } else if (name.startsWith(QLatin1String("hide-for-"))) {
            const QStringView size = QStringView(name).sliced(9);
            if (isOneOf(size, {"large", "large-up", "medium-up", "small-up", "xlarge-only"}))
                return true;
        }
    }
    return onlyOtherWidths && !forThisWidth;
}

// The display the common frameworks' class names give the element at the screen's
// width ("none", "block", "flex" ...); empty when they say nothing. The name for the
// widest breakpoint that holds wins, as the frameworks order their rules.
QString frameworkDisplay(const QStringList &classes)
{
    if (hiddenOnDesktop(classes))
        return QStringLiteral("none");
    int widest = -1;
    QString result;
    const auto apply = [&](int width, QStringView value) {
        if (width < 0 || width > PageStyleRules::kViewportWidth || width < widest)
            return;
        widest = width;
        result = value.toString();
    };
    for (const QString &name : classes) {
        if (name == QLatin1String("hidden") || name == QLatin1String("!hidden") || name == QLatin1String("is-hidden")
            || name == QLatin1String("d-none")) {
            apply(0, u"none");
            continue;
        }
        // Tailwind: "flex", "md:hidden", "lg:block".
        const qsizetype colon = name.indexOf(QLatin1Char(':'));
        if (colon < 0 && isShownDisplay(name)) {
            apply(0, name);
            continue;
        }
        if (colon > 0 && name.indexOf(QLatin1Char(':'), colon + 1) < 0) {
            const int width = breakpointWidth(QStringView(name).first(colon), true);
            QStringView utility = QStringView(name).sliced(colon + 1);
            if (utility.startsWith(QLatin1Char('!')))
                utility = utility.sliced(1);
            if (utility == QLatin1String("hidden"))
                apply(width, u"none");
            else if (isShownDisplay(utility))
                apply(width, utility);
            continue;
        }
        // Bootstrap: "d-lg-none", "d-md-flex", "d-block".
        if (name.startsWith(QLatin1String("d-"))) {
            const QStringList parts = name.sliced(2).split(QLatin1Char('-'));
            int width = 0;
            QString value = name.sliced(2);
            if (parts.size() >= 2 && breakpointWidth(parts.first(), false) >= 0) {
                width = breakpointWidth(parts.first(), false);
                value = name.sliced(2 + parts.first().size() + 1);
            } else if (parts.first() == QLatin1String("print")) {
                continue;
            }
            if (value == QLatin1String("none") || isShownDisplay(value))
                apply(width, value);
        }
    }
    return result;
}

// The direction of a flex box the frameworks' class names give at the screen's width
// ("row", "column"); empty when they say nothing.
QString frameworkDirection(const QStringList &classes)
{
    int widest = -1;
    QString result;
    for (const QString &name : classes) {
        int width = 0;
        QString utility = name;
        const qsizetype colon = name.indexOf(QLatin1Char(':'));
        const QStringList parts = name.split(QLatin1Char('-'));
        if (colon > 0) {
            // Tailwind: "md:flex-row".
            width = breakpointWidth(QStringView(name).first(colon), true);
            utility = name.sliced(colon + 1);
        } else if (parts.size() == 3 && parts.first() == QLatin1String("flex")
                   && breakpointWidth(parts.at(1), false) >= 0) {
            // Bootstrap: "flex-md-column".
            width = breakpointWidth(parts.at(1), false);
            utility = QStringLiteral("flex-") + parts.at(2);
        }
        QString direction;
        if (utility == QLatin1String("flex-row"))
            direction = QStringLiteral("row");
        else if (utility == QLatin1String("flex-col") || utility == QLatin1String("flex-column"))
            direction = QStringLiteral("column");
        else if (utility == QLatin1String("flex-row-reverse"))
            direction = QStringLiteral("row-reverse");
        else if (utility == QLatin1String("flex-col-reverse") || utility == QLatin1String("flex-column-reverse"))
            direction = QStringLiteral("column-reverse");
        if (direction.isEmpty() || width < 0 || width > PageStyleRules::kViewportWidth || width < widest)
            continue;
        widest = width;
        result = direction;
    }
    return result;
}

} // namespace

bool PageStyleRules::Rank::outranks(const Rank &other) const
{
    if (important != other.important)
        return important;
    if (specificity != other.specificity)
        return specificity > other.specificity;
    return order > other.order;
}

PageStyleRules::Values PageStyleRules::readDeclarations(QStringView block)
{
    Values read;
    for (QStringView declaration : splitOutside(block, QLatin1Char(';'))) {
        const qsizetype colon = declaration.indexOf(QLatin1Char(':'));
        if (colon < 0)
            continue;
        const QString property = declaration.first(colon).trimmed().toString().toLower();
        // The CSS names of the properties read, in the order of Property.
        static constexpr std::array<const char *, kProperties> names{
            "display", "visibility", "flex-direction", "grid-template-columns", "clip", "clip-path", "position"};
        const auto named = std::find_if(names.cbegin(), names.cend(),
                                        [&property](const char *name) { return property == QLatin1String(name); });
        if (named == names.cend())
            continue;
        const auto which = Property(named - names.cbegin());
        Value said;
        said.value = declaration.sliced(colon + 1).trimmed().toString().toLower();
        const qsizetype bang = said.value.lastIndexOf(QLatin1Char('!'));
        if (bang >= 0 && QStringView(said.value).sliced(bang + 1).trimmed() == QLatin1String("important")) {
            said.important = true;
            said.value = said.value.first(bang).trimmed();
        }
        if (!said.value.isEmpty())
            read[which] = said;
    }
    return read;
}

PageStyleRules::Holds PageStyleRules::mediaHolds(QStringView queries)
{
    if (queries.trimmed().isEmpty())
        return Holds::Yes;
    bool unknown = false;
    for (const QStringView query : splitOutside(queries, QLatin1Char(','))) {
        const Holds holds = queryHolds(query);
        if (holds == Holds::Yes)
            return Holds::Yes;
        if (holds == Holds::Unknown)
            unknown = true;
    }
    return unknown ? Holds::Unknown : Holds::No;
}

void PageStyleRules::addSheet(QStringView css, QStringView media)
{
    const Holds condition = mediaHolds(media);
    if (condition == Holds::No)
        return;
    readRules(withoutComments(css), condition);
}

void PageStyleRules::readRules(QStringView css, Holds condition)
{
    const qsizetype n = css.size();
    qsizetype i = 0;
    while (i < n) {
        // The prelude: a selector list or an at-rule, up to its block or its ";".
        qsizetype j = i;
        int depth = 0;
        while (j < n) {
            const QChar c = css.at(j);
            if (isQuote(c))
                j = stringEnd(css, j);
            else if (c == QLatin1Char('\\'))
                ++j;
            else if (c == QLatin1Char('(') || c == QLatin1Char('['))
                ++depth;
            else if (c == QLatin1Char(')') || c == QLatin1Char(']'))
                --depth;
            else if (depth <= 0 && (c == QLatin1Char('{') || c == QLatin1Char(';') || c == QLatin1Char('}')))
                break;
            ++j;
        }
        if (j >= n)
            return;
        const QStringView prelude = css.sliced(i, j - i).trimmed();
        if (css.at(j) != QLatin1Char('{')) {
            i = j + 1;
            continue;
        }
        const qsizetype close = closingOf(css, j);
        const QStringView body = css.sliced(j + 1, qMin(close, n) - j - 1);
        i = close + 1;
        if (prelude.startsWith(QLatin1Char('@'))) {
            qsizetype k = 1;
            while (k < prelude.size() && (prelude.at(k).isLetterOrNumber() || prelude.at(k) == QLatin1Char('-')))
                ++k;
            const QString name = prelude.sliced(1, k - 1).toString().toLower();
            const QStringView rest = prelude.sliced(k);
            if (name == QLatin1String("media"))
                readRules(body, both(condition, mediaHolds(rest)));
            else if (isOneOf(name, {"supports", "layer", "document", "-moz-document"}))
                readRules(body, condition);
            else if (isOneOf(name, {"container", "scope"}))
                readRules(body, both(condition, Holds::Unknown));
            // Fonts, key frames, pages and the like style no element.
            continue;
        }
        if (!prelude.isEmpty())
            addRule(prelude, body, condition);
    }
}

void PageStyleRules::addRule(QStringView selectors, QStringView declarations, Holds condition)
{
    if (condition == Holds::No)
        return;
    // Rules nested inside the block are not read; its own declarations are.
    QString own;
    if (declarations.contains(QLatin1Char('{'))) {
        qsizetype k = 0;
        while (k < declarations.size()) {
            const qsizetype open = declarations.indexOf(QLatin1Char('{'), k);
            if (open < 0) {
                own += declarations.sliced(k);
                break;
            }
            // The nested rule's selector is the text since the last ";".
            const qsizetype lastEnd = declarations.first(open).lastIndexOf(QLatin1Char(';'));
            if (lastEnd >= k)
                own += declarations.sliced(k, lastEnd + 1 - k);
            k = closingOf(declarations, open) + 1;
        }
        declarations = own;
    }
    const Values said = readDeclarations(declarations);
    if (std::all_of(said.cbegin(), said.cend(), [](const Value &value) { return value.value.isEmpty(); }))
        return;
    const int order = m_order++;
    for (const QStringView text : splitOutside(selectors, QLatin1Char(','))) {
        const Selector selector = readSelector(text);
        if (!selector.usable)
            continue;
        Rule rule;
        rule.tag = selector.tag;
        rule.id = selector.id;
        rule.classes = selector.classes;
        rule.decided = selector.decided && condition == Holds::Yes;
        rule.specificity = selector.specificity;
        rule.order = order;
        rule.values = said;
        const int index = int(m_rules.size());
        m_rules.append(rule);
        if (!rule.classes.isEmpty())
            m_byClass[rule.classes.first()].append(index);
        else if (!rule.id.isEmpty())
            m_byId[rule.id].append(index);
        else
            m_byTag[rule.tag].append(index);
    }
}

bool PageStyleRules::matches(const Rule &rule, const QString &name, const QString &id, const QStringList &classes)
{
    if (!rule.tag.isEmpty() && rule.tag != name)
        return false;
    if (!rule.id.isEmpty() && rule.id != id)
        return false;
    for (const QString &needed : rule.classes)
        if (!classes.contains(needed))
            return false;
    return true;
}

QString PageStyleRules::resolve(Property property, const QList<int> &candidates, const QString &name,
                                const QString &id, const QStringList &classes, const Value &own) const
{
    const auto hides = [property](const QString &value) { return PageStyleRules::hides(property, value); };
    bool have = false;
    Rank best;
    QString value;
    if (!own.value.isEmpty()) {
        // The element's own style attribute outranks every rule but an important one.
        have = true;
        best = {own.important, INT_MAX, INT_MAX};
        value = own.value;
    }
    for (const int index : candidates) {
        const Rule &rule = m_rules.at(index);
        const Value &said = rule.values[property];
        if (said.value.isEmpty() || !rule.decided || !matches(rule, name, id, classes))
            continue;
        const Rank rank{said.important, rule.specificity, rule.order};
        if (!have || rank.outranks(best)) {
            best = rank;
            value = said.value;
            have = true;
        }
    }
    if (!have || !hides(value))
        return value;
    // A rule we cannot decide that would show the element over the one that hides it
    // leaves it shown.
    for (const int index : candidates) {
        const Rule &rule = m_rules.at(index);
        const Value &said = rule.values[property];
        if (said.value.isEmpty() || hides(said.value) || rule.decided || !matches(rule, name, id, classes))
            continue;
        if (Rank{said.important, rule.specificity, rule.order}.outranks(best))
            return QStringLiteral("revert");
    }
    return value;
}

bool PageStyleRules::hides(Property property, const QString &value)
{
    switch (property) {
    case Display:
        return value == QLatin1String("none");
    case Visibility:
        return value == QLatin1String("hidden") || value == QLatin1String("collapse");
    case Clip:
        return clipsToNothing(value);
    case ClipPath:
        return clipPathsToNothing(value);
    case Position:
        // A clip applies only to an element taken out of the flow.
        return value == QLatin1String("absolute") || value == QLatin1String("fixed");
    default:
        return false;
    }
}

PageStyleRules::Look PageStyleRules::look(const QString &name, const QString &id, const QString &classes,
                                          const QString &style) const
{
    Look look;
    const Values own = style.isEmpty() ? Values() : readDeclarations(style);
    const auto hiddenBy = [](const QString &visibility) {
        return visibility == QLatin1String("hidden") || visibility == QLatin1String("collapse");
    };
    // The page itself is hidden only by its own attribute.
    if (name == QLatin1String("html") || name == QLatin1String("body")) {
        look.display = own[Display].value;
        look.direction = own[Direction].value;
        look.hidden = look.display == QLatin1String("none") || hiddenBy(own[Visibility].value);
        return look;
    }

    QStringList names;
    if (!classes.isEmpty()) {
        QString spaced = classes;
        for (QChar &c : spaced)
            if (isCssSpace(c))
                c = QLatin1Char(' ');
        names = spaced.split(QLatin1Char(' '), Qt::SkipEmptyParts);
    }
    QList<int> candidates;
    if (!m_rules.isEmpty()) {
        for (const QString &className : std::as_const(names))
            candidates += m_byClass.value(className);
        if (!id.isEmpty())
            candidates += m_byId.value(id);
        candidates += m_byTag.value(name);
    }
    look.display = resolve(Display, candidates, name, id, names, own[Display]);
    look.direction = resolve(Direction, candidates, name, id, names, own[Direction]);
    look.columns = columnCount(resolve(Columns, candidates, name, id, names, own[Columns]));
    const QString visibility = resolve(Visibility, candidates, name, id, names, own[Visibility]);
    // Nothing the page says decides it: its class names do.
    if (look.display.isEmpty()) {
        look.display = frameworkDisplay(names);
        for (const QString &className : std::as_const(names))
            if (isPrintOnly(className))
                look.printOnly = true;
    }
    if (look.direction.isEmpty())
        look.direction = frameworkDirection(names);
    if (look.columns == 0)
        for (const QString &className : std::as_const(names))
            if (className.startsWith(QLatin1String("grid-cols-")))
                look.columns = qMax(0, className.sliced(10).toInt());
    const bool clipped = hides(Clip, resolve(Clip, candidates, name, id, names, own[Clip]))
                         && hides(Position, resolve(Position, candidates, name, id, names, own[Position]));
    look.hidden = look.display == QLatin1String("none") || hiddenBy(visibility) || clipped
                  || hides(ClipPath, resolve(ClipPath, candidates, name, id, names, own[ClipPath]));
    return look;
}

int PageStyleRules::columnCount(QStringView value)
{
    value = value.trimmed();
    if (value.isEmpty() || value == QLatin1String("none") || value == QLatin1String("revert")
        || value.contains(QLatin1String("subgrid")) || value.contains(QLatin1String("var(")))
        return 0;
    int count = 0;
    qsizetype i = 0;
    while (i < value.size()) {
        while (i < value.size() && isCssSpace(value.at(i)))
            ++i;
        if (i >= value.size())
            break;
        // A line name ("[full-start]") is no column.
        if (value.at(i) == QLatin1Char('[')) {
            const qsizetype close = value.indexOf(QLatin1Char(']'), i);
            if (close < 0)
                return 0;
            i = close + 1;
            continue;
        }
        const qsizetype start = i;
        int depth = 0;
        while (i < value.size() && (depth > 0 || !isCssSpace(value.at(i)))) {
            if (value.at(i) == QLatin1Char('('))
                ++depth;
            else if (value.at(i) == QLatin1Char(')'))
                --depth;
            ++i;
        }
        const QStringView track = value.sliced(start, i - start);
        if (track.startsWith(QLatin1String("repeat("), Qt::CaseInsensitive)) {
            const QStringView inside = track.sliced(7);
            const qsizetype comma = inside.indexOf(QLatin1Char(','));
            bool ok = false;
            const int times = comma < 0 ? 0 : inside.first(comma).trimmed().toInt(&ok);
            if (!ok || times <= 0)
                return 0; // auto-fill, auto-fit: as many as the width holds
            count += times * qMax(1, columnCount(inside.sliced(comma + 1).chopped(1)));
            continue;
        }
        ++count;
    }
    return count;
}

bool PageStyleRules::isPrintOnly(QStringView className)
{
    const QStringList words = classWords(className);
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QString &word = words.at(i);
        if (word == QLatin1String("printonly") || word == QLatin1String("onlyprint"))
            return true;
        if (i + 1 < words.size()) {
            const QString &next = words.at(i + 1);
            if ((word == QLatin1String("print") && next == QLatin1String("only"))
                || (word == QLatin1String("only") && next == QLatin1String("print"))
                || (word == QLatin1String("visible") && next == QLatin1String("print")))
                return true;
        }
        if (i + 2 < words.size() && word == QLatin1String("show") && words.at(i + 1) == QLatin1String("for")
            && words.at(i + 2) == QLatin1String("print"))
            return true;
    }
    return false;
}

bool PageStyleRules::isScreenOnly(QStringView className)
{
    const QStringList words = classWords(className);
    const auto at = [&words](qsizetype i) { return i < words.size() ? QStringView(words.at(i)) : QStringView(); };
    for (qsizetype i = 0; i < words.size(); ++i) {
        const QStringView word = at(i);
        const QStringView next = at(i + 1);
        if (word == QLatin1String("noprint") || word == QLatin1String("screenonly"))
            return true;
        // "no-print", "hidden-print", "print-no", "print:hidden", "d-print-none", "screen-only"
        if (next == QLatin1String("print") && isOneOf(word, {"no", "not", "hidden", "hide"}))
            return true;
        if (word == QLatin1String("print") && isOneOf(next, {"no", "hidden", "hide", "none"}))
            return true;
        if (word == QLatin1String("screen") && next == QLatin1String("only"))
            return true;
        // "hide-on-print", "hidden-for-print"
        if (isOneOf(word, {"hide", "hidden"}) && isOneOf(next, {"on", "for", "in"})
            && at(i + 2) == QLatin1String("print"))
            return true;
    }
    return false;
}
