/*
 * Builds the sentences that explain why a half-written file is refused. The text starts from the
 * kind of repair still possible, names the user whose save was stopped, and for two of the three
 * kinds goes on to the whole backups that remain. Names and the path of the copy pass through
 * ControlCharacters before they are quoted, while backup paths are only given native separators.
 */
#include "HalfWrittenText.h"

#include "ControlCharacters.h"
#include "file/FileCalls.h"

#include <QDir>
#include <QFileInfo>

#include <unistd.h>

namespace {

QString quoted(const QString &text) { return QLatin1Char('"') + text + QLatin1Char('"'); }

// The whole versions, named as a sentence lists them, and how to open one.
QString wholeVersionsText(const QStringList &versions, const QString &howToOpen)
{
    // The list must not be empty, since last() is taken below; reason() calls this only when there
    // are versions. Three of them read as "a", "b" and "c".
    QStringList names;
    for (const QString &version : versions)
        names << quoted(QDir::toNativeSeparators(version));
    QString listed;
    if (names.size() == 1)
        listed = names.first();
    else
        listed = names.mid(0, names.size() - 1).join(QStringLiteral(", ")) + QStringLiteral(" and ") + names.last();
    // Begins with a space because it is appended to a finished sentence.
    QString text = names.size() == 1 ? QStringLiteral(" A whole version of it remains: its backup %1.").arg(listed)
                                     : QStringLiteral(" Whole versions of it remain: its backups %1.").arg(listed);
    if (!howToOpen.isEmpty())
        text += QLatin1Char(' ') + howToOpen;
    return text;
}

} // namespace

QString HalfWrittenText::writer(const SafeReadFile::HalfWritten &half)
{
    // The fallback is tested after cleaning, so a name that cleans to nothing also gives way to
    // the system's name.
    QString name = ControlCharacters::inSentence(half.name);
    if (name.isEmpty())
        name = ControlCharacters::inSentence(half.systemName);
    if (!name.isEmpty())
        return QStringLiteral("the user %1").arg(quoted(name));
    if (half.uid >= 0)
        return QStringLiteral("the user with the number %1").arg(half.uid);
    return QStringLiteral("a user it does not name");
}

QString HalfWrittenText::reason(const SafeReadFile::HalfWritten &half, const QStringList &wholeVersions,
                                const QString &howToOpen)
{
    const QString who = writer(half);
    // The sign is tested before the cast: a negative number means no user is known, and cast to
    // the unsigned uid_t it would become a large valid-looking one.
    const bool mine = half.uid >= 0 && uid_t(half.uid) == ::geteuid();
    QString text;
    switch (half.repair) {
    // Returns at once, so backups are not mentioned where the copy beside the file can restore it.
    // The three texts go in through one arg() call, so a "%2" inside a user name stays as it is
    // instead of being replaced by the path.
    case SafeReadFile::HalfWritten::Repair::AnyWriter:
        // The copy beside it puts it back as soon as a user who may write it reads it.
        return QStringLiteral("It is half written: a save of it by %1 was stopped before it ended, and it is not "
                              "read. Its previous version is kept whole beside it, at %2; it is put back as soon "
                              "as a user who may write it (its owner %3, for one) opens it in Cardovelle.")
            .arg(who, quoted(ControlCharacters::nameInSentence(QDir::toNativeSeparators(half.copy))),
                 quoted(ControlCharacters::inSentence(FileCalls::userName(half.owner))));
    case SafeReadFile::HalfWritten::Repair::WritersCopy:
        if (mine)
            text = QStringLiteral("It is half written: a save of it by Cardovelle was stopped before it ended, and "
                                  "it could not be put back yet. The next start of Cardovelle tries again, from the "
                                  "copy of its previous version kept among its safe copies.");
        else
            // Only that user's program can know whether it still keeps the copy, and
            // only for the very file its save wrote: the user is told how to find out.
            text = QStringLiteral("It is half written: a save of it by %1 was stopped before it ended, and it is not "
                                  "read. No copy of its previous version lies beside it. If Cardovelle of that user "
                                  "still keeps the copy that the save made, and this is the very file that save "
                                  "wrote (not a copy of it made since), that user's next start of Cardovelle puts it "
                                  "back. To find out, ask that user to start Cardovelle and then open it again: if it "
                                  "is still refused then, it is damaged.")
                       .arg(who);
        break;
    case SafeReadFile::HalfWritten::Repair::None:
        text = QStringLiteral("It is damaged: a save of it by %1 was stopped before it ended, and no whole copy of its "
                              "previous version is left that could put it back.")
                   .arg(who);
        break;
    }
    // Reached for WritersCopy and None. An empty list is mentioned only when howToOpen is given,
    // which is how a caller shows that it keeps backups at all; with both empty, nothing is added.
    if (!wholeVersions.isEmpty())
        text += wholeVersionsText(wholeVersions, howToOpen);
    else if (!howToOpen.isEmpty())
        text += QStringLiteral(" No whole backup of it is left beside it.");
    return text;
}
