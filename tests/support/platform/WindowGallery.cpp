/*
 * Opens the program's windows by name, filled with sample content, and readies the folders and
 * preferences the program starts from. One table pairs each name with a function that builds or
 * finds its window; names() lists the table and open() runs the matching function, brings the
 * window to the front and lets pending events run. The functions work on the running program's
 * globals and its WindowRegistry, so the book must be open first. Some of them add recipes, menus
 * or shopping extras to that shared state, which later windows then see.
 */
#include "WindowGallery.h"

#include "StartPreferences.h"
#include "TestSupport.h"

#include "app/App.h"
#include "app/HelpCommands.h"
#include "app/VersionCheck.h"
#include "app/crashWindow.h"
#include "platform/preferencesClass.h"
#include "app/updateAvailableWindow.h"
#include "book/recipeList.h"
#include "commands/ApplicationCommands.h"
#include "commands/RecipeCommands.h"
#include "commands/confirmDelete.h"
#include "model/globals.h"
#include "model/recipeClass.h"
#include "platform/PictureResources.h"
#include "platform/WindowRegistry.h"
#include "windows/auxiliary/PreferencesWindow.h"
#include "windows/auxiliary/SplashWindow.h"
#include "windows/auxiliary/aboutWindow.h"
#include "windows/auxiliary/cantOpenFileWindow.h"
#include "windows/auxiliary/noteEditor.h"
#include "windows/auxiliary/progressWindow.h"
#include "windows/auxiliary/unitsOfMeasureWindow.h"
#include "windows/dictionaries/ConfirmDeleteSheet.h"
#include "windows/dictionaries/IngredientsWindow.h"
#include "windows/dictionaries/MeasurementsWindow.h"
#include "windows/dictionaries/PreparationsWindow.h"
#include "windows/dictionaries/confirmAdditions.h"
#include "windows/display/readingWindow.h"
#include "windows/display/viewWindow.h"
#include "windows/editor/confirmPrepMethodChange.h"
#include "windows/editor/labelWindow.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/editor/pictureSizeWindow.h"
#include "windows/editor/pictureWindow.h"
#include "windows/importer/importAssistant.h"
#include "windows/index/recipeIndexWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"
#include "windows/main/shortcutsWindow.h"
#include "model/menuClass.h"
#include "model/menuList.h"
#include "windows/menus/MenuPlannerList.h"
#include "windows/menus/courseWindow.h"
#include "windows/menus/menuWindow.h"
#include "windows/menus/recipeSelectWind.h"
#include "windows/search/SearchCommands.h"
#include "windows/search/findWindow.h"
#include "windows/search/searchResultsWindow.h"
#include "model/ShoppingListExtras.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "windows/shopping/ShoppingListProduction.h"
#include "windows/shopping/ShoppingListWindow.h"
#include "windows/shopping/confirmReference.h"
#include "windows/shopping/shoppingListAddWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDate>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTextCursor>

#include <functional>

namespace {

// Answers the recipe in the lowest filled slot. Slots may be empty, so the scan goes on past gaps
// up to kSlots; null means that no book is open or that it holds no recipe, and callers check for
// that.
std::shared_ptr<recipeClass> firstRecipe()
{
    if (!globals::theRecipes)
        return nullptr;
    for (qint64 slot = 0; slot < recipeList::kSlots; ++slot)
        if (auto recipe = globals::theRecipes->getRecipe(slot))
            return recipe;
    return nullptr;
}

QWidget *mainWindow()
{
    return WindowRegistry::instance().instanceOf<recipesWindow>();
}

// The main window with its last row chosen, so the preview shows a recipe.
QWidget *mainWindowShowingARecipe()
{
    auto *main = WindowRegistry::instance().instanceOf<recipesWindow>();
    // An empty list has no last row to choose: rowCount() - 1 would be -1. The window is then
    // answered without a selection.
    if (main && main->recipeListBox()->rowCount() > 0) {
        RecipeListBox *list = main->recipeListBox();
        // Replaces whatever was selected with the one whole row, so the preview has a single
        // recipe to show.
        list->selectionModel()->select(list->model()->index(list->rowCount() - 1, 0),
                                       QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    }
    return main;
}

// The recipe index with the photos shown and its first row chosen.
QWidget *indexWithPhotos()
{
    recipeIndexWindow *index = recipeIndexWindow::sharedInstance();
    index->show();
    // The plain recipe-index entry does not touch this box, so the order in which the two are
    // opened can matter.
    index->showPhotosCheckBox()->setChecked(true);
    index->recipesField()->selectOnlyRow(0);
    return index;
}

// The editor on the book's first recipe, as Edit Recipe opens it.
oneRecipeWindow *editor()
{
    const auto recipe = firstRecipe();
    if (!recipe)
        return nullptr;
    // The command is given only a title and hands back no window here, so the editor is looked up
    // in the registry afterwards. The first one listed is taken, whichever recipe it holds.
    RecipeCommands::openEditor(recipe->getTitle());
    const QList<oneRecipeWindow *> editors = WindowRegistry::instance().windowsOf<oneRecipeWindow>();
    return editors.isEmpty() ? nullptr : editors.first();
}

// Shows a window and answers it as a plain QWidget, so that most table entries fit in one
// expression. A null window passes through as null. It uses show(), not exec(), so a modal sheet
// does not hold up the caller.
template <typename Window>
QWidget *shown(Window *window)
{
    if (window)
        window->show();
    return window;
}

// A dictionary window's removal question, as its Remove button shows it for the entry.
template <typename Sheet, typename Dictionary>
QWidget *removalSheet(const QString &entry)
{
    // The dictionary window is shown first because it is the sheet's parent. The entry is used
    // only for the wording of the question; it is not looked up here, and nothing is removed.
    auto *sheet = new Sheet(shown(Dictionary::sharedInstance()));
    sheet->setWarning(Sheet::message(entry));
    return shown(sheet);
}

// The row of an ingredient (by its name or an alternate), added when the shipped
// dictionary lacks it.
qint64 ingredientRow(const QString &name)
{
    // Row 0 is a valid row, so only a negative answer means the ingredient is missing.
    if (const qint64 row = globals::theIngredients->contains(name); row >= 0)
        return row;
    globals::theIngredients->add(name);
    return globals::theIngredients->find(name);
}

// The extra items of a household, and a second recipe beside the book's Lemon Tart (the
// recipe it uses as an ingredient), so a shopping list has merged lines, a note and
// extras to show.
void fillShoppingList()
{
    using namespace globals;
    // Each extra is a quantity and an item; the last has no quantity, so the list also shows a
    // line without one.
    ShoppingListExtras::store({{QStringLiteral("2 rolls"), QStringLiteral("kitchen paper")},
                               {QStringLiteral("1 dozen"), QStringLiteral("free-range eggs, large")},
                               {QString(), QStringLiteral("washing-up liquid")}});
    const qint64 flour = ingredientRow(QStringLiteral("flour"));
    // The note is written on each call, even when the recipe below is already in the book.
    theIngredients->updateNotes(flour, QStringLiteral("Plain flour, not self-raising.") + QChar(1)
                                           + QStringLiteral("Keep it dry."));
    const QString pastry = QStringLiteral("Sweet Pastry & Glaze");
    // Several entries call this function, so the title is checked first; otherwise each opening
    // would add another copy of the recipe.
    if (theRecipes->findRecipe(pastry) < 0) {
        auto recipe = std::make_shared<recipeClass>();
        recipe->setTitle(pastry);
        // Units are only looked up, not added as the ingredients are, so the recipe relies on the
        // dictionary already holding cup and tablespoon.
        const qint64 cup = theMeasurements->contains(QStringLiteral("cup"));
        const qint64 tablespoon = theMeasurements->contains(QStringLiteral("tablespoon"));
        recipe->addIngredient(flour, QStringLiteral("1/2"), cup, -1);
        recipe->addIngredient(ingredientRow(QStringLiteral("butter")), QStringLiteral("8"), tablespoon, -1);
        recipe->addIngredient(ingredientRow(QStringLiteral("confectioners' sugar")), QStringLiteral("3/4"), cup, -1);
        // The -1 in the unit's place stands for no unit: a lemon is counted. The salt below has
        // none either, and its quantity is words rather than a number.
        recipe->addIngredient(ingredientRow(QStringLiteral("lemons")), QStringLiteral("1"), -1, -1);
        recipe->addIngredient(ingredientRow(QStringLiteral("salt")), QStringLiteral("to taste"), -1, -1);
        // The recipe joins the book only when its title and all its ingredients are set.
        theRecipes->addRecipe(recipe);
    }
}

// The import assistant holding a recipe's text, its title chosen; with `sent`, sent
// into a new recipe, whose editor opens beside the assistant.
QWidget *importAssistantWithText(bool sent)
{
    importAssistant *assistant = importAssistant::instance();
    assistant->show();
    assistant->recipeText()->setPlainText(
        QStringLiteral("Lemon Drizzle Cake\nServes 8\nCook time: 45 minutes\n\n225 g butter\n225 g caster sugar\n"
                       "4 eggs\n1 lemon, zested\n\nBeat the butter and sugar, add the eggs and the zest."));
    QTextCursor cursor = assistant->recipeText()->textCursor();
    // Selects characters 0 to 18, exactly the 18 letters and spaces of "Lemon Drizzle Cake". If
    // the first line of the text changes, this number must change with it.
    cursor.setPosition(0);
    cursor.setPosition(18, QTextCursor::KeepAnchor);
    // textCursor() gives a copy, so the selection has no effect on the field until it is set back.
    // This has to happen before the title button is clicked, as the button works on the chosen
    // text.
    assistant->recipeText()->setTextCursor(cursor);
    if (sent)
        assistant->titleButton()->click();
    return assistant;
}

using Opener = std::function<QWidget *()>;

// The table is built once, on the first call, but its functions run only when open() picks them,
// so they see the globals as they are then. The order here is the order of names(). Names must be
// unique, since open() stops at the first match.
const QList<std::pair<QString, Opener>> &openers()
{
    static const QList<std::pair<QString, Opener>> list = {
        {QStringLiteral("main"), [] { return mainWindowShowingARecipe(); }},
        {QStringLiteral("shortcuts"), [] { return shown(shortcutsWindow::instance()); }},
        {QStringLiteral("recipe-index"), [] { return shown(recipeIndexWindow::sharedInstance()); }},
        {QStringLiteral("recipe-index-photos"), [] { return indexWithPhotos(); }},
        {QStringLiteral("viewer"),
         []() -> QWidget * {
             // The recipe is fetched once and checked before its title is read, so a book without
             // recipes gives null here.
             const auto recipe = firstRecipe();
             return recipe ? viewWindow::showRecipe(recipe->getTitle(), recipe) : nullptr;
         }},
        {QStringLiteral("reading"),
         []() -> QWidget * {
             auto *reading = new readingWindow;
             // Without a recipe the window still opens, with its title text left as the
             // constructor set it.
             if (const auto recipe = firstRecipe())
                 reading->recipeTitle = recipe->getTitle();
             // Phrases enough that the window stays while it is looked at.
             reading->recipeText = QStringLiteral("Lemon Tart.\nCrust.\nSift the flour.\nZest the lemon.\n"
                                                  "Bake it.\nLet it cool.\nServe it.");
             return shown(reading);
         }},
        {QStringLiteral("editor"), [] { return editor(); }},
        {QStringLiteral("ingredients"), [] { return shown(IngredientsWindow::sharedInstance()); }},
        {QStringLiteral("measurements"), [] { return shown(MeasurementsWindow::sharedInstance()); }},
        {QStringLiteral("preparations"), [] { return shown(PreparationsWindow::sharedInstance()); }},
        {QStringLiteral("confirm-additions"),
         []() -> QWidget * {
             // As the editor asks for a line whose unit, ingredient and preparation are all
             // new: every section's captions marked.
             auto *sheet = new confirmAdditions(editor());
             // The unit is given in both its forms, singular and plural, followed by the
             // ingredient and the preparation.
             sheet->setFields({QStringLiteral("mug"), QStringLiteral("mugs"), QStringLiteral("flaked almonds"),
                               QStringLiteral("toasted")});
             sheet->measureWasntFound = sheet->ingredientWasntFound = sheet->prepWasntFound = true;
             shown(sheet);
             // Called directly, after the three flags are set, so the marking does not wait for
             // the window system to activate the sheet.
             sheet->Event_Activate();
             return sheet;
         }},
        {QStringLiteral("confirm-delete"), [] { return shown(new confirmDelete(mainWindow())); }},
        {QStringLiteral("delete-ingredient"),
         [] { return removalSheet<ConfirmDeleteIngrWindow, IngredientsWindow>(QStringLiteral("all-purpose flour")); }},
        {QStringLiteral("delete-measurement"),
         [] { return removalSheet<ConfirmDeleteMeasureWindow, MeasurementsWindow>(QStringLiteral("tablespoon")); }},
        {QStringLiteral("delete-preparation"),
         [] { return removalSheet<ConfirmDeletePrepWindow, PreparationsWindow>(QStringLiteral("finely chopped")); }},
        {QStringLiteral("preparation-change"),
         []() -> QWidget * {
             // Calling editor() for the parent opens an editor as a side effect; the other entries
             // that pass editor() do the same. With no recipe in the book the parent is null.
             auto *question = new confirmPrepMethodChange(editor());
             question->proposedIngredient()->setText(QStringLiteral("onion"));
             question->proposedPrepMethod()->setText(QStringLiteral("finely chopped"));
             return shown(question);
         }},
        {QStringLiteral("label"), [] { return shown(labelWindow::instance(editor())); }},
        {QStringLiteral("ingredient-notes"), [] { return shown(noteEditor::sharedInstance(editor())); }},
        {QStringLiteral("recipe-select"), [] { return shown(recipeSelectWind::instance(editor())); }},
        {QStringLiteral("menus"),
         []() -> QWidget * {
             // A few menus, the first one chosen: a recipe of the book beside one it lacks.
             if (globals::theMenus && globals::theMenus->count() == 0) {
                 // The menus are added only when there are none, so opening the window again does
                 // not double them and menus already present are left alone. The object add()
                 // returns is the menu in the list, so recipes added to it afterwards still reach
                 // the list.
                 auto week = globals::theMenus->add(QStringLiteral("Weekday Dinners"));
                 week->add(QStringLiteral("Lemon Tart"));
                 week->add(QStringLiteral("Roast Chicken with Winter Vegetables"));
                 globals::theMenus->add(QStringLiteral("Sunday Lunch"))->add(QStringLiteral("Lemon Tart"));
                 // This menu is left without recipes, so the planner also has an empty one to
                 // list.
                 globals::theMenus->add(QStringLiteral("Party Buffet"));
             }
             menuWindow *planner = menuWindow::sharedInstance();
             planner->menuList()->selectOnlyRow(0);
             return planner;
         }},
        {QStringLiteral("courses"), [] { return shown(courseWindow::instance(mainWindow())); }},
        {QStringLiteral("picture-size"), [] { return shown(new pictureSizeWindow(editor())); }},
        {QStringLiteral("photo"),
         [] {
             pictureWindow *photo = pictureWindow::instance();
             // The splash picture stands in for a recipe's photo, so the window has something to
             // show whether or not the book holds pictures.
             photo->itsPicture = PictureResources::SplashScreen();
             return shown(photo);
         }},
        {QStringLiteral("ingredient-reference"),
         []() -> QWidget * {
             // The question and its button captions are written out here, so no export has to be
             // started to see the sheet.
             auto *question = new confirmReference;
             question->confirmText()->setText(
                 QStringLiteral("The recipe 'Lemon Tart' includes the recipe 'Sweet Pastry & Glaze' as an "
                                "ingredient. Do you want to export that recipe also?"));
             question->actionButton()->setText(QStringLiteral("Export"));
             question->cancelButton()->setText(QStringLiteral("Don't Export"));
             return shown(question);
         }},
        {QStringLiteral("find"),
         []() -> QWidget * {
             ApplicationCommands::_EditFind_Action(); // as Edit > Find opens it
             // The command hands back no window, so it is looked up in the registry. If none is
             // found, the search text is skipped and the entry answers null.
             auto *find = WindowRegistry::instance().instanceOf<findWindow>();
             if (find)
                 find->searchField()->setText(QStringLiteral("lemon crust"));
             return find;
         }},
        {QStringLiteral("search-results"),
         []() -> QWidget * {
             // As the Find dialog's Find lists every match.
             globals::searchString = QStringLiteral("e");
             // findAgain() takes no arguments, so the search is described by these globals, which
             // must be set before it and keep their values afterwards. Slots count from 0, so -1
             // lies before the first recipe.
             globals::searchAllAtOnce = true;
             globals::lastSearchedRecipe = -1;
             SearchCommands::findAgain();
             return WindowRegistry::instance().instanceOf<searchResultsWindow>();
         }},
        {QStringLiteral("shopping-list"),
         [] {
             // This comes first because the list below names Sweet Pastry & Glaze, which the book
             // may lack until then.
             fillShoppingList();
             ShoppingListProduction::doCreateShoppingList(
                 {{QStringLiteral("Lemon Tart")}, {QStringLiteral("Sweet Pastry & Glaze")}});
             // The global is read only after the list has been produced, as that step is what
             // provides the window.
             return static_cast<QWidget *>(globals::theShoppingListWindow.data());
         }},
        // A list longer than any screen: the window fits its height to the screen.
        {QStringLiteral("shopping-list-long"),
         [] {
             fillShoppingList();
             QList<ShoppingListExtras::Item> extras = ShoppingListExtras::stored();
             // Adds 60 numbered items to the extras just stored, from "50 g" for batch 1 to "3000
             // g" for batch 60. Numbering keeps the lines distinct, so they are not the same item
             // repeated.
             for (int i = 1; i <= 60; ++i)
                 extras.append({QStringLiteral("%1 g").arg(i * 50), QStringLiteral("dried fruit, batch %1").arg(i)});
             // The extended list has to be stored before the shopping list is made, because
             // doCreateShoppingList() is handed only the recipe titles.
             ShoppingListExtras::store(extras);
             ShoppingListProduction::doCreateShoppingList(
                 {{QStringLiteral("Lemon Tart")}, {QStringLiteral("Sweet Pastry & Glaze")}});
             return static_cast<QWidget *>(globals::theShoppingListWindow.data());
         }},
        {QStringLiteral("extra-items"),
         [] {
             // The extras are stored before the window is first asked for, so there are items for
             // it to show.
             fillShoppingList();
             return shown(shoppingListAddWindow::sharedInstance());
         }},
        {QStringLiteral("import-assistant"), [] { return importAssistantWithText(false); }},
        // The assistant after its title button has opened a new recipe beside it.
        {QStringLiteral("import-editor"), [] { return importAssistantWithText(true); }},
        {QStringLiteral("about"),
         []() -> QWidget * {
             HelpCommands::_AppleAboutCardovelle_Action(); // as Help > About opens it
             return aboutWindow::sharedInstance();
         }},
        {QStringLiteral("preferences"), [] { return shown(PreferencesWindow::sharedInstance()); }},
        {QStringLiteral("conversion"), [] { return shown(unitsOfMeasureWindow::sharedInstance()); }},
        {QStringLiteral("splash"), [] { return shown(new SplashWindow); }},
        {QStringLiteral("progress"),
         [] {
             progressWindow *progress = progressWindow::sharedInstance();
             progress->setWindowTitle(QStringLiteral("Reading Recipe Book"));
             // A value part of the way along shows the bar neither empty nor full.
             progress->setProgress(40);
             return shown(progress);
         }},
        {QStringLiteral("cannot-open"), [] { return shown(new cantOpenFileWindow); }},
        {QStringLiteral("crash-report"),
         [] {
             crashWindow *report = crashWindow::sharedInstance();
             report->show();
             report->showReport();
             return report;
         }},
        {QStringLiteral("update-available"),
         [] {
             updateAvailableWindow *update = updateAvailableWindow::sharedInstance();
             // The version and its news are given here as fixed text, so no version check has to
             // be answered. VersionCheck only words them, which keeps the phrasing the same as the
             // program's.
             update->newVersion = QStringLiteral("1.9.0");
             update->versionField()->setText(VersionCheck::versionText(update->newVersion));
             update->whatsNewText = VersionCheck::whatsNewText(
                 update->newVersion,
                 QStringLiteral("Shopping lists sorted by aisle. Meal menus for a whole week, printed on one "
                                "page. Faster searching in books of 5000 recipes. Many small corrections."));
             return shown(update);
         }},
    };
    return list;
}

} // namespace

// Copies the support files, then the book, and last writes the preferences that name the book.
// Call it before the program starts: writeStartPreferences() replaces the global course list and
// then clears it, which would take the list away from a running program.
QString WindowGallery::prepareProgram(const TempSupportFolders &folders, bool windowBackdrop)
{
    // What the build puts beside the program: the starter dictionaries and the guide it
    // makes from its HTML.
    const QDir shipped(QStringLiteral(CV_PROGRAM_SUPPORT_DIR));
    for (const QString &file : shipped.entryList(QDir::Files)) {
        const QString target = QDir(folders.programSupport()).filePath(file);
        // QFile::copy() does not overwrite, so a file left from an earlier call is removed first.
        // The same holds for the book below.
        QFile::remove(target);
        QFile::copy(shipped.filePath(file), target);
    }
    const QString book = QDir(folders.documents()).filePath(QStringLiteral("Recipes.cvbook"));
    QFile::remove(book);
    QFile::copy(fixturePath(QStringLiteral("book/v14-every-feature.cvbook")), book);
    // QFile::copy() carries the permissions over as well, so a read-only fixture would give a book
    // the program could not save.
    QFile::setPermissions(book, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    // The far-off date keeps the next version check from falling due during a run, and false for
    // the shortcuts makes the main window open.
    writeStartPreferences(book, false, preferencesClass::checkDateText(QDate(2999, 1, 1)), windowBackdrop);
    return book;
}

// Reads the same table as open(), so each name listed here is one that open() knows.
QStringList WindowGallery::names()
{
    QStringList result;
    for (const auto &entry : openers())
        result << entry.first;
    return result;
}

// The name must match exactly, including case. A known name can also answer null, for instance
// when the book has no recipe to show.
QWidget *WindowGallery::open(const QString &name)
{
    for (const auto &entry : openers()) {
        if (entry.first == name) {
            // A guarded pointer, because the window may be deleted while events are processed
            // below; it then turns null, and the caller gets null instead of a dangling pointer.
            QPointer<QWidget> window = entry.second();
            if (window)
                WindowRegistry::instance().bringToFront(window);
            // Lets pending layout and paint events run, so the caller finds the window laid out
            // rather than only just created.
            QApplication::processEvents();
            return window;
        }
    }
    return nullptr;
}
