#pragma once

#include "platform/WindowRegistry.h"
#include "platform/MenuHandlerTable.h"

#include <QPointer>
#include <QString>

class QMenuBar;
class QSize;
class QWidget;

// The part every window of ours shares, mixed into its widget class:
//
//   class viewWindow : public QMainWindow, public CommandWindow {
//       Q_OBJECT
//   public:
//       viewWindow() : CommandWindow(this, WindowKind::Document) {
//           installMenuBar();
//           bindMenuHandler("EditCopy", [this] { return doCopy(); });
//       }
//       void enableMenuItems() override { ... }
//   };
//
// It registers the window in the window registry (with its kind and class), gives it
// the menu shortcuts, holds the window's own menu handlers, which the router asks
// before the application's while the window is in front, and is the window's enabling
// step, which the router runs after the default states at every menu update.
class CommandWindow
{
public:
    CommandWindow(QWidget *self, WindowKind kind, const QString &className = {});
    virtual ~CommandWindow();

    CommandWindow(const CommandWindow &) = delete;
    CommandWindow &operator=(const CommandWindow &) = delete;

    QWidget *commandWidget() const { return m_self; }
    WindowKind windowKind() const { return m_kind; }

    // --- The window's own handlers ------------------------------------------------------
    void bindMenuHandler(const QString &item, MenuHandlerTable::Handler handler);
    bool hasMenuHandler(const QString &item) const { return m_handlers.contains(item); }
    const MenuHandlerTable &menuHandlers() const { return m_handlers; }
    // Whether the window's own handler of an Edit item goes before the focused text
    // field's editing of its text, which otherwise comes first. Asked at each command,
    // so the answer may follow the window's state. By default, never.
    virtual bool handlesBeforeFocusedField(const QString &item) const
    {
        Q_UNUSED(item);
        return false;
    }

    // --- The enabling step --------------------------------------------------------------
    // Runs while the window is in front, after every item has taken its default state.
    // It sets the items the window manages (MenuLookup, theMenuBar::setItemEnabled or
    // applyEnabledStates) and nothing else. The default is a window without a step.
    virtual void enableMenuItems() {}

    // A menu bar of the shared menus, set on the window (QMainWindow::setMenuBar, else
    // the window's layout). Only document windows show one.
    QMenuBar *installMenuBar();
    // The width at which that menu bar shows every menu title, 0 without one.
    int menuBarWidth() const;
    // The height the menu bar takes above the window's content, 0 without one.
    int menuBarHeight() const;
    // The window's least size for content of `content` below its menu bar: no narrower
    // than the bar needs, where a title would hide behind the bar's "»".
    void setMinimumContentSize(const QSize &content);

private:
    QWidget *m_self;
    WindowKind m_kind;
    MenuHandlerTable m_handlers;
    QPointer<QMenuBar> m_menuBar;
    QPointer<WindowRegistry> m_registry;
};
