// A peer's or the service's system payload inside a chat message (game presence, nickname,
// pushes, P2P data, screenshots, voice invitations), read from the element the stream hands on.
#include "fuzzsupport.h"

#include "platform/messengerlib/syspayload.h"

#include <QDomDocument>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    QDomDocument document;
    if (!document.setContent(fuzz::bytes(data, size), true))
        return 0;
    HV::Messenger::SysPayload payload;
    QString why;
    if (HV::Messenger::SysPayload::parse(document.documentElement(), &payload, &why))
        HV::Messenger::SysPayload::isKnownType(payload.type);
    return 0;
}
