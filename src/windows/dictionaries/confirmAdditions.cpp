/*
 * Runs the sheet on which the user corrects and adds the names a recipe line uses but the
 * dictionaries lack. ask() builds it, hands it the fields, the three not-found flags and the
 * editor's rows, and waits while it runs. Showing it marks the missing sections. Add goes through
 * doAdd(), which keeps the sheet open when DictionaryAdditions refuses a name; declining goes
 * through dontAddButton_Action(). Both end in finish(), which stores the answer, copies it to the
 * globals and closes. The flags and start must be set before the sheet is shown.
 */
#include "confirmAdditions.h"

#include "DictionaryMenuStates.h"

#include "platform/FieldPasteRule.h"
#include "platform/LockedLayout.h"
#include "platform/PromptService.h"
#include "commands/theMenuBar.h"
#include "model/globals.h"

#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace {

void setHighlighted(QLabel *label, bool on)
{
    QFont font = label->font();
    font.setBold(on);
    label->setFont(font);
    // Built from an empty palette, so the text colour is the only role the label ever sets itself.
    // With the highlight off nothing is set, and the label inherits its colours again.
    QPalette palette = QPalette();
    if (on)
        palette.setColor(QPalette::WindowText, confirmAdditions::highlightColour(label->palette()));
    label->setPalette(palette);
}

void setBold(QLineEdit *field, bool on)
{
    QFont font = field->font();
    font.setBold(on);
    field->setFont(font);
}

// Copies all four values together, so the globals never mix the rows of one answer with the
// go-ahead of another.
void mirrorIntoGlobals(const AdditionAnswer &answer)
{
    globals::itsOKtoAddRecipe = answer.itsOKtoAddRecipe;
    globals::processedMeasure = answer.processedMeasure;
    globals::processedIngredient = answer.processedIngredient;
    globals::processedPrep = answer.processedPrep;
}

}

QColor confirmAdditions::highlightColour(const QPalette &ground)
{
    // Lightness runs from 0 to 255, and the test splits it in the middle: a white window (255)
    // gets the deep colour, a dark grey of 32 gets the light one.
    return ground.color(QPalette::Window).lightness() < 128 ? QColor(240, 150, 220) : QColor(128, 0, 96);
}

AdditionAnswer confirmAdditions::ask(QWidget *editor, const AdditionFields &fields, bool measureWasntFound,
                                     bool ingredientWasntFound, bool prepWasntFound, const AdditionAnswer &start)
{
    // The sheet is a child of the editor and is destroyed with it. The guarded pointer turns null
    // if that happens while the sheet runs, and the test below then skips it.
    QPointer<confirmAdditions> sheet(new confirmAdditions(editor));
    sheet->setFields(fields);
    // Set before the dialog runs, because showEvent() reads the flags through Event_Activate().
    sheet->measureWasntFound = measureWasntFound;
    sheet->ingredientWasntFound = ingredientWasntFound;
    sheet->prepWasntFound = prepWasntFound;
    sheet->start = start;

    const int result = PromptService::instance()->runDialog(sheet, true);

    // The answer until the sheet gives another: the editor's own rows, with the recipe line
    // declined. It is what returns if the sheet is gone.
    AdditionAnswer answer = start;
    answer.itsOKtoAddRecipe = false;
    if (sheet) {
        // A sheet closed without either button: accepted means Add.
        if (!sheet->isAnswered()) {
            if (result == QDialog::Accepted)
                sheet->doAdd();
            else
                sheet->dontAddButton_Action();
        }
        if (sheet->isAnswered())
            answer = sheet->answer();
        sheet->hide();
        // Deletion waits for the event loop, so events still under way for the sheet can finish
        // first; its answer has already been copied out.
        sheet->deleteLater();
    }
    // finish() has done this for an answered sheet. Doing it again covers a sheet that was
    // destroyed or left unanswered, so the globals match the returned value on each path.
    mirrorIntoGlobals(answer);
    return answer;
}

confirmAdditions::confirmAdditions(QWidget *editor)
    : QDialog(editor, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
    , CommandWindow(this, WindowKind::Sheet)
{
    setWindowTitle(QStringLiteral("Confirm Additions"));
    const QSize size(420, 374);
    setFixedSize(size);
    auto *layout = new LockedLayout(this, size);

    // Makes a caption and places it at a fixed rectangle of the sheet. The column captions are
    // made disabled; Event_Activate() enables those whose part was not found.
    auto label = [&](const QString &name, const QString &text, const QRect &rect, bool wrap, bool centred,
                     bool enabled) {
        auto *l = new QLabel(text, this);
        l->setObjectName(name);
        l->setTextFormat(Qt::PlainText);
        l->setWordWrap(wrap);
        l->setAlignment((centred ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop);
        l->setEnabled(enabled);
        layout->add(l, rect);
        return l;
    };
    auto field = [&](const QString &name, const QRect &rect) {
        auto *f = new QLineEdit(this);
        f->setObjectName(name);
        layout->add(f, rect);
        // What the fields hold goes into the dictionaries, which every book shares: a
        // paste or a drop brings no control character, and its line breaks and tabs
        // become blanks, as in the editor's fields.
        FieldPasteRule::attach(f, FieldPasteRule::plainText(ControlCharacters::Keep::Nothing));
        return f;
    };

    m_messageText = label(QStringLiteral("messageText"),
                          QStringLiteral("The unit of measure, ingredient, or preparation method entered are not "
                                         "in the respective dictionaries.  They must be added to be included in "
                                         "the recipe. Would you like to add them?"),
                          QRect(20, 20, 385, 50), true, false, true);
    m_measureText = label(QStringLiteral("measureText"),
                          QStringLiteral("Enter or correct the singular and plural forms of the unit of measure:"),
                          QRect(20, 77, 385, 33), true, false, true);
    m_singularLabel = label(QStringLiteral("singularLabel"), QStringLiteral("Singular Measure"),
                            QRect(20, 109, 181, 20), false, true, false);
    m_pluralLabel = label(QStringLiteral("pluralLabel"), QStringLiteral("Plural Measure"),
                          QRect(220, 109, 180, 20), false, true, false);
    m_singularField = field(QStringLiteral("singularField"), QRect(20, 130, 181, 22));
    m_pluralField = field(QStringLiteral("pluralField"), QRect(220, 130, 180, 22));
    m_ingredientText = label(QStringLiteral("ingredientText"),
                             QStringLiteral("Enter or correct the name of the ingredient:"),
                             QRect(20, 174, 380, 20), true, false, true);
    m_ingredientLabel = label(QStringLiteral("ingredientLabel"), QStringLiteral("Ingredient"),
                              QRect(20, 193, 380, 20), false, true, false);
    m_ingredientField = field(QStringLiteral("ingredientField"), QRect(20, 217, 380, 22));
    m_prepText = label(QStringLiteral("prepText"),
                       QStringLiteral("Enter or correct the name of the preparation method:"),
                       QRect(20, 258, 380, 20), true, false, true);
    m_prepLabel = label(QStringLiteral("prepLabel"), QStringLiteral("Preparation Method"),
                        QRect(20, 277, 380, 20), false, true, false);
    m_prepField = field(QStringLiteral("prepField"), QRect(20, 300, 380, 22));
    // Each caption names its field, for a screen reader too (a caption turned off for
    // a part that was found still names it).
    m_singularLabel->setBuddy(m_singularField);
    m_pluralLabel->setBuddy(m_pluralField);
    m_ingredientLabel->setBuddy(m_ingredientField);
    m_prepLabel->setBuddy(m_prepField);

    // Return presses the button that has the focus; from a field it adds, the default.
    m_dontAddButton = new QPushButton(QStringLiteral("Don't Add"), this);
    m_dontAddButton->setObjectName(QStringLiteral("dontAddButton"));
    layout->add(m_dontAddButton, QRect(20, 332, 109, 24));
    m_addButton = new QPushButton(QStringLiteral("Add"), this);
    m_addButton->setObjectName(QStringLiteral("addButton"));
    m_addButton->setDefault(true);
    layout->add(m_addButton, QRect(291, 332, 109, 24));

    // Tab visits Add before Don't Add, although Don't Add is created first and stands to the left.
    setTabOrder(m_singularField, m_pluralField);
    setTabOrder(m_pluralField, m_ingredientField);
    setTabOrder(m_ingredientField, m_prepField);
    setTabOrder(m_prepField, m_addButton);
    setTabOrder(m_addButton, m_dontAddButton);

    connect(m_addButton, &QPushButton::clicked, this, &confirmAdditions::addButton_Action);
    connect(m_dontAddButton, &QPushButton::clicked, this, &confirmAdditions::dontAddButton_Action);
}

void confirmAdditions::setFields(const AdditionFields &fields)
{
    m_singularField->setText(fields.singular);
    m_pluralField->setText(fields.plural);
    m_ingredientField->setText(fields.ingredient);
    m_prepField->setText(fields.prep);
    // No widget shows this text, so it is kept aside for fields() to hand back; doAdd() would
    // otherwise pass on an incomplete set.
    m_countBefore = fields.countBefore;
}

AdditionFields confirmAdditions::fields() const
{
    return { m_singularField->text(), m_pluralField->text(), m_ingredientField->text(), m_prepField->text(),
             m_countBefore };
}

// Sets every section from its flag alone, so it can run at each activation without piling up
// changes. A part that was found loses its instruction and has its caption greyed, but its field
// stays visible and editable.
void confirmAdditions::Event_Activate()
{
    QLineEdit *focus = nullptr;
    struct Section {
        bool flag;
        QLabel *text;
        QList<QLabel *> labels;
        QList<QLineEdit *> fields;
    };
    const Section sections[] = {
        { measureWasntFound, m_measureText, { m_singularLabel, m_pluralLabel }, { m_singularField, m_pluralField } },
        { ingredientWasntFound, m_ingredientText, { m_ingredientLabel }, { m_ingredientField } },
        { prepWasntFound, m_prepText, { m_prepLabel }, { m_prepField } },
    };
    for (const Section &section : sections) {
        section.text->setVisible(section.flag);
        setHighlighted(section.text, section.flag);
        for (QLabel *label : section.labels) {
            setHighlighted(label, section.flag);
            label->setEnabled(section.flag);
        }
        for (QLineEdit *field : section.fields)
            setBold(field, section.flag);
        // The table's order decides the focus: with the measure found and both other parts
        // missing, it goes to the ingredient. With no flag set the focus stays where it is.
        if (section.flag && !focus)
            focus = section.fields.first();
    }
    if (focus) {
        focus->setFocus(Qt::OtherFocusReason);
        focus->selectAll();
    }
}

// Lets DictionaryAdditions judge and add the names, then either closes the sheet or explains the
// refusal. Each refusal returns before finish(), with the offending text selected so that typing
// replaces it.
bool confirmAdditions::doAdd()
{
    AdditionFields f = fields();
    DictionaryAdditions::Refusal refusal = DictionaryAdditions::Refusal::None;
    const AdditionAnswer answer = DictionaryAdditions::doAdd(f, start, &refusal);
    if (refusal == DictionaryAdditions::Refusal::DeletedMarkerAsIngredient) {
        PromptService::instance()->inform(
            this, QStringLiteral("Sorry, \"<ingredient deleted>\" cannot be the name of an ingredient."),
            QStringLiteral("Please enter the name of the ingredient."), PromptMessage::Icon::Caution);
        m_ingredientField->setFocus(Qt::OtherFocusReason);
        m_ingredientField->selectAll();
        return false;
    }
    if (refusal == DictionaryAdditions::Refusal::UnitNotAName) {
        // The refusal does not say which of the two names failed. The singular is tested first; if
        // it passes, the plural is taken as the offender.
        QLineEdit *field = DictionaryAdditions::isNoUnitName(f.singular) ? m_singularField : m_pluralField;
        PromptService::instance()->inform(
            this, QStringLiteral("Sorry, \"") + field->text().trimmed() + QStringLiteral("\" cannot be the name of a unit of measure."),
            QStringLiteral("A unit's name is a word, such as \"cup\" or \"g\"; its number belongs in the amount."),
            PromptMessage::Icon::Caution);
        field->setFocus(Qt::OtherFocusReason);
        field->selectAll();
        return false;
    }
    // These three refusals all concern the ingredient field and differ only in the explanation;
    // the last text is the one for IngredientNotAName.
    if (refusal == DictionaryAdditions::Refusal::UnitAsIngredient
        || refusal == DictionaryAdditions::Refusal::IngredientNotAName
        || refusal == DictionaryAdditions::Refusal::QuantityBesideName) {
        PromptService::instance()->inform(
            this, QStringLiteral("Sorry, \"") + f.ingredient.trimmed() + QStringLiteral("\" cannot be the name of an ingredient."),
            refusal == DictionaryAdditions::Refusal::UnitAsIngredient
                ? QStringLiteral("It is a unit of measure: it belongs in the amount, and the name of the ingredient here.")
            : refusal == DictionaryAdditions::Refusal::QuantityBesideName
                ? QStringLiteral("It holds an amount beside the name. Please enter the name alone; an alternative "
                                 "or a second amount belongs in the recipe's notes, and what is done to it in "
                                 "Preparation.")
                : QStringLiteral("Please enter the name of the ingredient, without its amount or signs before it."),
            PromptMessage::Icon::Caution);
        m_ingredientField->setFocus(Qt::OtherFocusReason);
        m_ingredientField->selectAll();
        return false;
    }
    setFields(f); // the completed unit pair shows
    finish(answer, true);
    return true;
}

void confirmAdditions::addButton_Action()
{
    doAdd();
}

void confirmAdditions::dontAddButton_Action()
{
    // Keeps the rows the editor had found, but withdraws the go-ahead whatever start held.
    AdditionAnswer answer = start;
    answer.itsOKtoAddRecipe = false;
    finish(answer, false);
}

// The single end of the sheet. The answer is stored and mirrored before closing, so it is complete
// when the waiting caller resumes.
void confirmAdditions::finish(const AdditionAnswer &answer, bool accepted)
{
    m_answer = answer;
    // Must come before the close: reject() looks at it, and would otherwise answer a second time.
    m_answered = true;
    mirrorIntoGlobals(answer);
    if (accepted)
        QDialog::accept();
    else
        QDialog::reject();
}

void confirmAdditions::reject()
{
    // Escape or closing the window declines, like "Don't Add".
    if (!m_answered)
        dontAddButton_Action();
    else
        QDialog::reject();
}

void confirmAdditions::enableMenuItems()
{
    theMenuBar::instance().applyEnabledStates(
        DictionaryMenuStates::resolve(DictionaryMenuStates::Column::Additions, false, false));
}

void confirmAdditions::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    // Keys the focused button does not take: "d" declines, "a" adds, and Return from a
    // field presses Add, the default.
    if (text == QLatin1String("d") || text == QLatin1String("D")) {
        m_dontAddButton->click();
        return;
    }
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter || text == QLatin1String("a")
        || text == QLatin1String("A")) {
        m_addButton->click();
        return;
    }
    // Escape is handled by the base, which calls reject() and so declines.
    QDialog::keyPressEvent(event);
}

void confirmAdditions::changeEvent(QEvent *event)
{
    QDialog::changeEvent(event);
    // The event comes both when the window gains and when it loses activation; only gaining it
    // refreshes the sections.
    if (event->type() == QEvent::ActivationChange && isActiveWindow())
        Event_Activate();
}

void confirmAdditions::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Called here too, so that the sections are marked even if the sheet is shown without becoming
    // the active window.
    Event_Activate();
    // The parts to fill in are bold now: wider than the text was measured in.
    if (auto *locked = qobject_cast<LockedLayout *>(layout()))
        locked->growWithText();
}
