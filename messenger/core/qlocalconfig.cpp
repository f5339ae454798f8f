#include "qlocalconfig.h"

#include "configgeneral.h"
#include "configmessenger.h"
#include "cregistry.h"
#include "helpers.h"
#include "messengerconstants.h"
#include "platform/os/jsontext.h"
#include "programfolder.h"
#include "qsoundmanager.h"

#include <QDebug>
#include <QFile>
#include <QJsonDocument>
#include <QSaveFile>

namespace {

bool readJson(const QString& path, QJsonObject& root, bool& opened)
{
    QFile file(path);
    opened = file.open(QIODevice::ReadOnly);
    if (!opened)
        return false;
    QJsonParseError error{};
    const QJsonDocument document = JsonText::read(file.readAll(), &error);
    if (error.error != QJsonParseError::NoError)
        return false;
    root = document.object();
    return true;
}

} // namespace

QLocalConfig::QLocalConfig()
    : m_messenger(new configMessenger(this)), m_general(new configGeneral(this)),
      m_sounds(new hv_msg_sound::QSoundManager(this))
{
    load();
    loadVoiceConfig();
}

QLocalConfig::~QLocalConfig()
{
    delete m_messenger;
    delete m_general;
    delete m_sounds;
}

bool QLocalConfig::load()
{
    const QString path = ProgramFolder::path() + QStringLiteral("/zuconf.json");
    qDebug() << "json file path : " << path;
    QJsonObject root;
    bool opened = false;
    if (!readJson(path, root, opened))
        return opened ? true : loadFallbacks();
    if (!root.contains(QStringLiteral("general")))
        return false;
    m_general->load(root.value(QStringLiteral("general")).toObject());
    if (!root.contains(QStringLiteral("messenger")))
        return false;
    m_messenger->load(root.value(QStringLiteral("messenger")).toObject());
    return true;
}

bool QLocalConfig::loadFallbacks()
{
    CRegistry registry;
    if (!m_general->hostChoseLanguage() &&
        registry.openKey(HKEY_CURRENT_USER, QStringLiteral("Software\\Halvorine\\Tirn7"))) {
        QString language;
        m_general->setLanguage(registry.queryStringValue(QStringLiteral("defaultLang"), &language)
                                   ? language
                                   : QStringLiteral("en"));
    }
    QJsonObject root;
    bool opened = false;
    if (readJson(ProgramFolder::path() + QStringLiteral("/resource/skin/zuconf_messenger.json"), root, opened))
        m_messenger->load(root);
    return false;
}

void QLocalConfig::setLanguage(const QString& code) { m_general->chooseLanguage(code); }

bool QLocalConfig::loadVoiceConfig()
{
    QJsonObject root;
    bool opened = false;
    if (readJson(ProgramFolder::path() + kDataFolder + kMessengerConfigFile, root, opened))
        m_messenger->loadVoice(root);
    return opened;
}

void QLocalConfig::getOptions(MessengerOptions& options) const
{
    if (!m_messenger || !m_general)
        return;
    const MessengerModel& m = m_messenger->model();
    options.language = m_general->language();
    options.notiMessage = m.notiMessage;
    options.soundMessage = m.soundMessage;
    options.notiOnline = m.notiOnline;
    options.soundOnline = m.soundOnline;
    options.dontDisturbGamming = m.dontDisturbGamming;
    options.messageFlickering = m.messageFlickering;
}

void QLocalConfig::getVoiceConfig(VoiceConfigInfo& voice) const
{
    if (m_messenger)
        voice = m_messenger->model().voice;
}

const MessengerModel* QLocalConfig::model() const { return m_messenger ? &m_messenger->model() : nullptr; }

bool QLocalConfig::setVoiceConfig(const VoiceConfigInfo& voice, bool save)
{
    if (!m_messenger)
        return false;
    m_messenger->model().voice = voice;
    QJsonObject root;
    m_messenger->saveVoice(root);
    if (!save)
        return true;
    const QString folder = ProgramFolder::path() + kDataFolder;
    const ResultInfo made = makePath(folder);
    if (!made.ok) {
        qDebug() << "Fail to create folder : " << made.text;
        return false;
    }
    const QString path = folder + kMessengerConfigFile;
    // Written aside and moved into place, so a full disk never leaves half a file.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(QJsonDocument(root).toJson(QJsonDocument::Indented)) < 0
        || !file.commit()) {
        qDebug() << "Fail to create json file : " << path;
        return false;
    }
    return true;
}

void QLocalConfig::playMessageSound()
{
    if (m_messenger && m_messenger->model().soundMessage)
        m_sounds->play(0);
}

void QLocalConfig::playOnlineSound()
{
    if (m_messenger && m_messenger->model().soundOnline)
        m_sounds->play(1);
}
