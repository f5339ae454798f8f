#pragma once

#include <QString>

#include <optional>

namespace testplatform {

class Fixtures;

// Tokens the platform has issued, kept in the state overlay ("tokenStore") so that every
// service sees the same set. Tokens are random and shaped like signed web tokens (three
// dot-separated parts), which the client's single sign-on relies on.
class TokenStore
{
public:
    struct Issued
    {
        QString accessToken;
        QString refreshToken;
        int expireIn = 0;  // seconds
    };
    struct Holder
    {
        qint64 memberNo = 0;
        QString applicationKey;
    };

    explicit TokenStore(Fixtures& fixtures) : m_fixtures(fixtures) {}

    Issued issue(qint64 memberNo, const QString& applicationKey, int lifetimeSeconds);
    // The holder of a live access token; nothing when it is unknown, revoked or expired.
    std::optional<Holder> check(const QString& accessToken) const;
    // Swaps a refresh token for a new pair; the old access and refresh tokens stop working.
    std::optional<Issued> renew(const QString& refreshToken, int lifetimeSeconds, Holder* holder = nullptr);
    // Ends the session of an access token (and its refresh token); false when it was unknown.
    bool expire(const QString& accessToken);

    static QString randomText(int bytes);

private:
    Fixtures& m_fixtures;
};

} // namespace testplatform
