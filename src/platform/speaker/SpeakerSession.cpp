#include "SpeakerSession.h"

#include "RefusedPhrase.h"

#include "platform/SoundServerAddress.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QLoggingCategory>
#include <QMediaDevices>
#include <QSocketNotifier>
#include <QTextToSpeech>

#include <cerrno>
#include <unistd.h>

namespace {
constexpr qint64 watchBufferUs = 100000;
// How long a refused phrase waits to be said again. The engine lets the refused try's
// sound output go on its own thread while the sound server's thread may still be telling
// of that output; a try begun at once, with a new output, crashed this process in most
// runs, one begun this much later in none.
constexpr int retryDelayMs = 200;

// The engine tells its account on its own thread, through Qt's messages.
SpeakerSession *accountListener = nullptr;
QtMessageHandler earlierHandler = nullptr;

void takeEngineMessage(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtDebugMsg && context.category && EngineAccount::category() == QLatin1String(context.category)) {
        if (accountListener)
            accountListener->engineTold(message);
        return; // its account is the speaker's, not the log's
    }
    if (earlierHandler)
        earlierHandler(type, context, message);
}
}

SpeakerSession::SpeakerSession(QObject *parent)
    : QObject(parent)
{
    m_alive.setInterval(SpeakerProtocol::aliveInterval);
    connect(&m_alive, &QTimer::timeout, this, &SpeakerSession::tellAlive);
    m_silence.open(QIODevice::ReadOnly);
    m_stillPlaying.setSingleShot(true);
    connect(&m_stillPlaying, &QTimer::timeout, this, &SpeakerSession::judgeReady);
    m_clock.start();
}

SpeakerSession::~SpeakerSession() = default;

void SpeakerSession::start()
{
    if (QTextToSpeech::availableEngines().isEmpty())
        fail(SpeakerProtocol::Failure::NoEngine, QString());
    accountListener = this;
    earlierHandler = qInstallMessageHandler(takeEngineMessage);
    QLoggingCategory::setFilterRules(EngineAccount::filterRule());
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
    // The watch is opened once, now, while the program gives the speaker time to start:
    // opening a sound output waits on the sound server, and one opened for each phrase
    // left the speaker silent for as long as a server paused between two phrases.
    if (const QString socket = SoundServerAddress::socketPath(); socket.isEmpty() || SoundServerAddress::answers(socket))
        m_watchProblem = watchSoundOutput();
    else
        m_watchProblem = noServer();
    m_input = new QSocketNotifier(STDIN_FILENO, QSocketNotifier::Read, this);
    connect(m_input, &QSocketNotifier::activated, this, &SpeakerSession::readInput);
    send(SpeakerProtocol::answer(SpeakerProtocol::Kind::Ready));
}

void SpeakerSession::engineTold(const QString &message)
{
    const std::optional<EngineAccount::Event> event = EngineAccount::read(message);
    if (!event)
        return;
    // Stamped now, on the engine's thread: the time it told it, however late this
    // process's own thread takes it up.
    const qint64 at = m_clock.elapsed();
    QMetaObject::invokeMethod(this, [this, event = *event, at] { m_account.note(event, at); }, Qt::QueuedConnection);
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
    // missing server is told as such instead: one there from the start that has gone
    // since, as speech the server's end cut short.
    if (!m_watchProblem.isEmpty())
        fail(SpeakerProtocol::Failure::Playback, m_watchProblem);
    if (watchFailed() || !serverAnswers())
        fail(SpeakerProtocol::Failure::Lost, QString());
    m_busy = true;
    m_sawSpeaking = false;
    m_toldSpeaking = false;
    m_readyInDoubt = false;
    m_waitingForServer = false;
    m_refusals = 0;
    m_phrase = m_waiting.takeFirst();
    m_account.clear();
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
        // A ready in doubt was the output running short in a pause: the phrase goes on.
        m_readyInDoubt = false;
        return;
    }
    if (state != QTextToSpeech::Ready || !m_sawSpeaking)
        return;
    m_readyInDoubt = true;
    judgeReady();
}

void SpeakerSession::judgeReady()
{
    if (!m_busy || !m_readyInDoubt)
        return;
    // The engine tells a sound output that broke under it, and one that ran short while
    // the server paused, as the end of the phrase: the watch, beside it on the same
    // server, shows which it was.
    lookAtServer();
    const bool ranShort = m_watch && SoundProgress::outputRanShort(m_watch->error(), m_watch->state());
    switch (m_progress.ready(m_clock.elapsed(), watchFailed(), ranShort, serverAnswers())) {
    case SoundProgress::Ready::Lost:
        fail(SpeakerProtocol::Failure::Lost, QString());
    case SoundProgress::Ready::Wait:
        return; // looked at again at the next tick, unless the engine speaks on first
    case SoundProgress::Ready::Done:
        break;
    }
    // A Ready of an output that ran dry while the engine was held: the rest of the
    // phrase is still in the output, and the next phrase would drop it.
    if (const qint64 rest = m_account.stillToPlay(m_clock.elapsed()); rest > 0) {
        m_stillPlaying.start(int(qMin<qint64>(rest, SpeakerProtocol::aliveInterval)));
        return;
    }
    phraseDone();
}

void SpeakerSession::phraseDone()
{
    m_busy = false;
    m_readyInDoubt = false;
    m_alive.stop();
    m_stillPlaying.stop();
    // The watch plays on into the next phrase: stopping it would wait on the server.
    send(SpeakerProtocol::answer(SpeakerProtocol::Kind::Done));
    speakNext();
}

void SpeakerSession::engineFailed(bool playback, const QString &text)
{
    if (m_busy && playback && !m_waitingForServer) {
        // The engine ends the refused try with a change to Ready, which is not the end
        // of the phrase; the phrase is said again once the engine has let that try go,
        // and once it is clear whether the server went on playing meanwhile.
        m_sawSpeaking = false;
        m_readyInDoubt = false;
        m_waitingForServer = true;
        QTimer::singleShot(retryDelayMs, this, [this, text] { sayAgainAfterRefusal(text); });
        return;
    }
    if (m_busy && playback)
        return; // a refusal while one waits is the same refusal
    fail(playback ? SpeakerProtocol::Failure::Playback : SpeakerProtocol::Failure::Engine, text);
}

void SpeakerSession::sayAgainAfterRefusal(const QString &text)
{
    if (!m_busy)
        return;
    lookAtServer();
    std::optional<double> rate;
    switch (m_progress.refused(m_clock.elapsed(), watchFailed(), serverAnswers())) {
    case SoundProgress::Refused::Lost:
        fail(SpeakerProtocol::Failure::Lost, QString());
    case SoundProgress::Refused::WaitForServer:
        // The server paused: the refusal was the pause's, not the phrase's. It is said
        // again as it was once the server plays on; a server that stays silent past its
        // bound is told by the silence (tellAlive).
        if (m_progress.server(m_clock.elapsed()) != SoundProgress::Server::Playing) {
            QTimer::singleShot(SpeakerProtocol::aliveInterval, this, [this, text] { sayAgainAfterRefusal(text); });
            return;
        }
        rate = m_engine->rate();
        break;
    case SoundProgress::Refused::SayAgain:
        rate = RefusedPhrase::retryRate(++m_refusals, true, true);
        if (!rate)
            fail(SpeakerProtocol::Failure::Playback, text);
        break;
    }
    m_waitingForServer = false;
    m_engine->setRate(*rate);
    m_engine->say(m_phrase);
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

QString SpeakerSession::watchSoundOutput()
{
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
            m_progress.start(m_clock.elapsed());
            return QString();
        }
    }
    return QStringLiteral("The sound output cannot reach the sound server.");
}

SoundProgress::Server SpeakerSession::lookAtServer()
{
    const qint64 now = m_clock.elapsed();
    if (m_watch)
        m_progress.observe(now, m_watch->processedUSecs());
    return m_progress.server(now);
}

bool SpeakerSession::watchFailed() const
{
    return !m_watch || SoundProgress::outputFailed(m_watch->error(), m_watch->state());
}

bool SpeakerSession::serverAnswers() const
{
    const QString socket = SoundServerAddress::socketPath();
    return socket.isEmpty() || SoundServerAddress::answers(socket);
}

void SpeakerSession::tellAlive()
{
    if (lookAtServer() == SoundProgress::Server::Stalled)
        return;
    send(SpeakerProtocol::answer(SpeakerProtocol::Kind::Alive));
    judgeReady();
}
