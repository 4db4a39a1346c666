/*
 * Runs an installed course editor, then carries its result into the open book and a window's
 * course filter. The editor works on the shared course list itself and hands back only the
 * renames. An empty optional, from a cancelled or absent editor, stops every later step.
 */
#include "CourseEditing.h"

#include "CourseMenus.h"

#include "book/recipeList.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/recipeClass.h"

#include <QComboBox>
#include <QSignalBlocker>

namespace {
// A function-local static is built on first use, so installing an editor does not depend on
// initialization order between source files.
CourseEditing::Editor &editorSlot()
{
    static CourseEditing::Editor editor;
    return editor;
}
} // namespace

void CourseEditing::setCourseEditor(Editor editor)
{
    editorSlot() = std::move(editor);
}

bool CourseEditing::hasCourseEditor()
{
    return bool(editorSlot());
}

std::optional<CourseEditing::Renames> CourseEditing::editCourses(QWidget *parent)
{
    if (!editorSlot())
        return std::nullopt;
    const std::optional<Renames> renames = editorSlot()(parent);
    // An empty rename table still passes this test, because courses may have been removed without
    // any being renamed.
    if (renames && globals::theRecipes && globals::theCourses)
        updateCourses(*globals::theRecipes, *globals::theCourses, *renames);
    return renames;
}

void CourseEditing::editCoursesOfFilter(QWidget *parent, QComboBox *filterMenu, const QString &shown)
{
    const std::optional<Renames> renames = editCourses(parent);
    if (!renames || !globals::theCourses || !filterMenu)
        return;
    const QSignalBlocker blocker(filterMenu);
    CourseMenus::setFilterMenu(*globals::theCourses, filterMenu);
    filterMenu->setCurrentIndex(int(globals::theCourses->getCourseIndex(renamed(shown, *renames), true)));
}

QString CourseEditing::renamed(const QString &name, const Renames &renames)
{
    if (name.isEmpty())
        return name;
    // One lookup per name, never chained: with soup -> Stew and stew -> Soup, "Soup" becomes
    // "Stew" and stops there.
    const auto it = renames.constFind(name.toCaseFolded());
    return it != renames.constEnd() ? *it : name;
}

void CourseEditing::updateCourses(recipeList &book, const courseClass &courses, const Renames &renames)
{
    for (qint64 slot = 0; slot < recipeList::kSlots; ++slot) {
        const auto recipe = book.getRecipe(slot);
        if (!recipe)
            continue;
        if (!renames.isEmpty()) {
            const QString c1 = renamed(recipe->getCourse1(), renames);
            const QString c2 = renamed(recipe->getCourse2(), renames);
            const QString c3 = renamed(recipe->getCourse3(), renames);
            if (c1 != recipe->getCourse1() || c2 != recipe->getCourse2() || c3 != recipe->getCourse3())
                recipe->set(recipe->getTitle(), c1, c2, c3, recipe->getCookTime(), recipe->getPrepTime(),
                            recipe->getServes(), recipe->getSource(), recipe->getNotes(),
                            recipe->getInstructions(), recipe->getNumIngredients());
        }
        // Must follow the renaming: a recipe still holding an old name would lose that course, as
        // the list now has only the new one.
        recipe->updateCourses(courses);
    }
    book.hasBeenChanged();
}
