#pragma once

// The ingredient dictionaries the benchmarks read: files as large as a support file may
// be (64 MB), of lines of one shape.

#include "file/SafeReadFile.h"

#include <QByteArray>
#include <QFile>
#include <QString>

namespace BenchDictionary {

inline const QString kBase = QStringLiteral("Cardovelle Ingredients");

// A dictionary file of lines made by `line`, as large as a support file may be.
inline bool writeDictionary(const QString &path, QByteArray (*line)(int))
{
    QByteArray bytes;
    for (int i = 0;; ++i) {
        const QByteArray next = line(i);
        if (bytes.size() + next.size() > SafeReadFile::kLargestSupportFile)
            break;
        bytes += next;
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// Nine letters, all different: no name is read twice.
inline QByteArray shortestEntry(int i)
{
    QByteArray word(9, 'a');
    quint64 v = (quint64(i) * 1000000007u + 12345u) % 5429503678976ull; // 26^9
    for (char &c : word) {
        c = char('a' + v % 26);
        v /= 26;
    }
    return word + '\n';
}

inline QByteArray shortEntry(int i)
{
    return QByteArray("ingredient number ") + QByteArray::number(i).rightJustified(7, '0') + '\n';
}

inline QByteArray longEntry(int i)
{
    const QByteArray number = QByteArray::number(i).rightJustified(6, '0');
    return "Ingredient " + number + " with a long name\talt" + number + " a, alt b, alt c\t"
        + QByteArray("Notes on keeping and buying it. ").repeated(6) + '\n';
}

} // namespace BenchDictionary
