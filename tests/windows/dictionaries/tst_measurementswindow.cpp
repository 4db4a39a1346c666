/*
 * Drives the units-of-measure window through its own widgets and handlers, and checks both what it
 * shows and what it writes to the shared dictionary and recipes. Changes to
 * globals::theMeasurements that a test needs are made before the window is opened, since the list
 * is already filled when openWindow() returns. Edits go in by setting cells and then calling the
 * focus-lost handler; a removal goes through the menu action with a scripted answer to its dialog.
 * Two numberings run side by side: the position in the sorted list, and the dictionary row, which
 * the hidden third column carries as text.
 */
#include "AppTestMain.h"
#include "DictionaryTestData.h"
#include "DictionaryWindowFixture.h"
#include "FakeScreenService.h"
#include "ScriptedPromptService.h"
#include "TestSupport.h"

#include "commands/theMenuBar.h"
#include "windows/dictionaries/ConfirmDeleteSheet.h"
#include "windows/dictionaries/DictionaryListBox.h"
#include "windows/dictionaries/MeasurementsWindow.h"

#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QToolButton>
#include <QtTest>

using namespace dictionarytest;

namespace {
// Gives the position in the sorted list, not the dictionary row. The match is exact and the first
// one wins; a name that is not listed gives -1.
int listRowOf(DictionaryListBox *list, const QString &singular)
{
    return int(list->columnTexts(0).indexOf(singular));
}
}

class MeasurementsWindowTest : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test calls init() and cleanup() around each test function, and around each data row of a
    // data-driven one, so edits made by one case do not reach the next.
    void init();
    void cleanup();
    void layoutAndTexts();
    void listsUnitsWithEitherForm();
    void renameKeepsBothForms_data();
    void renameKeepsBothForms();
    void alternatesOfAUnitWhoseSingularIsAnothersPlural();
    void alternatesSortAfterAWriteBack();
    void typeAheadSearchesTheSingularOnly();
    void removalNamesBothForms();
    void heightIsFittedToTheList();

private:
    // Kept out of the slots section, because Qt Test would run a private slot without parameters
    // as a test.
    MeasurementsWindow *openWindow();
    DictionaryWindowFixture m_fixture;
};

void MeasurementsWindowTest::init()
{
    m_fixture.start();
}

void MeasurementsWindowTest::cleanup()
{
    m_fixture.finish();
}

MeasurementsWindow *MeasurementsWindowTest::openWindow()
{
    MeasurementsWindow *window = MeasurementsWindow::sharedInstance();
    window->move(100, 50);
    return window;
}

void MeasurementsWindowTest::layoutAndTexts()
{
    MeasurementsWindow *w = openWindow();
    QVERIFY(QTest::qWaitForWindowActive(w));
    // The menu bar's height is added so that 500 pixels remain below it; the geometries checked
    // further down hold for that size. Events are processed before they are read, so the resize
    // has taken effect.
    w->resize(560, 500 + w->menuBar()->height());
    QApplication::processEvents();
    QCOMPARE(w->windowTitle(), QString("Units of Measure"));
    QCOMPARE(w->Label3()->text(), QString("Double-click, F2 or Return edits an entry."));
    // The hint shows whole on its one line.
    QVERIFY(w->Label3()->fontMetrics().horizontalAdvance(w->Label3()->text()) <= w->Label3()->width());
    QCOMPARE(w->Label1()->text(), QString("Singular form"));
    QCOMPARE(w->Label2()->text(), QString("Plural form"));
    QCOMPARE(w->Label4()->text(), QString("Alternates"));
    QCOMPARE(w->RemoveMeasureButton()->text(), QString("Remove Measure"));
    QCOMPARE(w->RemoveMeasureButton()->toolTip(), QString("Click to remove the selected unit(s) of measure."));
    QCOMPARE(w->MeasureListBox()->geometry(), QRect(20, 78, 298, 370));
    QCOMPARE(w->alternatesList()->geometry(), QRect(330, 78, 210, 370));
    QCOMPARE(w->removeAlternate()->geometry(), QRect(354, 460, 25, 22));
    QVERIFY(w->MeasureListBox()->isColumnHidden(2));
    QVERIFY(!w->MeasureListBox()->isColumnHidden(1));
    QCOMPARE(w->selectedMeasure, qint64(-1));
}

void MeasurementsWindowTest::listsUnitsWithEitherForm()
{
    globals::theMeasurements->add("dash", "dashes");    // 3
    globals::theMeasurements->update(3, "", "dashes");  // an empty singular: listed first
    globals::theMeasurements->remove(1);                // pinch: not listed
    MeasurementsWindow *w = openWindow();
    DictionaryListBox *list = w->MeasureListBox();
    // The list is sorted by singular, so position and dictionary row differ: "cup" stands second
    // but is row 0. Removing row 1 leaves a gap instead of moving later rows down, which is why
    // "teaspoon" is still row 2.
    QCOMPARE(list->columnTexts(0), QStringList({ "", "cup", "teaspoon" }));
    QCOMPARE(list->columnTexts(1), QStringList({ "dashes", "cups", "teaspoons" }));
    QCOMPARE(list->columnTexts(2), QStringList({ "3", "0", "2" }));
}

// The first two columns are what is typed, the last two what must be stored. Each form is judged
// by itself: an empty one falls back to its old text while the other is still taken, so "" with
// "tsps" gives "teaspoon" and "tsps".
void MeasurementsWindowTest::renameKeepsBothForms_data()
{
    QTest::addColumn<QString>("singular");
    QTest::addColumn<QString>("plural");
    QTest::addColumn<QString>("storedSingular");
    QTest::addColumn<QString>("storedPlural");
    QTest::newRow("plural only") << "teaspoon" << "tsps" << "teaspoon" << "tsps";
    QTest::newRow("both") << "spoon" << "spoons" << "spoon" << "spoons";
    QTest::newRow("plural emptied keeps the old plural") << "teaspoon" << "" << "teaspoon" << "teaspoons";
    QTest::newRow("singular emptied keeps the old singular") << "" << "tsps" << "teaspoon" << "tsps";
    QTest::newRow("both emptied") << "" << "" << "teaspoon" << "teaspoons";
    QTest::newRow("another unit's name is accepted") << "cup" << "cups" << "cup" << "cups";
}

void MeasurementsWindowTest::renameKeepsBothForms()
{
    QFETCH(QString, singular);
    QFETCH(QString, plural);
    QFETCH(QString, storedSingular);
    QFETCH(QString, storedPlural);
    MeasurementsWindow *w = openWindow();
    DictionaryListBox *list = w->MeasureListBox();
    const int row = listRowOf(list, "teaspoon");
    list->setCell(row, 0, singular);
    list->setCell(row, 1, plural);
    // One call for column 1 has to store both forms, as both cells were set before it and no call
    // is made for column 0.
    w->MeasureListBox_CellLostFocus(row, 1);
    // The second argument picks the form: "1" is the singular, "2" the plural.
    QCOMPARE(globals::theMeasurements->getMeasure(2, "1"), storedSingular);
    QCOMPARE(globals::theMeasurements->getMeasure(2, "2"), storedPlural);
    // The cells show what the dictionary holds.
    QCOMPARE(list->cell(row, 0), storedSingular);
    QCOMPARE(list->cell(row, 1), storedPlural);
    // Nothing else changed: the unit survives the next save and start.
    QCOMPARE(globals::theMeasurements->getMeasure(0, "2"), QString("cups"));
    QVERIFY(globals::theMeasurements->save("Cardovelle Measurements"));
    measurementClass reread;
    QVERIFY(reread.load("Cardovelle Measurements"));
    // Any matching row will do, since in the "cup" case rows 0 and 2 hold the same singular.
    QCOMPARE(reread.find(storedSingular) >= 0, true);
}

void MeasurementsWindowTest::alternatesOfAUnitWhoseSingularIsAnothersPlural()
{
    // The new unit becomes row 3, after the fixture's rows 0 to 2, and is then renamed so that
    // "cups" occurs both as its singular and as the plural of row 0.
    globals::theMeasurements->add("mug", "mugs");
    globals::theMeasurements->update(3, "cups", "cupfuls"); // its singular is row 0's plural
    globals::theMeasurements->updateAlternate(3, "cpf");
    MeasurementsWindow *w = openWindow();
    DictionaryListBox *list = w->MeasureListBox();
    int row3 = -1;
    for (int r = 0; r < list->rowCount(); ++r)
        if (list->cell(r, 2) == "3")
            row3 = r;
    list->selectRow(row3);
    // selectedMeasure is a list position: with cup, cups, pinch and teaspoon listed, dictionary
    // row 3 sits at position 1.
    QCOMPARE(w->selectedMeasure, qint64(row3));
    QCOMPARE(w->alternatesList()->columnTexts(0), QStringList({ "cpf" }));
    w->alternatesList()->setCell(0, 0, "cfl");
    w->alternatesList_CellLostFocus(0, 0);
    // The write must go by dictionary row. A lookup of "cups" in either form could stop at row 0
    // and overwrite its alternates, so row 0 is checked as well.
    QCOMPARE(globals::theMeasurements->getAlternates(3), QString("cfl"));
    QCOMPARE(globals::theMeasurements->getAlternates(0), QString("c,C."));
}

void MeasurementsWindowTest::alternatesSortAfterAWriteBack()
{
    globals::theMeasurements->updateAlternate(2, "tsp,t");
    MeasurementsWindow *w = openWindow();
    DictionaryListBox *list = w->MeasureListBox();
    list->selectRow(listRowOf(list, "teaspoon"));
    // Alternates are stored as one comma-separated string and are shown in stored order when a
    // unit is selected, without sorting.
    QCOMPARE(w->alternatesList()->columnTexts(0), QStringList({ "tsp", "t" }));
    w->doAddAlternate();
    // The added alternate is an empty line at the end, here index 2 after "tsp" and "t".
    w->alternatesList()->setCell(2, 0, "Ts");
    w->alternatesList()->clearFocus();
    w->alternatesList_CellLostFocus(2, 0);
    // Stored in the order shown before the sort; shown sorted afterwards.
    QCOMPARE(globals::theMeasurements->getAlternates(2), QString("tsp,t,Ts"));
    // The sort ignores case: by character code "Ts" would come before "t".
    QCOMPARE(w->alternatesList()->columnTexts(0), QStringList({ "t", "Ts", "tsp" }));
}

void MeasurementsWindowTest::typeAheadSearchesTheSingularOnly()
{
    globals::theMeasurements->add("ounce", "oz");
    MeasurementsWindow *w = openWindow();
    DictionaryListBox *list = w->MeasureListBox();
    w->Event_KeyDown("o");
    // The fixture's clock is moved by hand, so the gap between the keys is fixed and short enough
    // for "o" and "z" to be joined into "oz".
    m_fixture.clock->advanceTicks(5);
    w->Event_KeyDown("z");
    // "oz" is a plural form only: the search goes on to the entry after "oz".
    QCOMPARE(list->cell(list->selectedRow(), 0), QString("pinch"));
}

void MeasurementsWindowTest::removalNamesBothForms()
{
    MeasurementsWindow *w = openWindow();
    DictionaryListBox *list = w->MeasureListBox();
    list->selectRow(listRowOf(list, "cup"));
    ScriptedPromptService prompts;
    QString warning;
    // The handler runs while the menu action below has its dialog open, so it must be set
    // beforehand. It copies the warning out, because the text is compared only after the dialog is
    // done.
    prompts.answerDialog([&](QDialog *dialog) {
        auto *sheet = qobject_cast<ConfirmDeleteMeasureWindow *>(dialog);
        warning = sheet->warning()->text();
        sheet->deleteMeasureButton()->click();
        return sheet->result();
    });
    w->MeasureListBox_ContextualMenuAction("Remove Measure");
    QCOMPARE(prompts.lastPrompt().title, QString("Delete Unit of Measure"));
    QCOMPARE(warning, ConfirmDeleteMeasureWindow::message("cup/cups"));
    QCOMPARE(w->measurementNumToDelete, qint64(0));
    QCOMPARE(list->columnTexts(0), QStringList({ "pinch", "teaspoon" }));
    const auto cake = globals::theRecipes->getRecipe(globals::theRecipes->findRecipe("Cake"));
    QCOMPARE(line(*cake, 0).measure, qint64(-1));
    QCOMPARE(line(*cake, 0).name, qint64(0));
    QCOMPARE(line(*cake, 0).qty, QString("2"));
    QCOMPARE(line(*cake, 2).measure, qint64(1));
}

void MeasurementsWindowTest::heightIsFittedToTheList()
{
    MeasurementsWindow *w = openWindow();
    const int h = w->MeasureListBox()->measuredRowHeight();
    // Three units are listed but add only two row heights. With rows of 20 pixels this is 78 + 40
    // = 118.
    QCOMPARE(w->listboxSizeRequired, qint64(78 + 2 * h));
    w->resizeWindowNeeded = true;
    w->Event_Activate();
    // The minimum height wins when the fitted height is smaller, so a short list cannot shrink the
    // window below it.
    QCOMPARE(w->height(), qMax(206 + 2 * h + w->menuBar()->height(), w->minimumHeight()));

    // No listed unit: the window keeps its layout height.
    w->close();
    QApplication::processEvents();
    globals::theMeasurements = std::make_shared<measurementClass>();
    MeasurementsWindow *empty = openWindow();
    QVERIFY(!empty->resizeWindowNeeded);
    QCOMPARE(empty->centralWidget()->height(), 500);
}

CV_APP_TEST_MAIN(MeasurementsWindowTest)
#include "tst_measurementswindow.moc"
