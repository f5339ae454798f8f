#pragma once

#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

namespace conf {

// One section of the settings. read copies every member present in the object into the
// section and leaves the others as they are; a member of the wrong JSON type reads as
// false, 0 or the empty text.
class Config
{
public:
    virtual void read(const QJsonObject& section) = 0;

protected:
    ~Config() = default;

    static void readBool(const QJsonObject& o, const char* key, bool& field);
    static void readInt(const QJsonObject& o, const char* key, int& field);
    static void readString(const QJsonObject& o, const char* key, QString& field);
};

} // namespace conf
