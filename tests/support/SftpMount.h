#pragma once

// A folder served by a local SSH server (sshd on 127.0.0.1, a port of its own) whose SFTP
// server is run without its posix-rename extension, mounted with sshfs while the object
// lives: the file system of a book on such a server, where a rename over a taken name is
// refused while a rename to a free name and a second name (hard link) are let through.
// Starting a server and mounting need root, sshd, ssh-keygen, sshfs and /dev/fuse;
// mounted() is false where one of them is missing or does not work, and whyNot() says
// which, for the test to skip with that reason.

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QThread>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

class SftpMount
{
public:
    // Serves `served` and mounts it on `mountPoint`; both are made where missing.
    SftpMount(const QString &work, const QString &served, const QString &mountPoint)
        : m_mountPoint(mountPoint)
    {
        const QString sshd = QStringLiteral("/usr/sbin/sshd");
        const QString keygen = QStandardPaths::findExecutable(QStringLiteral("ssh-keygen"));
        const QString sshfs = QStandardPaths::findExecutable(QStringLiteral("sshfs"));
        m_fusermount = QStandardPaths::findExecutable(QStringLiteral("fusermount3"));
        if (m_fusermount.isEmpty())
            m_fusermount = QStandardPaths::findExecutable(QStringLiteral("fusermount"));
        if (::geteuid() != 0) {
            m_whyNot = QStringLiteral("starting an SSH server needs root");
            return;
        }
        if (!QFileInfo(sshd).isExecutable() || keygen.isEmpty() || sshfs.isEmpty() || m_fusermount.isEmpty()) {
            m_whyNot = QStringLiteral("needs sshd, ssh-keygen, sshfs and fusermount (openssh-server, sshfs)");
            return;
        }
        if (!QFileInfo::exists(QStringLiteral("/dev/fuse"))) {
            m_whyNot = QStringLiteral("no /dev/fuse here");
            return;
        }
        QDir().mkpath(work);
        QDir().mkpath(served);
        QDir().mkpath(mountPoint);
        // sshd's own empty folder for the part of it that drops its rights.
        QDir().mkpath(QStringLiteral("/run/sshd"));
        const QDir w(work);
        for (const char *key : {"hostkey", "userkey"})
            if (QProcess::execute(keygen, {QStringLiteral("-q"), QStringLiteral("-t"), QStringLiteral("ed25519"),
                                           QStringLiteral("-N"), QString(), QStringLiteral("-f"),
                                           w.filePath(QLatin1String(key))})
                != 0) {
                m_whyNot = QStringLiteral("ssh-keygen made no key");
                return;
            }
        QFile::copy(w.filePath(QStringLiteral("userkey.pub")), w.filePath(QStringLiteral("authorized_keys")));
        const int port = freePort();
        const QString config = w.filePath(QStringLiteral("sshd_config"));
        QFile file(config);
        if (port <= 0 || !file.open(QIODevice::WriteOnly)) {
            m_whyNot = QStringLiteral("no port or configuration for the server");
            return;
        }
        file.write(QStringLiteral("ListenAddress 127.0.0.1\nPort %1\nHostKey %2\nPidFile none\nAuthorizedKeysFile %3\n"
                                  "StrictModes no\nPermitRootLogin prohibit-password\nPasswordAuthentication no\n"
                                  "KbdInteractiveAuthentication no\nUsePAM no\n"
                                  "Subsystem sftp internal-sftp -P posix-rename\n")
                       .arg(port)
                       .arg(w.filePath(QStringLiteral("hostkey")), w.filePath(QStringLiteral("authorized_keys")))
                       .toUtf8());
        file.close();
        m_server.start(sshd, {QStringLiteral("-D"), QStringLiteral("-e"), QStringLiteral("-f"), config});
        if (!m_server.waitForStarted() || !waitForPort(port)) {
            m_whyNot = QStringLiteral("sshd did not start: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
            return;
        }
        QProcess mount;
        mount.start(sshfs, {QStringLiteral("root@127.0.0.1:") + served, mountPoint, QStringLiteral("-p"),
                            QString::number(port), QStringLiteral("-o"),
                            QStringLiteral("IdentityFile=%1,StrictHostKeyChecking=no,UserKnownHostsFile=/dev/null,"
                                           "BatchMode=yes,LogLevel=ERROR")
                                .arg(w.filePath(QStringLiteral("userkey")))});
        if (!mount.waitForFinished(30000) || mount.exitCode() != 0) {
            m_whyNot = QStringLiteral("sshfs cannot mount here: ") + QString::fromLocal8Bit(mount.readAllStandardError());
            return;
        }
        m_mounted = true;
    }
    ~SftpMount()
    {
        if (m_mounted)
            QProcess::execute(m_fusermount, {QStringLiteral("-u"), m_mountPoint});
        if (m_server.state() != QProcess::NotRunning) {
            m_server.terminate();
            m_server.waitForFinished(5000);
        }
    }
    SftpMount(const SftpMount &) = delete;
    SftpMount &operator=(const SftpMount &) = delete;

    bool mounted() const { return m_mounted; }
    QString whyNot() const { return m_whyNot; }

private:
    static int freePort()
    {
        const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address {};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        int port = -1;
        if (fd >= 0 && ::bind(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0
            && ::getsockname(fd, reinterpret_cast<sockaddr *>(&address), &length) == 0)
            port = ntohs(address.sin_port);
        if (fd >= 0)
            ::close(fd);
        return port;
    }
    // Whether the server takes connections on the port within a few seconds.
    static bool waitForPort(int port)
    {
        for (int attempt = 0; attempt < 100; ++attempt) {
            const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in address {};
            address.sin_family = AF_INET;
            address.sin_port = htons(quint16(port));
            address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            const bool connected = fd >= 0 && ::connect(fd, reinterpret_cast<sockaddr *>(&address), sizeof address) == 0;
            if (fd >= 0)
                ::close(fd);
            if (connected)
                return true;
            QThread::msleep(50);
        }
        return false;
    }

    QString m_mountPoint;
    QString m_fusermount;
    QProcess m_server;
    bool m_mounted = false;
    QString m_whyNot;
};
