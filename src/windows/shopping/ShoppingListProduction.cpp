#include "ShoppingListProduction.h"

#include "ShoppingListWindow.h"
#include "confirmReference.h"

#include "book/FileTypes.h"
#include "commands/ApplicationCommands.h"
#include "commands/EditCommands.h"
#include "commands/RecipeCommands.h"
#include "commands/RecipeSelection.h"
#include "file/SafeSaveFile.h"
#include "file/SupportPaths.h"
#include "model/ShoppingListMerge.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/recipeClass.h"
#include "platform/AppServices.h"
#include "platform/PromptService.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"
#include "text/ShoppingListText.h"

#include <QHash>
#include <QSet>

namespace {

std::function<bool(const QString &)> &protectedFileTest()
{
    static std::function<bool(const QString &)> test;
    return test;
}

// One title of the list while it is produced: its exact scale, and for a recipe
// included as an ingredient the index of the recipe that uses it, whose scale it takes
// once the viewers have been looked at.
struct Listed
{
    QString title;
    fractionClass scale;
    qsizetype usedBy = -1;
};

// Empties the list and closes an open list window; when that window was in front, the
// window behind it is the one whose recipes count.
void startAnew()
{
    using namespace globals;
    shoppingListIngredients.clear();
    shoppingListRecipes.clear();
    shoppingListScaling.clear();
    if (shoppingListOpen && theShoppingListWindow)
        theShoppingListWindow->close();
}

void tell(const QString &text, const QString &explanation = {})
{
    PromptService::instance()->inform(WindowRegistry::instance().frontWindow(), text, explanation,
                                      PromptMessage::Icon::Caution);
}

void produce(const QList<ShoppingListProduction::ChosenRecipe> &chosen)
{
    QStringList chosenTitles;
    for (const auto &recipe : chosen)
        chosenTitles.append(recipe.title);

    // The titles, once each, and the recipes they use as ingredients when the user
    // includes them (one level deep: an included recipe is not searched itself).
    QList<Listed> listed;
    QStringList listedTitles;
    for (const auto &choice : chosen) {
        if (RecipeSelection::recipeListContains(choice.title, listedTitles))
            continue;
        const qsizetype k = listed.size();
        listed.append({choice.title, choice.quantity, -1});
        listedTitles.append(choice.title);
        const std::shared_ptr<recipeClass> recipe = ShoppingListText::listedRecipe(choice.title);
        if (!recipe) {
            RecipeCommands::tellUser(RecipeCommands::notInBookMessage(choice.title));
            continue;
        }
        // Each line that uses a recipe not chosen is asked about, so a recipe that two
        // lines use is listed once for each included one.
        confirmReference::askAboutUsedRecipes(
            *recipe, QStringLiteral("' as an ingredient. Do you want it included in the shopping list?"),
            QStringLiteral("Include"), QStringLiteral("Don't Include"),
            [&chosenTitles](const QString &used) { return RecipeSelection::recipeListContains(used, chosenTitles); },
            [&](const QString &used) {
                listed.append({used, fractionClass{1, 1, true}, k});
                listedTitles.append(used);
            });
    }

    // A recipe open in a viewer counts as the viewer shows it; then the included recipes
    // without a viewer of their own take the scale of the recipe that uses them.
    for (Listed &entry : listed) {
        const auto *viewer = dynamic_cast<const RecipeViewerAccess *>(RecipeCommands::findViewerOf(entry.title));
        if (!viewer)
            continue;
        fractionClass shown = viewer->viewScale();
        if (shown.denominator == 0)
            continue;
        if (entry.usedBy < 0)
            shown.multiplyBy(entry.scale);
        entry.scale = shown;
        entry.usedBy = -1;
    }
    for (Listed &entry : listed)
        if (entry.usedBy >= 0)
            entry.scale = listed.at(entry.usedBy).scale;

    ShoppingListMerge merge;
    for (const Listed &entry : std::as_const(listed)) {
        globals::shoppingListRecipes.append(entry.title);
        globals::shoppingListScaling.append(float(entry.scale.getDecimal()));
        // The lines come from the recipe the title was looked up as: the book's, or an
        // editor's copy of a recipe the book does not hold.
        if (const std::shared_ptr<recipeClass> recipe = ShoppingListText::listedRecipe(entry.title))
            merge.addRecipe(*recipe, entry.scale);
    }
    merge.finish();
}

// A recipe counts once for each list that chooses it (a week of meal menus with the same
// dish on three days buys it three times over), and once however often one list names it.
QList<ShoppingListProduction::ChosenRecipe> chosenInFront()
{
    QList<ShoppingListProduction::ChosenRecipe> chosen;
    QHash<QString, qsizetype> indexOf; // case-folded title -> its entry
    for (const QStringList &list : RecipeSelection::getRecipeListsFromSelection()) {
        QSet<QString> counted;
        for (const QString &title : list) {
            const QString key = title.toCaseFolded();
            if (counted.contains(key))
                continue;
            counted.insert(key);
            const auto found = indexOf.constFind(key);
            if (found == indexOf.constEnd()) {
                indexOf.insert(key, chosen.size());
                chosen.append({title});
            } else {
                fractionClass &quantity = chosen[*found].quantity;
                quantity.set(quantity.numerator + 1, 1);
            }
        }
    }
    return chosen;
}

} // namespace

void ShoppingListProduction::install()
{
    using Op = ApplicationCommands::Operation;
    ApplicationCommands::setOperation(Op::doCreateShoppingList, [] { doCreateShoppingList(); });
    ApplicationCommands::setOperation(Op::doExportShoppingList, [] { doExportShoppingList(); });
    EditCommands::setShoppingListText(&ShoppingListText::convertShoppingListToString);
}

void ShoppingListProduction::setProtectedFileTest(std::function<bool(const QString &)> test)
{
    protectedFileTest() = std::move(test);
}

void ShoppingListProduction::ProduceShoppingList()
{
    startAnew();
    produce(chosenInFront());
}

void ShoppingListProduction::ProduceShoppingList(const QList<ChosenRecipe> &chosen)
{
    startAnew();
    produce(chosen);
}

void ShoppingListProduction::doCreateShoppingList()
{
    ProduceShoppingList();
    ShoppingListWindow::openOnList();
}

void ShoppingListProduction::doCreateShoppingList(const QList<ChosenRecipe> &chosen)
{
    ProduceShoppingList(chosen);
    ShoppingListWindow::openOnList();
}

void ShoppingListProduction::doExportShoppingList()
{
    ProduceShoppingList();
    const FileTypeFilter filter = FileTypeFilter::of({FileTypes::Shoppinglist()});
    const QString path = PromptService::instance()->saveFile(nullptr, QStringLiteral("Export Shopping List"),
                                                             QStringLiteral("Shopping List"), {filter},
                                                             SupportPaths::fileDialogFolder());
    if (path.isEmpty())
        return;
    if (protectedFileTest() && protectedFileTest()(path)) {
        tell(protectedFileText(), QStringLiteral("Choose another name for the shopping list."));
        return;
    }
    QString reason;
    if (!writeShoppingListFile(path, &reason))
        tell(exportFailedText(), reason);
}

bool ShoppingListProduction::writeShoppingListFile(const QString &path, QString *reason)
{
    return SafeSaveFile::writeFile(path, ShoppingListText::shoppingListFileText().toUtf8(), SafeSaveFile::InPlace::Refused,
                               reason);
}

void ShoppingListProduction::showMainWindowIfLast(const QWidget *closing)
{
    if (AppServices::isQuitting())
        return;
    WindowRegistry &registry = WindowRegistry::instance();
    for (QWidget *window : registry.openWindows())
        if (window != closing && window->isVisible())
            return;
    if (QWidget *main = AppServices::sharedWindow(AppServices::mainWindowClass))
        registry.bringToFront(main);
}

QString ShoppingListProduction::exportFailedText()
{
    return QStringLiteral("Sorry, the shopping list could not be exported.");
}

QString ShoppingListProduction::protectedFileText()
{
    return QStringLiteral("Sorry, a shopping list cannot be written over the open recipe book or one of its "
                          "backups.");
}
