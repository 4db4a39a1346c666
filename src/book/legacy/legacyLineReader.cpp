#include "legacyLineReader.h"

#include "book/AppBook.h"

#include <QIODevice>
#include <QTextStream>

#include <limits>

namespace {

// The most lines the stream can still give: one per character left, and one more for
// an empty last line. A sequential device does not know its length; its end and its
// errors are what stop reading it.
qint64 linesTheStreamCanHold(const QTextStream &stream)
{
    if (const QString *text = stream.string())
        return qint64(text->size()) + 1;
    const QIODevice *device = stream.device();
    if (device && !device->isSequential())
        return device->size() + 1;
    return std::numeric_limits<qint64>::max();
}

} // namespace

legacyLineReader::legacyLineReader(QTextStream &stream)
    : m_stream(stream)
    , m_left(linesTheStreamCanHold(stream))
{
}

QString legacyLineReader::next()
{
    QString line;
    if (m_left <= 0)
        return line;
    --m_left;
    m_stream.readLineInto(&line);
    return line;
}

bool legacyLineReader::ended() const
{
    return m_left <= 0 || AppBook::atEnd(m_stream);
}

bool legacyLineReader::failed() const
{
    return AppBook::streamError(m_stream) != 0;
}
