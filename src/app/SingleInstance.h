#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QLocalServer;
class QLocalSocket;

// One running program per user and preferences folder. Two programs would both
// autosave the same support files and books, each over the other's changes; so a
// second start (a book opened from the desktop while the program runs) hands its paths
// to the program that runs and ends.
//
// The running program listens on a local socket that only its user can reach; a start
// that finds it sends its paths (possibly none) and waits for the answer that they
// were taken (or, from a program that is quitting, that they were not). The running
// program answers once the socket's read is over, and takes the paths in the same turn
// of its event loop: an open shows windows and messages, whose event loops may end the
// connection and delete the socket under a read still running.
class SingleInstance : public QObject
{
    Q_OBJECT
public:
    explicit SingleInstance(const QString &serverName, QObject *parent = nullptr);
    ~SingleInstance() override;

    // The socket name for a preferences folder (the same folder gives the same name).
    static QString serverNameFor(const QString &preferencesFolder);

    // Hands the paths to the program that already runs.
    enum class HandOver {
        Taken,       // it has them: this start has nothing more to do
        NoProgram,   // none runs (or one ended without closing its socket): this start is the program
        NotAnswered, // one runs but did not take them (it is busy, or is no program of ours)
        Refused,     // it answered that it takes none now (it is quitting)
    };
    HandOver handOver(const QStringList &paths, int timeoutMilliseconds = 5000);
    // The line a start that was not answered leaves on standard error.
    static QString notAnsweredText(const QStringList &paths);
    // The line a start that was refused leaves on standard error.
    static QString refusedText(const QStringList &paths);

    // Whether the program takes documents now; asked for each later start before it is
    // answered. A program that is quitting would drop them after saying it took them,
    // so it says it did not. Without a probe every start is taken.
    void setAcceptingProbe(std::function<bool()> accepting);

    // Starts listening for later starts; false when the socket could not be made.
    bool listen();
    bool isListening() const;

    // The documents a later start handed over (absolute paths, in order). None: the
    // user started the program again and wants to see it.
    static constexpr quint32 kMagic = 0x43764f70; // identifies our messages
    static constexpr qint64 kMaxMessageBytes = 1024 * 1024;

signals:
    void documentsHandedOver(const QStringList &paths);

private:
    void readMessage(QLocalSocket *socket);
    // Tells the later start whether its documents were taken and, when they were, hands
    // them on.
    void answer(QLocalSocket *socket, const QStringList &documents);

    QString m_serverName;
    QPointer<QLocalServer> m_server;
    std::function<bool()> m_accepting;
};
