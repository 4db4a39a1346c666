/*
 * Builds the context menu of a recipe list and turns a chosen entry or a typed key into a call on
 * the application. The entry's text joins the two halves: constructContextualMenu adds actions
 * under the text constants, and contextualMenuAction compares the text it gets back with the same
 * constants. Keys come in two steps: keyText makes a string of the event, and keyDown offers that
 * string to the list's type-ahead first and to the delete and edit commands after it. No state is
 * kept between calls.
 */
#include "RecipeListCommands.h"

#include "RecipeListBox.h"
#include "shortcutsWindow.h"

#include "platform/AppServices.h"
#include "commands/CommandRouter.h"
#include "commands/RecipeCommands.h"
#include "model/applicationClipboardClass.h"
#include "model/globals.h"
#include "platform/WindowRegistry.h"

#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>

namespace {

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// Runs one of the application's commands, as its menu item would.
void runApplicationCommand(const char *item)
{
    CommandRouter::instance().applicationHandlers().run(QString::fromLatin1(item));
}

} // namespace

void RecipeListCommands::constructContextualMenu(QMenu &base, bool selection)
{
    const bool room = RecipeCommands::bookHasRoom();
    AppServices *app = AppServices::instance();
    // The chain stops at the first null, so the menu can be built without an application or a
    // clipboard; "Paste Recipe" is then greyed.
    const bool clipboard = app && app->applicationClipboard && app->applicationClipboard->numRecipesInClipboard() > 0;

    base.addAction(kNewRecipe)->setEnabled(room);
    if (selection) {
        base.addAction(kEditRecipe);
        base.addAction(kViewRecipe);
        base.addSeparator();
        base.addAction(kCutRecipe);
        base.addAction(kCopyRecipe);
        base.addAction(kCopyIngredients);
        // Being inside the selection block, this entry is absent, not merely greyed, when no row
        // is selected.
        base.addAction(kPasteRecipe)->setEnabled(clipboard && room);
        base.addAction(kEMailRecipe);
        base.addSeparator();
        base.addAction(kDeleteRecipe);
    }
    base.addSeparator();
    base.addAction(kManageMenus);
    base.addAction(kShowShortcuts);
}

void RecipeListCommands::contextualMenuAction(const QString &itemText)
{
    AppServices *app = AppServices::instance();
    if (!app)
        return;
    if (same(itemText, kNewRecipe)) {
        app->doNewRecipe();
    } else if (same(itemText, kEditRecipe)) {
        app->doEditRecipe();
    } else if (same(itemText, kViewRecipe)) {
        app->doViewRecipe();
    } else if (same(itemText, kCutRecipe)) {
        app->doCutRecipes();
    } else if (same(itemText, kCopyRecipe)) {
        runApplicationCommand("CopySpecialCopyRecipe");
        app->doCopyRecipes();
    } else if (same(itemText, kCopyIngredients)) {
        runApplicationCommand("CopySpecialCopyIngredients");
    } else if (same(itemText, kPasteRecipe)) {
        app->doPasteRecipes();
    } else if (same(itemText, kEMailRecipe)) {
        runApplicationCommand("RecipeseMailRecipe");
    } else if (same(itemText, kDeleteRecipe)) {
        app->doDeleteRecipe();
    } else if (same(itemText, kManageMenus)) {
        runApplicationCommand("RecipesManageMenus");
    } else if (same(itemText, kShowShortcuts)) {
        WindowRegistry::instance().bringToFront(shortcutsWindow::instance());
    }
}

void RecipeListCommands::keyDown(RecipeListBox *list, TypeAheadSearch &typeAhead, const QString &key)
{
    // The last test does work as well as asking: typeAhead may move the selection, and a key that
    // took part ends here without reaching the commands below. The null and empty tests must stand
    // before it, as the switch reads the first character.
    if (!list || key.isEmpty() || list->typeAhead(typeAhead, key))
        return;
    if (list->selectedRowCount() == 0)
        return;
    AppServices *app = AppServices::instance();
    if (!app)
        return;
    // These are the codes of the characters keyText makes: 8 for Backspace, 127 for Delete, 13 for
    // Return and Enter.
    switch (key.at(0).unicode()) {
    case 8:
    case 127:
        app->doDeleteRecipe();
        break;
    case 13:
        app->doEditRecipe();
        break;
    default:
        break;
    }
}

QString RecipeListCommands::keyText(const QKeyEvent *event, const QWidget *focus)
{
    if (qobject_cast<const QLineEdit *>(focus))
        return {};
    switch (event->key()) {
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Delete:
        return QString(QChar(127));
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    default:
        // Shift is not in this mask, so a capital letter still counts as typing. The cases above
        // return before the test and take their keys with any modifier.
        if (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier))
            return {};
        return event->text();
    }
}
