/*
 * Asks the user, in a small modal dialog, whether a recipe used as an ingredient is to be taken
 * along. askAboutUsedRecipes() walks one recipe's lines and calls ask() for each used title not
 * yet known; ask() builds a dialog, fits the question to its label, runs it and returns the
 * answer. The answer travels through the global includeReference, not through the dialog's result,
 * so it must be cleared before the run and read right after it.
 */
#include "confirmReference.h"

#include "ShoppingMenuStates.h"

#include "commands/theMenuBar.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/recipeClass.h"
#include "platform/DesignFont.h"
#include "platform/LockedLayout.h"
#include "platform/PromptService.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>

namespace {
// ask() fits the question to the same rectangle the label gets. Its margins are equal: 20 + 323 +
// 20 = 363, and the right button ends at 256 + 87 = 343, as the text does.
const QSize kWindowSize(363, 128);
const QRect kTextRect(20, 14, 323, 62);
} // namespace

confirmReference::confirmReference()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , CommandWindow(this, WindowKind::Modal, QStringLiteral("confirmReference"))
    , m_confirmText(new QLabel(this))
    , m_actionButton(new QPushButton(this))
    , m_cancelButton(new QPushButton(this))
{
    setWindowTitle(QStringLiteral("Ingredient Reference"));
    setFixedSize(kWindowSize);
    auto *layout = new LockedLayout(this, kWindowSize);
    const QFont font = DesignFont::font(12);
    for (QWidget *control : {static_cast<QWidget *>(m_confirmText), static_cast<QWidget *>(m_actionButton),
                             static_cast<QWidget *>(m_cancelButton)})
        control->setFont(font);
    m_confirmText->setObjectName(QStringLiteral("confirmText"));
    m_confirmText->setTextFormat(Qt::PlainText);
    m_confirmText->setWordWrap(true);
    m_confirmText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_confirmText->setText(QStringLiteral("This recipe includes another recipe as an ingredient. Do you want to print "
                                          "the referenced recipe also?"));
    layout->add(m_confirmText, kTextRect);
    // The answer that leaves the recipe out at the left, the one that takes it at the
    // right: the places every question keeps, whatever its captions.
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setText(QStringLiteral("Don't Print"));
    layout->add(m_cancelButton, QRect(20, 88, 120, 20));
    m_actionButton->setObjectName(QStringLiteral("actionButton"));
    m_actionButton->setText(QStringLiteral("Print"));
    layout->add(m_actionButton, QRect(256, 88, 87, 20));
    m_actionButton->setDefault(true);

    connect(m_actionButton, &QPushButton::clicked, this, [this] {
        // Set before accept(), which ends the modal run that ask() is waiting on.
        globals::includeReference = true;
        accept();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, &confirmReference::reject);
}

// Escape comes here as well as the cancel button, so both clear the flag.
void confirmReference::reject()
{
    globals::includeReference = false;
    QDialog::reject();
}

void confirmReference::enableMenuItems()
{
    theMenuBar::instance().applyEnabledStates(
        ShoppingMenuStates::resolve(ShoppingMenuStates::Column::Reference, false, false));
}

QString confirmReference::question(const QString &recipeTitle, const QString &usedTitle, const QString &ending)
{
    // The quote opened before the used title is left open, so the ending must close it: "Pie",
    // "Crust" and "'. Print it too?" give "The recipe 'Pie' includes the recipe 'Crust'. Print it
    // too?"
    return QStringLiteral("The recipe '") + recipeTitle + QStringLiteral("' includes the recipe '") + usedTitle
        + ending;
}

// Both titles are cut to the same width, which starts at the room's and shrinks by 8: for 323 that
// is 323, 315 and so on down to 3. A title already narrower stays whole. If nothing fits, the last
// and shortest attempt is returned.
QString confirmReference::fittedQuestion(const QString &recipeTitle, const QString &usedTitle,
                                         const QString &ending, const QFont &font, const QSize &room)
{
    const QFontMetrics metrics(font);
    const auto fits = [&](const QString &text) {
        // The huge height leaves only the width to force wrapping. The width is still checked
        // afterwards, since a single long word can stick out.
        const QRect wrapped = metrics.boundingRect(QRect(0, 0, room.width(), 1 << 20),
                                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
        return wrapped.width() <= room.width() && wrapped.height() <= room.height();
    };
    QString text = question(recipeTitle, usedTitle, ending);
    // Long titles are shortened, never the question itself, until it fits.
    for (int width = room.width(); !fits(text) && width > 0; width -= 8)
        text = question(metrics.elidedText(recipeTitle, Qt::ElideRight, width),
                        metrics.elidedText(usedTitle, Qt::ElideRight, width), ending);
    return text;
}

bool confirmReference::ask(const QString &recipeTitle, const QString &usedTitle, const QString &ending,
                           const QString &actionCaption, const QString &cancelCaption)
{
    confirmReference dialog;
    const QString whole = question(recipeTitle, usedTitle, ending);
    const QString shown = fittedQuestion(recipeTitle, usedTitle, ending, dialog.confirmText()->font(),
                                         kTextRect.size());
    dialog.confirmText()->setText(shown);
    // The tooltip gives the full titles, and only when something was cut.
    if (shown != whole)
        dialog.confirmText()->setToolTip(whole);
    dialog.actionButton()->setText(actionCaption);
    dialog.cancelButton()->setText(cancelCaption);
    // A question closed any other way than by its buttons counts as declined.
    globals::includeReference = false;
    PromptService::instance()->runDialog(&dialog);
    return globals::includeReference;
}

// Only the recipe's own lines are looked at, not those of the recipes it uses. Both callbacks must
// be set, as an empty std::function throws when called.
void confirmReference::askAboutUsedRecipes(const recipeClass &recipe, const QString &ending,
                                           const QString &actionCaption, const QString &cancelCaption,
                                           const std::function<bool(const QString &)> &known,
                                           const std::function<void(const QString &)> &include)
{
    for (qint64 i = 0; i < recipe.getNumIngredients(); ++i) {
        const std::shared_ptr<ingredientClass> line = recipe.getIngredient(i);
        if (!line || line->getIngredientType() != ingredientClass::Recipe)
            continue;
        const QString used = line->getLabel();
        // Checked afresh on each line: if Crust is used twice and include() made it known, the
        // second line asks nothing.
        if (known(used))
            continue;
        if (ask(recipe.getTitle(), used, ending, actionCaption, cancelCaption))
            include(used);
    }
}
