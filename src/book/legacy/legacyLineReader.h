#pragma once

#include "book/AppBook.h"

#include <QString>

class QTextStream;

// Reads the lines of old recipe text for one recipe. The old format has no closing
// line and trusts its counts, so every loop over it must be able to tell that nothing
// is left: the stream is at its end, a read failed, or more lines were asked for than
// the stream can hold at all (AppBook::lineLimit; a limit already in force for the
// stream, as an import sets for its file, goes on counting).
class legacyLineReader
{
public:
    explicit legacyLineReader(QTextStream &stream);

    // The next line without its line end; the empty text once nothing is left.
    QString next();
    // Whether nothing is left to read.
    bool ended() const;
    // Whether a read failed (more lines asked for than the stream can hold included).
    bool failed() const;

private:
    QTextStream &m_stream;
    AppBook::lineLimit m_limit;
};
