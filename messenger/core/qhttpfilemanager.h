#pragma once

#include "httpfilejob.h"
#include "qhttpfileaccess.h"

#include <QByteArray>
#include <QList>
#include <QMutex>
#include <QNetworkReply>
#include <QStringList>
#include <QVector>

#include <memory>
#include <string>
#include <vector>


// Uploads pictures to the platform's file service and downloads the files of picture messages.
// An owner queues jobs; 10 ms later the queued uploads are sent and the queued downloads start,
// as one batch. Uploads go only to https addresses; downloads only from http or https addresses
// of the platform's hosts (the setting fileHosts) and up to a size limit. Each batch reports its
// completion once, and only when every transfer of it succeeded; a failure is reported on its
// own through the error signals with that transfer's error.
class QHttpFileManager : public QHttpFileAccess
{
    Q_OBJECT

public:
    static constexpr qint64 kDefaultSizeLimit = 20 * 1024 * 1024;
    static constexpr int kRefused = QNetworkReply::ProtocolUnknownError;

    explicit QHttpFileManager(QObject* parent);
    ~QHttpFileManager() override;

    void upload(const QString& url, QImage image, const QString& path, const QString& format, int width, int height);
    void download(QString url, QString path, bool start, bool json);
    QVector<HttpFileJob*> downloadJobs() const;
    QVector<HttpFileJob*> jobs() const { return downloadJobs(); }
    void abort();
    void setSizeLimit(qint64 bytes) { m_sizeLimit = bytes; }

    // Whether a download address is one the manager fetches from.
    static bool isAllowedDownload(const QUrl& url);
    // The multipart body of an upload, as sent.
    static QByteArray uploadBody(const HttpFileJob& job, const std::string& accessToken);
    static const QByteArray kBoundary;

signals:
    void signal_upload_complete(QByteArray& response);
    void signal_download_complete();
    void signal_uploadProgress(qint64 bytesSent, qint64 bytesTotal);
    void signal_downloadProgress(qint64 bytesReceived, qint64 bytesTotal);
    void signal_upload_error(int nError, std::string strErrorString);
    void signal_download_error(int nError, std::string strErrorString);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    struct Batch
    {
        int pending = 0;
        bool failed = false;
        QByteArray response;
    };

    void sendUploads();
    void startDownloads();
    void uploadFinished(QNetworkReply* reply, const std::shared_ptr<Batch>& batch);
    void downloadFinished(QNetworkReply* reply, HttpFileJob* job, const std::shared_ptr<Batch>& batch);
    void startTimer10ms();

    mutable QMutex m_mutex;
    QNetworkReply* m_reply = nullptr;
    QList<HttpFileJob*> m_uploads;
    QVector<HttpFileJob*> m_downloads;
    QVector<HttpFileJob*> m_toStart;
    int m_timerId = 0;
    qint64 m_sizeLimit = kDefaultSizeLimit;
};
