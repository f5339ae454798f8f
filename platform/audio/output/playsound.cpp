// The entry of the module "quarn_soundoutput": one QSoundEffect per sound.
#include "soundoutput.h"

#include <QSoundEffect>

extern "C" __attribute__((visibility("default"))) QObject* quarn_play_sound(int version, const QUrl& source,
                                                                             double volume, QObject* parent)
{
    if (version != kSoundOutputVersion)
        return nullptr;
    auto* effect = new QSoundEffect(parent);
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying() && effect->loopsRemaining() == 0)
            effect->deleteLater();
    });
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
    });
    effect->setSource(source);
    effect->setVolume(volume);
    effect->play();
    return effect;
}
