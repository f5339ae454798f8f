#pragma once

#include <QByteArray>
#include <QMap>
#include <QObject>
#include <QString>

class QNetworkAccessManager;
class QNetworkReply;

// One HTTP request from a map of parameters; the reply body comes back as text, uninterpreted.
// Each request runs on a network manager of its own (no shared cookies or connections).
// Transport failures, time-outs and HTTP error statuses come back as Qt's error text instead
// of a body; a refused certificate as kUnverifiedServerText followed by Qt's text, an answer
// above 16 MiB as a refusal of its own (never repeated). TLS peers are always verified
// (trustedcertificates.h), and an https address always goes over TLS. A request that carries a
// token, a password or an application secret to a plain http address is refused unsent.
class QRestMgr : public QObject
{
    Q_OBJECT

public:
    enum BodyKind { Multipart = 0, Form = 1, Json = 2 };

    explicit QRestMgr(QObject* parent = nullptr);

    // Waits in a local event loop on the calling thread. The time-out measures inactivity:
    // every progress report restarts it. A cancelled or timed-out attempt is repeated, three
    // attempts in all. Returns the empty text, sending nothing, while the application has no
    // network manager. Without https the port replaces the address's own; with https the
    // address's own port is used.
    QString httpRequest(const QString& url, const QMap<QString, QString>& params, int bodyKind, bool isGet,
                        int port, bool https, int timeoutMs);

    // Returns at once; the result text later reaches receiver's slot or invokable named by
    // member (a name without signature, taking one QString). The request is aborted at the
    // latest timeoutMs after it was sent. A receiver destroyed before the reply gets nothing.
    void httpRequestAsync(const QString& url, const QMap<QString, QString>& params, QObject* receiver,
                          const char* member, int bodyKind, bool isGet, int port, bool https, int timeoutMs);

    // GET parameters as a percent-encoded query with its "?" (empty without parameters);
    // form fields percent-encoded as "k=v&" pairs in key order; for JSON the values joined.
    // A multipart body is a MIME form-data body with the given boundary.
    static QByteArray makeBody(const QMap<QString, QString>& params, bool asQuery, int bodyKind,
                               const QByteArray& boundary = QByteArray());

public slots:
    void onHttpAsyncFinished(QNetworkReply* reply, QObject* receiver, const QByteArray& member);

private:
    struct Prepared;
    Prepared prepare(const QString& url, const QMap<QString, QString>& params, int bodyKind, bool isGet, int port,
                     bool https) const;
    static QNetworkReply* send(QNetworkAccessManager& manager, const Prepared& request);
    static bool hasApplicationManager();
};
