#include "menuClass.h"

#include "SupportFile.h"

namespace {
// The menus file's tags. The reader matches them as fixed prefixes and cuts fixed
// lengths, so a name or title holding "</string>" or "<" comes back as written.
const QString kMenuStart = QStringLiteral("<key>menu</key>");
const QString kNameStart = QStringLiteral("<key>menu</key><string>");
const QString kStringStart = QStringLiteral("<string>");
const QString kStringEnd = QStringLiteral("</string>");
const QString kMenuEnd = QStringLiteral("<key>end menu</key>");

bool startsWithTag(const QString &line, const QString &tag)
{
    return line.startsWith(tag, Qt::CaseInsensitive);
}

// What stands between a start tag and the closing tag; empty for a line too short to
// hold both.
QString between(const QString &line, const QString &startTag)
{
    const qsizetype cut = startTag.size() + kStringEnd.size();
    return line.size() >= cut ? line.mid(startTag.size(), line.size() - cut) : QString();
}
} // namespace

void menuClass::updateRecipeList(const QStringList &titles)
{
    for (int slot = 0; slot < kSlots; ++slot)
        itsRecipeList[size_t(slot)] = slot < titles.size() ? SupportFile::singleLine(titles.at(slot)) : QString();
}

void menuClass::setName(const QString &name)
{
    itsName = SupportFile::singleLine(name);
}

void menuClass::remove(const QString &title)
{
    for (QString &slot : itsRecipeList) {
        if (!slot.isEmpty() && slot.compare(title, Qt::CaseInsensitive) == 0) {
            slot.clear();
            return;
        }
    }
}

bool menuClass::add(const QString &title)
{
    const QString line = SupportFile::singleLine(title);
    if (line.isEmpty())
        return true;
    for (QString &slot : itsRecipeList) {
        if (slot.isEmpty()) {
            slot = line;
            return true;
        }
    }
    return false;
}

void menuClass::load(const QStringList &lines, qsizetype &next)
{
    if (next >= lines.size())
        return;
    const QString start = lines.at(next++);
    if (!startsWithTag(start, kMenuStart))
        return;
    itsName = between(start, kNameStart);

    int slot = 0;
    while (next < lines.size()) {
        const QString line = lines.at(next++);
        if (line.compare(kMenuEnd, Qt::CaseInsensitive) == 0)
            break;
        if (!startsWithTag(line, kStringStart))
            continue;
        // An empty title still uses its slot up, as the file has always been read.
        if (slot < kSlots)
            itsRecipeList[size_t(slot)] = between(line, kStringStart);
        ++slot;
    }
}

void menuClass::save(QStringList &lines) const
{
    lines << kNameStart + SupportFile::singleLine(itsName) + kStringEnd;
    // A title is cleaned before it is known to be empty: one of control characters only
    // would be written as an empty title, which takes a slot when read and is then left
    // out, so the file would change from one save to the next.
    for (const QString &title : itsRecipeList)
        if (const QString line = SupportFile::singleLine(title); !line.isEmpty())
            lines << kStringStart + line + kStringEnd;
    lines << kMenuEnd;
}

QString menuClass::getRecipe(qint64 index) const
{
    return index >= 0 && index < kSlots ? itsRecipeList[size_t(index)] : QString();
}

QStringList menuClass::titles() const
{
    QStringList used;
    for (const QString &title : itsRecipeList)
        if (!title.isEmpty())
            used << title;
    return used;
}

bool menuClass::isFull() const
{
    for (const QString &title : itsRecipeList)
        if (title.isEmpty())
            return false;
    return true;
}
