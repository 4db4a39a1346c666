#pragma once

#include <QString>

#include <functional>

// What the recipe viewer hands to other parts of the program that are built apart from
// it: opening the recipe editor, and knowing whether the program is quitting.
class ViewerHandOver
{
public:
    // Opens a new recipe editor on the recipe titled globals::theRecipeToEdit. The
    // editor installs it; until then editing from a viewer does nothing.
    using EditorOpener = std::function<void()>;
    static void setEditorOpener(EditorOpener opener);
    static bool hasEditorOpener();

    // Brings the open editor of that recipe to the front, else opens a new one on it.
    // globals::theRecipeToEdit is the title while the editor opens and empty afterwards.
    // Does nothing for an empty title.
    static void openEditorFor(const QString &title);

    // Whether the program is quitting (a closing viewer then brings back no window).
    // The quit command installs it; until then the program is never taken as quitting.
    using QuittingProbe = std::function<bool()>;
    static void setQuittingProbe(QuittingProbe probe);
    static bool isQuitting();
};
