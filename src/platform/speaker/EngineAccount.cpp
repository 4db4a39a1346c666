#include "EngineAccount.h"

#include <QRegularExpression>

QString EngineAccount::category()
{
    return QStringLiteral("qt.speech.tts.flite");
}

QString EngineAccount::filterRule()
{
    return category() + QStringLiteral(".debug=true");
}

std::optional<EngineAccount::Event> EngineAccount::read(const QString &message)
{
    static const QRegularExpression made(QStringLiteral("^processText\\(\\) end ([0-9]+(?:\\.[0-9]+)?) Seconds$"));
    static const QRegularExpression transition(QStringLiteral("^Audio sink state transition (\\w+) (\\w+)$"));
    if (message == QLatin1String("processText() begin"))
        return Event{Kind::Begun};
    if (const QRegularExpressionMatch m = made.match(message); m.hasMatch())
        return Event{Kind::Made, m.captured(1).toDouble()};
    if (const QRegularExpressionMatch m = transition.match(message); m.hasMatch()) {
        if (m.captured(2) == QLatin1String("ActiveState"))
            return Event{Kind::OutputStarted};
        if (m.captured(1) == QLatin1String("ActiveState") && m.captured(2) == QLatin1String("IdleState"))
            return Event{Kind::OutputDry};
    }
    return std::nullopt;
}

void EngineAccount::clear()
{
    *this = EngineAccount();
}

void EngineAccount::note(const Event &event, qint64 atMs)
{
    switch (event.kind) {
    case Kind::Begun:
        clear();
        m_begunMs = atMs;
        break;
    case Kind::Made:
        m_madeMs = atMs;
        m_seconds = event.seconds;
        break;
    case Kind::OutputStarted:
        // The first start counts: one after the output ran dry goes on with the phrase.
        if (m_startedMs < 0)
            m_startedMs = atMs;
        break;
    case Kind::OutputDry:
        m_dryMs = atMs;
        break;
    }
}

qint64 EngineAccount::stillToPlay(qint64 nowMs) const
{
    if (m_madeMs < 0 || m_startedMs < 0)
        return 0;
    const qint64 lengthMs = qint64(m_seconds * 1000);
    // Dry as the sound was made: all of what was made after the output ran dry is still
    // to play, and the phrase's whole length is more than that.
    if (m_dryMs >= m_madeMs && m_dryMs - m_madeMs <= dryAtMadeMs)
        return qMax<qint64>(0, m_madeMs + lengthMs - nowMs);
    // Otherwise the output cannot have played the phrase before its length has passed
    // since it started.
    return qMax<qint64>(0, m_startedMs + lengthMs - nowMs);
}
