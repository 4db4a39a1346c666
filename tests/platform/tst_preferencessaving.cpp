// Saving the preferences where a failure could lose them: a preferences folder that
// refuses new files (the file is written over in place, a safe copy kept first) and a
// write over the file that the disk takes only in part.

#include "AppTestMain.h"
#include "FileSizeLimit.h"
#include "RefusingFolder.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"

#include "file/SafeSaveFile.h"
#include "file/SupportPaths.h"
#include "model/globals.h"
#include "platform/preferencesClass.h"

#include <QFile>

#include <cerrno>
#include <cstring>

namespace {

const QString kBase = QStringLiteral("Cardovelle Preferences");

// A file that cannot be opened gives the same empty array as an empty one, so the tests check that
// their first reading is not empty before they compare anything with it.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Preferences saved once with the shortcuts window at start: the file's bytes.
QByteArray savedOnce(preferencesClass &prefs)
{
    prefs.load(kBase);
    prefs.setStartup(true);
    // The empty result tells the caller that the save failed; the reason is then in
    // prefs.lastSaveError().
    if (!prefs.save(kBase))
        return {};
    return readAll(SupportPaths::supportFile(kBase));
}

} // namespace

class tst_preferencessaving : public QObject
{
    Q_OBJECT

    std::unique_ptr<TempSupportFolders> m_folders;

private slots:
    void init()
    {
        m_folders = std::make_unique<TempSupportFolders>();
        // The shopping-list extras are globals, so the 200 items one test puts there would
        // otherwise still be there for the next.
        globals::resetToStartValues();
    }
    void cleanup()
    {
        SafeSaveFile::takeNotices();
        m_folders.reset();
    }

    void folderThatRefusesNewFiles_writesInPlaceAfterASafeCopy()
    {
        const QString path = SupportPaths::supportFile(kBase);
        preferencesClass prefs;
        const QByteArray previous = savedOnce(prefs);
        QVERIFY2(!previous.isEmpty(), qPrintable(prefs.lastSaveError()));

        prefs.screenPtSize = 16;
        prefs.changed();
        // The folder starts refusing only now, because savedOnce has to create the file there
        // first.
        RefusingFolder refusing(SupportPaths::preferencesFolder());
        // Where permissions do not bind the process, as for root, the save would go the ordinary
        // way and the test would show nothing.
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        ScriptedPromptService prompts;
        QVERIFY2(prefs.save(kBase), qPrintable(prefs.lastSaveError()));
        QVERIFY(prompts.prompts().isEmpty());
        preferencesClass reread;
        reread.load(kBase);
        QCOMPARE(reread.screenPtSize, qint64(16));
        QVERIFY(reread.showShortcutsOnStart);
        // The safe copy holds the bytes from before the size became 16, not those just written.
        QCOMPARE(readAll(SafeSaveFile::safeCopyPathFor(path)), previous);
    }

    void failedWriteInPlacePutsTheFileBack()
    {
        const QString path = SupportPaths::supportFile(kBase);
        preferencesClass prefs;
        const QByteArray previous = savedOnce(prefs);
        QVERIFY2(!previous.isEmpty(), qPrintable(prefs.lastSaveError()));

        // Each item is 31 to 33 characters long, 6,490 in all, so the new file goes far past the
        // 100 spare bytes allowed below.
        for (int i = 0; i < 200; ++i)
            globals::shoppingListExtras[i] = QStringLiteral("<qty>1</qty><item>item %1</item>").arg(i);
        globals::shoppingListNumExtras = 200;
        prefs.changed();
        RefusingFolder refusing(SupportPaths::preferencesFolder());
        if (!refusing.works())
            QSKIP("permissions are not enforced for this process");
        ScriptedPromptService prompts;
        // The failed save puts up one message, and this is its answer.
        prompts.answerMessage(PromptButton::Action);
        bool saved = false;
        {
            // The limit leaves room to write the previous bytes back but not the longer new ones.
            // It ends with the block, before the results are checked.
            fileSizeLimit limit(rlim_t(previous.size() + 100));
            saved = prefs.save(kBase);
        }
        QVERIFY2(!saved, "a file cut short was taken for saved");
        QVERIFY2(prefs.lastSaveError().startsWith(QString::fromLocal8Bit(std::strerror(EFBIG))),
                 qPrintable(prefs.lastSaveError()));
        QCOMPARE(readAll(path), previous);
        // The extras are still unsaved, so the mark must stay for a later save to write them.
        QVERIFY(prefs.itsChanged);
    }
};

CV_APP_TEST_MAIN(tst_preferencessaving)
#include "tst_preferencessaving.moc"
