#include "ProgramSetup.h"

#include "App.h"
#include "BookCommands.h"
#include "SessionEnd.h"
#include "QuitSequence.h"
#include "SingleInstance.h"
#include "StartupSequence.h"

#include "platform/FieldStartOnLeave.h"
#include "platform/FocusProxyAccessibility.h"
#include "platform/FocusedButtonReturn.h"
#include "platform/ItemFocusAccessibility.h"
#include "platform/ScreenUtils.h"
#include "platform/WindowAccessibility.h"
#include "platform/WindowRegistry.h"

#include "commands/ApplicationCommands.h"
#include "commands/CommandRouter.h"
#include "commands/theMenuBar.h"
#include "model/globals.h"
#include "model/menuList.h"
#include "text/TextCommands.h"
#include "windows/auxiliary/PreferencesWindow.h"
#include "windows/auxiliary/noteEditor.h"
#include "windows/auxiliary/unitsOfMeasureWindow.h"
#include "windows/dictionaries/IngredientsWindow.h"
#include "windows/dictionaries/MeasurementsWindow.h"
#include "windows/dictionaries/PreparationsWindow.h"
#include "windows/display/PrintCommands.h"
#include "windows/display/readingWindow.h"
#include "windows/display/viewWindow.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/importer/importAssistant.h"
#include "windows/index/recipeIndexWindow.h"
#include "windows/menus/courseWindow.h"
#include "windows/menus/menuWindow.h"
#include "windows/main/CourseEditing.h"
#include "windows/main/recipesWindow.h"
#include "windows/main/shortcutsWindow.h"
#include "windows/search/SearchCommands.h"
#include "windows/search/findWindow.h"
#include "windows/search/searchResultsWindow.h"
#include "windows/shopping/ShoppingListProduction.h"
#include "windows/shopping/shoppingListAddWindow.h"

void ProgramSetup::install()
{
    theMenuBar::instance();
    ApplicationCommands::bindApplicationHandlers();
    PrintCommands::bindMenuHandlers(CommandRouter::instance().applicationHandlers());
    // Every window opens within the available area of its screen.
    WindowRegistry::setPlacement(&ScreenUtils::fitIntoAvailableArea);
    // Every one-line field shows the start of its text once the focus has left it.
    FieldStartOnLeave::install();
    // Return presses the focused button in every window, as in dialogs.
    FocusedButtonReturn::install();
    // A screen reader meets every window of ours as a window.
    WindowAccessibility::install();
    // ... and finds focused the control that has the focus, not a part of it.
    FocusProxyAccessibility::install();
    // ... and a list's current row or a current tab focused only while the list or the
    // tabs have the focus.
    ItemFocusAccessibility::install();

    // Recipes as text: copied, e-mailed and spoken.
    using Op = ApplicationCommands::Operation;
    ApplicationCommands::setOperation(Op::doCopyRecipeAsText, &TextCommands::doCopyRecipeAsText);
    ApplicationCommands::setOperation(Op::doCopyIngredientsAsText, &TextCommands::doCopyIngredientsAsText);
    ApplicationCommands::setOperation(Op::doEMailRecipe, &TextCommands::doEMailRecipe);
    TextCommands::bindMenuHandlers(CommandRouter::instance().applicationHandlers());
    readingWindow::installReader();

    recipesWindow::registerSharedInstance();
    App::setSharedWindowFactory(QStringLiteral("shortcutsWindow"),
                                [] { return static_cast<QWidget *>(shortcutsWindow::instance()); });
    App::setSharedWindowFactory(QStringLiteral("IngredientsWindow"),
                                [] { return static_cast<QWidget *>(IngredientsWindow::sharedInstance()); });
    App::setSharedWindowFactory(QStringLiteral("MeasurementsWindow"),
                                [] { return static_cast<QWidget *>(MeasurementsWindow::sharedInstance()); });
    App::setSharedWindowFactory(QStringLiteral("PreparationsWindow"),
                                [] { return static_cast<QWidget *>(PreparationsWindow::sharedInstance()); });
    // Finding recipes: the Find dialog, Find Again, the results and the fixed lists.
    SearchCommands::install(CommandRouter::instance());
    App::setSharedWindowFactory(QStringLiteral("findWindow"),
                                [] { return static_cast<QWidget *>(findWindow::sharedInstance()); });
    App::setSharedWindowFactory(QStringLiteral("searchResultsWindow"),
                                [] { return static_cast<QWidget *>(searchResultsWindow::sharedInstance()); });
    // Shopping lists: Create and Export Shopping List, Copy with the list in front, the
    // extra-items window; Export never writes over the open book or its backups.
    ShoppingListProduction::install();
    ShoppingListProduction::setProtectedFileTest(&BookCommands::isBookOrBackup);
    shoppingListAddWindow::registerSharedInstance();

    viewWindow::installFactory();
    oneRecipeWindow::installHandOver();
    unitsOfMeasureWindow::installFactory();
    PreferencesWindow::installFactory();
    noteEditor::installHandOver();
    importAssistant::installFactory();
    recipeIndexWindow::installFactory();

    // The meal menus: made and read at start-up, written with everything else changed.
    StartupSequence::setMenusLoader([](QString *warning) {
        globals::theMenus = std::make_shared<menuList>();
        globals::theMenus->load(menuList::kFileName, warning);
        return globals::theMenus != nullptr;
    });
    BookCommands::setMenusSaver([](QString *reason, bool *lasting) {
        return !globals::theMenus || globals::theMenus->save(menuList::kFileName, reason, lasting);
    });
    App::setSharedWindowFactory(menuWindow::className,
                                [] { return static_cast<QWidget *>(menuWindow::sharedInstance()); });
    CourseEditing::setCourseEditor(&courseWindow::editCourses);

    StartupSequence::install();
    // Logging out, shutting down or a stop signal saves everything, as Quit does.
    SessionEnd::install();
}

bool ProgramSetup::listenForLaterStarts(SingleInstance &instance)
{
    QObject::connect(&instance, &SingleInstance::documentsHandedOver, &instance, &StartupSequence::openDocuments);
    instance.setAcceptingProbe([] { return !QuitSequence::isQuitting(); });
    return instance.listen();
}
