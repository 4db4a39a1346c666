/*
 * Adds, removes and reduces a recipe's photo. A picture chosen from a file is decoded by PhotoText
 * and then goes through storePicture, which turns it into photo text. The photo lives in two
 * places, the pixmap in the editor and the text in its working recipe, and both are replaced
 * together; where a picture has to be encoded, that happens only once the encoding has succeeded.
 * Repainting and refilling the recipe lists come last.
 */
#include "PhotoCommands.h"

#include "PhotoText.h"
#include "oneRecipeWindow.h"
#include "pictureSizeWindow.h"

#include "EditorCanvas.h"

#include "platform/AppServices.h"
#include "platform/PictureResources.h"
#include "platform/PromptService.h"
#include "book/FileTypes.h"
#include "model/recipeClass.h"

namespace {

void refillRecipeLists()
{
    if (AppServices *app = AppServices::instance())
        app->doUpdateRecipeWindowList();
}

} // namespace

bool PhotoCommands::storePicture(oneRecipeWindow *editor, const QImage &given)
{
    if (!editor || !editor->localRecipe || given.isNull())
        return false;
    QImage picture = given;
    // isLarge is tested first, so the question is put only for a large picture. Declining keeps
    // the full size and the photo is still stored.
    if (PhotoText::isLarge(picture.size()) && pictureSizeWindow::ask(editor))
        picture = editor->doScalePhoto(QPixmap::fromImage(picture)).toImage();
    const QString text = PhotoText::convertPictureToString(picture);
    if (text.isEmpty()) {
        // The old photo stays in the recipe and in the well.
        PromptService::instance()->inform(editor, kCannotOpenMessage);
        return false;
    }
    editor->itsPicture = QPixmap::fromImage(picture);
    editor->localRecipe->addPicture(text);
    editor->update();
    editor->recipePhotoCanvas()->update();
    refillRecipeLists();
    return true;
}

bool PhotoCommands::doAddPhotoToRecipe(oneRecipeWindow *editor, const std::function<void()> &beforeChange)
{
    if (!editor || !editor->localRecipe)
        return false;
    // The pictures the program can read: PICT cannot be, so it is not offered.
    const QList<FileType> readable = {FileTypes::jpegImage(), FileTypes::pngImage(), FileTypes::bmpImage()};
    // The first filter covers the three kinds at once; the loop then adds one filter for each
    // kind, which makes four entries.
    QList<FileTypeFilter> filters = {FileTypeFilter::of(readable)};
    filters.first().description = QStringLiteral("Pictures");
    for (const FileType &type : readable)
        filters << FileTypeFilter::of({type});
    const QString path = PromptService::instance()->openFile(editor, QStringLiteral("Add a Photo"), filters);
    if (path.isEmpty())
        return false;
    QString reason;
    const QImage picture = PhotoText::readPictureFile(path, &reason);
    if (picture.isNull()) {
        PromptService::instance()->inform(editor, kCannotOpenMessage, PhotoText::refusalText(path, reason));
        return false;
    }
    // The default argument is an empty std::function, and calling that would throw
    // std::bad_function_call. Running it before storePicture lets the callback still see the old
    // photo.
    if (beforeChange)
        beforeChange();
    return storePicture(editor, picture);
}

void PhotoCommands::doRemovePhoto(oneRecipeWindow *editor)
{
    if (!editor || !editor->localRecipe)
        return;
    // The placeholder goes only into the pixmap; the recipe gets the empty text, which stands for
    // no photo.
    editor->itsPicture = PictureResources::DraganImage();
    editor->localRecipe->addPicture(QString());
    editor->update();
    editor->recipePhotoCanvas()->update();
    refillRecipeLists();
}

bool PhotoCommands::doReducePhotoSize(oneRecipeWindow *editor)
{
    if (!editor || !editor->localRecipe)
        return false;
    // The placeholder sits in itsPicture like a real photo, so it has to be ruled out here;
    // otherwise a large one would be encoded and stored as the recipe's photo.
    if (editor->itsPicture.isNull() || editor->showsPhotoPlaceholder()
        || !PhotoText::isLarge(editor->itsPicture.size()))
        return false;
    const QPixmap reduced = editor->doScalePhoto(editor->itsPicture);
    const QString text = PhotoText::convertPictureToString(reduced.toImage());
    if (text.isEmpty()) {
        PromptService::instance()->inform(editor, kCannotOpenMessage);
        return false;
    }
    editor->itsPicture = reduced;
    editor->localRecipe->addPicture(text);
    refillRecipeLists();
    editor->recipePhotoCanvas()->update();
    return true;
}
