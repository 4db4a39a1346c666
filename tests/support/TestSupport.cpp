/*
 * Sets up the file side of the tests: a throwaway tree of folders that SupportPaths is pointed at,
 * and helpers that put fixtures, shipped dictionaries and made-up files into such folders. The
 * path getters only join names onto the temporary root, so the constructor can create the tree
 * first and then register those same paths. The SupportPaths settings and the dictionaries in
 * globals are shared by the whole process, so one test's set-up is seen by all code it runs.
 */
#include "TestSupport.h"

#include "file/SupportPaths.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

TempSupportFolders::TempSupportFolders()
{
    QDir root(m_root.path());
    for (const char *sub : {"prefs", "docs", "support", "scratch", "data"})
        root.mkpath(QLatin1String(sub));
    SupportPaths::setPreferencesFolder(preferences());
    SupportPaths::setDocumentsFolder(documents());
    SupportPaths::setProgramSupportFolder(programSupport());
    SupportPaths::setDataFolder(data());
}

TempSupportFolders::~TempSupportFolders()
{
    // This body runs before m_root is destroyed, so SupportPaths has let go of the folders by the
    // time they are deleted.
    SupportPaths::setPreferencesFolder(QString());
    SupportPaths::setDocumentsFolder(QString());
    SupportPaths::setProgramSupportFolder(QString());
    SupportPaths::setDataFolder(QString());
}

QString TempSupportFolders::preferences() const { return m_root.filePath(QStringLiteral("prefs")); }
QString TempSupportFolders::documents() const { return m_root.filePath(QStringLiteral("docs")); }
QString TempSupportFolders::programSupport() const { return m_root.filePath(QStringLiteral("support")); }
QString TempSupportFolders::data() const { return m_root.filePath(QStringLiteral("data")); }
QString TempSupportFolders::scratch() const { return m_root.filePath(QStringLiteral("scratch")); }
QString TempSupportFolders::scratchFile(const QString &name) const
{
    return QDir(scratch()).filePath(name);
}

QString fixturePath(const QString &name)
{
    return QDir(QStringLiteral(CV_FIXTURES_DIR)).filePath(name);
}

QString shippedSupportFile(const QString &fileName)
{
    // The two steps up lead from the fixtures folder to the top of the source tree.
    return fixturePath(QStringLiteral("../../data/Cardovelle Support Files/") + fileName);
}

bool installShippedDictionaries(const QString &folder)
{
    bool ok = true;
    for (const char *name : {"Cardovelle Ingredients", "Cardovelle Measurements", "Cardovelle Preparations"}) {
        const QString file = QLatin1String(name) + QStringLiteral(".cvbook");
        const QString target = QDir(folder).filePath(file);
        // QFile::copy refuses to overwrite, so an earlier copy has to go first.
        QFile::remove(target);
        // The copy stands before `&& ok` so that it is still tried after an earlier one failed.
        ok = QFile::copy(shippedSupportFile(file), target) && ok;
    }
    return ok;
}

bool loadShippedDictionaries(const QString &folder)
{
    if (!installShippedDictionaries(folder))
        return false;
    // The globals are replaced before anything is read, so a false answer leaves the new objects
    // in place, and the dictionaries after the failing one unread.
    globals::theMeasurements = std::make_shared<measurementClass>();
    globals::theIngredients = std::make_shared<ingredientList>();
    globals::thePreparations = std::make_shared<prepClass>();
    return globals::theMeasurements->load(QStringLiteral("Cardovelle Measurements"))
        && globals::theIngredients->load(QStringLiteral("Cardovelle Ingredients"))
        && globals::thePreparations->load(QStringLiteral("Cardovelle Preparations"));
}

bool writeSparse(const QString &path, const QByteArray &start, qint64 length)
{
    QFile file(path);
    // Resizing also cuts: a `start` of 5 bytes with a `length` of 3 leaves 3 bytes.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(start) == start.size()
        && file.resize(length);
}

QString copyFixture(const QString &fixture, const QString &folder, const QString &as)
{
    const QString target = QDir(folder).filePath(as.isEmpty() ? QFileInfo(fixture).fileName() : as);
    QFile::remove(target);
    QFile::copy(fixturePath(fixture), target);
    // QFile::copy carries the source's permissions over, so a read-only fixture would otherwise
    // give a copy the test cannot write.
    QFile::setPermissions(target, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    return target;
}
