#include "FileTypes.h"

namespace {

QList<FileType> &allTypes()
{
    static QList<FileType> types;
    return types;
}

FileType document(const QString &name, const QString &extension, const char *typeCode,
                  const QString &conformsTo, const QString &suffix, const QString &desktopMime)
{
    FileType t;
    t.name = name;
    t.extensions = extension;
    t.macType = QLatin1String(typeCode);
    t.macCreator = QLatin1String(FileTypes::kCreatorCode);
    t.imported = false;
    t.conformsTo = conformsTo;
    t.identifier = QLatin1String(FileTypes::kBundleIdentifier) + suffix;
    t.desktopMimeType = desktopMime;
    return t;
}

FileType picture(const QString &name, const QString &extensions, const QString &mime)
{
    FileType t;
    t.name = name;
    t.extensions = extensions;
    t.mimeType = mime;
    t.imported = true;
    t.desktopMimeType = mime;
    return t;
}

const FileType &at(int index)
{
    FileTypes::_Initialize();
    return allTypes().at(index);
}

} // namespace

QStringList FileType::extensionList() const
{
    QStringList list;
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
    for (const QString &ext : extensionList())
        if (fileName.endsWith(ext, Qt::CaseInsensitive) && fileName.size() > ext.size())
            return true;
    return false;
}

void FileTypes::_Initialize()
{
    QList<FileType> &types = allTypes();
    if (!types.isEmpty())
        return;
    types << document(QStringLiteral("export"), QStringLiteral(".cvexport"), kExportTypeCode,
                      QStringLiteral("public.xml"), QStringLiteral("-export"),
                      QStringLiteral("application/x-cardovelle-export"))
          << document(QStringLiteral("recipebook"), QStringLiteral(".cvbook"), kRecipebookTypeCode,
                      QStringLiteral("public.xml"), QStringLiteral("-recipebook"),
                      QStringLiteral("application/x-cardovelle-recipebook"))
          << document(QStringLiteral("shoppinglist"), QStringLiteral(".shop"), kShoppinglistTypeCode,
                      QStringLiteral("public.text"), QStringLiteral("-shoppinglist"),
                      QStringLiteral("text/x-cardovelle-shoppinglist"))
          << picture(QStringLiteral("JPG"), QStringLiteral(".jpg; .jpeg"), QStringLiteral("image/jpeg"))
          << picture(QStringLiteral("PNG"), QStringLiteral(".png"), QStringLiteral("image/png"))
          << picture(QStringLiteral("PICT"), QStringLiteral(".pict; .pic"), QStringLiteral("image/pict"))
          << picture(QStringLiteral("BMP"), QStringLiteral(".bmp"), QStringLiteral("image/bmp"));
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

QString FileTypes::filterFor(const QList<FileType> &types)
{
    QStringList names;
    QStringList patterns;
    for (const FileType &t : types) {
        names << t.name;
        for (const QString &p : t.patterns())
            if (!patterns.contains(p))
                patterns << p;
    }
    return names.join(QLatin1Char(';')) + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
           + QLatin1Char(')');
}

QString FileTypes::filterForNames(const QString &typeNames)
{
    _Initialize();
    QStringList names;
    QStringList patterns;
    for (const QString &part : typeNames.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
        const QString name = part.trimmed();
        if (name.isEmpty())
            continue;
        names << name;
        QStringList found;
        if (name.compare(QLatin1String("text"), Qt::CaseInsensitive) == 0)
            found << QStringLiteral("*.txt");
        for (const FileType &t : allTypes())
            if (t.name.compare(name, Qt::CaseInsensitive) == 0)
                found << t.patterns();
        for (const QString &p : found)
            if (!patterns.contains(p))
                patterns << p;
    }
    return names.join(QLatin1Char(';')) + QStringLiteral(" (") + patterns.join(QLatin1Char(' '))
           + QLatin1Char(')');
}
