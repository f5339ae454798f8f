#pragma once

#include <QString>

#include <map>
#include <string>

// The voice settings kept in "messenger_config.json".
struct VoiceConfigInfo
{
    bool firstConfig = true;
    QString inputDevice;
    QString outputDevice;
    int inputVolume = 30;
    int outputVolume = 30;
    int transmitType = 0;  // 1: push-to-talk
    QString pttKey = QStringLiteral("Alt");
    int pttFirstVk = 164;  // the left Alt key
    int pttSecondVk = 0;
};

struct SkinInfo
{
    QString title;
    QString mainImage;
    QString thumbnail;
};

// The messenger options as the library keeps them.
struct MessengerModel
{
    bool notiMessage = true;
    bool soundMessage = true;
    bool notiOnline = true;
    bool soundOnline = true;
    bool dontDisturbGamming = false;
    int messageFlickering = 0;  // 0 always, 1 only while minimised, 2 never
    int skin = 0;
    std::map<int, SkinInfo> skins;
    VoiceConfigInfo voice;
};

// What QLocalConfig::getOptions fills for the windows.
struct MessengerOptions
{
    std::string language;
    bool notiMessage = true;
    bool soundMessage = true;
    bool notiOnline = true;
    bool soundOnline = true;
    bool dontDisturbGamming = false;
    int messageFlickering = 0;
};
using GeneralConfigInfo = MessengerOptions;
