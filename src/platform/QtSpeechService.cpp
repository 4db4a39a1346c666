#include "QtSpeechService.h"

#include "SoundServerAddress.h"
#include "SpeakerProtocol.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <csignal>

namespace {

SpeechService::Failure failureOf(SpeakerProtocol::Failure failure)
{
    switch (failure) {
    case SpeakerProtocol::Failure::NoEngine:
        return SpeechService::Failure::NoEngine;
    case SpeakerProtocol::Failure::Playback:
        return SpeechService::Failure::Playback;
    case SpeakerProtocol::Failure::Lost:
        return SpeechService::Failure::Lost;
    case SpeakerProtocol::Failure::Engine:
        break;
    }
    return SpeechService::Failure::Engine;
}

const QString speakerName = QStringLiteral("cardovelle-speaker");

} // namespace

QtSpeechService::QtSpeechService()
    : QtSpeechService(installedSpeaker(), {})
{
}

QtSpeechService::QtSpeechService(const QString &program, const QStringList &arguments)
    : m_program(program)
    , m_arguments(arguments)
{
    m_answerTimer.setSingleShot(true);
    m_phraseTimer.setSingleShot(true);
    connect(&m_answerTimer, &QTimer::timeout, this, &QtSpeechService::answerOverdue);
    connect(&m_phraseTimer, &QTimer::timeout, this, &QtSpeechService::phraseOverdue);
    m_lookTimer.setInterval(SpeakerProtocol::aliveInterval);
    connect(&m_lookTimer, &QTimer::timeout, this, [this] { m_heldBack.look(); });
}

QtSpeechService::~QtSpeechService()
{
    // The speakers, the one at work and those let go but not yet ended, end with the
    // service. A killed process ends at once, so this waits no longer than the system
    // takes to end it, and never on the sound server.
    for (QProcess *speaker : findChildren<QProcess *>(Qt::FindDirectChildrenOnly)) {
        speaker->disconnect(this);
        speaker->kill();
        speaker->waitForFinished(answerBound);
    }
}

QString QtSpeechService::installedSpeaker()
{
    const QDir programDir(QCoreApplication::applicationDirPath());
    for (const QString &candidate : {programDir.filePath(speakerName),
                                     programDir.filePath(QStringLiteral(CV_SPEAKER_FROM_PROGRAM "/") + speakerName)}) {
        const QFileInfo info(candidate);
        if (info.isFile() && info.isExecutable())
            return info.absoluteFilePath();
    }
    return QString();
}

int QtSpeechService::phraseBound(const QString &text)
{
    // The slowest voice speaks some ten characters a second.
    constexpr qint64 base = 10000, perCharacter = 300, most = 24 * 3600 * 1000;
    return int(qMin(most, base + perCharacter * text.size()));
}

qint64 QtSpeechService::speakerProcessId() const
{
    return m_speaker ? m_speaker->processId() : 0;
}

void QtSpeechService::speak(const QString &text, bool interrupt)
{
    if (interrupt)
        stop();
    // A blank phrase may never be answered, which would stall the queue.
    if (text.trimmed().isEmpty())
        return;
    m_queue << text;
    if (!m_phraseOut)
        feedNext();
}

void QtSpeechService::stop()
{
    m_queue.clear();
    if (!m_phraseOut)
        return;
    // Silence at once, whatever the speaker is doing: it is let go, not asked, since one
    // stuck on the sound server would not hear the asking. The next phrase starts anew.
    m_phraseOut = false;
    m_answerTimer.stop();
    m_phraseTimer.stop();
    m_lookTimer.stop();
    letSpeakerGo();
}

bool QtSpeechService::isSpeaking() const
{
    return m_phraseOut || !m_queue.isEmpty();
}

void QtSpeechService::feedNext()
{
    if (m_queue.isEmpty())
        return;
    // A speaker keeps the sound output it opened: once the server is started anew it
    // would speak into the old one, so a fresh speaker finds the new.
    if (m_speaker && SoundServerAddress::identity(SoundServerAddress::socketPath()) != m_speakerOutput)
        letSpeakerGo();
    if (!m_speaker && !startSpeaker()) {
        m_queue.clear();
        tellFailureSoon(Failure::NoEngine, m_program.isEmpty()
                                               ? QStringLiteral("The speech program %1 is not installed.").arg(speakerName)
                                               : QStringLiteral("The speech program could not be started."));
        return;
    }
    const QString phrase = m_queue.takeFirst();
    m_phraseOut = true;
    m_speaker->write(SpeakerProtocol::say(phrase));
    awaitAnswer(m_speakerReady ? answerBound : startBound);
    startPhraseBound(phrase);
}

bool QtSpeechService::startSpeaker()
{
    if (m_program.isEmpty())
        return false;
    auto *speaker = new QProcess(this);
    speaker->setStandardErrorFile(QProcess::nullDevice());
    connect(speaker, &QProcess::readyReadStandardOutput, this, &QtSpeechService::readAnswers);
    connect(speaker, &QProcess::finished, this, &QtSpeechService::speakerEnded);
    connect(speaker, &QProcess::errorOccurred, this, [this](QProcess::ProcessError error) {
        // A write to a speaker that has just ended is told by its end.
        if (error == QProcess::FailedToStart || error == QProcess::Crashed)
            speakerEnded();
    });
    m_speaker = speaker;
    m_speakerReady = false;
    m_speakerOutput = SoundServerAddress::identity(SoundServerAddress::socketPath());
    speaker->start(m_program, m_arguments);
    m_heldBack.follow(speaker->processId());
    // One that could not be started at all may be told at once, and is gone already.
    return m_speaker != nullptr;
}

void QtSpeechService::letSpeakerGo()
{
    QProcess *speaker = m_speaker;
    m_speaker = nullptr;
    m_speakerReady = false;
    if (!speaker)
        return;
    speaker->disconnect(this);
    if (speaker->state() == QProcess::NotRunning) {
        speaker->deleteLater();
        return;
    }
    // Gone once the system has ended it; nothing waits for that here.
    connect(speaker, &QProcess::finished, speaker, &QObject::deleteLater);
    speaker->kill();
}

void QtSpeechService::readAnswers()
{
    QPointer<QProcess> speaker = m_speaker;
    while (speaker && speaker == m_speaker && speaker->canReadLine()) {
        QByteArray line = speaker->readLine();
        line.chop(1);
        const SpeakerProtocol::Message answer = SpeakerProtocol::read(line);
        switch (answer.kind) {
        case SpeakerProtocol::Kind::Ready:
            m_speakerReady = true;
            if (m_phraseOut)
                awaitAnswer(answerBound);
            break;
        case SpeakerProtocol::Kind::Speaking:
        case SpeakerProtocol::Kind::Alive:
            if (m_phraseOut)
                awaitAnswer(answerBound);
            break;
        case SpeakerProtocol::Kind::Done:
            phraseEnded();
            break;
        case SpeakerProtocol::Kind::Failed:
            letSpeakerGo();
            fail(failureOf(answer.failure), answer.text);
            break;
        default:
            break;
        }
    }
}

void QtSpeechService::phraseEnded()
{
    if (!m_phraseOut)
        return;
    m_phraseOut = false;
    m_answerTimer.stop();
    m_phraseTimer.stop();
    m_lookTimer.stop();
    if (!m_queue.isEmpty()) {
        feedNext();
        return;
    }
    // The reading has ended: so does its speaker. The next phrase starts a fresh one,
    // as quickly as the cook can ask for it.
    letSpeakerGo();
    emit finished();
}

void QtSpeechService::speakerEnded()
{
    QProcess *speaker = m_speaker;
    if (!speaker)
        return;
    // What it said before it ended counts: a failure it named is told as that.
    readAnswers();
    if (m_speaker != speaker)
        return;
    const bool started = speaker->error() != QProcess::FailedToStart;
    const bool endedFromOutside = endedBySomeone(*speaker);
    letSpeakerGo();
    // One that ends while nothing is asked of it is only replaced at the next phrase.
    if (!m_phraseOut)
        return;
    if (!started)
        fail(Failure::NoEngine, QStringLiteral("The speech program could not be started."));
    else if (endedFromOutside && SoundServerAddress::identity(SoundServerAddress::socketPath()) == m_speakerOutput)
        // Ended by a signal someone sent, with the sound server it spoke to still where
        // it was: the speech stopped, and nothing points at the sound server.
        fail(Failure::Ended, QString());
    else
        fail(Failure::Lost, QString());
}

bool QtSpeechService::endedBySomeone(const QProcess &speaker)
{
    // A process that crashes ends by a signal of its own fault (a segmentation fault,
    // an abort); these are the ones a person or the system sends to end a process.
    if (speaker.exitStatus() != QProcess::CrashExit)
        return false;
    const int signal = speaker.exitCode();
    return signal == SIGKILL || signal == SIGTERM || signal == SIGINT || signal == SIGHUP || signal == SIGQUIT;
}

void QtSpeechService::awaitAnswer(int bound)
{
    m_answerBound = bound;
    m_answerSince.start();
    m_answerHeldBefore = m_heldBack.heldBackMs();
    m_answerTimer.start(bound);
    if (!m_lookTimer.isActive())
        m_lookTimer.start();
}

void QtSpeechService::startPhraseBound(const QString &phrase)
{
    m_phraseBound = phraseBound(phrase);
    m_phraseSince.start();
    m_phraseHeldBefore = m_heldBack.heldBackMs();
    m_phraseTimer.start(m_phraseBound);
}

void QtSpeechService::answerOverdue()
{
    readWaitingAnswers();
    // An answer read just now has started the bound anew.
    if (!m_phraseOut || m_answerTimer.isActive())
        return;
    if (!stillOwed(m_answerTimer, m_answerHeldBefore, m_answerSince, m_answerBound))
        noAnswer();
}

void QtSpeechService::phraseOverdue()
{
    readWaitingAnswers();
    if (!m_phraseOut || m_phraseTimer.isActive())
        return;
    if (!stillOwed(m_phraseTimer, m_phraseHeldBefore, m_phraseSince, m_phraseBound))
        noAnswer();
}

bool QtSpeechService::stillOwed(QTimer &timer, qint64 heldBefore, const QElapsedTimer &since, int bound)
{
    const qint64 silent = since.elapsed();
    if (silent >= bound + qint64(heldBackMost))
        return false;
    m_heldBack.look();
    const qint64 ran = silent - (m_heldBack.heldBackMs() - heldBefore);
    if (ran >= bound)
        return false;
    // The rest of the bound, once the speaker can run; looked at again then.
    timer.start(int(qMin(bound - ran, bound + qint64(heldBackMost) - silent)));
    return true;
}

void QtSpeechService::readWaitingAnswers()
{
    // The bound's timer and the speaker's answers are seen by the same event loop: a
    // program held back for longer than the bound finds both waiting, and the answers
    // the speaker gave in time count.
    if (m_speaker && m_speaker->state() == QProcess::Running)
        m_speaker->waitForReadyRead(0);
    readAnswers();
}

void QtSpeechService::noAnswer()
{
    if (!m_phraseOut)
        return;
    letSpeakerGo();
    fail(Failure::NoAnswer, QString());
}

void QtSpeechService::fail(Failure failure, const QString &detail)
{
    // A failure ends what was asked then, not speech for the rest of the run: the next
    // phrase belongs to a later command and starts a fresh speaker.
    m_queue.clear();
    m_phraseOut = false;
    m_answerTimer.stop();
    m_phraseTimer.stop();
    m_lookTimer.stop();
    emit finished();
    reportFailure(failure, detail);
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
