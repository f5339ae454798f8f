#pragma once

#include "resultinfo.h"

#include <QMap>
#include <QObject>
#include <QString>

class QNetworkReply;
class QNetworkRequest;

// One HTTP GET or POST built from an address and parameters: either waits for the answer in a
// local event loop, or hands the finished reply to a receiver's slot. Every request has a time
// limit and verifies certificates; form values and query values are percent-encoded.
class QRestMgr : public QObject
{
    Q_OBJECT

public:
    enum ContentType { Multipart = 0, Form = 1, Json = 2 };
    static constexpr int kDefaultTimeoutMs = 30000;
    static constexpr qint64 kDefaultMaxReplyBytes = 8 * 1024 * 1024;

    explicit QRestMgr(QObject* parent = nullptr) : QObject(parent) {}

    // The whole exchange's time limit and the largest reply taken; beyond either the request fails.
    void setTimeout(int milliseconds) { m_timeoutMs = milliseconds; }
    void setMaxReplyBytes(qint64 bytes) { m_maxReplyBytes = bytes; }
    // A header sent with every later request of this client (a credential, for one, that
    // must not travel in the address).
    void setRawHeader(const QByteArray& name, const QByteArray& value) { m_headers.insert(name, value); }

    // With receiver and slot (a SLOT() text taking QNetworkReply*) the call returns an empty text
    // at once and the receiver disposes of the reply; otherwise it waits and returns the body,
    // or the error text.
    QString request(const QString& url, QMap<QString, QString> params, int contentType, bool isGet, int port,
                    bool secure, QObject* receiver = nullptr, const char* slot = nullptr);
    ResultInfo requestResult(const QString& url, QMap<QString, QString> params, int contentType, bool isGet,
                             int port, bool secure, QObject* receiver = nullptr, const char* slot = nullptr);

    // The pieces, for the tests and the other callers of the same rules.
    static QByteArray formBody(const QMap<QString, QString>& params);
    static QByteArray jsonBody(const QMap<QString, QString>& params);
    static QUrl requestUrl(const QString& url, const QMap<QString, QString>& params, bool isGet, int port);

private:
    QNetworkReply* send(const QString& url, const QMap<QString, QString>& params, int contentType, bool isGet,
                        int port, bool secure, QObject* receiver, const char* slot);

    int m_timeoutMs = kDefaultTimeoutMs;
    qint64 m_maxReplyBytes = kDefaultMaxReplyBytes;
    QMap<QByteArray, QByteArray> m_headers;
};
