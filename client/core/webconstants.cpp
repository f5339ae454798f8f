#include "webconstants.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace Web {

QString memberProperties()
{
    static const QString text = [] {
        // "withdraw_requet_dt" is the service's own spelling.
        const QStringList fields = {"member_no", "nickname", "user_id", "reg_dt", "birth_dt", "jid",
                                    "profile_img", "email_verify_yn", "person_verify_yn",
                                    "parent_verify_yn", "country_cd", "language_cd",
                                    "withdraw_requet_dt"};
        const QJsonDocument document(QJsonArray::fromStringList(fields));
        return QString::fromUtf8(document.toJson(QJsonDocument::Compact));
    }();
    return text;
}

} // namespace Web
