#include "hvtypejson.h"

#include <QJsonDocument>
#include <QJsonParseError>

#include <cmath>
#include <limits>

namespace HvType {

qint64 wholeInt64(double number)
{
    if (!std::isfinite(number) || number >= 9.2233720368547758e18 || number < -9.2233720368547758e18)
        return 0;
    return static_cast<qint64>(number);
}

qint64 jsonInt64(const QJsonValue& value)
{
    if (value.isString()) {
        bool ok = false;
        const qint64 parsed = value.toString().trimmed().toLongLong(&ok, 10);
        return ok ? parsed : 0;
    }
    if (value.isDouble())
        return wholeInt64(value.toDouble());
    return 0;
}

quint64 jsonUInt64(const QJsonValue& value)
{
    if (value.isString()) {
        bool ok = false;
        const quint64 parsed = value.toString().trimmed().toULongLong(&ok, 10);
        return ok ? parsed : 0;
    }
    if (value.isDouble()) {
        const double number = value.toDouble();
        if (!std::isfinite(number) || number < 0 || number >= 1.8446744073709552e19)
            return 0;
        return static_cast<quint64>(number);
    }
    return 0;
}

int jsonInt(const QJsonValue& value)
{
    const qint64 wide = jsonInt64(value);
    if (wide > std::numeric_limits<int>::max() || wide < std::numeric_limits<int>::min())
        return 0;
    return static_cast<int>(wide);
}

bool parseReplyObject(const QByteArray& reply, QJsonObject* object)
{
    QJsonParseError error{};
    const QJsonDocument document = QJsonDocument::fromJson(reply, &error);
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return false;
    *object = document.object();
    return true;
}

std::string jsonUtf8(const QJsonValue& value)
{
    return value.isString() ? value.toString().toStdString() : std::string();
}

} // namespace HvType
