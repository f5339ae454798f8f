#pragma once

#include "webapilibs/talk/dmloginfo.h"

#include <QObject>
#include <QString>

#include <string>

#ifndef TALKWEBAPI_EXPORT
#define TALKWEBAPI_EXPORT __attribute__((visibility("default")))
#endif

// The usage-log controller of Lib_TalkWebApi. Callers bind to the positions of the three
// operations after QObject's own virtual ones, so their order is part of the interface.
class ILogController : public QObject
{
    Q_OBJECT

public:
    // Replaces the whole context record sent with every later record.
    virtual void SetLogInfo(DMLogInfo& info) = 0;
    // Posts one record for the action code; `reserved` is not used; `ext` is sent as "ext".
    // With async false the call returns after the collector answered or the transfer failed.
    virtual void SendLog(std::string actionCode, std::string reserved, std::string ext, bool async) = 0;
    // Appends `count` UTF-8 texts (const char*, null gives an empty text) to the value `name`
    // of `group`; the group rides along with the next record only.
    virtual void AddExtraInfo(QString group, QString name, int count, ...) = 0;

protected:
    explicit ILogController(QObject* parent = nullptr) : QObject(parent) {}
};

// The process's single controller, made on the first call; never delete it.
TALKWEBAPI_EXPORT ILogController* GetDMLogInstance();
