#include "ControlCharacters.h"

#include <QRegularExpression>

bool ControlCharacters::isControl(QChar c)
{
    const char16_t code = c.unicode();
    return code < 0x20 || code == 0x7F || (code >= 0x80 && code <= 0x9F);
}

bool ControlCharacters::holdsAny(const QString &text, Keep keep)
{
    for (const QChar c : text) {
        if (!isControl(c))
            continue;
        const char16_t code = c.unicode();
        const bool lineEnd = code == u'\n' || code == u'\r';
        if ((lineEnd && keep != Keep::Nothing) || (code == u'\t' && keep == Keep::LinesAndTabs))
            continue;
        return true;
    }
    return false;
}

QString ControlCharacters::cleaned(const QString &text, Keep keep)
{
    if (!holdsAny(text, keep))
        return text;
    QString out;
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (!isControl(c)) {
            out += c;
            continue;
        }
        switch (c.unicode()) {
        case u'\t':
            out += keep == Keep::LinesAndTabs ? c : QLatin1Char(' ');
            break;
        case u'\r':
        case u'\n':
            if (keep != Keep::Nothing) {
                out += c;
            } else {
                out += QLatin1Char(' ');
                // A CR LF pair ends one line.
                if (c == QLatin1Char('\r') && i + 1 < text.size() && text.at(i + 1) == QLatin1Char('\n'))
                    ++i;
            }
            break;
        default:
            break;
        }
    }
    return out;
}

QString ControlCharacters::withLineFeeds(const QString &text)
{
    if (!text.contains(QLatin1Char('\r')))
        return text;
    static const QRegularExpression lineEnd(QStringLiteral("\\r+\\n|\\r"));
    QString out = text;
    out.replace(lineEnd, QStringLiteral("\n"));
    return out;
}
