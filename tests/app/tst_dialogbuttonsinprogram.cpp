// Return in the program's dialogs as they are reached from the menus and buttons of the
// assembled program, by keys alone: Tab goes to each button in turn, and Return then
// presses the button that has the focus (the focus ring is where the key acts), as Space
// does; with the focus as the dialog opens, or in one of its fields, Return presses the
// default button. Where a press changes the book or a dictionary, the change is the one
// that button makes and no other.

#include "DialogKeys.h"
#include "MainListSelection.h"
#include "StartupTestSupport.h"

#include "commands/CommandRouter.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/menuClass.h"
#include "model/menuList.h"
#include "model/prepClass.h"
#include "windows/dictionaries/DictionaryListBox.h"
#include "windows/dictionaries/IngredientsWindow.h"
#include "windows/editor/EditorListBox.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/index/recipeIndexWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/main/recipesWindow.h"
#include "windows/menus/MenuPlannerList.h"
#include "windows/menus/menuWindow.h"

#include <QAbstractButton>
#include <QClipboard>
#include <QPlainTextEdit>
#include <QPointer>
#include <QDialog>
#include <QImage>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace globals;

// Both tests reach their dialogs through the openers() table. An opener brings the program to the
// right state, leaves an answer with f->prompts and only then triggers the dialog, because the
// trigger does not return before a modal dialog is answered. The answer is as a rule pressByKeys,
// which moves the focus, sends Return and notes what was clicked. The opener's text then tells
// what the press changed, and the test compares it with the row.
class tst_dialogbuttonsinprogram : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    // Filled by the clicked signals that pressByKeys connects. The tests look at the first entry,
    // the button that Return pressed.
    QStringList m_pressed;  // buttons pressed in the dialog, in order
    // Collected instead of checked on the spot: pressByKeys returns a dialog result, and QVERIFY
    // can only be used in a function returning void. The test checks the list once the opener is
    // back.
    QStringList m_problems; // what went wrong inside a dialog's modal run
    QString m_dialogTitle;
    // What a test does while the dialog is up and active, before its button is pressed.
    std::function<void(QDialog *)> m_whileUp;

    static recipesWindow *mainWindow() { return WindowRegistry::instance().instanceOf<recipesWindow>(); }
    static void dispatch(const char *item) { CommandRouter::instance().dispatch(QString::fromLatin1(item)); }

    // Null when the front window is no recipe editor.
    static oneRecipeWindow *frontEditor()
    {
        return qobject_cast<oneRecipeWindow *>(WindowRegistry::instance().frontWindow());
    }

    // Types an ingredient line into a new recipe's editor and presses Return in it.
    static oneRecipeWindow *enterLine(const QString &ingredient)
    {
        // Answers null when no editor came up or it never got active. Return in the entry can open
        // a dialog before this method comes back, so a caller must have its answer waiting
        // beforehand.
        dispatch("RecipesNewRecipe");
        oneRecipeWindow *editor = frontEditor();
        if (!editor || !QTest::qWaitForWindowActive(editor))
            return nullptr;
        // The keys go to the widget itself, but the focus must be there too for the entry to
        // behave as it does for a cook who clicked it.
        editor->ingredientEntry()->setFocus(Qt::MouseFocusReason);
        typeKeys(editor->ingredientEntry(), ingredient);
        QTest::keyClick(editor->ingredientEntry(), Qt::Key_Return);
        return editor;
    }

    static qint64 menuRecipeCount(const QString &menu)
    {
        const auto found = theMenus->getMenu(menu);
        // -1 tells a menu that does not exist from an empty one, which gives 0.
        return found ? qint64(found->titles().size()) : -1;
    }

    // In the dialog that has just opened: Tab until `button` has the focus (none: the
    // focus stays where the dialog put it), then Return.
    int pressByKeys(QDialog *dialog, const QString &button)
    {
        // Noted now, since the dialog may be gone when the test wants to compare its title.
        m_dialogTitle = dialog->windowTitle();
        if (!showActive(dialog))
            m_problems << dialog->windowTitle() + QStringLiteral(" never active");
        // Runs before the clicked signals are connected, so clicks made by the hook do not get
        // into m_pressed.
        if (m_whileUp)
            m_whileUp(dialog);
        // The dialog is the context object, so the connections end with it. All its buttons are
        // watched, not just the wanted one, so a wrong button pressed by Return shows up under its
        // own name.
        for (QAbstractButton *b : dialog->findChildren<QAbstractButton *>())
            connect(b, &QAbstractButton::clicked, dialog, [this, b] { m_pressed << b->objectName(); });
        // An empty name skips the tabbing, which is how the "as it opens" rows test the default
        // button.
        if (!button.isEmpty()) {
            auto *target = dialog->findChild<QAbstractButton *>(button);
            if (!target)
                m_problems << QStringLiteral("no button ") + button;
            if (!tabTo(target))
                m_problems << QStringLiteral("Tab never reached ") + button;
        }
        QWidget *keys = QApplication::focusWidget();
        // Return goes to whatever has the focus, so the focus must be inside this dialog.
        // Otherwise the key would act on another window; the problem is noted with the widget and
        // window found, and the dialog counts as rejected.
        if (!keys || keys->window() != dialog) {
            m_problems << QStringLiteral("the keys are not in ") + dialog->windowTitle() + QStringLiteral(" but ")
                    + (keys ? nameOf(keys) + QStringLiteral(" of ") + keys->window()->windowTitle() : QStringLiteral("nowhere"))
                    + (QApplication::activeWindow() ? QStringLiteral(", active: ") + QApplication::activeWindow()->windowTitle() : QString());
            return QDialog::Rejected;
        }
        QTest::keyClick(keys, Qt::Key_Return);
        // The result is read right after the key. When the button leaves the dialog open, as "+"
        // in Meal Courses does, this is not yet a final answer.
        return dialog->result();
    }

    // The next dialog is answered by pressing `button` by keys.
    void answerByKeys(const QString &button)
    {
        // The name is captured by value, because the answer runs later, when the dialog opens.
        f->prompts->answerDialog([this, button](QDialog *d) { return pressByKeys(d, button); });
    }

    // The dialogs and how the program reaches each; each returns what the press changed.
    using Opener = std::function<QString(tst_dialogbuttonsinprogram *, const QString &button)>;

    static QMap<QString, Opener> &openers()
    {
        // Built once and kept for the whole run, so an entry may not hold on to a fixture; each
        // works on the test object it is given. The keys are the names that the rows use in their
        // "dialog" column.
        static QMap<QString, Opener> table{
            {QStringLiteral("Confirm Delete"),
             [](tst_dialogbuttonsinprogram *t, const QString &button) {
                 dispatch("RecipesRecipeIndex");
                 auto *index = WindowRegistry::instance().instanceOf<recipeIndexWindow>();
                 if (!index || !QTest::qWaitForWindowActive(index))
                     return QStringLiteral("no index");
                 // The delete command needs a selected recipe; the first row of the index serves.
                 index->recipesField()->selectOnlyRow(0);
                 const qsizetype before = t->f->bookTitles().size();
                 t->answerByKeys(button);
                 dispatch("RecipesDeleteRecipe");
                 // Judged by the number of titles in the book, so "deleted" means the book really
                 // lost a recipe.
                 return t->f->bookTitles().size() < before ? QStringLiteral("deleted") : QStringLiteral("kept");
             }},
            {QStringLiteral("Delete Ingredient"),
             [](tst_dialogbuttonsinprogram *t, const QString &button) {
                 dispatch("DictionariesIngredientsDictionary");
                 auto *window = WindowRegistry::instance().instanceOf<IngredientsWindow>();
                 if (!window || !QTest::qWaitForWindowActive(window))
                     return QStringLiteral("no dictionary");
                 const QString name = QStringLiteral("ginger");
                 DictionaryListBox *list = window->mainList();
                 // The row is -1 when the dictionary has no such entry. The check of selectedRow
                 // below then ends the run with "no ginger" instead of deleting something else.
                 const int at = int(list->columnTexts(0).indexOf(name));
                 if (at >= 0)
                     list->selectRow(at);
                 if (list->selectedRow() < 0)
                     return QStringLiteral("no ") + name;
                 t->answerByKeys(button);
                 // The click comes back only after the dialog has been answered, so the dictionary
                 // can be asked straight away.
                 window->removeEntryButton()->click();
                 return theIngredients->contains(name) >= 0 ? QStringLiteral("kept") : QStringLiteral("deleted");
             }},
            {QStringLiteral("Confirm Additions"),
             [](tst_dialogbuttonsinprogram *t, const QString &button) {
                 const QString name = QStringLiteral("blue ginger root");
                 // Has to come before enterLine, since the Return typed there is what opens the
                 // dialog.
                 t->answerByKeys(button);
                 oneRecipeWindow *editor = enterLine(name);
                 if (!editor)
                     return QStringLiteral("no editor");
                 // Looks at both places a press can change, the recipe and the dictionary. Add
                 // gives "1 line, added" and Don't Add gives "0 line, not added".
                 return QStringLiteral("%1 line, %2").arg(editor->localRecipe->getNumIngredients())
                     .arg(theIngredients->contains(name) >= 0 ? QStringLiteral("added") : QStringLiteral("not added"));
             }},
            {QStringLiteral("Confirm Preparation Method Change"),
             [](tst_dialogbuttonsinprogram *t, const QString &button) {
                 t->answerByKeys(button);
                 // Left whole, "carrots diced" is no ingredient yet: declined too.
                 if (button == QLatin1String("dontChangeButton"))
                     t->f->prompts->answerDialog([](QDialog *d) {
                         // Clicked directly instead of through pressByKeys, so m_pressed holds
                         // only the button of the dialog under test.
                         d->findChild<QAbstractButton *>(QStringLiteral("dontAddButton"))->click();
                         return d->result();
                     });
                 oneRecipeWindow *editor = enterLine(QStringLiteral("carrots diced"));
                 // A missing editor must be sorted out before localRecipe is read.
                 if (!editor)
                     return QStringLiteral("no editor");
                 // Not split, the line still waits in the entry for its additions.
                 if (editor->localRecipe->getNumIngredients() == 0)
                     return QStringLiteral("unchanged: ") + editor->ingredientEntry()->text();
                 const auto line = editor->localRecipe->getIngredient(0);
                 // The line stores references, which are looked up in the two dictionaries.
                 // "carrots diced" split in two reads "changed: carrots, diced".
                 return QStringLiteral("changed: %1, %2")
                     .arg(theIngredients->getIngredient(line->getName()), thePreparations->getPrep(line->getPrep()));
             }},
            {QStringLiteral("Select a Recipe"),
             [](tst_dialogbuttonsinprogram *t, const QString &button) {
                 // Gives the planner a menu to select and to add the recipe to; menuRecipeCount
                 // asks for it by the same name.
                 theMenus->add(QStringLiteral("Lunches"));
                 dispatch("RecipesManageMenus");
                 auto *planner = WindowRegistry::instance().instanceOf<menuWindow>();
                 if (!planner || !QTest::qWaitForWindowActive(planner))
                     return QStringLiteral("no menus window");
                 planner->menuList()->selectOnlyRow(0);
                 t->f->prompts->answerDialog([t, button](QDialog *d) {
                     // A recipe chosen with the keys, as a cook would before the buttons.
                     auto *list = d->findChild<RecipeListBox *>();
                     // Without a selected recipe the Add button would have nothing to put into the
                     // menu.
                     if (list)
                         list->selectOnlyRow(0);
                     return t->pressByKeys(d, button);
                 });
                 planner->addRecipeButton()->click();
                 // 1 after Add and 0 after Cancel.
                 return QStringLiteral("%1 recipe(s)").arg(menuRecipeCount(QStringLiteral("Lunches")));
             }},
            {QStringLiteral("Meal Courses"),
             [](tst_dialogbuttonsinprogram *t, const QString &button) {
                 // The result is a difference, so it does not depend on how many courses the
                 // program starts with.
                 const qint64 before = theCourses->numCourses();
                 t->f->prompts->answerDialog([t, button](QDialog *d) {
                     // Taken before Done is clicked below, so the opener hands back the result as
                     // it stood after the tested key.
                     const int result = t->pressByKeys(d, button);
                     // "+" leaves the window open on the new course's name, typed and kept.
                     if (d->isVisible()) {
                         // After "+" the focus is in the new row's editor. The name must be typed
                         // and confirmed there, as a row left without one adds no course.
                         if (auto *cell = qobject_cast<QLineEdit *>(QApplication::focusWidget())) {
                             typeKeys(cell, QStringLiteral("Picnic"));
                             QTest::keyClick(cell, Qt::Key_Return);
                         }
                         // Ends the modal run; with the window left open, the click on the Courses
                         // button below would not return.
                         d->findChild<QAbstractButton *>(QStringLiteral("courseDoneButton"))->click();
                     }
                     return result;
                 });
                 mainWindow()->coursesButton()->click();
                 return QStringLiteral("%1 course(s) added").arg(theCourses->numCourses() - before);
             }},
            {QStringLiteral("Ingredient Notes"),
             [](tst_dialogbuttonsinprogram *t, const QString &button) {
                 oneRecipeWindow *editor = editFromMainList(QStringLiteral("Apple Pie"));
                 if (!editor)
                     return QStringLiteral("no editor");
                 // The notes command works on the selected ingredient, here the first line of the
                 // recipe.
                 editor->ingredientBox()->selectRow(0);
                 t->answerByKeys(button);
                 dispatch("RecipesEditIngredientNotes");
                 // Empty because these rows give no effect to compare; only the pressed button
                 // counts.
                 return QString();
             }},
            {QStringLiteral("Add Divider Label"),
             [](tst_dialogbuttonsinprogram *t, const QString &button) {
                 oneRecipeWindow *editor = editFromMainList(QStringLiteral("Apple Pie"));
                 if (!editor)
                     return QStringLiteral("no editor");
                 const qint64 before = editor->localRecipe->getNumIngredients();
                 t->f->prompts->answerDialog([t, button](QDialog *d) {
                     // Typed before the focus moves to a button, so that Add has a label to add
                     // and Cancel has one to throw away.
                     if (auto *entry = d->findChild<QLineEdit *>())
                         typeKeys(entry, QStringLiteral("For the crust"));
                     return t->pressByKeys(d, button);
                 });
                 editor->dividerLabelButton()->click();
                 // A divider label is a line of the recipe like an ingredient, so the line count
                 // grows by 1 when it is added.
                 return QStringLiteral("%1 label(s)").arg(editor->localRecipe->getNumIngredients() - before);
             }},
            {QStringLiteral("Photo Size"),
             [](tst_dialogbuttonsinprogram *t, const QString &button) {
                 oneRecipeWindow *editor = editFromMainList(QStringLiteral("Apple Pie"));
                 if (!editor)
                     return QStringLiteral("no editor");
                 // Large enough for the program to ask about its size; a smaller picture might be
                 // taken without the dialog this entry is after.
                 QImage large(2400, 1800, QImage::Format_RGB32);
                 large.fill(Qt::darkGreen);
                 const QString path = QDir(t->f->folders.documents()).filePath(QStringLiteral("large.jpg"));
                 large.save(path, "JPEG");
                 // Adding a photo asks for the file first and for the size afterwards, so both
                 // answers have to be ready before the command is dispatched.
                 t->f->prompts->answerOpenFile(path);
                 t->answerByKeys(button);
                 dispatch("RecipesAddaPhoto");
                 return QString();
             }},
            {QStringLiteral("Preferences"),
             [](tst_dialogbuttonsinprogram *t, const QString &button) {
                 // Preferences does not hold up the dispatch: the call comes back with the window
                 // open, so the keys are pressed here directly and no answer is left with
                 // f->prompts.
                 dispatch("EditPreferences");
                 auto *prefs = qobject_cast<QDialog *>(WindowRegistry::instance().frontWindow());
                 if (!prefs)
                     return QStringLiteral("no preferences");
                 t->pressByKeys(prefs, button);
                 // Read from the window itself, as both Cancel and OK must close it.
                 return prefs->isVisible() ? QStringLiteral("open") : QStringLiteral("closed");
             }},
        };
        return table;
    }

private slots:
    void init()
    {
        // Each row starts on a fresh fixture with the sample book, so a recipe deleted or a course
        // added in one row cannot be felt in the next.
        f = std::make_unique<StartupFixture>();
        QVERIFY(!f->openSampleBookOnShippedDictionaries().isEmpty());
        QVERIFY(mainWindow() && mainWindow()->isVisible());
        // The test object itself serves all rows, so what the last row recorded has to go.
        m_pressed.clear();
        m_problems.clear();
        m_dialogTitle.clear();
        // The hook of aModalDialogKeepsEveryKey refers to that function's local variables, which
        // are gone by now; running it in a later test would touch dead memory.
        m_whileUp = nullptr;
    }

    void cleanup() { f.reset(); }

    void returnPressesTheFocusedButton_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("title");
        QTest::addColumn<QString>("focused"); // empty: Return with the focus as the dialog opens
        QTest::addColumn<QString>("pressed");
        QTest::addColumn<QString>("effect");  // empty: not looked at

        // Takes the columns in the order declared above. Without an effect the row checks only the
        // dialog and the button.
        const auto row = [](const char *name, const QString &dialog, const QString &title, const QString &focused,
                            const QString &pressed, const QString &effect = {}) {
            QTest::newRow(name) << dialog << title << focused << pressed << effect;
        };
        const QString del = QStringLiteral("Confirm Delete");
        // The default button here is the harmless one: Return pressed without thinking keeps the
        // recipe.
        row("Confirm Delete, as it opens", del, del, {}, "dontDeleteButton", "kept");
        row("Confirm Delete, Don't Delete", del, del, "dontDeleteButton", "dontDeleteButton", "kept");
        row("Confirm Delete, Delete", del, del, "deleteButton", "deleteButton", "deleted");

        const QString ingr = QStringLiteral("Delete Ingredient");
        // As with recipes, Return at once keeps the ingredient.
        row("Delete Ingredient, as it opens", ingr, ingr, {}, "dontDeleteIngrButton", "kept");
        row("Delete Ingredient, Don't Delete", ingr, ingr, "dontDeleteIngrButton", "dontDeleteIngrButton", "kept");
        row("Delete Ingredient, Delete", ingr, ingr, "deleteIngrButton", "deleteIngrButton", "deleted");

        const QString add = QStringLiteral("Confirm Additions");
        row("Confirm Additions, in its field", add, add, {}, "addButton", "1 line, added");
        row("Confirm Additions, Don't Add", add, add, "dontAddButton", "dontAddButton", "0 line, not added");
        row("Confirm Additions, Add", add, add, "addButton", "addButton", "1 line, added");

        const QString prep = QStringLiteral("Confirm Preparation Method Change");
        // Here the default makes the change, so Return at once splits the line into ingredient and
        // preparation.
        row("Preparation Change, as it opens", prep, prep, {}, "changeButton", "changed: carrots, diced");
        row("Preparation Change, Don't Change", prep, prep, "dontChangeButton", "dontChangeButton",
            "unchanged: carrots diced");
        row("Preparation Change, Change", prep, prep, "changeButton", "changeButton", "changed: carrots, diced");

        const QString select = QStringLiteral("Select a Recipe");
        row("Select a Recipe, as it opens", select, select, {}, "selectAddButton", "1 recipe(s)");
        row("Select a Recipe, Cancel", select, select, "selectCancelButton", "selectCancelButton", "0 recipe(s)");
        row("Select a Recipe, Add", select, select, "selectAddButton", "selectAddButton", "1 recipe(s)");

        const QString courses = QStringLiteral("Meal Courses");
        row("Meal Courses, as it opens", courses, courses, {}, "courseDoneButton", "0 course(s) added");
        // The only row whose button leaves the dialog open; the opener then names the course and
        // clicks Done.
        row("Meal Courses, +", courses, courses, "addCourseButton", "addCourseButton", "1 course(s) added");
        row("Meal Courses, Done", courses, courses, "courseDoneButton", "courseDoneButton", "0 course(s) added");

        const QString notes = QStringLiteral("Ingredient Notes");
        row("Ingredient Notes, Cancel", notes, notes, "CancelButton", "CancelButton");
        row("Ingredient Notes, OK", notes, notes, "OKbutton", "OKbutton");

        const QString label = QStringLiteral("Add Divider Label");
        row("Divider Label, in its field", label, label, {}, "labelAddButton", "1 label(s)");
        row("Divider Label, Cancel", label, label, "labelCancelButton", "labelCancelButton", "0 label(s)");
        row("Divider Label, Add", label, label, "labelAddButton", "labelAddButton", "1 label(s)");

        const QString photo = QStringLiteral("Photo Size");
        // The empty title means that it is not compared, as in the Preferences rows below.
        row("Photo Size, as it opens", photo, {}, {}, "scaleButton");
        row("Photo Size, Don't Scale", photo, {}, "dontScaleButton", "dontScaleButton");
        row("Photo Size, Scale Photo", photo, {}, "scaleButton", "scaleButton");

        const QString prefs = QStringLiteral("Preferences");
        row("Preferences, Cancel", prefs, {}, "prefsCancelButton", "prefsCancelButton", "closed");
        row("Preferences, OK", prefs, {}, "prefsOKButton", "prefsOKButton", "closed");
    }

    void returnPressesTheFocusedButton()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, title);
        QFETCH(QString, focused);
        QFETCH(QString, pressed);
        QFETCH(QString, effect);
        // The row's name must be a key of the table: for an unknown one value() gives an empty
        // function, and calling that throws.
        const QString changed = openers().value(dialog)(this, focused);
        // Checked first, because a problem inside the dialog explains the mismatches that would
        // follow from it.
        QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(u'\n')));
        if (!title.isEmpty())
            QCOMPARE(m_dialogTitle, title);
        // value(0) gives an empty string when nothing was pressed, so the comparison fails cleanly
        // instead of reading past the list.
        QCOMPARE(m_pressed.value(0), pressed);
        if (!effect.isEmpty())
            QCOMPARE(changed, effect);
    }

    // A dialog run modally keeps every key to itself: the menus' shortcuts typed in it
    // reach no window behind it (no Find, no new editor, no window closed, no quit), and
    // its own fields still take their editing keys (Ctrl+A and Ctrl+C copy the field's
    // text). Once it is answered, the keys are back in the window it was opened from.
    void aModalDialogKeepsEveryKey_data()
    {
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<int>("key");
        QTest::addColumn<int>("modifiers");
        QTest::addColumn<bool>("copies"); // else: nothing changes

        const int ctrl = int(Qt::ControlModifier);
        const auto row = [&](const char *name, const char *dialog, const char *cancel, Qt::Key key, bool copies) {
            // The modifiers are the same in each row, Ctrl; QFETCH needs key and modifiers as the
            // plain int of their columns.
            QTest::newRow(name) << QString::fromLatin1(dialog) << QString::fromLatin1(cancel) << int(key) << ctrl
                                << copies;
        };
        row("Ingredient Notes, Ctrl+F", "Ingredient Notes", "CancelButton", Qt::Key_F, false);
        row("Ingredient Notes, Ctrl+N", "Ingredient Notes", "CancelButton", Qt::Key_N, false);
        row("Ingredient Notes, Ctrl+W", "Ingredient Notes", "CancelButton", Qt::Key_W, false);
        row("Ingredient Notes, Ctrl+Q", "Ingredient Notes", "CancelButton", Qt::Key_Q, false);
        row("Ingredient Notes, Ctrl+C copies", "Ingredient Notes", "CancelButton", Qt::Key_C, true);
        row("Divider Label, Ctrl+N", "Add Divider Label", "labelCancelButton", Qt::Key_N, false);
        row("Divider Label, Ctrl+C copies", "Add Divider Label", "labelCancelButton", Qt::Key_C, true);
        row("Confirm Delete, Ctrl+W", "Confirm Delete", "dontDeleteButton", Qt::Key_W, false);
        row("Confirm Delete, Ctrl+M", "Confirm Delete", "dontDeleteButton", Qt::Key_M, false);
        row("Preferences, Ctrl+F", "Preferences", "prefsCancelButton", Qt::Key_F, false);
        row("Preferences, Ctrl+Q", "Preferences", "prefsCancelButton", Qt::Key_Q, false);
    }

    void aModalDialogKeepsEveryKey()
    {
        QFETCH(QString, dialog);
        QFETCH(QString, cancel);
        QFETCH(int, key);
        QFETCH(int, modifiers);
        QFETCH(bool, copies);
        const QString typed = QStringLiteral("tart ones");
        // A known text to start from: it must still be there after the keys that are not meant to
        // copy.
        QApplication::clipboard()->setText(QStringLiteral("before"));
        QList<QWidget *> windowsBefore;
        QList<QWidget *> windowsWhileUp;
        QPointer<QWidget> cameFrom;
        const qsizetype recipes = f->bookTitles().size();
        // Runs inside the opener call below, while the dialog is up, so it may refer to the local
        // variables here.
        m_whileUp = [&](QDialog *d) {
            // Asked while the dialog is up, for the check at the end that the keys return to this
            // window. The QPointer turns null should that window be destroyed meanwhile.
            cameFrom = WindowRegistry::instance().keysCameFrom(d);
            windowsBefore = WindowRegistry::instance().openWindows();
            QWidget *keys = QApplication::focusWidget();
            if (!keys || keys->window() != d) {
                m_problems << QStringLiteral("the keys are not in the dialog");
                return;
            }
            // The field is emptied first, so the copied text is exactly what was typed. In Add
            // Divider Label the opener has already put "For the crust" there; without clearing,
            // the copy would hold both.
            if (copies) {
                if (auto *line = qobject_cast<QLineEdit *>(keys))
                    line->clear();
                else if (auto *area = qobject_cast<QPlainTextEdit *>(keys))
                    area->clear();
                QTest::keyClicks(keys, typed);
                // Selects the whole field; the row's own key, Ctrl+C, then copies it.
                QTest::keyClick(keys, Qt::Key_A, Qt::ControlModifier);
            }
            QTest::keyClick(keys, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
            // Gives a shortcut that slipped through the time to open or close a window before the
            // list is taken again.
            QCoreApplication::processEvents();
            windowsWhileUp = WindowRegistry::instance().openWindows();
            if (!d->isVisible())
                m_problems << QStringLiteral("the dialog went");
        };
        // The opener runs the hook first and then presses the cancel button by Tab and Return, so
        // the dialog must still be working after the shortcut.
        openers().value(dialog)(this, cancel);
        QVERIFY2(m_problems.isEmpty(), qPrintable(m_problems.join(u'\n')));
        QCOMPARE(m_pressed.value(0), cancel);
        // The same windows in the same order: none opened behind the dialog, none closed.
        QCOMPARE(windowsWhileUp, windowsBefore);
        // The fixture records exits, so a Ctrl+Q that got through would show here.
        QVERIFY(f->exits.isEmpty());
        QCOMPARE(f->bookTitles().size(), recipes);
        // For the copying rows "tart ones", which shows that the field still took its editing
        // keys.
        QCOMPARE(QApplication::clipboard()->text(), copies ? typed : QStringLiteral("before"));
        QVERIFY(cameFrom);
        // Retried, since the window system activates the window some time after the dialog has
        // closed.
        QTRY_COMPARE(QApplication::activeWindow(), cameFrom.data());
    }
};

CV_APP_TEST_MAIN(tst_dialogbuttonsinprogram)
#include "tst_dialogbuttonsinprogram.moc"
