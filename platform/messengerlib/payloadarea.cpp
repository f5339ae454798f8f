#include "payloadarea.h"

#include "payloadfields.h"
#include "presencearea.h"
#include "roomarea.h"
#include "rosterarea.h"
#include "senderpolicy.h"
#include "xmppsession.h"
#include "xmppwire.h"

#include <QXmppClient.h>
#include <QXmppMessage.h>
#include <QXmppUtils.h>

#include <functional>
#include <optional>
#include <list>
#include <string>
#include <vector>

namespace HV {
namespace Messenger {

using namespace Wire;

namespace {

constexpr int kMaxP2P = 65535;

std::list<std::wstring> wideItems(const QStringList& items)
{
    std::list<std::wstring> list;
    for (const QString& item : items)
        list.push_back(wide(item));
    return list;
}

} // namespace

void PayloadArea::send(const QString& to, bool room, const SysPayload& payload)
{
    if (!m_session.live())
        return;
    QXmppMessage message(QString(), to);
    message.setType(room ? QXmppMessage::GroupChat : QXmppMessage::Headline);
    message.setExtensions({payload.toElement()});
    m_session.client()->sendPacket(message);
}

void PayloadArea::handle(const QXmppMessage& message, const SysPayload& p, bool inRoom)
{
    if (inRoom)
        handleRoom(message, p);
    else
        handleDirect(message, p);
}

void PayloadArea::logDropped(const QXmppMessage& message, const SysPayload& p, const char* why)
{
    qWarning("messenger: dropped a %s payload from %s: %s", qPrintable(p.type), qPrintable(message.from()), why);
}

// Payloads in a room: the sender is the occupant the room names.
void PayloadArea::handleRoom(const QXmppMessage& message, const SysPayload& p)
{
    const QString fromBare = QXmppUtils::jidToBareJid(message.from());
    const QString resource = QXmppUtils::jidToResource(message.from());
    const XmppSession::Account& account = m_session.account();
    const QString type = p.type;
    const auto drop = [&](const char* why) { logDropped(message, p, why); };
    if (!m_session.rooms().has(fromBare))
        return drop("not in that room");
    if (resource == account.jid.section('@', 0, 0))
        return;  // our own, reflected by the room
    const std::string roomId = u8(fromBare);
    const std::string real = u8(m_session.rooms().realJid(fromBare, resource));
    const bool bot = SenderPolicy::isRoomBot(message.from(), fromBare, QString::fromStdString(real), account.botJid);
    const std::wstring text = wide(p.field("text"));
    const std::string url = u8(bounded(p.field("url"), kMaxAddress));
    const std::list<std::wstring> numbers = wideItems(p.items);
    const auto post = [this, roomId](std::function<void(ChattingCallBackHandler&, int, ClientState&)> call) {
        m_session.post([roomId, call](ClientState& s) {
            const int index = s.roomOf(roomId);
            if (index >= 0 && s.chatting)
                call(*s.chatting, index, s);
        });
    };
    if (type == "invite") {
        // It becomes a system line: an occupant's free text must never pose as one.
        if (!bot)
            return drop("a notice line from an occupant");
        post([text](ChattingCallBackHandler& c, int i, ClientState&) {
            std::wstring copy = text;
            c.OnSysMsgInviteUser(i, copy);
        });
    } else if (type == "screenshot") {
        // A room's addresses go on as the payload's bounds let them.
        const PayloadFields::Screenshot shot = PayloadFields::screenshot(p, SysPayload::kMaxValueLength);
        post([real, shot](ChattingCallBackHandler& c, int i, ClientState&) {
            c.OnSysMsgScreenShot(i, real, shot.count, shot.time, shot.urls);
        });
    } else if (type == "voicecancel") {
        const std::string voiceRoom = PayloadFields::voiceRoom(p);
        post([voiceRoom, real](ChattingCallBackHandler& c, int i, ClientState&) {
            c.OnSysMsgForvoiceInviteCancel(i, voiceRoom, real);
        });
    } else if (type == "voiceparent") {
        const std::string parent = u8(bounded(p.field("parent"), kMaxName));
        post([parent](ChattingCallBackHandler& c, int i, ClientState&) { c.OnSysMsgForVoiceChangeParent(i, parent); });
    } else if (type == "voiceinfo") {
        const std::optional<PayloadFields::VoiceInfo> info = PayloadFields::voiceInfo(p);
        if (!info)
            return drop("bad port");
        post([voice = *info](ChattingCallBackHandler&, int i, ClientState& s) {
            s.rooms[i].voiceHost = voice.host;
            s.rooms[i].voicePort = voice.port;
        });
    } else if (type.startsWith("bot")) {
        if (!bot)
            return drop("not the room's bot");
        if (type == "bothelp" || type == "bothelpgift" || type == "bothelpcharge" || type == "bothelpdice") {
            post([type, text, url, numbers](ChattingCallBackHandler& c, int i, ClientState&) {
                if (type == "bothelp")
                    c.OnSysMsgBothHelp(i, text, url, numbers);
                else if (type == "bothelpgift")
                    c.OnSysMsgBothHelpGift(i, text, url, numbers);
                else if (type == "bothelpcharge")
                    c.OnSysMsgBothHelpCharge(i, text, url, numbers);
                else
                    c.OnSysMsgBothHelpDice(i, text, url, numbers);
            });
        } else if (type == "botcountdown") {
            const std::string count = u8(bounded(p.field("countdown"), kMaxName));
            post([count](ChattingCallBackHandler& c, int i, ClientState&) { c.OnSysMsgBotCountDown(i, count); });
        } else if (type == "botdicestart") {
            const std::wstring starter = wide(bounded(p.field("starter"), kMaxName));
            const std::string limit = u8(bounded(p.field("limit"), kMaxName));
            post([starter, limit, text](ChattingCallBackHandler& c, int i, ClientState&) {
                c.OnSysMsgBotDiceStart(i, starter, limit, text);
            });
        } else if (type == "botdiceplay") {
            const std::string player = u8(bounded(p.field("player"), kMaxName));
            const std::string sum = u8(bounded(p.field("sum"), kMaxName));
            std::list<std::string> dice;
            for (const QString& item : p.items)
                dice.push_back(u8(bounded(item, kMaxName)));
            post([player, dice, sum](ChattingCallBackHandler& c, int i, ClientState&) {
                c.OnSysMsgBotDicePlay(i, player, dice, sum);
            });
        } else {
            // Each result is "id|nickname|sum".
            std::list<DiceResultElement> results;
            for (const QString& item : p.items) {
                const QStringList parts = item.split('|');
                if (parts.size() != 3)
                    return drop("bad dice result");
                results.push_back({u8(parts[0]), wide(parts[1]), u8(parts[2])});
            }
            post([results, text](ChattingCallBackHandler& c, int i, ClientState&) {
                c.OnSysMsgBotDiceResult(i, results, text);
            });
        }
    } else {
        drop("not a room payload");
    }
}

// Payloads sent to the user: the sender is the member the server authenticated.
void PayloadArea::handleDirect(const QXmppMessage& message, const SysPayload& p)
{
    const QString fromBare = QXmppUtils::jidToBareJid(message.from());
    const QString type = p.type;
    const auto drop = [&](const char* why) { logDropped(message, p, why); };
    const XmppSession::Account& account = m_session.account();
    const bool service = SenderPolicy::isService(fromBare, account.jid.section('@', 1), account.serviceJid);
    const bool own = SenderPolicy::isOwnAccount(fromBare, account.jid);
    const std::string from = u8(fromBare);
    const std::string ownId = u8(account.jid);
    if (type == "push" || type == "admin") {
        if (!service)
            return drop("not from the server or its service");
        const QString text = p.field("text");
        if (type == "push") {
            const std::string notice = u8(text);
            m_session.post([notice](ClientState& s) {
                if (s.chatting)
                    s.chatting->OnSysMsgPushNotice(notice);
            });
        } else {
            const std::wstring body = wide(text);
            m_session.post([from, body](ClientState& s) {
                if (!s.chatting)
                    return;
                const int index = s.openRoom(from, CHAT_SESSION_SINGLE);
                s.chatting->OnSysMsgAdminMessage(index, body);
            });
        }
    } else if (type == "nickname") {
        // Only a sign that the member's card changed: the name itself is read from the card,
        // never from the payload.
        const int generation = m_session.generation();
        m_session.cards().request(fromBare, [this, generation, fromBare, from, own](bool ok, QString card, QString) {
            if (!ok || generation != m_session.generation())
                return;
            const std::wstring nick = wide(card);
            if (m_session.roster().known().contains(fromBare))
                m_session.roster().known()[fromBare].nickName = nick;
            m_session.post([from, own, nick](ClientState& s) {
                const auto it = s.friends.find(from);
                if (it != s.friends.end())
                    it->second.nickName = nick;
                if (own)
                    s.login.nickName = nick;
                if (s.chatting)
                    s.chatting->OnSysMsgChangeNickName(from, nick);
            });
        });
    } else if (type == "profileimage") {
        const std::string url = u8(bounded(p.field("url"), kMaxAddress));
        if (m_session.roster().known().contains(fromBare))
            m_session.roster().known()[fromBare].profileImageUrl = url;
        m_session.post([from, own, url](ClientState& s) {
            const auto it = s.friends.find(from);
            if (it != s.friends.end())
                it->second.profileImageUrl = url;
            if (own)
                s.login.profileImageUrl = url;
            if (s.chatting)
                s.chatting->OnSysMsgChangeProfileImage(from, url);
        });
    } else if (type == "gamepresence") {
        const PayloadFields::GamePresence game = PayloadFields::gamePresence(p);
        const std::string id = service || own ? ownId : from;
        if (service || own) {
            m_session.presence().setOwnGame(game.title, game.code, game.status);
        }
        const std::wstring wideTitle = wide(game.title);
        const std::string codeText = u8(game.code);
        const std::string statusText = u8(game.status);
        m_session.post([id, wideTitle, codeText, statusText](ClientState& s) {
            if (s.chatting)
                s.chatting->OnSysMsgChangeGamePresence(id, wideTitle, codeText, statusText);
        });
    } else if (type == "screenshot") {
        const PayloadFields::Screenshot shot = PayloadFields::screenshot(p, kMaxAddress);
        m_session.post([from, shot](ClientState& s) {
            if (s.chatting)
                s.chatting->OnSysMsgScreenShot(s.openRoom(from, CHAT_SESSION_SINGLE), from, shot.count, shot.time,
                                               shot.urls);
        });
    } else if (type == "voicecancel") {
        const std::string voiceRoom = PayloadFields::voiceRoom(p);
        m_session.post([from, voiceRoom](ClientState& s) {
            if (s.chatting)
                s.chatting->OnSysMsgForvoiceInviteCancel(s.roomOf(from), voiceRoom, from);
        });
    } else if (type == "voiceinvite") {
        const PayloadFields::VoiceInvite invite = PayloadFields::voiceInvite(p);
        m_session.post([invite, from](ClientState& s) {
            if (s.chatting)
                s.chatting->OnSysMsgForVoiceInvite(s.roomOf(invite.room), invite.room, invite.host, invite.port,
                                                   invite.channel, invite.text, from);
        });
    } else if (type == "p2p") {
        const std::optional<std::string> data = PayloadFields::p2pData(p);
        if (!data || from.size() > kMaxP2P || ownId.size() > kMaxP2P)
            return drop("too long");
        m_session.post([from, ownId, bytes = *data](ClientState& s) {
            if (s.chatting)
                s.chatting->OnSysMsgP2P(from.data(), static_cast<unsigned short>(from.size()), ownId.data(),
                                        static_cast<unsigned short>(ownId.size()), bytes.data(),
                                        static_cast<unsigned short>(bytes.size()));
        });
    } else {
        drop("not a direct payload");
    }
}

} // namespace Messenger
} // namespace HV
