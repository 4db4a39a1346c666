// The libFuzzer entry of one harness; CV_FUZZ_TARGET names the check it runs
// (FuzzChecks.h). A check that answers a fault aborts, so libFuzzer keeps the input.

#include "FuzzChecks.h"

#include "file/SupportPaths.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>

namespace {
std::unique_ptr<QTemporaryDir> gFolder;
}

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    // The loader lets events run between recipes, as in the program. The application
    // object lives to the end of the process: libFuzzer leaves through exit(), after
    // which Qt cannot take it down any more.
    static int argc = 1;
    static char name[] = "cardovelle-fuzz";
    static char *argv[] = {name, nullptr};
    new QCoreApplication(argc, argv);
    // Every file the checks write lives here, never among the user's files: in memory
    // where the system has a folder for it, as every save is synced to the disk.
    const QString memory = QStringLiteral("/dev/shm");
    gFolder = QFileInfo(memory).isWritable()
        ? std::make_unique<QTemporaryDir>(memory + QStringLiteral("/cardovelle-fuzz-XXXXXX"))
        : std::make_unique<QTemporaryDir>();
    if (!gFolder->isValid())
        std::abort();
    SupportPaths::setPreferencesFolder(gFolder->path());
    SupportPaths::setDocumentsFolder(gFolder->path());
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray bytes = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    const QString wrong = fuzzchecks::check(QStringLiteral(CV_FUZZ_TARGET), bytes);
    if (!wrong.isEmpty()) {
        std::fprintf(stderr, "%s: %s\n", CV_FUZZ_TARGET, qPrintable(wrong));
        std::abort();
    }
    return 0;
}
