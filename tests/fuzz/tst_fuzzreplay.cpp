// Replays, through the fuzzers' own checks, every reproducer the fuzzers found (kept
// in tests/fixtures/fuzz/<check>/) and the readers' ordinary fixtures: each file must
// read, save, read back the same and save again to the same bytes. Every case runs in a
// child process, so a file that hangs its reader fails here instead of the whole run.

#include "FuzzChecks.h"
#include "HangGuard.h"
#include "TestSupport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Reading and saving one of these files takes milliseconds.
constexpr int kCaseLimitMs = 20000;

QByteArray bytesOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void addFolder(const QString &target, const QString &folder, const QString &prefix = QString())
{
    const QDir dir(fixturePath(folder));
    const QStringList names = dir.entryList(QDir::Files, QDir::Name);
    for (const QString &name : names) {
        if (!prefix.isEmpty() && !name.startsWith(prefix))
            continue;
        QTest::newRow(qPrintable(target + u':' + folder + u'/' + name)) << target << dir.filePath(name);
    }
}

} // namespace

class tst_fuzzreplay : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;

private slots:
    void init() { m_folders = std::make_unique<TempSupportFolders>(); }
    void cleanup() { m_folders.reset(); }

    void everyCheckHasItsReproducers()
    {
        for (const QString &target : fuzzchecks::targets())
            QVERIFY2(QDir(fixturePath(QStringLiteral("fuzz/") + target)).exists(), qPrintable(target));
        QCOMPARE(fuzzchecks::check(QStringLiteral("no such reader"), QByteArray()).isEmpty(), false);
    }

    void replay_data()
    {
        QTest::addColumn<QString>("target");
        QTest::addColumn<QString>("path");
        for (const QString &target : fuzzchecks::targets())
            addFolder(target, QStringLiteral("fuzz/") + target);
        addFolder(QStringLiteral("book"), QStringLiteral("book"));
        addFolder(QStringLiteral("book"), QStringLiteral("open"));
        addFolder(QStringLiteral("book"), QStringLiteral("book/legacy"), QStringLiteral("v1"));
        addFolder(QStringLiteral("plaintext"), QStringLiteral("book/legacy"), QStringLiteral("plain"));
        for (const char *kind : {"ingredients", "measurements", "preparations"})
            addFolder(QLatin1String(kind), QStringLiteral("dictionaries"), QLatin1String(kind) + u'-');
        addFolder(QStringLiteral("preferences"), QStringLiteral("prefs"));
        addFolder(QStringLiteral("importtext"), QStringLiteral("importer"));
    }

    void replay()
    {
        QFETCH(QString, target);
        QFETCH(QString, path);
        const QByteArray bytes = bytesOf(path);
        const auto outcome = hangguard::runInChild(
            [&] { return fuzzchecks::check(target, bytes).toUtf8(); }, kCaseLimitMs);
        QVERIFY2(outcome.has_value(), "the check hung or crashed");
        QVERIFY2(outcome->isEmpty(), outcome->constData());
    }
};

QTEST_GUILESS_MAIN(tst_fuzzreplay)
#include "tst_fuzzreplay.moc"
