#pragma once

#include <QString>

// Sound effects of the client, WAV files in the program's resources.
namespace Sound {

inline const QString kButtonClick = QStringLiteral(":/MIRT/resource/sound/button_normal_click.wav");
inline const QString kButtonHover = QStringLiteral(":/MIRT/resource/sound/button_normal_hover.wav");
inline const QString kEndUpdate = QStringLiteral(":/MIRT/resource/sound/end_update.wav");
inline const QString kGameStart = QStringLiteral(":/MIRT/resource/sound/game_start.wav");
inline const QString kPopupNormal = QStringLiteral(":/MIRT/resource/sound/popup_normal.wav");
inline const QString kPopupWarn = QStringLiteral(":/MIRT/resource/sound/popup_warn.wav");
inline const QString kReceiveNotice = QStringLiteral(":/MIRT/resource/sound/receive_notice.wav");

} // namespace Sound
