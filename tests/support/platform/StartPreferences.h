#pragma once

#include <QString>

// Writes the preferences file a start of the program reads (in the preferences folder
// the tests point at): the book to open, whether the shortcuts window stands in for the
// main window, the day of the next version check, and whether windows show their backdrop.
void writeStartPreferences(const QString &bookPath, bool shortcuts, const QString &checkDay,
                           bool windowBackdrop = true);
