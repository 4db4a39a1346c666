#pragma once

#include <QImage>

#include <functional>

class oneRecipeWindow;

// The photo commands of a recipe editor (the Recipes menu's "Add a Photo...", "Remove
// Photo" and "Reduce Photo Size", and the photo well's menu and drops). Each works on the
// editor's working copy, where the photo is photo text, and on the picture its photo
// well shows. None of them records an undo state or marks the editor changed: their
// callers do that as each of them needs.
class PhotoCommands
{
public:
    static inline const QString kCannotOpenMessage = QStringLiteral("Sorry, unable to open the selected photo.");

    // Asks for a picture file and stores it (reduced when it is large and the user
    // agrees). Answers whether a photo was stored; a file that is no picture, or one that
    // cannot be encoded, is told to the user (which file, and why) and leaves the photo as
    // it was, as a cancelled file dialog does. `beforeChange` runs only once a picture is
    // in hand, just before it is stored (an undo state is taken there).
    static bool doAddPhotoToRecipe(oneRecipeWindow *editor, const std::function<void()> &beforeChange = {});
    // The recipe has no photo afterwards; the well shows the placeholder.
    static void doRemovePhoto(oneRecipeWindow *editor);
    // Reduces a large photo to 400 pixels on its longer side. Answers whether it did.
    static bool doReducePhotoSize(oneRecipeWindow *editor);

    // Stores a picture as the editor's photo, offering first to reduce it when it is
    // large. When the picture cannot be encoded the user is told and nothing changes.
    static bool storePicture(oneRecipeWindow *editor, const QImage &picture);
};
