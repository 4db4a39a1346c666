#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>

class MenuHandlerTable;

// Opening, creating, importing and exporting recipe books, and saving every changed file.
// The application object forwards its commands here (App::doOpen, App::saveAll, ...);
// every message and file dialog goes through the prompt service.
//
// Opening reads the book into a fresh container and makes it the open book only once it
// was read whole, so a refused, corrupt or abandoned file never leaves part of itself
// behind: the book that was open stays open, with its name and its place in the
// preferences. The steps that can still be refused (the header, the file's new name)
// come before anything is touched; then the windows of the old book close (an editor's
// Cancel stops the command), then the old book is saved (a failed save stops it too).
class BookCommands
{
public:
    // Binds the File menu's book commands in the application's handler table and
    // installs the filler of the recipe lists. Called once by the application object.
    static void install();
    static void bindMenuHandlers(MenuHandlerTable &table);

    // --- Opening -------------------------------------------------------------------------
    // Opens the book at path; with saveFirst the open book is saved before it is
    // replaced, and asking for the open book itself does nothing. A document queued
    // meanwhile (openDocument) is opened right after.
    static void doOpen(const QString &path, bool saveFirst);
    static bool _FileOpenRecipeBook_Action();
    // A book handed over by the desktop (a path on the command line): queued while an
    // open is in progress (a later one replaces it), else opened at once, saving first.
    static void openDocument(const QString &path);
    // While the "Error Opening Recipe Book" question is being asked (its window, or a
    // file dialog it led to), a book handed over answers it: the question closes and
    // that book is opened, so that a later start's book is neither opened behind the
    // question nor dropped when the cook answers Quit. Answers whether it took the path.
    static bool answerOpenQuestionWith(const QString &path);
    // Where the question finds a book that was handed over before it was asked and
    // still waits (start-up keeps one while its book is read); it takes it from there.
    static void setWaitingDocumentSource(std::function<QString()> take);

    // --- Creating, importing, exporting ----------------------------------------------------
    static void doNew();
    static bool _FileNewRecipeBook_Action();
    // Imports the file into the open book. A book handed over from its first question
    // to its last message (openDocument) waits, and opens once the import is over.
    static void doImport(const QString &path);
    static bool _FileImportRecipes_Action();
    static bool _FileExportRecipes_Action();

    // --- Saving --------------------------------------------------------------------------
    struct SaveFailure
    {
        QString what;   // "the recipe book", "the ingredient dictionary", ...
        QString reason;
        // The user knows already: the save told them itself, or start-up said the
        // file could not be read and would not be saved over.
        bool told = false;
        // No save of it can succeed while the program runs: its file could not be read
        // at start-up and is kept as it is, or what it holds would be larger than its
        // reader takes. Trying again is no answer.
        bool lasting = false;
        // The line that names it: what, then the reason after a colon when there is one.
        QString line() const { return reason.isEmpty() ? what : what + QStringLiteral(": ") + reason; }
        // For a lasting failure, what the cook can do about it (else empty): a file too
        // large is saved once entries are removed from it; one kept since the start
        // keeps the changes only while the program runs.
        QString advice() const;
    };
    // Saves, in this order and each only when it has changed: the preferences, the meal
    // menus, the ingredients, the book, the measurements, the preparations. Every
    // changed file is tried even when an earlier one fails; the failures come back in
    // that order. While a book file is being read (opened or imported) the book waits,
    // except at the end of the session, which cannot wait: the book in hand is saved
    // then, between two recipes read (stopReadingForSessionEnd comes first).
    enum class Saving { Ordinary, AtSessionEnd };
    static QList<SaveFailure> saveAllFiles(Saving when = Saving::Ordinary);
    // saveAllFiles, telling the user of the failures in one message. A lasting failure
    // is told once (here or by Quit's question, failuresTold), not at every autosave
    // after it, until a save of that file succeeds or fails otherwise.
    static void saveAll();
    static void failuresTold(const QList<SaveFailure> &failures);
    // A new start tells every failure again.
    static void forgetFailuresTold();
    // The text that says the changes not saved stay for the next save.
    static QString keptForNextSaveText();
    // Whether the cook is being asked something now (a modal question, dialog or note is
    // on screen, or a quit is under way): the autosave waits till it is answered.
    static bool cookIsBeingAsked();

    // The end of a session while a book file is being read (a read lets events run
    // between recipes, so a stop signal or the session manager's request is answered
    // in the middle of it): an import is told to stop before its next recipe, so the
    // book saved now, with the recipes imported so far, is the book that stays; a book
    // being opened is left unopened when the program ends (programEnds). Answers what
    // the user is to hear of it at the next start.
    static QStringList stopReadingForSessionEnd(bool programEnds);
    // What the user hears of an import that stopped short: the recipes it had added.
    static QString importStoppedText(const QString &fileName);
    static QString importStoppedExplanation(qint64 added);
    // The recipes a damaged file gave before its damage, which stay in the book.
    static QString addedBeforeDamageText(qint64 added);

    // --- What other parts of the program provide --------------------------------------------
    // Saves the meal menus when they have changed; false with the reason on failure.
    static void setMenusSaver(std::function<bool(QString *reason, bool *lasting)> saver);
    // Quits the program (the cannot-open dialog's Quit). Until one is set, the File
    // menu's Quit command is run.
    static void setQuitAction(std::function<void()> action);

    // --- Helpers, public for their callers and tests ------------------------------------
    // Whether two paths name the same file, as the file system compares names (letter
    // case counts here); links and "." or ".." parts are resolved.
    static bool samePath(const QString &a, const QString &b);
    // Whether the path is the open book's file or one of its two backups.
    static bool isBookOrBackup(const QString &path);
    // The name of a file as the desktop shows it ("My Recipes.cvbook").
    static QString displayName(const QString &path);
    // Whether a book is open (start-up ends without windows when none is).
    static bool bookIsOpen();

    static QString missingBookText(const QString &path);
    // A book handed over or named that was not opened because a later one was: one book
    // is open at a time, and the last one asked for is the one the cook wants. `how` says
    // how the later one came ("named", "handed over").
    static QString passedOverText(const QString &passedOver, const QString &opened, const QString &how);
    static QString unopenedBookText(const QString &path);
    static QString notInBookText(const QString &title);
    static QString saveFailedText();
    // What a notice of the book written over in place adds when its backup was not made.
    static QString backupNotMadeText(const QString &problem);

private:
    static void importFile(const QString &path);
};
