#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// One kind of file the program names in its dialogs or declares to the desktop.
struct FileType
{
    QString name;        // the type's name, by which a filter text of names finds it
    QString label;       // what a person calls files of the type: "Recipe Books"
    QString extensions;  // each with its dot, several separated by "; "
    QString macType;     // classic four-character type code, or empty
    QString macCreator;  // classic four-character creator code, or empty
    QString mimeType;    // Internet media type, or empty
    bool imported = false; // true: the system declares the type, we only use it
    QString conformsTo;  // the parent type identifier, or empty
    QString identifier;  // the type identifier, or empty for none
    // The shared-mime-info type that stands for this type on a Linux desktop (ours are
    // declared by data/cardovelle-mime.xml); the media type for the picture formats.
    QString desktopMimeType;

    QStringList extensionList() const; // {".jpg", ".jpeg"}
    QStringList patterns() const;      // {"*.jpg", "*.jpeg"}
    // A file-dialog filter for this type alone: "Recipe Books (*.cvbook)".
    QString filter() const;
    // Whether a file name ends in one of the extensions (letter case ignored, since
    // photos often arrive as ".JPG").
    bool matches(const QString &fileName) const;
};

// The seven file types of the program: the three documents it writes and the four
// picture formats it takes for a recipe's photo. On Linux the documents are known to the
// desktop through a shared-mime-info file and the .desktop file, and dialogs filter by
// extension; the classic type and creator codes are kept as constants only.
class FileTypes
{
public:
    static constexpr const char *kCreatorCode = "Cdvl";
    static constexpr const char *kRecipebookTypeCode = "cvBK";
    static constexpr const char *kExportTypeCode = "cvEX";
    static constexpr const char *kShoppinglistTypeCode = "cvSL";
    // Prefix of the documents' type identifiers.
    static constexpr const char *kBundleIdentifier = "org.cardovelle.cardovelle";

    // Each returns its type, the same object on every call. They build the types on
    // first use, so they are complete whenever they are asked.
    static const FileType &Export();
    static const FileType &Recipebook();
    static const FileType &Shoppinglist();
    static const FileType &jpegImage();
    static const FileType &pngImage();
    static const FileType &pictImage();
    static const FileType &bmpImage();

    // Builds the seven types once, in the order above; later calls change nothing.
    static void _Initialize();
    // Every type, in the order they were built; empty until they are built.
    static const QList<FileType> &pAllFileTypes();

    // What the file dialogs call plain text files and files of any kind.
    static inline const QString textFilesLabel = QStringLiteral("Text Files");
    static inline const QString allFilesLabel = QStringLiteral("All Files");

    // The types' labels as one name: "Recipe Books and Exported Recipes".
    static QString labelFor(const QList<FileType> &types);
    // The same for type names separated by ";", as the open-book dialog names its types
    // ("recipebook;text" gives "Recipe Books and Text Files"); "text" stands for plain
    // text files, a name that is no type is kept as it is.
    static QString labelForNames(const QString &typeNames);

    // One filter that offers files of every given type:
    // "Recipe Books and Exported Recipes (*.cvbook *.cvexport)".
    static QString filterFor(const QList<FileType> &types);
    // A filter from type names separated by ";" ("recipebook;text"): their labels, and
    // the patterns of the types named ("text": *.txt); names that are no type add no
    // pattern.
    static QString filterForNames(const QString &typeNames);
};
