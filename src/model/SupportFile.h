#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringList>

#include <functional>

// Reading and writing the line-based support files (dictionaries). Reads go through the
// one door for reading (SafeReadFile), so a file another program is writing over in
// place, or left half written, is never taken for what it holds; they accept LF, CR LF
// and CR line ends. Writes use LF, UTF-8 and go through SafeSaveFile, so a failed write
// leaves the old file whole, also where the file must be written over in place.

class SupportFile
{
public:
    enum class ReadResult { Read, Missing, Unreadable };

    // The lines of the file (a line end after the last line adds no empty line).
    static ReadResult readLines(const QString &path, QStringList *lines, QString *error);
    // The same, line by line: once the file has been read whole, `start` is told at most
    // how many lines it holds, then `each` is given the lines in order, each decoded as
    // it comes, so that no copy of the whole text is held beside the file's bytes (a
    // dictionary holds its entries, and a list of every line would double them). Nothing
    // is handed over from a file that could not be read.
    using LineCount = std::function<void(qsizetype mostLines)>;
    using EachLine = std::function<void(const QString &line)>;
    static ReadResult readLines(const QString &path, const LineCount &start, const EachLine &each, QString *error);
    // The same without decoding: the file's bytes (after a byte-order mark) are appended
    // to *block, and `each` is given each line's place in it, [from, to). A dictionary
    // keeps the block as its entries' text, so the file is never held twice. `each` may
    // append to *block; it must change nothing before the end.
    using EachPlace = std::function<void(qsizetype from, qsizetype to)>;
    static ReadResult readLines(const QString &path, QByteArray *block, const LineCount &start,
                                const EachPlace &each, QString *error);

    // How a write ended. TooLarge: the file would be larger than its reader takes
    // (SafeReadFile::kLargestSupportFile); nothing was written, and the same contents
    // are refused at every try, so trying again is no answer.
    enum class WriteResult { Written, Failed, TooLarge };
    // Every support file is written here, the preferences and the meal menus included:
    // the lines, each ended by LF, in UTF-8. *reason says why it failed: the system's
    // reason, or tooLargeReason().
    static WriteResult writeLines(const QString &path, const QStringList &lines, QString *reason);
    // The same for lines handed one by one to `put` by makeLines, each encoded as it
    // comes: a dictionary's lines are not held a second time beside its entries.
    using MakeLines = std::function<void(const EachLine &put)>;
    static WriteResult writeLines(const QString &path, const MakeLines &makeLines, QString *reason);
    // The same for lines already in UTF-8. `sizeHint`, when known, is about what they
    // hold in all: room for it is made at once, so a large file is never copied
    // while it grows.
    using EachUtf8Line = std::function<void(QByteArrayView line)>;
    using MakeUtf8Lines = std::function<void(const EachUtf8Line &put)>;
    static WriteResult writeUtf8Lines(const QString &path, const MakeUtf8Lines &makeLines, QString *reason,
                                      qsizetype sizeHint = 0);
    // "it would be larger than 64 MB, the most a support file of Cardovelle can hold"
    static QString tooLargeReason();
    // Whether a save's reason is that the file would be larger than its reader takes.
    static bool isTooLargeReason(const QString &reason);

    // A field of a tab-separated line: tabs and line breaks become blanks, so a field
    // can never split its line.
    static QString cleanField(const QString &text);
    // Notes keep their line breaks (CR LF, CR, LF and the Unicode line and paragraph
    // separators, one break each) as the stored break character U+0001; tabs become blanks.
    static QString cleanNotes(const QString &text);
    // A dictionary entry as it is kept: a field cleaned as above, without U+FEFF, which
    // at the start of a file reads as its byte-order mark and vanishes.
    static QString cleanEntry(const QString &text);
    // Whether cleanEntry leaves the text as it is. The dictionaries keep clean entries
    // only and look a text up by its clean form.
    static bool isCleanEntry(QStringView text);

    // A text written as one line of a block that a line of its own ends (the courses
    // of a book or of the preferences, the shopping-list extras). Line breaks become
    // blanks, so the text stays one line; a text that would read as the end line (letter
    // case ignored) gets a blank inside its closing tag, "<key>end courses</ key>", as
    // the book's values do, so it reads back as itself and the block goes on.
    static QString blockLine(const QString &text, QStringView endLine);

    // What a support file's save says when its folder refuses new files and no safe
    // copy could be kept for writing over it in place.
    static QString supportFolderAdvice();

    // Why the changes to a dictionary whose file could not be read were not saved.
    static QString notSavedOverMessage(const QString &path);

    // A name or title that is stored as one whole line: each line break (CR LF, CR, LF,
    // the Unicode line and paragraph separators) and each tab becomes one blank, any
    // other control character goes.
    static QString singleLine(const QString &text);

    // "The file "<name>" could not be read (<reason>)." for a support file that exists
    // but could not be read; the name passes the rule for text shown in a sentence.
    static QString couldNotBeReadText(const QString &path, const QString &reason);
    // The message for a dictionary's file that exists but could not be read.
    static QString unreadableMessage(const QString &path, const QString &reason,
                                     const QString &dictionaryName);

    // Reads the dictionary's support file named baseName line by line (readLines). A
    // missing file is no error: `startEmpty` makes the dictionary empty (and changed, so
    // the next save writes the file). A file read clears *changed. A file that exists but
    // cannot be read sets *fileProtected, so the dictionary never saves over the user's
    // only copy, and *error (when given) to the message naming the dictionary; the
    // answer is then false.
    static bool loadDictionary(const QString &baseName, const QString &dictionaryName, const LineCount &start,
                               const EachLine &each, const std::function<void()> &startEmpty, bool *changed,
                               bool *fileProtected, QString *error);
    // The same, reading the file into *block (readLines without decoding).
    static bool loadDictionary(const QString &baseName, const QString &dictionaryName, QByteArray *block,
                               const LineCount &start, const EachPlace &each,
                               const std::function<void()> &startEmpty, bool *changed, bool *fileProtected,
                               QString *error);
    // Writes the lines made by makeLines when *changed (the dictionaries and the meal
    // menus save this way); a successful write clears
    // *changed. A protected file is never written: with changes, the answer is false and
    // *error says they were not saved (notSavedOverMessage). *lasting (when given) tells
    // a failure no later try can mend while the program runs: the file is protected, or
    // what it would hold is larger than its reader takes.
    static bool saveDictionary(const QString &baseName, bool *changed, bool fileProtected,
                               const MakeLines &makeLines, QString *error,
                               bool *lasting = nullptr);
    // The same for lines already in UTF-8.
    static bool saveUtf8Dictionary(const QString &baseName, bool *changed, bool fileProtected,
                                   const MakeUtf8Lines &makeLines, QString *error, bool *lasting = nullptr,
                                   qsizetype sizeHint = 0);

private:
    using Reader = std::function<ReadResult(const QString &path, QString *reason)>;
    static bool loadDictionary(const QString &baseName, const QString &dictionaryName, const Reader &read,
                               const std::function<void()> &startEmpty, bool *changed, bool *fileProtected,
                               QString *error);
};
