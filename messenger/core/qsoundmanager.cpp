#include "qsoundmanager.h"

#include "messengerconstants.h"
#include "programfolder.h"

#include "platform/audio/soundeffects.h"

#include <QFile>

void QPlaySound::play(const QString& path)
{
    // A missing file stays silent without reaching the sound system.
    if (QFile::exists(path))
        quarn::audio::SoundEffects::instance().play(path, 1.0);
}

QString getSoundDirPath() { return ProgramFolder::path() + QStringLiteral("/data/sound/"); }

namespace hv_msg_sound {

QString QSoundManager::play(int index)
{
    if (index < 0 || index >= int(kSoundFiles.size()))
        return {};
    const QString path = getSoundDirPath() + kSoundFiles[size_t(index)].file;
    QPlaySound::play(path);
    return path;
}

} // namespace hv_msg_sound
