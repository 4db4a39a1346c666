/*
 * Carries out the commands that pass recipes on as text: copying, e-mailing and speaking. Each
 * takes the titles of the current selection, has RecipeText write them and hands the result to a
 * platform service. Speech has two ways out: a reading function set by setReadingWindow, used when
 * the selection is in a viewer, or SpeechService, fed phrase by phrase. Mail and speech report
 * failure through callbacks, which show a prompt over the window in front at that moment. Only the
 * speech commands are bound to the menu table here.
 */
#include "TextCommands.h"

#include "PhraseReader.h"
#include "RecipeText.h"

#include "platform/AppServices.h"
#include "model/applicationClipboardClass.h"
#include "model/recipeClass.h"
#include "platform/ClipboardService.h"
#include "platform/MenuHandlerTable.h"
#include "platform/PromptService.h"
#include "platform/SpeechService.h"
#include "platform/UrlOpener.h"
#include "platform/WindowRegistry.h"

#include <QPointer>

namespace {

const QString viewerClass = QStringLiteral("viewWindow");

// Made at the first call, so it does not depend on the order in which static objects of other
// files are set up. It is returned by reference for setReadingWindow to assign to, and stays empty
// until then, which is why speak tests it.
TextCommands::ReadingWindow &readingWindow()
{
    static TextCommands::ReadingWindow reader;
    return reader;
}

// Without an AppServices instance the list is empty, the same as when nothing is selected.
QStringList selectedTitles()
{
    QStringList titles;
    if (AppServices *app = AppServices::instance())
        app->getRecipeListFromSelection(titles);
    return titles;
}

void copyAsText(bool ingredientsOnly)
{
    AppServices *app = AppServices::instance();
    // Recipes copied earlier as objects are dropped, so they do not remain beside the newer text
    // on the system clipboard.
    if (app && app->applicationClipboard)
        app->applicationClipboard->clear();
    // With nothing selected the recipe text is empty, and the clipboard receives the footer alone.
    const QStringList titles = selectedTitles();
    const QString text = ingredientsOnly ? RecipeText::convertIngredientsToString(titles, false)
                                         : RecipeText::convertRecipesToString(titles, false);
    // The recipe text begins with a line end of its own: the footer stands alone on the
    // first line.
    ClipboardService::instance()->setText(RecipeText::copyFooter() + text);
}

void speak(bool ingredientsOnly)
{
    const QStringList titles = selectedTitles();
    const QString text = ingredientsOnly ? RecipeText::convertIngredientsToString(titles, true)
                                         : RecipeText::convertRecipesToString(titles, true);
    // No titles give an empty text, so past this point the list has a first title for the reading
    // function to be given.
    if (text.isEmpty())
        return;
    // Must come before any phrase is handed over, or a failure of this very text could go untold.
    TextCommands::watchSpeech();
    QWidget *target = AppServices::selectionWindow();
    // The viewer's way needs a selection window, its class and a reading function that has been
    // set; if one is lacking, the text goes straight to the speech service. The reading function
    // gets the first title only, but the whole text.
    if (target && WindowRegistry::instance().className(target) == viewerClass && readingWindow()) {
        readingWindow()(titles.first(), text, ingredientsOnly);
        return;
    }
    // Handed over as the page reads, a line or sentence at a time: the engine tells a long
    // text done well after its voice has ended, which held every later command silent,
    // and a text it refuses is said again from its start; a sentence is done as it is heard
    // and said again alone.
    for (const QString &phrase : PhraseReader::phrases(text))
        SpeechService::instance()->speak(phrase, false);
}

} // namespace

// --- Copying ----------------------------------------------------------------------------

void TextCommands::doCopyRecipeAsText()
{
    copyAsText(false);
}

void TextCommands::doCopyIngredientsAsText()
{
    copyAsText(true);
}

QString TextCommands::recipeClipboardText()
{
    // The text is made from the recipe objects on the application's own clipboard, not from the
    // selection. When that clipboard is absent or empty, the result is the footer and two line
    // ends.
    QList<std::shared_ptr<recipeClass>> copies;
    AppServices *app = AppServices::instance();
    if (app && app->applicationClipboard)
        for (qint64 i = 0; i < app->applicationClipboard->numRecipesInClipboard(); ++i)
            copies.append(app->applicationClipboard->getRecipe(i));
    // The first line end closes the footer's line and the second leaves an empty one; the empty
    // line each recipe begins with comes on top of these. copyAsText adds neither and relies on
    // the recipe's own.
    return RecipeText::copyFooter() + RecipeText::EOL + RecipeText::EOL
        + RecipeText::convertRecipesToString(copies, false);
}

// --- E-mail -------------------------------------------------------------------------------

void TextCommands::doEMailRecipe()
{
    sendEMail(selectedTitles());
}

// One title is named in the subject; several, or none, get the general wording.
QString TextCommands::eMailSubject(const QStringList &titles)
{
    if (titles.size() == 1)
        return QStringLiteral("The Cardovelle: ") + titles.first();
    return QStringLiteral("Recipes from the Cardovelle");
}

QString TextCommands::eMailBody(const QStringList &titles)
{
    return RecipeText::eMailFooter() + RecipeText::EOL + RecipeText::EOL
        + RecipeText::convertRecipesToString(titles, false);
}

QString TextCommands::mailFailedMessage()
{
    return QStringLiteral("Sorry, Cardovelle could not open your e-mail program.");
}

// Shown both when the link is too long and when no program opened, since the way round is the
// same. The menu path is spelled out again in cannotSpeakExplanation, so a renamed menu item means
// changing both.
QString TextCommands::mailFailedExplanation()
{
    return QStringLiteral("Choose Edit > Copy Special > Copy Recipe to put the recipe on the clipboard, "
                          "then paste it into a new message.");
}

QString TextCommands::mailTooLongMessage(qsizetype recipes)
{
    return recipes == 1
        ? QStringLiteral("Sorry, the recipe is too long to hand over to your e-mail program.")
        : QStringLiteral("Sorry, the recipes are too long to hand over to your e-mail program.");
}

void TextCommands::sendEMail(const QStringList &titles)
{
    // The whole text travels inside the link, so its length grows with the recipes and is tested
    // before anything is opened.
    const QUrl link = UrlOpener::mailtoLink(QString(), eMailSubject(titles), eMailBody(titles));
    // Handed over, it would start no program at all, and the cook would hear only that
    // the mail program could not be opened.
    if (UrlOpener::isTooLongToHandOver(link)) {
        PromptService::instance()->inform(WindowRegistry::instance().frontWindow(), mailTooLongMessage(titles.size()),
                                          mailFailedExplanation(), PromptMessage::Icon::Caution);
        return;
    }
    // The callback captures nothing from this call, so it may run after sendEMail has returned. It
    // asks for the front window only when it runs.
    UrlOpener::instance()->openUrl(link, nullptr, [](bool opened) {
        if (!opened)
            PromptService::instance()->inform(WindowRegistry::instance().frontWindow(), mailFailedMessage(),
                                              mailFailedExplanation(), PromptMessage::Icon::Caution);
    });
}

// --- Speech ------------------------------------------------------------------------------

void TextCommands::doSpeakRecipe()
{
    speak(false);
}

void TextCommands::doSpeakIngredients()
{
    speak(true);
}

void TextCommands::stopSpeaking()
{
    SpeechService::instance()->stop();
}

QString TextCommands::cannotSpeakText()
{
    return QStringLiteral("Sorry, Cardovelle cannot speak on this computer.");
}

namespace {
// The engine's own words, where it gave any, as a sentence of the explanation.
QString engineSaid(const QString &detail)
{
    // "no voice found" becomes " It said: no voice found." with a blank in front, so it can be
    // joined directly to a finished sentence. Without details the result is empty, and callers
    // append it untested.
    QString said = detail.trimmed();
    if (said.isEmpty())
        return QString();
    if (!said.endsWith(QLatin1Char('.')))
        said += QLatin1Char('.');
    return QStringLiteral(" It said: ") + said;
}
} // namespace

QString TextCommands::cannotSpeakExplanation(const QString &detail)
{
    return QStringLiteral("No speech engine with a voice could be started.") + engineSaid(detail)
        + QStringLiteral(" Choose Edit > Copy Special > Copy Recipe to read the recipe elsewhere.");
}

QString TextCommands::speechFailedText(SpeechService::Failure failure)
{
    // There is no default case: Engine breaks out to the sentence after the switch, which would
    // also serve a value that has no case.
    switch (failure) {
    case SpeechService::Failure::NoEngine:
        return cannotSpeakText();
    case SpeechService::Failure::Playback:
        return QStringLiteral("Sorry, the speech could not be played.");
    case SpeechService::Failure::NoAnswer:
        return QStringLiteral("Sorry, the speech stopped answering.");
    case SpeechService::Failure::Lost:
    // Both share this sentence; speechFailedExplanation tells them apart.
    case SpeechService::Failure::Ended:
        return QStringLiteral("Sorry, the speech stopped.");
    case SpeechService::Failure::Engine:
        break;
    }
    return QStringLiteral("Sorry, the speech engine stopped with an error.");
}

// The detail is used for NoEngine, Playback and Engine; the other failures are explained in fixed
// words. NoEngine alone leaves out the promise to try again and points to copying the recipe
// instead.
QString TextCommands::speechFailedExplanation(SpeechService::Failure failure, const QString &detail)
{
    // Every failure ends only what was asked then: the next command starts speech afresh.
    const QString triesAgain = QStringLiteral(" The next speech command tries again.");
    switch (failure) {
    case SpeechService::Failure::NoEngine:
        return cannotSpeakExplanation(detail);
    case SpeechService::Failure::Playback:
        return QStringLiteral("The sound output did not take the speech.") + engineSaid(detail) + triesAgain;
    case SpeechService::Failure::NoAnswer:
        return QStringLiteral("The sound output stopped answering; the sound server may be stopped or busy.")
            + triesAgain;
    case SpeechService::Failure::Lost:
        return QStringLiteral("Speech ended while it was playing; the sound server may have stopped.") + triesAgain;
    case SpeechService::Failure::Ended:
        return QStringLiteral("Speech was ended before it was done.") + triesAgain;
    case SpeechService::Failure::Engine:
        break;
    }
    return QStringLiteral("The speech engine could not go on.") + engineSaid(detail) + triesAgain;
}

void TextCommands::watchSpeech()
{
    // Remembers which service is already connected, so repeated commands do not add connections
    // and one failure does not bring several prompts. A QPointer turns null when its object is
    // destroyed, so a service created later is connected anew, even at the same address.
    static QPointer<SpeechService> watched;
    SpeechService *speech = SpeechService::instance();
    if (watched == speech)
        return;
    watched = speech;
    // With the service as context object the connection ends when it is destroyed, so the captured
    // pointer is not used after that. The failure and its detail are read when the signal arrives.
    QObject::connect(speech, &SpeechService::failed, speech, [speech] {
        // Every failure is told, as what it is: a command that plays nothing and says
        // nothing leaves the cook pressing it again. A failure drops what waits, so a
        // command brings at most one message.
        PromptService::instance()->inform(WindowRegistry::instance().frontWindow(),
                                          speechFailedText(speech->lastFailure()),
                                          speechFailedExplanation(speech->lastFailure(), speech->lastFailureDetail()),
                                          PromptMessage::Icon::Caution);
    });
}

// Replaces the function set before; an empty one sends the speech of viewers back to the speech
// service.
void TextCommands::setReadingWindow(ReadingWindow reader)
{
    readingWindow() = std::move(reader);
}

// --- Menu handlers ---------------------------------------------------------------------

bool TextCommands::_SpeechSpeakRecipe_Action()
{
    // The handler returns true whatever comes of the command, even when nothing was selected and
    // nothing is said.
    doSpeakRecipe();
    return true;
}

bool TextCommands::_SpeechSpeakIngredients_Action()
{
    doSpeakIngredients();
    return true;
}

bool TextCommands::_SpeechStopSpeaking_Action()
{
    stopSpeaking();
    return true;
}

// The handlers are bound by name, so these strings must stay the same as the names the table is
// asked for.
void TextCommands::bindMenuHandlers(MenuHandlerTable &table)
{
    table.bind(QStringLiteral("SpeechSpeakRecipe"), &TextCommands::_SpeechSpeakRecipe_Action);
    table.bind(QStringLiteral("SpeechSpeakIngredients"), &TextCommands::_SpeechSpeakIngredients_Action);
    table.bind(QStringLiteral("SpeechStopSpeaking"), &TextCommands::_SpeechStopSpeaking_Action);
}
