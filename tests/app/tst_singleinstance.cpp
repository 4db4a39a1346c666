#include "AppTestMain.h"

#include "app/SingleInstance.h"

#include <QDataStream>
#include <QLocalSocket>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QUuid>

#include <atomic>

// One program per user and preferences folder: a later start hands its paths over.
class tst_singleinstance : public QObject
{
    Q_OBJECT

    static QString uniqueName() { return QStringLiteral("cv-test-") + QUuid::createUuid().toString(QUuid::Id128); }

private slots:
    void namesDependOnThePreferencesFolder()
    {
        const QString a = SingleInstance::serverNameFor(QStringLiteral("/home/cook/.config/Cardovelle"));
        QCOMPARE(SingleInstance::serverNameFor(QStringLiteral("/home/cook/.config/Cardovelle/")), a);
        QVERIFY(SingleInstance::serverNameFor(QStringLiteral("/tmp/other")) != a);
        QVERIFY(!a.contains(QLatin1Char('/')));
    }

    void withNoProgramRunningNothingIsHandedOver()
    {
        SingleInstance later(uniqueName());
        QVERIFY(!later.handOver({QStringLiteral("/books/a.cvbook")}, 500));
    }

    void aLaterStartHandsItsPathsOver()
    {
        const QString name = uniqueName();
        SingleInstance running(name);
        QVERIFY(running.listen());
        QSignalSpy handed(&running, &SingleInstance::documentsHandedOver);

        // The later start is another process in life; its socket waits for the answer,
        // so here it runs on a thread of its own.
        std::atomic<bool> taken = false;
        std::unique_ptr<QThread> later(QThread::create([&] {
            SingleInstance start(name);
            taken = start.handOver({QStringLiteral("/books/a.cvbook"), QStringLiteral("relative.cvbook"),
                                    QStringLiteral("/books/b c.cvbook")},
                                   3000);
        }));
        later->start();
        QTRY_COMPARE(handed.size(), 1);
        QVERIFY(later->wait(5000));
        QVERIFY(taken);
        // Only absolute paths are taken.
        QCOMPARE(handed.first().first().toStringList(),
                 (QStringList{"/books/a.cvbook", "/books/b c.cvbook"}));
    }

    void aStrangerIsTurnedAway()
    {
        const QString name = uniqueName();
        SingleInstance running(name);
        QVERIFY(running.listen());
        QSignalSpy handed(&running, &SingleInstance::documentsHandedOver);

        QLocalSocket socket;
        socket.connectToServer(name);
        QVERIFY(socket.waitForConnected(1000));
        QByteArray message;
        QDataStream out(&message, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << quint32(0x12345678) << QStringList{QStringLiteral("/etc/passwd")};
        socket.write(message);
        socket.flush();
        QTRY_COMPARE(socket.state(), QLocalSocket::UnconnectedState);
        QCOMPARE(handed.size(), 0);
    }

    void aSecondProgramEndsAndTheFirstGoesOn()
    {
        // The real program, twice, with a home of its own.
        const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/cardovelle");
        if (!QFileInfo::exists(program))
            QSKIP("The program is not built beside the tests.");
        QTemporaryDir home;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("HOME"), home.path());
        env.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
        env.insert(QStringLiteral("XDG_RUNTIME_DIR"), home.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

        QProcess first;
        first.setProcessEnvironment(env);
        first.start(program, {});
        QVERIFY(first.waitForStarted(5000));
        // It has started once it listens: the first-run copies are made by then too.
        const QString prefs = home.filePath(QStringLiteral("config/Cardovelle"));
        QTRY_VERIFY_WITH_TIMEOUT(QFileInfo::exists(prefs + QStringLiteral("/Cardovelle Ingredients.cvbook")), 10000);

        QProcess second;
        second.setProcessEnvironment(env);
        second.start(program, {home.filePath(QStringLiteral("Another.cvbook"))});
        QVERIFY(second.waitForFinished(10000));
        QCOMPARE(second.exitStatus(), QProcess::NormalExit);
        QCOMPARE(second.exitCode(), 0);
        QCOMPARE(first.state(), QProcess::Running);

        first.kill();
        first.waitForFinished(5000);
    }
};

CV_APP_TEST_MAIN(tst_singleinstance)
#include "tst_singleinstance.moc"
