// Text pasted or dropped into the recipe editor, the confirm-additions sheet, the
// dictionaries' cells and the ingredient notes comes from anywhere (a web page, a word
// processor, a terminal) and may hold control characters: a bell, an escape, a NUL. None
// of them reaches the recipe, the dictionaries or their files, whichever way the text
// comes in. A multi-line field keeps its line breaks (a word processor's vertical tab,
// form feed, NEL and line and paragraph separators among them) and tabs, a one-line
// field makes them blanks.

#include "DictionaryCells.h"
#include "FakeAlertSound.h"
#include "StartupTestSupport.h"
#include "WordProcessorLineBreaks.h"

#include "app/BookCommands.h"
#include "commands/CommandRouter.h"
#include "commands/RecipeCommands.h"
#include "commands/theMenuBar.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "platform/ClipboardService.h"
#include "windows/auxiliary/noteEditor.h"
#include "windows/dictionaries/DictionaryListBox.h"
#include "windows/dictionaries/IngredientsWindow.h"
#include "windows/dictionaries/confirmAdditions.h"
#include "model/ingredientClass.h"
#include "windows/editor/oneRecipeWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/search/findWindow.h"
#include "windows/search/searchResultsWindow.h"
#include "model/menuList.h"
#include "windows/dictionaries/DictionaryWindow.h"
#include "windows/editor/EditorListBox.h"
#include "windows/importer/importAssistant.h"
#include "windows/main/recipesWindow.h"
#include "windows/menus/MenuPlannerList.h"
#include "windows/menus/courseWindow.h"
#include "windows/menus/menuWindow.h"
#include "windows/shopping/shoppingListAddWindow.h"

#include <QAction>
#include <QCheckBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>

using namespace globals;

namespace {

// BEL, ESC and NUL around words, a line break, a tab, DEL and a C1 control.
constexpr char kDirtyBytes[] = "Aunt\x07 May\x1B\r\nsecond\tline\x00\x7F";
const QString kDirty = QString::fromLatin1(kDirtyBytes, sizeof(kDirtyBytes) - 1) + QChar(0x9B) + QStringLiteral("!");

const char *const kRoutes[] = {"Ctrl+V", "Shift+Insert", "Edit > Paste", "context menu", "drop"};
// A sheet or dialog holds the editor and its menus while it is open: its fields take a
// paste by their keys, their context menu and a drop.
const char *const kDialogRoutes[] = {"Ctrl+V", "Shift+Insert", "context menu", "drop"};

} // namespace

class tst_pastedtext : public QObject
{
    Q_OBJECT

    std::unique_ptr<StartupFixture> f;
    QString m_book;

    oneRecipeWindow *newEditor()
    {
        CommandRouter::instance().dispatch(QStringLiteral("RecipesNewRecipe"));
        auto *editor = qobject_cast<oneRecipeWindow *>(WindowRegistry::instance().frontWindow());
        if (editor && !QTest::qWaitForWindowActive(editor))
            return nullptr;
        return editor;
    }

    static QString textOf(QWidget *field)
    {
        if (auto *line = qobject_cast<QLineEdit *>(field))
            return line->text();
        return qobject_cast<QPlainTextEdit *>(field)->toPlainText();
    }

    // Where a drop or a mouse paste lands in the field: its own surface, or a text
    // area's viewport.
    static QWidget *surfaceOf(QWidget *field)
    {
        if (auto *area = qobject_cast<QPlainTextEdit *>(field))
            return area->viewport();
        return field;
    }

    static void pasteBy(const QString &route, QWidget *field, const QString &text)
    {
        field->setFocus(Qt::MouseFocusReason);
        if (route == QLatin1String("drop")) {
            QMimeData data;
            data.setText(text);
            QWidget *surface = surfaceOf(field);
            const QPoint at(surface->width() - 4, 4);
            QDragEnterEvent enter(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(surface, &enter);
            QDropEvent dropped(at, Qt::CopyAction, &data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(surface, &dropped);
            return;
        }
        ClipboardService::instance()->setText(text);
        if (route == QLatin1String("Ctrl+V")) {
            QTest::keyClick(field, Qt::Key_V, Qt::ControlModifier);
        } else if (route == QLatin1String("Shift+Insert")) {
            QTest::keyClick(field, Qt::Key_Insert, Qt::ShiftModifier);
        } else if (route == QLatin1String("Edit > Paste")) {
            CommandRouter::instance().updateMenus();
            QAction *paste = theMenuBar::instance().item(QStringLiteral("EditPaste"));
            QVERIFY(paste && paste->isEnabled());
            paste->trigger();
        } else {
            QWidget *surface = surfaceOf(field);
            QContextMenuEvent click(QContextMenuEvent::Mouse, QPoint(5, 5), surface->mapToGlobal(QPoint(5, 5)));
            QApplication::sendEvent(surface, &click);
            auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
            QVERIFY(menu);
            QAction *item = nullptr;
            for (QAction *action : menu->actions())
                if (action->text().startsWith(QStringLiteral("&Paste")))
                    item = action;
            QVERIFY(item);
            item->trigger();
            menu->close();
        }
    }

    // The Find dialog, opened by its menu item, active and with its search field empty;
    // null where it did not come up so.
    static findWindow *openFindWithAnEmptyField()
    {
        if (CommandRouter::instance().dispatch(QStringLiteral("EditFind")) == CommandRouter::Route::None)
            return nullptr;
        auto *dialog = WindowRegistry::instance().instanceOf<findWindow>();
        if (!dialog || !QTest::qWaitForWindowActive(dialog))
            return nullptr;
        dialog->searchField()->clear();
        return dialog;
    }

    // The cell of "baking soda" in the ingredient dictionary, opened by its menu item,
    // taken into editing and emptied; null where it could not be reached.
    static QLineEdit *emptiedBakingSodaCell()
    {
        if (CommandRouter::instance().dispatch(QStringLiteral("DictionariesIngredientsDictionary")) == CommandRouter::Route::None)
            return nullptr;
        auto *window = qobject_cast<IngredientsWindow *>(WindowRegistry::instance().frontWindow());
        if (!window || !QTest::qWaitForWindowActive(window))
            return nullptr;
        DictionaryListBox *list = window->ingredientListBox();
        const int row = int(list->columnTexts(0).indexOf(QStringLiteral("baking soda")));
        if (row < 0)
            return nullptr;
        list->editCell(row, 0);
        QLineEdit *cell = cellEditor(list);
        if (cell)
            cell->clear();
        return cell;
    }

    // Answers the next Ingredient Notes dialog: once it is up, active and its field
    // empty, `act` does what the test does in it and answers how the dialog ends.
    void answerTheNotesDialog(const std::function<int(noteEditor *)> &act)
    {
        f->answerShown<noteEditor>([act](noteEditor *notes) {
            notes->noteField()->clear();
            return act(notes);
        });
    }

private slots:
    void init()
    {
        f = std::make_unique<StartupFixture>();
        // With the dictionaries the program ships.
        m_book = f->openSampleBookOnShippedDictionaries();
        QVERIFY(!m_book.isEmpty());
        QVERIFY(theIngredients->find(QStringLiteral("baking soda")) >= 0);
    }
    void cleanup() { f.reset(); }

    // Text with control characters, pasted every way into every field of the editor: none
    // of them comes in, and a multi-line field keeps the line break and the tab. A word
    // processor's line break between "Line one" and "Line two" makes two lines in a
    // multi-line field and two words in a one-line field, as CR LF does.
    void noControlCharacterComesIn_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("expected");
        const QString oneLine = QStringLiteral("Aunt May second line!");
        const QString lines = QStringLiteral("Aunt May\r\nsecond\tline!");
        const QList<QPair<const char *, QString>> fields = {
            {"titleField", oneLine},      {"sourceEntry", oneLine},    {"cookTimeEntry", oneLine},
            {"ingredientEntry", oneLine}, {"servingSizeEntry", oneLine}, {"notesEntry", lines},
            {"instructionField", lines},  {"otherEntry", lines},
        };
        for (const char *route : kRoutes)
            for (const auto &[field, expected] : fields)
                QTest::addRow("%s: %s", field, route) << QString::fromLatin1(field) << QString::fromLatin1(route)
                                                      << kDirty << expected;
        for (const auto &[name, lineBreak] : kWordProcessorLineBreaks)
            for (const char *route : {"Ctrl+V", "drop"}) {
                const QString pasted = QStringLiteral("Line one") + lineBreak + QStringLiteral("Line two");
                QTest::addRow("instructions, %s, %s", name, route)
                    << "instructionField" << route << pasted << "Line one\nLine two";
                QTest::addRow("title, %s, %s", name, route) << "titleField" << route << pasted << "Line one Line two";
            }
    }

    void noControlCharacterComesIn()
    {
        QFETCH(QString, field);
        QFETCH(QString, route);
        QFETCH(QString, pasted);
        QFETCH(QString, expected);
        oneRecipeWindow *editor = newEditor();
        QVERIFY(editor);
        auto *widget = editor->findChild<QWidget *>(field);
        QVERIFY(widget);
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            line->clear();
        pasteBy(route, widget, pasted);
        // A text area holds its line end as one line feed.
        QString shown = textOf(widget);
        if (qobject_cast<QPlainTextEdit *>(widget))
            expected.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        QCOMPARE(shown, expected);
    }

    // The Find dialog's field takes a paste, whichever way, by the rule of a one-line
    // field: what the search looks for and what the results window's title says is
    // the text without its control characters, and the search finds the recipe.
    void findTakesAPasteByTheRule_data()
    {
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("pasted");
        QTest::addColumn<QString>("searched");
        const QString controls = QStringLiteral("\x07Gran") + QChar(0) + QStringLiteral("d\x1Bma\x7F");
        const QString lineAndTab = QStringLiteral("Apple") + QChar(0x85) + QStringLiteral("Pie\tGrandma");
        for (const char *route : kRoutes) {
            QTest::addRow("controls, %s", route) << route << controls << "Grandma";
            QTest::addRow("NEL and tab, %s", route) << route << lineAndTab << "Apple Pie Grandma";
        }
    }

    void findTakesAPasteByTheRule()
    {
        QFETCH(QString, route);
        QFETCH(QString, pasted);
        QFETCH(QString, searched);
        findWindow *dialog = openFindWithAnEmptyField();
        QVERIFY(dialog);
        pasteBy(route, dialog->searchField(), pasted);
        QCOMPARE(dialog->searchField()->text(), searched);
        if (searched.startsWith(QLatin1String("Apple")))
            dialog->searchField()->setText(QStringLiteral("Grandma")); // a title and a source are searched one by one
        dialog->findAllCheckBox()->setChecked(true);
        dialog->findButton()->click();
        auto *results = WindowRegistry::instance().instanceOf<searchResultsWindow>();
        QVERIFY(results);
        QCOMPARE(WindowRegistry::instance().logicalTitle(results), QStringLiteral("Search Results for 'Grandma'"));
        QCOMPARE(results->recipesField()->rowTexts(), QStringList{QStringLiteral("Apple PieGrandma")});
    }

    // A word processor's line break typed, key by key, into every kind of field: typed as
    // pasted, a line end in a multi-line field and a blank in a one-line one.
    void aTypedLineBreakIsTakenAsPasted_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QChar>("lineBreak");
        for (const auto &[name, lineBreak] : kWordProcessorLineBreaks)
            for (const char *field : {"titleField", "sourceEntry", "instructionField", "notesEntry", "ingredient notes",
                                      "Find", "dictionary cell"})
                QTest::addRow("%s, %s", field, name) << QString::fromLatin1(field) << lineBreak;
    }

    void aTypedLineBreakIsTakenAsPasted()
    {
        QFETCH(QString, field);
        QFETCH(QChar, lineBreak);
        const QString typed = QStringLiteral("Line one") + lineBreak + QStringLiteral("Line two");
        QString shown;
        bool multiLine = false;
        if (field == QLatin1String("ingredient notes")) {
            multiLine = true;
            answerTheNotesDialog([&](noteEditor *notes) {
                typeKeys(notes->noteField(), typed);
                shown = notes->noteField()->toPlainText();
                return int(QDialog::Rejected);
            });
            noteEditor::sharedInstance()->editIngredientNote(theIngredients->find(QStringLiteral("baking soda")));
        } else if (field == QLatin1String("Find")) {
            findWindow *dialog = openFindWithAnEmptyField();
            QVERIFY(dialog);
            typeKeys(dialog->searchField(), typed);
            shown = dialog->searchField()->text();
        } else if (field == QLatin1String("dictionary cell")) {
            QLineEdit *cell = emptiedBakingSodaCell();
            QVERIFY(cell);
            typeKeys(cell, typed);
            shown = cell->text();
        } else {
            oneRecipeWindow *editor = newEditor();
            QVERIFY(editor);
            auto *widget = editor->findChild<QWidget *>(field);
            QVERIFY(widget);
            widget->setFocus(Qt::OtherFocusReason);
            if (auto *line = qobject_cast<QLineEdit *>(widget))
                line->clear();
            multiLine = qobject_cast<QPlainTextEdit *>(widget) != nullptr;
            typeKeys(widget, typed);
            shown = textOf(widget);
        }
        QCOMPARE(shown, multiLine ? QStringLiteral("Line one\nLine two") : QStringLiteral("Line one Line two"));
    }

    // A megabyte pasted into the title or the source: the field keeps what it holds, and
    // the user is told how much of the text that is.
    void aTextTooLongForItsField_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("route");
        QTest::addColumn<QString>("before"); // the field's text, the paste goes at its end
        for (const char *field : {"titleField", "sourceEntry"})
            for (const char *route : {"Ctrl+V", "drop"}) {
                QTest::addRow("%s, %s", field, route) << field << route << QString();
                QTest::addRow("%s, %s, after a word", field, route) << field << route << QStringLiteral("Grandma ");
            }
    }

    void aTextTooLongForItsField()
    {
        QFETCH(QString, field);
        QFETCH(QString, route);
        QFETCH(QString, before);
        oneRecipeWindow *editor = newEditor();
        QVERIFY(editor);
        auto *line = editor->findChild<QLineEdit *>(field);
        QVERIFY(line);
        line->setText(before);
        line->end(false);
        const QString megabyte = QString(1 << 20, u'a');
        f->prompts->answerMessage(PromptButton::Action);
        pasteBy(route, line, megabyte);
        QCOMPARE(line->text().size(), qsizetype(32767));
        QVERIFY(line->text().startsWith(before + u'a'));
        const QLocale locale;
        QTRY_COMPARE(f->prompts->texts(), QStringList{QStringLiteral("Only the first %1 of the %2 characters of the text were kept.")
                                                          .arg(locale.toString(32767 - before.size()),
                                                               locale.toString(1 << 20))});
        QCOMPARE(f->prompts->lastPrompt().explanation,
                 QStringLiteral("A field of one line holds no more than %1 characters.").arg(locale.toString(32767)));
    }

    // A recipe of the book whose title and source are longer than their fields hold (a
    // book or an import may hold one): the editor says what it shows, all that a save
    // keeps.
    void aRecipeTooLongForTheEditor()
    {
        auto recipe = std::make_shared<recipeClass>();
        const QString title = QStringLiteral("Long ") + QString(40000, u't');
        recipe->set(title, QStringLiteral("Main Dish"), QString(), QString(), QStringLiteral("1 hour"), QString(),
                    QStringLiteral("4"), QString(50000, u's'), QString(), QStringLiteral("Cook."), 0);
        QVERIFY(theRecipes->addRecipe(recipe));
        f->prompts->answerMessage(PromptButton::Action);
        auto *editor = qobject_cast<oneRecipeWindow *>(RecipeCommands::openEditor(title));
        QVERIFY(editor);
        QCOMPARE(editor->titleField()->text(), title.left(32767));
        QCOMPARE(editor->cookTimeEntry()->text(), QStringLiteral("1 hour"));
        QTRY_COMPARE(f->prompts->texts(),
                     QStringList{QStringLiteral("Only the first %1 characters of this recipe's title and source are shown: "
                                                "a field of one line holds no more.")
                                     .arg(QLocale().toString(32767))});
    }

    // A paste of nothing but control characters changes nothing.
    void onlyControlCharactersPasteNothing()
    {
        oneRecipeWindow *editor = newEditor();
        QVERIFY(editor);
        editor->sourceEntry()->setText(QStringLiteral("Grandma"));
        editor->sourceEntry()->selectAll();
        pasteBy(QStringLiteral("Ctrl+V"), editor->sourceEntry(), QStringLiteral("\x07\x1B"));
        QCOMPARE(editor->sourceEntry()->text(), QStringLiteral("Grandma"));
    }

    // What the cook pasted reaches the book file without its control characters.
    void theBookFileHoldsNoneOfThem()
    {
        oneRecipeWindow *editor = newEditor();
        QVERIFY(editor);
        editor->titleField()->setText(QStringLiteral("Bell Soup"));
        pasteBy(QStringLiteral("Ctrl+V"), editor->sourceEntry(), kDirty);
        pasteBy(QStringLiteral("Ctrl+V"), editor->notesEntry(), kDirty);
        editor->doneButton()->click();
        const auto stored = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Bell Soup")));
        QVERIFY(stored);
        QCOMPARE(stored->getSource(), QStringLiteral("Aunt May second line!"));
        QVERIFY(stored->getNotes().startsWith(QStringLiteral("Aunt May")));
        CommandRouter::instance().dispatch(QStringLiteral("FileQuit"));
        QCOMPARE(f->exits, QList<int>{0});
        const QByteArray file = StartupFixture::contents(m_book);
        QVERIFY(file.contains("Bell Soup"));
        for (const char control : {'\x07', '\x0B', '\x0C', '\x7F'})
            QVERIFY2(!file.contains(control), qPrintable(QStringLiteral("0x%1").arg(int(control), 2, 16)));
        QVERIFY(!file.contains("\xC2\x9B"));
    }

    // The confirm-additions sheet that a new ingredient line raises: what is pasted into
    // its fields goes into the dictionaries without a control character, whichever way.
    void confirmAdditions_takesNoControlCharacter_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("route");
        for (const char *route : kDialogRoutes)
            for (const char *field : {"singularField", "pluralField", "ingredientField", "prepField"})
                QTest::addRow("%s: %s", field, route) << QString::fromLatin1(field) << QString::fromLatin1(route);
    }

    void confirmAdditions_takesNoControlCharacter()
    {
        QFETCH(QString, field);
        QFETCH(QString, route);
        oneRecipeWindow *editor = newEditor();
        QVERIFY(editor);
        const QString clean = QStringLiteral("Aunt May second line!");
        f->answerShown<confirmAdditions>([&](confirmAdditions *sheet) {
            auto *widget = sheet->findChild<QLineEdit *>(field);
            widget->clear();
            pasteBy(route, widget, kDirty);
            const QString shown = widget->text();
            sheet->addButton()->click();
            return shown == clean ? int(QDialog::Accepted) : int(QDialog::Rejected);
        });
        editor->amountEntry()->setText(QStringLiteral("2 dollops"));
        editor->ingredientEntry()->setText(QStringLiteral("quark"));
        editor->prepEntry()->setText(QStringLiteral("whipped"));
        editor->addIngredientButton()->click();
        QCOMPARE(f->prompts->texts(), QStringList{QStringLiteral("Confirm Additions")});
        QCOMPARE(editor->localRecipe->getNumIngredients(), qint64(1));
        const QStringList names{theIngredients->getIngredient(theIngredients->ingredientCount() - 1),
                                thePreparations->getPrep(thePreparations->preparationCount() - 1),
                                theMeasurements->getMeasure(theMeasurements->measurementCount() - 1, QStringLiteral("1")),
                                theMeasurements->getMeasure(theMeasurements->measurementCount() - 1, QStringLiteral("2"))};
        QVERIFY2(names.contains(clean), qPrintable(names.join(u'|')));
        for (const QString &name : names)
            for (const QChar c : name)
                QVERIFY2(c.unicode() >= 0x20 && (c.unicode() < 0x7F || c.unicode() > 0x9F), qPrintable(name));
    }

    // An ingredient's notes, which the ingredients file keeps: a paste keeps the lines
    // (a word processor's line break among them) and nothing else of the controls.
    void ingredientNotes_takeNoControlCharacter_data()
    {
        QTest::addColumn<QString>("route");
        for (const char *route : kDialogRoutes)
            QTest::newRow(route) << QString::fromLatin1(route);
    }

    void ingredientNotes_takeNoControlCharacter()
    {
        QFETCH(QString, route);
        const qint64 row = theIngredients->find(QStringLiteral("baking soda"));
        answerTheNotesDialog([&](noteEditor *notes) {
            pasteBy(route, notes->noteField(), kDirty + QChar(0x2028) + QStringLiteral("third"));
            notes->OKbutton()->click();
            return int(QDialog::Accepted);
        });
        noteEditor::sharedInstance()->editIngredientNote(row);
        QCOMPARE(noteEditor::notesForField(theIngredients->getNotes(row)),
                 QStringLiteral("Aunt May\nsecond line!\nthird"));
    }

    // A cell of the ingredients dictionary, renamed by a paste: the entry and the file
    // that keeps it hold no control character.
    void dictionaryCell_takesNoControlCharacter_data()
    {
        QTest::addColumn<QString>("route");
        for (const char *route : kRoutes)
            QTest::newRow(route) << QString::fromLatin1(route);
    }

    void dictionaryCell_takesNoControlCharacter()
    {
        QFETCH(QString, route);
        const qint64 entry = theIngredients->find(QStringLiteral("baking soda"));
        QLineEdit *cell = emptiedBakingSodaCell();
        QVERIFY(cell);
        pasteBy(route, cell, kDirty);
        QCOMPARE(cell->text(), QStringLiteral("Aunt May second line!"));
        QTest::keyClick(cell, Qt::Key_Return);
        QApplication::processEvents();
        QCOMPARE(theIngredients->getIngredient(entry), QStringLiteral("Aunt May second line!"));
        CommandRouter::instance().dispatch(QStringLiteral("FileQuit"));
        QCOMPARE(f->exits, QList<int>{0});
        const QByteArray file = StartupFixture::contents(f->prefsFile(QStringLiteral("Cardovelle Ingredients")));
        QVERIFY(file.contains("\nAunt May second line!"));
        for (const char control : {'\x07', '\x1B', '\0', '\x7F'})
            QVERIFY2(!file.contains(control), qPrintable(QStringLiteral("0x%1").arg(int(control), 2, 16)));
    }

    // --- Every field that takes text -------------------------------------------------------

    // Reaches the field of the program named `field` the way a cook reaches it, empty,
    // and runs `act` on it while it is there (a dialog's field while the dialog is up).
    // Answers what went wrong on the way, else nothing.
    QString withField(const QString &field, const std::function<void(QWidget *)> &act)
    {
        auto run = [&act](QWidget *w) {
            if (auto *line = qobject_cast<QLineEdit *>(w))
                line->clear();
            else if (auto *area = qobject_cast<QPlainTextEdit *>(w))
                area->clear();
            w->setFocus(Qt::MouseFocusReason);
            act(w);
        };
        // A dialog's field, reached inside its modal run; `open` brings the dialog up.
        auto inDialog = [&](const char *name, const std::function<void()> &open) {
            bool reached = false;
            f->prompts->answerDialog([&](QDialog *d) {
                d->show();
                if (!QTest::qWaitForWindowActive(d))
                    return int(QDialog::Rejected);
                auto *w = d->findChild<QWidget *>(QString::fromLatin1(name));
                if (!w)
                    return int(QDialog::Rejected);
                reached = true;
                run(w);
                return int(QDialog::Rejected);
            });
            open();
            return reached ? QString() : QStringLiteral("the dialog's field never came up");
        };
        // A cell of a list opened for editing by `open`, then cancelled.
        auto inCell = [&](QAbstractItemView *list, const std::function<void()> &open) {
            open();
            QLineEdit *cell = cellEditor(list);
            if (!cell)
                return QStringLiteral("no cell in edit");
            run(cell);
            QTest::keyClick(cell, Qt::Key_Escape);
            return QString();
        };
        auto front = [](const char *command) {
            CommandRouter::instance().dispatch(QString::fromLatin1(command));
            QWidget *w = WindowRegistry::instance().frontWindow();
            return w && QTest::qWaitForWindowActive(w) ? w : nullptr;
        };

        static const QStringList editorFields = {"titleField",  "cookTimeEntry",    "prepTimeEntry", "sourceEntry",
                                                 "amountEntry", "ingredientEntry",  "prepEntry",     "servingSizeEntry",
                                                 "notesEntry",  "instructionField", "otherEntry"};
        if (editorFields.contains(field)) {
            oneRecipeWindow *editor = newEditor();
            QWidget *w = editor ? editor->findChild<QWidget *>(field) : nullptr;
            if (!w)
                return QStringLiteral("no editor field");
            run(w);
        } else if (field == QLatin1String("main search") || field == QLatin1String("index search")) {
            QWidget *window = field.startsWith(QLatin1String("main"))
                ? WindowRegistry::instance().instanceOf<recipesWindow>()
                : front("RecipesRecipeIndex");
            auto *w = window ? window->findChild<QLineEdit *>(QStringLiteral("theSearchField")) : nullptr;
            if (!w)
                return QStringLiteral("no search field");
            run(w);
        } else if (field == QLatin1String("Find")) {
            findWindow *dialog = openFindWithAnEmptyField();
            if (!dialog)
                return QStringLiteral("no Find");
            run(dialog->searchField());
        } else if (field == QLatin1String("divider label")) {
            oneRecipeWindow *editor = newEditor();
            if (!editor)
                return QStringLiteral("no editor");
            return inDialog("labelEntry", [editor] { editor->dividerLabelButton()->click(); });
        } else if (field == QLatin1String("Confirm Additions")) {
            oneRecipeWindow *editor = newEditor();
            if (!editor)
                return QStringLiteral("no editor");
            return inDialog("ingredientField", [editor] {
                editor->ingredientEntry()->setText(QStringLiteral("blue ginger root"));
                editor->addIngredientButton()->click();
            });
        } else if (field == QLatin1String("ingredient notes")) {
            bool reached = false;
            answerTheNotesDialog([&](noteEditor *notes) {
                reached = true;
                run(notes->noteField());
                return int(QDialog::Rejected);
            });
            noteEditor::sharedInstance()->editIngredientNote(theIngredients->find(QStringLiteral("baking soda")));
            return reached ? QString() : QStringLiteral("no notes");
        } else if (field == QLatin1String("ingredient cell")) {
            QLineEdit *cell = emptiedBakingSodaCell();
            if (!cell)
                return QStringLiteral("no cell");
            run(cell);
            QTest::keyClick(cell, Qt::Key_Escape);
        } else if (field == QLatin1String("unit cell") || field == QLatin1String("preparation cell")) {
            const bool unit = field.startsWith(QLatin1String("unit"));
            auto *window = qobject_cast<DictionaryWindow *>(
                front(unit ? "DictionariesMeasurementsDictionary" : "DictionariesPreparationsDictionary"));
            if (!window)
                return QStringLiteral("no dictionary");
            const int row = int(window->mainList()->columnTexts(0).indexOf(unit ? "cup" : "chopped"));
            return inCell(window->mainList(), [window, row] { window->mainList()->editCell(row, 0); });
        } else if (field == QLatin1String("alternate cell")) {
            auto *window = qobject_cast<DictionaryWindow *>(front("DictionariesIngredientsDictionary"));
            if (!window)
                return QStringLiteral("no dictionary");
            window->mainList()->selectRow(int(window->mainList()->columnTexts(0).indexOf("baking soda")));
            return inCell(window->alternatesList(), [window] { window->addAlternate()->click(); });
        } else if (field == QLatin1String("meal menu cell") || field == QLatin1String("Select a Recipe search")) {
            theMenus->add(QStringLiteral("Lunches"));
            auto *planner = qobject_cast<menuWindow *>(front("RecipesManageMenus"));
            if (!planner)
                return QStringLiteral("no menu planner");
            if (field.startsWith(QLatin1String("meal")))
                return inCell(planner->menuList(), [planner] { planner->addMenuButton()->click(); });
            planner->menuList()->selectOnlyRow(0);
            return inDialog("theSelectSearchField", [planner] { planner->addRecipeButton()->click(); });
        } else if (field == QLatin1String("meal course cell")) {
            QString problem = QStringLiteral("the course editor never came up");
            f->answerShown<courseWindow>([&](courseWindow *courses) {
                problem = inCell(courses->courseList(), [courses] { courses->addCourseButton()->click(); });
                return int(QDialog::Rejected);
            });
            WindowRegistry::instance().instanceOf<recipesWindow>()->coursesButton()->click();
            return problem;
        } else if (field.startsWith(QLatin1String("extra item"))) {
            auto *window = qobject_cast<shoppingListAddWindow *>(front("ShoppingListsAddItemstoList"));
            if (!window)
                return QStringLiteral("no extra items window");
            if (field == QLatin1String("extra item amount")) {
                run(window->qtyEntry());
            } else if (field == QLatin1String("extra item")) {
                run(window->ingredientEntry());
            } else {
                window->ingredientEntry()->setText(QStringLiteral("kitchen paper"));
                window->addButton()->click();
                EditorListBox *list = window->shoppingListItems();
                window->shoppingListItems_CellClick(list->rowCount() - 1, 1);
                window->shoppingListItems_DoubleClick();
                QLineEdit *cell = nullptr;
                for (QLineEdit *editor : list->viewport()->findChildren<QLineEdit *>())
                    if (!editor->isHidden())
                        cell = editor;
                if (!cell)
                    return QStringLiteral("no cell in edit");
                run(cell);
                QTest::keyClick(cell, Qt::Key_Escape);
            }
        } else if (field == QLatin1String("import address") || field == QLatin1String("import text")) {
            auto *assistant = qobject_cast<importAssistant *>(front("RecipesimportAssistant"));
            if (!assistant)
                return QStringLiteral("no import assistant");
            if (field.endsWith(QLatin1String("address"))) {
                run(assistant->urlEntry());
            } else {
                assistant->importTabs()->setCurrentIndex(2); // Paste From Clipboard
                run(assistant->recipeText());
            }
        } else {
            return QStringLiteral("no such field");
        }
        return QString();
    }

    // The fields of the walk: every field of the program that takes any text. (The
    // number fields, which take digits alone, refuse what they do not take as they
    // refuse a key; tst_typinginprogram and tst_recipechooser walk them.)
    static QList<QPair<const char *, bool>> fieldsThatTakeText() // name, multi-line
    {
        return {{"main search", false},          {"index search", false},       {"Find", false},
                {"titleField", false},           {"cookTimeEntry", false},      {"prepTimeEntry", false},
                {"sourceEntry", false},          {"amountEntry", false},        {"ingredientEntry", false},
                {"prepEntry", false},            {"servingSizeEntry", false},   {"notesEntry", true},
                {"instructionField", true},      {"otherEntry", true},          {"divider label", false},
                {"Confirm Additions", false},    {"ingredient notes", true},    {"ingredient cell", false},
                {"unit cell", false},            {"preparation cell", false},   {"alternate cell", false},
                {"meal menu cell", false},       {"Select a Recipe search", false}, {"meal course cell", false},
                {"extra item amount", false},    {"extra item", false},         {"extra item cell", false},
                {"import address", false},       {"import text", true}};
    }

    // Every field that takes text takes it by the one rule, whichever way it comes: a
    // paste or a drop of text with control characters, a right-to-left mark, an override
    // and a tab (as a web page or a spreadsheet cell gives it) keeps none of them in a
    // field of one line, and the tab and the mark in one of several (the cook's own text,
    // where the mark shapes a line of mixed directions); a line separator typed is a blank or a
    // line end; a megabyte pasted into a field of one line keeps what the field holds,
    // and the user is told how much.
    void everyFieldTakesTextByTheOneRule_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("multiLine");
        QTest::addColumn<QString>("how");
        for (const auto &[field, multiLine] : fieldsThatTakeText()) {
            QStringList ways = {"Ctrl+V", "drop", "line separator typed"};
            if (!multiLine)
                ways << "megabyte pasted";
            for (const QString &how : ways)
                QTest::addRow("%s, %s", field, qPrintable(how)) << QString::fromLatin1(field) << multiLine << how;
        }
    }

    void everyFieldTakesTextByTheOneRule()
    {
        QFETCH(QString, field);
        QFETCH(bool, multiLine);
        QFETCH(QString, how);
        const QString pasted = QChar(0x200F) + QStringLiteral("Apple\x07 Pie") + QChar(0x1B) + QChar(0x202E)
            + QStringLiteral("\tGrandma") + QChar(0);
        QString shown;
        qsizetype length = 0;
        const QString problem = withField(field, [&](QWidget *w) {
            if (how == QLatin1String("line separator typed")) {
                typeKeys(w, QStringLiteral("Line one") + QChar(0x2028) + QStringLiteral("Line two"));
            } else if (how == QLatin1String("megabyte pasted")) {
                f->prompts->answerMessage(PromptButton::Action);
                pasteBy(QStringLiteral("Ctrl+V"), w, QString(1 << 20, u'a'));
                // Told once the paste is over.
                QTest::qWait(0);
                QCoreApplication::processEvents();
            } else {
                pasteBy(how, w, pasted);
            }
            shown = textOf(w);
            length = shown.size();
        });
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        if (how == QLatin1String("line separator typed")) {
            // A field that completes from a dictionary may take the letter case of the
            // entry its first letter proposed.
            QCOMPARE(shown.toCaseFolded(), multiLine ? QStringLiteral("line one\nline two") : QStringLiteral("line one line two"));
        } else if (how == QLatin1String("megabyte pasted")) {
            QCOMPARE(length, qsizetype(32767));
            const QLocale locale;
            QTRY_COMPARE(f->prompts->texts().value(f->prompts->texts().size() - 1),
                         QStringLiteral("Only the first %1 of the %2 characters of the text were kept.")
                             .arg(locale.toString(32767), locale.toString(1 << 20)));
        } else {
            // The cook's own text of several lines keeps the right-to-left mark it came
            // with; the override and the controls go from every field.
            QCOMPARE(shown, multiLine ? QChar(0x200F) + QStringLiteral("Apple Pie\tGrandma")
                                      : QStringLiteral("Apple Pie Grandma"));
        }
    }

    // The cook's own text of several lines comes back as written. A line typed key by key
    // as a right-to-left mark, a Latin word and Hebrew words, and a line with a Latin
    // name isolated inside Hebrew, keep their marks and isolates when the text is cut and
    // pasted back, when it comes from outside, in the working copy, in the book once
    // saved and in the editor opened again on the saved book.
    void theCooksOwnTextComesBackAsWritten_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<QString>("how");
        for (const char *field : {"instructionField", "notesEntry", "otherEntry", "ingredient notes"})
            for (const char *how : {"typed, cut and pasted back", "pasted from outside", "dropped"})
                QTest::addRow("%s, %s", field, how) << QString::fromLatin1(field) << QString::fromLatin1(how);
    }

    void theCooksOwnTextComesBackAsWritten()
    {
        QFETCH(QString, field);
        QFETCH(QString, how);
        const QString firstLine = QChar(0x200F) + QStringLiteral("Tahini טחינה גולמית");
        const QString secondLine = QStringLiteral("מוסיפים ") + QChar(0x2067) + QStringLiteral("Maldon")
            + QChar(0x2069) + QStringLiteral(" מלח");
        const QString written = firstLine + QLatin1Char('\n') + secondLine;
        // What the field holds at the end: written, whichever way it came in.
        const auto enter = [&](QWidget *w) {
            auto *area = qobject_cast<QPlainTextEdit *>(w);
            QVERIFY(area);
            area->clear();
            area->setFocus(Qt::MouseFocusReason);
            if (how.startsWith(QLatin1String("typed"))) {
                typeKeys(area, firstLine);
                QTest::keyClick(area, Qt::Key_Return);
                typeKeys(area, secondLine);
                QCOMPARE(area->toPlainText(), written);
                QTest::keyClick(area, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClick(area, Qt::Key_X, Qt::ControlModifier);
                QCOMPARE(area->toPlainText(), QString());
                QTest::keyClick(area, Qt::Key_V, Qt::ControlModifier);
            } else {
                pasteBy(how == QLatin1String("dropped") ? QStringLiteral("drop") : QStringLiteral("Ctrl+V"), area,
                        written);
            }
            QCOMPARE(area->toPlainText(), written);
        };
        if (field == QLatin1String("ingredient notes")) {
            bool reached = false;
            answerTheNotesDialog([&](noteEditor *notes) {
                reached = true;
                enter(notes->noteField());
                notes->OKbutton()->click();
                return notes->result();
            });
            const qint64 row = theIngredients->find(QStringLiteral("baking soda"));
            noteEditor::sharedInstance()->editIngredientNote(row);
            QVERIFY(reached);
            // The dictionary keeps a note's lines apart with U+0001.
            QCOMPARE(theIngredients->getNotes(row), QString(written).replace(QLatin1Char('\n'), QChar(1)));
            return;
        }
        App::instance()->openEditor(QStringLiteral("Apple Pie"));
        auto *editor = qobject_cast<oneRecipeWindow *>(WindowRegistry::instance().frontWindow());
        QVERIFY(editor && QTest::qWaitForWindowActive(editor));
        auto *area = editor->findChild<QPlainTextEdit *>(field);
        enter(area);
        const auto stored = [&field](const recipeClass &recipe) {
            return field == QLatin1String("instructionField") ? recipe.getInstructions()
                : field == QLatin1String("notesEntry")        ? recipe.getNotes()
                                                              : recipe.getOtherNutrients();
        };
        editor->updateLocalRecipe();
        QCOMPARE(stored(*editor->localRecipe), written);
        editor->doneButton()->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        BookCommands::saveAll();
        // The book read again from its file, as the next start reads it.
        f->startAgain();
        const auto saved = theRecipes->getRecipe(theRecipes->findRecipe(QStringLiteral("Apple Pie")));
        QVERIFY(saved);
        QCOMPARE(stored(*saved), written);
        App::instance()->openEditor(QStringLiteral("Apple Pie"));
        auto *again = qobject_cast<oneRecipeWindow *>(WindowRegistry::instance().frontWindow());
        QVERIFY(again);
        QCOMPARE(again->findChild<QPlainTextEdit *>(field)->toPlainText(), written);
    }

    // A mark of writing direction typed into a field whose words must match words typed
    // (a title, a search) is refused as a pasted one is dropped; one typed into the
    // cook's text of several lines goes in. An override goes from neither.
    void aTypedDirectionControlIsTakenAsPasted_data()
    {
        QTest::addColumn<QString>("field");
        QTest::addColumn<int>("typed");
        QTest::addColumn<bool>("taken");
        QTest::addColumn<int>("beeps");
        QTest::newRow("mark, instructions") << "instructionField" << 0x200F << true << 0;
        QTest::newRow("isolate, notes") << "notesEntry" << 0x2066 << true << 0;
        QTest::newRow("override, instructions") << "instructionField" << 0x202E << false << 1;
        QTest::newRow("embedding, notes") << "notesEntry" << 0x202B << false << 1;
        QTest::newRow("mark, title") << "titleField" << 0x200F << false << 1;
        QTest::newRow("isolate, source") << "sourceEntry" << 0x2067 << false << 1;
        QTest::newRow("mark, serving size") << "servingSizeEntry" << 0x200E << false << 1;
    }

    void aTypedDirectionControlIsTakenAsPasted()
    {
        QFETCH(QString, field);
        QFETCH(int, typed);
        QFETCH(bool, taken);
        QFETCH(int, beeps);
        FakeAlertSound sound;
        oneRecipeWindow *editor = newEditor();
        QVERIFY(editor);
        auto *widget = editor->findChild<QWidget *>(field);
        QVERIFY(widget);
        widget->setFocus(Qt::OtherFocusReason);
        if (auto *line = qobject_cast<QLineEdit *>(widget))
            line->clear();
        typeKeys(widget, QStringLiteral("ab") + QChar(char16_t(typed)) + QStringLiteral("c"));
        QCOMPARE(textOf(widget), taken ? QStringLiteral("ab") + QChar(char16_t(typed)) + QStringLiteral("c")
                                       : QStringLiteral("abc"));
        QCOMPARE(sound.beeps(), beeps);
    }

    // Words copied from a spreadsheet's cell (with its tab) or a web page (with a
    // right-to-left mark) and pasted into the main window's search field find the recipe
    // as the same words typed do.
    void aSearchPastedFindsWhatTypedFinds_data()
    {
        QTest::addColumn<QString>("route");
        for (const char *route : kRoutes)
            QTest::newRow(route) << QString::fromLatin1(route);
    }
    void aSearchPastedFindsWhatTypedFinds()
    {
        QFETCH(QString, route);
        auto *main = WindowRegistry::instance().instanceOf<recipesWindow>();
        QVERIFY(main && QTest::qWaitForWindowActive(main));
        auto *search = main->findChild<QLineEdit *>(QStringLiteral("theSearchField"));
        QVERIFY(search);
        search->clear();
        pasteBy(route, search, QChar(0x200F) + QStringLiteral("Apple Pie\t"));
        QCOMPARE(search->text(), QStringLiteral("Apple Pie "));
        QTRY_COMPARE(main->recipeListBox()->rowCount(), 1);
        QCOMPARE(main->recipeListBox()->rowTitle(0), QStringLiteral("Apple Pie"));
    }
};

CV_APP_TEST_MAIN(tst_pastedtext)
#include "tst_pastedtext.moc"
