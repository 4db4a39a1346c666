#pragma once

// What the fuzzers check of each reader, shared with the test that replays their
// reproducers, so that a file once found keeps being read the same way.
//
// Each check takes the bytes of one file and answers what went wrong with it ("" when
// nothing did): a file read whole must save, read back the same, and save again to the
// same bytes. The checks work in the preferences folder (SupportPaths), which the
// caller points at a folder of its own, and reset the program's globals each time.

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace fuzzchecks {

// The names of the checks: "book", "plaintext", "ingredients", "measurements",
// "preparations", "preferences", "menus", "importtext".
QStringList targets();

// Runs the named check on the bytes.
QString check(const QString &target, const QByteArray &bytes);

// A book that opens whole is saved, reopens to the same recipes and saves again to the
// same bytes.
QString book(const QByteArray &bytes);
// Old plain recipe text, imported into an empty book as the import command does: the
// import ends with a result it has a message for, and the recipes it gave are a book
// that saves and reopens as one that opened whole.
QString plainText(const QByteArray &bytes);
// A dictionary or the preferences: what is read, saved, read back and saved again
// gives the same bytes both times.
QString ingredients(const QByteArray &bytes);
QString measurements(const QByteArray &bytes);
QString preparations(const QByteArray &bytes);
QString preferences(const QByteArray &bytes);
// The meal menus file: what is read, saved, read back and saved again gives the same
// bytes both times.
QString menus(const QByteArray &bytes);
// The import assistant's text, from a text file, a web page or text pasted, as it
// reaches the fields of the recipe it fills (a one-line field, notes, ingredient lines):
// the text area never holds a carriage return or another control character but the
// line feed, a one-line field none at all, notes no control character but the line
// feed, and the parts of an ingredient line none. (A hang or a crash is libFuzzer's.)
QString importText(const QByteArray &bytes);

} // namespace fuzzchecks
