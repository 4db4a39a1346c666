#pragma once

#include <QList>
#include <QPageRanges>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <memory>

class DrawingSurface;
class recipeClass;
class MenuHandlerTable;
class PrintableWindow;
class QPrinter;
class RecordedPages;

// File > Print and File > Page Setup. Print prints what the front window is about: its
// recipes, each drawn as a page, or the list the window shows. Page Setup keeps the
// chosen page in the preferences, and Print starts from it.
class PrintCommands
{
public:
    static bool _FilePrint_Action();
    static bool _FilePageSetup_Action();
    // Binds FilePrint and FilePageSetup to the two handlers.
    static void bindMenuHandlers(MenuHandlerTable &table);

    // What a print job holds.
    struct Job
    {
        enum class Kind { Nothing, Recipes, Window };
        Kind kind = Kind::Nothing;
        QPointer<QWidget> window;     // the window the job comes from
        QStringList titles;           // recipes; a missing recipe's entry is blanked
        qint64 scaleNumerator = 1;
        qint64 scaleDenominator = 1;
        PrintableWindow *printable = nullptr; // Window jobs
        // From a viewer: its recipe as it shows it, printed in place of the first title's.
        std::shared_ptr<recipeClass> shown;
    };

    // The job of the front window, before any recipe is looked up.
    static Job jobForFrontWindow();
    // Reports the recipes that are not in the book (their entries are blanked) and
    // offers, one question at a time, the recipes the listed ones use as ingredients.
    // Answers whether anything is left to print.
    static bool checkRecipes(Job &job);
    // Draws the job: `passes` times over, each pass and each recipe on pages of its own.
    static void printJob(const Job &job, DrawingSurface &g, int passes, qint64 pointSize);

    // What the print dialog asks of a printout, besides the paper: the pages to print
    // (empty: all of them; numbered from 1), last page first or not, and the copies the
    // program makes itself (1 where the printer makes them), collated or page by page.
    struct PageChoice
    {
        QPageRanges pages;
        bool lastPageFirst = false;
        int copies = 1;
        bool collate = true;
    };
    static PageChoice pageChoiceOf(const QPrinter &printer);
    // The pages of a printout of `pageCount` pages (0 for the first), in the order they go
    // on paper, each on a sheet of its own: the pages chosen, in the order chosen, once
    // for each copy. Empty when the range holds none of them.
    static QList<int> pageSequence(int pageCount, const PageChoice &choice);
    static QString noPagesMessage(const QPageRanges &pages, int pageCount);

    // Every printout goes on paper this one way: drawn once on a page the size of the
    // printer's printable area (pagesFor), then those pages in the order the dialog asks
    // (putOnPaper; false where the printer could not start). What measures printouts
    // prints through here too, so it counts the pages a cook gets.
    static std::unique_ptr<RecordedPages> pagesFor(const QPrinter &printer);
    static bool putOnPaper(const RecordedPages &pages, const QList<int> &sequence, QPrinter &printer);

    static QString notInBookMessage(const QString &title);
};
