#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// The texts that travel with room and voice invitations: the invitation's custom message
// (marker, voice host, voice port between separators), ports and channel ids as peers write
// them, and the room id forms.
class ChatInviteText
{
public:
    static const QString separator;

    // separator, marker, separator, domain, separator, port.
    static QString build(const QString& marker, const QString& domain, const QString& port);
    // The three sections after the first separator when the text holds exactly three
    // separators; otherwise false and the text itself.
    static std::pair<bool, QStringList> parse(const QString& text);

    // A port as peers write it: unsigned decimal 1-65535, else 0 (no server).
    static quint16 port(const QString& text);
    // A voice channel id: a decimal integer; nothing when the text is not one.
    static std::optional<int> channelId(const QString& text);

    // The marker of a one-to-one chat enlarged into a room names its invitee between its first
    // three characters and "_{"; it is that member's only when the name is the member's jid or
    // member id, nothing looser.
    static bool markerNames(const QString& marker, const QString& ownJid);

    // Whether a room id is a multi-user room's.
    static bool isMultiRoomId(const QString& roomId);
    // The same jid in the form with and without its resource compared bare.
    static QString bare(const QString& jid);
};
