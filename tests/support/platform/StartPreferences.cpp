#include "StartPreferences.h"

#include "platform/preferencesClass.h"
#include "model/courseClass.h"
#include "model/globals.h"

void writeStartPreferences(const QString &bookPath, bool shortcuts, const QString &checkDay, bool windowBackdrop)
{
    // The preferences keep the course list; a fresh one is written and let go again.
    globals::theCourses = std::make_shared<courseClass>();
    globals::theCourses->init();
    preferencesClass prefs;
    prefs.load(QStringLiteral("Cardovelle Preferences"));
    prefs.setFileName(bookPath);
    prefs.setStartup(shortcuts);
    prefs.setNextVersionCheckTime(checkDay);
    prefs.setColorWindows(windowBackdrop);
    prefs.save(QStringLiteral("Cardovelle Preferences"));
    globals::theCourses.reset();
}
