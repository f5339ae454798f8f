#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>

#include <string>

// Readers of member and game replies. The platform writes numbers sometimes as JSON numbers
// and sometimes as numeric text; these accept both so that a failure code is never mistaken
// for success only because of how it was spelled.
namespace HvType {

// A number read from outside as an integer, truncated; 0 when it is not finite or does not fit
// (a cast of such a number is undefined).
qint64 wholeInt64(double number);

// A JSON number or numeric text as an integer; 0 for anything else (non-numeric text included).
qint64 jsonInt64(const QJsonValue& value);
quint64 jsonUInt64(const QJsonValue& value);
int jsonInt(const QJsonValue& value);

// The reply text as a JSON object; false when it is not a JSON object.
bool parseReplyObject(const QByteArray& reply, QJsonObject* object);

// A JSON string as 8-bit UTF-8 text; empty for any other type.
std::string jsonUtf8(const QJsonValue& value);

} // namespace HvType
