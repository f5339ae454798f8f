#include "accounts.h"

#include "fixtures.h"

#include <QHash>
#include <QJsonDocument>

namespace testplatform {

namespace {

const QStringList kMemberFields{"member_no",       "nickname",         "user_id",          "reg_dt",
                                "birth_dt",        "jid",              "profile_img",      "email_verify_yn",
                                "person_verify_yn", "parent_verify_yn", "country_cd",       "language_cd",
                                "withdraw_request_dt", "login_cnt",     "last_login_dt"};

bool holds(const QJsonValue& value, const QString& wanted)
{
    if (value.isArray()) {
        for (const QJsonValue& item : value.toArray()) {
            if (item.toString() == wanted)
                return true;
        }
        return false;
    }
    return value.isString() && value.toString() == wanted;
}

} // namespace

// Made once per content of "accounts.json": the messenger server asks for one member's card
// per friend, and a walk over every account for each would make a sign-in with thousands of
// friends quadratic. The first account wins a key, as the walk it replaces did.
struct Accounts::Index
{
    explicit Index(const QJsonValue& file)
        : accounts(file.isArray() ? file.toArray() : file.toObject().value("accounts").toArray())
    {
        for (int i = 0; i < accounts.size(); ++i) {
            const QJsonObject account = accounts.at(i).toObject();
            if (!byNumber.contains(memberNo(account)))
                byNumber.insert(memberNo(account), i);
            if (const QString address = key(jid(account)); !byJid.contains(address))
                byJid.insert(address, i);
        }
    }

    // Split at the first '@' as the messenger server's routes read an address.
    static QString key(const QString& user, const QString& server) { return user + QChar('\n') + server; }
    static QString key(const QString& jid)
    {
        const int at = jid.indexOf('@');
        return key(jid.left(at), at < 0 ? QString() : jid.mid(at + 1));
    }

    QJsonArray accounts;
    QHash<qint64, int> byNumber;
    QHash<QString, int> byJid;
};

std::shared_ptr<const Accounts::Index> Accounts::index() const
{
    return m_fixtures.derived<Index>("accounts.json", [](const QJsonValue& file) { return Index(file); });
}

QJsonArray Accounts::all() const
{
    return index()->accounts;
}

QJsonObject Accounts::byUserId(const QString& userId) const
{
    return byFieldValue("user_id", userId);
}

QJsonObject Accounts::byMemberNo(qint64 memberNo) const
{
    const auto found = index();
    const int at = found->byNumber.value(memberNo, -1);
    return at < 0 ? QJsonObject() : found->accounts.at(at).toObject();
}

QJsonObject Accounts::byJid(const QString& user, const QString& server) const
{
    const auto found = index();
    const int at = found->byJid.value(Index::key(user, server), -1);
    return at < 0 ? QJsonObject() : found->accounts.at(at).toObject();
}

QJsonObject Accounts::byFieldValue(const QString& field, const QString& value) const
{
    if (value.isEmpty())
        return {};
    for (const QJsonValue& item : all()) {
        if (holds(item.toObject().value(field), value))
            return item.toObject();
    }
    return {};
}

qint64 Accounts::memberNo(const QJsonObject& account)
{
    const QJsonValue value = account.value("member_no");
    if (value.isString())
        return value.toString().toLongLong();
    return qint64(value.toDouble());
}

QString Accounts::jid(const QJsonObject& account)
{
    return account.contains("jid") ? account.value("jid").toString() : QString("%1@localhost").arg(memberNo(account));
}

QJsonObject Accounts::member(const QJsonObject& account, const QStringList& properties) const
{
    QJsonObject full;
    for (const QString& field : kMemberFields) {
        if (account.contains(field))
            full.insert(field, account.value(field));
    }
    const qint64 number = memberNo(account);
    full.insert("member_no", double(number));
    if (!full.contains("jid"))
        full.insert("jid", jid(account));
    const QJsonValue language = m_fixtures.state("languages").toObject().value(QString::number(number));
    if (language.isString())
        full.insert("language_cd", language);
    const QString picture = full.value("profile_img").toString();
    if (picture.startsWith('/'))
        full.insert("profile_img", m_fixtures.state("origin").toString() + picture);
    if (full.contains("withdraw_request_dt"))
        full.insert("withdraw_requet_dt", full.value("withdraw_request_dt"));
    if (properties.isEmpty())
        return full;
    QJsonObject wanted;
    for (const QString& name : properties) {
        if (full.contains(name))
            wanted.insert(name, full.value(name));
    }
    return wanted;
}

QStringList Accounts::parseProperties(const QString& text)
{
    QStringList names;
    for (const QJsonValue& item : QJsonDocument::fromJson(text.toUtf8()).array())
        names.append(item.toString());
    names.removeAll(QString());
    return names;
}

void Accounts::setLanguage(qint64 memberNo, const QString& languageCode)
{
    m_fixtures.updateState("languages", [&](const QJsonValue& old) {
        QJsonObject languages = old.toObject();
        languages.insert(QString::number(memberNo), languageCode);
        return QJsonValue(languages);
    });
}

} // namespace testplatform
