/*
 * Runs a PulseAudio server for one test and points PULSE_SERVER at it. start() prepares the
 * server's folder and environment, launches it, waits for its socket and only then sets the
 * variable, so a failed start leaves the test's own environment as it was. The caller must check
 * the answer before relying on sound. On destruction the process is killed first, then the
 * variable is put back and the folder removed.
 */
#pragma once

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <memory>

namespace testsoundserver {

// Sets an environment variable for the life of the object.
struct EnvironmentVariable
{
    QByteArray name;
    QByteArray before;
    // An unset variable and an empty one both read as empty, so this decides between restoring and
    // unsetting.
    bool wasSet;
    EnvironmentVariable(const char *n, const QByteArray &value)
        : name(n)
        , before(qgetenv(n))
        , wasSet(qEnvironmentVariableIsSet(n))
    {
        qputenv(n, value);
    }
    ~EnvironmentVariable()
    {
        if (wasSet)
            qputenv(name.constData(), before);
        else
            qunsetenv(name.constData());
    }
};

// A PulseAudio server of the test's own, playing into a sink that only listens, at a
// socket in a folder of its own; PULSE_SERVER points at it while the object lives.
struct TestSoundServer
{
    QTemporaryDir dir;
    QProcess pulse;
    QString socket;
    std::unique_ptr<EnvironmentVariable> address;

    // Empty when it runs, else why not.
    QString start()
    {
        const QString server = QStandardPaths::findExecutable(QStringLiteral("pulseaudio"));
        if (server.isEmpty())
            return QStringLiteral("PulseAudio is not installed here");
        QDir(dir.path()).mkdir(QStringLiteral("run"));
        QFile::setPermissions(dir.filePath(QStringLiteral("run")), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        socket = dir.filePath(QStringLiteral("native"));
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(QStringLiteral("HOME"), dir.path());
        environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath(QStringLiteral("run")));
        environment.remove(QStringLiteral("PULSE_SERVER"));
        pulse.setProcessEnvironment(environment);
        pulse.setStandardOutputFile(QProcess::nullDevice());
        pulse.setStandardErrorFile(QProcess::nullDevice());
        // With -n no default modules load, so the two named here are all the server starts with;
        // an idle time of -1 keeps it up without clients.
        pulse.start(server, {QStringLiteral("-n"), QStringLiteral("--daemonize=no"), QStringLiteral("--exit-idle-time=-1"),
                             QStringLiteral("--use-pid-file=no"), QStringLiteral("--load=module-null-sink sink_name=listener"),
                             QStringLiteral("--load=module-native-protocol-unix auth-anonymous=1 socket=") + socket});
        QElapsedTimer waited;
        waited.start();
        // Looks every 50 ms for at most 10 seconds, letting events run meanwhile.
        while (!QFileInfo::exists(socket) && waited.elapsed() < 10000)
            QTest::qWait(50);
        if (!QFileInfo::exists(socket))
            return QStringLiteral("PulseAudio did not start here");
        address = std::make_unique<EnvironmentVariable>("PULSE_SERVER", "unix:" + QFile::encodeName(socket));
        return QString();
    }
    void signal(int number) const { ::kill(pid_t(pulse.processId()), number); }
    ~TestSoundServer()
    {
        // Without a process processId() is 0, and kill() with 0 would signal the test's own
        // process group.
        if (pulse.state() == QProcess::NotRunning)
            return;
        signal(SIGCONT);
        pulse.kill();
        pulse.waitForFinished(5000);
    }
};

} // namespace testsoundserver
