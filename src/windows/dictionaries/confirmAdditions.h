#pragma once

#include "DictionaryAdditions.h"

#include "platform/CommandWindow.h"

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

// The sheet the recipe editor raises when a new ingredient line names a unit of
// measure, an ingredient or a preparation method that the dictionaries do not hold:
// it shows the line's parts, highlights what was not found, lets the user correct it,
// and on Add puts it into the dictionaries and hands the rows back.
class confirmAdditions : public QDialog, public CommandWindow
{
    Q_OBJECT
public:
    // The whole exchange for the editor: fills a new sheet, shows it within `editor`
    // and waits, then answers. The hand-back globals (itsOKtoAddRecipe and the three
    // processed rows) are set to the answer as well. `start` holds the editor's own
    // lookups, which a part whose field is empty keeps.
    static AdditionAnswer ask(QWidget *editor, const AdditionFields &fields, bool measureWasntFound,
                              bool ingredientWasntFound, bool prepWasntFound, const AdditionAnswer &start);

    explicit confirmAdditions(QWidget *editor = nullptr);

    // Which sections were not found; set before the sheet is shown.
    bool measureWasntFound = false;
    bool ingredientWasntFound = false;
    bool prepWasntFound = false;
    // The rows the editor found, handed back for every part left empty.
    AdditionAnswer start;

    QLineEdit *singularField() const { return m_singularField; }
    QLineEdit *pluralField() const { return m_pluralField; }
    QLineEdit *ingredientField() const { return m_ingredientField; }
    QLineEdit *prepField() const { return m_prepField; }
    QPushButton *addButton() const { return m_addButton; }
    QPushButton *dontAddButton() const { return m_dontAddButton; }
    QLabel *messageText() const { return m_messageText; }
    QLabel *measureText() const { return m_measureText; }
    QLabel *singularLabel() const { return m_singularLabel; }
    QLabel *pluralLabel() const { return m_pluralLabel; }
    QLabel *ingredientText() const { return m_ingredientText; }
    QLabel *ingredientLabel() const { return m_ingredientLabel; }
    QLabel *prepText() const { return m_prepText; }
    QLabel *prepLabel() const { return m_prepLabel; }

    void setFields(const AdditionFields &fields);
    AdditionFields fields() const;

    // Highlights the sections not found and puts the focus in the first of them.
    void Event_Activate();
    void addButton_Action();
    void dontAddButton_Action();
    // Adds what the fields name; false (and the sheet stays) when a field names what
    // no entry may be called.
    bool doAdd();

    // How the sheet ended: answered at all, and the answer.
    bool isAnswered() const { return m_answered; }
    AdditionAnswer answer() const { return m_answer; }

    void enableMenuItems() override;
    void reject() override;

    // The colour of the captions of what was not found, on the sheet's ground: a deep
    // magenta on a light window, a light one on a dark window, where the deep one would
    // hardly show.
    static QColor highlightColour(const QPalette &ground);

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void changeEvent(QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void finish(const AdditionAnswer &answer, bool accepted);

    QLabel *m_messageText, *m_measureText, *m_singularLabel, *m_pluralLabel;
    QLabel *m_ingredientText, *m_ingredientLabel, *m_prepText, *m_prepLabel;
    QLineEdit *m_singularField, *m_pluralField, *m_ingredientField, *m_prepField;
    QString m_countBefore; // kept for the rule of what may be added; not shown
    QPushButton *m_dontAddButton, *m_addButton;
    bool m_answered = false;
    AdditionAnswer m_answer;
};
