#pragma once

#include "platform/SpeechService.h"

#include <QString>
#include <QStringList>

#include <functional>

class MenuHandlerTable;

// The recipe commands that carry recipes out of the program as text: Copy Recipe and
// Copy Ingredients (Edit > Copy Special), e-Mail Recipe, and the Speech menu. Each acts
// on the recipes chosen in the front window, written as the user sees them now
// (RecipeText).
class TextCommands
{
public:
    // --- Copying ---------------------------------------------------------------------
    // The footer line and the chosen recipes (their ingredient lists) as text on the
    // system clipboard. The recipe clipboard is emptied: what was copied now is text.
    static void doCopyRecipeAsText();
    static void doCopyIngredientsAsText();
    // What the recipe clipboard's Copy and Cut put on the system clipboard as well, made
    // from the copies they hold: the footer line, two empty lines, the recipes as text.
    static QString recipeClipboardText();

    // --- E-mail ----------------------------------------------------------------------
    // Opens a new message in the user's mail program holding the chosen recipes.
    static void doEMailRecipe();
    // The message for these titles: subject "The Cardovelle: " and the title for one
    // recipe, "Recipes from the Cardovelle" otherwise; the body the e-mail footer, two
    // line ends and the recipes as text. Each is one encoded field of the link, so no
    // recipe text can add to or end the link. When no mail program takes the link (the
    // desktop says so a moment later; nothing waits for it), or the link is too long to
    // hand over, the user is told, with the way round it.
    static void sendEMail(const QStringList &titles);
    static QString eMailSubject(const QStringList &titles);
    static QString eMailBody(const QStringList &titles);
    static QString mailFailedMessage();
    static QString mailFailedExplanation();
    // A message too long for the desktop to hand over (UrlOpener::isTooLongToHandOver)
    // is not handed over: the user is told so, with the same way round it.
    static QString mailTooLongMessage(qsizetype recipes);

    // --- Speech ----------------------------------------------------------------------
    // Reads the chosen recipes (their ingredient lists) aloud. With a recipe viewer as
    // the window worked in, line by line through the reading window; otherwise the
    // whole text at once, after anything still being spoken, handed to the speech a
    // line or sentence at a time as the reading window reads it (PhraseReader).
    static void doSpeakRecipe();
    static void doSpeakIngredients();
    // Cuts off whatever is being spoken.
    static void stopSpeaking();
    // Makes sure the user hears of it when speech fails: every failure of the speech
    // service in use brings a message that says what failed (the next speech command
    // tries again). Every way of speaking calls it before it speaks.
    static void watchSpeech();
    // No speech engine with a voice.
    static QString cannotSpeakText();
    static QString cannotSpeakExplanation(const QString &detail = QString());
    // The message and its explanation for a failure of speech of that kind, with what
    // the engine said of it.
    static QString speechFailedText(SpeechService::Failure failure);
    static QString speechFailedExplanation(SpeechService::Failure failure, const QString &detail);

    // The reading window, which the windows above this layer provide: shows itself
    // modally on the text and returns when closed. Until one is installed the text is
    // spoken at once.
    using ReadingWindow = std::function<void(const QString &recipeTitle, const QString &text, bool ingredientsOnly)>;
    static void setReadingWindow(ReadingWindow reader);

    // --- Menu handlers ---------------------------------------------------------------
    static bool _SpeechSpeakRecipe_Action();
    static bool _SpeechSpeakIngredients_Action();
    static bool _SpeechStopSpeaking_Action();
    // Binds the three Speech items into the application's handler table.
    static void bindMenuHandlers(MenuHandlerTable &table);
};
