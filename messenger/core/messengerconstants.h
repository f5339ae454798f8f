#pragma once

#include <QSize>
#include <QString>

#include <array>
#include <string>

// Fixed texts, sizes and tables shared across the messenger library. They are built before any
// code of the library runs and never change.

inline const QString kAppName = QStringLiteral("HVMessenger");
inline const std::wstring kFriendCategoryKey = L"friend";
inline const QString kEmoticonObjectTitle = QStringLiteral("object");
inline constexpr QSize kCategoryHeaderSize(240, 39);
inline constexpr QSize kFriendRowSize(240, 48);
inline const QString kDataFolder = QStringLiteral("/data/");
inline const QString kMessengerConfigFile = QStringLiteral("messenger_config.json");
inline const QString kStyleSheetFile = QStringLiteral("stylesheet/messengerCSS.json");
inline const QString kMessageFieldSeparator = QStringLiteral("@#^~!");

struct SoundFile
{
    int id;
    QString file;
};
inline const std::array<SoundFile, 2> kSoundFiles = {{
    {0, QStringLiteral("hv_messenger_rev_msg.wav")},
    {1, QStringLiteral("hv_messenger_friend_online.wav")},
}};

struct ImageTypeName
{
    int id;
    std::string name;
};
inline const std::array<ImageTypeName, 4> kImageTypeNames = {{{0, "bmp"}, {1, "jpg"}, {2, "gif"}, {3, "png"}}};

inline const std::array<QString, 3> kLinkPrefixes = {
    QStringLiteral("HTTP://"), QStringLiteral("HTTPS://"), QStringLiteral("WWW")};
