// The entry of the module "quarn_voicemodule": the voice library behind its engine interface.
#include "platform/voicelib/lib.h"
#include "platform/voicelib/voicemodule.h"

#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

#include <type_traits>

namespace {

class LibModule final : public HV::Voice::VoiceModule
{
public:
    std::unique_ptr<HV::Voice::Engine> createEngine(HV::Voice::Callback& callback) override
    {
        return std::make_unique<HV::Voice::Lib>(callback);
    }

    std::unique_ptr<QObject> loopSound(const QString& file) override
    {
        if (!QFileInfo(file).isFile())
            return nullptr;
        auto sound = std::make_unique<QSoundEffect>();
        sound->setSource(QUrl::fromLocalFile(file));
        sound->setLoopCount(QSoundEffect::Infinite);
        sound->play();
        return sound;
    }
};

} // namespace

extern "C" __attribute__((visibility("default"))) HV::Voice::VoiceModule* quarn_voice_module(int version)
{
    static LibModule module;
    return version == HV::Voice::kVoiceModuleVersion ? &module : nullptr;
}

// The loader calls the entry through this type: a change on either side must fail here.
static_assert(std::is_same_v<decltype(&quarn_voice_module), HV::Voice::VoiceModuleEntry>);
