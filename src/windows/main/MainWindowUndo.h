#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;
class applicationClipboardClass;
class recipeClass;
class recipeList;

// The main window's one-step Undo and Redo of the last addition or deletion of recipes.
//
// The record holds copies of the recipes concerned, never the book's own objects, so
// editing a recipe in the book cannot change what Undo puts back. Taking recipes out
// removes only a book recipe that is still exactly the recorded one (same title, same
// contents): a recipe edited since, or a same-titled recipe of another book, stays.
// The record then keeps only what was really taken out. Putting recipes back adds
// fresh copies under titles that are free in the book, and the record follows those
// titles, so the next press takes out exactly what this one put in.
class MainWindowUndo
{
public:
    // What the next press does.
    static constexpr qint64 Nothing = 0;
    static constexpr qint64 TakeOut = 1; // the record's recipes are in the book
    static constexpr qint64 PutBack = 2; // the record's recipes are out of the book

    static inline const QString fullBookMessage =
        QStringLiteral("Sorry, this recipe book is full: it can hold 5000 recipes.");

    // One press of Undo or Redo. Answers the action for the next press: flipped when
    // the step was carried out, unchanged when there was nothing to do or the book had
    // no room for every recorded recipe (the user is told, through the prompt service,
    // with `parent` as the message's window, and nothing is added).
    static qint64 toggle(qint64 undoAction, recipeList *book, applicationClipboardClass *record,
                         QWidget *parent = nullptr);

    // Whether two recipes have the same title and contents (as the book file writes them).
    static bool sameRecipe(const recipeClass &a, const recipeClass &b);
};
