#pragma once

#include <QPageLayout>
#include <QString>

#include <optional>

class QPrinter;

// The user's page setup as one line of text, as the preferences file keeps it:
//   page size;orientation;left;top;right;bottom;printer name
// The page size is a paper name ("A4", "Letter") or width x height in points ("600x800");
// the orientation is "portrait" or "landscape"; margins are in points; the printer name
// is the rest of the line and may be empty.
class PageSetupString
{
public:
    struct PageSetup
    {
        QPageLayout layout;
        QString printerName;
    };

    static QString toString(const QPageLayout &layout, const QString &printerName);
    static QString fromPrinter(const QPrinter &printer);

    // Nothing when the line is not a page setup this program wrote or when its values
    // could not be a page: a line from elsewhere is ignored, never half used.
    static std::optional<PageSetup> parse(const QString &line);

    // Gives the printer the page layout of the line, and its printer when that printer is
    // still attached. False (and the printer unchanged) when the line does not parse.
    static bool applyTo(const QString &line, QPrinter &printer);

    // The margins of a page no page setup has chosen: half an inch all round, in points.
    static constexpr double defaultMargin = 36.0;
    // Readies the printer's page for a printout or the page-setup dialog: the page setup
    // of the line, or, without one that parses, the printer's paper with the default
    // margins (never the printer's bare edge). Answers whether the line was used.
    static bool applyOrDefault(const QString &line, QPrinter &printer);
    // The layout with each margin widened, where needed, to the least the printer can
    // print in: text stays inside the printable area whatever the page setup holds.
    static QPageLayout withinPrintableArea(QPageLayout layout);
    // Gives the printer its page within its printable area (after the print dialog,
    // which may have chosen another printer).
    static void keepWithinPrintableArea(QPrinter &printer);
};
