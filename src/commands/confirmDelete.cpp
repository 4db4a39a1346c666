/*
 * Builds the fixed-size sheet that asks before recipes are deleted, and carries out the answer.
 * The constructor places two buttons and the question by exact rectangles and connects each button
 * to its action. One action only rejects the dialog; the other reads the parent window's
 * selection, passes the titles to RecipeCommands and accepts. Two fixed lists of item names decide
 * which menu commands the sheet switches on or off.
 */
#include "confirmDelete.h"

#include "RecipeCommands.h"
#include "RecipeSelection.h"

#include "platform/DesignFont.h"
#include "platform/LockedLayout.h"
#include "commands/theMenuBar.h"

#include <QLabel>
#include <QPushButton>

// Bases are built in the order the class declares them, so the QDialog part exists when
// CommandWindow receives `this`. CustomizeWindowHint drops the default title bar hints, which
// leaves the title and the minimize button named here, without a close button.
confirmDelete::confirmDelete(QWidget *parent)
    : QDialog(parent, Qt::Sheet | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinimizeButtonHint)
    , CommandWindow(this, WindowKind::Sheet)
{
    setWindowTitle(QStringLiteral("Confirm Delete"));
    // The rectangles below are measured in this area and must be changed with it. The right button
    // ends at 227 + 93 = 320, which leaves the same margin of 20 as on the left; the label ends at
    // 14 + 52 = 66, just above the buttons at 72.
    const QSize size(340, 112);
    setFixedSize(size);
    auto *layout = new LockedLayout(this, size);

    const QFont font = DesignFont::font(12);

    // The focus starts on "Don't Delete", the default, so a stray Return deletes nothing;
    // a cook who tabs to Delete and presses Return means it, as Space would.
    m_dontDelete = new QPushButton(QStringLiteral("Don't Delete"), this);
    m_dontDelete->setObjectName(QStringLiteral("dontDeleteButton"));
    m_dontDelete->setFont(font);
    m_dontDelete->setDefault(true);
    layout->add(m_dontDelete, QRect(227, 72, 93, 20));

    // Qt makes push buttons in a dialog auto-default, so Delete takes over the Return key once it
    // has the focus. Turning that off would send Return to the default button again.
    m_delete = new QPushButton(QStringLiteral("Delete"), this);
    m_delete->setObjectName(QStringLiteral("deleteButton"));
    m_delete->setFont(font);
    layout->add(m_delete, QRect(20, 72, 93, 20));

    m_label = new QLabel(questionText(), this);
    m_label->setObjectName(QStringLiteral("Label1"));
    m_label->setFont(font);
    // Plain text keeps the line breaks of questionText() as written and stops Qt from looking for
    // markup in it.
    m_label->setTextFormat(Qt::PlainText);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setTextInteractionFlags(Qt::NoTextInteraction);
    // Three lines above the buttons.
    layout->add(m_label, QRect(20, 14, 300, 52));

    setTabOrder(m_dontDelete, m_delete);
    m_dontDelete->setFocus();

    connect(m_dontDelete, &QPushButton::clicked, this, &confirmDelete::dontDeleteButton_Action);
    connect(m_delete, &QPushButton::clicked, this, &confirmDelete::deleteButton_Action);
}

QString confirmDelete::questionText()
{
    // Edit > Undo in the main window puts the deleted recipes back: the question says so,
    // and where, for the Recipe Index asks it too and has no Undo of its own.
    return QStringLiteral("Are you sure you want to delete the\n"
                          "selected recipe(s)?  You can Undo this action\n"
                          "in the main window's Edit menu.");
}

void confirmDelete::dontDeleteButton_Action()
{
    reject();
}

void confirmDelete::deleteButton_Action()
{
    // The selection of the window the sheet belongs to, read now, not when it was shown.
    QStringList titles;
    // The call appends, so the list has to start empty. If the selection has gone by now, an empty
    // list is passed on.
    RecipeSelection::getRecipeListFromWindow(parentWidget(), titles);
    // The deletion comes before accept(), so code that reacts to the sheet's result runs after
    // deleteRecipes has returned.
    RecipeCommands::deleteRecipes(titles);
    accept();
}

const QStringList &confirmDelete::itemsTurnedOn()
{
    static const QStringList items = {
        QStringLiteral("RecipesMyTopRatedRecipes"),
        QStringLiteral("RecipesMyUntriedRecipes"),
    };
    return items;
}

const QStringList &confirmDelete::itemsTurnedOff()
{
    // Each name must match one in the menu tables exactly; an unknown one only logs a warning and
    // switches nothing. An item in neither list, such as FileQuit, keeps the state it had.
    static const QStringList items = {
        QStringLiteral("FileNewRecipeBook"), QStringLiteral("FileOpenRecipeBook"),
        QStringLiteral("FileClose"), QStringLiteral("FileImportRecipes"),
        QStringLiteral("FileExportRecipes"), QStringLiteral("FilePageSetup"),
        QStringLiteral("FilePrint"),
        QStringLiteral("EditUndo"), QStringLiteral("EditCut"), QStringLiteral("EditCopy"),
        QStringLiteral("EditCopySpecial"), QStringLiteral("CopySpecialCopyRecipe"),
        QStringLiteral("CopySpecialCopyIngredients"), QStringLiteral("EditPaste"),
        QStringLiteral("EditClear"), QStringLiteral("EditSelectAll"), QStringLiteral("EditFind"),
        QStringLiteral("EditFindAgain"), QStringLiteral("EditFindDeletedIngredients"),
        QStringLiteral("EditPreferences"), QStringLiteral("EditSetasMainIngredient"),
        QStringLiteral("RecipesNewRecipe"), QStringLiteral("RecipesEditRecipe"),
        QStringLiteral("RecipesViewRecipe"), QStringLiteral("RecipeseMailRecipe"),
        QStringLiteral("RecipesSpeech"), QStringLiteral("SpeechSpeakRecipe"),
        QStringLiteral("SpeechSpeakIngredients"), QStringLiteral("SpeechStopSpeaking"),
        QStringLiteral("RecipesAddaPhoto"), QStringLiteral("RecipesReducePhotoSize"),
        QStringLiteral("RecipesRemovePhoto"), QStringLiteral("RecipesDeleteRecipe"),
        QStringLiteral("RecipesRecipeIndex"), QStringLiteral("RecipesManageMenus"),
        QStringLiteral("RecipesShowShortcutsWindow"),
        QStringLiteral("ShoppingListsCreateShoppingList"),
        QStringLiteral("ShoppingListsExportShoppingList"),
        QStringLiteral("ShoppingListsAddItemstoList"),
    };
    return items;
}

void confirmDelete::enableMenuItems()
{
    QHash<QString, bool> states;
    for (const QString &item : itemsTurnedOff())
        states.insert(item, false);
    // insert() replaces the value of a key already there, so an item named in both lists would end
    // up on.
    for (const QString &item : itemsTurnedOn())
        states.insert(item, true);
    theMenuBar::instance().applyEnabledStates(states);
}
