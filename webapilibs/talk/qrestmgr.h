#pragma once

#include <QMap>
#include <QObject>
#include <QString>

class QNetworkRequest;
class QUrl;

// One web request of the talk library over Qt's network access manager: the body or query is
// built from a parameter map, then the call either waits for the answer in a local event loop
// or hands the finished reply to a receiver's slot. No state is kept between requests.
class QRestMgr : public QObject
{
    Q_OBJECT

public:
    enum ContentKind { Multipart = 0, Form = 1, Json = 2 };

    explicit QRestMgr(QObject* parent = nullptr);

    // Asynchronous exactly when receiver and slot (a SLOT() signature) are both given: returns
    // an empty text and the receiver gets the manager's finished(QNetworkReply*). Otherwise
    // returns the answer body, or the transfer's error text.
    //
    // An explicit port in the URL wins over `port`, so servers on their own ports can be used.
    // Every request gives up after kTransferTimeoutMs without progress.
    QString SendRequest(QString url, QMap<QString, QString> params, int contentKind, bool isGet, int port,
                        bool secure, QObject* receiver, const char* slot);

    // Each key and value percent-encoded, every pair followed by "&".
    static QByteArray formText(const QMap<QString, QString>& params);
    static QByteArray contentType(int contentKind);

    static constexpr int kTransferTimeoutMs = 30000;

private:
    static QUrl requestUrl(const QString& url, const QMap<QString, QString>& params, bool isGet, int port);
    static QByteArray body(const QMap<QString, QString>& params, int contentKind);
    static void applyTls(QNetworkRequest& request);
};
