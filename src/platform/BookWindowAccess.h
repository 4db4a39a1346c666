#pragma once

class QComboBox;
class QLineEdit;

// What opening, creating and importing a book need of the main window (class
// recipesWindow) beside RecipeListWindowAccess: its course filter, which they refill
// from the course list, and its search field, which they empty. The window mixes this
// into its widget; the book commands reach it through the window registry. A window
// without it is searched for the controls by their names, "filterMenu" and
// "theSearchField".
class BookWindowAccess
{
public:
    virtual ~BookWindowAccess() = default;
    // The course filter: "All", a separator, then the course names.
    virtual QComboBox *filterMenu() const = 0;
    virtual QLineEdit *theSearchField() const = 0;
};
