#pragma once

#include "model/AppCore.h"
#include "book/AppBook.h"

#include <QApplication>
#include <QImage>
#include <QString>

#include <memory>

class QWidget;
class recipeClass;
class applicationClipboardClass;

// The application object: created at start-up, lives until the program ends, and is
// the one accessor every subsystem reaches (App::instance()).
//
// Beside the program's commands it holds the state that is shared between windows
// and does not belong to the book: the two recipe clipboards, the page drawing's cached
// recipe and the state of the measurement conversion window. The saved bounds of the
// four windows that remember them (mainTop ... searchResultsHeight, mainDividerLocation)
// and the book-opening handshake (openInProgress, nextFile2Open) travel with the book
// and are inherited from AppBook, so App::mainTop is the very value the loader sets.
class App : public QApplication, public AppCore, public AppBook
{
    Q_OBJECT
public:
    App(int &argc, char **argv);
    ~App() override;

    static App *instance();

    // Version data.
    static constexpr qint64 MajorVersion = 1;
    static constexpr qint64 MinorVersion = 8;
    static constexpr qint64 BugVersion = 0;
    static constexpr qint64 NonReleaseVersion = 0;
    // 0 development, 1 alpha, 2 beta, 3 final release.
    static constexpr qint64 StageCode = 3;
    static inline const QString ShortVersion = QStringLiteral("1.8");
    static inline const QString LongVersion =
        QStringLiteral("1.8, \u00A9 The Cardovelle authors. All rights reserved.");
    static inline const QString PackageInfo =
        QStringLiteral("Cardovelle is an electronic recipe book for chefs of all skill levels.");

    // The application events the program handles: "UnhandledException", "Close",
    // "Open", "OpenDocument" and "Deactivate".
    static bool IsEventImplemented(const QString &eventName);

    // The program's own recipe clipboard (cut, copy and paste of whole recipes).
    std::shared_ptr<applicationClipboardClass> applicationClipboard;
    // The measurement conversion window's panel and scroll offsets.
    qint64 measuresPanelValue = 0;
    qint64 dryScrollPosn = -160;
    qint64 liquidScrollPosn = -260;
    // The recipe the page drawing fetched last, and its decoded photo (null image: none).
    std::shared_ptr<recipeClass> cachedLocalRecipe;
    QImage cachedPhoto;
    // Set when the user chose to download another version; the version check then quits.
    bool quitApplication = false;
    // True while the recipe index window is open.
    bool recipeIndexOpen = false;
    // Copies of the recipes last added from an editor or last deleted, for Undo.
    std::shared_ptr<applicationClipboardClass> addedOrDeletedRecipes;
    // The rating star of printed pages (null image: none).
    QImage printStar;

    // Makes both recipe clipboards anew, empty.
    void createRecipeClipboards();

    // Forgets the recipe the page drawing keeps, so the next drawing fetches it again.
    // The photo is left as it is.
    void clearRecipeCache();
};
