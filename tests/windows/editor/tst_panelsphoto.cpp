// The editor's photo: added from a file with the size prompt, dropped, reduced, removed,
// shown in the photo well and in the photo window.

#include "AppTestMain.h"
#include "HangGuard.h"
#include "PanelTestSupport.h"

#include "platform/PictureResources.h"
#include "commands/theMenuBar.h"
#include "windows/editor/EditorCanvas.h"
#include "windows/editor/PhotoCommands.h"
#include "windows/editor/PhotoText.h"
#include "windows/editor/pictureWindow.h"

#include <QAccessible>
#include <QAccessibleInterface>
#include <QLabel>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMimeData>
#include <QUrl>

#include <sys/stat.h>

using namespace globals;

// Drives the editor's photo commands end to end and checks each result in two places: the picture
// text held by the editor's own recipe and the decoded picture the editor shows. Test pictures are
// painted in memory, written to the scratch folder or put into drop data, and then sent through
// the menu command, the well's menu, a drop or a direct store. Dialogs are answered from a script
// queued before the command runs, in the order the prompts appear. Every test opens its editor on
// a fresh book from init(), and cleanup() closes the photo window before the book goes.
class tst_panelsphoto : public PanelTestBase
{
    Q_OBJECT

    static QImage gradient(int width, int height)
    {
        // The colours follow from the coordinates and wrap at 256, so the same size gives the same
        // picture on each run: at x = 37 red is 259 % 256 = 3.
        QImage image(width, height, QImage::Format_RGB32);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.setPixel(x, y, qRgb((x * 7) % 256, (y * 5) % 256, 120));
        return image;
    }

    QString savePicture(const QString &name, const QImage &image, const char *format)
    {
        // The format is passed to save() outright, so the suffix in the name does not choose the
        // encoding. A failed write only logs a warning and the path is still returned; the test
        // then fails later, where the photo is expected.
        const QString path = folders->scratchFile(name);
        if (!image.save(path, format))
            qWarning("could not write %s", qPrintable(path));
        return path;
    }

    static void answerSize(ScriptedPromptService &prompts, bool scale, bool *askedAsSheet = nullptr,
                           QString *question = nullptr)
    {
        // Queues a handler that runs when the size dialog comes up, not now. It keeps the two
        // pointers, so the variables behind them must live until the command has returned. A
        // dialog of another type is rejected and leaves both variables as they were.
        prompts.answerDialog([scale, askedAsSheet, question](QDialog *d) {
            auto *prompt = qobject_cast<pictureSizeWindow *>(d);
            if (!prompt)
                return int(QDialog::Rejected);
            if (askedAsSheet)
                *askedAsSheet = prompt->windowTitle() == QLatin1String("Picture Size");
            if (question)
                *question = prompt->findChild<QLabel *>(QStringLiteral("confirmText1"))->text();
            (scale ? prompt->scaleButton() : prompt->dontScaleButton())->click();
            // click() runs the button's slots before it returns, so the result read here is the
            // one the chosen button has set.
            return prompt->result();
        });
    }

    static QSize storedSize(oneRecipeWindow *e)
    {
        // Decodes the text kept in the recipe instead of asking the editor for its picture, so a
        // test can tell whether what is stored and what is shown agree.
        return PhotoText::convertStringToPicture(e->localRecipe->getPicture()).size();
    }

    static QStringList photoMenu(oneRecipeWindow *e, QStringList *disabled = nullptr)
    {
        // Builds the menu anew on each call, so it reflects the photo at that moment. Texts of
        // disabled items are appended to the caller's list, which is not cleared first; a caller
        // that uses the list again must empty it.
        QMenu menu;
        e->recipePhotoCanvas_ConstructContextualMenu(e->recipePhotoCanvas(), menu, 0, 0);
        QStringList texts;
        for (QAction *a : menu.actions()) {
            texts << a->text();
            if (disabled && !a->isEnabled())
                *disabled << a->text();
        }
        return texts;
    }

    static void choosePhotoItem(oneRecipeWindow *e, const QString &text)
    {
        // Hands the matching action to the same handler the well's menu uses, without popping up a
        // menu. The menu must outlive that call because it owns the actions. A text that matches
        // no item does nothing.
        QMenu menu;
        e->recipePhotoCanvas_ConstructContextualMenu(e->recipePhotoCanvas(), menu, 0, 0);
        for (QAction *a : menu.actions())
            if (a->text() == text)
                e->recipePhotoCanvas_ContextualMenuAction(e->recipePhotoCanvas(), a);
    }

private slots:
    void init() { setUpPanels(); }
    void cleanup()
    {
        // The photo window is found through the registry and is shared by editors, so one left
        // open would still be there for the next test, and clickShowsThePhotoWindow() starts by
        // expecting none.
        if (pictureWindow *viewer = qobject_cast<pictureWindow *>(
                WindowRegistry::instance().instanceOfClass(QStringLiteral("pictureWindow"))))
            viewer->close();
        tearDownBook();
    }

    // --- From a file ------------------------------------------------------------------------

    void largeFileReducedOnRequest()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Pizza"));
        QVERIFY(e->showsPhotoPlaceholder());
        const QString path = savePicture(QStringLiteral("pizza.png"), gradient(640, 480), "PNG");
        ScriptedPromptService prompts;
        // Answers are queued in the order the prompts come: first the file dialog, then the size
        // question.
        prompts.answerOpenFile(path);
        bool titled = false;
        QString question;
        answerSize(prompts, true, &titled, &question);
        // The undo position is noted before the command, because adding through this menu command
        // is expected to leave it alone, while the same item in the well's menu moves it on by
        // one.
        const qint64 states = e->undoIndex;
        QVERIFY(e->_RecipesAddaPhoto_Action());
        QVERIFY(titled);
        QCOMPARE(question, QStringLiteral("Using large photographs in recipe books can slow down opening and saving "
                                          "files and dramatically increase the size of recipe books. Would you like "
                                          "Cardovelle to scale the image to reduce its size?"));
        // The dialog offers the pictures the program can read, by names a person uses.
        QCOMPARE(prompts.prompts().at(0).nameFilters,
                 (QStringList{"Pictures (*.jpg *.jpeg *.png *.bmp)", "JPEG Pictures (*.jpg *.jpeg)",
                              "PNG Pictures (*.png)", "BMP Pictures (*.bmp)"}));
        // Prompt 0 was the file dialog, so prompt 1 is the size question, which has to be a sheet.
        QVERIFY(prompts.prompts().at(1).sheet);
        // 640 x 480 is scaled by 400 / 640 = 0.625, which gives 400 x 300 with the proportions
        // kept.
        QCOMPARE(e->itsPicture.size(), QSize(400, 300));
        QCOMPARE(storedSize(e), QSize(400, 300));
        // Stored as JPEG text in lines of 76, with its thumbnail.
        const QString text = e->localRecipe->getPicture();
        // section() takes the text up to the first line break; 76 base64 characters carry 57
        // bytes.
        QCOMPARE(text.section(QLatin1Char('\n'), 0, 0).size(), 76);
        // fromBase64() skips the line breaks by default, so the whole text decodes in one go. FF
        // D8 is the marker every JPEG stream begins with.
        QVERIFY(QByteArray::fromBase64(text.toLatin1()).startsWith("\xFF\xD8"));
        QCOMPARE(e->localRecipe->getThumb().size(), QSize(36, 36));
        QVERIFY(e->itsChanged);
        QCOMPARE(e->undoIndex, states);
        // The book has it only when the editor saves.
        QVERIFY(bookRecipe(QStringLiteral("Pizza"))->getPicture().isEmpty());
        QVERIFY(e->doSaveRecipe());
        QCOMPARE(PhotoText::convertStringToPicture(bookRecipe(QStringLiteral("Pizza"))->getPicture()).size(),
                 QSize(400, 300));
    }

    void largeFileKeptWhole()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Pizza"));
        ScriptedPromptService prompts;
        // One pixel wider than the 400 x 300 that smallFileStoredWithoutAQuestion() stores
        // unasked, so this is the near side of the limit where the question appears.
        prompts.answerOpenFile(savePicture(QStringLiteral("big.bmp"), gradient(401, 300), "BMP"));
        answerSize(prompts, false);
        e->_RecipesAddaPhoto_Action();
        QCOMPARE(storedSize(e), QSize(401, 300));
        QCOMPARE(e->itsPicture.size(), QSize(401, 300));
        // Then reduced from the menu: no undo state, 400 x 299.
        const qint64 states = e->undoIndex;
        // Cleared so that the flag found set below can only come from the reduce command and not
        // from adding the photo.
        e->itsChanged = false;
        QVERIFY(e->_RecipesReducePhotoSize_Action());
        // 300 x 400 / 401 is 299.25, so the height comes out as 299.
        QCOMPARE(e->itsPicture.size(), QSize(400, 299));
        QCOMPARE(storedSize(e), QSize(400, 299));
        QVERIFY(e->itsChanged);
        QCOMPARE(e->undoIndex, states);
        // No longer large: reducing again changes nothing.
        e->itsChanged = false;
        e->_RecipesReducePhotoSize_Action();
        QVERIFY(!e->itsChanged);
    }

    void smallFileStoredWithoutAQuestion()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Pizza"));
        ScriptedPromptService prompts;
        prompts.answerOpenFile(savePicture(QStringLiteral("small.jpg"), gradient(400, 300), "JPEG"));
        e->_RecipesAddaPhoto_Action();
        // The file dialog is the only prompt: no size answer was queued, and none may be asked
        // for.
        QCOMPARE(prompts.prompts().size(), 1);
        QCOMPARE(storedSize(e), QSize(400, 300));
    }

    // A file refused or a dialog cancelled changes nothing: the photo stays, the recipe is
    // not marked changed and no undo state is taken; a refusal names the file and says why.
    void unreadableOrCancelledLeavesThePhoto_data()
    {
        QTest::addColumn<QByteArray>("contents"); // none: the file dialog is cancelled
        QTest::addColumn<QString>("why");
        QTest::newRow("cancelled") << QByteArray() << QString();
        QTest::newRow("no picture") << QByteArray("no picture in here")
                                    << "It holds no picture that Cardovelle can read (a JPEG, PNG or BMP file).";
        // The two letters are a bitmap's signature, so the file is taken for a BMP and fails only
        // when it is decoded. That is why its reason differs from that of the row above.
        QTest::newRow("damaged") << QByteArray("BM but nothing more")
                                 << "Its picture is damaged or too large to open.";
        // A bitmap's header that claims 16,000 by 16,000 pixels: refused before the memory
        // for it is sought.
        QByteArray huge;
        QDataStream out(&huge, QIODevice::WriteOnly);
        // BMP fields are little-endian, while QDataStream writes big-endian unless told otherwise.
        out.setByteOrder(QDataStream::LittleEndian);
        // writeRawData() puts out the two bytes alone; streaming a string with << would add a
        // length before them.
        out.writeRawData("BM", 2);
        // The file header takes 2 + 4 + 4 + 4 = 14 bytes and the info header 40, so pixels start
        // at 54 and the file claims 70 bytes. At 24 bits the stated size would need 16000 x 16000
        // x 3 = 768,000,000 bytes.
        out << quint32(54 + 16) << quint32(0) << quint32(54);            // file header
        out << quint32(40) << qint32(16000) << qint32(16000) << quint16(1) << quint16(24) // info header
            << quint32(0) << quint32(0) << qint32(2835) << qint32(2835) << quint32(0) << quint32(0);
        huge.append(16, '\0');
        QTest::newRow("too large") << huge << "Its picture is too large to open: %1 by %1 pixels.";
    }

    void unreadableOrCancelledLeavesThePhoto()
    {
        QFETCH(QByteArray, contents);
        QFETCH(QString, why);
        // One arg() call replaces both %1 marks with the same number. It is formatted by the
        // current locale, so the expected text has the same digit grouping as the message on any
        // machine.
        if (why.contains(QLatin1String("%1")))
            why = why.arg(QLocale().toString(16000)); // the size as the user reads it
        oneRecipeWindow *e = editorOn(QStringLiteral("Pizza"));
        ScriptedPromptService prompts;
        // A 200 x 100 picture is small enough to be stored without the size question, so only the
        // file answer is queued.
        prompts.answerOpenFile(savePicture(QStringLiteral("first.jpg"), gradient(200, 100), "JPEG"));
        e->_RecipesAddaPhoto_Action();
        QVERIFY(e->itsChanged);
        const QString photo = e->localRecipe->getPicture();
        // A QImage's cache key changes when its contents are altered or another image takes its
        // place. An equal key later shows that the editor still holds this very picture, not one
        // decoded again from the same text.
        const qint64 key = e->itsPicture.cacheKey();
        // Both marks of a changed recipe are cleared after the first photo, so that either one set
        // later must come from the refused or cancelled attempt.
        e->itsChanged = false;
        e->setWindowModified(false);
        const qint64 states = e->undoIndex;

        // Stays empty in the "cancelled" row, and an empty path as the answer stands for a
        // cancelled file dialog. In the other rows the file is named .jpg whatever it holds, so
        // the refusal has to come from its contents.
        QString path;
        if (!contents.isEmpty()) {
            path = folders->scratchFile(QStringLiteral("refused.jpg"));
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(contents);
            file.close();
        }
        // The menu item, then the well's own menu.
        for (int route = 0; route < 2; ++route) {
            // Each route puts up its own file dialog, so the answers are queued again on each
            // pass. The message is answered only when a file was chosen, since cancelling shows
            // none.
            prompts.answerOpenFile(path);
            if (!path.isEmpty())
                prompts.answerMessage(PromptButton::Action);
            if (route == 0)
                e->_RecipesAddaPhoto_Action();
            else
                choosePhotoItem(e, QStringLiteral("Add a Photo"));
            if (!path.isEmpty()) {
                QCOMPARE(prompts.lastPrompt().text, QStringLiteral("Sorry, unable to open the selected photo."));
                QCOMPARE(prompts.lastPrompt().explanation, PhotoText::refusalText(path, why));
                QVERIFY(prompts.lastPrompt().explanation.contains(path));
            }
            QCOMPARE(e->localRecipe->getPicture(), photo);
            QCOMPARE(e->itsPicture.cacheKey(), key);
            QVERIFY(!e->itsChanged);
            QVERIFY(!e->isWindowModified());
            // This matters most on the second route: a photo added from the well's menu takes an
            // undo state, and a refused one must not.
            QCOMPARE(e->undoIndex, states);
        }
        // Nothing left over means that every queued answer was used, so both routes did put up
        // their dialogs.
        QCOMPARE(prompts.pendingAnswers(), 0);
    }

    void removingThePhoto()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Pizza"));
        ScriptedPromptService prompts;
        prompts.answerOpenFile(savePicture(QStringLiteral("p.jpg"), gradient(200, 100), "JPEG"));
        e->_RecipesAddaPhoto_Action();
        QVERIFY(!e->showsPhotoPlaceholder());
        e->_RecipesRemovePhoto_Action();
        QVERIFY(e->showsPhotoPlaceholder());
        // The picture text and the thumbnail are held separately in the recipe, and removing the
        // photo has to clear both.
        QVERIFY(e->localRecipe->getPicture().isEmpty());
        QVERIFY(e->localRecipe->getThumb().isNull());
    }

    // --- Drops --------------------------------------------------------------------------------

    void droppedFilesAndPictures()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Pizza"));
        EditorCanvas *well = e->recipePhotoCanvas();
        ScriptedPromptService prompts;

        QMimeData file;
        file.setUrls({QUrl::fromLocalFile(savePicture(QStringLiteral("drop.jpg"), gradient(300, 200), "JPEG"))});
        const qint64 states = e->undoIndex;
        e->recipePhotoCanvas_DropObject(well, &file, 0);
        // A drop that brings a photo takes one undo state, unlike the Add a Photo menu command.
        QCOMPARE(e->undoIndex, states + 1);
        QCOMPARE(storedSize(e), QSize(300, 200));
        const QString photo = e->localRecipe->getPicture();
        // Kept to compare after the failed drop: the text shows the recipe is unchanged, the key
        // shows the well's picture was not replaced.
        const qint64 key = e->itsPicture.cacheKey();

        // A file that does not open keeps the photo, in the recipe and in the well.
        const QString broken = folders->scratchFile(QStringLiteral("broken.bmp"));
        QFile bad(broken);
        QVERIFY(bad.open(QIODevice::WriteOnly));
        bad.write("BM but nothing more");
        bad.close();
        QMimeData badFile;
        badFile.setUrls({QUrl::fromLocalFile(broken)});
        // A drop opens no file dialog, so the refusal message is the only prompt to answer.
        prompts.answerMessage(PromptButton::Action);
        e->recipePhotoCanvas_DropObject(well, &badFile, 0);
        QCOMPARE(prompts.lastPrompt().text, QStringLiteral("Sorry, unable to open the selected photo."));
        QCOMPARE(e->localRecipe->getPicture(), photo);
        QCOMPARE(e->itsPicture.cacheKey(), key);

        // Picture data of a large picture asks first.
        QMimeData data;
        QByteArray png;
        QBuffer buffer(&png);
        QVERIFY(buffer.open(QIODevice::WriteOnly));
        QVERIFY(gradient(1024, 768).save(&buffer, "PNG"));
        // The picture travels as encoded PNG bytes under its MIME type, with no file and no URL,
        // so this drop takes another way in than the ones above.
        data.setData(QStringLiteral("image/png"), png);
        answerSize(prompts, true);
        e->recipePhotoCanvas_DropObject(well, &data, 0);
        // 400 / 1024 x 768 = 300, so the dropped picture ends at the same size as the reduced
        // file.
        QCOMPARE(storedSize(e), QSize(400, 300));

        // A picture that cannot be written as JPEG keeps the photo there was.
        const QString reduced = e->localRecipe->getPicture();
        QMimeData tooWide;
        // JPEG cannot hold a side this long, so the picture itself is sound and the failure comes
        // when it is encoded for the recipe. setImageData() passes a QImage, with no encoded bytes
        // to decode first.
        tooWide.setImageData(gradient(70000, 1));
        prompts.answerMessage(PromptButton::Action);
        // Has to be announced before the drop, because the JPEG writer logs the warning during it.
        // QTest also fails the test if the expected message never comes.
        QTest::ignoreMessage(QtWarningMsg, "Maximum supported image dimension is 65500 pixels");
        e->recipePhotoCanvas_DropObject(well, &tooWide, 0);
        QCOMPARE(prompts.lastPrompt().text, QStringLiteral("Sorry, unable to open the selected photo."));
        QCOMPARE(e->localRecipe->getPicture(), reduced);
        QCOMPARE(e->itsPicture.size(), QSize(400, 300));
        QCOMPARE(prompts.pendingAnswers(), 0);
    }

    // A path that is no file, chosen in "Add a Photo..." or dropped on the well, is
    // refused at once with why (reading a named pipe would hold the program for good,
    // a device might never end); the photo stays as it was.
    void aPhotoThatIsNoFile_isRefusedWithWhy_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<bool>("dropped");
        QTest::addColumn<QString>("why");
        // Makes six rows, the three kinds each added and dropped, so both ways in must give the
        // same reason.
        for (const bool dropped : {false, true}) {
            const char *how = dropped ? "dropped" : "added";
            QTest::addRow("a named pipe, %s", how) << "pipe" << dropped << "It is a named pipe, not a file.";
            QTest::addRow("a device, %s", how) << "device" << dropped << "It is a device, not a file.";
            QTest::addRow("a folder, %s", how) << "folder" << dropped << "It is a folder, not a file.";
        }
    }
    void aPhotoThatIsNoFile_isRefusedWithWhy()
    {
        QFETCH(QString, kind);
        QFETCH(bool, dropped);
        QFETCH(QString, why);
        oneRecipeWindow *e = editorOn(QStringLiteral("Pizza"));
        const QString path = folders->scratchFile(QStringLiteral("photo.jpg"));
        // Every kind gets the same name, photo.jpg, so the suffix promises a picture and only the
        // type of the path can lead to the refusal. The device is a symbolic link to /dev/zero, so
        // the check has to look at the link's target.
        if (kind == QLatin1String("pipe"))
            QCOMPARE(::mkfifo(QFile::encodeName(path).constData(), 0600), 0);
        else if (kind == QLatin1String("device"))
            QVERIFY(QFile::link(QStringLiteral("/dev/zero"), path));
        else
            QVERIFY(QDir().mkpath(path));
        const QString photo = e->localRecipe->getPicture();

        // Runs the command under a time limit, so a read that never ends fails this one test
        // instead of stopping the whole run. The outcome comes back as one byte string, text,
        // explanation and "kept" or "changed" joined by bars, and is compared after the call.
        const std::optional<QByteArray> result = hangguard::runInChild([&] {
            ScriptedPromptService prompts;
            // Only the menu command asks for a file. On the drop route this answer would stay in
            // the queue ahead of the one for the message.
            if (!dropped)
                prompts.answerOpenFile(path);
            prompts.answerMessage(PromptButton::Action);
            if (dropped) {
                QMimeData data;
                data.setUrls({QUrl::fromLocalFile(path)});
                e->recipePhotoCanvas_DropObject(e->recipePhotoCanvas(), &data, 0);
            } else {
                e->_RecipesAddaPhoto_Action();
            }
            const bool kept = e->localRecipe->getPicture() == photo;
            return (prompts.lastPrompt().text + u'|' + prompts.lastPrompt().explanation + u'|'
                    + (kept ? QStringLiteral("kept") : QStringLiteral("changed")))
                .toUtf8();
        }, 10000);
        // No value means the command did not finish and hand back its outcome, which is what
        // waiting on a pipe or device would cause.
        QVERIFY2(result.has_value(), "the photo's file was waited on");
        QCOMPARE(QString::fromUtf8(*result), QStringLiteral("Sorry, unable to open the selected photo.|%1|kept")
                                                 .arg(PhotoText::refusalText(path, why)));
    }

    // --- The well -------------------------------------------------------------------------------

    void wellMenuFollowsThePicture()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Pizza"));
        // Without a photo the other two commands are left out of the menu altogether, not shown
        // disabled.
        QCOMPARE(photoMenu(e), QStringList{"Add a Photo"});

        ScriptedPromptService prompts;
        prompts.answerOpenFile(savePicture(QStringLiteral("w.jpg"), gradient(300, 200), "JPEG"));
        const qint64 states = e->undoIndex;
        choosePhotoItem(e, QStringLiteral("Add a Photo"));
        QCOMPARE(e->undoIndex, states + 1);
        QStringList disabled;
        QCOMPARE(photoMenu(e, &disabled), QStringList({"Add a Photo", "Reduce Photo Size", "Remove Photo"}));
        // At 300 x 200 the photo is not large, so there is nothing to reduce, though it can be
        // removed.
        QCOMPARE(disabled, QStringList{"Reduce Photo Size"});

        choosePhotoItem(e, QStringLiteral("Remove Photo"));
        QCOMPARE(e->undoIndex, states + 2);
        QVERIFY(e->showsPhotoPlaceholder());
        // Removing took its own undo state, so one undo brings back the photo both in the recipe
        // and in the well.
        e->doUndo();
        QCOMPARE(storedSize(e), QSize(300, 200));
        QVERIFY(!e->showsPhotoPlaceholder());

        // Photo text that does not decode: both commands shown, neither enabled.
        e->localRecipe->addPicture(QStringLiteral("AAAA"));
        // addPicture() changes only the recipe here; this refresh makes the editor decode the new
        // text. "AAAA" is valid base64 for three zero bytes, which are no picture, so the text is
        // there while itsPicture is null.
        e->updateEditWindow(true);
        QVERIFY(e->itsPicture.isNull());
        // photoMenu() appends to the list, so the entry from the earlier call has to go first.
        disabled.clear();
        QCOMPARE(photoMenu(e, &disabled).size(), 3);
        QCOMPARE(disabled, QStringList({"Reduce Photo Size", "Remove Photo"}));
    }

    void wellPaintsThePhotoFitted()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Pizza"));
        QImage tall(100, 200, QImage::Format_RGB32);
        tall.fill(Qt::red);
        // Stores the picture directly, with no file or prompt, so the test concerns the painting
        // alone.
        QVERIFY(PhotoCommands::storePicture(e, tall));
        const QImage shot = e->recipePhotoCanvas()->grab().toImage();
        QCOMPARE(shot.size(), QSize(150, 150));
        // The corner belongs to the well's black frame. A 100 x 200 photo fitted to a height of
        // about 150 is about 75 wide, and centred it starts near x = 37, so x = 20 is still white
        // background and (75, 75) lies in the photo.
        QCOMPARE(shot.pixelColor(0, 0), QColor(Qt::black));
        QCOMPARE(shot.pixelColor(20, 75), QColor(Qt::white));
        QCOMPARE(shot.pixelColor(75, 75).red(), 255);
        // JPEG does not give colours back exactly, so green gets some room instead of having to be
        // 0.
        QVERIFY(shot.pixelColor(75, 75).green() < 40);
    }

    // A screen reader finds the well named "Photo" and told what it shows: the words
    // drawn where a photo cannot be shown, "No photo" over the placeholder, and nothing
    // more over a photo.
    void theWellTellsAScreenReaderWhatItShows_data()
    {
        QTest::addColumn<QString>("photo"); // "none", "picture" or "unreadable"
        QTest::addColumn<QString>("description");
        QTest::newRow("no photo") << "none" << "No photo";
        QTest::newRow("a photo") << "picture" << "";
        QTest::newRow("photo text that does not decode") << "unreadable" << "Unable to display photo.";
    }
    void theWellTellsAScreenReaderWhatItShows()
    {
        QFETCH(QString, photo);
        QFETCH(QString, description);
        oneRecipeWindow *e = editorOn(QStringLiteral("Pizza"));
        if (photo == QLatin1String("picture")) {
            QVERIFY(PhotoCommands::storePicture(e, gradient(300, 200)));
        } else if (photo == QLatin1String("unreadable")) {
            e->localRecipe->addPicture(QStringLiteral("AAAA"));
            e->updateEditWindow(true);
        }
        // Paints the well before the accessible interface is asked, so the description checked is
        // the one that holds once the well has been drawn.
        e->recipePhotoCanvas()->grab();
        QAccessibleInterface *well = QAccessible::queryAccessibleInterface(e->recipePhotoCanvas());
        QVERIFY(well);
        QCOMPARE(well->text(QAccessible::Name), QStringLiteral("Photo"));
        // An empty description is expected over a photo; the name "Photo" is the same in all three
        // rows.
        QCOMPARE(well->text(QAccessible::Description), description);
    }

    void clickShowsThePhotoWindow()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Pizza"));
        EditorCanvas *well = e->recipePhotoCanvas();
        // A click on the placeholder must open nothing, which is checked before any photo is
        // stored.
        QTest::mouseClick(well, Qt::LeftButton, {}, QPoint(75, 75));
        QVERIFY(!WindowRegistry::instance().instanceOfClass(QStringLiteral("pictureWindow")));

        QVERIFY(PhotoCommands::storePicture(e, gradient(320, 240)));
        QTest::mouseClick(well, Qt::LeftButton, {}, QPoint(75, 75));
        auto *viewer = qobject_cast<pictureWindow *>(
            WindowRegistry::instance().instanceOfClass(QStringLiteral("pictureWindow")));
        QVERIFY(viewer);
        QCOMPARE(WindowRegistry::instance().logicalTitle(viewer), QStringLiteral("Recipe Photo-Pizza"));
        // Equal keys show that the window shares the editor's decoded picture and did not decode
        // the recipe's text again.
        QCOMPARE(viewer->itsPicture.cacheKey(), e->itsPicture.cacheKey());
        QCOMPARE(viewer->canvas()->size(), QSize(320, 240));
        QCOMPARE(viewer->photoRect(), QRect(0, 0, 320, 240));
        // Only the width is halved, so width sets the scale: 160 / 320 = 0.5 and 240 becomes 120.
        // The events are processed so that the new size has reached the canvas before the
        // rectangle is read.
        viewer->resize(160, viewer->height());
        QCoreApplication::processEvents();
        QCOMPARE(viewer->photoRect().size(), QSize(160, 120));

        viewer->enableMenuItems();
        const QHash<QString, bool> states = theMenuBar::instance().enabledStates();
        // value() gives false for a name the table lacks, so FileClose must be both listed and
        // enabled.
        QVERIFY(states.value(QStringLiteral("FileClose")));
        QVERIFY(!states.value(QStringLiteral("RecipesAddaPhoto")));
        QVERIFY(!states.value(QStringLiteral("EditCopy")));

        // A second editor's photo goes to the same window.
        oneRecipeWindow *other = editorOn(QStringLiteral("Pasta"));
        QVERIFY(PhotoCommands::storePicture(other, gradient(200, 100)));
        QTest::mouseClick(other->recipePhotoCanvas(), Qt::LeftButton, {}, QPoint(75, 75));
        // The viewer pointer from the first click stays in use below: the one window changes its
        // title and canvas to the second editor's photo, and no second window opens.
        QCOMPARE(WindowRegistry::instance().windowsOfClass(QStringLiteral("pictureWindow")).size(), 1);
        QCOMPARE(WindowRegistry::instance().logicalTitle(viewer), QStringLiteral("Recipe Photo-Pasta"));
        QCOMPARE(viewer->canvas()->size(), QSize(200, 100));
    }

    void closingTheLastWindowBringsBackTheMainWindow()
    {
        oneRecipeWindow *e = editorOn(QStringLiteral("Pizza"));
        QVERIFY(PhotoCommands::storePicture(e, gradient(120, 90)));
        QTest::mouseClick(e->recipePhotoCanvas(), Qt::LeftButton, {}, QPoint(75, 75));
        auto *viewer = qobject_cast<pictureWindow *>(
            WindowRegistry::instance().instanceOfClass(QStringLiteral("pictureWindow")));
        QVERIFY(viewer);
        // The order makes the viewer the last window: the editors close, the main window is
        // hidden, and only then does the viewer close. Because the main window was hidden by hand,
        // finding it visible shows that the closing brought it back.
        closeAllEditors();
        mainWindow->hide();
        viewer->close();
        QVERIFY(mainWindow->isVisible());
    }
};

// The class uses Q_OBJECT inside a .cpp file, so moc's output has to be included at the end, after
// the full class definition, or the test's meta-object would be missing at link time.
CV_APP_TEST_MAIN(tst_panelsphoto)
#include "tst_panelsphoto.moc"
