#pragma once

class QAccessibleInterface;
class QObject;
class QString;

// What a screen reader finds focused in a list, a table, a tree or a row of tabs: the
// current row or tab only while the list or the row of tabs has the keyboard focus.
// Qt reports the current item of these as focused wherever the focus is, so that with
// the cursor in the search field of the recipes window, or in a field beside the
// ingredient list of the editor, a screen reader looking for the focus could land on
// a recipe or an ingredient instead of on the field being typed in.
class ItemFocusAccessibility
{
public:
    // Installs the interfaces with Qt's accessibility; once is enough, and more calls
    // do nothing.
    static void install();

    // The interface of a list, table, tree or tab bar (an object of Qt's class
    // `className` among those), made over the one Qt gives it; nullptr for every other
    // object, which keeps Qt's own interface.
    static QAccessibleInterface *holderInterface(const QString &className, QObject *object);
};
