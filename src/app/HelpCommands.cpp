/*
 * Answers two Help menu items, one opening the PDF user guide and the other showing the about
 * window. The guide command tests each candidate path with isUserGuideFile and hands the first
 * that passes to UrlOpener. The outcome arrives in a callback, which either stores the path in
 * globals::thePreferences or tells the user where the guide and its web-page copy are. The about
 * command refills one shared window each time it is chosen.
 */
#include "HelpCommands.h"

#include "App.h"
#include "platform/PromptService.h"
#include "platform/UrlOpener.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"

#include "file/SupportPaths.h"
#include "model/ControlCharacters.h"
#include "model/globals.h"
#include "platform/MenuHandlerTable.h"
#include "windows/auxiliary/aboutWindow.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>

void HelpCommands::bindMenuHandlers(MenuHandlerTable &table)
{
    table.bind(QStringLiteral("HelpCardovelleHelp"), &HelpCommands::_HelpCardovelleHelp_Action);
    table.bind(QStringLiteral("AppleAboutCardovelle"), &HelpCommands::_AppleAboutCardovelle_Action);
}

bool HelpCommands::isUserGuideFile(const QString &path)
{
    if (path.isEmpty())
        return false;
    const QFileInfo info(path);
    // The suffix is what follows the last dot, in any letter case: "Guide.v2.PDF" passes, a folder
    // named "Guide.pdf" does not.
    return info.exists() && info.isFile() && info.suffix().compare(QLatin1String("pdf"), Qt::CaseInsensitive) == 0;
}

QString HelpCommands::userGuideMissingText()
{
    return QStringLiteral("The Cardovelle User Guide is not in the application's support files folder or "
                          "has been renamed. Click OK then locate the user guide in the following dialog box.");
}

bool HelpCommands::_HelpCardovelleHelp_Action()
{
    QString guide;
    if (globals::thePreferences)
        guide = globals::thePreferences->getUserGuidePath();
    // Without preferences the path is still empty here, so it fails the test and the support
    // folder's copy is tried next.
    if (!isUserGuideFile(guide))
        guide = QDir(SupportPaths::programSupportFolder()).filePath(userGuideName);
    if (!isUserGuideFile(guide)) {
        PromptService *prompts = PromptService::instance();
        prompts->inform(nullptr, userGuideMissingText());
        guide = prompts->openFile(nullptr, QStringLiteral("Locate the Cardovelle User Guide"),
                                  {{QStringLiteral("PDF Documents"), {QStringLiteral("pdf")}}});
        // The user's choice is tested like the other candidates; a dialog left without a choice
        // also ends here, and the menu item still counts as handled.
        if (!isUserGuideFile(guide))
            return true;
    }
    // Made absolute so that the remembered path does not depend on the working directory; the
    // callback holds its own copy, which outlives this call.
    const QString path = QFileInfo(guide).absoluteFilePath();
    // Remembered only once the desktop has shown it; otherwise the user learns where
    // the guide is, and of the copy any web browser shows.
    UrlOpener::instance()->openLocalFile(path, nullptr, [path](bool opened) {
        if (opened) {
            if (globals::thePreferences)
                globals::thePreferences->setUserGuidePath(path);
            return;
        }
        PromptService::instance()->inform(WindowRegistry::instance().frontWindow(), guideNotShownText(),
                                          guideNotShownExplanation(path), PromptMessage::Icon::Caution);
    });
    return true;
}

QString HelpCommands::htmlGuideBeside(const QString &pdfPath)
{
    const QFileInfo pdf(pdfPath);
    // completeBaseName drops the last suffix only, so "Guide.v2.pdf" leads to "Guide.v2.html" in
    // the same folder.
    const QString html = pdf.dir().filePath(pdf.completeBaseName() + QStringLiteral(".html"));
    if (QFileInfo(html).isFile())
        return html;
    const QString shipped = QDir(SupportPaths::programSupportFolder()).filePath(userGuideHtmlName);
    return QFileInfo(shipped).isFile() ? shipped : QString();
}

QString HelpCommands::guideNotShownText()
{
    return QStringLiteral("Sorry, the Cardovelle User Guide could not be opened: no program on this computer "
                          "shows PDF documents.");
}

QString HelpCommands::guideNotShownExplanation(const QString &pdfPath)
{
    QString text = QStringLiteral("The guide is the file:\n")
        + ControlCharacters::nameInSentence(QDir::toNativeSeparators(pdfPath));
    const QString html = htmlGuideBeside(pdfPath);
    if (!html.isEmpty())
        text += QStringLiteral("\n\nA copy that any web browser opens is the file:\n")
            + ControlCharacters::nameInSentence(QDir::toNativeSeparators(html));
    return text;
}

QString HelpCommands::stageWord(qint64 stageCode)
{
    switch (stageCode) {
    case 0:
        return QStringLiteral("development");
    case 1:
        return QStringLiteral("alpha");
    case 2:
        return QStringLiteral("beta");
    default:
        return QString();
    }
}

QString HelpCommands::aboutText(qint64 stageCode)
{
    const QString platform = QStringLiteral("Linux") + QStringLiteral(" version ");
    const QChar lineEnd = QLatin1Char('\n');
    // Stage 2 gives "Cardovelle", "beta", "Linux version " with the long version, an empty line
    // and the slogan. For a code without a word the second line stays, but empty.
    return QStringLiteral("Cardovelle") + lineEnd + stageWord(stageCode) + lineEnd + platform
        + App::LongVersion + lineEnd + lineEnd + QStringLiteral("The quick, easy way to manage your recipes!");
}

QString HelpCommands::aboutText()
{
    return aboutText(App::StageCode);
}

bool HelpCommands::_AppleAboutCardovelle_Action()
{
    aboutWindow *about = aboutWindow::sharedInstance();
    about->aboutText()->setText(aboutText());
    // A sheet over the main window: it holds that window only, and nothing waits on it.
    QWidget *main = App::sharedWindow(App::mainWindowClass);
    // Passing the flags keeps it a window of its own; setParent without them would embed it in the
    // main window. Changing the parent also hides a widget, so it is done only when the parent
    // differs, and before bringToFront.
    if (main && about->parentWidget() != main)
        about->setParent(main, about->windowFlags());
    // Window modality blocks through the parent; with no main window to be that parent, the whole
    // application is blocked instead.
    about->setWindowModality(main ? Qt::WindowModal : Qt::ApplicationModal);
    WindowRegistry::instance().bringToFront(about);
    return true;
}
