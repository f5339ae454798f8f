#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QList>
#include <QString>

#include <functional>
#include <memory>

class QObject;
class QRestMgr;

// The client's usage log: one small JSON record per user action or install, patch and run
// outcome, posted to the usage-log collector and forgotten (nothing waits, nothing is shown).
class RemoteLog
{
public:
    static RemoteLog& Instance();

    RemoteLog();
    ~RemoteLog();
    RemoteLog(const RemoteLog&) = delete;
    RemoteLog& operator=(const RemoteLog&) = delete;

    // Callable from any thread: the record is handed to the GUI thread, which sends it. Dropped
    // while the application cannot supply its network manager.
    void sendLog(const QString& actionCode, const QJsonObject& actionInfo = QJsonObject());
    // The signed-in member's number in decimal; GUI thread.
    void setUser(const QByteArray& memberNo);

    // The record as it goes out (keys are written in ascending order by the JSON writer).
    static QJsonObject makeRecord(const QString& user, const QString& ip, const QDateTime& when,
                                  const QString& actionCode, const QJsonObject& actionInfo,
                                  const QString& environment);

    // The echo service's answer to the one address lookup of the run; GUI thread.
    void onPublicIp(const QString& answer);

private:
    struct Waiting
    {
        QString user;
        QString actionCode;
        QJsonObject actionInfo;
        QDateTime when;
    };
    enum class Address
    {
        Unknown,
        Asking,
        Known
    };

    void requestLog(const QString& actionCode, const QJsonObject& actionInfo, const QDateTime& when);
    void post(const Waiting& record);
    void askPublicIp();
    QRestMgr& restMgr();

    struct Deleter
    {
        void operator()(QRestMgr* restMgr) const;
    };
    std::unique_ptr<QRestMgr, Deleter> m_restMgr;
    // Deleted at once with the log, so that no answer still queued for it reaches a log that
    // is gone.
    std::unique_ptr<QObject> m_answers;
    QString m_user;
    QString m_ip;
    Address m_address = Address::Unknown;
    QList<Waiting> m_waiting;
};

// The environment's short name for the records ("qa", "sandbox", "live", "mirt", "dev"), from the
// code in the shared user block. Until the command hub installs the reader of that block, the
// code of the name the environment table was filled for is used.
QString getEnvironmentName();
void setEnvironmentCodeSource(std::function<int()> source);
