#include "SpeakerSession.h"

#include "RefusedPhrase.h"

#include "platform/SoundServerAddress.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>
#include <QSocketNotifier>
#include <QTextToSpeech>

#include <cerrno>
#include <unistd.h>

namespace {
constexpr qint64 watchBufferUs = 100000;
// The longest pause seen in a server that plays on, several times over.
constexpr qint64 longestPauseMs = 2000;
// How long a refused phrase waits to be said again. The engine lets the refused try's
// sound output go on its own thread while the sound server's thread may still be telling
// of that output; a try begun at once, with a new output, crashed this process in most
// runs, one begun this much later in none.
constexpr int retryDelayMs = 200;
}

SpeakerSession::SpeakerSession(QObject *parent)
    : QObject(parent)
{
    m_alive.setInterval(SpeakerProtocol::aliveInterval);
    connect(&m_alive, &QTimer::timeout, this, &SpeakerSession::tellAlive);
    m_silence.open(QIODevice::ReadOnly);
}

SpeakerSession::~SpeakerSession() = default;

void SpeakerSession::start()
{
    if (QTextToSpeech::availableEngines().isEmpty())
        fail(SpeakerProtocol::Failure::NoEngine, QString());
    m_engine = new QTextToSpeech(this);
    // An engine that could not start, or has no voice, speaks nothing.
    if (m_engine->state() == QTextToSpeech::Error && m_engine->errorReason() != QTextToSpeech::ErrorReason::Playback)
        fail(SpeakerProtocol::Failure::NoEngine, m_engine->errorString());
    if (m_engine->availableVoices().isEmpty())
        fail(SpeakerProtocol::Failure::NoEngine, QString());
    connect(m_engine, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) { engineChanged(state); });
    // Failures come as errors rather than as a change of state: an engine already in
    // its error state that fails again reports no new state.
    connect(m_engine, &QTextToSpeech::errorOccurred, this, [this](QTextToSpeech::ErrorReason reason, const QString &text) {
        engineFailed(reason == QTextToSpeech::ErrorReason::Playback, text);
    });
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
        // engine's and the sound output's ends may wait on the sound server.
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
    // The engine ends the process when it opens a sound output that is not there; a
    // missing server is told as such instead.
    const QString problem = watchSoundOutput();
    if (!problem.isEmpty())
        fail(SpeakerProtocol::Failure::Playback, problem);
    m_busy = true;
    m_sawSpeaking = false;
    m_toldSpeaking = false;
    m_refusals = 0;
    m_phrase = m_waiting.takeFirst();
    m_alive.start();
    // A phrase said again after a refusal was said at another rate.
    if (m_engine->rate() != 0.0)
        m_engine->setRate(0.0);
    m_engine->say(m_phrase);
    if (m_engine->state() == QTextToSpeech::Speaking)
        engineChanged(QTextToSpeech::Speaking);
}

void SpeakerSession::engineChanged(int state)
{
    if (!m_busy)
        return;
    if (state == QTextToSpeech::Speaking) {
        if (!m_toldSpeaking)
            send(SpeakerProtocol::answer(SpeakerProtocol::Kind::Speaking));
        m_toldSpeaking = true;
        m_sawSpeaking = true;
        return;
    }
    if (state != QTextToSpeech::Ready || !m_sawSpeaking)
        return;
    // The engine tells a sound output that broke under it as the end of the phrase: the
    // watch, beside it on the same server, shows which it was.
    const bool watchBroke = !m_watch || m_watch->error() != QAudio::NoError
                            || m_watch->state() == QAudio::StoppedState;
    const QString socket = SoundServerAddress::socketPath();
    if (watchBroke || (!socket.isEmpty() && !SoundServerAddress::answers(socket)))
        fail(SpeakerProtocol::Failure::Lost, QString());
    m_busy = false;
    m_alive.stop();
    if (m_watch)
        m_watch->stop();
    m_watch.reset();
    send(SpeakerProtocol::answer(SpeakerProtocol::Kind::Done));
    speakNext();
}

void SpeakerSession::engineFailed(bool playback, const QString &text)
{
    if (m_busy) {
        const QString socket = SoundServerAddress::socketPath();
        const bool serverWell = m_watch && m_watch->state() != QAudio::StoppedState && serverTakesSound()
                                && (socket.isEmpty() || SoundServerAddress::answers(socket));
        if (const std::optional<double> rate = RefusedPhrase::retryRate(++m_refusals, playback, serverWell)) {
            // The engine ends the refused try with a change to Ready, which is not the end
            // of the phrase; the phrase is said again once the engine has let that try go.
            m_sawSpeaking = false;
            QTimer::singleShot(retryDelayMs, this, [this, r = *rate] {
                if (!m_busy)
                    return;
                m_engine->setRate(r);
                m_engine->say(m_phrase);
            });
            return;
        }
    }
    fail(playback ? SpeakerProtocol::Failure::Playback : SpeakerProtocol::Failure::Engine, text);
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

QString SpeakerSession::watchSoundOutput()
{
    const QString socket = SoundServerAddress::socketPath();
    if (!socket.isEmpty() && !SoundServerAddress::answers(socket))
        return QStringLiteral("No sound server is running.");
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (!device.isNull()) {
        QAudioFormat format;
        format.setSampleRate(8000);
        format.setChannelCount(1);
        format.setSampleFormat(QAudioFormat::Int16);
        auto watch = std::make_unique<QAudioSink>(device, format);
        // A small buffer, taken a little at a time: a server that goes on playing is seen
        // taking some several times between two answers.
        watch->setBufferSize(format.bytesForDuration(watchBufferUs));
        watch->start(&m_silence);
        if (watch->error() == QAudio::NoError && watch->state() != QAudio::StoppedState) {
            m_watch = std::move(watch);
            m_taken = 0;
            m_sinceTaken.start();
            return QString();
        }
    }
    return QStringLiteral("The sound output cannot reach the sound server.");
}

bool SpeakerSession::serverTakesSound()
{
    const qint64 taken = m_watch ? m_watch->processedUSecs() : 0;
    if (taken > m_taken) {
        m_taken = taken;
        m_sinceTaken.start();
    }
    // The server pauses a stream for a moment now and then (as one opens, or another
    // opens beside it); only a longer pause is a server that hangs.
    return m_sinceTaken.elapsed() <= longestPauseMs;
}

void SpeakerSession::tellAlive()
{
    if (serverTakesSound())
        send(SpeakerProtocol::answer(SpeakerProtocol::Kind::Alive));
}
