#pragma once

#include "platform/MenuHandlerTable.h"

#include <QObject>
#include <QPointer>
#include <QStringList>

#include <functional>

class CommandWindow;
class WindowRegistry;
class QWidget;

// Carries a chosen menu item to whoever handles it, and keeps the items' enabled states
// up to date.
//
// Dispatch: the front window's own handler first, then the application's, then the
// standard action (quitting for FileQuit; for an Edit item, the focused text widget of
// the front window doing its own editing). A handler answering true ends the command.
// One rule goes before all of them, for every window: while a text field of the front
// window has the keyboard focus, the Edit items act on its text
// (StandardEditAction::focusedFieldTakes), never on recipes or rows; a window may take
// an Edit item of its own before the field (CommandWindow::handlesBeforeFocusedField:
// the main window's Undo of a recipe addition or deletion). A floating window
// with the keys (the conversion tables) answers its own items first; the Edit items and
// Delete Recipe stay with it, handled or not, while the other commands go on to the
// window it floats beside.
//
// Enabling: every item takes its default state (enabled when its auto-enable flag is on
// and the application or the front window has bound it; the quit item always), then
// the front window's enabling step sets the items it manages. This runs when a menu is
// about to open, when another window comes to the front, and before a shortcut of ours
// is matched, so a shortcut never acts on a stale state.
//
// The newest router alive is the current one and the only one that acts; destroying it
// brings back the one before. With none alive, instance() makes one owned by the
// application object.
class CommandRouter : public QObject
{
    Q_OBJECT
public:
    enum class Route { None, Window, Application, Standard };
    Q_ENUM(Route)

    // `windows` defaults to the current window registry at each use.
    explicit CommandRouter(WindowRegistry *windows = nullptr, QObject *parent = nullptr);
    ~CommandRouter() override;
    static CommandRouter &instance();

    // The application's handlers. Made with every item name the application serves, in
    // binding order, without bodies; the application object gives the bodies.
    MenuHandlerTable &applicationHandlers() { return m_application; }
    const MenuHandlerTable &applicationHandlers() const { return m_application; }
    static const QStringList &applicationItemNames();

    // What FileQuit does (the application's quit: close the windows, save, exit).
    // Until one is set it quits the event loop.
    void setQuitAction(std::function<void()> action);

    // Carries one chosen item through the routing and answers who took it.
    Route dispatch(const QString &item);

    // The enabling pass.
    void updateMenus();

    // The front window and its handlers, as the router sees them.
    QWidget *frontWindow() const;
    CommandWindow *frontCommandWindow() const;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The widget with the keyboard focus when it belongs to the front window.
    static QWidget *focusedWidgetOf(QWidget *front);
    bool isCurrent() const;
    WindowRegistry &windows() const;
    // Menus are brought up to date whenever another window of the registry in use
    // comes to the front.
    void watchFrontWindow();

    MenuHandlerTable m_application;
    std::function<void()> m_quit;
    QPointer<WindowRegistry> m_windows;
    bool m_followsCurrentRegistry = false;
    QPointer<WindowRegistry> m_watched;
    QPointer<CommandRouter> m_previous;
    bool m_overrideSeen = false;
};
