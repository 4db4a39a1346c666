#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What a screen reader finds focused: the control that has the keyboard focus, never a
// part of it that hands its focus on. Qt reports such a part as focused along with the
// control: the inner pane of a text area (the Notes and Instructions of the editor, the
// import assistant's recipe text, the ingredient notes), whose focus is the area's, and
// a tab widget, whose focus is its row of tabs, and the row of buttons of a message box
// (the Quit and autosave questions), whose focus is its default button. The bus calls
// such a part a "filler" or a "panel", and a screen reader looking for the focus could
// land on it, nameless, instead of on the named field or button.
class FocusProxyAccessibility
{
public:
    // Installs the interfaces with Qt's accessibility; once is enough, and more calls
    // do nothing.
    static void install();

    // The interface of a plain pane (a QWidget or QTabWidget as such) or a row of dialog
    // buttons whose focus goes to another widget; nullptr for every other object, which
    // keeps Qt's own interface.
    static QAccessibleInterface *paneInterface(const QString &className, QObject *object);
};
