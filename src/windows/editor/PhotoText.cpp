/*
 * Converts photos between pictures and Base64 JPEG text, reads them from files and drags, and
 * works out the rectangles in which they are shown. Files and dragged bytes are decoded by
 * QImageReader, which is told to go by the content and not by a name. acceptsDrop and readDrop
 * make the same tests in the same order, so a drag that the first takes is reported as accepted by
 * the second. Nothing is kept between calls; failure shows as a null image or an empty string, to
 * which readPictureFile can add a reason.
 */
#include "PhotoText.h"

#include "book/FileTypes.h"
#include "book/RegularFile.h"
#include "model/AppCore.h"
#include "model/ControlCharacters.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontMetrics>
#include <QImageReader>
#include <QImageWriter>
#include <QLocale>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QUrl>

#include <algorithm>
#include <cmath>

namespace {

QImage readFromDevice(QIODevice *device)
{
    QImageReader reader(device);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    return reader.read();
}

bool isPhotoFile(const QString &path)
{
    return FileTypes::jpegImage().matches(path) || FileTypes::pictImage().matches(path)
        || FileTypes::bmpImage().matches(path);
}

// The first local file of a drag, or empty.
QString firstLocalFile(const QMimeData *data)
{
    if (!data || !data->hasUrls())
        return QString();
    const QList<QUrl> urls = data->urls();
    // Only the first URL counts: when it is remote, a local file further down the list is not
    // looked for.
    if (urls.isEmpty() || !urls.first().isLocalFile())
        return QString();
    return urls.first().toLocalFile();
}

// Needs a non-null `data`; acceptsDrop and readDrop both check that before calling.
bool hasPictureData(const QMimeData *data)
{
    if (data->hasImage())
        return true;
    for (const QString &format : data->formats())
        if (format.startsWith(QLatin1String("image/")))
            return true;
    return false;
}

// Picture data among the drag's formats, decoded by us rather than by the drag.
QImage pictureData(const QMimeData *data)
{
    for (const QString &format : data->formats()) {
        if (!format.startsWith(QLatin1String("image/")))
            continue;
        QByteArray bytes = data->data(format);
        QBuffer buffer(&bytes);
        if (!buffer.open(QIODevice::ReadOnly))
            continue;
        // A format that does not decode is passed over, so a later image format of the same drag
        // can still supply the picture.
        const QImage image = readFromDevice(&buffer);
        if (!image.isNull())
            return image;
    }
    // Picture data handed over inside the program arrives as an image, not as bytes.
    return data->hasImage() ? qvariant_cast<QImage>(data->imageData()) : QImage();
}

} // namespace

QString PhotoText::convertPictureToString(const QImage &picture)
{
    if (picture.isNull())
        return QString();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    if (!buffer.open(QIODevice::WriteOnly))
        return QString();
    QImageWriter writer(&buffer, "jpeg");
    // JPEG has no transparency: what is clear shows white, as on the page.
    QImage opaque = picture;
    if (opaque.hasAlphaChannel()) {
        // Format_RGB32 has no alpha channel, so the picture is blended onto the white. The painter
        // lives only in this block and has finished before the writer reads the image.
        opaque = QImage(picture.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter p(&opaque);
        p.drawImage(0, 0, picture);
    }
    if (!writer.write(opaque) || bytes.isEmpty())
        return QString();
    const QString flat = QString::fromLatin1(bytes.toBase64());
    QString text;
    // Room for the text and its line feeds. With 200 characters the lines are 76, 76 and 48 long
    // with 2 line feeds, 202 in all, and 203 are reserved.
    text.reserve(flat.size() + flat.size() / 76 + 1);
    for (qsizetype i = 0; i < flat.size(); i += 76) {
        if (i > 0)
            text += QLatin1Char('\n');
        text += QStringView(flat).mid(i, 76);
    }
    return text;
}

QImage PhotoText::convertStringToPicture(const QString &photo)
{
    return AppCore::convertStringToPicture(photo);
}

bool PhotoText::isLarge(const QSize &size)
{
    // Widened to 64 bits before multiplying, as the product of two int sides can overflow. The
    // limit itself is not large: 400 by 300 is exactly 120000 and stays, 401 by 300 is over it.
    return qint64(size.width()) * qint64(size.height()) > kLargePixels;
}

QSize PhotoText::reducedSize(const QSize &size)
{
    const int longer = std::max(size.width(), size.height());
    if (longer <= 0)
        return size;
    // For 1600 by 1200 the factor is 0.25, which gives 400 by 300. For 4000 by 5 it is 0.1; the
    // height 0.5 truncates to 0 and is raised to 1 below.
    const double factor = double(kReducedSide) / double(longer);
    const int w = int(std::trunc(double(size.width()) * factor));
    const int h = int(std::trunc(double(size.height()) * factor));
    // A very thin photo keeps at least a line of pixels.
    return QSize(std::max(1, w), std::max(1, h));
}

QImage PhotoText::scalePhoto(const QImage &picture)
{
    if (picture.isNull() || !isLarge(picture.size()))
        return picture;
    const QSize target = reducedSize(picture.size());
    QImage reduced(target, QImage::Format_ARGB32);
    // A new QImage holds uninitialised pixels. Starting from transparent also keeps the clear
    // parts of the picture clear.
    reduced.fill(Qt::transparent);
    QPainter p(&reduced);
    p.setRenderHint(QPainter::SmoothPixmapTransform);
    p.drawImage(QRect(QPoint(0, 0), target), picture, picture.rect());
    p.end();
    return reduced;
}

QImage PhotoText::readPictureFile(const QString &path, QString *reason)
{
    QString why;
    QFile file;
    if (RegularFile::open(file, path, &why) != RegularFile::Opened::Yes) {
        if (reason)
            *reason = why;
        return QImage();
    }
    QImageReader reader(&file);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(false);
    QImage picture;
    if (!reader.canRead()) {
        // The header's size is weighed at 4 bytes a pixel against Qt's limit, which is in
        // megabytes; a limit of 0 means none. With a limit of 256, 10000 by 8000 pixels need
        // 320000000 bytes against 268435456 and are refused. A format that does not tell its size
        // ahead goes on to read().
        why = QStringLiteral("It holds no picture that Cardovelle can read (a JPEG, PNG or BMP file).");
    } else if (const QSize size = reader.size(); size.isValid() && reader.allocationLimit() > 0
               && qint64(size.width()) * size.height() * 4 > qint64(reader.allocationLimit()) * 1024 * 1024) {
        // Known from the file's header, before memory is sought for it.
        why = QStringLiteral("Its picture is too large to open: %1 by %2 pixels.")
                  .arg(QLocale().toString(size.width()), QLocale().toString(size.height()));
    } else {
        picture = reader.read();
        if (picture.isNull())
            why = QStringLiteral("Its picture is damaged or too large to open.");
    }
    // Written on success as well, so a text left in the caller's string from an earlier file does
    // not survive.
    if (reason)
        *reason = why;
    return picture;
}

QString PhotoText::refusalText(const QString &path, const QString &reason)
{
    return QStringLiteral("The file \"%1\" was not added. %2").arg(ControlCharacters::nameInSentence(QDir::toNativeSeparators(path)), reason);
}

bool PhotoText::acceptsDrop(const QMimeData *data)
{
    if (!data)
        return false;
    if (hasPictureData(data))
        return true;
    const QString path = firstLocalFile(data);
    return !path.isEmpty() && isPhotoFile(path);
}

PhotoText::DropContent PhotoText::readDrop(const QMimeData *data)
{
    DropContent content;
    if (!data)
        return content;
    if (hasPictureData(data)) {
        // Accepted tells that the drag was of a kind the well takes, not that it decoded; the
        // picture may still be null. A file in the same drag is not tried then.
        content.accepted = true;
        content.picture = pictureData(data);
        return content;
    }
    const QString path = firstLocalFile(data);
    if (path.isEmpty() || !isPhotoFile(path))
        return content;
    content.accepted = true;
    content.fromFile = true;
    content.path = path;
    content.picture = readPictureFile(path, &content.reason);
    return content;
}

QRectF PhotoText::wellRect(const QSize &picture, const QSize &well)
{
    const double pw = picture.width();
    const double ph = picture.height();
    if (pw <= 0 || ph <= 0)
        return QRectF();
    // The picture's own shape picks the side to fill, and a square goes by its width. A 400 by 300
    // picture in a 100 by 100 well gets scale 0.25, so it is 100 by 75 and starts at y = 12.5.
    const double scale = ph <= pw ? double(well.width()) / pw : double(well.height()) / ph;
    const double dw = std::trunc(pw * scale);
    const double dh = std::trunc(ph * scale);
    return QRectF((well.width() - dw) / 2.0, (well.height() - dh) / 2.0, dw, dh);
}

QRect PhotoText::viewerRect(const QSize &picture, const QSizeF &surface)
{
    const double p = picture.width();
    const double q = picture.height();
    if (p <= 0 || q <= 0)
        return QRect();
    const double scale = std::min(surface.width() / p, surface.height() / q);
    const int dw = int(std::trunc(p * scale));
    const int dh = int(std::trunc(q * scale));
    // Both halves are truncated before subtracting. A 400 by 300 picture on a 100 by 101 surface
    // becomes 100 by 75, with x = 50 - 50 = 0 and y = 50 - 37 = 13.
    const int x = int(std::trunc(surface.width())) / 2 - dw / 2;
    const int y = int(std::trunc(surface.height())) / 2 - dh / 2;
    return QRect(x, y, dw, dh);
}

namespace {
const QString kUnreadablePhoto = QStringLiteral("Unable to display photo.");
} // namespace

QString PhotoText::wellDescription(const QPixmap &picture, bool placeholder)
{
    // Tested before the placeholder flag, so a null picture is described by the words that
    // paintWell draws for it.
    if (picture.isNull())
        return kUnreadablePhoto;
    return placeholder ? QStringLiteral("No photo") : QString();
}

void PhotoText::paintWell(QPainter &g, const QPixmap &picture, const QSize &well)
{
    const int w = well.width();
    const int h = well.height();
    g.fillRect(QRect(0, 0, w, h), Qt::white);
    if (picture.isNull()) {
        const QString &text = kUnreadablePhoto;
        g.setPen(Qt::black);
        const QFontMetrics metrics(g.font());
        const int textWidth = metrics.horizontalAdvance(text);
        if (textWidth <= w - 4) {
            // This form of drawText takes the baseline, while the one with a rectangle starts at
            // the top; hence the ascent is subtracted below.
            g.drawText(QPointF(w / 2 - textWidth / 2, h / 2 + 5), text);
        } else {
            // Too wide for one line: wrapped within the well, from the same top line.
            const QRect box(2, h / 2 + 5 - metrics.ascent(), w - 4, h / 2);
            g.drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
        }
    } else {
        // Saved and restored so that the smoothing hint does not stay on the caller's painter. The
        // pen and brush set for the frame do stay.
        g.save();
        g.setRenderHint(QPainter::SmoothPixmapTransform);
        g.drawPixmap(wellRect(picture.size(), well), picture, QRectF(picture.rect()));
        g.restore();
    }
    g.setPen(QPen(Qt::black, 1));
    g.setBrush(Qt::NoBrush);
    // A one-pixel pen is centred on its line, so the half-pixel offset puts the frame on whole
    // pixels: in a well 100 wide it covers columns 0 and 99. Drawn last, it lies over the
    // picture's edges.
    g.drawRect(QRectF(0.5, 0.5, w - 1, h - 1));
}
