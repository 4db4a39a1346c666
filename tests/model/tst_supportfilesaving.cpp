// Saving the dictionaries and the meal menus where a failure or the end of the program
// could lose them: a preferences folder that refuses new files (each file is written
// over in place, a safe copy kept first), a disk that takes only part of the new file,
// and a save killed half way through writing over the file.

#include "ChildProcess.h"
#include "FileSizeLimit.h"
#include "ModelTestHelpers.h"
#include "RefusingFolder.h"

#include "file/FileTesting.h"
#include "file/SafeSaveFile.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/menuList.h"
#include "model/prepClass.h"

#include <QDir>
#include <QtTest>

#include <cerrno>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>

using modeltest::readAll;

namespace {

enum class Kind { Ingredients, Measurements, Preparations, Menus };

// One support file's object with what the tests do to it.
struct SupportObject
{
    QString baseName;
    std::function<void(int from, int to)> grow; // adds entries from..to-1, marked changed
    std::function<void()> dropFirst;            // takes the first entry out, marked changed
    std::function<bool(QString *error)> save;
    std::function<int()> loadedEntries;         // a fresh object's entries, read from the file
    std::shared_ptr<void> keep;
};

// The object of type D behind the file baseName: `add` adds entry i, `drop` takes the
// first out, `entries` counts the entries of an object read from the file.
template <typename D>
SupportObject supportObjectOf(const QString &baseName, std::function<void(D &, int)> add,
                              std::function<void(D &)> drop, std::function<int(const D &)> entries)
{
    auto d = std::make_shared<D>();
    SupportObject o;
    o.baseName = baseName;
    o.grow = [d, add](int from, int to) {
        for (int i = from; i < to; ++i)
            add(*d, i);
        d->hasBeenChanged();
    };
    o.dropFirst = [d, drop] {
        drop(*d);
        d->hasBeenChanged();
    };
    o.save = [d, baseName](QString *e) { return d->save(baseName, e); };
    o.loadedEntries = [baseName, entries] {
        D fresh;
        fresh.load(baseName);
        return entries(fresh);
    };
    o.keep = d;
    return o;
}

// Rows up to the first empty one.
int rowsUpToTheFirstEmpty(const std::function<QString(int)> &row)
{
    int n = 0;
    while (!row(n).isEmpty())
        ++n;
    return n;
}

SupportObject supportObject(Kind kind)
{
    switch (kind) {
    case Kind::Ingredients:
        return supportObjectOf<ingredientList>(
            QStringLiteral("Cardovelle Ingredients"),
            [](ingredientList &d, int i) { d.add(QStringLiteral("ingredient %1").arg(i)); },
            [](ingredientList &d) { d.remove(0); },
            [](const ingredientList &d) { return rowsUpToTheFirstEmpty([&d](int n) { return d.getIngredient(n); }); });
    case Kind::Measurements:
        return supportObjectOf<measurementClass>(
            QStringLiteral("Cardovelle Measurements"),
            [](measurementClass &d, int i) {
                d.add(QStringLiteral("unit %1").arg(i), QStringLiteral("units %1").arg(i));
            },
            [](measurementClass &d) { d.remove(0); },
            [](const measurementClass &d) {
                return rowsUpToTheFirstEmpty([&d](int n) { return d.getMeasure(n, QStringLiteral("1")); });
            });
    case Kind::Preparations:
        return supportObjectOf<prepClass>(
            QStringLiteral("Cardovelle Preparations"),
            [](prepClass &d, int i) { d.add(QStringLiteral("preparation %1").arg(i)); },
            [](prepClass &d) { d.remove(0); },
            [](const prepClass &d) { return rowsUpToTheFirstEmpty([&d](int n) { return d.getPrep(n); }); });
    case Kind::Menus:
        break;
    }
    return supportObjectOf<menuList>(
        menuList::kFileName, [](menuList &d, int i) { d.add(QStringLiteral("Menu %1").arg(i)); },
        [](menuList &d) { d.remove(QStringLiteral("Menu 0")); }, [](const menuList &d) { return int(d.count()); });
}

// The object saved once with `entries` entries; the bytes of its file.
QByteArray savedWith(SupportObject &o, int entries)
{
    o.grow(0, entries);
    QString error;
    return o.save(&error) ? readAll(SupportPaths::supportFile(o.baseName)) : QByteArray();
}

void addKinds()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("ingredients") << int(Kind::Ingredients);
    QTest::newRow("measurements") << int(Kind::Measurements);
    QTest::newRow("preparations") << int(Kind::Preparations);
    QTest::newRow("meal menus") << int(Kind::Menus);
}

} // namespace

class tst_supportfilesaving : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;
    std::optional<RefusingFolder> m_refusing;

    // The preferences folder refuses new files from here on; false where that cannot be had.
    bool refuseNewFiles()
    {
        m_refusing.emplace(SupportPaths::preferencesFolder());
        return m_refusing->works();
    }

private slots:
    void init() { m_folders = std::make_unique<TempSupportFolders>(); }
    void cleanup()
    {
        FileTesting::setStepHook({});
        SafeSaveFile::takeNotices();
        m_refusing.reset();
        m_folders.reset();
    }

    // The preferences folder refuses new files while its files may be written: the
    // file is written over in place after a whole copy of it was kept.
    void folderThatRefusesNewFiles_writesInPlaceAfterASafeCopy_data() { addKinds(); }
    void folderThatRefusesNewFiles_writesInPlaceAfterASafeCopy()
    {
        QFETCH(int, kind);
        SupportObject o = supportObject(Kind(kind));
        const QString path = SupportPaths::supportFile(o.baseName);
        const QByteArray previous = savedWith(o, 5);
        QVERIFY(!previous.isEmpty());
        QString error;
        o.grow(5, 9);
        if (!refuseNewFiles())
            QSKIP("permissions are not enforced for this process");
        QVERIFY2(o.save(&error), qPrintable(error));
        QCOMPARE(o.loadedEntries(), 9);
        QCOMPARE(readAll(SafeSaveFile::safeCopyPathFor(path)), previous);
        const QList<SafeSaveFile::Notice> notices = SafeSaveFile::takeNotices();
        QCOMPARE(notices.size(), 1);
        QCOMPARE(notices.first().path, path);
    }

    // Written over in place, the file takes only part of its new contents: the previous
    // file is put back and the reason is the system's.
    void failedWriteInPlacePutsTheFileBack_data() { addKinds(); }
    void failedWriteInPlacePutsTheFileBack()
    {
        QFETCH(int, kind);
        SupportObject o = supportObject(Kind(kind));
        const QString path = SupportPaths::supportFile(o.baseName);
        const QByteArray previous = savedWith(o, 5);
        QVERIFY(!previous.isEmpty());
        QString error;
        o.grow(5, 80);
        if (!refuseNewFiles())
            QSKIP("permissions are not enforced for this process");
        bool saved = false;
        {
            fileSizeLimit limit(rlim_t(previous.size() + 20));
            saved = o.save(&error);
        }
        QVERIFY2(!saved, "a file cut short was taken for saved");
        QVERIFY2(error.contains(QString::fromLocal8Bit(std::strerror(EFBIG))), qPrintable(error));
        QCOMPARE(readAll(path), previous);
        QCOMPARE(o.loadedEntries(), 5);
    }

    // Killed half way through writing over the file: the next start puts the previous
    // file back, whole.
    void killedWhileWritingOverTheFile_data() { addKinds(); }
    void killedWhileWritingOverTheFile()
    {
        QFETCH(int, kind);
        SupportObject o = supportObject(Kind(kind));
        const QString path = SupportPaths::supportFile(o.baseName);
        const QByteArray previous = savedWith(o, 40);
        QVERIFY(!previous.isEmpty());
        QString error;
        // The first entry goes, so the very first bytes of the file change.
        o.grow(40, 50);
        o.dropFirst();
        if (!refuseNewFiles())
            QSKIP("permissions are not enforced for this process");
        const int status = childprocess::run([&o] {
            FileTesting::setStepHook([](SafeSaveFile::Step step) {
                if (step == SafeSaveFile::Step::HalfOverwritten)
                    ::raise(SIGKILL);
                return 0;
            });
            QString e;
            return o.save(&e) ? 0 : 3;
        });
        QVERIFY2(childprocess::killedBy(status, SIGKILL), "the save never wrote over the file");
        QVERIFY2(readAll(path) != previous, "nothing was overwritten before the kill");
        const QStringList told = SafeSaveFile::recoverInterruptedSaves();
        QCOMPARE(told.size(), 1);
        QVERIFY2(told.first().contains(path), qPrintable(told.first()));
        QCOMPARE(readAll(path), previous);
        QCOMPARE(o.loadedEntries(), 40);
    }
};

QTEST_GUILESS_MAIN(tst_supportfilesaving)
#include "tst_supportfilesaving.moc"
