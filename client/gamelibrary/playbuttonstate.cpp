#include "playbuttonstate.h"

#include <QCoreApplication>

PlayButtonState playButtonState(const PlayButtonInputs& inputs)
{
    // While a job writes the game's files the game cannot be playing or starting.
    const bool job = inputs.install.patching;
    if (inputs.gaming && !job)
        return PlayButtonState::Playing;
    if (inputs.starting && !job)
        return PlayButtonState::Starting;
    if (inputs.maintenance)
        return PlayButtonState::Maintenance;
    if (job)
        return inputs.install.paused ? PlayButtonState::Resume : PlayButtonState::Pause;
    if (!inputs.install.installed)
        return PlayButtonState::Install;
    return inputs.needsUpdate ? PlayButtonState::Update : PlayButtonState::Play;
}

bool isPlayButtonEnabled(PlayButtonState state)
{
    return state != PlayButtonState::Playing && state != PlayButtonState::Starting
           && state != PlayButtonState::Maintenance;
}

QString playButtonText(PlayButtonState state)
{
    const char* text = "Play";
    switch (state) {
    case PlayButtonState::Playing: text = "Playing"; break;
    case PlayButtonState::Starting: text = "Starting"; break;
    case PlayButtonState::Maintenance: text = "Maintenance"; break;
    case PlayButtonState::Pause: text = "Pause"; break;
    case PlayButtonState::Resume: text = "Resume"; break;
    case PlayButtonState::Install: text = "Install"; break;
    case PlayButtonState::Update: text = "Update"; break;
    case PlayButtonState::Play: text = "Play"; break;
    }
    return QCoreApplication::translate("QGamePage", text);
}
