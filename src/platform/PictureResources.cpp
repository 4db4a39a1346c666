/*
 * Finds a picture by name in one fixed table and loads it when first asked for. The accessors and
 * byName() turn a name into an index with indexOf(), and load() uses that index both for the table
 * row and for the slot in kept(). A picture with a file is read from the resources or the test
 * folder; a mask is computed from the alpha channel of its source picture, which load() fetches
 * first. The slots and the folder are shared statics with no locking, and QPixmap belongs to the
 * GUI thread, so calls should come from there.
 */
#include "PictureResources.h"

#include <QDir>
#include <QImage>

#include <array>

// The resources live in a static library; naming their initialiser here makes the
// linker keep them in every program that uses the pictures.
static void initPictureResources()
{
    // A local static runs its initialiser once, however often load() calls this. The function
    // stands outside the unnamed namespace because Q_INIT_RESOURCE can't be used inside one.
    static const bool done = [] {
        Q_INIT_RESOURCE(pictures);
        return true;
    }();
    (void)done;
}

namespace {

// A row has either a file or a source, and load() tells pictures from masks by the file being
// null. A name given as mask or source must itself be a row, because load() gets its index from
// indexOf() unchecked.
struct Entry
{
    const char *name;
    const char *file;   // the picture's file, or nullptr for a mask
    const char *mask;   // the mask that belongs to the picture, or nullptr
    const char *source; // for a mask: the picture whose shape it is
};

// In the program's order of the pictures.
constexpr std::array<Entry, 39> kEntries = {{
    {"RecipeListIcon", "Recipe List Icon.png", nullptr, nullptr},
    {"FindIcon", "Find Icon.png", nullptr, nullptr},
    {"DeleteIcon", "Delete Icon.png", nullptr, nullptr},
    {"NormalIcon", "Normal Icon.png", nullptr, nullptr},
    {"FullScreenIcon", "Full Screen Icon.png", nullptr, nullptr},
    {"ViewRecipeIcon", "View Recipe Icon.png", nullptr, nullptr},
    {"NewRecipeIcon", "New Recipe Icon.png", nullptr, nullptr},
    {"EditRecipeIcon", "Edit Recipe Icon.png", nullptr, nullptr},
    {"MenuManagerIcon", "Menu Manager Icon.png", nullptr, nullptr},
    {"SpeakIcon", "Speak Icon.png", nullptr, nullptr},
    {"NewEditRecipeIcon", "New-Edit-Recipe-Icon.png", "NewEditRecipeIconMask", nullptr},
    {"NewFindIcon", "New-Find-Icon.png", "NewFindIconMask", nullptr},
    {"NewViewRecipeIcon", "New-View-Recipe-Icon.png", "NewViewRecipeIconMask", nullptr},
    {"NewNewRecipeIcon", "New-New-Recipe-Icon.png", "NewNewRecipeIconMask", nullptr},
    {"NewEditRecipeIconMask", nullptr, nullptr, "NewEditRecipeIcon"},
    {"NewFindIconMask", nullptr, nullptr, "NewFindIcon"},
    {"NewNewRecipeIconMask", nullptr, nullptr, "NewNewRecipeIcon"},
    {"NewViewRecipeIconMask", nullptr, nullptr, "NewViewRecipeIcon"},
    {"MeasuringCup", "Measuring Cup.png", nullptr, nullptr},
    {"star", "star.png", "starmask", nullptr},
    {"starmask", nullptr, nullptr, "star"},
    {"nostars", "no-stars.png", "nostarsmask", nullptr},
    {"nostarsmask", nullptr, nullptr, "nostars"},
    {"whitestar", "white-star.png", "starmask", nullptr},
    {"untried", "untried.png", "untriedmask", nullptr},
    {"untriedmask", nullptr, nullptr, "untried"},
    {"DraganImage", "Drag an Image.png", nullptr, nullptr},
    {"NoPhoto", "No Photo.png", nullptr, nullptr},
    {"AboutBoxBackground", "About Box Background.png", nullptr, nullptr},
    {"SplashScreen", "Splash Screen.png", nullptr, nullptr},
    {"MainWindowFill", "Main Window Fill.png", nullptr, nullptr},
    {"MainWindowLogo", "Main Window Logo.png", "MainWindowLogoMask", nullptr},
    {"MainWindowLogoMask", nullptr, nullptr, "MainWindowLogo"},
    {"CancelSearch", "Cancel-Search.png", "CancelSearchMask", nullptr},
    {"CancelSearchMask", nullptr, nullptr, "CancelSearch"},
    {"SearchFieldMask", nullptr, nullptr, "SearchField"},
    {"SearchField", "Search-Field.png", "SearchFieldMask", nullptr},
    {"noteicon", "note-icon.png", "noteiconmask", nullptr},
    {"noteiconmask", nullptr, nullptr, "noteicon"},
}};

// One kept picture per entry. A fixed array, so a reference handed out stays valid
// for the whole run.
std::array<QPixmap, kEntries.size()> &kept()
{
    static std::array<QPixmap, kEntries.size()> pictures;
    return pictures;
}

QString &sourceFolder()
{
    static QString folder;
    return folder;
}

int indexOf(const QString &name)
{
    // A linear, case-sensitive search; the position found is valid in kEntries and kept() alike,
    // and -1 means no such name.
    for (size_t i = 0; i < kEntries.size(); ++i)
        if (name == QLatin1String(kEntries[i].name))
            return int(i);
    return -1;
}

const QPixmap &nullPicture()
{
    static const QPixmap none;
    return none;
}

// Black where the picture is opaque, white where it is clear, greys between.
QPixmap maskFromAlpha(const QPixmap &picture)
{
    const QImage argb = picture.toImage().convertToFormat(QImage::Format_ARGB32);
    QImage mask(argb.size(), QImage::Format_Grayscale8);
    for (int y = 0; y < argb.height(); ++y) {
        const auto *in = reinterpret_cast<const QRgb *>(argb.constScanLine(y));
        // Rows may be padded, so each row's start is asked for afresh. Alpha 255 becomes 0, alpha
        // 0 becomes 255 and alpha 64 becomes 191.
        uchar *out = mask.scanLine(y);
        for (int x = 0; x < argb.width(); ++x)
            out[x] = uchar(255 - qAlpha(in[x]));
    }
    return QPixmap::fromImage(mask);
}

// The index must be a valid row, so byName() checks for -1 before it calls this.
const QPixmap &load(int index)
{
    QPixmap &slot = kept()[size_t(index)];
    if (!slot.isNull())
        return slot;
    const Entry &e = kEntries[size_t(index)];
    if (e.file) {
        initPictureResources();
        const QString folder = sourceFolder().isEmpty() ? QStringLiteral(":/pictures") : sourceFolder();
        // A failed load leaves the slot empty, so the next call tries again.
        slot.load(QDir(folder).filePath(QLatin1String(e.file)));
    } else {
        // The recursion is one step deep, since each source row has a file. For starmask this
        // loads star first and keeps both. If the source fails, the mask stays null and is tried
        // again next time.
        const QPixmap &picture = load(indexOf(QLatin1String(e.source)));
        if (!picture.isNull())
            slot = maskFromAlpha(picture);
    }
    return slot;
}

} // namespace

// The accessor's own name is its lookup key, so each CV_PICTURE line needs a row spelled the same.
// The index is looked up once, but load() runs on every call, so a forgotten picture is read
// again.
#define CV_PICTURE(accessor)                                                  \
    const QPixmap &PictureResources::accessor()                               \
    {                                                                         \
        static const int index = indexOf(QStringLiteral(#accessor));          \
        return load(index);                                                   \
    }

CV_PICTURE(RecipeListIcon)
CV_PICTURE(FindIcon)
CV_PICTURE(DeleteIcon)
CV_PICTURE(NormalIcon)
CV_PICTURE(FullScreenIcon)
CV_PICTURE(ViewRecipeIcon)
CV_PICTURE(NewRecipeIcon)
CV_PICTURE(EditRecipeIcon)
CV_PICTURE(MenuManagerIcon)
CV_PICTURE(SpeakIcon)
CV_PICTURE(NewEditRecipeIcon)
CV_PICTURE(NewFindIcon)
CV_PICTURE(NewViewRecipeIcon)
CV_PICTURE(NewNewRecipeIcon)
CV_PICTURE(NewEditRecipeIconMask)
CV_PICTURE(NewFindIconMask)
CV_PICTURE(NewNewRecipeIconMask)
CV_PICTURE(NewViewRecipeIconMask)
CV_PICTURE(MeasuringCup)
CV_PICTURE(star)
CV_PICTURE(starmask)
CV_PICTURE(nostars)
CV_PICTURE(nostarsmask)
CV_PICTURE(whitestar)
CV_PICTURE(untried)
CV_PICTURE(untriedmask)
CV_PICTURE(DraganImage)
CV_PICTURE(NoPhoto)
CV_PICTURE(AboutBoxBackground)
CV_PICTURE(SplashScreen)
CV_PICTURE(MainWindowFill)
CV_PICTURE(MainWindowLogo)
CV_PICTURE(MainWindowLogoMask)
CV_PICTURE(CancelSearch)
CV_PICTURE(CancelSearchMask)
CV_PICTURE(SearchFieldMask)
CV_PICTURE(SearchField)
CV_PICTURE(noteicon)
CV_PICTURE(noteiconmask)

#undef CV_PICTURE

QStringList PictureResources::names()
{
    QStringList list;
    for (const Entry &e : kEntries)
        list << QLatin1String(e.name);
    return list;
}

const QPixmap &PictureResources::byName(const QString &name)
{
    const int index = indexOf(name);
    return index < 0 ? nullPicture() : load(index);
}

QString PictureResources::fileName(const QString &name)
{
    const int index = indexOf(name);
    if (index < 0 || !kEntries[size_t(index)].file)
        return QString();
    return QLatin1String(kEntries[size_t(index)].file);
}

// Not the reverse of maskSource(): whitestar gives starmask, but starmask leads back to star.
QString PictureResources::maskOf(const QString &name)
{
    const int index = indexOf(name);
    if (index < 0 || !kEntries[size_t(index)].mask)
        return QString();
    return QLatin1String(kEntries[size_t(index)].mask);
}

QString PictureResources::maskSource(const QString &maskName)
{
    const int index = indexOf(maskName);
    if (index < 0 || !kEntries[size_t(index)].source)
        return QString();
    return QLatin1String(kEntries[size_t(index)].source);
}

bool PictureResources::loadMaskedPictures()
{
    bool all = true;
    for (size_t i = 0; i < kEntries.size(); ++i) {
        if (!kEntries[i].mask)
            continue;
        // load() stands left of && so that it runs even after a failure; otherwise the first
        // missing picture would keep the rest from loading. starmask is met twice, for star and
        // whitestar, and the second time it comes from its slot.
        all = !load(int(i)).isNull() && all;
        all = !load(indexOf(QLatin1String(kEntries[i].mask))).isNull() && all;
    }
    return all;
}

void PictureResources::setSourceFolderForTesting(const QString &folder)
{
    // Pictures already kept stay as they are; call forgetAllForTesting() as well to have them read
    // from the new folder.
    sourceFolder() = folder;
}

void PictureResources::forgetAllForTesting()
{
    // The slots are emptied in place, so earlier references stay valid but show a null pixmap
    // until the picture is loaded again.
    for (QPixmap &p : kept())
        p = QPixmap();
}
