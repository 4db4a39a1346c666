#include "DesignFont.h"

#include <QApplication>
#include <QWidget>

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

void DesignFont::installApplicationFont()
{
    // Each explicit name falls back on the other proportional faces before fontconfig's
    // own choice, which may be a monospace face.
    QFont::insertSubstitutions(kSans, {kHelvetica, QStringLiteral("Noto Sans"), QStringLiteral("FreeSans")});
    QFont::insertSubstitutions(kHelvetica, {kSans, QStringLiteral("Noto Sans")});
    QFont::insertSubstitutions(kSerif, {QStringLiteral("DejaVu Serif"), QStringLiteral("Noto Serif")});
    QApplication::setFont(font(kDesktopSize));
}
