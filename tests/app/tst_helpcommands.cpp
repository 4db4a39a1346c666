#include "AppTestMain.h"

#include "FakeUrlOpener.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"
#include "app/HelpCommands.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"
#include "commands/CommandRouter.h"
#include "model/globals.h"
#include "windows/auxiliary/aboutWindow.h"

#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPushButton>

// The user guide command and the about box.
class tst_helpcommands : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;

    QString makeFile(const QString &path, const QByteArray &contents = "%PDF-1.4\n")
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(contents);
        return QFileInfo(path).absoluteFilePath();
    }
    QString shippedGuide() const { return QDir(m_folders->programSupport()).filePath(HelpCommands::userGuideName); }

private slots:
    void init()
    {
        m_folders = std::make_unique<TempSupportFolders>();
        globals::resetToStartValues();
        globals::thePreferences = std::make_shared<preferencesClass>();
        globals::thePreferences->itsChanged = false;
    }

    void cleanup()
    {
        globals::resetToStartValues();
        m_folders.reset();
    }

    void theCommandsAreBound()
    {
        MenuHandlerTable table;
        HelpCommands::bindMenuHandlers(table);
        QVERIFY(table.isImplemented(QStringLiteral("HelpCardovelleHelp")));
        QVERIFY(table.isImplemented(QStringLiteral("AppleAboutCardovelle")));
    }

    void theRememberedGuideComesFirst()
    {
        FakeUrlOpener opener;
        const QString mine = makeFile(m_folders->scratchFile(QStringLiteral("My Guide.PDF")));
        makeFile(shippedGuide());
        globals::thePreferences->userGuidePath = mine;

        QVERIFY(App::instance()->_HelpCardovelleHelp_Action());
        QCOMPARE(opener.openedFiles(), QStringList{mine});
        // Remembered again, which marks the preferences changed.
        QCOMPARE(globals::thePreferences->userGuidePath, mine);
        QVERIFY(globals::thePreferences->itsChanged);
    }

    void aRememberedPathThatIsNoGuideFallsBack_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::newRow("moved away") << "missing";
        QTest::newRow("not a pdf") << "text";
        QTest::newRow("a folder named like one") << "folder";
        QTest::newRow("empty") << "empty";
    }

    void aRememberedPathThatIsNoGuideFallsBack()
    {
        QFETCH(QString, kind);
        FakeUrlOpener opener;
        QString remembered;
        if (kind == QLatin1String("missing"))
            remembered = m_folders->scratchFile(QStringLiteral("gone.pdf"));
        else if (kind == QLatin1String("text"))
            remembered = makeFile(m_folders->scratchFile(QStringLiteral("run.sh")), "#!/bin/sh\n");
        else if (kind == QLatin1String("folder")) {
            remembered = m_folders->scratchFile(QStringLiteral("guide.pdf"));
            QDir().mkpath(remembered);
        }
        globals::thePreferences->userGuidePath = remembered;
        const QString shipped = makeFile(shippedGuide());

        App::instance()->_HelpCardovelleHelp_Action();
        QCOMPARE(opener.openedFiles(), QStringList{shipped});
        QCOMPARE(globals::thePreferences->userGuidePath, shipped);
    }

    void noGuideAnywhereAsksTheUser()
    {
        FakeUrlOpener opener;
        const QString chosen = makeFile(m_folders->scratchFile(QStringLiteral("found.pdf")));
        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Action).answerOpenFile(chosen);

        App::instance()->_HelpCardovelleHelp_Action();
        QCOMPARE(prompts.prompts().first().text,
                 QStringLiteral("The Cardovelle User Guide is not in the application's support files folder or has "
                                "been renamed. Click OK then locate the user guide in the following dialog box."));
        QCOMPARE(prompts.prompts().first().buttons, QStringList{"OK"});
        QVERIFY(prompts.lastPrompt().nameFilters.join(QLatin1Char(' ')).contains(QLatin1String("*.pdf")));
        QCOMPARE(opener.openedFiles(), QStringList{chosen});
        QCOMPARE(globals::thePreferences->userGuidePath, chosen);
    }

    void aCancelledOrWrongChoiceOpensNothing_data()
    {
        QTest::addColumn<bool>("cancel");
        QTest::newRow("cancelled") << true;
        QTest::newRow("not a pdf") << false;
    }

    void aCancelledOrWrongChoiceOpensNothing()
    {
        QFETCH(bool, cancel);
        FakeUrlOpener opener;
        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Action)
            .answerOpenFile(cancel ? QString() : makeFile(m_folders->scratchFile(QStringLiteral("guide.desktop"))));
        QVERIFY(App::instance()->_HelpCardovelleHelp_Action());
        QVERIFY(opener.openedFiles().isEmpty());
        QVERIFY(globals::thePreferences->userGuidePath.isEmpty());
        QVERIFY(!globals::thePreferences->itsChanged);
    }

    void theAboutTextNamesThisPlatform_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("word");
        QTest::newRow("development") << 0 << "development";
        QTest::newRow("alpha") << 1 << "alpha";
        QTest::newRow("beta") << 2 << "beta";
        QTest::newRow("final") << 3 << "";
        QTest::newRow("unknown") << 7 << "";
    }

    void theAboutTextNamesThisPlatform()
    {
        QFETCH(int, stage);
        QFETCH(QString, word);
        QCOMPARE(HelpCommands::aboutText(stage),
                 QStringLiteral("Cardovelle\n") + word + QStringLiteral("\nLinux version ") + App::LongVersion
                     + QStringLiteral("\n\nThe quick, easy way to manage your recipes!"));
    }

    void theAboutWindowShowsAndIsReused()
    {
        WindowRegistry registry;
        FakeUrlOpener opener;
        QVERIFY(App::instance()->_AppleAboutCardovelle_Action());
        aboutWindow *about = aboutWindow::sharedInstance();
        QVERIFY(about->isVisible());
        QCOMPARE(about->windowTitle(), QStringLiteral("About Cardovelle"));
        QCOMPARE(about->size(), QSize(348, 200));
        QCOMPARE(about->aboutText()->text(), HelpCommands::aboutText());
        QCOMPARE(about->aboutText()->text().split(QLatin1Char('\n')).size(), 5);
        QCOMPARE(about->aboutText()->textFormat(), Qt::PlainText);

        QVERIFY(App::instance()->_AppleAboutCardovelle_Action());
        QCOMPARE(aboutWindow::sharedInstance(), about);

        QTest::mouseClick(about->aboutText(), Qt::LeftButton);
        QCOMPARE(opener.openedUrls().size(), 1);

        QPointer<aboutWindow> closing = about;
        about->closeAboutButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closing);
    }
};

CV_APP_TEST_MAIN(tst_helpcommands)
#include "tst_helpcommands.moc"
