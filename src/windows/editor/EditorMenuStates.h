#pragma once

#include <QList>
#include <QPair>
#include <QString>

// Which menu items a recipe editor enables while it is in front. The editor sets the
// same 43 items at every menu update, in a fixed order; every other item keeps the
// state the menu bar's automatic enabling gives it. Kept apart from the window so the
// whole table can be read and checked without one.
class EditorMenuStates
{
public:
    // What the photo area shows.
    enum class Picture {
        None,        // the recipe's photo text made no picture
        Placeholder, // the recipe has no photo
        Photo,
    };

    // What the states are made of; read afresh at every update.
    struct Inputs {
        bool bookExists = false;
        qint64 numRecipes = 0;
        qint64 listSize = 4999;      // the book's highest slot
        qint64 undoIndex = -1;       // newest undo state, -1 for none
        bool hasRedoState = false;
        bool searchAllAtOnce = true;
        QString searchString;
        qint64 selectedLines = 0;    // selected rows of the ingredient list
        qint64 firstSelectedLine = -1;
        // The selected line names an entry of the ingredient dictionary, whose notes
        // Edit Ingredient Notes opens (not a divider label or a recipe used as one).
        bool selectedLineHasNotes = false;
        Picture picture = Picture::Placeholder;
        qint64 pictureWidth = 0;
        qint64 pictureHeight = 0;
    };

    // A photo larger than this many pixels can be reduced.
    static constexpr qint64 kLargePhotoPixels = 120000;

    // Room for one more recipe: a book exists and holds at most its highest slot number
    // of recipes, that is, fewer than 5000. A missing book counts as full.
    static bool hasRoom(const Inputs &in);

    // The 43 items with their states, in the order the editor sets them.
    static QList<QPair<QString, bool>> states(const Inputs &in);
};
