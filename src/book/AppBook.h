#pragma once

#include <QDateTime>
#include <QString>

class QFileDevice;
class QIODevice;
class QTextStream;
class recipeList;

// The part of the application object that belongs to the recipe-book files and needs
// no window: the header writer, the key/string pair reader, the header check of a
// file about to be opened, the unique-title rule the block readers use, and the state
// that the book loader shares with the application (the saved window bounds and the
// book-opening handshake). `App` derives from this class as it does from AppCore, so
// the shell writes App::mainTop, App::readKeyStringPair(...) and the layers between
// the book and the shell write AppBook::mainTop for the same value.
class AppBook
{
public:
    // --- Saved bounds of four windows (screen points), read from the window-positions
    // block of the book when it opens and written back when it is saved.
    inline static qint64 mainTop = 0;
    inline static qint64 mainLeft = 0;
    inline static qint64 mainWidth = 0;
    inline static qint64 mainHeight = 0;
    inline static qint64 indexTop = 0;
    inline static qint64 indexLeft = 0;
    inline static qint64 indexWidth = 0;
    inline static qint64 indexHeight = 0;
    inline static qint64 menuTop = 0;
    inline static qint64 menuLeft = 0;
    inline static qint64 menuWidth = 0;
    inline static qint64 menuHeight = 0;
    inline static qint64 searchResultsTop = 0;
    inline static qint64 searchResultsLeft = 0;
    inline static qint64 searchResultsWidth = 0;
    inline static qint64 searchResultsHeight = 0;
    inline static qint64 mainDividerLocation = 0;

    // --- Book-opening handshake. openInProgress is true while a book is being opened;
    // a document handed over meanwhile waits in nextFile2Open, and the loader stops
    // before its next recipe when it finds one waiting.
    inline static bool openInProgress = false;
    inline static QString nextFile2Open;

    // Between two recipes of a long read (an open or an import): timers and redraws run,
    // the progress window's among them, and a document handed over meanwhile is queued;
    // the user's input waits until the read is done. They run after the first recipe and
    // then a few times a frame (`first`: the first recipe of a read).
    static void letEventsRun(bool first = false);

    // Marks an open as in progress for its lifetime and clears the mark on every way
    // out of the opening, an early return or an exception included.
    class openInProgressScope
    {
    public:
        openInProgressScope() { AppBook::openInProgress = true; }
        ~openInProgressScope() { AppBook::openInProgress = false; }
        openInProgressScope(const openInProgressScope &) = delete;
        openInProgressScope &operator=(const openInProgressScope &) = delete;
    };

    // --- The file format -------------------------------------------------------------
    // Writes the header lines, the courses block (the open book's courses) and the
    // window-positions block, each followed by an empty line.
    static void writeFileHeader(QTextStream &stream);
    static void writeFileHeader(QTextStream &stream, const recipeList &book);

    // How the lines of a value of several lines are taken. The current books keep
    // every line as written, so the paragraphs and indentation of notes and
    // instructions survive. Books of versions 1.0 and 1.1 were read with every line
    // trimmed and the last one cut before its last nine characters (its "</string>");
    // their notes also lost the white space at their end after every line, which
    // takes an empty line out with it.
    enum class valueLines { asWritten, trimmed, trimmedToTheEnd };

    // Reads one key/string pair. A value of several lines comes back with every line
    // as written (the carriage returns before a line end excepted), joined with line
    // feeds, the last line cut at its "</string>". A line without key and string tags
    // gives an empty key and the whole trimmed line as the value. Answers the stream's
    // error code (0 when the read succeeded); after a failed first read the key and
    // the value keep what they held.
    static qint64 readKeyStringPair(QTextStream &stream, QString &key, QString &value);
    // The same for the block readers, without copying: the line is read into the
    // caller's buffer and the key and the value are views into it, valid until the
    // buffer is read into again (both empty after a failed read). `lines` says how a
    // value of several lines is taken.
    static qint64 readKeyStringPair(QTextStream &stream, QString &buffer, QStringView &key,
                                    QStringView &value, valueLines lines = valueLines::asWritten);

    // A value as the block writer writes it. The format has no escaping, so a value
    // holding "</string>" would end early when read back and take the rest of the block
    // with it: the tag is broken ("</ string>"), nothing else is changed. A line that is
    // no pair but holds the tag reads as such a value too, so a book read is the book its
    // next save writes.
    static QString bookValue(const QString &value);

    // 0 while the stream and its device report no error, else a non-zero code.
    static qint64 streamError(const QTextStream &stream);
    // The end of the stream, or a failed read (after which QTextStream itself would
    // never reach its end).
    static bool atEnd(QTextStream &stream);

    // No line of a book is longer (in characters): a recipe's longest line is a
    // paragraph of its notes or instructions (the import assistant takes no text over
    // 5 MB), a photo is kept in lines of 76 characters. A file that holds a longer one is
    // damaged, and is never read whole into memory: a file of zeros without a line end
    // would otherwise be read as its first line.
    static constexpr qsizetype kLongestText = 16 * 1024 * 1024;
    // Nor is a value of several lines. The longest a book holds is a photo: the largest
    // picture a photo can be (what Qt's image allocation limit lets be read, some 64
    // million pixels) written as JPEG comes to some 45 million characters of Base64 at
    // the worst, and a book the program wrote must always open again.
    static constexpr qsizetype kLongestValue = 64 * 1024 * 1024;

    // The readers of book files take every line through readLine, never straight from
    // the stream, so that a lineLimit holds for all of them. The carriage returns that
    // stand before a line feed belong to the line end (a file passed twice through a
    // conversion to CR LF ends its lines in CR CR LF), so no line read ends in one.
    // Answers false (and an empty line) at the end of the stream, after a failed read
    // and past the limit. A line longer than `longest` is not read past that length:
    // it marks the stream as holding corrupt data, as a limit passed does.
    static bool readLine(QTextStream &stream, QString &line, qsizetype longest = kLongestText);
    static QString readLine(QTextStream &stream);
    // Marks the stream as holding corrupt data, which ends every read loop (atEnd) and
    // fails the read.
    static void markDamaged(QTextStream &stream);

    // While one is in force, readLine takes no more lines from the stream than a text of
    // `length` bytes (or characters) can hold; the next read marks the stream as holding
    // corrupt data, which ends every read loop (atEnd) and fails the read. A reader thus
    // ends even on a stream that no longer moves: QTextStream can be left giving empty
    // lines for ever without reaching its end. A limit set while another holds for the
    // same stream only narrows it, counting from the lines read so far; when it ends the
    // outer one holds again, with every line read meanwhile counted against it. Without a
    // length, the limit is the string's or the file's the stream reads (none for a
    // sequential device, whose end and errors stop the reading).
    class lineLimit
    {
    public:
        explicit lineLimit(QTextStream &stream);
        lineLimit(QTextStream &stream, qint64 length);
        ~lineLimit();
        lineLimit(const lineLimit &) = delete;
        lineLimit &operator=(const lineLimit &) = delete;

    private:
        const QTextStream *m_previousStream;
        qint64 m_previousRead;
        qint64 m_previousCap;
        const QIODevice *m_previousDevice;
        const QFileDevice *m_previousFile;
    };

    // The header of a recipe-book or export file, lines 1 to 7.
    enum HeaderResult : int {
        HeaderOk = 0,
        HeaderNotABook = 1,     // prolog or file type wrong, or the file is empty
        HeaderNewerVersion = 2, // the version lines are missing or name another version
    };
    // Reads and checks the header up to and including the version line. An open takes
    // only the recipe-book type line; an import (asImport) takes the export type line
    // too. On success *version holds "1.0" to "1.4". Reads no more lines than the file
    // or string under the stream can hold (lineLimit), and no more than the first
    // kLongestHeader characters: a file that holds no header there is no book, however
    // long it is.
    static HeaderResult readFileHeader(QTextStream &stream, QString *version, bool asImport = false);
    static constexpr qsizetype kLongestHeader = 4096;
    // The message for a refused header (empty for HeaderOk); for an open or an import.
    static QString headerMessage(HeaderResult result, bool asImport = false);

    // The file-type texts of the header.
    static const QString kProlog;
    static const QString kDoctype;
    static const QString kRecipeBookType;
    static const QString kExportType;
    static const QString kCurrentVersion;

    // A title that no recipe of the book has: the title itself when free, else the
    // title with the short date and time, then " copy", then " copy 1", " copy 2", ...
    // Without a book: the book being filled by a load or an import, else theRecipes.
    static QString getUniqueRecipeName(const QString &title);
    static QString getUniqueRecipeName(const QString &title, const recipeList &book);

    // What a recipe without a title is called: "Untitled Recipe", and once stored, with
    // the date and time it was given that name.
    static inline const QString kUntitledTitle = QStringLiteral("Untitled Recipe");
    // " " + the short date + " " + the short time of `now`.
    static QString dateTimeSuffix(const QDateTime &now);
    // "Untitled Recipe " + date + " " + time.
    static QString untitledName(const QDateTime &now);
};
