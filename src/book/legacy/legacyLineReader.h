#pragma once

#include <QString>

class QTextStream;

// Reads the lines of old recipe text for one recipe. The old format has no closing
// line and trusts its counts, so every loop over it must be able to tell that nothing
// is left: the stream is at its end, a read failed, or more lines were asked for than
// the stream can hold at all (each line takes at least one character).
class legacyLineReader
{
public:
    explicit legacyLineReader(QTextStream &stream);

    // The next line without its line end; the empty text once nothing is left.
    QString next();
    // Whether nothing is left to read.
    bool ended() const;
    // Whether a read failed.
    bool failed() const;

private:
    QTextStream &m_stream;
    qint64 m_left; // lines the stream can still hold
};
