#include "CommandRouter.h"

#include "platform/CommandWindow.h"
#include "platform/WindowRegistry.h"
#include "commands/StandardEditAction.h"
#include "commands/theMenuBar.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QWindow>

namespace {
QPointer<CommandRouter> &current()
{
    static QPointer<CommandRouter> c;
    return c;
}

// The front window is the one the cook works in: a floating window never stands in front
// of it (the registry ranks floating windows behind), so the recipe commands reach the
// document window under the conversion tables, by menu and by shortcut. A floating window
// that has the keys still answers the few items it handles itself (its own Close) before
// the window in front; this is that window, when it has handlers of its own.
CommandWindow *floatingWindowWithKeys(const WindowRegistry &windows)
{
    QWidget *active = QApplication::activeWindow();
    if (!active || !active->isVisible() || !windows.isRegistered(active)
        || windows.kind(active) != WindowKind::Floating)
        return nullptr;
    return windows.commandWindow(active);
}

// Whether a key sent to `receiver` is typed in a dialog run modally (application- or
// window-modal, ours or Qt's): such a dialog keeps every key to itself. The window system
// hands the key's override to the dialog's native window first, then to its controls.
bool keptByModalWindow(QObject *receiver)
{
    if (auto *native = qobject_cast<QWindow *>(receiver))
        return native->modality() != Qt::NonModal;
    if (!receiver || !receiver->isWidgetType())
        return false;
    const QWidget *window = static_cast<QWidget *>(receiver)->window();
    return window && window->isModal();
}

// The commands that act on the window with the keys, whichever window the others go to:
// the Edit items, which work on what that window shows (its text, its rows), and Delete
// Recipe, which no cook means for a recipe behind a window she is working in.
bool actsWhereTheKeysAre(const QString &item)
{
    return StandardEditAction::isEditItem(item) || item == QLatin1String("RecipesDeleteRecipe");
}
} // namespace

const QStringList &CommandRouter::applicationItemNames()
{
    static const QStringList names = {
        QStringLiteral("AppleAboutCardovelle"),
        QStringLiteral("FileClose"),
        QStringLiteral("FilePageSetup"),
        QStringLiteral("FilePrint"),
        QStringLiteral("EditPreferences"),
        QStringLiteral("EditFind"),
        QStringLiteral("EditFindAgain"),
        QStringLiteral("RecipesNewRecipe"),
        QStringLiteral("RecipesEditRecipe"),
        QStringLiteral("RecipesDeleteRecipe"),
        QStringLiteral("EditSelectAll"),
        QStringLiteral("RecipesViewRecipe"),
        QStringLiteral("ShoppingListsCreateShoppingList"),
        QStringLiteral("DictionariesIngredientsDictionary"),
        QStringLiteral("DictionariesMeasurementsDictionary"),
        QStringLiteral("DictionariesPreparationsDictionary"),
        QStringLiteral("FileImportRecipes"),
        QStringLiteral("FileExportRecipes"),
        QStringLiteral("HelpCardovelleHelp"),
        QStringLiteral("FileNewRecipeBook"),
        QStringLiteral("FileOpenRecipeBook"),
        QStringLiteral("CopySpecialCopyIngredients"),
        QStringLiteral("EditUndo"),
        QStringLiteral("RecipesShowShortcutsWindow"),
        QStringLiteral("ShoppingListsExportShoppingList"),
        QStringLiteral("ShoppingListsAddItemstoList"),
        QStringLiteral("RecipesManageMenus"),
        QStringLiteral("CopySpecialCopyRecipe"),
        QStringLiteral("EditFindDeletedIngredients"),
        QStringLiteral("RecipesAddaPhoto"),
        QStringLiteral("RecipesRemovePhoto"),
        QStringLiteral("RecipeseMailRecipe"),
        QStringLiteral("RecipesReducePhotoSize"),
        QStringLiteral("EditCut"),
        QStringLiteral("EditCopy"),
        QStringLiteral("EditPaste"),
        QStringLiteral("EditClear"),
        QStringLiteral("SpeechSpeakIngredients"),
        QStringLiteral("SpeechSpeakRecipe"),
        QStringLiteral("SpeechStopSpeaking"),
        QStringLiteral("HelpMeasurementConversion"),
        QStringLiteral("RecipesimportAssistant"),
        QStringLiteral("RecipesRecipeIndex"),
        QStringLiteral("EditRedo"),
        QStringLiteral("RecipesMyTopRatedRecipes"),
        QStringLiteral("RecipesMyUntriedRecipes"),
    };
    return names;
}

CommandRouter::CommandRouter(WindowRegistry *windows, QObject *parent)
    : QObject(parent)
    , m_windows(windows)
    , m_followsCurrentRegistry(windows == nullptr)
{
    m_previous = current();
    current() = this;

    for (const QString &name : applicationItemNames())
        m_application.bind(name);

    theMenuBar &bar = theMenuBar::instance();
    connect(&bar, &theMenuBar::itemTriggered, this, [this](const QString &item) {
        if (isCurrent())
            dispatch(item);
    });
    connect(&bar, &theMenuBar::menuAboutToShow, this, [this] {
        if (isCurrent())
            updateMenus();
    });
    watchFrontWindow();
    qApp->installEventFilter(this);
}

CommandRouter::~CommandRouter()
{
    if (current() == this)
        current() = m_previous;
}

CommandRouter &CommandRouter::instance()
{
    if (!current())
        new CommandRouter(nullptr, QCoreApplication::instance());
    return *current();
}

bool CommandRouter::isCurrent() const
{
    return current() == this;
}

WindowRegistry &CommandRouter::windows() const
{
    if (!m_followsCurrentRegistry && m_windows)
        return *m_windows;
    // The registry current now, which may be newer than this router (the application's
    // router is made with the application object, before any window).
    return WindowRegistry::instance();
}

void CommandRouter::watchFrontWindow()
{
    WindowRegistry &registry = windows();
    if (m_watched == &registry)
        return;
    if (m_watched)
        disconnect(m_watched, &WindowRegistry::frontWindowChanged, this, nullptr);
    m_watched = &registry;
    connect(&registry, &WindowRegistry::frontWindowChanged, this, [this] {
        if (isCurrent())
            updateMenus();
    });
}

void CommandRouter::setQuitAction(std::function<void()> action)
{
    m_quit = std::move(action);
}

QWidget *CommandRouter::frontWindow() const
{
    return windows().frontWindow();
}

CommandWindow *CommandRouter::frontCommandWindow() const
{
    return windows().commandWindow(frontWindow());
}

QWidget *CommandRouter::focusedWidgetOf(QWidget *front)
{
    QWidget *focus = QApplication::focusWidget();
    // Only the front window's own field: a field left focused in a window behind must
    // not take a command meant for the window in front.
    if (!focus || (front && focus->window() != front))
        return nullptr;
    return focus;
}

CommandRouter::Route CommandRouter::dispatch(const QString &item)
{
    watchFrontWindow();
    QWidget *front = frontWindow();
    // One rule for every window: a text field with the keyboard focus edits its own text
    // before any handler acts on recipes or rows, unless the window has said that its
    // own handler of the item goes first.
    const CommandWindow *own = windows().commandWindow(front);
    const bool windowFirst = own && own->hasMenuHandler(item) && own->handlesBeforeFocusedField(item);
    if (StandardEditAction::isEditItem(item) && !windowFirst) {
        if (QWidget *focus = focusedWidgetOf(front); StandardEditAction::focusedFieldTakes(item, focus)) {
            StandardEditAction::perform(item, focus);
            return Route::Standard;
        }
    }
    // A floating window the cook has the keys in answers what it handles itself (its own
    // Close, Copy); the Edit items and Delete Recipe stay with it, handled or not; every
    // other command passes on to the window in front, the one it floats by.
    if (CommandWindow *floating = floatingWindowWithKeys(windows())) {
        if (floating->hasMenuHandler(item) && floating->menuHandlers().run(item))
            return Route::Window;
        if (actsWhereTheKeysAre(item)) {
            if (StandardEditAction::isEditItem(item)
                && StandardEditAction::perform(item, QApplication::focusWidget()))
                return Route::Standard;
            return Route::None;
        }
    }
    if (CommandWindow *window = windows().commandWindow(front);
        window && window->hasMenuHandler(item) && window->menuHandlers().run(item))
        return Route::Window;

    if (m_application.contains(item) && m_application.run(item))
        return Route::Application;

    // The handlers above may have closed windows: look at the front afresh.
    const theMenuBar::Item *info = theMenuBar::instance().itemInfo(item);
    if (info && info->kind == theMenuBar::ItemKind::Quit) {
        if (m_quit)
            m_quit();
        else
            QCoreApplication::quit();
        return Route::Standard;
    }
    if (StandardEditAction::isEditItem(item)) {
        if (StandardEditAction::perform(item, focusedWidgetOf(frontWindow())))
            return Route::Standard;
    }
    return Route::None;
}

void CommandRouter::updateMenus()
{
    using K = theMenuBar::ItemKind;
    watchFrontWindow();
    CommandWindow *own = frontCommandWindow();
    CommandWindow *floating = floatingWindowWithKeys(windows());
    for (const theMenuBar::Item &it : theMenuBar::instance().items()) {
        bool enabled = false;
        switch (it.kind) {
        case K::Menu:
            enabled = true;
            break;
        case K::Quit:
            enabled = it.autoEnable;
            break;
        default:
            enabled = it.autoEnable
                && (m_application.contains(it.name) || (own && own->hasMenuHandler(it.name))
                    || (floating && floating->hasMenuHandler(it.name)));
            break;
        }
        it.action->setEnabled(enabled);
    }
    if (own)
        own->enableMenuItems();
    // With the keys in a floating window, what acts where the keys are is its alone: off
    // unless it handles it, whatever the window behind enabled.
    if (floating) {
        for (const theMenuBar::Item &it : theMenuBar::instance().items())
            if (actsWhereTheKeysAre(it.name) && !floating->hasMenuHandler(it.name))
                it.action->setEnabled(false);
    }
    // Then the items the floating window with the keys answers itself.
    if (floating && floating != own)
        floating->enableMenuItems();

    // With a text field focused, the Edit items it can carry out are open too (Cut with
    // a selection in the field, Paste in any editable one), whatever the window's own
    // table says of its rows; what the table opens stays open, and then acts on the
    // field's text (dispatch).
    if (QWidget *focus = focusedWidgetOf(frontWindow()); StandardEditAction::textWidget(focus)) {
        theMenuBar &bar = theMenuBar::instance();
        for (const QString &name : StandardEditAction::editItems())
            if (QAction *action = bar.item(name); action && !action->isEnabled())
                action->setEnabled(StandardEditAction::canPerform(name, focus));
    }
}

bool CommandRouter::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::ShortcutOverride:
        break;
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
    case QEvent::Shortcut:
        // The override of one key press goes to the focus widget and then up its parents
        // before the key is delivered or its shortcut fires: once one of these comes,
        // the next override belongs to a new key press.
        m_overrideSeen = false;
        return false;
    default:
        return false;
    }
    if (!isCurrent())
        return false;
    auto *key = static_cast<QKeyEvent *>(event);
    const QKeyCombination combo(key->modifiers() & ~Qt::KeypadModifier, Qt::Key(key->key()));
    QAction *action = theMenuBar::instance().itemForShortcut(QKeySequence(combo));
    if (!action)
        return false;
    if (keptByModalWindow(watched)) {
        // A dialog run modally keeps every key: none of the menus' shortcuts acts while
        // it is up (Ctrl+N would open an editor behind it, Ctrl+W close unseen windows).
        // Taking the override hands the key to the control with the focus as a plain
        // key press: a text field still copies, pastes and undoes its own text.
        event->accept();
        return true;
    }
    if (!m_overrideSeen) {
        m_overrideSeen = true;
        updateMenus();
    }
    if (!action->isEnabled())
        return false; // the key goes on to the focused widget as usual
    // Keep a text field from claiming the key for its own editing: the command's
    // routing gives the window and the application their turn first, and falls back to
    // the field itself.
    event->ignore();
    return true;
}
