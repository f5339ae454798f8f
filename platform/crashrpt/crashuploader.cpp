#include "crashuploader.h"

#include "crashreporter.h"

#include <QDir>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>

namespace quarn::crash {

namespace {
// A report is a few kilobytes of text; anything far larger is not one of ours.
constexpr qint64 kReportMax = 1 << 20;
} // namespace

CrashUploader::CrashUploader(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{
}

QStringList CrashUploader::pendingReports(const QString& reportFolder)
{
    const QDir folder(reportFolder);
    QStringList paths;
    const QString pattern = QLatin1String(CrashReporter::kFilePrefix) + QStringLiteral("*.txt");
    for (const QString& name : folder.entryList({pattern}, QDir::Files, QDir::Name))
        paths << folder.absoluteFilePath(name);
    return paths;
}

bool CrashUploader::uploadPending(const QString& reportFolder, const QUrl& collector)
{
    const QString scheme = collector.scheme().toLower();
    if (!collector.isValid() || collector.host().isEmpty() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")))
        return false;
    m_collector = collector;
    m_queue = pendingReports(reportFolder);
    m_sent = 0;
    m_failed = 0;
    sendNext();
    return true;
}

void CrashUploader::sendNext()
{
    while (!m_queue.isEmpty()) {
        const QString path = m_queue.takeFirst();
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || file.size() > kReportMax) {
            ++m_failed;
            continue;
        }
        QNetworkRequest request(m_collector);
        request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("text/plain; charset=utf-8"));
        request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
        QNetworkReply* reply = m_network->post(request, file.readAll());
        connect(reply, &QNetworkReply::finished, this, [this, reply, path] {
            reply->deleteLater();
            const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            if (reply->error() == QNetworkReply::NoError && status >= 200 && status < 300 && QFile::remove(path))
                ++m_sent;
            else
                ++m_failed;
            sendNext();
        });
        return;
    }
    emit finished(m_sent, m_failed);
}

} // namespace quarn::crash
