#pragma once

// What the dictionary window tests run in: temporary support folders, a clock and one
// screen of our own, the small dictionaries and book, and the recipe clipboards.

#include "DictionaryTestData.h"
#include "FakeScreenService.h"
#include "FakeTickClock.h"
#include "TestSupport.h"

#include "app/App.h"
#include "windows/dictionaries/DictionaryWindow.h"

#include <QApplication>
#include <QPointer>

#include <functional>
#include <memory>

namespace dictionarytest {

// Closes every dictionary window, and the other windows `alsoClose` picks.
inline void closeDictionaryWindows(const std::function<bool(QWidget *)> &alsoClose = {})
{
    QList<QPointer<QWidget>> windows;
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (qobject_cast<DictionaryWindow *>(w) || (alsoClose && alsoClose(w)))
            windows.append(w);
    }
    qDeleteAll(windows);
}

struct DictionaryWindowFixture
{
    std::unique_ptr<TempSupportFolders> folders;
    std::unique_ptr<FakeTickClock> clock;
    std::unique_ptr<FakeScreenService> screens;

    void start()
    {
        folders = std::make_unique<TempSupportFolders>();
        clock = std::make_unique<FakeTickClock>();
        screens = std::make_unique<FakeScreenService>(
            QList<ScreenInfo>{ FakeScreenService::screen(QRect(0, 0, 1280, 900), 0) });
        globals::resetToStartValues();
        makeDictionaries();
        makeBook();
        App::instance()->createRecipeClipboards();
    }

    void finish(const std::function<bool(QWidget *)> &alsoClose = {})
    {
        closeDictionaryWindows(alsoClose);
        globals::resetToStartValues();
        screens.reset();
        clock.reset();
        folders.reset();
    }
};

} // namespace dictionarytest
