#include "DesignFont.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QScreen>
#include <QTextBoundaryFinder>
#include <QWidget>

#include <algorithm>

namespace {
const QString kSans = QStringLiteral("DejaVu Sans");
const QString kSerif = QStringLiteral("Liberation Serif");
const QString kMono = QStringLiteral("Liberation Mono");
const QString kHelvetica = QStringLiteral("Liberation Sans");

bool is(const QString &a, const char *b)
{
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The desktop's own text size in the design's units: the size the windows' fixed
// rectangles were drawn for where a control names no size of its own (at 13 the
// questions of the editor and the cannot-open window overflow their rectangles).
constexpr int kDesktopSize = 12;

// Letters that decide no face: blanks, line ends and the invisible marks of direction and
// joining, which every face passes over.
bool decidesNoFace(char32_t ucs4)
{
    switch (QChar::category(ucs4)) {
    case QChar::Separator_Space:
    case QChar::Separator_Line:
    case QChar::Separator_Paragraph:
    case QChar::Other_Control:
    case QChar::Other_Format:
        return true;
    default:
        return false;
    }
}

// Whether the font's italic lacks the letter (with every face Qt falls back on) while its
// upright face has it. Asked for every letter a page draws in italic, so it is answered
// once per face and letter.
bool wantsUpright(const QFont &font, char32_t ucs4)
{
    // The answer depends on the face alone, not on its size, line or colour.
    QFont italic = font;
    italic.setPixelSize(12);
    italic.setUnderline(false);
    italic.setStrikeOut(false);
    static QHash<QString, QHash<char32_t, bool>> known;
    QHash<char32_t, bool> &face = known[italic.key()];
    if (const auto found = face.constFind(ucs4); found != face.constEnd())
        return *found;
    QFont upright = italic;
    upright.setItalic(false);
    const bool answer = !QFontMetricsF(italic).inFontUcs4(ucs4) && QFontMetricsF(upright).inFontUcs4(ucs4);
    face.insert(ucs4, answer);
    return answer;
}
} // namespace

QString DesignFont::family(const QString &designFamily)
{
    const QString name = designFamily.trimmed();
    if (name.isEmpty() || is(name, "System") || is(name, "SmallSystem") || is(name, "sans-serif"))
        return kSans;
    if (is(name, "Helvetica") || is(name, "Arial") || is(name, "Geneva") || is(name, "Lucida Grande"))
        return kHelvetica;
    if (is(name, "Times") || is(name, "Times New Roman") || is(name, "serif"))
        return kSerif;
    if (is(name, "Courier") || is(name, "Monaco") || is(name, "monospace"))
        return kMono;
    return name;
}

QFont DesignFont::font(qreal designSize, bool bold, bool italic, const QString &designFamily)
{
    const QString name = family(designFamily);
    QFont f = sized(QFont(name), designSize);
    // Where the named face is missing, the hint keeps the fallback in the same kind.
    if (name == kSerif)
        f.setStyleHint(QFont::Serif);
    else if (name == kMono)
        f.setStyleHint(QFont::TypeWriter);
    else if (name == kSans || name == kHelvetica)
        f.setStyleHint(QFont::SansSerif);
    f.setBold(bold);
    f.setItalic(italic);
    return f;
}

QFont DesignFont::sized(const QFont &base, qreal designSize)
{
    QFont f = base;
    f.setPixelSize(qMax(1, qRound(designSize)));
    return f;
}

void DesignFont::apply(QWidget *widget, qreal designSize, bool bold)
{
    if (!widget)
        return;
    QFont f = sized(widget->font(), designSize);
    f.setBold(bold);
    widget->setFont(f);
}

QList<DesignFont::Run> DesignFont::uprightRuns(const QFont &font, const QString &text)
{
    if (!font.italic())
        return {};
    // Every face has the plain ASCII letters.
    if (std::all_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x80; }))
        return {};

    QList<Run> runs;
    // Whether only blanks stand between the last stretch and the letter looked at.
    bool afterRun = false;
    QTextBoundaryFinder letters(QTextBoundaryFinder::Grapheme, text);
    qsizetype from = 0;
    for (qsizetype to = letters.toNextBoundary(); to > from; from = to, to = letters.toNextBoundary()) {
        bool upright = false;
        bool blank = true;
        const QList<uint> letter = QStringView(text).mid(from, to - from).toUcs4();
        for (const char32_t ucs4 : letter) {
            if (decidesNoFace(ucs4))
                continue;
            blank = false;
            upright = upright || wantsUpright(font, ucs4);
        }
        if (upright) {
            if (afterRun)
                runs.last().length = to - runs.constLast().start;
            else
                runs.append(Run{from, to - from});
            afterRun = true;
        } else if (!blank) {
            afterRun = false;
        }
    }
    return runs;
}

QFont DesignFont::forText(const QFont &font, const QString &text)
{
    if (uprightRuns(font, text).isEmpty())
        return font;
    QFont upright = font;
    upright.setItalic(false);
    return upright;
}

void DesignFont::installApplicationFont()
{
    // Each explicit name falls back on the other proportional faces before fontconfig's
    // own choice, which may be a monospace face.
    QFont::insertSubstitutions(kSans, {kHelvetica, QStringLiteral("Noto Sans"), QStringLiteral("FreeSans")});
    QFont::insertSubstitutions(kHelvetica, {kSans, QStringLiteral("Noto Sans")});
    QFont::insertSubstitutions(kSerif, {QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Serif")});
    const QScreen *screen = QGuiApplication::primaryScreen();
    QApplication::setFont(applicationFont(screen ? qRound(screen->logicalDotsPerInchY()) : 0));
}

QFont DesignFont::applicationFont(int logicalDpi)
{
    QFont f = font(kDesktopSize);
    // The same size, given in points: Qt's own windows take their sizes from the point size
    // of the application's font (the Page Setup dialog draws its sample page at a quarter
    // of it), and a font given in pixels has none (-1), which came out below zero there.
    if (logicalDpi > 0)
        f.setPointSizeF(kDesktopSize * 72.0 / logicalDpi);
    return f;
}
