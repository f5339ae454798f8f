#pragma once

#include <QObject>
#include <QString>

// Plays a wave file by path in the background.
class QPlaySound : public QObject
{
    Q_OBJECT

public:
    explicit QPlaySound(QObject* parent) : QObject(parent) {}
    void play(const QString& path);
};

// The sound folder of the running program, with its trailing slash.
QString getSoundDirPath();

namespace hv_msg_sound {

// The messenger's two notification sounds by number: 0 chat message, 1 friend online.
class QSoundManager : public QPlaySound
{
    Q_OBJECT

public:
    explicit QSoundManager(QObject* parent) : QPlaySound(parent) {}
    // An index outside the sound table plays nothing; a missing file stays silent. Returns the
    // path that was played, empty when none.
    QString play(int index);
};

} // namespace hv_msg_sound
