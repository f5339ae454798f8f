// What the messenger reads of a peer's or the platform's bytes above the system payload: the
// text of a voice invitation, a received picture (the format from the address's suffix, or from
// the content), the file service's answers to picture uploads and the game-friend
// recommendations. The first byte picks which, the rest is the text or the body.
#include "fuzzsupport.h"

#include "messenger/chat/chatinvitetext.h"
#include "messenger/chat/chatpicture.h"
#include "platform/messengerlib/gamefriendrequest.h"

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::ensureApplication(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size == 0)
        return 0;
    const QByteArray body = fuzz::bytes(data + 1, size - 1);
    switch (data[0] % 4) {
    case 0: {
        const auto [ok, parts] = ChatInviteText::parse(QString::fromUtf8(body));
        if (ok) {
            for (const QString& part : parts) {
                ChatInviteText::port(part);
                ChatInviteText::channelId(part);
            }
        }
        break;
    }
    case 1: {
        // A picture's address names its format as peers send it, or nothing.
        static const char* const addresses[] = {"https://files.example/a.png", "https://files.example/a.jpg",
                                                "https://files.example/a.gif", "https://files.example/a.bmp",
                                                "https://files.example/a"};
        const QString address = QString::fromLatin1(addresses[(data[0] / 4) % 5]);
        ChatPicture::formatOf(body, address);
        ChatPicture::decode(body, address);
        break;
    }
    case 2:
        ChatPicture::parseUploadReply(body);
        ChatPicture::parseUploadReplies(body);
        break;
    default: {
        HV::Messenger::GameFriendInfo info;
        HV::Messenger::GameFriendRequest::parse(body, info);
        break;
    }
    }
    return 0;
}
