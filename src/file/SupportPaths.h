#pragma once

#include <QString>

// Where the support files live. The preferences folder is Qt's application config
// location unless a test (or the benchmark) points it at a folder of its own.
class SupportPaths
{
public:
    static QString preferencesFolder();
    static void setPreferencesFolder(const QString &folder); // empty: back to the default

    // Base name + the book extension inside the preferences folder,
    // e.g. supportFile("Cardovelle Ingredients").
    static QString supportFile(const QString &baseName);

    // The "Cardovelle Support Files" folder shipped beside the program (or in the
    // installed data folder); tests may point it elsewhere.
    static QString programSupportFolder();
    static void setProgramSupportFolder(const QString &folder);

    static QString documentsFolder();
    static void setDocumentsFolder(const QString &folder);
    // Where the file dialogs start: the documents folder, or the home folder while
    // there is none (a new account may not have one yet, and a dialog started in a
    // folder that does not exist finds nothing to open).
    static QString fileDialogFolder();
    // Where the dialog that makes a new recipe book starts: the documents folder, made
    // when a new account has none yet (the first start offers "My Recipes.cvbook"
    // there, where it looked for the book); the home folder when it cannot be made.
    static QString newBookFolder();

    // The program's own data folder (~/.local/share/Cardovelle): what it keeps for the
    // user beside the support files, such as the safe copies of files it had to write
    // over in place and the messages for the next start. Tests point it elsewhere.
    static QString dataFolder();
    static void setDataFolder(const QString &folder); // empty: back to the default
    // "Safe copies" in the data folder (not made by asking for it).
    static QString safeCopiesFolder();
};
