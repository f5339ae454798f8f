#pragma once

#include "callback.h"
#include "engine.h"

#include <QObject>
#include <QString>

#include <memory>

namespace HV::Voice {

// The voice module "quarn_voicemodule" (lib/libquarn_voicemodule.so): the voice library with
// protobuf, Opus and Qt Multimedia, which the messenger maps at the first voice use (a voice
// chat, the voice settings or wizard) rather than at sign-in. Its one entry, with C linkage,
// returns this object. GUI thread.
class VoiceModule
{
public:
    // A session whose events reach callback, which must outlive it.
    virtual std::unique_ptr<Engine> createEngine(Callback& callback) = 0;
    // Plays the sound file over and over on the default output until the object goes; null when
    // the file cannot be played.
    virtual std::unique_ptr<QObject> loopSound(const QString& file) = 0;

protected:
    ~VoiceModule() = default;
};

// The entry: the module's object, or null when the module was built for another version of
// these interfaces.
constexpr int kVoiceModuleVersion = 1;
constexpr const char kVoiceModule[] = "quarn_voicemodule";
constexpr const char kVoiceModuleEntry[] = "quarn_voice_module";
using VoiceModuleEntry = VoiceModule* (*)(int version);

} // namespace HV::Voice
