#pragma once

// What the tests of the editor's panels share: the editors' book with small dictionaries,
// typing into fields, and scripted answers for the panels' dialogs.

#include "EditorTestSupport.h"
#include "ScriptedPromptService.h"

#include "model/ingredientClass.h"
#include "windows/dictionaries/confirmAdditions.h"
#include "windows/editor/EditorListBox.h"
#include "windows/editor/confirmPrepMethodChange.h"
#include "windows/editor/labelWindow.h"
#include "windows/editor/pictureSizeWindow.h"
#include "windows/main/RecipeListBox.h"
#include "windows/menus/recipeSelectWind.h"

#include <QPushButton>

class PanelTestBase : public EditorTestBase
{
protected:
    // Units: 0 cup/cups (alternates "c,C."), 1 tablespoon/tablespoons ("Tbsp,T"),
    // 2 pinch/pinches. Ingredients: 0 Flour, 1 sugar (with notes), 2 tomatoes, 3 egg.
    // Preparations: 0 chopped, 1 diced, 2 peeled.
    void setUpPanels()
    {
        using namespace globals;
        setUpBook();
        theMeasurements->add(QStringLiteral("cup"), QStringLiteral("cups"));
        theMeasurements->add(QStringLiteral("tablespoon"), QStringLiteral("tablespoons"));
        theMeasurements->add(QStringLiteral("pinch"), QStringLiteral("pinches"));
        theMeasurements->updateAlternate(0, QStringLiteral("c,C."));
        theMeasurements->updateAlternate(1, QStringLiteral("Tbsp,T"));
        for (const char *name : {"Flour", "sugar", "tomatoes", "egg"})
            theIngredients->add(QString::fromLatin1(name));
        theIngredients->updateNotes(1, QStringLiteral("Caster sugar dissolves faster."));
        for (const char *name : {"chopped", "diced", "peeled"})
            thePreparations->add(QString::fromLatin1(name));
    }

    // Opens an editor on a new recipe of the book with that title.
    oneRecipeWindow *editorOn(const QString &title)
    {
        if (globals::theRecipes->findRecipe(title) < 0)
            addRecipe(title);
        oneRecipeWindow *e = openEditor(title);
        if (e) {
            QApplication::setActiveWindow(e);
            e->activateWindow();
        }
        return e;
    }

    // Types a text key by key, as the user would.
    static void type(QLineEdit *field, const QString &text)
    {
        for (const QChar c : text)
            QTest::keyClick(field, c.toLatin1());
    }

    // Types a line into the three entry fields and presses Add.
    static void typeLine(oneRecipeWindow *e, const QString &amount, const QString &ingredient, const QString &prep)
    {
        // Keys go to each field directly, so no field is left on the way and no
        // preparation words are offered.
        for (QLineEdit *field : {e->amountEntry(), e->ingredientEntry(), e->prepEntry()})
            field->clear();
        type(e->amountEntry(), amount);
        type(e->ingredientEntry(), ingredient);
        type(e->prepEntry(), prep);
        if (e->addIngredientButton()->isEnabled())
            e->addIngredientButton()->click();
        else
            e->doAddIngredient();
    }

    // --- Scripted answers -----------------------------------------------------------------------

    // Answers the confirm-additions sheet with Add, after letting `edit` correct its fields.
    static void answerAdd(ScriptedPromptService &prompts, std::function<void(confirmAdditions *)> edit = {})
    {
        prompts.answerDialog([edit](QDialog *d) {
            auto *sheet = qobject_cast<confirmAdditions *>(d);
            if (!sheet)
                return int(QDialog::Rejected);
            if (edit)
                edit(sheet);
            sheet->addButton()->click();
            return sheet->result();
        });
    }

    static void answerDontAdd(ScriptedPromptService &prompts)
    {
        prompts.answerDialog([](QDialog *d) {
            auto *sheet = qobject_cast<confirmAdditions *>(d);
            if (sheet)
                sheet->dontAddButton()->click();
            return int(QDialog::Rejected);
        });
    }

    static int dialogsShown(const ScriptedPromptService &prompts, const QString &className)
    {
        int n = 0;
        for (const PromptRecord &r : prompts.prompts())
            if (r.kind == PromptService::Kind::Dialog && r.text == className)
                ++n;
        return n;
    }

    // The stored lines of the editor's working copy, one text per line.
    static QStringList lines(oneRecipeWindow *e)
    {
        using namespace globals;
        QStringList out;
        const auto r = e->localRecipe;
        for (qint64 i = 0; i < r->getNumIngredients(); ++i) {
            const auto line = r->getIngredient(i);
            switch (line->getIngredientType()) {
            case ingredientClass::Recipe:
                out << QStringLiteral("recipe %1 x%2").arg(line->getLabel(), line->getQty());
                break;
            case ingredientClass::Label:
                out << QStringLiteral("label %1").arg(line->getLabel());
                break;
            default:
                out << QStringLiteral("%1|%2|%3|%4")
                           .arg(line->getQty(), theMeasurements->getMeasure(line->getMeasure(), QStringLiteral("1")),
                                theIngredients->getIngredient(line->getName()),
                                thePreparations->getPrep(line->getPrep()));
            }
        }
        return out;
    }

    // The texts of the ingredient list's rows, columns joined by "|".
    static QStringList rows(oneRecipeWindow *e)
    {
        QStringList out;
        EditorListBox *box = e->ingredientBox();
        for (int row = 0; row < box->rowCount(); ++row)
            out << box->item(row, 0)->text() + QLatin1Char('|') + box->item(row, 1)->text();
        return out;
    }
};
