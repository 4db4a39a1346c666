#pragma once

#include <QDate>
#include <QList>

class preferencesClass;

// What the preferences window shows and stores, without the window: the rows of the two
// size pop-ups, the controls' states read from the preferences, and what OK writes back.
class PreferencesRules
{
public:
    // The point sizes of the pop-up rows, row 0 first. There is no 15 or 17.
    static const QList<int> &sizes();
    // The row that shows a size: its own, else the last row ("18").
    static int rowOfSize(qint64 points);
    // The size of a row; -1 for no row.
    static int sizeOfRow(int row);

    // The states of the window's controls.
    struct Choices {
        int screenRow = 4;
        int printerRow = 4;
        // Set when the user chose a row of the pop-up: only then is its size stored, so a
        // size the list lacks is not turned into 18 by an OK that never touched it.
        bool screenSizeChosen = false;
        bool printerSizeChosen = false;
        bool useColorWindows = true;
        bool includeSource = true;
        bool startWithShortcuts = false;
        bool checkForUpdates = true;
        // Set by any toggle of the update box by the user, mouse or keyboard: only then
        // is the next-check day written, so a pending reminder survives other changes.
        bool checkForUpdatesChanged = false;
        // showSource as the window found it.
        bool originalShowSource = true;
    };

    // The controls as the window opens on these preferences.
    static Choices load(const preferencesClass &prefs);

    // What OK stores; `today` is the day written when the update check is switched on.
    // The sizes are written without marking the preferences changed, the other fields
    // through their setters, which always mark them. Answers whether the recipe lists
    // must be refilled (the source display now differs from what the window found).
    static bool store(preferencesClass &prefs, const Choices &choices, const QDate &today);
};
