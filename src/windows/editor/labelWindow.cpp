/*
 * Lets the user type a divider label and writes it to a recipe or to an existing ingredient line.
 * addLabel() and editLabel() take the open dialog or make one, hand it the target and the
 * callback, and choose which of two overlapping buttons shows; showModal() then runs it. The
 * button handlers write to the target and set m_changed before closing. showModal() reads that
 * flag afterwards and drops the target and callback, so nothing carries over to a next use.
 */
#include "labelWindow.h"

#include "PanelMenuItems.h"

#include "platform/FieldPasteRule.h"
#include "platform/LockedLayout.h"
#include "platform/PromptService.h"
#include "platform/WindowRegistry.h"
#include "model/ingredientClass.h"
#include "model/recipeClass.h"

#include <QEvent>
#include <QLineEdit>
#include <QPushButton>

namespace {
// Shared by the constructor and the lookup in instance(), which must agree for an open dialog to
// be found.
const QString kClassName = QStringLiteral("labelWindow");
}

labelWindow *labelWindow::instance(QWidget *parent)
{
    // When a dialog is found, `parent` is ignored and the dialog keeps the one it has.
    if (auto *open = qobject_cast<labelWindow *>(WindowRegistry::instance().instanceOfClass(kClassName)))
        return open;
    return new labelWindow(parent);
}

bool labelWindow::addLabel(QWidget *editor, const std::shared_ptr<recipeClass> &recipe,
                           const std::function<void()> &beforeChange)
{
    labelWindow *dialog = instance(editor);
    dialog->theLocalRecipe = recipe;
    dialog->m_beforeChange = beforeChange;
    dialog->labelEntry()->clear();
    dialog->labelAddButton()->setVisible(true);
    dialog->labelUpdateButton()->setVisible(false);
    dialog->labelAddButton()->setDefault(true);
    return dialog->showModal();
}

bool labelWindow::editLabel(QWidget *editor, const std::shared_ptr<ingredientClass> &line,
                            const std::function<void()> &beforeChange)
{
    labelWindow *dialog = instance(editor);
    dialog->theLocalIngredient = line;
    dialog->m_beforeChange = beforeChange;
    // A null line gives an empty field; Update then writes nothing and the answer is false.
    const QString text = line ? line->getLabel() : QString();
    dialog->labelEntry()->setText(text);
    // With the whole old text selected, typing replaces it at once.
    dialog->labelEntry()->setSelection(0, int(text.size()));
    dialog->labelAddButton()->setVisible(false);
    dialog->labelUpdateButton()->setVisible(true);
    dialog->labelUpdateButton()->setDefault(true);
    return dialog->showModal();
}

labelWindow::labelWindow(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , CommandWindow(this, WindowKind::Modal, kClassName)
{
    setWindowTitle(QStringLiteral("Add Divider Label"));
    setModal(true);
    const QSize size(545, 64);
    setFixedSize(size);
    auto *layout = new LockedLayout(this, size);

    m_labelEntry = new QLineEdit(this);
    m_labelEntry->setObjectName(QStringLiteral("labelEntry"));
    m_labelEntry->setAccessibleName(QStringLiteral("Divider Label"));
    layout->add(m_labelEntry, QRect(20, 18, 313, 22));
    m_labelEntry->installEventFilter(this);
    // The label is a line of the recipe: a paste brings no control character into it.
    FieldPasteRule::attach(m_labelEntry, FieldPasteRule::plainText(ControlCharacters::Keep::Nothing));

    auto button = [&](const char *name, const QString &caption, const QRect &rect) {
        auto *b = new QPushButton(caption, this);
        b->setObjectName(QLatin1String(name));
        layout->add(b, rect);
        return b;
    };
    m_labelCancelButton = button("labelCancelButton", QStringLiteral("Cancel"), QRect(353, 19, 80, 20));
    m_labelAddButton = button("labelAddButton", QStringLiteral("Add"), QRect(446, 19, 80, 20));
    // Covers nearly the same spot as Add (x 444 against 446, both 80 wide), so at most one of the
    // two may be visible.
    m_labelUpdateButton = button("labelUpdateButton", QStringLiteral("Update"), QRect(444, 19, 80, 20));
    m_labelAddButton->setVisible(false);
    m_labelUpdateButton->setVisible(false);

    connect(m_labelAddButton, &QPushButton::clicked, this, &labelWindow::labelAddButton_Action);
    connect(m_labelUpdateButton, &QPushButton::clicked, this, &labelWindow::labelUpdateButton_Action);
    connect(m_labelCancelButton, &QPushButton::clicked, this, &labelWindow::labelCancelButton_Action);
}

bool labelWindow::showModal()
{
    // Running the dialog may end with it destroyed; the check after the run keeps the members from
    // being touched then.
    QPointer<labelWindow> self(this);
    m_changed = false;
    m_labelEntry->setFocus(Qt::OtherFocusReason);
    PromptService::instance()->runDialogOnce(this);
    if (!self)
        return false;
    // Copied out first, since the flag is cleared with the rest below.
    const bool changed = m_changed;
    theLocalRecipe.reset();
    theLocalIngredient.reset();
    m_beforeChange = nullptr;
    m_changed = false;
    return changed;
}

void labelWindow::labelEntry_MouseEnter()
{
    m_labelEntry->setCursor(Qt::IBeamCursor);
}

void labelWindow::labelAddButton_Action()
{
    if (theLocalRecipe) {
        // Tested before the callback, so a full recipe gives the caller no cue for a change that
        // won't come. The dialog still closes after the message, answering false.
        if (theLocalRecipe->getNumIngredients() >= recipeClass::kMaxIngredients) {
            PromptService::instance()->inform(this, recipeClass::kNoRoomMessage);
        } else {
            if (m_beforeChange)
                m_beforeChange();
            // The recipe's own answer decides whether the caller hears of a change.
            m_changed = theLocalRecipe->addLabel(m_labelEntry->text(), QString());
        }
    }
    accept();
}

void labelWindow::labelUpdateButton_Action()
{
    if (theLocalIngredient) {
        if (m_beforeChange)
            m_beforeChange();
        theLocalIngredient->setLabel(m_labelEntry->text(), QString());
        // Set even when the text is the same as before: Update itself counts as the change.
        m_changed = true;
    }
    accept();
}

void labelWindow::labelCancelButton_Action()
{
    // m_changed is still false from showModal(), so the caller learns that nothing was written.
    reject();
}

void labelWindow::Event_EnableMenuItems()
{
    PanelMenuItems::enableOnly({QStringLiteral("EditCut"), QStringLiteral("EditCopy"), QStringLiteral("EditPaste"),
                                QStringLiteral("EditClear"), QStringLiteral("EditSelectAll")});
}

bool labelWindow::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_labelEntry && event->type() == QEvent::Enter)
        labelEntry_MouseEnter();
    // The Enter event is only observed, then passed on, so the field still handles it.
    return QDialog::eventFilter(watched, event);
}
