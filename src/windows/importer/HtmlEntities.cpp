#include "HtmlEntities.h"

#include "model/ControlCharacters.h"
#include "model/TextDecoding.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace {

struct EntityName {
    const char *name;
    char32_t first;
    char32_t second; // 0 when the reference stands for one character
    bool withoutSemicolon;
};

#include "HtmlEntityNames.inc"

const QChar kBlank = QLatin1Char(' ');
// A line break of a word processor's text: a line end wherever it stands.
const QChar kLineSeparator = QChar(char16_t(0x2028));

// The marks a browser shows nothing of: a byte-order mark (a page pieced together from
// files keeps those of its pieces), a zero-width space, a word joiner and a soft hyphen.
bool isInvisible(char32_t code)
{
    return code == 0xFEFF || code == 0x200B || code == 0x2060 || code == 0xAD;
}

// The named references every page may use, whatever else it uses, and what each gives:
// matched in any letter case, as pages have always written them.
struct Common {
    const char *name; // between "&" and ";"
    const char *text;
};
constexpr std::array<Common, 6> kCommon = {{
    {"copy", "(c)"},
    {"quot", "\""},
    {"amp", "&"},
    {"nbsp", " "},
    {"gt", ">"},
    {"lt", "<"},
}};

// A name is read no further than this past the longest one HTML has.
constexpr qsizetype kLongestRun = kLongestEntityName + 1;

const EntityName *findName(QStringView name)
{
    if (name.isEmpty() || name.size() > kLongestEntityName)
        return nullptr;
    // Names are ASCII letters and digits: as bytes they compare as the table is sorted.
    std::array<char, kLongestEntityName> bytes{};
    for (qsizetype i = 0; i < name.size(); ++i) {
        const char16_t c = name.at(i).unicode();
        if (c >= 128)
            return nullptr;
        bytes[size_t(i)] = char(c);
    }
    const std::string_view wanted(bytes.data(), size_t(name.size()));
    const auto found = std::lower_bound(kEntityNames.begin(), kEntityNames.end(), wanted,
                                        [](const EntityName &row, std::string_view key) { return row.name < key; });
    if (found == kEntityNames.end() || found->name != wanted)
        return nullptr;
    return &*found;
}

// What a recipe's text takes of a character a name stands for: a wide space is a blank
// between words, a mark that shows nothing is nothing.
QString shown(char32_t code)
{
    if (isInvisible(code))
        return QString();
    if (code < 0x10000 && QChar(char16_t(code)).category() == QChar::Separator_Space)
        return QString(kBlank);
    return QString::fromUcs4(&code, 1);
}

// The text of a name of the six that every page may use, in any letter case; null when
// it is none of them.
QString commonReference(QStringView name)
{
    for (const Common &common : kCommon)
        if (name.compare(QLatin1String(common.name), Qt::CaseInsensitive) == 0)
            return QString::fromLatin1(common.text);
    return {};
}

// The text a numeric reference stands for, as a browser shows it.
QString characterFor(char32_t code)
{
    if (isInvisible(code))
        return QString();
    if (code == 0xA0 || code == 0x09)
        return QString(kBlank);
    // White space to the page's layout: a blank in a paragraph, a line end in <pre>.
    if (code == 0x0A || code == 0x0D)
        return QString(QChar(char16_t(code)));
    // The numbers 128 to 159 mean what the Windows Western code page has there, as
    // browsers read them (133 is an ellipsis, not NEL).
    if (code >= 0x80 && code <= 0x9F) {
        const QChar mapped = TextDecoding::windows1252(code);
        return QString(mapped.isNull() ? QChar(QChar::ReplacementCharacter) : mapped);
    }
    if (code < 0x10000 && ControlCharacters::isLineBreak(QChar(char16_t(code))))
        return QString(kLineSeparator);
    if (code < 0x20 || code == 0x7F || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF))
        return QString(QChar(QChar::ReplacementCharacter));
    return QString::fromUcs4(&code, 1);
}

// Reads a numeric reference starting at text[at] == '&' and text[at + 1] == '#': its
// digits and the ";" after them, which a browser also does without. Sets `length` when
// there are digits and answers their text.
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
    bool tooLarge = false;
    for (; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        int value = -1;
        if (c >= u'0' && c <= u'9')
            value = c - u'0';
        else if (base == 16 && c >= u'a' && c <= u'f')
            value = 10 + (c - u'a');
        else if (base == 16 && c >= u'A' && c <= u'F')
            value = 10 + (c - u'A');
        if (value < 0)
            break;
        if (!tooLarge)
            code = code * char32_t(base) + char32_t(value);
        if (code > 0x10FFFF)
            tooLarge = true;
    }
    if (i == digitsStart)
        return {};
    if (i < text.size() && text.at(i) == QLatin1Char(';'))
        ++i;
    length = i - at;
    return characterFor(tooLarge ? 0x110000 : code);
}

// Whether a named reference starts at text[at] == '&'; sets `length`. A name HTML does
// not know stays as it is written.
QString namedReference(const QString &text, qsizetype at, qsizetype &length, bool inAttribute)
{
    for (const Common &common : kCommon) {
        const QString reference = QLatin1Char('&') + QLatin1String(common.name) + QLatin1Char(';');
        if (QStringView(text).mid(at, reference.size()).compare(reference, Qt::CaseInsensitive) == 0) {
            length = reference.size();
            return QString::fromLatin1(common.text);
        }
    }
    qsizetype end = at + 1;
    while (end < text.size() && end - (at + 1) < kLongestRun && text.at(end).unicode() < 128
           && text.at(end).isLetterOrNumber())
        ++end;
    if (end == at + 1)
        return {};
    if (end < text.size() && text.at(end) == QLatin1Char(';')) {
        // A whole reference: known, or left as it is written.
        const QString decoded = HtmlEntities::named(QStringView(text).sliced(at + 1, end - (at + 1)));
        if (decoded.isNull())
            return {};
        length = end + 1 - at;
        return decoded;
    }
    // Without its ";": the longest of the old names a browser reads so.
    for (qsizetype size = qMin(end - (at + 1), kLongestEntityName); size >= 2; --size) {
        const QStringView name = QStringView(text).sliced(at + 1, size);
        const EntityName *row = findName(name);
        if (!row || !row->withoutSemicolon)
            continue;
        const qsizetype after = at + 1 + size;
        if (inAttribute && after < text.size()
            && (text.at(after).isLetterOrNumber() || text.at(after) == QLatin1Char('=')))
            return {};
        length = size + 1;
        const QString common = commonReference(name);
        return common.isNull() ? HtmlEntities::named(name) : common;
    }
    return {};
}

} // namespace

QString HtmlEntities::named(QStringView name)
{
    const QString common = commonReference(name);
    if (!common.isNull())
        return common;
    const EntityName *row = findName(name);
    if (!row)
        return {};
    QString text = shown(row->first);
    if (row->second)
        text += shown(row->second);
    // Not null, also where the name stands for a mark that shows nothing.
    return text.isNull() ? QString(QLatin1String("")) : text;
}

QString HtmlEntities::decode(const QString &text, bool inAttribute)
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
            : namedReference(text, amp, length, inAttribute);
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
