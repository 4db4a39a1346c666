/*
 * Resolves each folder from a process-wide override when one is set, else from Qt's standard
 * locations or the program's own directory. The other paths build on these: support files on the
 * preferences folder, the dialog folders on the documents folder, safe copies on the data folder.
 * Setting any override to an empty string restores its default.
 */
#include "SupportPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {
QString gPrefs;
QString gProgramSupport;
QString gDocuments;
QString gData;
const char *const kExtension = ".cvbook";
const char *const kSupportFolderName = "Cardovelle Support Files";
}

QString SupportPaths::preferencesFolder()
{
    QString folder = gPrefs;
    if (folder.isEmpty()) // ~/.config/Cardovelle: one folder, whatever the organisation name
        folder = QDir(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation))
                     .filePath(QStringLiteral("Cardovelle"));
    // Asking for the folder also makes it, so a first save finds it there; the path is returned
    // even when making it fails.
    QDir().mkpath(folder);
    return folder;
}

void SupportPaths::setPreferencesFolder(const QString &folder) { gPrefs = folder; }

QString SupportPaths::supportFile(const QString &baseName)
{
    return QDir(preferencesFolder()).filePath(baseName + QLatin1String(kExtension));
}

QString SupportPaths::programSupportFolder()
{
    if (!gProgramSupport.isEmpty())
        return gProgramSupport;
    // Beside the program in the build tree, else in the installed data folder.
    const QString appDir = QCoreApplication::applicationDirPath();
    const QStringList candidates = {
        QDir(appDir).filePath(QLatin1String(kSupportFolderName)),
        QDir(appDir).filePath(QStringLiteral("../share/cardovelle/") + QLatin1String(kSupportFolderName)),
    };
    // The first folder that exists wins, so one beside the program hides the installed one.
    for (const QString &c : candidates)
        if (QDir(c).exists())
            return QDir(c).absolutePath();
    // With neither there, the caller gets a path that does not exist.
    return candidates.first();
}

void SupportPaths::setProgramSupportFolder(const QString &folder) { gProgramSupport = folder; }

QString SupportPaths::documentsFolder()
{
    if (!gDocuments.isEmpty())
        return gDocuments;
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void SupportPaths::setDocumentsFolder(const QString &folder) { gDocuments = folder; }

QString SupportPaths::fileDialogFolder()
{
    const QString documents = documentsFolder();
    if (!documents.isEmpty() && QFileInfo(documents).isDir())
        return documents;
    return QDir::homePath();
}

QString SupportPaths::newBookFolder()
{
    const QString documents = documentsFolder();
    if (!documents.isEmpty())
        QDir().mkpath(documents);
    // A failed mkpath shows only in the isDir check made here, which then gives the home folder.
    return fileDialogFolder();
}

QString SupportPaths::dataFolder()
{
    if (!gData.isEmpty())
        return gData;
    // Unlike preferencesFolder, this makes nothing on disk, so whoever writes there must create
    // the folder first.
    return QDir(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation))
        .filePath(QStringLiteral("Cardovelle"));
}

void SupportPaths::setDataFolder(const QString &folder) { gData = folder; }

QString SupportPaths::safeCopiesFolder()
{
    return QDir(dataFolder()).filePath(QStringLiteral("Safe copies"));
}
