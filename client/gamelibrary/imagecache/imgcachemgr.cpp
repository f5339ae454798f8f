#include "imgcachemgr.h"

#include "client/core/hvtypejson.h"
#include "platform/os/jsontext.h"
#include "platform/os/programpath.h"

#include <algorithm>

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSaveFile>
#include <QUrl>

namespace {

const char kIndexFile[] = "index.json";
constexpr int kTransferTimeoutMs = 30000;
// No picture of the client comes near this; a larger answer is not a picture we asked for.
constexpr qint64 kLargestPicture = 32LL * 1024 * 1024;

qint64 now()
{
    return QDateTime::currentMSecsSinceEpoch();
}

bool fetchable(const QUrl& url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"));
}

} // namespace

ImgCacheMgr::ImgCacheMgr(const QString& name, QObject* parent)
    : QObject(parent)
    , m_name(name)
    // The kernel's program folder or none: Qt's own look-up names "/" once the program's name
    // was taken over, and the cache would land in "/cache".
    , m_folder(ProgramPath::folder().isEmpty() ? QString() : ProgramPath::folder() + QStringLiteral("cache"))
{
}

ImgCacheMgr::~ImgCacheMgr()
{
    releaseDownloader();
}

void ImgCacheMgr::setCacheFolder(const QString& folder)
{
    m_folder = folder;
    m_index.clear();
    m_indexLoaded = false;
}

QString ImgCacheMgr::indexPath() const
{
    return m_folder + QLatin1Char('/') + QLatin1String(kIndexFile);
}

QString ImgCacheMgr::pathOf(const QString& fileName) const
{
    return m_folder + QLatin1Char('/') + fileName;
}

// Cached files are named by a hash of their address, so nothing from the server or the
// address can steer where a file lands; only a short alphanumeric suffix is kept.
QString ImgCacheMgr::fileNameFor(const QString& url) const
{
    const QByteArray hash = QCryptographicHash::hash(url.toUtf8(), QCryptographicHash::Sha1).toHex();
    QString suffix = QFileInfo(QUrl(url).path()).suffix().toLower();
    static const QRegularExpression safeSuffix(QStringLiteral("^[a-z0-9]{1,5}$"));
    if (!safeSuffix.match(suffix).hasMatch())
        suffix = QStringLiteral("img");
    return QString::fromLatin1(hash) + QLatin1Char('.') + suffix;
}

QString ImgCacheMgr::requestImage(const QString& url, QObject* receiver, const char* slot)
{
    if (!receiver || !slot)
        return QString();
    connect(receiver, &QObject::destroyed, this, &ImgCacheMgr::receiverDestroyed, Qt::UniqueConnection);
    loadIndex();

    if (m_folder.isEmpty() || !fetchable(QUrl(url))) {
        answer(receiver, slot, false, url, QString());
        return QString();
    }

    const auto cached = m_index.constFind(url);
    if (cached != m_index.constEnd() && now() - cached->time < kMaxAgeMs) {
        const QString path = pathOf(cached->file);
        if (QFileInfo(path).isFile()) {
            answer(receiver, slot, true, url, path);
            return path;
        }
    }

    m_waiting[url].append({QPointer<QObject>(receiver), receiver, QByteArray(slot)});
    if (!m_inFlight.contains(url))
        startFetch(url);
    return pathOf(fileNameFor(url));
}

void ImgCacheMgr::receiverDestroyed(QObject* receiver)
{
    for (auto it = m_waiting.begin(); it != m_waiting.end(); ++it) {
        QList<Waiter>& waiters = it.value();
        waiters.erase(std::remove_if(waiters.begin(), waiters.end(),
                                     [receiver](const Waiter& w) { return w.key == receiver; }),
                      waiters.end());
    }
}

QNetworkAccessManager* ImgCacheMgr::downloader()
{
    if (!m_downloader)
        m_downloader = std::make_unique<QNetworkAccessManager>();
    return m_downloader.get();
}

void ImgCacheMgr::startFetch(const QString& url)
{
    QNetworkRequest request{QUrl(url)};
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setTransferTimeout(kTransferTimeoutMs);
    QNetworkReply* reply = downloader()->get(request);
    m_inFlight.insert(url, reply);
    connect(reply, &QNetworkReply::downloadProgress, reply, [reply](qint64 received, qint64 total) {
        if (received > kLargestPicture || total > kLargestPicture)
            reply->abort();
    });
    connect(reply, &QNetworkReply::finished, this, [this, reply, url] { onFetched(reply, url); });
}

void ImgCacheMgr::onFetched(QNetworkReply* reply, const QString& url)
{
    reply->deleteLater();
    m_inFlight.remove(url);

    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    QByteArray body = reply->error() == QNetworkReply::NoError ? reply->readAll() : QByteArray();
    QBuffer buffer(&body);
    buffer.open(QIODevice::ReadOnly);
    const bool picture = status >= 200 && status < 300 && !body.isEmpty() && QImageReader(&buffer).canRead();
    if (!picture) {
        answerAll(url, false, QString());
        return;
    }

    if (m_folder.isEmpty()) {
        answerAll(url, false, QString());
        return;
    }
    const QString fileName = fileNameFor(url);
    const QString path = pathOf(fileName);
    QDir().mkpath(m_folder);
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(body) != body.size() || !file.commit()) {
        answerAll(url, false, QString());
        return;
    }
    m_index.insert(url, {fileName, now()});
    saveIndex();
    answerAll(url, true, path);
}

void ImgCacheMgr::answerAll(const QString& url, bool success, const QString& path)
{
    const QList<Waiter> waiters = m_waiting.take(url);
    for (const Waiter& waiter : waiters) {
        if (waiter.receiver)
            answer(waiter.receiver, waiter.slot, success, url, path);
    }
}

void ImgCacheMgr::answer(QObject* receiver, const QByteArray& slot, bool success, const QString& url,
                         const QString& path)
{
    QMetaObject::invokeMethod(receiver, slot.constData(), Qt::QueuedConnection, Q_ARG(bool, success),
                              Q_ARG(QString, url), Q_ARG(QString, path));
}

void ImgCacheMgr::clearCache()
{
    if (m_folder.isEmpty())
        return;
    loadIndex();
    const qint64 time = now();
    for (Entry& entry : m_index) {
        QFile::remove(pathOf(entry.file));
        entry.time = time;
    }
    saveIndex();
}

void ImgCacheMgr::releaseDownloader()
{
    if (!m_downloader)
        return;
    const auto replies = m_inFlight;
    for (const QPointer<QNetworkReply>& reply : replies) {
        if (reply)
            reply->abort();
    }
    m_downloader.reset();
}

void ImgCacheMgr::loadIndex()
{
    if (m_indexLoaded)
        return;
    m_indexLoaded = true;
    if (m_folder.isEmpty())
        return;
    QFile file(indexPath());
    if (!file.open(QIODevice::ReadOnly))
        return;
    const QJsonObject root = JsonText::read(file.readAll()).object();
    static const QRegularExpression ownName(QStringLiteral("^[0-9a-f]{40}\\.[a-z0-9]{1,5}$"));
    for (auto it = root.begin(); it != root.end(); ++it) {
        const QJsonObject entry = it.value().toObject();
        const QString fileName = entry.value(QStringLiteral("file")).toString();
        // A damaged or edited index must not make us read or delete files that are not ours.
        if (!ownName.match(fileName).hasMatch())
            continue;
        m_index.insert(it.key(), {fileName, HvType::wholeInt64(entry.value(QStringLiteral("time")).toDouble())});
    }
}

void ImgCacheMgr::saveIndex() const
{
    if (m_folder.isEmpty())
        return;
    QJsonObject root;
    for (auto it = m_index.constBegin(); it != m_index.constEnd(); ++it) {
        root.insert(it.key(), QJsonObject{{QStringLiteral("file"), it->file},
                                          {QStringLiteral("time"), static_cast<double>(it->time)}});
    }
    QDir().mkpath(m_folder);
    QSaveFile file(indexPath());
    if (file.open(QIODevice::WriteOnly)) {
        file.write(QJsonDocument(root).toJson(QJsonDocument::Indented));
        file.commit();
    }
}
