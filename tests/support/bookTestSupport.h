#pragma once

// Shared set-up of the book tests: fresh dictionaries, course list and book in the
// globals, a temporary preferences folder, and small builders of book text.

#include "FreshGlobals.h"
#include "TestSupport.h"

#include "book/AppBook.h"
#include "book/recipeList.h"
#include "model/courseClass.h"
#include "model/globals.h"
#include "model/ingredientClass.h"
#include "model/ingredientList.h"
#include "model/measurementClass.h"
#include "model/prepClass.h"
#include "model/recipeClass.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QStringList>
#include <QTest>
#include <QTextStream>

#include <memory>

// A program state as after start-up with empty dictionaries and an empty book.
struct freshProgramState
{
    TempSupportFolders folders;

    freshProgramState()
    {
        freshProgramGlobals();
        resetWindowBounds();
        AppBook::openInProgress = false;
        AppBook::nextFile2Open.clear();
    }
    ~freshProgramState()
    {
        globals::resetToStartValues();
        AppBook::openInProgress = false;
        AppBook::nextFile2Open.clear();
    }
};

namespace booktext {

inline QString header(const QString &version)
{
    return AppBook::kProlog + u'\n' + AppBook::kDoctype + u'\n'
        + QStringLiteral("<plist version=\"1.0\">\n<key>Filetype</key>\n") + AppBook::kRecipeBookType
        + QStringLiteral("\n<key>Fileversion</key>\n<string>") + version + QStringLiteral("</string>\n\n");
}

inline QString frame14()
{
    return header(QStringLiteral("1.4"))
        + QStringLiteral("<key>courses</key>\n\n<key>end courses</key>\n\n"
                         "<key>window positions</key>\n"
                         "<key>main</key><string>0,0,0,0,0</string>\n"
                         "<key>index</key><string>0,0,0,0</string>\n"
                         "<key>menu</key><string>0,0,0,0</string>\n"
                         "<key>search results</key><string>0,0,0,0</string>\n"
                         "<key>end positions</key>\n\n");
}

inline QString pair(const QString &key, const QString &value, bool spaced = false)
{
    return QStringLiteral("  <key>") + key + (spaced ? QStringLiteral("</key> <string>") : QStringLiteral("</key><string>"))
        + value + QStringLiteral("</string>\n");
}

inline QString normalEntry(const QString &name, const QString &qty = QStringLiteral("1"))
{
    return pair(QStringLiteral("ingredient type"), QStringLiteral("normal")) + pair(QStringLiteral("qty"), qty)
        + pair(QStringLiteral("singular measure"), QString()) + pair(QStringLiteral("plural measure"), QString())
        + pair(QStringLiteral("ingredient name"), name) + pair(QStringLiteral("prep"), QString());
}

struct block14
{
    QString title = QStringLiteral("Plain Bread");
    QString count; // "num ingredients"; empty: the number of entries
    QStringList entries;
    QString mainIngredient = QStringLiteral("0");
    QString notes;
    QString rating = QStringLiteral("0");

    QString text() const
    {
        QString t = QStringLiteral("<recipe>\n") + pair(QStringLiteral("recipe title"), title, true);
        for (int i = 0; i < 3; ++i)
            t += pair(QStringLiteral("course"), QString(), true);
        for (const char *key : {"cook time", "prep time", "serves", "source"})
            t += pair(QLatin1String(key), QString(), true);
        t += pair(QStringLiteral("num ingredients"), count.isEmpty() ? QString::number(entries.size()) : count, true);
        t += QStringLiteral("  <key>ingredients</key>\n") + entries.join(QString());
        t += pair(QStringLiteral("main ingredient"), mainIngredient) + pair(QStringLiteral("notes"), notes)
            + pair(QStringLiteral("instructions"), QString()) + pair(QStringLiteral("daily calories"), QStringLiteral("0"));
        for (const char *key : {"serving size", "calories", "calories from fat", "total fat", "saturated fat",
                                "cholesterol", "sodium", "total carbs", "dietary fiber", "sugars", "protein",
                                "vitamin a", "vitamin c", "calcium", "iron", "other nutrients"})
            t += pair(QLatin1String(key), QString());
        t += pair(QStringLiteral("rating"), rating) + QStringLiteral("</recipe>\n\n");
        return t;
    }
};

} // namespace booktext

// What the lines of a recipe read from any file may never be: more than its room, or
// rows outside the dictionaries. Empty when they are sane.
inline QString insaneLines(const recipeClass &r)
{
    const qint64 n = r.getNumIngredients();
    if (n < 0 || n > recipeClass::kMaxIngredients)
        return QStringLiteral("%1 ingredient lines in '%2'").arg(n).arg(r.getTitle());
    for (qint64 k = 0; k < n; ++k) {
        const auto line = r.getIngredient(k);
        if (!line)
            continue;
        if (line->getName() < -2 || line->getName() >= globals::theIngredients->ingredientCount())
            return QStringLiteral("ingredient row %1").arg(line->getName());
        if (line->getMeasure() < -1 || line->getMeasure() >= globals::theMeasurements->measurementCount())
            return QStringLiteral("unit row %1").arg(line->getMeasure());
        if (line->getPrep() < -1 || line->getPrep() >= globals::thePreparations->preparationCount())
            return QStringLiteral("preparation row %1").arg(line->getPrep());
    }
    return QString();
}

// Writes text to a file in the scratch folder and answers its path.
inline QString writeScratch(const TempSupportFolders &folders, const QString &name, const QString &text)
{
    const QString path = folders.scratchFile(name);
    QFile file(path);
    if (file.open(QIODevice::WriteOnly))
        file.write(text.toUtf8());
    return path;
}

inline QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Writes the bytes as the whole of the file at path, for a test that sets a file up.
inline void writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    QCOMPARE(file.write(bytes), bytes.size());
}

inline std::shared_ptr<recipeClass> recipeTitled(const QString &title)
{
    auto recipe = std::make_shared<recipeClass>();
    recipe->itsTitle = title;
    return recipe;
}

// A device whose reads fail once a number of bytes has been handed out. A failed read
// of a plain QIODevice leaves no trace QTextStream can see, so the device reports it
// on the stream as a file device would report it on itself.
class failingDevice : public QIODevice
{
public:
    failingDevice(const QByteArray &data, qint64 failAt)
        : m_data(data)
        , m_failAt(failAt)
    {
        open(QIODevice::ReadOnly);
    }
    void setStream(QTextStream *stream) { m_stream = stream; }
    bool isSequential() const override { return true; }
    qint64 bytesAvailable() const override { return QIODevice::bytesAvailable() + 1; }

protected:
    qint64 readData(char *data, qint64 maxSize) override
    {
        if (m_pos >= m_failAt) {
            setErrorString(QStringLiteral("simulated read failure"));
            if (m_stream)
                m_stream->setStatus(QTextStream::ReadCorruptData);
            return -1;
        }
        const qint64 n = std::min(maxSize, std::min<qint64>(m_failAt, m_data.size()) - m_pos);
        memcpy(data, m_data.constData() + m_pos, size_t(n));
        m_pos += n;
        return n;
    }
    qint64 writeData(const char *, qint64) override { return -1; }

private:
    QByteArray m_data;
    qint64 m_failAt;
    qint64 m_pos = 0;
    QTextStream *m_stream = nullptr;
};
