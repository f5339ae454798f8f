#pragma once

#include "webapilibs/talk/ilogcontroller.h"

#include <QJsonObject>
#include <QMap>
#include <QStringList>

class QNetworkReply;

// Turns an action code into one JSON record and posts it to the usage-log collector.
class CDataMiningLog : public ILogController
{
    Q_OBJECT

public:
    // collectorBase: the collector's TLS origin; records go to collectorBase + "/quarngames".
    explicit CDataMiningLog(const QString& collectorBase, QObject* parent = nullptr);

    void SetLogInfo(DMLogInfo& info) override;
    void SendLog(std::string actionCode, std::string reserved, std::string ext, bool async) override;
    void AddExtraInfo(QString group, QString name, int count, ...) override;

    // The record SendLog would send now; consumes the extra values like SendLog does.
    QJsonObject takeRecord(const std::string& actionCode, const std::string& ext);

    static QString GetLocalIp();
    static constexpr int kPort = 443;

public slots:
    void slot_receive_complete(QNetworkReply* reply);

private:
    DMLogInfo m_info;
    QMap<QString, QMap<QString, QStringList>> m_extra;
    QString m_collectorUrl;
};
