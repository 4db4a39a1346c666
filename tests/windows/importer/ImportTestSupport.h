#pragma once

// What the import assistant's tests share: the fixture pages and files, and selecting a
// piece of the text area as the user would.

#include "TestSupport.h"

#include <QFile>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextCursor>

// The bytes of a file under tests/fixtures/importer.
inline QByteArray importFixture(const QString &name)
{
    QFile file(fixturePath(QStringLiteral("importer/") + name));
    if (!file.open(QIODevice::ReadOnly))
        qWarning("cannot open fixture %s", qPrintable(name));
    return file.readAll();
}

// Selects the first occurrence of `piece` in the text area.
inline bool selectPiece(QPlainTextEdit *text, const QString &piece)
{
    const int at = int(text->toPlainText().indexOf(piece));
    if (at < 0)
        return false;
    QTextCursor cursor = text->textCursor();
    cursor.setPosition(at);
    cursor.setPosition(at + int(piece.size()), QTextCursor::KeepAnchor);
    text->setTextCursor(cursor);
    return true;
}
