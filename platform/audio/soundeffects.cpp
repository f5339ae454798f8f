#include "soundeffects.h"

#include <QCoreApplication>
#include <QSoundEffect>
#include <QTimer>
#include <QUrl>

namespace quarn::audio {

namespace {

// Interface sounds last a second or two. An effect that never reports the end of its playback
// (no audio device, a stalled output) is released after this long all the same.
constexpr int kLongestSoundMs = 15000;

QUrl sourceUrl(const QString& path)
{
    if (path.startsWith(QLatin1String(":/")))
        return QUrl(QLatin1String("qrc") + path);
    return QUrl::fromLocalFile(path);
}

} // namespace

SoundEffects::SoundEffects()
{
    // Effects still sounding when the application goes would outlive the audio service they
    // play on; they end with the application instead.
    qAddPostRoutine(&SoundEffects::releaseAll);
}

SoundEffects& SoundEffects::instance()
{
    static SoundEffects effects;
    return effects;
}

void SoundEffects::releaseAll()
{
    const QSet<QSoundEffect*> live = instance().m_live;
    for (QSoundEffect* effect : live)
        delete effect;
}

void SoundEffects::play(const QString& path, double volume, QObject* parent)
{
    emit started(path, volume);
    auto* effect = new QSoundEffect(parent);
    track(effect, path);
    effect->setSource(sourceUrl(path));
    effect->setVolume(qBound(0.0, volume, 1.0));
    effect->play();
}

void SoundEffects::track(QSoundEffect* effect, const QString& path)
{
    m_live.insert(effect);
    connect(effect, &QObject::destroyed, this, [this, effect, path] {
        m_live.remove(effect);
        emit released(path);
    });
    connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying() && effect->loopsRemaining() == 0)
            effect->deleteLater();
    });
    connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
    });
    QTimer::singleShot(kLongestSoundMs, effect, &QObject::deleteLater);
}

} // namespace quarn::audio
