/*
 * Turns the Print and Page Setup menu commands into pages on paper. For printing, the front window
 * decides what a Job holds, its recipe titles are checked against the book, and the print dialog
 * then settles the printer's page. Only after that are the job's pages recorded, since their size
 * is taken from that page. The recording is then replayed to the printer in an order worked out
 * from the dialog's range, direction and copies. Page Setup shares just one thing with this: the
 * setup string in globals, which it writes and printing reads.
 */
#include "PrintCommands.h"

#include "PrintableWindow.h"
#include "RecipePage.h"
#include "viewWindow.h"

#include "platform/AppServices.h"
#include "platform/PageSetupString.h"
#include "platform/PainterSurface.h"
#include "platform/PromptService.h"
#include "platform/RecordedPages.h"
#include "platform/RecipeWindowAccess.h"
#include "platform/WindowRegistry.h"
#include "platform/preferencesClass.h"
#include "platform/MenuHandlerTable.h"
#include "commands/RecipeSelection.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/recipeClass.h"
#include "windows/shopping/confirmReference.h"

#include <QPainter>
#include <QPageRanges>
#include <QPrinter>

#include <algorithm>

namespace {
const QString shoppingListClass = QStringLiteral("ShoppingListWindow");
const QString menuWindowClass = QStringLiteral("menuWindow");
const QString searchResultsClass = QStringLiteral("searchResultsWindow");

// Body type size for the printout; 12 stands in while no preferences object exists.
qint64 printerPointSize()
{
    return globals::thePreferences ? globals::thePreferences->printerPtSize : 12;
}

// Leaves `titles` as it was when the window offers no recipe selection, a null window included.
void selectedTitlesOf(QWidget *window, QStringList &titles)
{
    if (auto *list = dynamic_cast<RecipeSelectionAccess *>(window))
        titles = list->selectedRecipeTitles();
}
} // namespace

QString PrintCommands::notInBookMessage(const QString &title)
{
    return QStringLiteral("Recipe '") + title + QStringLiteral("' is not in this Recipe Book.");
}

// Picks what to print by the front window's class. With no front window the job goes back as it
// was constructed, with a null window.
PrintCommands::Job PrintCommands::jobForFrontWindow()
{
    Job job;
    WindowRegistry &windows = WindowRegistry::instance();
    QWidget *front = windows.frontWindow();
    job.window = front;
    if (!front)
        return job;
    const QString cls = windows.className(front);

    if (cls == shoppingListClass || cls == AppServices::indexWindowClass) {
        // These windows print what they show.
        job.printable = dynamic_cast<PrintableWindow *>(front);
        // A window of these classes that cannot print itself gives Nothing, which ends the command
        // quietly before any dialog.
        job.kind = job.printable ? Job::Kind::Window : Job::Kind::Nothing;
        return job;
    }

    job.kind = Job::Kind::Recipes;
    if (cls == AppServices::mainWindowClass || cls == searchResultsClass) {
        selectedTitlesOf(front, job.titles);
    } else if (cls == AppServices::editorClass) {
        job.titles << AppServices::recipeNameFromWindowTitle(windows.logicalTitle(front));
    } else if (cls == menuWindowClass) {
        // Selected recipe rows win over selected menus: the menus' recipes are taken only when no
        // row is selected.
        if (auto *menus = dynamic_cast<MealMenuSelectionAccess *>(front))
            job.titles = menus->hasSelectedRecipeRows() ? menus->selectedRecipeRowTitles()
                                                        : menus->recipesOfSelectedMenus();
    } else if (auto *viewer = qobject_cast<viewWindow *>(front)) {
        job.titles << viewer->recipeTitle();
        // What the viewer shows, the recipe and its exact scale, so a third is a third on
        // paper too.
        job.shown = viewer->shownRecipe();
        const fractionClass shown = viewer->viewScale();
        job.scaleNumerator = shown.numerator;
        job.scaleDenominator = shown.getDenominator();
        // A zero denominator would leave the scale without a value, so it falls back to 1/1, full
        // size.
        if (job.scaleDenominator == 0) {
            job.scaleNumerator = 1;
            job.scaleDenominator = 1;
        }
    } else if (QWidget *main = windows.instanceOfClass(AppServices::mainWindowClass)) {
        // Any other window (the about window, say) offers Print for the main window's
        // selection: print that.
        job.window = main;
        // job.window moves to the main window as well, so messages about these titles belong to
        // the window they were selected in.
        selectedTitlesOf(main, job.titles);
    }
    return job;
}

// Drops titles the book does not have, telling the user about each, and offers to add the recipes
// they use. Returns false when no title is left to print, an empty list included.
bool PrintCommands::checkRecipes(Job &job)
{
    AppServices *app = AppServices::instance();
    bool anyLeft = false;
    // Recipes used as ingredients join the list as they are accepted and are checked in
    // their turn, so the list grows while it is walked.
    for (qsizetype i = 0; i < job.titles.size(); ++i) {
        // A copy, not a reference: the callback below appends to job.titles, which may move its
        // elements while this title is still in use.
        const QString entry = job.titles.at(i);
        if (entry.isEmpty())
            continue;
        const std::shared_ptr<recipeClass> recipe = app ? app->getRecipeByName(entry) : nullptr;
        if (!recipe) {
            PromptService::instance()->inform(job.window, notInBookMessage(entry), QString(),
                                              PromptMessage::Icon::Caution);
            // Cleared in place rather than removed, so the index stays right while the list is
            // walked; printJob skips empty titles.
            job.titles[i].clear();
            continue;
        }
        anyLeft = true;
        confirmReference::askAboutUsedRecipes(
            *recipe, QStringLiteral("' as an ingredient. Do you want it included in the print job?"),
            QStringLiteral("Include"), QStringLiteral("Don't Include"),
            [&job](const QString &used) { return RecipeSelection::recipeListContains(used, job.titles); },
            [&job](const QString &used) { job.titles.append(used); });
    }
    return anyLeft;
}

// Draws the whole job `passes` times over onto one surface. pageUsed carries across passes, so a
// page is turned only between two printed items, not before the first.
void PrintCommands::printJob(const Job &job, DrawingSurface &g, int passes, qint64 pointSize)
{
    const qint64 w = qint64(g.width());
    const qint64 h = qint64(g.height());
    bool pageUsed = false;
    for (int pass = 0; pass < passes; ++pass) {
        if (job.kind == Job::Kind::Window) {
            if (!job.printable)
                return;
            if (pageUsed)
                g.nextPage();
            job.printable->printPages(g, pointSize);
            pageUsed = true;
            continue;
        }
        for (const QString &title : job.titles) {
            if (title.isEmpty())
                continue;
            // Every recipe and every copy begins on a page of its own; no blank page
            // is left at the end.
            if (pageUsed)
                g.nextPage();
            // Only the first title can be the recipe as the viewer holds it; the others are handed
            // on by name. The scale goes to both, so with a viewer at 1/3 the recipes added by
            // checkRecipes print at 1/3 too.
            if (job.shown && title == job.titles.constFirst())
                RecipePage::PrintPage(g, w, h, job.shown, pointSize, true, 0, job.scaleNumerator,
                                      job.scaleDenominator, false);
            else
                RecipePage::PrintPage(g, w, h, title, pointSize, true, 0, job.scaleNumerator, job.scaleDenominator,
                                      false);
            pageUsed = true;
        }
    }
}

void PrintCommands::bindMenuHandlers(MenuHandlerTable &table)
{
    table.bind(QStringLiteral("FilePageSetup"), &PrintCommands::_FilePageSetup_Action);
    table.bind(QStringLiteral("FilePrint"), &PrintCommands::_FilePrint_Action);
}

// Reads the dialog's answers off the printer. `pages` stays empty unless a page range was chosen,
// and pageSequence takes empty to mean all pages.
PrintCommands::PageChoice PrintCommands::pageChoiceOf(const QPrinter &printer)
{
    PageChoice choice;
    if (printer.printRange() == QPrinter::PageRange)
        choice.pages = printer.pageRanges();
    choice.lastPageFirst = printer.pageOrder() == QPrinter::LastPageFirst;
    // A printer that makes the copies itself is given the pages once.
    choice.copies = printer.supportsMultipleCopies() ? 1 : std::max(1, printer.copyCount());
    choice.collate = printer.collateCopies();
    return choice;
}

// Gives the 0-based pages in the order they go on paper. Three pages in two copies give
// 0,1,2,0,1,2 collated and 0,0,1,1,2,2 otherwise; last page first, 2,1,0,2,1,0 and 2,2,1,1,0,0.
QList<int> PrintCommands::pageSequence(int pageCount, const PageChoice &choice)
{
    QList<int> chosen;
    // Ranges count from 1 and recorded pages from 0, hence page + 1. Range pages beyond the
    // printout simply find no match.
    for (int page = 0; page < pageCount; ++page)
        if (choice.pages.isEmpty() || choice.pages.contains(page + 1))
            chosen << page;
    if (choice.lastPageFirst)
        std::reverse(chosen.begin(), chosen.end());
    QList<int> sequence;
    const int copies = std::max(1, choice.copies);
    if (choice.collate) {
        for (int copy = 0; copy < copies; ++copy)
            sequence << chosen;
    } else {
        for (int page : std::as_const(chosen))
            for (int copy = 0; copy < copies; ++copy)
                sequence << page;
    }
    return sequence;
}

// Names only the outer ends of the range: 5 to 7 of a three-page printout reads "Pages 5 to 7 are
// not in the printout, which has 3 pages."
QString PrintCommands::noPagesMessage(const QPageRanges &pages, int pageCount)
{
    const QString range = pages.firstPage() == pages.lastPage()
        ? QStringLiteral("Page %1 is").arg(pages.firstPage())
        : QStringLiteral("Pages %1 to %2 are").arg(pages.firstPage()).arg(pages.lastPage());
    const QString count = pageCount == 1 ? QStringLiteral("1 page") : QStringLiteral("%1 pages").arg(pageCount);
    return QStringLiteral("Nothing was printed. ") + range + QStringLiteral(" not in the printout, which has ")
        + count + QLatin1Char('.');
}

// Returns true on every path, whether the user cancels, nothing is left to print or the printer
// fails to start.
bool PrintCommands::_FilePrint_Action()
{
    Job job = jobForFrontWindow();
    if (job.kind == Job::Kind::Nothing)
        return true;
    if (job.kind == Job::Kind::Recipes && !checkRecipes(job))
        return true; // nothing left to print: no print dialog

    QPrinter printer(QPrinter::HighResolution);
    PageSetupString::applyOrDefault(globals::thePageSetup, printer);
    if (!PromptService::instance()->print(nullptr, printer))
        return true;
    // Must come after the dialog, which may change the page, and before pagesFor, which measures
    // it.
    PageSetupString::keepWithinPrintableArea(printer);

    // The printout is drawn once, page by page, on the printer's page, and then put on
    // paper as the dialog asks: only the pages in its range, last page first where it
    // says "Reverse", and the copies the program makes itself collated or not. Every
    // printout (recipes, shopping list, index) comes this one way.
    const std::unique_ptr<RecordedPages> pages = pagesFor(printer);
    // One pass only: copies are made by repeating pages in the sequence, so a larger number here
    // would multiply them.
    printJob(job, *pages, 1, printerPointSize());
    const PageChoice choice = pageChoiceOf(printer);
    const QList<int> sequence = pageSequence(pages->pageCount(), choice);
    if (sequence.isEmpty()) {
        PromptService::instance()->inform(job.window, noPagesMessage(choice.pages, pages->pageCount()), QString(),
                                          PromptMessage::Icon::Caution);
        return true;
    }
    if (!putOnPaper(*pages, sequence, printer))
        PromptService::instance()->inform(job.window, QStringLiteral("Sorry, the printer could not be started."),
                                          QString(), PromptMessage::Icon::Caution);
    return true;
}

// Converts the printer's pixels into the layout's units: a width of 4800 at a scale of 8 would
// give pages 600 wide.
std::unique_ptr<RecordedPages> PrintCommands::pagesFor(const QPrinter &printer)
{
    const QPointF scale = PainterSurface::designScale(&printer);
    return std::make_unique<RecordedPages>(printer.width() / scale.x(), printer.height() / scale.y());
}

// Replays recorded pages in the given order; a page may occur more than once. False means the
// painter could not begin on the printer and nothing was drawn.
bool PrintCommands::putOnPaper(const RecordedPages &pages, const QList<int> &sequence, QPrinter &printer)
{
    QPainter painter;
    if (!painter.begin(&printer))
        return false;
    {
        // The surface has a block of its own so that it is gone before the painter it draws with
        // is ended.
        PainterSurface g(&painter);
        for (qsizetype i = 0; i < sequence.size(); ++i) {
            // Beginning the painter has already opened the first sheet, so n pages need n - 1
            // turns.
            if (i > 0)
                g.nextPage();
            pages.drawPage(sequence.at(i), g);
        }
    }
    painter.end();
    return true;
}

bool PrintCommands::_FilePageSetup_Action()
{
    const QString before = globals::thePageSetup;
    QPrinter printer(QPrinter::HighResolution);
    // The dialog starts from the page the user chose last time, or from a page with
    // margins.
    PageSetupString::applyOrDefault(before, printer);
    if (!PromptService::instance()->pageSetup(nullptr, printer))
        return true;
    globals::thePageSetup = PageSetupString::fromPrinter(printer);
    // Preferences are marked changed only when the setup string differs, ignoring case, so
    // accepting the dialog unaltered does not touch them.
    if (globals::thePageSetup.compare(before, Qt::CaseInsensitive) != 0 && globals::thePreferences)
        globals::thePreferences->changed();
    return true;
}
