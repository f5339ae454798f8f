#include "qhttpfilemanager.h"

#include "messengercontext.h"
#include "messengersettings.h"
#include "trustedtls.h"

#include <QBuffer>
#include <QDebug>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutexLocker>
#include <QNetworkRequest>
#include <QTimerEvent>
#include <QUrl>

const QByteArray QHttpFileManager::kBoundary = QByteArrayLiteral("---------------------------193971182219750");

namespace {

QByteArray typeLine(const QString& format)
{
    if (format == QLatin1String("jpg"))
        return "Content-Type: image/jpeg\r\n\r\n";
    if (format == QLatin1String("gif"))
        return "Content-Type: image/gif\r\n\r\n";
    if (format == QLatin1String("png"))
        return "Content-Type: image/png\r\n\r\n";
    if (format == QLatin1String("bmp"))
        return "Content-Type: image/bmp\r\n\r\n";
    return "\r\n";
}

QByteArray boundaryLine() { return "--" + QHttpFileManager::kBoundary + "\r\n"; }

QByteArray pictureBytes(const HttpFileJob& job)
{
    if (job.image.isNull()) {
        QFile file(job.path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!job.image.save(&buffer, job.format.toLatin1().constData()))
        bytes.clear();
    return bytes;
}

QString uploadFileName(const HttpFileJob& job)
{
    const QString name = QFileInfo(job.path).fileName();
    if (job.image.isNull())
        return name;
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return QString::fromLatin1(name.toUtf8().toBase64()) + (dot < 0 ? name : name.mid(dot));
}

QByteArray contentsLine(const HttpFileJob& job, const std::string& token)
{
    // Built with the JSON writer: the token is data, never part of the format.
    QJsonObject contents{{QStringLiteral("service_no"), 1}, {QStringLiteral("token"), QString::fromStdString(token)}};
    if (job.image.isNull()) {
        contents.insert(QStringLiteral("user_no"), 2);
        contents.insert(QStringLiteral("etc"), QStringLiteral("test"));
        contents.insert(QStringLiteral("file_cnt"), QStringLiteral("1"));
    } else {
        contents.insert(QStringLiteral("user_no"), 1004);
        contents.insert(QStringLiteral("file_cnt"), 1);
        contents.insert(QStringLiteral("thumbnail"),
                        QJsonArray{QJsonObject{{QStringLiteral("width"), job.width}, {QStringLiteral("height"), job.height}}});
    }
    return QJsonDocument(contents).toJson(QJsonDocument::Compact) + "\r\n";
}

bool hostAllowed(const QString& host)
{
    const QString wanted = host.toLower();
    const QStringList hosts = MessengerSettings::fileHosts();
    for (const QString& allowed : hosts) {
        const QString entry = allowed.trimmed().toLower();
        if (!entry.isEmpty() && (wanted == entry || wanted.endsWith(QLatin1Char('.') + entry)))
            return true;
    }
    return false;
}

// The address without an explicit default port, as the file service hands it out.
QUrl withoutDefaultPort(const QString& text)
{
    QUrl url(text, QUrl::TolerantMode);
    if (url.scheme() == QLatin1String("http") && url.port() == 80)
        url.setPort(-1);
    return url;
}

} // namespace

QHttpFileManager::QHttpFileManager(QObject* parent) : QHttpFileAccess(parent)
{
    qRegisterMetaType<QNetworkReply*>();
    qRegisterMetaType<QNetworkReply::NetworkError>();
    qRegisterMetaType<std::string>("std::string");
}

QHttpFileManager::~QHttpFileManager()
{
    QMutexLocker lock(&m_mutex);
    qDeleteAll(m_uploads);
    qDeleteAll(m_downloads);
    m_uploads.clear();
    m_downloads.clear();
}

bool QHttpFileManager::isAllowedDownload(const QUrl& url)
{
    const QString scheme = url.scheme();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
        && hostAllowed(url.host());
}

QByteArray QHttpFileManager::uploadBody(const HttpFileJob& job, const std::string& accessToken)
{
    QByteArray body;
    body += boundaryLine();
    body += QStringLiteral("Content-Disposition: form-data; name=\"filename_0\"; filename=\"%1\"\r\n")
                .arg(uploadFileName(job))
                .toUtf8();
    body += typeLine(job.format);
    body += pictureBytes(job);
    body += "\r\n";
    body += boundaryLine();
    body += "Content-Disposition: form-data; name=\"base\"\r\n\r\n";
    body += "{\"encoding\":0, \"encryption\":0}\r\n";
    body += boundaryLine();
    body += "Content-Disposition: form-data; name=\"contents\"\r\n\r\n";
    body += contentsLine(job, accessToken);
    body += "--" + kBoundary + "--\r\n";
    return body;
}

void QHttpFileManager::startTimer10ms()
{
    if (m_timerId == 0)
        m_timerId = startTimer(10, Qt::CoarseTimer);
}

void QHttpFileManager::upload(const QString& url, QImage image, const QString& path, const QString& format, int width,
                              int height)
{
    QMutexLocker lock(&m_mutex);
    auto* job = new HttpFileJob;
    job->kind = HttpFileJob::Upload;
    job->url = url;
    job->image = image;
    job->path = path;
    job->format = format;
    job->width = width;
    job->height = height;
    m_uploads.append(job);
    startTimer10ms();
}

void QHttpFileManager::download(QString url, QString path, bool start, bool json)
{
    QMutexLocker lock(&m_mutex);
    auto* job = new HttpFileJob;
    job->kind = HttpFileJob::Download;
    job->url = withoutDefaultPort(url).toString();
    job->path = path;
    job->json = json;
    m_downloads.append(job);
    m_toStart.append(job);
    if (start)
        startTimer10ms();
}

QVector<HttpFileJob*> QHttpFileManager::downloadJobs() const
{
    QMutexLocker lock(&m_mutex);
    return m_downloads;
}

void QHttpFileManager::abort()
{
    QNetworkReply* reply = nullptr;
    {
        QMutexLocker lock(&m_mutex);
        reply = m_reply;
    }
    if (reply)
        reply->abort();
}

void QHttpFileManager::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_timerId)
        return QHttpFileAccess::timerEvent(event);
    killTimer(m_timerId);
    m_timerId = 0;
    sendUploads();
    startDownloads();
}

void QHttpFileManager::sendUploads()
{
    QList<HttpFileJob*> jobs;
    {
        QMutexLocker lock(&m_mutex);
        jobs.swap(m_uploads);
    }
    const std::string token = messengerAccessToken();
    auto batch = std::make_shared<Batch>();
    for (HttpFileJob* job : jobs) {
        const std::unique_ptr<HttpFileJob> owned(job);
        const QUrl url(job->url, QUrl::TolerantMode);
        qDebug() << "file upload url : " << url.toString(QUrl::RemoveQuery);
        if (job->path.isEmpty())
            continue;
        if (url.scheme() != QLatin1String("https")) {
            // The body carries the access token: it never leaves over a plain connection.
            emit signal_upload_error(kRefused, "uploads need an https address");
            batch->failed = true;
            continue;
        }
        const QByteArray body = uploadBody(*job, token);
        QNetworkRequest request(url);
        request.setSslConfiguration(messengerTlsConfiguration());
        request.setRawHeader("Connection", "Keep-Alive");
        request.setRawHeader("Cache-Control", "no-cache");
        request.setHeader(QNetworkRequest::ContentTypeHeader, "multipart/form-data; boundary=" + kBoundary);
        request.setHeader(QNetworkRequest::ContentLengthHeader, body.size());
        QNetworkReply* reply = post(request, body);
        qDebug() << "FileUpLoad " << job->path;
        {
            QMutexLocker lock(&m_mutex);
            m_reply = reply;
        }
        ++batch->pending;
        connect(reply, &QNetworkReply::uploadProgress, this, &QHttpFileManager::signal_uploadProgress);
        connect(reply, &QNetworkReply::finished, this, [this, reply, batch] { uploadFinished(reply, batch); });
    }
}

void QHttpFileManager::uploadFinished(QNetworkReply* reply, const std::shared_ptr<Batch>& batch)
{
    reply->deleteLater();
    {
        QMutexLocker lock(&m_mutex);
        if (m_reply == reply)
            m_reply = nullptr;
    }
    if (reply->error() != QNetworkReply::NoError) {
        qDebug() << "slot_uploadError Error : " << reply->error() << " error string : " << reply->errorString();
        batch->failed = true;
        emit signal_upload_error(reply->error(), reply->errorString().toStdString());
    } else {
        batch->response += reply->readAll();
    }
    if (--batch->pending == 0 && !batch->failed)
        emit signal_upload_complete(batch->response);
}

void QHttpFileManager::startDownloads()
{
    QVector<HttpFileJob*> jobs;
    {
        QMutexLocker lock(&m_mutex);
        jobs.swap(m_toStart);
    }
    auto batch = std::make_shared<Batch>();
    batch->pending = jobs.size();
    for (HttpFileJob* job : jobs) {
        const QUrl url(job->url, QUrl::TolerantMode);
        qDebug() << "filedownload : " << url.toString(QUrl::RemoveQuery);
        if (!isAllowedDownload(url)) {
            job->failed = true;
            batch->failed = true;
            --batch->pending;
            emit signal_download_error(kRefused, "download address refused");
            continue;
        }
        QNetworkRequest request(url);
        if (url.scheme() == QLatin1String("https"))
            request.setSslConfiguration(messengerTlsConfiguration());
        if (job->json)
            request.setRawHeader("Content-Type", "application/json");
        // Redirects could lead off the platform's hosts; a picture address is final.
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = get(request);
        {
            QMutexLocker lock(&m_mutex);
            m_reply = reply;
        }
        connect(reply, &QNetworkReply::downloadProgress, this, [this, reply](qint64 received, qint64 total) {
            if (received > m_sizeLimit || total > m_sizeLimit) {
                reply->setProperty("overLimit", true);
                reply->abort();
                return;
            }
            emit signal_downloadProgress(received, total);
        });
        connect(reply, &QNetworkReply::finished, this, [this, reply, job, batch] { downloadFinished(reply, job, batch); });
    }
    if (!jobs.isEmpty() && batch->pending == 0 && !batch->failed)
        emit signal_download_complete();
}

void QHttpFileManager::downloadFinished(QNetworkReply* reply, HttpFileJob* job, const std::shared_ptr<Batch>& batch)
{
    reply->deleteLater();
    {
        QMutexLocker lock(&m_mutex);
        if (m_reply == reply)
            m_reply = nullptr;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (reply->property("overLimit").toBool()) {
        job->failed = true;
        batch->failed = true;
        emit signal_download_error(QNetworkReply::UnknownContentError, "download larger than the limit");
    } else if (reply->error() != QNetworkReply::NoError || status != 200) {
        qDebug() << "slot_downloadError Error : " << reply->error() << " error string : " << reply->errorString();
        job->failed = true;
        batch->failed = true;
        const int code = reply->error() != QNetworkReply::NoError ? int(reply->error()) : int(QNetworkReply::ProtocolFailure);
        emit signal_download_error(code, reply->errorString().toStdString());
    } else {
        QMutexLocker lock(&m_mutex);
        job->data = reply->readAll();
    }
    if (--batch->pending == 0 && !batch->failed)
        emit signal_download_complete();
}
