#include "SingleInstance.h"

#include "model/ControlCharacters.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>

#include <unistd.h>

namespace {

// A path as the texts for the terminal show it: whole and on one line, without a control
// character a terminal would take as its command or a writing-direction control that
// would turn the rest of the line around.
QString quotedPath(const QString &path)
{
    return QStringLiteral("\"%1\"").arg(ControlCharacters::nameInSentence(path));
}

} // namespace

SingleInstance::SingleInstance(const QString &serverName, QObject *parent)
    : QObject(parent)
    , m_serverName(serverName)
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
}

QString SingleInstance::serverNameFor(const QString &preferencesFolder)
{
    const QByteArray key = QDir(preferencesFolder).absolutePath().toUtf8() + '\n'
        + QByteArray::number(qulonglong(getuid()));
    return QStringLiteral("cardovelle-")
        + QString::fromLatin1(QCryptographicHash::hash(key, QCryptographicHash::Sha256).toHex().left(24));
}

SingleInstance::HandOver SingleInstance::handOver(const QStringList &paths, int timeoutMilliseconds)
{
    QLocalSocket socket;
    socket.connectToServer(m_serverName);
    if (!socket.waitForConnected(timeoutMilliseconds))
        return HandOver::NoProgram;

    QByteArray message;
    {
        QDataStream out(&message, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_4);
        out << kMagic << paths;
    }
    // From here on a program is there: whatever goes wrong, this start must not become
    // a second one beside it.
    socket.write(message);
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(timeoutMilliseconds))
            return HandOver::NotAnswered;
    }
    // The answer comes once the running program has the paths.
    while (socket.bytesAvailable() < 1) {
        if (!socket.waitForReadyRead(timeoutMilliseconds))
            return HandOver::NotAnswered;
    }
    const QByteArray answer = socket.read(1);
    if (answer == "1")
        return HandOver::Taken;
    return answer == "0" ? HandOver::Refused : HandOver::NotAnswered;
}

QString SingleInstance::notAnsweredText(const QStringList &paths)
{
    QString text = QStringLiteral("Cardovelle is already running for this user, but it did not answer");
    if (paths.isEmpty())
        return text + QStringLiteral(".");
    return text + QStringLiteral("; it was not given %1. Try again in a moment.")
                      .arg(paths.size() == 1 ? quotedPath(paths.constFirst())
                                             : QStringLiteral("the %1 files named").arg(paths.size()));
}

QString SingleInstance::refusedText(const QStringList &paths)
{
    QString text = QStringLiteral("Cardovelle is quitting");
    if (paths.isEmpty())
        return text + QStringLiteral(".");
    return text + QStringLiteral("; it did not open %1. Start it again to open %2.")
                      .arg(paths.size() == 1 ? quotedPath(paths.constFirst())
                                             : QStringLiteral("the %1 files named").arg(paths.size()),
                           paths.size() == 1 ? QStringLiteral("it") : QStringLiteral("them"));
}

void SingleInstance::setAcceptingProbe(std::function<bool()> accepting)
{
    m_accepting = std::move(accepting);
}

bool SingleInstance::listen()
{
    if (m_server)
        return m_server->isListening();
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    if (!m_server->listen(m_serverName)) {
        // Nobody answered handOver, so a socket left by a program that ended without
        // closing it is in the way.
        QLocalServer::removeServer(m_serverName);
        if (!m_server->listen(m_serverName))
            return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket *socket = m_server->nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this, [this, socket] { readMessage(socket); });
            if (socket->bytesAvailable() > 0)
                readMessage(socket);
        }
    });
    return true;
}

bool SingleInstance::isListening() const
{
    return m_server && m_server->isListening();
}

void SingleInstance::readMessage(QLocalSocket *socket)
{
    if (socket->property("cvDone").toBool())
        return;
    if (socket->bytesAvailable() > kMaxMessageBytes) {
        socket->abort();
        return;
    }
    QDataStream in(socket);
    in.setVersion(QDataStream::Qt_6_4);
    in.startTransaction();
    quint32 magic = 0;
    QStringList paths;
    in >> magic >> paths;
    if (!in.commitTransaction())
        return; // the rest has not arrived yet
    socket->setProperty("cvDone", true);
    if (magic != kMagic) {
        socket->abort();
        return;
    }
    QStringList documents;
    for (const QString &path : paths)
        if (!path.isEmpty() && QDir::isAbsolutePath(path))
            documents.append(path);
    // Answered and taken after this read is over, in one turn of the event loop: the
    // open's own event loops may delete the socket, and nothing (a quit begun meanwhile)
    // comes between the answer and the taking.
    QMetaObject::invokeMethod(
        this, [this, socket = QPointer<QLocalSocket>(socket), documents] { answer(socket, documents); },
        Qt::QueuedConnection);
}

void SingleInstance::answer(QLocalSocket *socket, const QStringList &documents)
{
    // A later start that gave up waiting has gone and told its user that the paths were
    // not taken: the answer finds nobody, and nothing is opened behind its back.
    if (!socket || socket->state() != QLocalSocket::ConnectedState)
        return;
    // A program that is quitting takes nothing, and says so.
    if (m_accepting && !m_accepting()) {
        socket->write("0");
        socket->flush();
        return;
    }
    socket->write("1");
    if (!socket->flush() || socket->state() != QLocalSocket::ConnectedState)
        return;
    emit documentsHandedOver(documents);
}
