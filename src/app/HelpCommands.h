#pragma once

#include <QString>

class MenuHandlerTable;

// The Help menu's user guide and the about box.
class HelpCommands
{
public:
    static inline const QString userGuideName = QStringLiteral("Cardovelle User Guide.pdf");
    // The same guide as a web page, shipped beside it.
    static inline const QString userGuideHtmlName = QStringLiteral("Cardovelle User Guide.html");

    // Binds HelpCardovelleHelp and AppleAboutCardovelle.
    static void bindMenuHandlers(MenuHandlerTable &table);

    // Opens the user guide with the desktop's PDF viewer: the one the preferences
    // remember, else the one beside the program, else one the user picks. Only an
    // existing regular ".pdf" file is ever handed to the desktop; its path is
    // remembered once the desktop has opened it. When no program shows it the user is
    // told where it is, and where its web-page copy is. Always handled.
    static bool _HelpCardovelleHelp_Action();
    // Shows the about window over the main window. Always handled.
    static bool _AppleAboutCardovelle_Action();

    // Whether the path names an existing regular file whose name ends in ".pdf".
    static bool isUserGuideFile(const QString &path);
    static QString userGuideMissingText();
    // The message when the desktop could not show the guide at that path.
    static QString guideNotShownText();
    static QString guideNotShownExplanation(const QString &pdfPath);
    // The web-page copy of a guide: the ".html" file of the same name beside it, else
    // the one shipped beside the program; empty when there is none.
    static QString htmlGuideBeside(const QString &pdfPath);

    // "development", "alpha", "beta" for the stage codes 0 to 2, else empty.
    static QString stageWord(qint64 stageCode);
    // Five lines: the name, the stage, the platform with the long version, an empty
    // line and the slogan.
    static QString aboutText(qint64 stageCode);
    static QString aboutText();
};
