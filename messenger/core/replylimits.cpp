#include "replylimits.h"

#include <QNetworkReply>
#include <QTimer>

void ReplyLimits::apply(QNetworkReply* reply, qint64 maxBytes, int totalMs)
{
    if (!reply)
        return;
    const auto cut = [reply] {
        reply->setProperty("overLimit", true);
        reply->abort();
    };
    // The announced length, as soon as the headers are in; then what has come.
    QObject::connect(reply, &QNetworkReply::metaDataChanged, reply, [reply, maxBytes, cut] {
        if (reply->header(QNetworkRequest::ContentLengthHeader).toLongLong() > maxBytes)
            cut();
    });
    QObject::connect(reply, &QNetworkReply::downloadProgress, reply, [maxBytes, cut](qint64 received, qint64 total) {
        if (received > maxBytes || total > maxBytes)
            cut();
    });
    QObject::connect(reply, &QIODevice::readyRead, reply, [reply, maxBytes, cut] {
        if (reply->bytesAvailable() > maxBytes)
            cut();
    });
    // Parented to the reply: it goes with it and never fires for a reply that is gone.
    auto* deadline = new QTimer(reply);
    deadline->setSingleShot(true);
    QObject::connect(deadline, &QTimer::timeout, reply, [reply] {
        if (!reply->isFinished())
            reply->abort();
    });
    QObject::connect(reply, &QNetworkReply::finished, deadline, &QTimer::stop);
    deadline->start(totalMs);
}

bool ReplyLimits::wasOverLimit(const QNetworkReply* reply) { return reply && reply->property("overLimit").toBool(); }
