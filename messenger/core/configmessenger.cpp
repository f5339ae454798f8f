#include "configmessenger.h"

#include <QJsonArray>

namespace {

void readFlag(const QJsonObject& from, const char* key, bool& field)
{
    if (from.contains(QLatin1String(key)))
        field = from.value(QLatin1String(key)).toBool();
}

void readInt(const QJsonObject& from, const char* key, int& field)
{
    if (from.contains(QLatin1String(key)))
        field = from.value(QLatin1String(key)).toInt();
}

void readText(const QJsonObject& from, const char* key, QString& field)
{
    if (from.contains(QLatin1String(key)))
        field = from.value(QLatin1String(key)).toString();
}

} // namespace

void configMessenger::load(const QJsonObject& section)
{
    config::load(section);
    readFlag(section, "notiMessage", m_model.notiMessage);
    readFlag(section, "soundMessage", m_model.soundMessage);
    readFlag(section, "notiOnline", m_model.notiOnline);
    readFlag(section, "soundOnline", m_model.soundOnline);
    readFlag(section, "dontDisturbGamming", m_model.dontDisturbGamming);
    readInt(section, "messageFlickering", m_model.messageFlickering);
    m_model.skin = section.value(QStringLiteral("skin")).toInt(0);
    if (section.contains(QStringLiteral("skinContent"))) {
        int number = 0;
        for (const QJsonValue& element : section.value(QStringLiteral("skinContent")).toArray()) {
            const QJsonObject skin = element.toObject();
            if (!skin.contains(QStringLiteral("title")) || !skin.contains(QStringLiteral("skinNameMain"))
                || !skin.contains(QStringLiteral("skinNameThumb")))
                continue;
            m_model.skins[number++] = {skin.value(QStringLiteral("title")).toString(),
                                       skin.value(QStringLiteral("skinNameMain")).toString(),
                                       skin.value(QStringLiteral("skinNameThumb")).toString()};
        }
    }
}

void configMessenger::loadVoice(const QJsonObject& root)
{
    config::loadVoice(root);
    const QJsonObject voice =
        root.value(QStringLiteral("messenger_config")).toObject().value(QStringLiteral("voice")).toObject();
    VoiceConfigInfo& v = m_model.voice;
    readFlag(voice, "first_config", v.firstConfig);
    readText(voice, "input_device", v.inputDevice);
    readText(voice, "output_device", v.outputDevice);
    readInt(voice, "input_vol", v.inputVolume);
    readInt(voice, "output_vol", v.outputVolume);
    if (voice.contains(QStringLiteral("audio_transmit_type")))
        v.transmitType = voice.value(QStringLiteral("audio_transmit_type")).toInt() != 0 ? 1 : 0;
    readText(voice, "ppt_key", v.pttKey);
    readInt(voice, "ppt_first_vk", v.pttFirstVk);
    readInt(voice, "ppt_second_vk", v.pttSecondVk);
}

void configMessenger::saveVoice(QJsonObject& out) const
{
    const VoiceConfigInfo& v = m_model.voice;
    const QJsonObject voice{
        {QStringLiteral("first_config"), v.firstConfig},
        {QStringLiteral("input_device"), v.inputDevice},
        {QStringLiteral("output_device"), v.outputDevice},
        {QStringLiteral("input_vol"), v.inputVolume},
        {QStringLiteral("output_vol"), v.outputVolume},
        {QStringLiteral("audio_transmit_type"), v.transmitType},
        {QStringLiteral("ppt_key"), v.pttKey},
        {QStringLiteral("ppt_first_vk"), v.pttFirstVk},
        {QStringLiteral("ppt_second_vk"), v.pttSecondVk},
    };
    out.insert(QStringLiteral("messenger_config"), QJsonObject{{QStringLiteral("voice"), voice}});
}
