#pragma once

// The program state the book command tests start from: temporary folders, fresh
// dictionaries, course list, preferences and book in the globals, a window registry of
// their own, a scripted prompt service, and a stand-in main window that lists the book.

#include "AppTestMain.h"
#include "FreshGlobals.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"

#include "app/App.h"
#include "app/BookCommands.h"
#include "platform/BookWindowAccess.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"
#include "book/AppBook.h"
#include "windows/main/RecipeListBox.h"
#include "book/recipeList.h"
#include "commands/RecipeSelection.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QTableWidget>
#include <QVBoxLayout>

#include <memory>

// The main window as the book commands see it: a course filter, a search field and the
// list of recipes, which the application refills from the book.
class StandInMainWindow : public QWidget,
                          public RecipeListWindowAccess,
                          public BookWindowAccess,
                          public RecipeSelectionAccess
{
public:
    StandInMainWindow()
        : filter(new QComboBox(this))
        , search(new QLineEdit(this))
        , list(new RecipeListBox(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(filter);
        layout->addWidget(search);
        layout->addWidget(list);
    }
    RecipeListBox *recipesField() override { return list; }
    QString filterText() const override { return filter->currentText(); }
    QString searchText() const override { return search->text(); }
    void updateButtons() override { ++buttonUpdates; }
    QComboBox *filterMenu() const override { return filter; }
    QLineEdit *theSearchField() const override { return search; }
    QStringList selectedRecipeTitles() override { return selection; }

    // The titles listed, top to bottom.
    QStringList listed() const
    {
        QStringList titles;
        for (int row = 0; row < list->rowCount(); ++row)
            titles << list->rowTitle(row);
        return titles;
    }

    QComboBox *filter;
    QLineEdit *search;
    RecipeListBox *list;
    QStringList selection;
    int buttonUpdates = 0;
};

// Any other window of the old book; it refuses to close while `refuse` is set, as an
// editor does when its user answers Cancel, and runs onClose before it closes.
class OtherWindow : public QWidget
{
public:
    bool refuse = false;
    std::function<void()> onClose;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (refuse) {
            event->ignore();
            return;
        }
        if (onClose)
            onClose();
        event->accept();
    }
};

struct BookCommandsFixture
{
    TempSupportFolders folders;
    std::unique_ptr<WindowRegistry> registry = std::make_unique<WindowRegistry>();
    std::unique_ptr<ScriptedPromptService> prompts = std::make_unique<ScriptedPromptService>();
    StandInMainWindow *main = nullptr;
    QList<QPointer<QWidget>> windows;
    int quits = 0;

    BookCommandsFixture()
    {
        freshProgramGlobals();
        globals::thePreferences = std::make_shared<preferencesClass>();
        globals::thePreferences->itsChanged = false;
        AppBook::openInProgress = false;
        AppBook::nextFile2Open.clear();
        BookCommands::setQuitAction([this] { ++quits; });
        BookCommands::setMenusSaver({});

        main = new StandInMainWindow;
        registry->registerWindow(main, WindowKind::Document, App::mainWindowClass);
        registry->bringToFront(main);
        windows << main;
    }

    ~BookCommandsFixture()
    {
        for (const QPointer<QWidget> &window : std::as_const(windows))
            delete window.data();
        BookCommands::setQuitAction({});
        BookCommands::setMenusSaver({});
        AppBook::openInProgress = false;
        AppBook::nextFile2Open.clear();
        globals::resetToStartValues();
    }

    // A window of the given class, shown and in front.
    template <class W = OtherWindow>
    W *openWindow(const QString &className, const QString &title = QStringLiteral("Window"))
    {
        auto *window = new W;
        registry->registerWindow(window, WindowKind::Document, className);
        WindowRegistry::setLogicalTitle(window, title);
        registry->bringToFront(window);
        windows << window;
        return window;
    }

    bool isOpen(QWidget *window) const { return registry->openWindows().contains(window); }

    // A copy of a fixture in the scratch folder, under its own or another name.
    QString copy(const QString &fixture, const QString &as = {}) const
    {
        return copyFixture(QStringLiteral("open/") + fixture, folders.scratch(), as);
    }

    // A path that no file can be written to, even by the superuser: its folder is a file.
    QString unwritable(const QString &name) const
    {
        const QString blocker = folders.scratchFile(QStringLiteral("not-a-folder"));
        QFile file(blocker);
        if (!file.exists() && file.open(QIODevice::WriteOnly))
            file.write("x");
        return blocker + QLatin1Char('/') + name;
    }

    QStringList bookTitles() const
    {
        QStringList titles;
        for (qint64 slot = 0; slot < recipeList::kSlots; ++slot)
            if (auto recipe = globals::theRecipes->getRecipe(slot))
                titles << recipe->getTitle();
        return titles;
    }

    // Opens a book as start-up does and forgets the prompts that came with it.
    void openAtStart(const QString &path)
    {
        globals::thePreferences->RecipeBookFilename = path;
        BookCommands::doOpen(path, false);
        prompts->clearPrompts();
    }

    static QByteArray contents(const QString &path)
    {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // The titles of a book file, in file order; empty when it does not read whole.
    static QStringList titlesInFile(const QString &path, qint64 *result = nullptr)
    {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QTextStream in(&file);
        QString version;
        if (AppBook::readFileHeader(in, &version) != AppBook::HeaderOk)
            return {};
        // Read into a book of its own; the titles are made unique against the open book
        // only when that is the book being filled.
        auto book = std::make_unique<recipeList>();
        const qint64 r = book->load(in, version, file.size());
        if (result)
            *result = r;
        QStringList titles;
        for (qint64 slot = 0; slot < recipeList::kSlots; ++slot)
            if (auto recipe = book->getRecipe(slot))
                titles << recipe->getTitle();
        return titles;
    }

    static std::shared_ptr<recipeClass> recipe(const QString &title, const QStringList &uses = {})
    {
        auto r = std::make_shared<recipeClass>();
        r->setTitle(title);
        for (const QString &used : uses)
            r->addRecipe(used, QStringLiteral("1"));
        return r;
    }
};
