#pragma once

#include "platform/audio/soundeffects.h"

#include <QSignalSpy>
#include <QStringList>

// Every sound the sound layer was asked to play while this object lives.
class SoundRecorder
{
public:
    SoundRecorder()
        : m_spy(&quarn::audio::SoundEffects::instance(), &quarn::audio::SoundEffects::started)
    {
    }

    QStringList played() const
    {
        QStringList paths;
        for (const QList<QVariant>& call : m_spy)
            paths << call.at(0).toString();
        return paths;
    }

    double lastVolume() const { return m_spy.isEmpty() ? -1.0 : m_spy.last().at(1).toDouble(); }

private:
    QSignalSpy m_spy;
};
