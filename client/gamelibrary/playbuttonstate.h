#pragma once

#include "client/records/gameinstallinfo.h"

#include <QString>

// What the game page's play button offers, from the game's install state and what the page
// knows besides. Earlier rows win: a running game (unless a job runs), then maintenance, then
// a job, then the install state.
enum class PlayButtonState { Playing, Starting, Maintenance, Pause, Resume, Install, Update, Play };

struct PlayButtonInputs
{
    HvType_Game::GameInstallInfo install;
    bool needsUpdate = false;
    bool maintenance = false;
    bool gaming = false;
    bool starting = false;
};

PlayButtonState playButtonState(const PlayButtonInputs& inputs);
// Whether a click on the button does something.
bool isPlayButtonEnabled(PlayButtonState state);
QString playButtonText(PlayButtonState state);
