#include "BackupTurn.h"

#include "FileCalls.h"
#include "RenameSave.h"
#include "SaveSteps.h"

#include <cerrno>

#include <fcntl.h>
#include <sys/stat.h>

namespace {

using Step = SaveSteps::Step;

// The open file, ready to take the name `to`: a second name of it where allowed and
// the system gives one, else a copy.
int prepare(RenameSave *file, int source, const QString &sourcePath, const QString &to, bool secondName)
{
    if (secondName) {
        const int error = file->prepareLink(source, sourcePath, to);
        // Another file system, one without hard links, a file the system will not link
        // for this user (another user's), or a name that no longer gives the file: a
        // copy serves.
        if (error != EPERM && error != EMLINK && error != EOPNOTSUPP && error != EXDEV && error != EAGAIN)
            return error;
    }
    struct stat st {};
    if (::fstat(source, &st) != 0)
        return FileCalls::lastError();
    return file->prepareCopy(source, qint64(st.st_size), st, sourcePath, to);
}

} // namespace

std::optional<BackupTurn::Failure> BackupTurn::turn(int source, const QString &sourcePath, const QString &backup,
                                                    const QString &older, Options options)
{
    const auto failure = [](const QString &path, int error) {
        return std::optional<Failure>(Failure{path, FileCalls::systemReason(error)});
    };
    RenameSave newBackup;
    if (const int error = prepare(&newBackup, source, sourcePath, backup, options.secondName))
        return failure(backup, error);
    if (const int stop = SaveSteps::reach(Step::BackupPrepared))
        return failure(backup, stop);

    if (options.keepBackup) {
        // The backup as it is, read and held, becomes the older backup, by a second name
        // (a copy where the system gives none).
        const FileCalls::Fd previous(
            ::open(FileCalls::native(backup).constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK | O_NOFOLLOW));
        if (previous.isOpen()) {
            RenameSave newOlder;
            int error = prepare(&newOlder, previous.fd(), backup, older, true);
            if (error == 0)
                error = newOlder.replace(older);
            if (error == 0)
                error = SaveSteps::reach(Step::OlderBackupMade);
            if (error != 0)
                return failure(older, error);
        } else if (errno != ENOENT) {
            return failure(older, FileCalls::lastError());
        }
    }

    int error = newBackup.replace(backup);
    if (error == 0)
        error = SaveSteps::reach(Step::BackupMade);
    if (error != 0)
        return failure(backup, error);
    return std::nullopt;
}
