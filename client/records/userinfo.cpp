#include "userinfo.h"

#include "client/core/hvtypejson.h"
#include "userkr.h"

namespace HvType {

std::unique_ptr<UserInfo> UserInfo::create(const std::string& countryCode)
{
    if (QString::fromStdString(countryCode).compare(QLatin1String("KR"), Qt::CaseInsensitive) == 0)
        return std::make_unique<UserKr>();
    return std::make_unique<UserInfo>();
}

int UserInfo::parseMemberInfo(const std::string& reply, bool flat)
{
    QJsonObject root;
    if (!parseReplyObject(QByteArray::fromStdString(reply), &root) || !root.contains("result"))
        return -1;
    const int code = jsonInt(root.value("result"));
    if (code != 0)
        return code;
    if (!root.contains("value"))
        return -1;
    const QJsonObject value = root.value("value").toObject();
    if (flat)
        m_member.parse(value);
    else if (value.contains("member"))
        m_member.parse(value.value("member").toObject());
    if (value.contains("provider_cd"))
        m_providerCode = value.value("provider_cd").toString();
    return 0;
}

} // namespace HvType
