#include "ViewerHandOver.h"

#include "app/App.h"
#include "app/WindowRegistry.h"
#include "model/globals.h"

namespace {
ViewerHandOver::EditorOpener &opener()
{
    static ViewerHandOver::EditorOpener o;
    return o;
}
ViewerHandOver::QuittingProbe &probe()
{
    static ViewerHandOver::QuittingProbe p;
    return p;
}
}

void ViewerHandOver::setEditorOpener(EditorOpener o)
{
    opener() = std::move(o);
}

bool ViewerHandOver::hasEditorOpener()
{
    return bool(opener());
}

void ViewerHandOver::openEditorFor(const QString &title)
{
    if (title.isEmpty())
        return;
    // One editor per recipe: an open one is brought forward rather than doubled.
    if (QWidget *editor = WindowRegistry::instance().findByTitle(App::editorWindowTitle(title), App::editorClass)) {
        WindowRegistry::instance().bringToFront(editor);
        return;
    }
    globals::theRecipeToEdit = title;
    if (opener())
        opener()();
    globals::theRecipeToEdit.clear();
}

void ViewerHandOver::setQuittingProbe(QuittingProbe p)
{
    probe() = std::move(p);
}

bool ViewerHandOver::isQuitting()
{
    return probe() && probe()();
}
