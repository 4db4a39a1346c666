#include "LineEndFilter.h"

#include <algorithm>
#include <cstring>

namespace {
// How much of the source is read at a time.
constexpr qint64 kPiece = 64 * 1024;
}

LineEndFilter::LineEndFilter(QIODevice *source, QObject *parent)
    : QIODevice(parent)
    , m_source(source)
{
}

bool LineEndFilter::open(OpenMode mode)
{
    if ((mode & WriteOnly) || !m_source || !m_source->isReadable())
        return false;
    restart();
    // QTextStream keeps a buffer of its own; one here as well would only copy twice.
    return QIODevice::open(ReadOnly | Unbuffered);
}

bool LineEndFilter::seek(qint64 pos)
{
    // Only back to the start: a place in what the filter gives has no place in the
    // source to go with it.
    if (pos != 0 || !isOpen() || !m_source->seek(0))
        return false;
    restart();
    return QIODevice::seek(0);
}

qint64 LineEndFilter::size() const
{
    return m_source ? m_source->size() : 0;
}

bool LineEndFilter::atEnd() const
{
    return !isOpen()
        || (m_readyAt >= m_ready.size() && m_carriageReturns == 0 && (m_sourceDone || m_source->atEnd()));
}

qint64 LineEndFilter::bytesAvailable() const
{
    if (!isOpen())
        return 0;
    return (m_ready.size() - m_readyAt) + m_carriageReturns + (m_sourceDone ? 0 : m_source->bytesAvailable());
}

qint64 LineEndFilter::readData(char *data, qint64 maxSize)
{
    qint64 given = 0;
    while (given < maxSize) {
        if (m_readyAt >= m_ready.size() && !fill())
            break;
        const qint64 n = std::min<qint64>(maxSize - given, m_ready.size() - m_readyAt);
        std::memcpy(data + given, m_ready.constData() + m_readyAt, size_t(n));
        m_readyAt += n;
        given += n;
    }
    return given == 0 && m_failed ? -1 : given;
}

qint64 LineEndFilter::writeData(const char *, qint64)
{
    return -1;
}

bool LineEndFilter::fill()
{
    m_ready.resize(0);
    m_readyAt = 0;
    if (m_sourceDone)
        return false;

    QByteArray piece(kPiece, Qt::Uninitialized);
    const qint64 read = m_source->read(piece.data(), kPiece);
    if (read <= 0) {
        m_sourceDone = true;
        m_failed = read < 0;
        // Carriage returns at the very end end their lines.
        m_ready.fill('\n', m_carriageReturns);
        m_carriageReturns = 0;
        return !m_ready.isEmpty();
    }
    piece.truncate(read);

    // Nearly every file has no carriage return at all.
    if (m_carriageReturns == 0 && !std::memchr(piece.constData(), '\r', size_t(read))) {
        m_ready.swap(piece);
        return true;
    }
    m_ready.reserve(read + m_carriageReturns);
    for (const char c : std::as_const(piece)) {
        if (c == '\r') {
            ++m_carriageReturns;
        } else if (c == '\n') {
            m_ready += '\n';
            m_carriageReturns = 0;
        } else {
            if (m_carriageReturns > 0) {
                m_ready.append(m_carriageReturns, '\n');
                m_carriageReturns = 0;
            }
            m_ready += c;
        }
    }
    return true;
}

void LineEndFilter::restart()
{
    m_ready.clear();
    m_readyAt = 0;
    m_carriageReturns = 0;
    m_sourceDone = false;
    m_failed = false;
}
