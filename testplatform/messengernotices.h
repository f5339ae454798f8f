#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <mutex>

namespace testplatform {

// What the platform's messenger service has to tell members through the messenger server (the
// "gamepresence" payload after a game status, for one): queued here, taken by the server's
// module (testplatform/prosody/mod_quarn_notices.lua) through the "xmpp" routes and sent to the
// member from the server's own address. Bounded: a server that never asks loses the oldest
// notices, not the platform's memory.
class MessengerNotices
{
public:
    static constexpr int kMaxQueued = 1024;

    // to: the member's bare jid; fields: the payload's named values.
    void push(const QString& to, const QString& type, const QJsonObject& fields);
    // Every queued notice for members of the domain, oldest first, as
    // [{"to": jid, "type": t, "fields": {...}}]; they leave the queue.
    QJsonArray take(const QString& domain);

private:
    std::mutex m_mutex;
    QList<QJsonObject> m_queue;
};

} // namespace testplatform
