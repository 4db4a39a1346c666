#include "MainWindowUndo.h"

#include "platform/PromptService.h"
#include "book/AppBook.h"
#include "book/recipeList.h"
#include "model/applicationClipboardClass.h"
#include "model/recipeClass.h"

#include <QTextStream>

#include <vector>

namespace {

QString blockText(const recipeClass &recipe)
{
    QString text;
    QTextStream out(&text);
    recipe.save(out);
    out.flush();
    return text;
}

std::vector<std::shared_ptr<recipeClass>> recordedRecipes(const applicationClipboardClass &record)
{
    std::vector<std::shared_ptr<recipeClass>> recipes;
    // The count is read at every step, as the record could change under a caller.
    for (qint64 i = 0; i < record.numRecipesInClipboard(); ++i)
        if (auto recipe = record.getRecipe(i))
            recipes.push_back(std::move(recipe));
    return recipes;
}

} // namespace

bool MainWindowUndo::sameRecipe(const recipeClass &a, const recipeClass &b)
{
    return &a == &b || blockText(a) == blockText(b);
}

qint64 MainWindowUndo::toggle(qint64 undoAction, recipeList *book, applicationClipboardClass *record, QWidget *parent)
{
    if (!book || !record || record->isEmpty())
        return undoAction;

    if (undoAction == TakeOut) {
        std::vector<std::shared_ptr<recipeClass>> removed;
        for (const auto &recorded : recordedRecipes(*record)) {
            const qint64 slot = book->findRecipe(recorded->getTitle());
            const auto inBook = book->getRecipe(slot);
            if (inBook && sameRecipe(*inBook, *recorded)) {
                book->replaceRecipe(slot, nullptr);
                removed.push_back(recorded);
            }
        }
        // Redo puts back what was taken out, not a recipe that was edited or deleted
        // meanwhile (that would make a second copy of it).
        if (removed.size() != size_t(record->numRecipesInClipboard())) {
            record->clear();
            for (const auto &recipe : removed)
                record->addRecipeToClipboard(recipe);
        }
        return PutBack;
    }

    if (undoAction == PutBack) {
        const auto recipes = recordedRecipes(*record);
        const qint64 room = recipeList::kSlots - book->getNumRecipes();
        if (qint64(recipes.size()) > room) {
            PromptService::instance()->inform(parent, fullBookMessage, {}, PromptMessage::Icon::Caution);
            return undoAction;
        }
        std::vector<std::shared_ptr<recipeClass>> added;
        for (const auto &recorded : recipes) {
            auto copy = recorded->clone();
            copy->setTitle(AppBook::getUniqueRecipeName(recorded->getTitle(), *book));
            if (book->addRecipe(copy))
                added.push_back(std::move(copy));
        }
        // The record follows the titles the copies got; it keeps copies of its own.
        record->clear();
        for (const auto &recipe : added)
            record->addRecipeToClipboard(recipe);
        return TakeOut;
    }

    return undoAction;
}
