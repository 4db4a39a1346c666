// The real opener of addresses, with a launcher of the test's own in place of xdg-open:
// what the launcher is given, and what its exit says.

#include "AppTestMain.h"
#include "ScriptedLauncher.h"
#include "TestSupport.h"

#include "platform/QtUrlOpener.h"

#include <QDeadlineTimer>
#include <QDesktopServices>
#include <QScopeGuard>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// Opens and waits for the answer.
struct Opening
{
    std::shared_ptr<std::optional<bool>> answer = std::make_shared<std::optional<bool>>();
    UrlOpener::Opened listener()
    {
        auto a = answer;
        return [a](bool opened) { *a = opened; };
    }
    bool waitFor(int limitMs = 20000) const
    {
        const QDeadlineTimer limit(limitMs);
        while (!answer->has_value() && !limit.hasExpired())
            QTest::qWait(10);
        return answer->has_value();
    }
};

} // namespace

class tst_urlopener : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;

private slots:
    void init() { m_folders = std::make_unique<TempSupportFolders>(); }
    void cleanup() { m_folders.reset(); }

    // Without xdg-open, Qt's desktop services open the address; their answer (here, on
    // a platform that opens nothing, a refusal) comes later like the launcher's.
    void withoutALauncherQtsServicesAnswer()
    {
        QtUrlOpener opener{QString()};
        Opening opening;
        opener.openUrl(QUrl(QStringLiteral("https://example.invalid/")), nullptr, opening.listener());
        QVERIFY(!opening.answer->has_value());
        QVERIFY(opening.waitFor());
        QCOMPARE(opening.answer->value(), false);
    }

    // The launcher's exit says whether an application took the address; a launcher
    // that cannot be run has opened nothing.
    void theLaunchersExitIsTheAnswer_data()
    {
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<bool>("runnable");
        QTest::addColumn<bool>("opened");
        QTest::newRow("opened") << 0 << true << true;
        QTest::newRow("no application for it") << 3 << true << false;
        QTest::newRow("the application failed") << 4 << true << false;
        QTest::newRow("no launcher to run") << 0 << false << false;
    }

    void theLaunchersExitIsTheAnswer()
    {
        QFETCH(int, exitStatus);
        QFETCH(bool, runnable);
        QFETCH(bool, opened);
        const QString launcher = runnable ? scriptedlauncher::write(m_folders->scratch(), exitStatus)
                                          : m_folders->scratchFile(QStringLiteral("no-such-launcher"));
        QtUrlOpener opener(launcher);
        for (int kind = 0; kind < 2; ++kind) {
            Opening opening;
            if (kind == 0)
                opener.openUrl(QUrl(QStringLiteral("mailto:?subject=Pie")), nullptr, opening.listener());
            else
                opener.openLocalFile(m_folders->scratchFile(QStringLiteral("Guide.pdf")), nullptr, opening.listener());
            // Never from inside the call: the program does not wait for the desktop.
            QVERIFY(!opening.answer->has_value());
            QVERIFY(opening.waitFor());
            QCOMPARE(opening.answer->value(), opened);
        }
    }

    // Whatever the address holds reaches the launcher as its one argument, as written:
    // no shell splits it or runs any part of it.
    void theAddressIsTheLaunchersOneArgument_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("argument");
        QTest::newRow("mail link") << "url" << "mailto:?subject=Mac%20%26%20Cheese&body=a%0Ab;$(touch%20x)"
                                   << "mailto:?subject=Mac%20%26%20Cheese&body=a%0Ab;$(touch%20x)";
        QTest::newRow("web page") << "url" << "https://example.invalid/a b?x='1'&y=\"2\""
                                  << "https://example.invalid/a%20b?x='1'&y=%222%22";
        QTest::newRow("file with blanks and quotes") << "file" << "/tmp/My 'Guide' $HOME; rm -rf.pdf"
                                                     << "/tmp/My 'Guide' $HOME; rm -rf.pdf";
    }

    void theAddressIsTheLaunchersOneArgument()
    {
        QFETCH(QString, kind);
        QFETCH(QString, given);
        QFETCH(QString, argument);
        QtUrlOpener opener(scriptedlauncher::write(m_folders->scratch(), 0));
        Opening opening;
        if (kind == QLatin1String("url"))
            opener.openUrl(QUrl(given), nullptr, opening.listener());
        else
            opener.openLocalFile(given, nullptr, opening.listener());
        QVERIFY(opening.waitFor());
        QCOMPARE(scriptedlauncher::arguments(m_folders->scratch()), (QStringList{QStringLiteral("1"), argument}));
    }

    // What could be read as an option, or names no file by an absolute path, is not
    // handed over at all.
    void addressesThatAreNotHandedOver()
    {
        QtUrlOpener opener(scriptedlauncher::write(m_folders->scratch(), 0));
        for (int kind = 0; kind < 3; ++kind) {
            Opening opening;
            if (kind == 0)
                opener.openUrl(QUrl(QStringLiteral("--help")), nullptr, opening.listener());
            else if (kind == 1)
                opener.openLocalFile(QStringLiteral("--help.pdf"), nullptr, opening.listener());
            else
                opener.openUrl(QUrl(), nullptr, opening.listener());
            QVERIFY(opening.waitFor());
            QCOMPARE(opening.answer->value(), false);
        }
        QVERIFY(scriptedlauncher::arguments(m_folders->scratch()).isEmpty());
    }

    // A launcher that runs the application itself ends only with it, and one that
    // finds nothing may take its time: either way its exit, when it comes, is the answer.
    void aSlowLauncherIsWaitedFor_data()
    {
        QTest::addColumn<int>("exitStatus");
        QTest::addColumn<bool>("opened");
        QTest::newRow("the application it ran has ended") << 0 << true;
        QTest::newRow("it found nothing, slowly") << 3 << false;
    }

    void aSlowLauncherIsWaitedFor()
    {
        QFETCH(int, exitStatus);
        QFETCH(bool, opened);
        QtUrlOpener opener(scriptedlauncher::write(m_folders->scratch(), exitStatus, 2));
        Opening opening;
        opener.openLocalFile(m_folders->scratchFile(QStringLiteral("Guide.pdf")), nullptr, opening.listener());
        QTest::qWait(1000);
        QVERIFY(!opening.answer->has_value());
        QVERIFY(opening.waitFor());
        QCOMPARE(opening.answer->value(), opened);
    }

    // Without a launcher, Qt's services warn on standard error with the address they
    // could not open: a mailto link's whole recipe, a file's path. Those warnings are
    // kept back (the caller tells the cook that nothing opened it); other messages pass.
    void theAddressStaysOffStandardError_data()
    {
        QTest::addColumn<QUrl>("url");
        QTest::addColumn<QString>("secret");
        const QString recipe = QStringLiteral("three cups of saffron rice");
        QTest::newRow("a mailto link") << UrlOpener::mailtoLink(QString(), QStringLiteral("Rice"), recipe) << recipe;
        QTest::newRow("a web page") << QUrl(QStringLiteral("https://example.invalid/private-rice-page"))
                                    << QStringLiteral("private-rice-page");
    }
    void theAddressStaysOffStandardError()
    {
        QFETCH(QUrl, url);
        QFETCH(QString, secret);
        static QStringList heard;
        heard.clear();
        const QtMessageHandler previous = qInstallMessageHandler([](QtMsgType, const QMessageLogContext &, const QString &m) {
            heard << m;
        });
        const auto restore = qScopeGuard([previous] { qInstallMessageHandler(previous); });
        // The fault shows only where Qt's services find nothing to open the address with.
        qunsetenv("BROWSER");
        qunsetenv("DEFAULT_BROWSER");
        const bool opened = QDesktopServices::openUrl(url);
        if (opened || std::none_of(heard.cbegin(), heard.cend(), [&secret](const QString &m) { return m.contains(secret); }))
            QSKIP(qPrintable(QStringLiteral("Qt's services here open the address or say nothing of it: ") + heard.join(QLatin1Char('|'))));
        heard.clear();

        QtUrlOpener opener{QString()};
        Opening opening;
        opener.openUrl(url, nullptr, opening.listener());
        QVERIFY(opening.waitFor());
        QCOMPARE(opening.answer->value(), false);
        for (const QString &message : std::as_const(heard))
            QVERIFY2(!message.contains(secret), qPrintable(message));
        // Other messages still reach the handler in place.
        qWarning("a warning of its own");
        QVERIFY(heard.contains(QStringLiteral("a warning of its own")));
    }

    // A caller that went meanwhile hears nothing.
    void noAnswerAfterTheCallerWent()
    {
        QtUrlOpener opener(scriptedlauncher::write(m_folders->scratch(), 0));
        Opening opening;
        auto *caller = new QObject;
        opener.openUrl(QUrl(QStringLiteral("https://example.invalid/")), caller, opening.listener());
        delete caller;
        QVERIFY(!opening.waitFor(1000));
    }
};

CV_APP_TEST_MAIN(tst_urlopener)
#include "tst_urlopener.moc"
