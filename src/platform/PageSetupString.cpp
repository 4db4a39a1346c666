/*
 * Turns a page layout and printer name into one line of text, and such a line back into a layout
 * for a printer. Reading is strict: parse checks every field before applyTo touches the printer,
 * so a bad line changes nothing there. applyOrDefault adds fallback margins, and whichever way it
 * goes, the result is then fitted to what the printer can print. The order of the fields in
 * toString and in parse must stay the same.
 */
#include "PageSetupString.h"

#include <QPrinter>
#include <QPrinterInfo>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace {

const QChar separator = QLatin1Char(';');
// No paper is larger than this (200 inches); anything beyond is not a page.
constexpr double largestPage = 14400.0;

// Two decimals at most, without idle zeros: 36.00 becomes "36" and 612.50 becomes "612.5". The
// fixed format always writes a point, so the zeros of a whole 100 are not stripped.
QString number(double value)
{
    return QString::number(value, 'f', 2).remove(QRegularExpression(QStringLiteral("\\.?0+$")));
}

std::optional<double> parseNumber(const QString &text, double low, double high)
{
    bool ok = false;
    const double value = text.trimmed().toDouble(&ok);
    if (!ok || !std::isfinite(value) || value < low || value > high)
        return std::nullopt;
    return value;
}

QString withoutControlCharacters(const QString &text)
{
    QString result;
    result.reserve(text.size());
    for (const QChar c : text) {
        // The Unicode line and paragraph separators are not in the control category, so they are
        // named here.
        if (c.category() != QChar::Other_Control && c != QChar::LineSeparator && c != QChar::ParagraphSeparator)
            result += c;
    }
    return result;
}

std::optional<QPageSize> parsePageSize(const QString &text)
{
    const QString field = text.trimmed();
    // Names are tried before the text is split at "x", since a name such as "Executive" holds that
    // letter itself.
    for (int id = 0; id <= int(QPageSize::LastPageSize); ++id) {
        const auto pageId = static_cast<QPageSize::PageSizeId>(id);
        if (pageId != QPageSize::Custom && QPageSize::key(pageId).compare(field, Qt::CaseInsensitive) == 0)
            return QPageSize(pageId);
    }
    const QStringList extents = field.split(QLatin1Char('x'), Qt::KeepEmptyParts, Qt::CaseInsensitive);
    if (extents.size() != 2)
        return std::nullopt;
    const std::optional<double> width = parseNumber(extents.at(0), 1.0, largestPage);
    const std::optional<double> height = parseNumber(extents.at(1), 1.0, largestPage);
    if (!width || !height)
        return std::nullopt;
    // ExactMatch keeps a size that is merely close to a standard one as it is: 596x842 does not
    // turn into A4, which is 595x842.
    QPageSize size(QSizeF(*width, *height), QPageSize::Point, QString(), QPageSize::ExactMatch);
    if (!size.isValid())
        return std::nullopt;
    return size;
}

} // namespace

QString PageSetupString::toString(const QPageLayout &layout, const QString &printerName)
{
    const QPageSize size = layout.pageSize();
    QString sizeField;
    if (size.id() != QPageSize::Custom) {
        sizeField = QPageSize::key(size.id());
    } else {
        const QSizeF points = size.size(QPageSize::Point);
        sizeField = number(points.width()) + QLatin1Char('x') + number(points.height());
    }
    const QMarginsF margins = layout.margins(QPageLayout::Point);
    const QStringList fields{
        sizeField,
        layout.orientation() == QPageLayout::Landscape ? QStringLiteral("landscape") : QStringLiteral("portrait"),
        number(margins.left()),
        number(margins.top()),
        number(margins.right()),
        number(margins.bottom()),
        // The file holds one setting per line: a name must not be able to start another.
        withoutControlCharacters(printerName),
    };
    return fields.join(separator);
}

QString PageSetupString::fromPrinter(const QPrinter &printer)
{
    // The name is kept only for native output; any other format, such as PDF, leaves the last
    // field empty.
    return toString(printer.pageLayout(), printer.outputFormat() == QPrinter::NativeFormat ? printer.printerName() : QString());
}

std::optional<PageSetupString::PageSetup> PageSetupString::parse(const QString &line)
{
    const QStringList fields = line.split(separator);
    // More than seven fields are fine, because a printer name may contain the separator; its
    // pieces are joined again below.
    if (fields.size() < 7)
        return std::nullopt;

    const std::optional<QPageSize> size = parsePageSize(fields.at(0));
    if (!size)
        return std::nullopt;

    QPageLayout::Orientation orientation;
    const QString orientationField = fields.at(1).trimmed();
    if (orientationField.compare(QLatin1String("portrait"), Qt::CaseInsensitive) == 0)
        orientation = QPageLayout::Portrait;
    else if (orientationField.compare(QLatin1String("landscape"), Qt::CaseInsensitive) == 0)
        orientation = QPageLayout::Landscape;
    else
        return std::nullopt;

    // Left, top, right, bottom, from fields 2 to 5. A negative margin is refused by the lower
    // bound.
    double margin[4];
    for (int i = 0; i < 4; ++i) {
        const std::optional<double> value = parseNumber(fields.at(2 + i), 0.0, largestPage);
        if (!value)
            return std::nullopt;
        margin[i] = *value;
    }
    // The page size is stored upright whatever the orientation, so the sides are swapped before
    // the margins are measured. On A4 landscape the height is 595, so top and bottom margins of
    // 300 each are refused, though they would fit the upright 842.
    QSizeF page = size->size(QPageSize::Point);
    if (orientation == QPageLayout::Landscape)
        page.transpose();
    // Margins that leave no room to print are not a page setup anyone made.
    if (margin[0] + margin[2] >= page.width() || margin[1] + margin[3] >= page.height())
        return std::nullopt;

    PageSetup setup;
    setup.layout = QPageLayout(*size, orientation, QMarginsF(margin[0], margin[1], margin[2], margin[3]),
                               QPageLayout::Point);
    if (!setup.layout.isValid())
        return std::nullopt;
    setup.printerName = withoutControlCharacters(fields.mid(6).join(separator));
    return setup;
}

bool PageSetupString::applyTo(const QString &line, QPrinter &printer)
{
    const std::optional<PageSetup> setup = parse(line);
    if (!setup)
        return false;
    // The printer is chosen before the layout is set, so the layout goes to the one that will
    // print. If the named printer is gone, the layout still applies to the current one.
    if (!setup->printerName.isEmpty() && QPrinterInfo::availablePrinterNames().contains(setup->printerName))
        printer.setPrinterName(setup->printerName);
    printer.setPageLayout(setup->layout);
    return true;
}

bool PageSetupString::applyOrDefault(const QString &line, QPrinter &printer)
{
    if (applyTo(line, printer)) {
        keepWithinPrintableArea(printer);
        return true;
    }
    // Only the margins are set here; the paper stays the printer's own. They may still be widened
    // below where the printer needs more than 36 points.
    printer.setPageMargins(QMarginsF(defaultMargin, defaultMargin, defaultMargin, defaultMargin),
                           QPageLayout::Point);
    keepWithinPrintableArea(printer);
    return false;
}

QPageLayout PageSetupString::withinPrintableArea(QPageLayout layout)
{
    const QMarginsF least = layout.minimumMargins();
    const QMarginsF given = layout.margins();
    // Side by side, the larger wins: a given 36 stays over a least of 18 but becomes 50 where the
    // printer needs 50. Both sets are in the layout's own units.
    const QMarginsF kept(std::max(given.left(), least.left()), std::max(given.top(), least.top()),
                         std::max(given.right(), least.right()), std::max(given.bottom(), least.bottom()));
    if (kept != given) {
        // In full-page mode the margins do not limit the printed area, so the mode is put back
        // before they are widened.
        layout.setMode(QPageLayout::StandardMode);
        layout.setMargins(kept);
    }
    return layout;
}

void PageSetupString::keepWithinPrintableArea(QPrinter &printer)
{
    // Margins count from the paper's edge only while the printer does not print the
    // full page.
    printer.setFullPage(false);
    // The least margins depend on the printer and paper, so this must run after both have been
    // chosen. The units go along with the margins because the layout need not be in points.
    const QPageLayout layout = withinPrintableArea(printer.pageLayout());
    if (layout.margins() != printer.pageLayout().margins())
        printer.setPageMargins(layout.margins(), layout.units());
}
