#pragma once

#include <QProcessEnvironment>
#include <QString>

class QCoreApplication;
class QTranslator;

// The language of the member's desktop and Qt's own texts in it. A first start has no saved
// choice, and no installer wrote one here, so the desktop's locale decides.
class DesktopLanguage
{
public:
    // "ko" when the desktop's messages are Korean, else "en". The variables are read in the
    // order the C library gives them weight: LC_ALL, then LC_MESSAGES, then LANG.
    static QString code(const QProcessEnvironment& environment = QProcessEnvironment::systemEnvironment());

    // Loads Qt's own texts (file dialogs, standard buttons) for `language` into `translator`
    // from Qt's translation folder; English needs none and loads nothing.
    static bool loadQtTexts(QTranslator& translator, const QString& language);

    // The locale whose formats (times, dates, numbers) go with `language`, made the default of
    // the process so every QLocale() the windows make follows the member's choice.
    static void applyFormats(const QString& language);
};
