/*
 * Hands out a stream's lines in order, serving those queued by a look ahead before it reads the
 * stream again.
 */
#include "legacyLineReader.h"

#include "model/TextDecoding.h"

#include <QTextStream>

legacyLineReader::legacyLineReader(QTextStream &stream)
    : m_stream(stream)
    , m_limit(stream)
{
}

QString legacyLineReader::read()
{
    QString line;
    AppBook::readLine(m_stream, line);
    if (m_stream.encoding() == QStringConverter::Latin1)
        return TextDecoding::fromLatin1Reading(line);
    return line;
}

QString legacyLineReader::next()
{
    if (!m_ahead.isEmpty())
        return m_ahead.takeFirst();
    return read();
}

bool legacyLineReader::ended() const
{
    // Queued lines still count as left after the stream itself has run out.
    return m_ahead.isEmpty() && AppBook::atEnd(m_stream);
}

bool legacyLineReader::failed() const
{
    return AppBook::streamError(m_stream) != 0;
}

bool legacyLineReader::onlyBlankLinesLeft()
{
    for (const QString &line : std::as_const(m_ahead))
        if (!line.trimmed().isEmpty())
            return false;
    while (!AppBook::atEnd(m_stream)) {
        // Queued by way of read(), so the text is already converted and next() hands it out
        // unchanged.
        m_ahead.append(read());
        if (!m_ahead.last().trimmed().isEmpty())
            return false;
    }
    return true;
}
