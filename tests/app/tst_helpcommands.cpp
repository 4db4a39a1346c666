#include "AppTestMain.h"

#include "FakeUrlOpener.h"
#include "ScriptedLauncher.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"
#include "app/HelpCommands.h"
#include "platform/QtUrlOpener.h"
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

    // Creates the parent folders as well, and returns the absolute path so that it can be compared
    // with what the opener recorded. The default contents start like a PDF whatever the file is
    // called, so a test can pair them with a wrong name.
    QString makeFile(const QString &path, const QByteArray &contents = "%PDF-1.4\n")
    {
        QDir().mkpath(QFileInfo(path).absolutePath());
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write(contents);
        return QFileInfo(path).absoluteFilePath();
    }
    // Gives only the path, in the temporary support folder. The file exists once a test passes the
    // path to makeFile(); a test that does not do so runs without a shipped guide.
    QString shippedGuide() const { return QDir(m_folders->programSupport()).filePath(HelpCommands::userGuideName); }

private slots:
    void init()
    {
        m_folders = std::make_unique<TempSupportFolders>();
        globals::resetToStartValues();
        globals::thePreferences = std::make_shared<preferencesClass>();
        // Starts out false, so that a true value later can only come from the command under test.
        globals::thePreferences->itsChanged = false;
    }

    void cleanup()
    {
        // The globals are reset while the temporary folders still exist, in the reverse order of
        // init().
        globals::resetToStartValues();
        m_folders.reset();
    }

    void theCommandsAreBound()
    {
        // A table of its own, so the check shows what bindMenuHandlers() adds by itself.
        MenuHandlerTable table;
        HelpCommands::bindMenuHandlers(table);
        QVERIFY(table.isImplemented(QStringLiteral("HelpCardovelleHelp")));
        QVERIFY(table.isImplemented(QStringLiteral("AppleAboutCardovelle")));
    }

    void theRememberedGuideComesFirst()
    {
        FakeUrlOpener opener;
        // The suffix is in capitals on purpose: a guide is accepted whatever the case of ".PDF".
        // The shipped guide is made as well, so only the order of the search explains why this one
        // is opened.
        const QString mine = makeFile(m_folders->scratchFile(QStringLiteral("My Guide.PDF")));
        makeFile(shippedGuide());
        globals::thePreferences->userGuidePath = mine;

        QVERIFY(App::instance()->_HelpCardovelleHelp_Action());
        QCOMPARE(opener.openedFiles(), QStringList{mine});
        // Remembered again once the desktop has shown it, which marks the preferences
        // changed.
        QVERIFY(!globals::thePreferences->itsChanged);
        // QTRY_VERIFY runs the event loop while it waits, which the plain check above does not.
        // The flag has to be set even though the path remembered is the same as before.
        QTRY_VERIFY(globals::thePreferences->itsChanged);
        QCOMPARE(globals::thePreferences->userGuidePath, mine);
    }

    void aRememberedPathThatIsNoGuideFallsBack_data()
    {
        // Each row breaks a different condition: the file must exist, be a PDF by name, be a file
        // and not a folder, and the path must not be empty.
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
        // The "empty" row has no branch below and keeps this null string.
        QString remembered;
        if (kind == QLatin1String("missing"))
            remembered = m_folders->scratchFile(QStringLiteral("gone.pdf"));
        else if (kind == QLatin1String("text"))
            remembered = makeFile(m_folders->scratchFile(QStringLiteral("run.sh")), "#!/bin/sh\n");
        else if (kind == QLatin1String("folder")) {
            // The name has the right suffix, so only the check for a real file can turn it down.
            remembered = m_folders->scratchFile(QStringLiteral("guide.pdf"));
            QDir().mkpath(remembered);
        }
        globals::thePreferences->userGuidePath = remembered;
        const QString shipped = makeFile(shippedGuide());

        App::instance()->_HelpCardovelleHelp_Action();
        QCOMPARE(opener.openedFiles(), QStringList{shipped});
        // The unusable path is replaced by the shipped one, so the next call finds a guide at the
        // first step.
        QTRY_COMPARE(globals::thePreferences->userGuidePath, shipped);
    }

    void noGuideAnywhereAsksTheUser()
    {
        FakeUrlOpener opener;
        const QString chosen = makeFile(m_folders->scratchFile(QStringLiteral("found.pdf")));
        ScriptedPromptService prompts;
        // The answers are queued before the handler runs, in the order of its prompts: first the
        // message, then the file dialog. The shipped guide is not created here, which is what
        // leads to the prompts.
        prompts.answerMessage(PromptButton::Action).answerOpenFile(chosen);

        App::instance()->_HelpCardovelleHelp_Action();
        QCOMPARE(prompts.prompts().first().text,
                 QStringLiteral("The Cardovelle User Guide is not in the application's support files folder or has "
                                "been renamed. Click OK then locate the user guide in the following dialog box."));
        QCOMPARE(prompts.prompts().first().buttons, QStringList{"OK"});
        // The last prompt is the file dialog, while first() above is the message before it.
        QVERIFY(prompts.lastPrompt().nameFilters.join(QLatin1Char(' ')).contains(QLatin1String("*.pdf")));
        QCOMPARE(opener.openedFiles(), QStringList{chosen});
        QTRY_COMPARE(globals::thePreferences->userGuidePath, chosen);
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
        // An empty path stands for a cancelled dialog. In the other row the file has PDF contents
        // but the name guide.desktop, so it is the name that gets the choice refused.
        prompts.answerMessage(PromptButton::Action)
            .answerOpenFile(cancel ? QString() : makeFile(m_folders->scratchFile(QStringLiteral("guide.desktop"))));
        // The handler returns true although nothing was opened: the command counts as handled.
        QVERIFY(App::instance()->_HelpCardovelleHelp_Action());
        QVERIFY(opener.openedFiles().isEmpty());
        QVERIFY(globals::thePreferences->userGuidePath.isEmpty());
        QVERIFY(!globals::thePreferences->itsChanged);
    }

    // On a desktop with no program for PDF documents the launcher starts and fails: the
    // guide is not remembered as opened, and the user learns where it is and where its
    // web-page copy is, which any browser shows.
    void aGuideNoProgramShowsIsNamedWithItsWebCopy_data()
    {
        // The first row expects the copy next to the guide. In the second there is none, so the
        // explanation ends after the guide's path. In the third the user's guide lies in another
        // folder without a copy, and the shipped copy is named instead.
        QTest::addColumn<QString>("where");
        QTest::addColumn<bool>("htmlBeside");
        QTest::addColumn<bool>("htmlShipped");
        QTest::newRow("shipped, with its copy") << "shipped" << true << true;
        QTest::newRow("shipped, copy missing") << "shipped" << false << false;
        QTest::newRow("the user's own, copy shipped") << "own" << false << true;
    }

    void aGuideNoProgramShowsIsNamedWithItsWebCopy()
    {
        QFETCH(QString, where);
        QFETCH(bool, htmlBeside);
        QFETCH(bool, htmlShipped);
        FakeUrlOpener opener;
        // The opener still records the file it is given but reports a failure, as a desktop
        // without a viewer would.
        opener.setSucceeds(false);
        const QString shipped = makeFile(shippedGuide());
        QString guide = shipped;
        if (where == QLatin1String("own")) {
            guide = makeFile(m_folders->scratchFile(QStringLiteral("Kitchen Guide.pdf")));
            // Being remembered, this path is tried before the shipped guide. The failure must
            // leave it as it is, neither cleared nor replaced.
            globals::thePreferences->userGuidePath = guide;
        }
        const QString shippedHtml = QDir(m_folders->programSupport()).filePath(HelpCommands::userGuideHtmlName);
        if (htmlShipped)
            makeFile(shippedHtml, "<html></html>");
        QString html;
        if (htmlBeside)
            html = shippedHtml;
        else if (htmlShipped)
            html = shippedHtml;
        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Action);

        QVERIFY(App::instance()->_HelpCardovelleHelp_Action());
        QCOMPARE(opener.openedFiles(), QStringList{guide});
        // The message comes only after the handler has returned, when the failure is reported. The
        // count of 1 also rules out an earlier prompt to locate the guide.
        QTRY_COMPARE(prompts.prompts().size(), 1);
        const PromptRecord told = prompts.lastPrompt();
        QCOMPARE(told.text, QStringLiteral("Sorry, the Cardovelle User Guide could not be opened: no program on this "
                                           "computer shows PDF documents."));
        QString explanation = QStringLiteral("The guide is the file:\n") + guide;
        if (!html.isEmpty())
            explanation += QStringLiteral("\n\nA copy that any web browser opens is the file:\n") + html;
        QCOMPARE(told.explanation, explanation);
        QCOMPARE(told.buttons, QStringList{"OK"});
        // Nothing remembered as if it had opened.
        QCOMPARE(globals::thePreferences->userGuidePath, where == QLatin1String("own") ? guide : QString());
        QVERIFY(!globals::thePreferences->itsChanged);
    }

    // The program's own opener, on a desktop whose launcher finds no PDF viewer: the
    // shipped guide is handed over as the launcher's one argument, and its failure is
    // what the user hears of.
    void theGuideWhereTheLauncherFindsNoViewer()
    {
        QtUrlOpener desktop(scriptedlauncher::write(m_folders->scratch(), 3));
        // install() is given the address of a local object, so the end of the test takes it out
        // again with a null pointer.
        UrlOpener::install(&desktop);
        const QString shipped = makeFile(shippedGuide());
        ScriptedPromptService prompts;
        prompts.answerMessage(PromptButton::Action);

        QVERIFY(App::instance()->_HelpCardovelleHelp_Action());
        QTRY_COMPARE(prompts.prompts().size(), 1);
        QCOMPARE(prompts.lastPrompt().text, HelpCommands::guideNotShownText());
        QVERIFY(prompts.lastPrompt().explanation.contains(shipped));
        // The record starts with the number of arguments, here 1, followed by the argument itself.
        // A path split into pieces would show as a higher count.
        QCOMPARE(scriptedlauncher::arguments(m_folders->scratch()), (QStringList{QStringLiteral("1"), shipped}));
        QVERIFY(globals::thePreferences->userGuidePath.isEmpty());
        QVERIFY(!globals::thePreferences->itsChanged);
        UrlOpener::install(nullptr);
    }

    // The guide the program ships has its web-page copy beside it.
    void theShippedGuideHasItsWebCopy()
    {
        // This is the real support folder, compiled in as a string literal, and not the temporary
        // one the other tests use.
        const QDir shipped(QStringLiteral(CV_SHIPPED_SUPPORT_DIR));
        QVERIFY2(shipped.exists(HelpCommands::userGuideName), qPrintable(shipped.absolutePath()));
        QVERIFY(shipped.exists(HelpCommands::userGuideHtmlName));
        QFile html(shipped.filePath(HelpCommands::userGuideHtmlName));
        QVERIFY(html.open(QIODevice::ReadOnly));
        // Searched without the closing bracket, so that a tag with attributes matches too.
        QVERIFY(html.readAll().contains("<html"));
        // Takes the path of the PDF and has to give the copy in the same folder.
        QCOMPARE(HelpCommands::htmlGuideBeside(shipped.filePath(HelpCommands::userGuideName)),
                 shipped.filePath(HelpCommands::userGuideHtmlName));
    }

    void theAboutTextNamesThisPlatform_data()
    {
        QTest::addColumn<int>("stage");
        QTest::addColumn<QString>("word");
        // An unknown stage such as 7 has to give the same empty word as the final one.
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
        // The line for the word stays even when the word is empty: stage 3 gives "Cardovelle", a
        // blank line, the version, a blank line and the closing sentence.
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
        // The five lines are the name, the stage word, the version, a blank line and the closing
        // sentence.
        QCOMPARE(about->aboutText()->text().split(QLatin1Char('\n')).size(), 5);
        // As plain text the line breaks are kept and nothing in the text is read as markup.
        QCOMPARE(about->aboutText()->textFormat(), Qt::PlainText);

        QVERIFY(App::instance()->_AppleAboutCardovelle_Action());
        // The second command has to bring up the same object, not a second window.
        QCOMPARE(aboutWindow::sharedInstance(), about);

        // A click on the text opens one address, which the fake opener catches before it can reach
        // a browser.
        QTest::mouseClick(about->aboutText(), Qt::LeftButton);
        QCOMPARE(opener.openedUrls().size(), 1);

        // QPointer turns null when the window is deleted. Closing only posts that deletion, so it
        // has to be delivered by hand before the check.
        QPointer<aboutWindow> closing = about;
        about->closeAboutButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY(!closing);
    }
};

CV_APP_TEST_MAIN(tst_helpcommands)
#include "tst_helpcommands.moc"
