#pragma once

#include <QByteArrayView>
#include <QStringView>

#include <vector>

// What completion types, matched against entries kept as UTF-8 the way
// QString::startsWith and QString::contains match with Qt::CaseInsensitive (each
// character folded on its own), without making a string of each entry a search passes.
class FoldedPrefix
{
public:
    explicit FoldedPrefix(QStringView typed);

    // Whether the text begins with the typed text. Completion asks this of every entry,
    // most of which differ in their first letter: that is told without a call.
    bool begins(QByteArrayView utf8) const
    {
        if (!utf8.isEmpty() && m_firstAscii) {
            const char32_t c = uchar(utf8.front());
            if (c < 0x80 && (c >= 'A' && c <= 'Z' ? c + ('a' - 'A') : c) != m_folded.front())
                return false;
        }
        return beginsAt(utf8.data(), utf8.data() + utf8.size());
    }
    // Whether the typed text occurs anywhere in the text.
    bool within(QByteArrayView utf8) const;

private:
    bool beginsAt(const char *from, const char *end) const;

    std::vector<char32_t> m_folded;
    bool m_firstAscii = false; // the first typed letter folds to ASCII
};
