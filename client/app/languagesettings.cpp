#include "languagesettings.h"

#include "client/core/desktoplanguage.h"
#include "client/core/startupvalues.h"
#include "client/settings/configstore.h"
#include "client/webapi/webapicert.h"
#include "client/widgets/qzupopupbox.h"
#include "platform/os/cregistry.h"
#include "platform/os/registry.h"

#include <QDateTime>
#include <QFileInfo>
#include <QTranslator>

namespace {

const QString kTirn7Key = QStringLiteral("Software\\Halvorine\\Tirn7");

QString tirn7Key()
{
    return kTirn7Key + nameSuffix;
}

void installTranslator(QTranslator* translator)
{
    QCoreApplication::installTranslator(translator);
}

void removeTranslator(QTranslator* translator)
{
    QCoreApplication::removeTranslator(translator);
}

} // namespace

LanguageSettings::LanguageSettings(QObject* owner, StartupValues& startup)
    : m_owner(owner)
    , m_startup(startup)
{
}

void LanguageSettings::readMessengerSwitch()
{
    if (environmentName != QLatin1String("env_live") || !m_startup.messengerEnabled)
        return;
    using quarn::os::Registry;
    if (const std::optional<QString> text = Registry::string(HKEY_CURRENT_USER, tirn7Key(), QStringLiteral("msg")))
        m_startup.messengerEnabled = text->compare(QLatin1String("off"), Qt::CaseInsensitive) != 0;
    else if (const std::optional<quint32> number = Registry::dword(HKEY_CURRENT_USER, tirn7Key(), QStringLiteral("msg")))
        m_startup.messengerEnabled = *number != 0;
}

std::unique_ptr<conf::ConfigStore> LanguageSettings::readLanguageAndSettings()
{
    auto config = std::make_unique<conf::ConfigStore>(m_startup.dataDir);
    config->setCredentialFile({&WebapiCert::readCredentialFile, &WebapiCert::writeCredentialFile});
    config->general()->lang = DesktopLanguage::code();

    QString registryLanguage;
    CRegistry key;
    if (key.openKey(HKEY_CURRENT_USER, tirn7Key()) && key.queryStringValue(QStringLiteral("defaultLang"), registryLanguage))
        m_languageFromRegistry = true;

    // The registry's language wins for this start only; every other setting still comes
    // from the settings file.
    if (QFileInfo::exists(m_startup.dataDir + conf::ConfigStore::mainFileName()))
        config->load(m_startup.dataDir);
    if (m_languageFromRegistry)
        config->general()->lang = registryLanguage;
    if (config->general()->connectionType != 0) {
        config->general()->saveId = false;
        config->general()->autologin = false;
    }
    return config;
}

void LanguageSettings::loadTranslator(const QString& lang)
{
    m_translator = new QTranslator(m_owner);
    const StartupValues& startup = m_startup;
    const QString name = startup.appName + QLatin1Char('_') + startup.languageCode + QStringLiteral(".qm");
    if (!startup.languageCode.isEmpty() && QFileInfo::exists(startup.appDir + name)
        && m_translator->load(startup.appDir + startup.appName.toLower() + QLatin1Char('_') + startup.languageCode
                              + QStringLiteral(".qm"))) {
        installTranslator(m_translator);
        m_chosenLanguage = startup.languageCode;
        installLanguage(m_chosenLanguage);
        return;
    }
    if (m_translator->load(QStringLiteral(":/Language/%2_%1.qm").arg(lang, m_startup.appName.toLower()))) {
        installTranslator(m_translator);
        m_chosenLanguage = lang;
    }
    installLanguage(lang);
}

void LanguageSettings::installLanguage(const QString& language)
{
    DesktopLanguage::applyFormats(language);
    if (m_qtTranslator)
        removeTranslator(m_qtTranslator);
    delete m_qtTranslator;
    m_qtTranslator = new QTranslator(m_owner);
    if (DesktopLanguage::loadQtTexts(*m_qtTranslator, language))
        installTranslator(m_qtTranslator);
}

bool LanguageSettings::reloadTranslator(const QString& lang)
{
    if (m_translator) {
        removeTranslator(m_translator);
        delete m_translator;
    }
    m_translator = new QTranslator(m_owner);
    if (m_translator->load(QStringLiteral(":/Language/%2_%1.qm").arg(lang, m_startup.appName.toLower()))) {
        installTranslator(m_translator);
        installLanguage(lang);
        return true;
    }
    return false;
}

void LanguageSettings::forgetRegistryLanguage()
{
    CRegistry key;
    if (key.openKey(HKEY_CURRENT_USER, tirn7Key()))
        key.deleteValue(QStringLiteral("defaultLang"));
}

bool LanguageSettings::isNetworkLocationAnswered()
{
    const QStringList names = quarn::os::Registry::valueNames(HKEY_CURRENT_USER, registryRoot);
    return names.contains(QStringLiteral("ConnTypeSel"), Qt::CaseInsensitive);
}

bool LanguageSettings::askNetworkLocation(conf::ConfigStore& config)
{
    using quarn::os::Registry;
    if (isNetworkLocationAnswered())
        return true;
    QZupopupBox box(tr("Select location type"),
                    tr("Please select your network location type in order to protect your QUARN account. If you are "
                       "using a public PC, you can't use the \"Keep me signed in\" option"),
                    nullptr, true);
    box.addButton(2, tr("private PC"));
    box.addButton(3, tr("public PC"));
    box.setDefaultButton(tr("private PC"));
    box.setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    const int answer = box.exec();
    conf::ConfigGeneral* general = config.general();
    if (answer == 2) {
        general->connectionType = 0;
    } else if (answer == 3) {
        general->connectionType = 1;
        general->saveId = false;
        general->autologin = false;
    } else {
        return false;
    }
    Registry::setString(HKEY_CURRENT_USER, registryRoot, QStringLiteral("ConnTypeSel"),
                        QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddHHmmss")));
    return true;
}
