#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// How the program's own windows built on a plain QWidget (Find, the shortcuts window,
// the conversion window, the splash) stand to a screen reader: as windows, named by
// their titles. Qt gives a QMainWindow or a QDialog a window's role, but any other
// QWidget the role of a plain pane, which the accessibility bus calls "filler".
class WindowAccessibility
{
public:
    // Installs the interfaces with Qt's accessibility; once is enough, and more calls
    // do nothing.
    static void install();

    // The interface of such a window (a window's role, a dialog's for a dialog), for a
    // widget of class `className` that is one; nullptr for every other object, which
    // keeps Qt's own interface.
    static QAccessibleInterface *windowInterface(const QString &className, QObject *object);
};
