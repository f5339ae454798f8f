#include "replycallback.h"

ReplyCallback::ReplyCallback(QObject* parent, std::function<void(const QString&)> done)
    : QObject(parent)
    , m_done(std::move(done))
{
}

void ReplyCallback::onReply(const QString& reply)
{
    const auto done = std::move(m_done);
    deleteLater();
    if (done)
        done(reply);
}
