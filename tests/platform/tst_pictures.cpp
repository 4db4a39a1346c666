/*
 * Checks the program's pictures and the answers it gives when a web browser's address is wanted.
 * One table, kPictures, drives both the test of size and transparency and the test of the name
 * list, while the mask tests compare a picture's alpha with its mask pixel by pixel.
 * PictureResources and BrowserAddressProvider hold state shared by the whole process. The tests
 * that change it, by emptying the picture store or replacing the provider, put it back at their
 * end, because later tests use the same state.
 */
#include "AppTestMain.h"

#include "platform/BrowserAddressProvider.h"
#include "platform/PictureResources.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>

namespace {

// What the windows expect of every picture: its size, and whether it has clear parts
// (the pictures that had separate masks) or is opaque throughout.
struct Expected
{
    const char *name;
    int width;
    int height;
    bool transparent;
};

// The order counts as well as the content: namesAreTheProgramsList() compares this list with
// PictureResources::names() entry by entry, so a picture added there needs its row at the same
// position here.
const Expected kPictures[] = {
    {"RecipeListIcon", 20, 20, true},   {"FindIcon", 20, 20, true},
    {"DeleteIcon", 16, 16, true},       {"NormalIcon", 20, 20, true},
    {"FullScreenIcon", 20, 20, true},   {"ViewRecipeIcon", 20, 20, true},
    {"NewRecipeIcon", 20, 20, true},    {"EditRecipeIcon", 20, 20, true},
    {"MenuManagerIcon", 20, 20, true},  {"SpeakIcon", 20, 20, true},
    {"NewEditRecipeIcon", 32, 32, true}, {"NewFindIcon", 32, 32, true},
    {"NewViewRecipeIcon", 32, 32, true}, {"NewNewRecipeIcon", 32, 32, true},
    {"NewEditRecipeIconMask", 32, 32, false}, {"NewFindIconMask", 32, 32, false},
    {"NewNewRecipeIconMask", 32, 32, false}, {"NewViewRecipeIconMask", 32, 32, false},
    {"MeasuringCup", 24, 24, true},
    // Stars stand 13 pixels apart in the 67 x 13 rating row.
    {"star", 12, 12, true},             {"starmask", 12, 12, false},
    {"nostars", 67, 13, true},          {"nostarsmask", 67, 13, false},
    {"whitestar", 12, 12, true},        {"untried", 67, 13, true},
    {"untriedmask", 67, 13, false},
    {"DraganImage", 150, 150, false},   {"NoPhoto", 150, 150, false},
    {"AboutBoxBackground", 348, 200, false}, {"SplashScreen", 550, 300, false},
    {"MainWindowFill", 256, 256, false}, // a tile, repeated over the backdrops
    {"MainWindowLogo", 64, 64, true},   {"MainWindowLogoMask", 64, 64, false},
    {"CancelSearch", 14, 14, true},     {"CancelSearchMask", 14, 14, false},
    {"SearchFieldMask", 314, 22, false}, {"SearchField", 314, 22, true},
    {"noteicon", 12, 12, true},         {"noteiconmask", 12, 12, false},
};

using Accessor = const QPixmap &(*)();

} // namespace

// Qt Test runs the private slots as tests in the order they are declared. A slot whose name ends
// in _data is no test itself: it fills the table for the slot of the same name, which then runs
// once for each row.
class tst_pictures : public QObject
{
    Q_OBJECT
private slots:
    void everyPictureLoadsAtItsSize_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("transparent");
        for (const Expected &e : kPictures)
            QTest::newRow(e.name) << QString::fromLatin1(e.name) << QSize(e.width, e.height) << e.transparent;
    }
    void everyPictureLoadsAtItsSize()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(bool, transparent);
        const QPixmap &picture = PictureResources::byName(name);
        QVERIFY2(!picture.isNull(), qPrintable(name));
        QCOMPARE(picture.size(), size);
        // hasAlphaChannel() tells whether the pixmap's format carries alpha, not whether some
        // pixel is really clear.
        QCOMPARE(picture.hasAlphaChannel(), transparent);
        // Not blank: the picture has more than one colour.
        const QImage img = picture.toImage().convertToFormat(QImage::Format_ARGB32);
        // Compares with the top left pixel and stops at the first difference. Alpha takes part
        // because the image is ARGB32, so a one-colour shape on a clear ground counts as varied.
        bool varies = false;
        for (int y = 0; y < img.height() && !varies; ++y)
            for (int x = 0; x < img.width() && !varies; ++x)
                varies = img.pixel(x, y) != img.pixel(0, 0);
        QVERIFY2(varies, qPrintable(name));
    }

    void namesAreTheProgramsList()
    {
        QStringList expected;
        for (const Expected &e : kPictures)
            expected << QString::fromLatin1(e.name);
        QCOMPARE(PictureResources::names(), expected);
        QVERIFY(PictureResources::byName(QStringLiteral("Star")).isNull()); // names are exact
        QVERIFY(PictureResources::byName(QStringLiteral("nothing")).isNull());
    }

    void accessorsHandBackTheSameObject()
    {
        const Accessor accessors[] = {&PictureResources::DraganImage, &PictureResources::NoPhoto,
                                      &PictureResources::star, &PictureResources::MainWindowFill};
        for (Accessor get : accessors) {
            const QPixmap &first = get();
            // Addresses are compared, so a fresh pixmap with the same contents would fail here.
            QVERIFY(&first == &get());
            QCOMPARE(first.cacheKey(), get().cacheKey());
        }
        // The editor tells a placeholder from a photo by identity, never by content.
        QVERIFY(PictureResources::DraganImage().cacheKey() != PictureResources::NoPhoto().cacheKey());
        // Lookup by name and the accessor must lead to one stored pixmap, or a test by identity
        // would depend on how the picture was fetched.
        QVERIFY(&PictureResources::byName(QStringLiteral("DraganImage")) == &PictureResources::DraganImage());
    }

    // The masks in the loop are spelled as the picture name plus "Mask". The test lowers that
    // where the picture starts in lower case, so "nostars" gives "nostarsMask" here and
    // "nostarsmask" there.
    void masksFollowTheirPictures_data()
    {
        QTest::addColumn<QString>("picture");
        QTest::addColumn<QString>("mask");
        for (const char *masked : {"NewEditRecipeIcon", "NewFindIcon", "NewViewRecipeIcon", "NewNewRecipeIcon",
                                   "nostars", "untried", "MainWindowLogo", "CancelSearch", "SearchField",
                                   "noteicon"})
            QTest::newRow(masked) << masked << QString::fromLatin1(masked) + QStringLiteral("Mask");
        QTest::newRow("star") << "star" << "starmask";
        QTest::newRow("white star shares the star's mask") << "whitestar" << "starmask";
    }
    void masksFollowTheirPictures()
    {
        QFETCH(QString, picture);
        QFETCH(QString, mask);
        // The mask names of the lower-case pictures are all lower case.
        if (picture.at(0).isLower())
            mask = mask.toLower();
        QCOMPARE(PictureResources::maskOf(picture), mask);
        const QImage shape = PictureResources::byName(picture).toImage().convertToFormat(QImage::Format_ARGB32);
        const QImage m = PictureResources::byName(mask).toImage().convertToFormat(QImage::Format_ARGB32);
        // The loop below reads the mask at the picture's coordinates, so the sizes must agree
        // first.
        QCOMPARE(m.size(), shape.size());
        // Black where the picture shows, white where it is clear.
        int checked = 0;
        for (int y = 0; y < shape.height(); ++y)
            for (int x = 0; x < shape.width(); ++x) {
                const int alpha = qAlpha(shape.pixel(x, y));
                if (alpha == 255 || alpha == 0) {
                    // An opaque pixel expects 255 - 255 = 0, black, and a clear one 255 - 0 = 255,
                    // white. Pixels with alpha in between, such as soft edges, are skipped.
                    QCOMPARE(qGray(m.pixel(x, y)), 255 - alpha);
                    ++checked;
                }
            }
        // Without this, a picture made up of half-clear pixels alone would pass with nothing
        // compared.
        QVERIFY(checked > 0);
    }

    void startLoadsEveryMaskedPicture()
    {
        QVERIFY(PictureResources::loadMaskedPictures());
    }

    // A picture that cannot be read is tried again on the next call, and kept once
    // it loads.
    void missingPictureIsRetriedUntilItLoads()
    {
        QTemporaryDir folder;
        QVERIFY(folder.isValid());
        // Pictures kept from earlier tests would be handed back without a look at the new folder,
        // so they are dropped first.
        PictureResources::forgetAllForTesting();
        PictureResources::setSourceFolderForTesting(folder.path());
        QVERIFY(PictureResources::noteicon().isNull());
        QVERIFY(PictureResources::noteiconmask().isNull());
        QVERIFY(!PictureResources::loadMaskedPictures());

        QImage drawn(12, 12, QImage::Format_ARGB32);
        drawn.fill(Qt::transparent);
        // The painter is a temporary, so painting ends with this statement, before the image is
        // saved. The square covers pixels 2 to 9 both ways: (5, 5) lies inside it and (0, 0) stays
        // clear.
        QPainter(&drawn).fillRect(2, 2, 8, 8, Qt::red);
        QVERIFY(drawn.save(QDir(folder.path()).filePath(PictureResources::fileName(QStringLiteral("noteicon")))));
        const QPixmap &loaded = PictureResources::noteicon();
        QVERIFY(!loaded.isNull());
        QCOMPARE(loaded.toImage().pixelColor(5, 5), QColor(Qt::red));
        // Just the picture was saved, no mask file, so the mask has to come from the picture's
        // alpha: the clear corner turns white.
        QCOMPARE(qGray(PictureResources::noteiconmask().toImage().pixel(0, 0)), 255);

        // Once kept, the file is not read again.
        QVERIFY(QFile::remove(QDir(folder.path()).filePath(QStringLiteral("note-icon.png"))));
        QVERIFY(&PictureResources::noteicon() == &loaded);
        QVERIFY(!PictureResources::noteicon().isNull());

        // Sets the source back and drops the picture taken from the folder. Its file is gone by
        // now, so the 12 x 12 result cannot come from there.
        PictureResources::setSourceFolderForTesting(QString());
        PictureResources::forgetAllForTesting();
        QCOMPARE(PictureResources::noteicon().size(), QSize(12, 12));
    }

    void browserAddressIsAFailureTheImporterHandles()
    {
        BrowserAddressProvider &provider = BrowserAddressProvider::current();
        // A result that begins with "ERROR" ends the attempt without asking other browsers.
        QVERIFY(provider.GetFirefoxURL({}).startsWith(QLatin1String("ERROR"), Qt::CaseInsensitive));
        QVERIFY(provider.GetFirefoxURL({QStringLiteral("any"), 3}).startsWith(QLatin1String("ERROR")));
        for (const char *signature : {"sfri", "MSIE", "MOSS"})
            QVERIFY(provider.askBrowser(QString::fromLatin1(signature)).isEmpty());
    }

    void browserProviderCanBeReplaced()
    {
        struct Fixed : BrowserAddressProvider
        {
            QString GetFirefoxURL(const QVariantList &) const override
            {
                return QStringLiteral("https://example.org/soup");
            }
        } fixed;
        // The provider is held by pointer and fixed is a local, so it has to be unset before this
        // function returns.
        BrowserAddressProvider::setCurrent(&fixed);
        QCOMPARE(BrowserAddressProvider::current().GetFirefoxURL(), QStringLiteral("https://example.org/soup"));
        // A null pointer brings the built-in provider back, whose answer is unavailableAnswer().
        BrowserAddressProvider::setCurrent(nullptr);
        QCOMPARE(BrowserAddressProvider::current().GetFirefoxURL(), BrowserAddressProvider::unavailableAnswer());
    }
};

CV_APP_TEST_MAIN(tst_pictures)
#include "tst_pictures.moc"
