#include "SpeakerSession.h"

#include "platform/SoundServerAddress.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QSocketNotifier>

#include <cerrno>
#include <unistd.h>

namespace {
// The output's buffer: small, and taken a little at a time, so that a server that goes on
// playing is seen taking some several times between two answers.
constexpr qint64 outputBufferUs = 100000;
// How often the speaker looks whether a phrase has been heard to its end.
constexpr int listenIntervalMs = 20;
}

SpeakerSession::SpeakerSession(QObject *parent)
    : QObject(parent)
{
    m_alive.setInterval(SpeakerProtocol::aliveInterval);
    connect(&m_alive, &QTimer::timeout, this, &SpeakerSession::tellAlive);
    m_listen.setInterval(listenIntervalMs);
    connect(&m_listen, &QTimer::timeout, this, &SpeakerSession::listen);
    m_stream.open(QIODevice::ReadOnly | QIODevice::Unbuffered);
    m_clock.start();
}

SpeakerSession::~SpeakerSession()
{
    m_voiceThread.quit();
    m_voiceThread.wait();
}

void SpeakerSession::start()
{
    if (!m_voice.load())
        fail(SpeakerProtocol::Failure::NoEngine, m_voice.why());
    // The voice's sound decides the output's rate.
    const FliteVoice::Made sample = m_voice.speak(QStringLiteral("a"));
    if (!sample.ok)
        fail(SpeakerProtocol::Failure::NoEngine, QString());
    m_voiceWorker = new QObject;
    m_voiceWorker->moveToThread(&m_voiceThread);
    connect(&m_voiceThread, &QThread::finished, m_voiceWorker, &QObject::deleteLater);
    m_voiceThread.start();
    // The output is opened once, now, while the program gives the speaker time to start:
    // opening a sound output waits on the sound server, and one opened for each phrase
    // left the speaker silent for as long as a server paused between two phrases.
    if (const QString socket = SoundServerAddress::socketPath(); socket.isEmpty() || SoundServerAddress::answers(socket))
        m_outputProblem = openSoundOutput(sample.sound.sampleRate);
    else
        m_outputProblem = noServer();
    m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_input, &QSocketNotifier::activated, this, &SpeakerSession::readInput);
    send(SpeakerProtocol::answer(SpeakerProtocol::Kind::Ready));
}

void SpeakerSession::readInput()
{
    char chunk[4096];
    const ssize_t got = ::read(STDIN_FILENO, chunk, sizeof chunk);
    if (got < 0 && (errno == EINTR || errno == EAGAIN))
        return;
    if (got <= 0) {
        // The program has gone or let this process go. Nothing is torn down: the
        // sound output's end may wait on the sound server.
        ::_exit(0);
    }
    m_buffer.append(chunk, got);
    for (qsizetype end = m_buffer.indexOf('\n'); end >= 0; end = m_buffer.indexOf('\n')) {
        const SpeakerProtocol::Message message = SpeakerProtocol::read(m_buffer.left(end));
        m_buffer.remove(0, end + 1);
        if (message.kind == SpeakerProtocol::Kind::Say && !message.text.trimmed().isEmpty())
            m_waiting << message.text;
    }
    speakNext();
}

void SpeakerSession::speakNext()
{
    if (m_busy || m_waiting.isEmpty())
        return;
    // A missing server is told as such; one there from the start that has gone since,
    // as speech the server's end cut short.
    if (!m_outputProblem.isEmpty())
        fail(SpeakerProtocol::Failure::Playback, m_outputProblem);
    if (outputFailed() || !serverAnswers())
        fail(SpeakerProtocol::Failure::Lost, QString());
    m_busy = true;
    m_phrase = m_waiting.takeFirst();
    m_phraseEnd = -1;
    m_alive.start();
    send(SpeakerProtocol::answer(SpeakerProtocol::Kind::Speaking));
    QMetaObject::invokeMethod(m_voiceWorker, [this, text = m_phrase] {
        const FliteVoice::Made made = m_voice.speak(text);
        QMetaObject::invokeMethod(this, [this, made] { soundMade(made); }, Qt::QueuedConnection);
    }, Qt::QueuedConnection);
}

void SpeakerSession::soundMade(const FliteVoice::Made &made)
{
    if (!m_busy)
        return;
    if (!made.ok)
        fail(SpeakerProtocol::Failure::Engine, m_phrase);
    if (made.sound.samples.isEmpty()) {
        phraseDone(); // nothing to say in it
        return;
    }
    m_phraseEnd = m_stream.append(made.sound.samples);
    m_listen.start();
    listen();
}

void SpeakerSession::listen()
{
    if (!m_busy || m_phraseEnd < 0)
        return;
    lookAtServer();
    if (outputFailed())
        fail(SpeakerProtocol::Failure::Lost, QString());
    const QAudioFormat format = m_output->format();
    if (VoiceStream::heard(m_phraseEnd, format.bytesForDuration(m_output->processedUSecs()),
                           format.bytesForDuration(outputBufferUs)))
        phraseDone();
}

void SpeakerSession::phraseDone()
{
    m_busy = false;
    m_phraseEnd = -1;
    m_alive.stop();
    m_listen.stop();
    // The output plays on into the next phrase: stopping it would wait on the server.
    send(SpeakerProtocol::answer(SpeakerProtocol::Kind::Done));
    speakNext();
}

void SpeakerSession::send(const QByteArray &message)
{
    qsizetype written = 0;
    while (written < message.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, message.constData() + written, size_t(message.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            ::_exit(0); // no one listens any more
        written += n;
    }
}

void SpeakerSession::fail(SpeakerProtocol::Failure failure, const QString &detail)
{
    send(SpeakerProtocol::failed(failure, detail));
    ::_exit(1);
}

QString SpeakerSession::noServer()
{
    return QStringLiteral("No sound server is running.");
}

QString SpeakerSession::openSoundOutput(int sampleRate)
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!device.isNull()) {
        QAudioFormat format;
        format.setSampleRate(sampleRate);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        auto output = std::make_unique<QAudioSink>(device, format);
        output->setBufferSize(format.bytesForDuration(outputBufferUs));
        output->start(&m_stream);
        if (output->error() == QAudio::NoError && output->state() != QAudio::StoppedState) {
            m_output = std::move(output);
            m_progress.start(m_clock.elapsed());
            return QString();
        }
    }
    return QStringLiteral("The sound output cannot reach the sound server.");
}

SoundProgress::Server SpeakerSession::lookAtServer()
{
    const qint64 now = m_clock.elapsed();
    if (m_output)
        m_progress.observe(now, m_output->processedUSecs());
    return m_progress.server(now);
}

bool SpeakerSession::outputFailed() const
{
    return !m_output || SoundProgress::outputFailed(m_output->error(), m_output->state());
}

bool SpeakerSession::serverAnswers() const
{
    const QString socket = SoundServerAddress::socketPath();
    return socket.isEmpty() || SoundServerAddress::answers(socket);
}

void SpeakerSession::tellAlive()
{
    const SoundProgress::Server server = lookAtServer();
    // A server that takes nothing may have gone rather than paused: its socket tells.
    if (outputFailed() || (server != SoundProgress::Server::Playing && !serverAnswers()))
        fail(SpeakerProtocol::Failure::Lost, QString());
    if (server == SoundProgress::Server::Stalled)
        return;
    send(SpeakerProtocol::answer(SpeakerProtocol::Kind::Alive));
}
