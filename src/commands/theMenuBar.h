#pragma once

#include <QHash>
#include <QKeySequence>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include "platform/MenuSource.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

// The program's one set of menus and menu items. Each item is a QAction whose
// objectName is the item's name; the rest of the program refers to items by that name
// only, never by caption. The menus themselves are shared too: every window that shows
// a menu bar gets its own QMenuBar widget (createMenuBar) holding these same menus, so a
// caption or enabled state set on an item shows in every window at once.
class theMenuBar : public QObject, public MenuSource
{
    Q_OBJECT
public:
    enum class ItemKind {
        Menu,            // one of the six menus on the bar
        Plain,
        Separator,
        Submenu,         // a plain item that holds a submenu
        Quit,            // served by the router's quit action, never by a handler
        Preferences,
        ApplicationMenu, // About; shown where declared since Linux has no application menu
    };

    struct Item {
        QAction *action = nullptr;
        QString name;
        ItemKind kind = ItemKind::Plain;
        bool autoEnable = true;
        QString parentName;   // the menu or submenu holder it hangs in; empty for a menu
        int position = 0;     // 1-based place among its parent's items (menus: on the bar)
        QMenu *menu = nullptr; // for menus and submenu holders
    };

    // The one shared instance, built on first use (needs the QApplication).
    static theMenuBar &instance();
    ~theMenuBar() override;

    // Builders of the six menus, in the order they stand on the bar.
    void Untitled0();
    void Untitled1();
    void Untitled2();
    void Untitled3();
    void Untitled4();
    void Untitled5();

    // Every item, menus included, in tree order: a menu, then its items, a submenu
    // holder followed by its members.
    const QList<Item> &items() const { return m_items; }
    // The item with this exact name anywhere in the tree (the first one for the name
    // two separators share); nullptr when none.
    QAction *item(const QString &name) const;
    const Item *itemInfo(const QString &name) const;
    bool hasItem(const QString &name) const override { return item(name) != nullptr; }

    // The six menus in bar order.
    QList<QMenu *> menus() const;
    QMenu *menu(const QString &name) const;

    // A new menu-bar widget for one window, showing the shared menus.
    QMenuBar *createMenuBar(QWidget *parent = nullptr) const override;

    // The items that can be chosen (no menus, separators or holders), for windows that
    // take the shortcuts without showing a menu bar.
    QList<QAction *> commandActions() const override;
    // The chooseable item with this shortcut, or nullptr.
    QAction *itemForShortcut(const QKeySequence &shortcut) const;

    // Enabled state by name; unknown names are reported and ignored.
    void setItemEnabled(const QString &name, bool enabled);
    void applyEnabledStates(const QHash<QString, bool> &states);
    QHash<QString, bool> enabledStates() const;

signals:
    // A chooseable item was chosen, from a menu or by its shortcut.
    void itemTriggered(const QString &name);
    // A menu or submenu is about to open: the states must be brought up to date.
    void menuAboutToShow();

private:
    theMenuBar();

    struct Row;
    void buildMenu(const char *menuName, const char *caption, const QList<Row> &rows);
    QMenu *parentMenu(const QString &menuName, const QString &holderName) const;

    QList<Item> m_items;
    QHash<QString, qsizetype> m_index;     // name -> first index in m_items
    QHash<int, QAction *> m_byShortcut;    // QKeyCombination::toCombined()
    QList<QMenu *> m_ownedMenus;
};
