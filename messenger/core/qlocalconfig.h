#pragma once

#include "csingleton.h"
#include "messengermodel.h"

#include <QObject>

class configGeneral;
class configMessenger;
namespace hv_msg_sound {
class QSoundManager;
}

// The messenger's view of the user's settings: reads (never writes) the "general" and
// "messenger" sections of the client's "zuconf.json", keeps the voice settings in
// "data/messenger_config.json" and plays the notification sounds the user wants.
class QLocalConfig : public QObject, public CSingleton<QLocalConfig>
{
    Q_OBJECT

public:
    ~QLocalConfig() override;

    // False when "zuconf.json" lacks a section or could not be opened (the fallbacks then
    // apply); a file that is not JSON applies nothing and still reports true.
    bool load();
    bool loadVoiceConfig();
    // The host's language wins over what the files say, until the next load().
    void setLanguage(const QString& code);
    void getOptions(MessengerOptions& options) const;
    void getVoiceConfig(VoiceConfigInfo& voice) const;
    // Keeps the settings; with save, rewrites the voice file. False when that write failed.
    bool setVoiceConfig(const VoiceConfigInfo& voice, bool save);
    const MessengerModel* model() const;
    void playMessageSound();
    void playOnlineSound();

signals:
    void signal_update_config();

private:
    friend class CSingleton<QLocalConfig>;
    QLocalConfig();
    bool loadFallbacks();

    configMessenger* m_messenger = nullptr;
    configGeneral* m_general = nullptr;
    hv_msg_sound::QSoundManager* m_sounds = nullptr;
};
