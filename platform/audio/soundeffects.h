#pragma once

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>

namespace quarn::audio {

// Short interface sounds (button hover and click, popups, notices). Every request gets an
// effect object of its own, so overlapping requests play together (up to a few of one sound and
// a few more in all: a flood of requests is dropped beyond them, each released at once); nobody keeps the objects,
// so each one is released here once its playback is over. The sound output is a module
// (output/soundoutput.h) loaded with the first sound; without it nothing sounds, each request
// is released at once, and the reason is logged once.
class SoundEffects : public QObject
{
    Q_OBJECT

public:
    static SoundEffects& instance();

    // Starts the sound and returns at once. Resource paths (":/...") and file paths are both
    // accepted. With a parent the effect also ends with that parent. A file that cannot be
    // read plays nothing and reports nothing to the caller.
    void play(const QString& path, double volume, QObject* parent = nullptr);

    // Effects made and not yet released.
    int activeCount() const { return m_live.size(); }

signals:
    // One per play request, before the effect starts; the path as the caller gave it.
    void started(const QString& path, double volume);
    void released(const QString& path);

private:
    SoundEffects();
    void track(QObject* effect, const QString& path);
    static void releaseAll();

    QSet<QObject*> m_live;
    QHash<QString, int> m_livePerPath;
};

} // namespace quarn::audio
