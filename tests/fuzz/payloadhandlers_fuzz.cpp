// What the messenger session reads of a peer's stanza past the parsers: the fields of a system
// payload for the game presence, screenshots (as a room and as a member send them), voice
// invitations, their cancels and the room's voice server, and P2P data; the nickname and game
// element of a raw presence; and a room's invitation (its muc#user <x>). The input is the XML
// element the stream hands on.
#include "fuzzsupport.h"

#include "platform/messengerlib/payloadfields.h"
#include "platform/messengerlib/presencearea.h"
#include "platform/messengerlib/roomarea.h"
#include "platform/messengerlib/syspayload.h"
#include "platform/messengerlib/xmppwire.h"

#include <QDomDocument>

using HV::Messenger::PayloadFields;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QDomDocument document;
    if (!document.setContent(fuzz::bytes(data, size), true))
        return 0;
    const QDomElement root = document.documentElement();
    HV::Messenger::PresenceArea::read(root);
    HV::Messenger::RoomArea::readInvitation(root.firstChildElement("invite"), root);
    HV::Messenger::SysPayload payload;
    QString why;
    if (!HV::Messenger::SysPayload::parse(root, &payload, &why))
        return 0;
    // The session reads only the fields of the payload's type; every reader must bear any payload.
    PayloadFields::gamePresence(payload);
    PayloadFields::screenshot(payload, HV::Messenger::Wire::kMaxAddress);
    PayloadFields::screenshot(payload, HV::Messenger::SysPayload::kMaxValueLength);
    PayloadFields::voiceInvite(payload);
    PayloadFields::voiceRoom(payload);
    PayloadFields::voiceInfo(payload);
    PayloadFields::p2pData(payload);
    return 0;
}
