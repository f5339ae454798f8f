#pragma once

#include <QtGlobal>

class QNetworkReply;

// Bounds any reply of a server we do not control: it is aborted once it announces or brings
// more than maxBytes, or when it is not finished within totalMs from now (a transfer timeout
// alone only catches a silent server, not one that trickles). An aborted reply ends with
// QNetworkReply::OperationCanceledError; the property "overLimit" tells which were cut for size.
class ReplyLimits
{
public:
    static void apply(QNetworkReply* reply, qint64 maxBytes, int totalMs);
    static bool wasOverLimit(const QNetworkReply* reply);
};
