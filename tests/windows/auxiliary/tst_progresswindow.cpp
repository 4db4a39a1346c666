#include "AppTestMain.h"

#include "platform/WindowRegistry.h"
#include "windows/auxiliary/progressWindow.h"

#include <QPointer>
#include <QProgressBar>

// The window that stands in front while a book is read or recipes are imported.
class tst_progresswindow : public QObject
{
    Q_OBJECT
private slots:
    void cleanup()
    {
        for (progressWindow *w : WindowRegistry::instance().windowsOf<progressWindow>())
            delete w;
    }

    void aReadingShowsItsTitleAndProgressAndClosesAtTheEnd()
    {
        QPointer<progressWindow> shown;
        {
            progressWindow::Display progress;
            progress.begin(QStringLiteral("Importing Recipes"));
            progress.setValue(42.4);
            shown = WindowRegistry::instance().instanceOf<progressWindow>();
            QVERIFY(shown && shown->isVisible());
            QCOMPARE(shown->windowTitle(), QStringLiteral("Importing Recipes"));
            QCOMPARE(shown->theProgressBar()->value(), 42);
        }
        QVERIFY(!shown || !shown->isVisible());
    }

    // Events run between the recipes of a reading (the bar redraws): the window the
    // reading before closed is deleted meanwhile, and must not be the one this one shows.
    void aReadingRightAfterAnotherHasAWindowOfItsOwn()
    {
        {
            progressWindow::Display first;
            first.begin(QStringLiteral("Reading Recipe Book"));
            first.setValue(100);
        }
        progressWindow::Display second;
        second.begin(QStringLiteral("Importing Recipes"));
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QPointer<progressWindow> shown = WindowRegistry::instance().instanceOf<progressWindow>();
        QVERIFY(shown);
        QVERIFY(shown->isVisible());
        QCOMPARE(shown->windowTitle(), QStringLiteral("Importing Recipes"));
        second.setValue(10);
        QCOMPARE(WindowRegistry::instance().instanceOf<progressWindow>(), shown.data());
    }
};

CV_APP_TEST_MAIN(tst_progresswindow)
#include "tst_progresswindow.moc"
