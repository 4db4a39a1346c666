#pragma once

#include "platform/CommandWindow.h"

#include <QDialog>

#include <functional>

class QFont;
class QLabel;
class QSize;
class recipeClass;
class QPushButton;

// "Ingredient Reference": asks whether a recipe used as an ingredient goes along too.
// The caller sets the question and both captions, runs it modally and reads the answer
// from the global includeReference (the default button sets it, the cancel button
// clears it). Production of the shopping list, Print and Export Selected Recipes ask
// it, each with its own question ending and captions (ask()).
class confirmReference : public QDialog, public CommandWindow
{
    Q_OBJECT
public:
    confirmReference();

    QLabel *confirmText() const { return m_confirmText; }
    QPushButton *actionButton() const { return m_actionButton; }
    QPushButton *cancelButton() const { return m_cancelButton; }

    void reject() override;
    // While the question is in front every item it manages is off.
    void enableMenuItems() override;

    // "The recipe '<recipe>' includes the recipe '<used>" followed by the caller's
    // ending; the titles are put in as they are.
    static QString question(const QString &recipeTitle, const QString &usedTitle, const QString &ending);
    // The question as it fits a label of `room` in `font`: titles too long for it are
    // shortened with an ellipsis, the rest of the question is kept whole.
    static QString fittedQuestion(const QString &recipeTitle, const QString &usedTitle, const QString &ending,
                                  const QFont &font, const QSize &room);
    // Shows a new question through the prompt service and answers includeReference.
    static bool ask(const QString &recipeTitle, const QString &usedTitle, const QString &ending,
                    const QString &actionCaption, const QString &cancelCaption);
    // Goes through the recipe's lines that use another recipe, in order, and asks about
    // each one whose title `known` does not hold (with the caller's question ending and
    // captions); `include` takes each title the user includes. `known` is asked again for
    // every line, so a caller whose list grows with the answers is asked once a title.
    static void askAboutUsedRecipes(const recipeClass &recipe, const QString &ending, const QString &actionCaption,
                                    const QString &cancelCaption, const std::function<bool(const QString &)> &known,
                                    const std::function<void(const QString &)> &include);

private:
    QLabel *m_confirmText;
    QPushButton *m_actionButton;
    QPushButton *m_cancelButton;
};
