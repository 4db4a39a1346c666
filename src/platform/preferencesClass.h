#pragma once

#include "model/ShoppingListExtras.h"

#include <QDate>
#include <QString>

// The user's preferences, held in thePreferences from start-up to the end. Other code
// reads the fields directly and changes them through the setters, which mark the record
// changed; the file "Cardovelle Preferences.cvbook" is written only when it is.
//
// Besides its own fields the file carries the shopping-list extras, the course names and
// the page-setup line, which live in the globals.
class preferencesClass
{
public:
    preferencesClass();

    qint64 printerPtSize = 12;
    qint64 screenPtSize = 12;
    bool itsChanged = false;
    QString RecipeBookFilename;
    bool showSource = true;
    bool showShortcutsOnStart = false;
    QString userGuidePath;
    bool useWindowColor = true;
    QString nextVersionCheckTime;
    QString lastCheckedVersion;

    // Sets every default, then reads baseName + ".cvbook" from the preferences folder
    // when it exists. Course names read are added to theCourses.
    void load(const QString &baseName);
    // Writes the file when the record is marked changed. A failed write keeps the old
    // file and the changed flag, tells the user, and returns false.
    bool save(const QString &baseName);
    void changed();

    // Paths go into the file as one line each: a path holding a line break or another
    // control character is refused (the user is told) and false returned.
    bool setFileName(const QString &path);
    bool setUserGuidePath(const QString &path);
    QString getUserGuidePath() const;

    void setSourceDisplay(bool value);
    void setStartup(bool value);
    void setColorWindows(bool value);
    void setNextVersionCheckTime(const QString &value);
    void setLastCheckedVersion(const QString &value);

    // A preferences file that exists but could not be read at load: it is kept as it
    // is, and save never writes over it (it answers false, with notSavedOverMessage).
    bool isFileProtected() const { return m_fileProtected; }
    // What the user is told of it, once, at start ("" when it was read or missing).
    QString readProblem() const { return m_readProblem; }
    static QString unreadableMessage(const QString &path, const QString &reason);

    // Why the last save failed ("" after a good one).
    QString lastSaveError() const { return m_lastSaveError; }
    // Whether it failed because the file would be larger than its reader takes: no later
    // try can succeed while the settings are what they are.
    bool lastSaveTooLarge() const { return m_lastSaveTooLarge; }

    // The day of the next version check. "0" turns the check off; a text that is no date
    // means no check.
    bool isVersionCheckDue(const QDate &today) const;
    // The text stored for a check day: four-digit year, so it reads back as the same day.
    static QString checkDateText(const QDate &day);
    // Reads what checkDateText writes, and the short date forms with two- or four-digit
    // years that earlier preferences files hold. An invalid date for "0" or anything else.
    static QDate parseCheckDate(const QString &text);

    static QString defaultBookPath();
    static bool holdsControlCharacter(const QString &text);
    static QString withoutControlCharacters(const QString &text);

    // Room of the shopping-list extras.
    static constexpr qint64 maxExtras = ShoppingListExtras::maxItems;

private:
    void setDefaults();
    bool acceptPath(const QString &path);

    QString m_lastSaveError;
    bool m_lastSaveTooLarge = false;
    bool m_fileProtected = false;
    QString m_readProblem;
};
