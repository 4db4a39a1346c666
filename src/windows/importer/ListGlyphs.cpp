#include "ListGlyphs.h"

namespace {

// Drawn before a list item, with or without a blank after it.
bool isGlyph(char32_t c)
{
    switch (c) {
    case 0x2022: // •
    case 0x00B7: // ·
    case 0x2023: // ‣
    case 0x2043: // ⁃
    case 0x25AA: // ▪
    case 0x25AB: // ▫
    case 0x25E6: // ◦
    case 0x25CB: // ○
    case 0x25CF: // ●
    case 0x25A0: // ■
    case 0x25A1: // □
    case 0x25A2: // ▢
    case 0x2610: // ☐
    case 0x2611: // ☑
    case 0x2612: // ☒
    case 0x2713: // ✓
    case 0x2714: // ✔
    case 0x2705: // ✅
    case 0x27A2: // ➢
    case 0x2192: // →
    case 0x2665: // ♥
    case 0x2661: // ♡
    case 0x2764: // ❤
    case 0xFE0F: // the emoji form of the one before
        return true;
    default:
        return false;
    }
}

// A list mark only when a blank follows it.
bool isDash(char32_t c) { return c == u'-' || c == u'*' || c == 0x2013 || c == 0x2014; }

bool isBlank(char32_t c) { return c == u' ' || c == u'\t'; }

} // namespace

qsizetype ListGlyphs::prefixLength(QStringView line)
{
    qsizetype at = 0;
    qsizetype marked = 0; // the end of the last mark with its blanks
    while (at < line.size()) {
        while (at < line.size() && isBlank(line.at(at).unicode()))
            ++at;
        if (at > 0 && marked > 0)
            marked = at;
        if (at >= line.size())
            break;
        char32_t c = line.at(at).unicode();
        qsizetype width = 1;
        if (line.at(at).isHighSurrogate() && at + 1 < line.size() && line.at(at + 1).isLowSurrogate()) {
            c = QChar::surrogateToUcs4(line.at(at), line.at(at + 1));
            width = 2;
        }
        if (isGlyph(c)) {
            at += width;
            marked = at;
        } else if (isDash(c) && at + 1 < line.size() && isBlank(line.at(at + 1).unicode())) {
            at += 1;
            marked = at;
        } else {
            break;
        }
    }
    // The blanks after the last mark go with it.
    while (marked > 0 && marked < line.size() && isBlank(line.at(marked).unicode()))
        ++marked;
    return marked;
}
