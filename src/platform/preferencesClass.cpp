#include "preferencesClass.h"

#include "AppServices.h"
#include "PageSetupString.h"
#include "PromptService.h"
#include "file/SupportPaths.h"
#include "model/AppCore.h"
#include "model/ControlCharacters.h"
#include "model/SupportFile.h"
#include "model/courseClass.h"
#include "model/globals.h"

#include <QDir>
#include <QFile>
#include <QLocale>

#include <algorithm>
#include <utility>
#include <cerrno>

using namespace globals;

namespace {

const QString kVersion10 = QStringLiteral("Cardovelle Preference version 1.0");
const QString kVersion11 = QStringLiteral("Cardovelle Preference version 1.1");
const QString kShortcutsTrue = QStringLiteral("<key>shortcuts</key><string>true</string>");
const QString kShortcutsFalse = QStringLiteral("<key>shortcuts</key><string>false</string>");
const QString kExtras = QStringLiteral("<key>shoppinglist extras</key>");
const QString kExtrasEnd = QStringLiteral("<key>end shoppinglist extras</key>");
const QString kCourses = QStringLiteral("<key>courses</key>");
const QString kCoursesEnd = QStringLiteral("<key>end courses</key>");
const QString kScreenSize = QStringLiteral("<key>screen size</key><string>");
const QString kPrintSize = QStringLiteral("<key>print size</key><string>");
const QString kSourceTrue = QStringLiteral("<key>source</key><string>true</string>");
const QString kSourceFalse = QStringLiteral("<key>source</key><string>false</string>");
const QString kUserGuide = QStringLiteral("<key>user guide</key><string>");
const QString kRecipeBook = QStringLiteral("<key>recipe book</key><string>");
const QString kLastChecked = QStringLiteral("<key>last checked version</key><string>");
const QString kNextCheck = QStringLiteral("<key>next check time</key><string>");
const QString kPictureTrue = QStringLiteral("<key>windowpicture</key><string>true</string>");
const QString kPictureFalse = QStringLiteral("<key>windowpicture</key><string>false</string>");
const QString kStringEnd = QStringLiteral("</string>");

bool same(const QString &a, const QString &b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool startsWithKey(const QString &line, const QString &key)
{
    return line.left(key.size()).compare(key, Qt::CaseInsensitive) == 0;
}

// The text after the first `cut` characters without the closing "</string>"; the
// closing characters themselves are not checked.
QString valueAfter(const QString &line, qsizetype cut)
{
    const qsizetype length = line.size() - cut - kStringEnd.size();
    return length > 0 ? line.mid(cut, length) : QString();
}

// Sizes are stored as text: the number the text begins with, truncated toward zero.
qint64 sizeIn(const QString &text)
{
    return AppCore::toInteger(AppCore::leadingNumber(text));
}

// The lines of the file, as the support files' reader splits them (old files may end
// their lines in CR, LF or CR LF).
class LineCursor
{
public:
    explicit LineCursor(QStringList lines)
        : m_lines(std::move(lines))
    {
    }
    bool atEnd() const { return m_next >= m_lines.size(); }
    // A line beyond the end reads as an empty one.
    QString next() { return atEnd() ? QString() : m_lines.at(m_next++); }

private:
    QStringList m_lines;
    qsizetype m_next = 0;
};

} // namespace

preferencesClass::preferencesClass() = default;

QString preferencesClass::defaultBookPath()
{
    return QDir(SupportPaths::documentsFolder()).filePath(QStringLiteral("My Recipes") + itsFileExtension);
}

void preferencesClass::setDefaults()
{
    screenPtSize = 12;
    printerPtSize = 12;
    showSource = true;
    thePageSetup.clear();
    RecipeBookFilename = defaultBookPath();
    showShortcutsOnStart = false;
    userGuidePath.clear();
    shoppingListNumExtras = 0;
    useWindowColor = true;
    lastCheckedVersion = AppServices::ShortVersion;
    nextVersionCheckTime = checkDateText(QDate::currentDate());
    itsChanged = false;
}

void preferencesClass::load(const QString &baseName)
{
    setDefaults();

    m_fileProtected = false;
    m_readProblem.clear();

    // Read through the one door, as every support file is: a file another program is
    // saving in place, or left half written, is never taken for the preferences. One
    // that exists but cannot be read (no file but a device, a pipe or a folder, one left
    // half written, one another program is still saving) is the user's only copy of
    // them: it is kept as it is and never saved over, and the program runs on the
    // defaults, saying so once.
    const QString path = SupportPaths::supportFile(baseName);
    QStringList lines;
    QString reason;
    switch (SupportFile::readLines(path, &lines, &reason)) {
    case SupportFile::ReadResult::Missing:
        return;
    case SupportFile::ReadResult::Unreadable:
        m_fileProtected = true;
        m_readProblem = unreadableMessage(path, reason);
        return;
    case SupportFile::ReadResult::Read:
        break;
    }
    LineCursor in(std::move(lines));

    const QString first = in.next();
    if (AppCore::isDecimalNumber(first)) {
        // The oldest form: four bare lines and nothing else. The record stays unchanged,
        // so the file keeps its form until something else changes.
        screenPtSize = sizeIn(first);
        printerPtSize = sizeIn(in.next());
        showSource = in.next() == QLatin1String("1");
        RecipeBookFilename = in.next();
        thePageSetup.clear();
        return;
    }
    const bool version11 = same(first, kVersion11);
    if (!version11 && !same(first, kVersion10))
        return;

    QString line = in.next();
    if (same(line, kShortcutsTrue)) {
        showShortcutsOnStart = true;
    } else if (same(line, kShortcutsFalse)) {
        showShortcutsOnStart = false;
    } else {
        itsChanged = true;
        return;
    }

    line = in.next();
    if (same(line, kExtras)) {
        qint64 count = 0;
        // Items past the room are dropped; the block is still read to its end line so
        // the courses that follow stay in step.
        while (!in.atEnd()) {
            line = in.next();
            if (same(line, kExtrasEnd))
                break;
            if (count < maxExtras)
                shoppingListExtras[count++] = line;
        }
        shoppingListNumExtras = count;
    }

    line = in.next();
    if (same(line, kCourses)) {
        while (!in.atEnd()) {
            line = in.next();
            if (same(line, kCoursesEnd))
                break;
            if (theCourses)
                theCourses->add(line);
        }
    }

    screenPtSize = sizeIn(valueAfter(in.next(), kScreenSize.size()));
    printerPtSize = sizeIn(valueAfter(in.next(), kPrintSize.size()));

    line = in.next();
    if (same(line, kSourceTrue))
        showSource = true;
    else if (same(line, kSourceFalse))
        showSource = false;
    else
        return;

    line = in.next();
    if (startsWithKey(line, kUserGuide)) {
        userGuidePath = valueAfter(line, kUserGuide.size());
    } else {
        userGuidePath.clear();
        itsChanged = true;
    }

    line = in.next();
    if (startsWithKey(line, kRecipeBook)) {
        RecipeBookFilename = valueAfter(line, kRecipeBook.size());
    } else {
        RecipeBookFilename = defaultBookPath();
        itsChanged = true;
    }

    if (version11) {
        line = in.next();
        if (startsWithKey(line, kLastChecked))
            lastCheckedVersion = valueAfter(line, kLastChecked.size());
        line = in.next();
        if (startsWithKey(line, kNextCheck))
            nextVersionCheckTime = valueAfter(line, kNextCheck.size());
    }

    thePageSetup.clear();

    // Any line but the false one leaves the backdrops on.
    useWindowColor = !same(in.next(), kPictureFalse);

    // The page setup the user chose, kept only when it reads as one.
    line = in.next();
    if (PageSetupString::parse(line).has_value())
        thePageSetup = line;
}

bool preferencesClass::save(const QString &baseName)
{
    if (!itsChanged)
        return true;
    m_lastSaveError.clear();
    m_lastSaveTooLarge = false;
    // The file that could not be read at start is kept: the user heard of it then.
    if (m_fileProtected) {
        m_lastSaveError = SupportFile::notSavedOverMessage(SupportPaths::supportFile(baseName));
        return false;
    }

    // One value per line: no value may bring a line break of its own.
    const auto keyed = [](const QString &key, const QString &value) {
        return key + withoutControlCharacters(value) + kStringEnd;
    };
    QStringList lines;
    lines << kVersion11;
    lines << (showShortcutsOnStart ? kShortcutsTrue : kShortcutsFalse);
    lines << kExtras;
    const qint64 extras = std::clamp<qint64>(shoppingListNumExtras, 0, maxExtras);
    // An item that reads as the end line once its control characters are gone
    // would end the extras early and push every later line out of place.
    for (qint64 i = 0; i < extras; ++i)
        lines << SupportFile::blockLine(withoutControlCharacters(shoppingListExtras[i]), kExtrasEnd);
    lines << kExtrasEnd;
    lines << kCourses;
    if (theCourses)
        theCourses->write(lines);
    lines << kCoursesEnd;
    lines << keyed(kScreenSize, QString::number(screenPtSize));
    lines << keyed(kPrintSize, QString::number(printerPtSize));
    lines << (showSource ? kSourceTrue : kSourceFalse);
    lines << keyed(kUserGuide, userGuidePath);
    lines << keyed(kRecipeBook, RecipeBookFilename);
    lines << keyed(kLastChecked, lastCheckedVersion);
    lines << keyed(kNextCheck, nextVersionCheckTime);
    lines << (useWindowColor ? kPictureTrue : kPictureFalse);
    lines << withoutControlCharacters(thePageSetup);

    // Written as every support file is, so never larger than the next start reads: a
    // file read with bytes that are no UTF-8 comes back three times as large, and one
    // refused at the next start would cost the book last opened and the courses.
    QString reason;
    const SupportFile::WriteResult written =
        SupportFile::writeLines(SupportPaths::supportFile(baseName), lines, &reason);
    if (written != SupportFile::WriteResult::Written) {
        m_lastSaveTooLarge = written == SupportFile::WriteResult::TooLarge;
        m_lastSaveError = reason;
        PromptService::instance()->inform(
            nullptr,
            QStringLiteral("Sorry, Cardovelle could not save its preferences (%1).").arg(m_lastSaveError),
            m_lastSaveTooLarge
                ? QStringLiteral("The preferences file saved before is kept as it is, and the next start reads it; "
                                 "the settings changed since cannot be saved.")
                : QStringLiteral("Your settings are kept and will be saved again at the next save."),
            PromptMessage::Icon::Stop);
        return false;
    }
    itsChanged = false;
    return true;
}

void preferencesClass::changed() { itsChanged = true; }

QString preferencesClass::unreadableMessage(const QString &path, const QString &reason)
{
    return SupportFile::couldNotBeReadText(path, reason)
        + QStringLiteral(" It is kept as it is and will not be saved over; Cardovelle runs on its default settings "
                         "for now, without the recipe book last opened, its course list and its extra shopping "
                         "items.");
}

bool preferencesClass::acceptPath(const QString &path)
{
    if (!holdsControlCharacter(path))
        return true;
    QString shown = path;
    for (QChar &c : shown)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char('?');
    PromptService::instance()->inform(
        nullptr,
        QStringLiteral("Sorry, Cardovelle cannot remember the path \"%1\" because it holds a line "
                       "break or another control character.").arg(ControlCharacters::nameInSentence(shown)),
        QStringLiteral("Rename the file or its folder and try again."), PromptMessage::Icon::Stop);
    return false;
}

bool preferencesClass::setFileName(const QString &path)
{
    if (!acceptPath(path))
        return false;
    RecipeBookFilename = path;
    itsChanged = true;
    return true;
}

bool preferencesClass::setUserGuidePath(const QString &path)
{
    if (!acceptPath(path))
        return false;
    userGuidePath = path;
    itsChanged = true;
    return true;
}

QString preferencesClass::getUserGuidePath() const { return userGuidePath; }

void preferencesClass::setSourceDisplay(bool value)
{
    showSource = value;
    itsChanged = true;
}

void preferencesClass::setStartup(bool value)
{
    showShortcutsOnStart = value;
    itsChanged = true;
}

void preferencesClass::setColorWindows(bool value)
{
    useWindowColor = value;
    itsChanged = true;
}

void preferencesClass::setNextVersionCheckTime(const QString &value)
{
    nextVersionCheckTime = value;
    itsChanged = true;
}

void preferencesClass::setLastCheckedVersion(const QString &value)
{
    lastCheckedVersion = value;
    itsChanged = true;
}

bool preferencesClass::isVersionCheckDue(const QDate &today) const
{
    if (nextVersionCheckTime.trimmed() == QLatin1String("0"))
        return false;
    const QDate day = parseCheckDate(nextVersionCheckTime);
    return day.isValid() && today >= day;
}

QString preferencesClass::checkDateText(const QDate &day)
{
    return day.toString(Qt::ISODate);
}

QDate preferencesClass::parseCheckDate(const QString &text)
{
    const QString t = text.trimmed();
    if (t.isEmpty() || t == QLatin1String("0"))
        return {};
    QDate day = QDate::fromString(t, Qt::ISODate);
    if (day.isValid())
        return day;

    // The short date forms: the user's own, and the US one in which older files were
    // written. A two-digit year is this century's (Qt would read it as 19xx).
    const QLocale locales[] = {QLocale::system(), QLocale(QLocale::English, QLocale::UnitedStates)};
    for (const QLocale &locale : locales) {
        const QString format = locale.dateFormat(QLocale::ShortFormat);
        if (!format.contains(QLatin1String("yyyy")) && format.contains(QLatin1String("yy"))) {
            QString fourDigits = format;
            fourDigits.replace(QLatin1String("yy"), QLatin1String("yyyy"));
            day = locale.toDate(t, fourDigits);
            if (day.isValid())
                return day;
            day = locale.toDate(t, format);
            if (day.isValid())
                return day.year() < 2000 ? day.addYears(100) : day;
        } else {
            day = locale.toDate(t, format);
            if (day.isValid())
                return day;
        }
    }
    return {};
}

bool preferencesClass::holdsControlCharacter(const QString &text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

QString preferencesClass::withoutControlCharacters(const QString &text)
{
    if (!holdsControlCharacter(text))
        return text;
    QString clean;
    clean.reserve(text.size());
    for (const QChar c : text)
        if (c.category() != QChar::Other_Control)
            clean.append(c);
    return clean;
}
