#pragma once

#include "platform/audio/soundeffects.h"

#include <QObject>
#include <QString>

// Plays a short interface sound without waiting for it. Callers link quarn_platform_audio.
inline void playSoundEffect(const QString& path, double volume, QObject* parent = nullptr)
{
    quarn::audio::SoundEffects::instance().play(path, volume, parent);
}
