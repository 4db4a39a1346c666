// dictwindowbench   a dictionary window over a dictionary as large as a support file may
//                   be (64 MB): Dictionaries > Ingredients Dictionary (and Measurements
//                   Dictionary) opened, an entry renamed in its cell, two entries
//                   removed through the removal sheet, and type-ahead keys, each timed;
//                   the process's peak memory (VmHWM) after the load and at the end. Each
//                   dictionary in a fresh process: the shortest ingredient names (6.7
//                   million of 10 bytes), short names with a long common beginning (2.6
//                   million of 25 bytes), and units of measure of two short forms.
//
// Run it pinned to two cores on a quiet machine: taskset -c 0,1 build/bench/dictwindowbench
// (offscreen unless QT_QPA_PLATFORM says otherwise).

#include "BenchBook.h"
#include "BenchDictionary.h"
#include "BenchReport.h"

#include "file/SupportPaths.h"
#include "model/DictionaryOrder.h"
#include "model/globals.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "windows/dictionaries/ConfirmDeleteSheet.h"
#include "windows/dictionaries/DictionaryListBox.h"
#include "windows/dictionaries/IngredientsWindow.h"
#include "windows/dictionaries/MeasurementsWindow.h"

#include <QPushButton>
#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace {

const QString kMeasurements = QStringLiteral("Cardovelle Measurements");

// A unit of two forms of nine letters and ten.
QByteArray unitEntry(int i)
{
    const QByteArray singular = BenchDictionary::shortestEntry(i).chopped(1);
    return singular + '\t' + singular + "s\n";
}

struct Shape
{
    const char *name;
    QByteArray (*line)(int);
    bool units;
};
const Shape kShapes[] = {
    {"ingredients, shortest names", &BenchDictionary::shortestEntry, false},
    {"ingredients, short names of one beginning", &BenchDictionary::shortEntry, false},
    {"units of measure, two short forms", &unitEntry, true},
};

// The processor time this thread has had, in milliseconds: on a busy machine the
// figure the work itself costs.
double cpuMs()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return now.tv_sec * 1e3 + now.tv_nsec / 1e6;
}

double msSince(const QElapsedTimer &clock)
{
    return clock.nsecsElapsed() / 1e6;
}

// Presses the confirm button of the removal sheet once it shows.
void confirmRemovalWhenAsked()
{
    QTimer::singleShot(0, [] {
        for (QWidget *w : QApplication::topLevelWidgets()) {
            if (!w->isVisible())
                continue;
            QPushButton *confirm = nullptr;
            if (auto *sheet = qobject_cast<ConfirmDeleteIngrWindow *>(w))
                confirm = sheet->deleteIngrButton();
            else if (auto *sheet = qobject_cast<ConfirmDeleteMeasureWindow *>(w))
                confirm = sheet->deleteMeasureButton();
            if (confirm) {
                confirm->click();
                return;
            }
        }
        confirmRemovalWhenAsked();
    });
}

int runShape(const Shape &shape)
{
    BenchBook::freshProgramState();
    QElapsedTimer clock;
    clock.start();
    const bool loaded = shape.units ? globals::theMeasurements->load(kMeasurements)
                                    : globals::theIngredients->load(BenchDictionary::kBase);
    if (!loaded)
        return 1;
    BenchReport::info("  load of the dictionary", msSince(clock), "ms");
    BenchReport::info("  peak memory after the load", BenchReport::peakMemoryKiB() / 1024.0, "MB");

    {
        // What of the opening putting the entries in order takes (the order made here is
        // dropped before the window makes its own).
        const DictionaryRows &held = shape.units ? globals::theMeasurements->rows() : globals::theIngredients->rows();
        const double cpu = cpuMs();
        clock.restart();
        const std::vector<quint32> order = DictionaryOrder::listed(held, shape.units ? 2 : 1);
        BenchReport::info("  entries put in order", msSince(clock), "ms");
        BenchReport::info("  entries put in order, processor time", cpuMs() - cpu, "ms");
    }

    const double openCpu = cpuMs();
    clock.restart();
    DictionaryWindow *window = shape.units ? static_cast<DictionaryWindow *>(MeasurementsWindow::sharedInstance())
                                           : static_cast<DictionaryWindow *>(IngredientsWindow::sharedInstance());
    QApplication::processEvents();
    window->repaint();
    BenchReport::figure("  window opened and drawn", msSince(clock), "ms", 1000);
    BenchReport::info("  window opened and drawn, processor time", cpuMs() - openCpu, "ms");
    DictionaryListBox *list = window->mainList();
    const int rows = list->rowCount();
    BenchReport::info("  entries listed", rows, "");

    std::vector<double> keys;
    for (const char *key : {"m", "z", "a", "q"}) {
        clock.restart();
        window->Event_KeyDown(QString::fromLatin1(key));
        QApplication::processEvents();
        keys.push_back(msSince(clock));
    }
    BenchReport::spread("  type-ahead key", keys, "ms", 100);

    // A rename through the cell's editor, as a double click and Return give it.
    const int renamed = rows / 2;
    const qint64 renamedRow = window->dictionaryRowOf(renamed);
    list->editCell(renamed, 0);
    auto *editor = list->viewport()->findChild<QLineEdit *>();
    if (!editor)
        return 1;
    editor->setText(QStringLiteral("renamed entry"));
    clock.restart();
    list->commitEdit();
    QApplication::processEvents();
    BenchReport::figure("  entry renamed", msSince(clock), "ms", 100);
    const QString stored = shape.units ? globals::theMeasurements->getMeasure(renamedRow, QStringLiteral("1"))
                                       : globals::theIngredients->getIngredient(renamedRow);
    if (stored != QStringLiteral("renamed entry"))
        return 1;

    std::vector<double> removals;
    for (const int at : {rows / 3, rows / 3}) {
        list->selectRow(at);
        confirmRemovalWhenAsked();
        clock.restart();
        window->doDeleteEntry();
        QApplication::processEvents();
        removals.push_back(msSince(clock));
    }
    BenchReport::spread("  entry removed (sheet confirmed)", removals, "ms", 500);
    if (list->rowCount() != rows - 2)
        return 1;
    BenchReport::figure("  peak memory (VmHWM)", BenchReport::peakMemoryKiB() / 1024.0, "MB", 600);
    window->close();
    return 0;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (argc == 3) {
        // One dictionary, in a process of its own: its peak is its own.
        QApplication app(argc, argv);
        SupportPaths::setPreferencesFolder(QString::fromLocal8Bit(argv[2]));
        return runShape(kShapes[std::clamp(atoi(argv[1]), 0, int(std::size(kShapes)) - 1)]);
    }
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    SupportPaths::setPreferencesFolder(folder.path());
    BenchReport::printLoad("at the start");
    for (int i = 0; i < int(std::size(kShapes)); ++i) {
        const Shape &shape = kShapes[i];
        const QString path = SupportPaths::supportFile(shape.units ? kMeasurements : BenchDictionary::kBase);
        QFile::remove(SupportPaths::supportFile(BenchDictionary::kBase));
        QFile::remove(SupportPaths::supportFile(kMeasurements));
        if (!BenchDictionary::writeDictionary(path, shape.line))
            return 1;
        std::printf("%s: %.1f MB\n", shape.name, double(QFile(path).size()) / (1024 * 1024));
        std::fflush(stdout);
        if (QProcess::execute(QCoreApplication::applicationFilePath(), {QString::number(i), folder.path()}) != 0) {
            std::printf("  failed\n");
            return 1;
        }
    }
    BenchReport::printLoad("at the end");
    return 0;
}
