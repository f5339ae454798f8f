#pragma once

#include "client/core/csingleton.h"
#include "client/webapi/qrestmgr.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QPair>
#include <QNetworkAccessManager>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

class QNetworkReply;

// The session's token as the authentication host last gave it.
struct AuthToken
{
    QString accessToken;
    QString refreshToken;
    int expireIn = 3600; // seconds
};

// Fills token from a reply's "value" (access_token, refresh_token, expire_in); false, leaving
// the token as it was, when the reply is not JSON. The result code is the caller's to check.
bool parseTokenReply(const QString& reply, AuthToken& token);

// The client's gateway to the authentication host: sign-in (id and password, authorization code,
// one-time password, Google or Facebook), sign-out, application tokens for the messenger, games
// and web pages, renewal for those consumers, and the session's own token, renewed by a timer
// ten minutes before it expires. GUI thread only; the synchronous calls wait in a local loop.
class WebapiCert : public QObject, public CSingleton<WebapiCert>
{
    Q_OBJECT

public:
    using TextCallback = std::function<void(const QString&)>;

    WebapiCert();
    ~WebapiCert() override;

    // The reply of each sign-in reaches member of receiver (a slot taking one QString) once,
    // whatever it says. password is the machine-bound form made by encryptPassword.
    void login(QObject* receiver, const char* member, const QString& userId, const QString& password, bool forceLogin);
    void loginAuthCode(QObject* receiver, const char* member, const QString& authorizationCode);
    void loginOTP(QObject* receiver, const char* member, const QString& session, const QString& otpNumber);

    // Ends the session on the server; 0 at once without a token. On success the tokens are
    // emptied and no renewal follows.
    int logout(QString& reply);
    // A token of another application for the signed-in user; read it with parseTokenReply.
    int requestApplicationToken(const QString& key, const QString& secret, QString& reply);
    // Renews a token a consumer (a game, the messenger) holds; the session's token is untouched.
    int requestRefreshToken(const QString& key, const QString& secret, const QString& refreshToken, QString& reply);
    // Renews the session's own token; one renewal at a time. The reply also reaches
    // receiver's member when that is not this object's own handler.
    void renewToken(QObject* receiver, const char* member);

    void getToken(QString& access, QString& refresh, int& expireIn) const;
    QString getAccessToken() const;

    // The password under a key made of a fixed half and this machine's id, never stored.
    static QString encryptPassword(const QString& text);
    static QString decryptPassword(const QString& text);

    // The saved sign-in file (loginfile.h).
    static bool writeCredentialFile(const QString& path, const QString& id, const QString& credential);
    static bool readCredentialFile(const QString& path, QString* id, QString* credential);

    // Social sign-in. The provider code is "GP" (Google) or "FB" (Facebook). The extra items
    // (state and PKCE) join the authorization query and, for this road, the token request.
    using QueryItems = QList<QPair<QString, QString>>;
    void requestSnsCode(const QString& provider, TextCallback codeCallback,
                        const QueryItems& authorizationItems = {}, const QueryItems& tokenItems = {});
    void checkSnsPage(const QString& text, TextCallback resultCallback);
    void requestSnsToken(const QString& code);
    int loginSns(const QString& providerToken, QString& reply, const QString& provider, bool forceLogin);

    // Renewal is due marginMs before expiry; a failed renewal is retried after retryMs.
    void setRenewalTiming(int marginMs, int retryMs);
    bool isRefreshScheduled() const { return m_refreshTimer.isActive(); }
    int refreshInterval() const { return m_refreshTimer.interval(); }
    bool isRenewing() const { return m_renewing; }

signals:
    // After each successful timer-driven renewal, with the new access token; the command hub
    // hands it to the helper processes.
    void signalTokenRenewed(const QString& accessToken);
    // The provider refused a social sign-in without sending the user on; the client tells the
    // member the network failed.
    void providerUnreachable();

public slots:
    void onLoginRes(const QString& szRes);
    void userCodeRequestFinished(QNetworkReply* networkReply);
    void tokenRequestFinished(QNetworkReply* networkReply);
    void onRefreshToken(const QString& szRes);

private:
    void sendSignIn(const QString& path, const QMap<QString, QString>& fields, int timeoutMs);
    void registerReceiver(QObject* receiver, const char* member);
    void finishSnsLogin(const QString& providerToken);
    void scheduleRefresh(qint64 intervalMs);
    void storeToken(const AuthToken& token);
    QString authUrl(const QString& path) const;

    QRestMgr m_rest;
    // Written on this object's thread only; loader threads read the access token under the
    // lock instead of waiting for this thread, which may itself be waiting for them.
    AuthToken m_token;
    mutable QMutex m_tokenLock;
    TextCallback m_codeCallback;
    TextCallback m_snsResultCallback;
    QNetworkAccessManager m_codeManager;
    QNetworkAccessManager m_tokenManager;
    QString m_snsProvider;
    QueryItems m_snsTokenItems;
    QPointer<QObject> m_loginReceiver;
    QByteArray m_loginMember;
    QPointer<QObject> m_renewReceiver;
    QByteArray m_renewMember;
    bool m_renewing = false;
    QTimer m_refreshTimer;
    QString m_appKey;
    QString m_appSecret;
    int m_marginMs = 600000;
    int m_retryMs = 10000;
};
