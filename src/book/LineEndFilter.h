#pragma once

#include <QByteArray>
#include <QIODevice>

// The bytes of a file to import with every line end made a line feed. Files come to an
// import from every kind of system: recipe text of the oldest times ends its lines in
// a carriage return alone, others in CR LF, and text that went through a conversion to
// CR LF twice in CR CR LF. Read through this device, each of those ends a line, and no
// carriage return reaches a reader: a run of carriage returns followed by a line feed
// is one line end, and each carriage return not followed by one is a line end of its
// own.
//
// A read-only device over another one that is open for reading. It can be read from the
// start again (seek to 0); its size is the other device's, an upper bound of what it
// gives.
class LineEndFilter : public QIODevice
{
    Q_OBJECT
public:
    explicit LineEndFilter(QIODevice *source, QObject *parent = nullptr);

    // Opens the filter for reading (without a buffer of QIODevice's own).
    bool open(OpenMode mode = ReadOnly) override;

    QIODevice *source() const { return m_source; }

    bool seek(qint64 pos) override;
    qint64 size() const override;
    bool atEnd() const override;
    qint64 bytesAvailable() const override;

protected:
    qint64 readData(char *data, qint64 maxSize) override;
    qint64 writeData(const char *data, qint64 maxSize) override;

private:
    // Reads the next piece of the source into m_ready; false when it gave nothing more.
    bool fill();
    void restart();

    QIODevice *m_source;
    QByteArray m_ready;         // made, not yet given out
    qsizetype m_readyAt = 0;    // how much of m_ready was given out
    qint64 m_carriageReturns = 0; // at the end of what was read, not yet known as what
    bool m_sourceDone = false;
    bool m_failed = false;
};
