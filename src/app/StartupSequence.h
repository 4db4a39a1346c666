#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

// The program's start after the event loop has begun (App::Event_Open): the splash
// window, the shared objects and their files, the recipe book named in the
// preferences, the first window and the version check, in their fixed order. Also the
// documents handed over by the desktop (App::Event_OpenDocument) and the first-run
// copy of the dictionaries.
class StartupSequence
{
public:
    // Binds the menu items served here and makes the program's ways to quit and to
    // report failures its own. The program calls it once before the event loop.
    static void install();

    static void Event_Open();

    // A document handed over (a path on the command line, or from a later start).
    // Before start-up has opened its book it waits and is opened in place of the
    // preferences' book (the last one handed over wins); after that it is opened at
    // once, or queued while another book is being opened. An empty path does nothing.
    static void Event_OpenDocument(const QString &path);
    // Several documents in order, as a later start hands them over; none brings the
    // program's front window forward.
    static void openDocuments(const QStringList &paths);

    // What the program's arguments (argv[0] left out) ask for: the books to open, as
    // absolute paths in their order, and for each argument that names none a line that
    // says why it was not used. Every argument is one or the other. An argument is an
    // address only when it begins with an address's scheme and "//" ("https://...") or
    // is a file address ("file://" and a path, or "file:" and an absolute path): a file
    // address becomes its path, any other address is refused. Anything else is a path,
    // a colon in it or not ("Soup: Winter.cvbook", "file:Soup.cvbook"), and a relative
    // one is made absolute. The program has no options: an argument
    // beginning with "-" is refused, unless it comes after "--", which makes every
    // argument after it a path.
    struct Arguments
    {
        QStringList documents;
        QStringList refusals;
    };
    static Arguments readArguments(const QStringList &arguments);
    // A first start opens one book: the last one named, as a book handed over while
    // another is being opened takes its place. The others are taken out of *documents,
    // and for each comes the line that tells it was not opened, and why.
    static QStringList keepOneBook(QStringList *documents);

    // Copies each dictionary file missing from the preferences folder from the support
    // folder beside the program. Files present are never touched.
    static void checkForFirstRun();
    // Copies the file of that name (extension included) from the support folder into
    // the preferences folder. A failure is not reported.
    static void restoreFile(const QString &fileName);

    // Whether the open event has got as far as opening the start-up book.
    static bool hasOpenedStartupBook();

    // The splash stays up this many ticks (1/60 s) after the objects are made.
    static constexpr qint64 splashTicks = 60;
    // Tests: how many ticks to wait (default splashTicks).
    static void setSplashTicksForTesting(qint64 ticks);

    // The meal menus are made and loaded by their own part of the program; until it
    // installs its loader, start-up has none to load. The loader answers whether it
    // made the menus object, and puts in *warning what the user must hear of their file
    // (said once, when the splash has gone).
    static void setMenusLoader(std::function<bool(QString *warning)> loader);

    // Tests: back to the state before any start.
    static void resetForTesting();
};
