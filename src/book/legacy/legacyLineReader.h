#pragma once

#include "book/AppBook.h"

#include <QString>
#include <QStringList>

class QTextStream;

// Reads the lines of old recipe text for one recipe. The old format has no closing
// line and trusts its counts, so every loop over it must be able to tell that nothing
// is left: the stream is at its end, a read failed, or more lines were asked for than
// the stream can hold at all (AppBook::lineLimit; a limit already in force for the
// stream, as an import sets for its file, goes on counting).
//
// A stream that reads a byte to a character (Latin-1) reads old text that is no UTF-8:
// its lines are made the Windows-1252 text the old programs wrote (TextDecoding).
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
    // Whether every line left is blank (or none is left). Looks ahead over the blank
    // lines and the first other one; next() gives them all the same.
    bool onlyBlankLinesLeft();

private:
    QString read();

    QTextStream &m_stream;
    AppBook::lineLimit m_limit;
    QStringList m_ahead; // read by the look ahead, not yet given
};
