/*
 * Translates between the stored preferences and the states of the window's controls. load makes a
 * Choices with the chosen and changed marks unset, the window sets those marks as the user acts,
 * and store writes the sizes and the update check only where marked.
 */
#include "PreferencesRules.h"

#include "platform/preferencesClass.h"

#include <algorithm>

const QList<int> &PreferencesRules::sizes()
{
    static const QList<int> rows = {8, 9, 10, 11, 12, 13, 14, 16, 18};
    return rows;
}

// The clamp comes before the narrowing to int, so a huge stored value cannot wrap round to a
// listed size: 4294967308 would become 12, but is held at 1000 and shows the last row. 12 gives
// row 4; 15 is not listed and gives row 8.
int PreferencesRules::rowOfSize(qint64 points)
{
    const qsizetype row = sizes().indexOf(int(std::clamp<qint64>(points, -1, 1000)));
    return row >= 0 ? int(row) : int(sizes().size() - 1);
}

int PreferencesRules::sizeOfRow(int row)
{
    return row >= 0 && row < sizes().size() ? sizes().at(row) : -1;
}

PreferencesRules::Choices PreferencesRules::load(const preferencesClass &prefs)
{
    Choices c;
    c.screenRow = rowOfSize(prefs.screenPtSize);
    c.printerRow = rowOfSize(prefs.printerPtSize);
    c.useColorWindows = prefs.useWindowColor;
    c.includeSource = prefs.showSource;
    c.originalShowSource = prefs.showSource;
    c.startWithShortcuts = prefs.showShortcutsOnStart;
    // Every text but "0" is a check to come, the empty text and a date alike.
    c.checkForUpdates = prefs.nextVersionCheckTime != QLatin1String("0");
    return c;
}

bool PreferencesRules::store(preferencesClass &prefs, const Choices &choices, const QDate &today)
{
    // A pop-up with no current row reports -1, for which sizeOfRow gives -1, and the stored size
    // stays.
    if (choices.screenSizeChosen && sizeOfRow(choices.screenRow) > 0)
        prefs.screenPtSize = sizeOfRow(choices.screenRow);
    if (choices.printerSizeChosen && sizeOfRow(choices.printerRow) > 0)
        prefs.printerPtSize = sizeOfRow(choices.printerRow);
    prefs.setSourceDisplay(choices.includeSource);
    prefs.setStartup(choices.startWithShortcuts);
    prefs.setColorWindows(choices.useColorWindows);
    // Compared after setSourceDisplay, so that the new value is set against the one the window
    // opened with.
    const bool listChanged = prefs.showSource != choices.originalShowSource;
    // The day in the form the start-up check reads back as the same day.
    if (choices.checkForUpdatesChanged)
        prefs.setNextVersionCheckTime(choices.checkForUpdates ? preferencesClass::checkDateText(today)
                                                              : QStringLiteral("0"));
    return listChanged;
}
