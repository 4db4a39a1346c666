#pragma once

#include <QPixmap>
#include <QString>
#include <QStringList>

// The pictures of the user interface. They are compiled into the program (pictures.qrc),
// so a lost file can never stop the start.
//
// Each picture has an accessor of its own, named after the picture. The first call that
// loads it keeps it; every later call hands back the very same QPixmap object, so a
// caller may recognise a picture by identity (compare addresses or cacheKey()) rather
// than by content - the recipe editor does this for its photo placeholders.
//
// Our pictures carry their transparency in their alpha channel. The mask accessors
// (`starmask`, `noteiconmask`, ...) stay for callers that want a mask: each gives a
// greyscale picture of its partner's shape, black where the picture is opaque and white
// where it is clear. The white star has no mask of its own and shares `starmask`.
class PictureResources
{
public:
    static const QPixmap &RecipeListIcon();
    static const QPixmap &FindIcon();
    static const QPixmap &DeleteIcon();
    static const QPixmap &NormalIcon();
    static const QPixmap &FullScreenIcon();
    static const QPixmap &ViewRecipeIcon();
    static const QPixmap &NewRecipeIcon();
    static const QPixmap &EditRecipeIcon();
    static const QPixmap &MenuManagerIcon();
    static const QPixmap &SpeakIcon();
    static const QPixmap &NewEditRecipeIcon();
    static const QPixmap &NewFindIcon();
    static const QPixmap &NewViewRecipeIcon();
    static const QPixmap &NewNewRecipeIcon();
    static const QPixmap &NewEditRecipeIconMask();
    static const QPixmap &NewFindIconMask();
    static const QPixmap &NewNewRecipeIconMask();
    static const QPixmap &NewViewRecipeIconMask();
    static const QPixmap &MeasuringCup();
    static const QPixmap &star();
    static const QPixmap &starmask();
    static const QPixmap &nostars();
    static const QPixmap &nostarsmask();
    static const QPixmap &whitestar();
    static const QPixmap &untried();
    static const QPixmap &untriedmask();
    static const QPixmap &DraganImage();
    static const QPixmap &NoPhoto();
    static const QPixmap &AboutBoxBackground();
    static const QPixmap &SplashScreen();
    static const QPixmap &MainWindowFill();
    static const QPixmap &MainWindowLogo();
    static const QPixmap &MainWindowLogoMask();
    static const QPixmap &CancelSearch();
    static const QPixmap &CancelSearchMask();
    static const QPixmap &SearchFieldMask();
    static const QPixmap &SearchField();
    static const QPixmap &noteicon();
    static const QPixmap &noteiconmask();

    // The accessor names above, in this order.
    static QStringList names();
    // The picture of an accessor name (exact spelling); a null pixmap for an unknown
    // name or a picture that could not be loaded.
    static const QPixmap &byName(const QString &name);
    // The file behind a picture ("star.png"); for a mask, empty.
    static QString fileName(const QString &name);
    // The mask that belongs to a picture ("starmask" for "star" and "whitestar"), or
    // empty when the picture needs none; and the picture a mask is made from.
    static QString maskOf(const QString &name);
    static QString maskSource(const QString &maskName);

    // Loads every picture that has a mask together with its mask; false when any of them
    // failed to load. The start needs none of them up front: each picture is loaded when
    // a window first shows it.
    static bool loadMaskedPictures();

    // Tests only: read the picture files from a folder on disk instead of the compiled
    // resources (empty: back to the resources), and forget every kept picture.
    static void setSourceFolderForTesting(const QString &folder);
    static void forgetAllForTesting();
};
