/*
 * Keeps one table of the seven file types and turns it, or parts of it, into dialog labels, filter
 * texts and file-name checks. The table is filled on first need by _Initialize, and the named
 * accessors then reach their entries by position, so the order of building and the index numbers
 * belong together. Filters are made in two ways: from FileType values, or from a text of names
 * separated by ";", which is split, looked up in the table and joined into a label followed by the
 * patterns in brackets.
 */
#include "FileTypes.h"

namespace {

QList<FileType> &allTypes()
{
    // Local to the function, so it is constructed on the first call, whatever order the statics of
    // other files start in.
    static QList<FileType> types;
    return types;
}

FileType document(const QString &name, const QString &label, const QString &extension, const char *typeCode,
                  const QString &conformsTo, const QString &suffix, const QString &desktopMime)
{
    FileType t;
    t.name = name;
    t.label = label;
    t.extensions = extension;
    t.macType = QLatin1String(typeCode);
    t.macCreator = QLatin1String(FileTypes::kCreatorCode);
    t.imported = false;
    t.conformsTo = conformsTo;
    // The suffix brings its own hyphen: "-export" gives "org.cardovelle.cardovelle-export".
    t.identifier = QLatin1String(FileTypes::kBundleIdentifier) + suffix;
    t.desktopMimeType = desktopMime;
    return t;
}

// The classic codes, the parent type and the identifier stay empty here; the media type serves as
// the desktop type as well.
FileType picture(const QString &name, const QString &label, const QString &extensions, const QString &mime)
{
    FileType t;
    t.name = name;
    t.label = label;
    t.extensions = extensions;
    t.mimeType = mime;
    t.imported = true;
    t.desktopMimeType = mime;
    return t;
}

const FileType &at(int index)
{
    // Must come before the lookup, since any index is out of range while the list is empty; once
    // the list is filled it returns at once.
    FileTypes::_Initialize();
    return allTypes().at(index);
}

} // namespace

QStringList FileType::extensionList() const
{
    QStringList list;
    // ".jpg; .jpeg" splits into ".jpg" and " .jpeg"; without the trim the blank would stay in the
    // extension, and "photo.jpeg" would not match it.
    for (const QString &part : extensions.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString ext = part.trimmed();
        if (!ext.isEmpty())
            list << ext;
    }
    return list;
}

QStringList FileType::patterns() const
{
    QStringList list;
    for (const QString &ext : extensionList())
        list << QLatin1Char('*') + ext;
    return list;
}

QString FileType::filter() const
{
    return FileTypes::filterFor({*this});
}

bool FileType::matches(const QString &fileName) const
{
    // The size test refuses a name that is nothing but the extension: ".jpg" is no match, "a.jpg"
    // is.
    for (const QString &ext : extensionList())
        if (fileName.endsWith(ext, Qt::CaseInsensitive) && fileName.size() > ext.size())
            return true;
    return false;
}

void FileTypes::_Initialize()
{
    QList<FileType> &types = allTypes();
    // Without this return every accessor call would append the seven types again, and references
    // handed out earlier could dangle when the list grew.
    if (!types.isEmpty())
        return;
    // The accessors count on these positions: a type inserted before JPG would make at(3) return
    // something else, so a new one goes at the end or the indexes change with it.
    types << document(QStringLiteral("export"), QStringLiteral("Exported Recipes"), QStringLiteral(".cvexport"),
                      kExportTypeCode, QStringLiteral("public.xml"), QStringLiteral("-export"),
                      QStringLiteral("application/x-cardovelle-export"))
          << document(QStringLiteral("recipebook"), QStringLiteral("Recipe Books"), QStringLiteral(".cvbook"),
                      kRecipebookTypeCode, QStringLiteral("public.xml"), QStringLiteral("-recipebook"),
                      QStringLiteral("application/x-cardovelle-recipebook"))
          << document(QStringLiteral("shoppinglist"), QStringLiteral("Shopping Lists"), QStringLiteral(".shop"),
                      kShoppinglistTypeCode, QStringLiteral("public.text"), QStringLiteral("-shoppinglist"),
                      QStringLiteral("text/x-cardovelle-shoppinglist"))
          << picture(QStringLiteral("JPG"), QStringLiteral("JPEG Pictures"), QStringLiteral(".jpg; .jpeg"),
                     QStringLiteral("image/jpeg"))
          << picture(QStringLiteral("PNG"), QStringLiteral("PNG Pictures"), QStringLiteral(".png"),
                     QStringLiteral("image/png"))
          << picture(QStringLiteral("PICT"), QStringLiteral("PICT Pictures"), QStringLiteral(".pict; .pic"),
                     QStringLiteral("image/pict"))
          << picture(QStringLiteral("BMP"), QStringLiteral("BMP Pictures"), QStringLiteral(".bmp"),
                     QStringLiteral("image/bmp"));
}

const QList<FileType> &FileTypes::pAllFileTypes()
{
    return allTypes();
}

const FileType &FileTypes::Export() { return at(0); }
const FileType &FileTypes::Recipebook() { return at(1); }
const FileType &FileTypes::Shoppinglist() { return at(2); }
const FileType &FileTypes::jpegImage() { return at(3); }
const FileType &FileTypes::pngImage() { return at(4); }
const FileType &FileTypes::pictImage() { return at(5); }
const FileType &FileTypes::bmpImage() { return at(6); }

namespace {

// "A", "A and B", "A, B and C".
QString joinedLabels(const QStringList &labels)
{
    // No label gives an empty text, one label gives itself; last() below needs a list that is not
    // empty.
    if (labels.size() < 2)
        return labels.value(0);
    return labels.mid(0, labels.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + labels.last();
}

QString filterText(const QString &label, const QStringList &patterns)
{
    return label + QStringLiteral(" (") + patterns.join(QLatin1Char(' ')) + QLatin1Char(')');
}

// Patterns keep the order in which they first appear, and one that several types share is listed
// once.
void addPatterns(QStringList &patterns, const QStringList &more)
{
    for (const QString &p : more)
        if (!patterns.contains(p))
            patterns << p;
}

// The type names of a filter text of names, in order, blanks trimmed, empty ones dropped.
QStringList namesIn(const QString &typeNames)
{
    QStringList names;
    for (const QString &part : typeNames.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (const QString name = part.trimmed(); !name.isEmpty())
            names << name;
    return names;
}

bool isTextName(const QString &name)
{
    return name.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0;
}

// The pointer leads into the shared table and stays good because nothing changes the table after
// it is built. The table is not built here, so callers run _Initialize first; otherwise every name
// would be unknown.
const FileType *typeNamed(const QString &name)
{
    for (const FileType &t : allTypes())
        if (t.name.compare(name, Qt::CaseInsensitive) == 0)
            return &t;
    return nullptr;
}

} // namespace

QString FileTypes::labelFor(const QList<FileType> &types)
{
    QStringList labels;
    for (const FileType &t : types)
        labels << t.label;
    return joinedLabels(labels);
}

QString FileTypes::labelForNames(const QString &typeNames)
{
    _Initialize();
    QStringList labels;
    for (const QString &name : namesIn(typeNames)) {
        const FileType *type = typeNamed(name);
        // "text" has no entry in the table, so it is asked for first. An unknown name stands for
        // itself: "recipebook;foo" gives "Recipe Books and foo".
        labels << (isTextName(name) ? textFilesLabel : type ? type->label : name);
    }
    return joinedLabels(labels);
}

QString FileTypes::filterFor(const QList<FileType> &types)
{
    QStringList patterns;
    for (const FileType &t : types)
        addPatterns(patterns, t.patterns());
    return filterText(labelFor(types), patterns);
}

QString FileTypes::filterForNames(const QString &typeNames)
{
    _Initialize();
    QStringList patterns;
    for (const QString &name : namesIn(typeNames)) {
        if (isTextName(name))
            addPatterns(patterns, {QStringLiteral("*.txt")});
        // Null for "text" as for unknown names, so "recipebook;text" ends as "Recipe Books and
        // Text Files (*.cvbook *.txt)".
        if (const FileType *type = typeNamed(name))
            addPatterns(patterns, type->patterns());
    }
    return filterText(labelForNames(typeNames), patterns);
}
