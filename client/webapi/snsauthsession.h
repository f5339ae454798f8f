#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>

// One Google or Facebook sign-in road as the client protects it: a fresh "state" that the
// provider must echo, and a PKCE verifier (RFC 7636, method S256) whose challenge goes with
// the authorization request and which only the token request reveals. A code is taken only
// from a page on the provider's own origin that echoes this road's state, so a page of any
// other site, or an answer meant for another road, never reaches the token endpoint.
class SnsAuthSession
{
public:
    using Items = QList<QPair<QString, QString>>;

    // "GP" is Google, any other code Facebook (as the certification client decides).
    explicit SnsAuthSession(const QString& providerCode);

    QString providerCode() const { return m_provider; }
    bool isGoogle() const;
    QString state() const { return m_state; }
    QString codeVerifier() const { return m_verifier; }

    // Extra query items of the authorization request: state, code_challenge and its method.
    Items authorizationItems() const;
    // Extra form fields of the token request: the verifier.
    Items tokenItems() const;

    // The text the certification client reads a code from ("Success code=C" for Google, the
    // login-success address with "?code=C" for Facebook) when the page carries a code (or a
    // refusal) for this road; empty otherwise. Google's answer is read from the page title,
    // Facebook's from the page address.
    QString pageText(const QUrl& pageUrl, const QString& title) const;

    static QString challengeOf(const QString& verifier);
    // Same scheme, host and port (the host without regard to case).
    static bool sameOrigin(const QUrl& a, const QUrl& b);

private:
    QString googleText(const QUrl& pageUrl, const QString& title) const;
    QString facebookText(const QUrl& pageUrl) const;

    QString m_provider;
    QString m_state;
    QString m_verifier;
};
