#pragma once

#include "client/core/csingleton.h"
#include "client/webapi/qrestmgr.h"

#include <QByteArray>
#include <QList>
#include <QMap>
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

    // Codes of the client's own for sign-in answers it refuses: a success without both tokens
    // and a lifetime, and an authorization code of another member than the one expected.
    static constexpr int kIncompleteSession = -2;
    static constexpr int kForeignCode = -3;

    // The reply of each sign-in reaches member of receiver (a slot taking one QString) once,
    // whatever it says; an answer refused as above arrives as {"result": "<code>"} and leaves
    // the session as it was. password is the machine-bound form made by encryptPassword.
    // With expectedMember, only a code of that member signs in.
    void login(QObject* receiver, const char* member, const QString& userId, const QString& password, bool forceLogin);
    void loginAuthCode(QObject* receiver, const char* member, const QString& authorizationCode,
                       qint64 expectedMember = 0);
    void loginOTP(QObject* receiver, const char* member, const QString& session, const QString& otpNumber);

    // Ends the session on the server; 0 at once without a token. On success the tokens are
    // emptied and no renewal follows.
    int logout(QString& reply);
    // A token of another application for the signed-in user; read it with parseTokenReply.
    int requestApplicationToken(const QString& key, const QString& secret, QString& reply);
    // A one-time, short-lived code for the member site's sign-in page in place of a web token,
    // so that no token appears in a page address; empty when the platform gave none.
    QString requestWebSignInCode(const QString& webAccessToken);
    // Renews a token a consumer (a game, the messenger) holds; the session's token is untouched.
    int requestRefreshToken(const QString& key, const QString& secret, const QString& refreshToken, QString& reply);
    // The same two without waiting: done gets the code and the reply from the event loop of
    // context's thread, and nothing when context went first.
    using ReplyDone = std::function<void(int code, const QString& reply)>;
    void requestApplicationTokenAsync(const QString& key, const QString& secret, QObject* context,
                                      const ReplyDone& done);
    void requestRefreshTokenAsync(const QString& key, const QString& secret, const QString& refreshToken,
                                  QObject* context, const ReplyDone& done);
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
    // After each timer-driven renewal, whatever its answer: requests refused while it was on
    // its way may be sent again with the token held now.
    void renewalFinished();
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
    void registerReceiver(QObject* receiver, const char* member, qint64 expectedMember = 0);
    // The reply, or the refusal that replaces it; the session's tokens change only for a
    // whole session of the expected member.
    QString acceptSignIn(const QString& reply, qint64 expectedMember);
    void expireToken(const QString& accessToken);
    QMap<QString, QString> applicationTokenFields(const QString& key, const QString& secret) const;
    static QMap<QString, QString> renewalFields(const QString& key, const QString& secret, const QString& refreshToken);
    void sendAsync(const QString& path, const QMap<QString, QString>& fields, QObject* context, const ReplyDone& done);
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
    qint64 m_expectedMember = 0;
    QPointer<QObject> m_renewReceiver;
    QByteArray m_renewMember;
    bool m_renewing = false;
    QTimer m_refreshTimer;
    QString m_appKey;
    QString m_appSecret;
    int m_marginMs = 600000;
    int m_retryMs = 10000;
};
