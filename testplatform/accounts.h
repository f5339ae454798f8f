#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QString>
#include <QStringList>

#include <memory>

namespace testplatform {

class Fixtures;

// The members of "accounts.json" (an array of account objects, or {"accounts": [...]}) and
// the member records the services answer with. Changes that requests make (language) live in
// the state overlay and are merged in here.
class Accounts
{
public:
    explicit Accounts(Fixtures& fixtures) : m_fixtures(fixtures) {}

    QJsonArray all() const;
    QJsonObject byUserId(const QString& userId) const;
    QJsonObject byMemberNo(qint64 memberNo) const;
    // The account whose messenger address (its "jid", or "<member_no>@localhost") is user@server.
    QJsonObject byJid(const QString& user, const QString& server) const;
    // The account whose field (a text, or an array of texts) holds the value.
    QJsonObject byFieldValue(const QString& field, const QString& value) const;

    static qint64 memberNo(const QJsonObject& account);
    static QString jid(const QJsonObject& account);

    // The member object of an account with only the requested properties (all known ones when
    // the list is empty). The client's misspelt "withdraw_requet_dt" is served as well.
    QJsonObject member(const QJsonObject& account, const QStringList& properties = {}) const;
    // A "properties" field: a JSON array of names; empty when absent or unreadable.
    static QStringList parseProperties(const QString& text);

    void setLanguage(qint64 memberNo, const QString& languageCode);

private:
    struct Index;
    std::shared_ptr<const Index> index() const;

    Fixtures& m_fixtures;
};

} // namespace testplatform
