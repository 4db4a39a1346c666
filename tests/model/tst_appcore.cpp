/*
 * Checks that a failed assertion reaches the installed handler with both its numbers, and that a
 * support file's path falls in a temporary preferences folder.
 */
#include "file/SupportPaths.h"
#include "model/AppCore.h"
#include "TestSupport.h"

#include <QtTest>

class tst_appcore : public QObject
{
    Q_OBJECT
private slots:
    void failedCheckReachesHandlerAndReturnsFalse()
    {
        // The count carries over between calls, so the exact 1 expected below needs a reset.
        AppCore::resetAssertions();
        int seenError = 0, seenProc = 0;
        AppCore::setAssertHandler([&](int e, int p) { seenError = e; seenProc = p; });
        QVERIFY(AppCore::appAssert(true, 1, 2));
        QCOMPARE(seenError, 0);
        QVERIFY(!AppCore::appAssert(false, 60, 8));
        QCOMPARE(seenError, 60);
        QCOMPARE(seenProc, 8);
        QCOMPARE(AppCore::failedAssertions(), 1);
        // The handler holds references to this function's locals, so it must not outlive them.
        AppCore::setAssertHandler({});
    }

    void supportFilesLiveInTheTemporaryPreferencesFolder()
    {
        TempSupportFolders folders;
        QCOMPARE(SupportPaths::supportFile(QStringLiteral("Cardovelle Ingredients")),
                 folders.preferences() + QStringLiteral("/Cardovelle Ingredients.cvbook"));
    }
};

QTEST_GUILESS_MAIN(tst_appcore)
#include "tst_appcore.moc"
