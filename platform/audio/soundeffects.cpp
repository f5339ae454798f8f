#include "soundeffects.h"

#include "output/soundoutput.h"
#include "platform/os/moduleloader.h"

#include <QCoreApplication>
#include <QTimer>
#include <QUrl>

namespace quarn::audio {

namespace {

// Interface sounds last a second or two. An effect that never reports the end of its playback
// (no audio device, a stalled output) is released after this long all the same.
constexpr int kLongestSoundMs = 15000;

// A flood of chat messages or notices asks for one sound each; beyond a few of the same sound at
// once nobody hears a difference, and each effect holds a stream of the sound server.
constexpr int kMostOfOneSound = 3;
constexpr int kMostAtOnce = 16;

QUrl sourceUrl(const QString& path)
{
    if (path.startsWith(QLatin1String(":/")))
        return QUrl(QLatin1String("qrc") + path);
    return QUrl::fromLocalFile(path);
}

// The module's entry, looked up once; null when it cannot be had (told once).
SoundOutputEntry output()
{
    static const SoundOutputEntry entry = [] {
        QString error;
        const auto found = reinterpret_cast<SoundOutputEntry>(
            ModuleLoader::entry(QLatin1String(kSoundOutputModule), kSoundOutputEntry, &error));
        if (!found)
            qWarning("Interface sounds are off: %s", qUtf8Printable(error));
        return found;
    }();
    return entry;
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
    const QSet<QObject*> live = instance().m_live;
    for (QObject* effect : live)
        delete effect;
}

void SoundEffects::play(const QString& path, double volume, QObject* parent)
{
    emit started(path, volume);
    if (m_livePerPath.value(path) >= kMostOfOneSound || m_live.size() >= kMostAtOnce) {
        emit released(path);
        return;
    }
    const SoundOutputEntry start = output();
    QObject* effect = start ? start(kSoundOutputVersion, sourceUrl(path), qBound(0.0, volume, 1.0), parent) : nullptr;
    if (!effect) {
        emit released(path);
        return;
    }
    track(effect, path);
}

void SoundEffects::track(QObject* effect, const QString& path)
{
    m_live.insert(effect);
    ++m_livePerPath[path];
    connect(effect, &QObject::destroyed, this, [this, effect, path] {
        m_live.remove(effect);
        if (--m_livePerPath[path] <= 0)
            m_livePerPath.remove(path);
        emit released(path);
    });
    QTimer::singleShot(kLongestSoundMs, effect, &QObject::deleteLater);
}

} // namespace quarn::audio
