#pragma once

#include "platform/CommandWindow.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <memory>

class QLineEdit;
class QPushButton;
class ingredientClass;
class recipeClass;

// The small dialog "Add Divider Label" through which the editor adds a divider label to
// its working copy (add mode: Add shown, theLocalRecipe set) or changes the text of one
// (edit mode: Update shown, theLocalIngredient set). The dialog changes only the objects
// it was handed, and only on Add or Update: cancelled, by its button, Escape or its
// close box, it changes nothing.
class labelWindow : public QDialog, public CommandWindow
{
    Q_OBJECT
public:
    // The open label dialog, else a new one over `parent`.
    static labelWindow *instance(QWidget *parent = nullptr);

    // The two ways the editor opens it; each shows it modally and answers, once it has
    // closed, whether the line was added or updated. `beforeChange` runs just before the
    // dialog changes the recipe, never when it is cancelled (the editor takes its undo
    // state there).
    static bool addLabel(QWidget *editor, const std::shared_ptr<recipeClass> &recipe,
                         const std::function<void()> &beforeChange = {});
    static bool editLabel(QWidget *editor, const std::shared_ptr<ingredientClass> &line,
                          const std::function<void()> &beforeChange = {});

    explicit labelWindow(QWidget *parent = nullptr);

    std::shared_ptr<recipeClass> theLocalRecipe;
    std::shared_ptr<ingredientClass> theLocalIngredient;

    QLineEdit *labelEntry() const { return m_labelEntry; }
    QPushButton *labelAddButton() const { return m_labelAddButton; }
    QPushButton *labelUpdateButton() const { return m_labelUpdateButton; }
    QPushButton *labelCancelButton() const { return m_labelCancelButton; }

    // Shows the dialog modally (through the prompt service, so tests can answer it),
    // then lets go of the handed objects and of the dialog. Answers whether Add or
    // Update changed the line.
    bool showModal();

    void labelEntry_MouseEnter();
    void labelAddButton_Action();
    void labelUpdateButton_Action();
    void labelCancelButton_Action();
    void Event_EnableMenuItems();
    void enableMenuItems() override { Event_EnableMenuItems(); }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QLineEdit *m_labelEntry = nullptr;
    QPushButton *m_labelCancelButton = nullptr;
    QPushButton *m_labelAddButton = nullptr;
    QPushButton *m_labelUpdateButton = nullptr;
    std::function<void()> m_beforeChange;
    bool m_changed = false;
};
