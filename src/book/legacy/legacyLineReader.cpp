#include "legacyLineReader.h"

#include <QTextStream>

legacyLineReader::legacyLineReader(QTextStream &stream)
    : m_stream(stream)
    , m_limit(stream)
{
}

QString legacyLineReader::next()
{
    QString line;
    AppBook::readLine(m_stream, line);
    return line;
}

bool legacyLineReader::ended() const
{
    return AppBook::atEnd(m_stream);
}

bool legacyLineReader::failed() const
{
    return AppBook::streamError(m_stream) != 0;
}
