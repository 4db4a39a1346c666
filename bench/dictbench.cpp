// dictbench   reads an ingredient dictionary as large as a support file may be (64 MB)
//             and saves it again, each in a fresh process, for three shapes of file:
//             the shortest names (6.7 million of 10 bytes, the most entries such a
//             file holds), short entries the cook writes (2.6 million of 25 bytes),
//             and entries with alternates and notes (264,000 of 254 bytes). Prints the
//             time and the process's peak memory (VmHWM) of each, the peak as a ratio
//             of the file's size, and the time completion takes on that dictionary for
//             a text no entry begins with (every entry looked at) and for a whole name,
//             and the time the check for a count in a typed name takes ("3 Eier": is
//             "Eier" a word of a name?) beside a search of every name for that word.
//
// Run it pinned to two cores on a quiet machine: taskset -c 0,1 build/bench/dictbench

#include "BenchDictionary.h"
#include "BenchReport.h"

#include "file/SafeReadFile.h"
#include "file/SupportPaths.h"
#include "model/AmountGrammar.h"
#include "model/globals.h"
#include "model/ingredientList.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>

#include <sys/wait.h>
#include <unistd.h>

namespace {

using BenchDictionary::kBase;
using BenchDictionary::longEntry;
using BenchDictionary::shortEntry;
using BenchDictionary::shortestEntry;
using BenchDictionary::writeDictionary;

// In a child process: the load (and, with `save`, a save of what was read) in
// milliseconds and the peak memory in KiB; without `save`, the slowest of three
// completions of a text no entry begins with and of a whole name, in milliseconds.
// The word as a whole word of some name, every name searched: what the check for a
// count in a name did before it asked the dictionary's index of words.
bool searchedInEveryName(const ingredientList &dictionary, const QString &word)
{
    for (qint64 row = 0; row < dictionary.ingredientCount(); ++row)
        if (ingredientList::nameHoldsWord(dictionary.getIngredient(row), word))
            return true;
    return false;
}

bool measure(bool save, double *ms, double *peakKiB, double *noneMs = nullptr, double *wholeMs = nullptr,
             double *countMs = nullptr, double *searchMs = nullptr, double *firstCountMs = nullptr)
{
    int fds[2];
    if (::pipe(fds) != 0)
        return false;
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(fds[0]);
        QElapsedTimer clock;
        clock.start();
        ingredientList dictionary;
        bool done = dictionary.load(kBase);
        if (save) {
            clock.restart();
            dictionary.hasBeenChanged();
            done = done && dictionary.save(kBase);
        }
        const double loadMs = clock.nsecsElapsed() / 1e6;
        const qlonglong peak = BenchReport::peakMemoryKiB();
        double none = 0, whole = 0, count = 0, search = 0, firstCount = 0;
        if (!save && done) {
            globals::theIngredients = std::shared_ptr<ingredientList>(&dictionary, [](ingredientList *) {});
            for (int i = 0; i < 3; ++i) {
                clock.restart();
                done = done && AmountGrammar::countsName(QStringLiteral("3 Eier"));
                // The first check indexes the names' words; the later ones ask the index.
                const double took = clock.nsecsElapsed() / 1e6;
                if (i == 0)
                    firstCount = took;
                else
                    count = std::max(count, took);
                clock.restart();
                done = done && !searchedInEveryName(dictionary, QStringLiteral("Eier"));
                search = std::max(search, clock.nsecsElapsed() / 1e6);
            }
            globals::theIngredients.reset();
            const QString name = dictionary.getIngredient(dictionary.ingredientCount() / 2).toUpper();
            for (int i = 0; i < 3; ++i) {
                clock.restart();
                done = done && dictionary.closestMatch(QStringLiteral("#no such entry")).isEmpty();
                none = std::max(none, clock.nsecsElapsed() / 1e6);
                clock.restart();
                done = done && !dictionary.closestMatch(name).isEmpty();
                whole = std::max(whole, clock.nsecsElapsed() / 1e6);
            }
        }
        const QByteArray figures = QByteArray::number(done ? loadMs : -1) + ' ' + QByteArray::number(peak) + ' '
            + QByteArray::number(none) + ' ' + QByteArray::number(whole) + ' ' + QByteArray::number(count) + ' '
            + QByteArray::number(search) + ' ' + QByteArray::number(firstCount);
        (void)!::write(fds[1], figures.constData(), size_t(figures.size()));
        ::_exit(0);
    }
    ::close(fds[1]);
    QByteArray got(128, '\0');
    const ssize_t n = ::read(fds[0], got.data(), size_t(got.size()));
    ::close(fds[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    const QList<QByteArray> fields = got.left(n > 0 ? n : 0).split(' ');
    *ms = fields.value(0).toDouble();
    *peakKiB = fields.value(1).toDouble();
    if (noneMs)
        *noneMs = fields.value(2).toDouble();
    if (wholeMs)
        *wholeMs = fields.value(3).toDouble();
    if (countMs)
        *countMs = fields.value(4).toDouble();
    if (searchMs)
        *searchMs = fields.value(5).toDouble();
    if (firstCountMs)
        *firstCountMs = fields.value(6).toDouble();
    return *ms >= 0 && fields.size() == 7;
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir folder;
    if (!folder.isValid())
        return 1;
    SupportPaths::setPreferencesFolder(folder.path());
    BenchReport::printLoad("at the start");
    struct Shape
    {
        const char *name;
        QByteArray (*line)(int);
    };
    for (const Shape &shape : {Shape{"shortest entries", &shortestEntry}, Shape{"short entries", &shortEntry},
                               Shape{"entries with notes", &longEntry}}) {
        const QString path = SupportPaths::supportFile(kBase);
        if (!writeDictionary(path, shape.line))
            return 1;
        const double fileMiB = double(QFile(path).size()) / (1024 * 1024);
        std::printf("%s: %.1f MB\n", shape.name, fileMiB);
        double ms = 0, peak = 0, none = 0, whole = 0, count = 0, search = 0, firstCount = 0;
        if (!measure(false, &ms, &peak, &none, &whole, &count, &search, &firstCount))
            return 1;
        BenchReport::info("  load", ms, "ms");
        BenchReport::info("  completion, no entry begins so", none, "ms");
        BenchReport::info("  completion, a whole name", whole, "ms");
        BenchReport::info("  a count in a name (\"3 Eier\"), the first", firstCount, "ms");
        BenchReport::info("  a count in a name (\"3 Eier\"), later", count, "ms");
        BenchReport::info("  the word searched in every name", search, "ms");
        BenchReport::info("  peak memory of the load", peak / 1024, "MB");
        BenchReport::info("  peak memory / file size", peak / 1024 / fileMiB, "x");
        if (!measure(true, &ms, &peak))
            return 1;
        BenchReport::info("  save", ms, "ms");
        BenchReport::info("  peak memory of the load and the save", peak / 1024, "MB");
        BenchReport::info("  peak memory / file size", peak / 1024 / fileMiB, "x");
    }
    BenchReport::printLoad("at the end");
    return 0;
}
