#pragma once

#include <QImage>
#include <QRect>
#include <QRectF>
#include <QSize>
#include <QString>

class QMimeData;
class QPainter;
class QPixmap;

// A recipe's photo as text - the one form in which a photo is stored and handed on: empty
// for no photo, else the Base64 of a JPEG file's bytes in lines of 76 characters - and
// what the editor does with photos: reading picture files, taking drops, reducing large
// photos, and fitting a photo into the photo well and the photo window.
//
// Pictures are decoded in memory through QImageReader, so Qt's allocation limit guards
// against a picture that claims a huge size; no temporary files are used.
class PhotoText
{
public:
    // A photo of more than this many pixels is large: it is offered for reduction.
    static constexpr qint64 kLargePixels = 120000;
    // A reduced photo's longer side.
    static constexpr int kReducedSide = 400;

    // The photo text of a picture: JPEG at the default quality, Base64 in lines of 76
    // characters joined by line feeds. Empty for a null picture or when encoding fails.
    static QString convertPictureToString(const QImage &picture);
    // The picture of a photo text (any line ends); a null image for the empty text or a
    // text that holds no readable picture.
    static QImage convertStringToPicture(const QString &photo);

    static bool isLarge(const QSize &size);
    // The size of the reduction: the longer side brought to 400 pixels, each side
    // truncated, and never less than one pixel.
    static QSize reducedSize(const QSize &size);
    // The reduction of a large picture as a new 32-bit picture; any other picture as it is.
    static QImage scalePhoto(const QImage &picture);

    // A picture file read in memory, its format told by its content; a null image when
    // the file cannot be read or holds no picture Qt can read (PICT among them). Only a
    // file is read (RegularFile). Why a file was refused goes to *reason: it is no
    // regular file, cannot be opened, holds no picture, or one too large or damaged.
    static QImage readPictureFile(const QString &path, QString *reason = nullptr);
    // What the user is told of a picture file refused: which file, and why.
    static QString refusalText(const QString &path, const QString &reason);

    // --- Drops ------------------------------------------------------------------------------
    // Whether the photo well takes a drag: picture data, or a local JPEG, PICT or BMP file.
    static bool acceptsDrop(const QMimeData *data);
    struct DropContent {
        bool accepted = false; // picture data or an accepted file was dropped
        bool fromFile = false;
        QString path;          // the first file, when fromFile
        QString reason;        // why that file could not be opened, when it could not
        QImage picture;        // null when the file (or data) held no readable picture
    };
    // What a drop brings: picture data before a file, and only the first file.
    static DropContent readDrop(const QMimeData *data);

    // --- Fitting ----------------------------------------------------------------------------
    // Where the photo well (W x H) draws a picture: the longer side fills the well, the
    // other is truncated, and the picture is centred without rounding.
    static QRectF wellRect(const QSize &picture, const QSize &well);
    // Where the photo window draws a picture on a surface of that size: scaled to fit
    // either way, truncated, and centred in whole pixels.
    static QRect viewerRect(const QSize &picture, const QSizeF &surface);

    // Paints the photo well: white, the picture fitted (or "Unable to display photo."
    // for a null one), and a black frame.
    static void paintWell(QPainter &g, const QPixmap &picture, const QSize &well);
    // What the well says of itself to a screen reader: the words drawn for a null
    // picture, "No photo" for the placeholder that invites a drop, else nothing (the
    // well's name, "Photo", says it).
    static QString wellDescription(const QPixmap &picture, bool placeholder);
};
