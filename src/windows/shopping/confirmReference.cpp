#include "confirmReference.h"

#include "ShoppingMenuStates.h"

#include "commands/theMenuBar.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/recipeClass.h"
#include "platform/DesignFont.h"
#include "platform/PromptService.h"

#include <QLabel>
#include <QPushButton>

confirmReference::confirmReference()
    : QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , CommandWindow(this, WindowKind::Modal, QStringLiteral("confirmReference"))
    , m_confirmText(new QLabel(this))
    , m_actionButton(new QPushButton(this))
    , m_cancelButton(new QPushButton(this))
{
    setWindowTitle(QStringLiteral("Ingredient Reference"));
    setFixedSize(420, 120);
    const QFont font = DesignFont::font(12);
    for (QWidget *control : {static_cast<QWidget *>(m_confirmText), static_cast<QWidget *>(m_actionButton),
                             static_cast<QWidget *>(m_cancelButton)})
        control->setFont(font);
    m_confirmText->setObjectName(QStringLiteral("confirmText"));
    m_confirmText->setGeometry(20, 14, 380, 62);
    m_confirmText->setTextFormat(Qt::PlainText);
    m_confirmText->setWordWrap(true);
    m_confirmText->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_confirmText->setText(QStringLiteral("This recipe includes another recipe as an ingredient. Do you want to print "
                                          "the referenced recipe also?"));
    m_cancelButton->setObjectName(QStringLiteral("cancelButton"));
    m_cancelButton->setGeometry(170, 84, 110, 20);
    m_cancelButton->setText(QStringLiteral("Don't Print"));
    m_actionButton->setObjectName(QStringLiteral("actionButton"));
    m_actionButton->setGeometry(290, 84, 110, 20);
    m_actionButton->setText(QStringLiteral("Print"));
    m_actionButton->setDefault(true);

    connect(m_actionButton, &QPushButton::clicked, this, [this] {
        globals::includeReference = true;
        accept();
    });
    connect(m_cancelButton, &QPushButton::clicked, this, &confirmReference::reject);
}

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
    return QStringLiteral("The recipe '") + recipeTitle + QStringLiteral("' includes the recipe '") + usedTitle
        + ending;
}

bool confirmReference::ask(const QString &question, const QString &actionCaption, const QString &cancelCaption)
{
    confirmReference dialog;
    dialog.confirmText()->setText(question);
    dialog.actionButton()->setText(actionCaption);
    dialog.cancelButton()->setText(cancelCaption);
    // A question closed any other way than by its buttons counts as declined.
    globals::includeReference = false;
    PromptService::instance()->runDialog(&dialog);
    return globals::includeReference;
}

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
        if (known(used))
            continue;
        if (ask(question(recipe.getTitle(), used, ending), actionCaption, cancelCaption))
            include(used);
    }
}
