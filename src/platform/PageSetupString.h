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
};
