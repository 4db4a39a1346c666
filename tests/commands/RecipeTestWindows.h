#pragma once

// Plain windows that stand in for the recipe windows in the command tests: each
// registers under the class name of the window it stands for and offers the same small
// interfaces, so the commands reach them exactly as they reach the real ones.

#include "app/App.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"
#include "book/recipeList.h"
#include "commands/EditCommands.h"
#include "commands/RecipeCommands.h"
#include "commands/RecipeSelection.h"
#include "model/globals.h"
#include "model/recipeClass.h"

#include <QCloseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTableWidget>
#include <QVBoxLayout>
#include <QtTest>

#include <memory>

namespace testwindows {

inline std::shared_ptr<recipeClass> makeRecipe(const QString &title, const QString &notes = {})
{
    auto recipe = std::make_shared<recipeClass>();
    recipe->setTitle(title);
    recipe->itsNotes = notes;
    return recipe;
}

inline void registerAs(QWidget *window, const QString &className, WindowKind kind = WindowKind::Document)
{
    WindowRegistry::instance().registerWindow(window, kind, className);
}

inline void showInFront(QWidget *window)
{
    WindowRegistry::instance().bringToFront(window);
}

// A list of recipe rows as the program's lists carry them: the title, then the source
// after it, with the title's length kept beside the row.
class RecipeRows : public QTableWidget
{
public:
    explicit RecipeRows(QWidget *parent = nullptr) : QTableWidget(0, 1, parent)
    {
        setObjectName(QStringLiteral("recipesField"));
        setSelectionBehavior(QAbstractItemView::SelectRows);
        setSelectionMode(QAbstractItemView::ExtendedSelection);
    }
    void addRecipeRow(const QString &title, const QString &source = {})
    {
        auto *item = new QTableWidgetItem(source.isEmpty() ? title : title + QStringLiteral("  (") + source + QStringLiteral(")"));
        item->setData(Qt::UserRole, title.size());
        insertRow(rowCount());
        setItem(rowCount() - 1, 0, item);
    }
    void selectRows(const QList<int> &rows)
    {
        clearSelection();
        for (int row : rows)
            selectionModel()->select(model()->index(row, 0), QItemSelectionModel::Select | QItemSelectionModel::Rows);
    }
    QStringList selectedTitles() const
    {
        QStringList titles;
        for (int row : RecipeSelection::selectedRows(this))
            titles << item(row, 0)->text().left(item(row, 0)->data(Qt::UserRole).toInt());
        return titles;
    }
    QStringList rowTitles() const
    {
        QStringList titles;
        for (int row = 0; row < rowCount(); ++row)
            titles << item(row, 0)->text().left(item(row, 0)->data(Qt::UserRole).toInt());
        return titles;
    }
};

// The main window: the book's recipes in a list, Undo's next step, and a close veto
// while it is the only window open.
class MainWindow : public QWidget, public RecipeListWindowAccess, public RecipeSelectionAccess
{
public:
    MainWindow() : rows(new RecipeRows(this))
    {
        auto *layout = new QVBoxLayout(this);
        search = new QLineEdit(this);
        layout->addWidget(search);
        layout->addWidget(rows);
        registerAs(this, App::mainWindowClass);
        WindowRegistry::setLogicalTitle(this, QStringLiteral("Recipes"));
    }
    QTableWidget *recipesField() override { return rows; }
    QString filterText() const override { return QStringLiteral("All"); }
    QString searchText() const override { return QString(); }
    void updateButtons() override { ++buttonUpdates; }
    void setUndoAction(qint64 action) override { undoAction = action; }
    QStringList selectedRecipeTitles() override { return rows->selectedTitles(); }

    RecipeRows *rows;
    QLineEdit *search;
    qint64 undoAction = 0;
    int buttonUpdates = 0;
    bool quitting = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (!quitting && WindowRegistry::instance().count() == 1)
            event->ignore();
        else
            event->accept();
    }
};

// A window that lists recipes of its own choosing (the recipe index, the search results).
class ListWindow : public QWidget, public RecipeSelectionAccess
{
public:
    ListWindow(const QString &className, const QString &title) : rows(new RecipeRows(this))
    {
        (new QVBoxLayout(this))->addWidget(rows);
        registerAs(this, className);
        WindowRegistry::setLogicalTitle(this, title);
    }
    QStringList selectedRecipeTitles() override { return rows->selectedTitles(); }
    RecipeRows *rows;
};

// The recipe index, which also refills with the book.
class IndexWindow : public ListWindow, public RecipeIndexAccess
{
public:
    IndexWindow() : ListWindow(App::indexWindowClass, QStringLiteral("Recipe Index for Test")) {}
    void updateIndexField() override { ++refills; }
    int refills = 0;
};

// A recipe editor over a working copy, with its title field; opened the way the real
// one is, by reading the hand-over while it is being made.
class Editor : public QWidget, public RecipeEditorAccess
{
public:
    Editor() : titleField(new QLineEdit(this)), notes(new QLineEdit(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(titleField);
        layout->addWidget(notes);
        handedOver = globals::theRecipeToEdit;
        std::shared_ptr<recipeClass> original;
        if (!handedOver.isEmpty() && globals::theRecipes)
            original = globals::theRecipes->getRecipe(globals::theRecipes->findRecipe(handedOver));
        copy = original ? original->clone() : makeRecipe(QStringLiteral("Untitled Recipe"));
        editing = original ? original->getTitle() : QString();
        titleField->setText(copy->getTitle());
        notes->setText(copy->itsNotes);
        registerAs(this, App::editorClass);
        retitle();
        QObject::connect(titleField, &QLineEdit::textChanged, titleField, [this] { retitle(); });
    }
    void retitle() { WindowRegistry::setLogicalTitle(this, App::editorWindowTitle(titleField->text())); }
    std::shared_ptr<recipeClass> getLocalRecipe() override
    {
        copy->setTitle(titleField->text());
        copy->itsNotes = notes->text();
        return copy;
    }
    void updateEditWindow(bool) override {}
    QString recipeEditing() const override { return editing; }

    QLineEdit *titleField;
    QLineEdit *notes;
    std::shared_ptr<recipeClass> copy;
    QString editing;
    QString handedOver;
    bool refuseClose = false;

protected:
    void closeEvent(QCloseEvent *event) override
    {
        if (refuseClose)
            event->ignore();
        else
            event->accept();
    }
};

// A recipe viewer: titled with the recipe title, keeping the recipe object it was given.
class Viewer : public QWidget, public RecipeViewerAccess
{
public:
    Viewer(const QString &title, std::shared_ptr<recipeClass> shown) : recipe(std::move(shown))
    {
        registerAs(this, QStringLiteral("viewWindow"));
        WindowRegistry::setLogicalTitle(this, title);
    }
    std::shared_ptr<recipeClass> getLocalRecipe() const override { return recipe; }
    std::shared_ptr<recipeClass> recipe;
};

// The meal-menus window: the selected recipe rows, else the recipes of the selected menus.
class MenusWindow : public QWidget, public MealMenuSelectionAccess
{
public:
    MenusWindow()
    {
        registerAs(this, QStringLiteral("menuWindow"));
        WindowRegistry::setLogicalTitle(this, QStringLiteral("Menus"));
    }
    bool hasSelectedRecipeRows() override { return !selectedRows.isEmpty(); }
    QStringList selectedRecipeRowTitles() override { return selectedRows; }
    QList<QStringList> recipesOfEachSelectedMenu() override { return {menuRecipes}; }
    QStringList selectedRows;
    QStringList menuRecipes;
};

// Any other window, of the given class and kind.
class OtherWindow : public QWidget
{
public:
    OtherWindow(const QString &className, const QString &title, WindowKind kind = WindowKind::Document)
    {
        if (kind == WindowKind::Floating)
            setWindowFlag(Qt::Tool, true);
        registerAs(this, className, kind);
        WindowRegistry::setLogicalTitle(this, title);
    }
};

// A small book and the windows a test opens on it, all taken down again afterwards.
class Desk
{
public:
    Desk()
    {
        globals::resetToStartValues();
        globals::theRecipes = std::make_shared<recipeList>();
        globals::FileDisplayName = QStringLiteral("Test Recipes.cvbook"); // a book is open
        App::instance()->createRecipeClipboards();
        App::instance()->recipeIndexOpen = false;
        App::setRecipeListFiller([](QAbstractItemView *list, const QString &, const QString &, bool) {
            auto *rows = static_cast<RecipeRows *>(list);
            rows->setRowCount(0);
            for (qint64 slot = 0; slot < recipeList::kSlots; ++slot)
                if (const auto recipe = globals::theRecipes->getRecipe(slot))
                    rows->addRecipeRow(recipe->getTitle(), recipe->itsSource);
        });
        RecipeCommands::setEditorFactory([this]() -> QWidget * { return keep(new Editor); });
        RecipeCommands::setViewerFactory([this](const QString &title, std::shared_ptr<recipeClass> recipe) -> QWidget * {
            auto *viewer = keep(new Viewer(title, std::move(recipe)));
            showInFront(viewer);
            return viewer;
        });
    }
    ~Desk()
    {
        for (const QPointer<QWidget> &window : std::as_const(windows))
            delete window.data();
        RecipeCommands::setEditorFactory({});
        RecipeCommands::setViewerFactory({});
        App::setRecipeListFiller({});
        for (const QString &name : {App::mainWindowClass, App::indexWindowClass})
            App::setSharedWindowFactory(name, {});
        globals::resetToStartValues();
    }

    template <class W> W *keep(W *window)
    {
        windows << window;
        return window;
    }
    template <class W> W *open(W *window)
    {
        keep(window);
        showInFront(window);
        return window;
    }

    // Puts recipes in the book and lists them in the main window, when there is one.
    void addRecipes(const QStringList &titles)
    {
        for (const QString &title : titles)
            globals::theRecipes->addRecipe(makeRecipe(title, QStringLiteral("notes of ") + title));
    }
    MainWindow *openMainWindow()
    {
        main = open(new MainWindow);
        App::instance()->doUpdateRecipeWindowList();
        return main;
    }
    QStringList bookTitles() const
    {
        QStringList titles;
        for (qint64 slot = 0; slot < recipeList::kSlots; ++slot)
            if (const auto recipe = globals::theRecipes->getRecipe(slot))
                titles << recipe->getTitle();
        return titles;
    }
    QList<Editor *> openEditors() const
    {
        QList<Editor *> result;
        for (QWidget *w : WindowRegistry::instance().windowsOfClass(App::editorClass))
            result << static_cast<Editor *>(w);
        return result;
    }
    QList<Viewer *> openViewers() const
    {
        QList<Viewer *> result;
        for (QWidget *w : WindowRegistry::instance().windowsOfClass(QStringLiteral("viewWindow")))
            result << static_cast<Viewer *>(w);
        return result;
    }

    WindowRegistry registry; // the current registry while the desk lives
    QList<QPointer<QWidget>> windows;
    MainWindow *main = nullptr;
};

} // namespace testwindows
