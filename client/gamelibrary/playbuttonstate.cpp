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
    const char* text = QT_TRANSLATE_NOOP("QGamePage", "Play");
    switch (state) {
    case PlayButtonState::Playing: text = QT_TRANSLATE_NOOP("QGamePage", "Playing"); break;
    case PlayButtonState::Starting: text = QT_TRANSLATE_NOOP("QGamePage", "Starting"); break;
    case PlayButtonState::Maintenance: text = QT_TRANSLATE_NOOP("QGamePage", "Maintenance"); break;
    case PlayButtonState::Pause: text = QT_TRANSLATE_NOOP("QGamePage", "Pause"); break;
    case PlayButtonState::Resume: text = QT_TRANSLATE_NOOP("QGamePage", "Resume"); break;
    case PlayButtonState::Install: text = QT_TRANSLATE_NOOP("QGamePage", "Install"); break;
    case PlayButtonState::Update: text = QT_TRANSLATE_NOOP("QGamePage", "Update"); break;
    case PlayButtonState::Play: text = QT_TRANSLATE_NOOP("QGamePage", "Play"); break;
    }
    return QCoreApplication::translate("QGamePage", text);
}
