#pragma once

#include <QCoreApplication>
#include <QString>

#include <memory>

class QTranslator;
struct StartupValues;

namespace conf {
class ConfigStore;
}

// The language and the settings of a run: the messenger switch and the language the
// registry may hold, the settings file, the network-location question of a first start, and
// the client's and Qt's translations. Its texts are the application's. GUI thread.
class LanguageSettings
{
    Q_DECLARE_TR_FUNCTIONS(Application)

public:
    // The translators are children of owner; the start-up values must outlive this.
    LanguageSettings(QObject* owner, StartupValues& startup);

    void readMessengerSwitch();
    // The settings of the run, the registry's language over the file's for this start.
    std::unique_ptr<conf::ConfigStore> readLanguageAndSettings();
    // Whether the network-location question was answered on an earlier start.
    static bool isNetworkLocationAnswered();
    // False when the member closed the question without an answer.
    bool askNetworkLocation(conf::ConfigStore& config);
    // The start-up values' language first, else the settings' one.
    void loadTranslator(const QString& lang);
    // Qt's own texts and the time and date formats follow the member's language.
    void installLanguage(const QString& language);
    // Replaces the client's translation by the one of lang; whether it loaded.
    bool reloadTranslator(const QString& lang);
    // The registry's language served its one start.
    static void forgetRegistryLanguage();

    QString chosenLanguage() const { return m_chosenLanguage; }
    bool isLanguageFromRegistry() const { return m_languageFromRegistry; }

private:
    QObject* m_owner;
    StartupValues& m_startup;
    QTranslator* m_translator = nullptr;
    QTranslator* m_qtTranslator = nullptr;
    QString m_chosenLanguage = QStringLiteral("en");
    bool m_languageFromRegistry = false;
};
