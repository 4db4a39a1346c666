// build/tests/windowgallery, the program shown one window at a time for looking at it,
// runs until it is ended, mostly by Ctrl+C or a kill: however it ends, it leaves no
// temporary folder behind.

#include "AppTestMain.h"

#include <QDir>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>

namespace {

QString gallery()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("windowgallery"));
}

} // namespace

class tst_windowgallery : public QObject
{
    Q_OBJECT
private slots:
    void endedItLeavesNoTemporaryFolder_data()
    {
        QTest::addColumn<int>("signal");
        QTest::newRow("Ctrl+C") << int(SIGINT);
        QTest::newRow("kill") << int(SIGTERM);
        QTest::newRow("its terminal closed") << int(SIGHUP);
    }
    void endedItLeavesNoTemporaryFolder()
    {
        QFETCH(int, signal);
        QTemporaryDir temp;
        QTemporaryDir runtime;
        QVERIFY(temp.isValid() && runtime.isValid());
        QProcess process;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("TMPDIR"), temp.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        process.setProcessEnvironment(environment);
        process.start(gallery(), {QStringLiteral("about")});
        QVERIFY2(process.waitForStarted(), qPrintable(process.errorString()));

        // Running: its support folders stand in the temporary folder.
        const QDir folder(temp.path());
        QTRY_VERIFY_WITH_TIMEOUT(!folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden).isEmpty(),
                                 60000);
        QTest::qWait(1000);
        QCOMPARE(process.state(), QProcess::Running);

        QCOMPARE(::kill(pid_t(process.processId()), signal), 0);
        QVERIFY(process.waitForFinished(60000));
        QCOMPARE(process.exitStatus(), QProcess::NormalExit);
        QCOMPARE(folder.entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
    }
};

CV_APP_TEST_MAIN(tst_windowgallery)
#include "tst_windowgallery.moc"
