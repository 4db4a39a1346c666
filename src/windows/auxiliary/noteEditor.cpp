/*
 * Edits one ingredient's notes in a modal dialog, carrying the text between the ingredients
 * dictionary and a plain text field. editIngredientNote loads a row and runs the dialog;
 * OKbutton_Action writes back to the row remembered in localIngredientNumber. Line breaks are
 * converted on the way in and on the way out. Both steps use the shared globals::theIngredients
 * and leave it alone when it is null or the row is negative.
 */
#include "noteEditor.h"

#include "platform/AppServices.h"
#include "model/SupportFile.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "platform/DesignFont.h"
#include "platform/FieldPasteRule.h"
#include "platform/LockedLayout.h"
#include "platform/PromptService.h"
#include "platform/WindowRegistry.h"
#include "windows/editor/IngredientNoteHandOver.h"

#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>

namespace {

const QString kClassName = QStringLiteral("noteEditor");
const QString kEmptyCaption = QStringLiteral("Enter or edit an ingredient's notes");
constexpr int kSelectAll = 32767;

using Edge = LockedLayout::Edge;

} // namespace

noteEditor *noteEditor::sharedInstance(QWidget *parent)
{
    // An editor that is already open keeps the parent it was made with; the argument counts only
    // for a new one.
    if (auto *open = qobject_cast<noteEditor *>(WindowRegistry::instance().instanceOfClass(kClassName)))
        return open;
    return new noteEditor(parent);
}

void noteEditor::installHandOver()
{
    // The function looks up the shared instance on each call instead of capturing a dialog, so it
    // stays valid after an editor has been destroyed. It returns only when the dialog has closed.
    IngredientNoteHandOver::setNoteEditor(
        [](QWidget *parent, qint64 row) { sharedInstance(parent)->editIngredientNote(row); });
}

noteEditor::noteEditor(QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
                          | Qt::WindowMinimizeButtonHint)
    , CommandWindow(this, WindowKind::Modal, kClassName)
{
    setObjectName(kClassName);
    setWindowTitle(QStringLiteral("Ingredient Notes"));
    setModal(true);
    // The rectangles below are laid out for this size: the OK button ends at 500 + 80 = 580, level
    // with the right edge of the field at 20 + 560.
    const QSize size(600, 400);
    resize(size);
    setMinimumSize(300, 180);
    setMaximumSize(32000, 32000);
    auto *layout = new LockedLayout(this, size);

    m_okButton = new QPushButton(QStringLiteral("OK"), this);
    m_okButton->setObjectName(QStringLiteral("OKbutton"));
    m_okButton->setFont(DesignFont::font(13));
    m_okButton->setDefault(true);
    layout->add(m_okButton, QRect(500, 360, 80, 20), Edge::LockRight | Edge::LockBottom);

    m_cancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    m_cancelButton->setFont(DesignFont::font(13));
    layout->add(m_cancelButton, QRect(408, 360, 80, 20), Edge::LockRight | Edge::LockBottom);

    m_noteField = new QPlainTextEdit(this);
    m_noteField->setObjectName(QStringLiteral("noteField"));
    m_noteField->setFont(DesignFont::font(13));
    // Tab leaves the field, so OK and Cancel can be reached from the keyboard. Return still starts
    // a new line while the field has the focus, although OK is the default button.
    m_noteField->setTabChangesFocus(true);
    m_noteField->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // Lines wrap at the field's width, so there is nothing to scroll to sideways.
    m_noteField->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_noteField->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    layout->add(m_noteField, QRect(20, 46, 560, 302),
                Edge::LockLeft | Edge::LockTop | Edge::LockRight | Edge::LockBottom);
    // The notes go into the ingredients file: a paste or a drop keeps its line breaks and
    // brings no other control character. They are the cook's own words: the marks and
    // isolates of writing direction that shape a line of mixed directions stay.
    FieldPasteRule::attach(m_noteField, FieldPasteRule::plainText(ControlCharacters::Keep::LinesAndTabs,
                                                                  ControlCharacters::Marks::Kept));

    m_captionText = new QLabel(kEmptyCaption, this);
    m_captionText->setObjectName(QStringLiteral("captionText"));
    m_captionText->setTextFormat(Qt::PlainText);
    m_captionText->setFont(DesignFont::font(13));
    layout->add(m_captionText, QRect(20, 14, 560, 20), Edge::LockLeft | Edge::LockTop | Edge::LockRight);
    // The caption, which names the ingredient, names the field for a screen reader too.
    m_captionText->setBuddy(m_noteField);

    setTabOrder(m_noteField, m_okButton);
    setTabOrder(m_okButton, m_cancelButton);

    connect(m_okButton, &QPushButton::clicked, this, &noteEditor::OKbutton_Action);
    connect(m_cancelButton, &QPushButton::clicked, this, &noteEditor::CancelButton_Action);
}

QString noteEditor::notesForField(const QString &stored)
{
    // Works on a copy, so the stored text keeps its own form. "salt", character 1, "pepper" comes
    // out as two lines.
    QString text = stored;
    text.replace(QChar(1), QLatin1Char('\n'));
    return text;
}

QString noteEditor::notesForDictionary(const QString &fieldText)
{
    // The dictionary's own rule for what its file can hold: each break (CR LF, CR, LF,
    // or a Unicode line or paragraph separator) becomes one character 1.
    return SupportFile::cleanNotes(fieldText);
}

void noteEditor::editIngredientNote(qint64 row)
{
    // Remembered before the test, so that a negative row also keeps OK from writing.
    localIngredientNumber = row;
    if (row >= 0 && globals::theIngredients) {
        m_noteField->setPlainText(notesForField(globals::theIngredients->getNotes(row)));
        QTextCursor all = m_noteField->textCursor();
        all.setPosition(0);
        // The character count includes the end of the last paragraph, hence the 1 taken off: a
        // note of 5 characters counts 6 and is selected from 0 to 5. An empty note gives an empty
        // selection. A note longer than kSelectAll is selected only up to that position.
        all.setPosition(qMin(kSelectAll, m_noteField->document()->characterCount() - 1), QTextCursor::KeepAnchor);
        m_noteField->setTextCursor(all);
        m_captionText->setText(QStringLiteral("Enter or edit notes for ingredient '")
                               + globals::theIngredients->getIngredient(row) + QLatin1Char('\''));
    }
    // With the focus in the field and the notes selected, typing replaces them at once.
    m_noteField->setFocus(Qt::OtherFocusReason);

    // Each use starts from the layout again.
    PromptService::instance()->runDialogOnce(this);
}

void noteEditor::OKbutton_Action()
{
    // The same conditions as on loading, tested again because the dialog has been open in between.
    // An emptied field is stored as well, which is how notes are removed.
    if (localIngredientNumber >= 0 && globals::theIngredients)
        globals::theIngredients->updateNotes(localIngredientNumber, notesForDictionary(m_noteField->toPlainText()));
    // Comes after the update, so that windows drawing from the dictionary find the new notes. It
    // also runs when nothing was written.
    if (AppServices *app = AppServices::instance())
        app->refreshAllWindows();
    accept();
}

void noteEditor::CancelButton_Action()
{
    // Nothing has been written to the dictionary up to here, so closing is all it takes to drop
    // the edits.
    reject();
}
