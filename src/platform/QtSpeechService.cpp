#include "QtSpeechService.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QFile>
#include <QFileInfo>
#include <QMediaDevices>
#include <QScopedValueRollback>
#include <QTextToSpeech>
#include <QTimer>

#include <cstring>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

void QtSpeechService::speak(const QString &text, bool interrupt)
{
    if (interrupt)
        stop();
    // A blank phrase may never make the engine change state, which would stall the queue.
    if (text.trimmed().isEmpty())
        return;
    m_queue << text;
    if (!m_phraseRunning)
        feedNext();
}

void QtSpeechService::stop()
{
    m_queue.clear();
    if (!m_phraseRunning)
        return;
    m_phraseRunning = false;
    m_stopping = true;
    haltEngine();
    m_stopping = false;
}

bool QtSpeechService::isSpeaking() const
{
    return m_phraseRunning || !m_queue.isEmpty();
}

void QtSpeechService::feedNext()
{
    if (m_queue.isEmpty())
        return;
    // A failure ended what was asked then, not speech for the rest of the run: one
    // stream error of the sound output (a device busy or gone for a moment) would
    // otherwise silence every later command. The phrase after a failure belongs to a
    // later command (the failure dropped the rest), and it tries the engine again.
    // A sound output that is gone is not handed anything: the engine would end the
    // program. The engine that had it is not used again either, even once the output is
    // back: it keeps the output it opened, now dead.
    const SoundOutput output = soundOutput();
    if (output == SoundOutput::Gone) {
        m_engineFailed = true;
        m_queue.clear();
        tellFailureSoon(Failure::Playback, m_soundOutputDetail.isEmpty() ? QStringLiteral("No sound server is running.")
                                                                         : m_soundOutputDetail);
        return;
    }
    if (m_engineFailed || output == SoundOutput::Renewed) {
        // The old engine goes before the new one is made (two at once share the voices,
        // and the old one's going would take them from the new), and not while it is
        // still in its own signal.
        if (m_insideEngineSignal) {
            m_engineFailed = true;
            QTimer::singleShot(0, this, [this] {
                if (!m_phraseRunning)
                    feedNext();
            });
            return;
        }
        m_engineFailed = false;
        renewEngine();
    }
    m_phraseRunning = true;
    m_sawSpeaking = false;
    if (startPhrase(m_queue.takeFirst()))
        return;
    // No voice to speak with: drop what waits, but still tell the caller it is over,
    // and that speaking failed.
    m_queue.clear();
    m_phraseRunning = false;
    tellFailureSoon(Failure::NoEngine, noEngineDetail());
}

void QtSpeechService::tellFailureSoon(Failure failure, const QString &detail)
{
    // Told after the caller has queued what it meant to, and once for all of it: a
    // command that queues its text phrase by phrase brings one message, not one a phrase.
    if (m_failureWaiting)
        return;
    m_failureWaiting = true;
    QTimer::singleShot(0, this, [this, failure, detail] {
        m_failureWaiting = false;
        emit finished();
        reportFailure(failure, detail);
    });
}

void QtSpeechService::engineStateChanged(EngineState state, Failure failure, const QString &detail)
{
    const QScopedValueRollback<bool> inside(m_insideEngineSignal, true);
    if (state == EngineState::Failed)
        m_engineFailed = true;
    if (state == EngineState::Speaking) {
        m_sawSpeaking = true;
        return;
    }
    if (!m_phraseRunning || m_stopping)
        return;
    // A Ready left over from stopping the phrase before must not end the one just begun.
    if (state == EngineState::Ready && !m_sawSpeaking)
        return;
    m_phraseRunning = false;
    if (state == EngineState::Failed) {
        m_queue.clear();
        emit finished();
        reportFailure(failure, detail);
        return;
    }
    if (m_queue.isEmpty())
        emit finished();
    else
        feedNext();
}

QTextToSpeech *QtSpeechService::engine()
{
    if (m_engine)
        return m_engine;
    m_noEngineDetail.clear();
    if (QTextToSpeech::availableEngines().isEmpty())
        return nullptr;
    auto *tts = new QTextToSpeech(this);
    // An engine that could not start, or has no voice, speaks nothing.
    if (tts->state() == QTextToSpeech::Error && tts->errorReason() != QTextToSpeech::ErrorReason::Playback) {
        m_noEngineDetail = tts->errorString();
        delete tts;
        return nullptr;
    }
    if (tts->availableVoices().isEmpty()) {
        delete tts;
        return nullptr;
    }
    m_engine = tts;
    connect(tts, &QTextToSpeech::stateChanged, this, [this](QTextToSpeech::State state) {
        if (state == QTextToSpeech::Speaking)
            engineStateChanged(EngineState::Speaking);
        else if (state != QTextToSpeech::Error)
            engineStateChanged(EngineState::Ready);
    });
    // Failures come as errors rather than as a change of state: an engine already in
    // its error state that fails again reports no new state.
    connect(tts, &QTextToSpeech::errorOccurred, this, [this](QTextToSpeech::ErrorReason reason, const QString &text) {
        engineStateChanged(EngineState::Failed,
                           reason == QTextToSpeech::ErrorReason::Playback ? Failure::Playback : Failure::Engine, text);
    });
    return m_engine;
}

bool QtSpeechService::startPhrase(const QString &text)
{
    QTextToSpeech *tts = engine();
    if (!tts)
        return false;
    tts->say(text);
    if (tts->state() == QTextToSpeech::Speaking)
        engineStateChanged(EngineState::Speaking);
    return true;
}

void QtSpeechService::haltEngine()
{
    if (!m_engine)
        return;
    // An engine whose sound output went away is not called: it is renewed instead.
    if (soundOutput() != SoundOutput::Reachable) {
        m_engineFailed = true;
        return;
    }
    m_engine->stop();
}

void QtSpeechService::renewEngine()
{
    // A fresh engine opens the sound output as it is now; one that failed, or whose
    // output went away, is not called again (it ends the program in the sound output's
    // volume call). It goes before the next is made: the voices are the speech
    // library's, one set for the program, and an engine takes them with it when it goes.
    if (!m_engine)
        return;
    m_engine->disconnect(this);
    delete m_engine;
    m_engine = nullptr;
}

namespace {

// Where the sound server listens: the speech engine plays through Qt Multimedia, which
// on Linux plays through a PulseAudio server (PipeWire's included). Empty where that
// cannot be told (a server on another computer).
QString soundServerSocket()
{
    const QString server = qEnvironmentVariable("PULSE_SERVER").trimmed();
    if (!server.isEmpty()) {
        // A list of servers, the first a local socket or not.
        const QString first = server.section(QLatin1Char(' '), 0, 0, QString::SectionSkipEmpty);
        if (first.startsWith(QLatin1String("unix:")))
            return first.mid(5);
        return first.startsWith(QLatin1Char('/')) ? first : QString();
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    const QString own = (runtime.isEmpty() ? QStringLiteral("/run/user/%1").arg(getuid()) : runtime)
                        + QStringLiteral("/pulse/native");
    const QString systemWide = QStringLiteral("/run/pulse/native");
    return QFileInfo::exists(own) || !QFileInfo::exists(systemWide) ? own : systemWide;
}

// Whether a server answers at the socket.
bool answers(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    sockaddr_un address{};
    if (name.size() >= qsizetype(sizeof address.sun_path))
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, name.constData(), size_t(name.size()));
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected = ::connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    ::close(fd);
    return connected;
}

// The socket as one server made it: a server started anew makes its socket anew.
QString socketIdentity(const QString &path)
{
    struct stat st {};
    if (::stat(QFile::encodeName(path).constData(), &st) != 0)
        return QString();
    return QStringLiteral("%1:%2:%3.%4")
        .arg(quint64(st.st_dev))
        .arg(quint64(st.st_ino))
        .arg(qint64(st.st_ctim.tv_sec))
        .arg(qint64(st.st_ctim.tv_nsec));
}


// Whether the sound output takes a stream as the speech engine opens one. Asked only
// once a server answers: the sound output that first looks while none runs never finds
// one later in the run.
bool soundOutputOpens()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull())
        return false;
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    QAudioSink sink(device, format);
    const bool opened = sink.start() != nullptr && sink.error() == QAudio::NoError;
    sink.stop();
    return opened;
}

} // namespace

QtSpeechService::SoundOutput QtSpeechService::soundOutput()
{
    m_soundOutputDetail.clear();
    const QString socket = soundServerSocket();
    if (!socket.isEmpty() && !answers(socket)) {
        m_soundOutputDetail = QStringLiteral("No sound server is running.");
        return SoundOutput::Gone;
    }
    if (!soundOutputOpens()) {
        // Qt's sound output stops looking for a server that went away for more than a
        // moment; it does not find the one started later.
        m_soundOutputDetail = QStringLiteral("The sound output cannot reach the sound server. "
                                             "If the sound server was stopped while Cardovelle ran, "
                                             "quit Cardovelle and start it again to hear speech.");
        return SoundOutput::Gone;
    }
    if (socket.isEmpty())
        return SoundOutput::Reachable;
    const QString identity = socketIdentity(socket);
    if (!m_engine) {
        m_engineOutput = identity;
        return SoundOutput::Reachable;
    }
    if (identity == m_engineOutput)
        return SoundOutput::Reachable;
    m_engineOutput = identity;
    return SoundOutput::Renewed;
}
