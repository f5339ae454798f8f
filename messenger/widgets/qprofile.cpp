#include "qprofile.h"

#include "imagepaths.h"

#include "messenger/core/profileimgcache.h"
#include "messenger/core/qhttpfilemanager.h"
#include "messenger/core/qrestmgr.h"

#include <QDebug>
#include <QFileInfo>
#include <QMouseEvent>
#include <QNetworkReply>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QPointer>

#include <map>

namespace {

QPixmap roundedImage(const QPixmap& scaled, const QPainterPath& clip)
{
    QImage image(scaled.size(), QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(clip, Qt::ReplaceClip);
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawPixmap(QRect(QPoint(0, 0), scaled.size()), scaled);
    return QPixmap::fromImage(image);
}

// The downloads under way, by address: one label each, which the others asking wait for. An
// entry goes when its download ends or its label does.
std::map<QString, QPointer<QProfile>>& runningDownloads()
{
    static std::map<QString, QPointer<QProfile>> running;
    return running;
}

} // namespace

QString getProfileImageDir() { return ProfileImgCache::pictureFolder(); }

void drawCircularPixmap(QPainter* painter, const QPixmap& pixmap, QRect rect)
{
    painter->setRenderHint(QPainter::Antialiasing);
    if (pixmap.isNull())
        return;
    const int w = rect.width();
    const int h = rect.height();
    const QPixmap scaled = pixmap.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    QPainterPath circle;
    circle.addEllipse(0, 0, 2 * (w / 2), 2 * (h / 2));
    painter->drawPixmap(rect.topLeft(), roundedImage(scaled, circle));
}

QProfile::QProfile(QWidget* parent)
    : QLabel(parent), m_rest(new QRestMgr(this)),
      m_picture(std::make_unique<QPixmap>(getIconImagePath() + QStringLiteral("thumbnail_default_50x50.png")))
{
    setAttribute(Qt::WA_TranslucentBackground);
}

QProfile::~QProfile()
{
    if (!m_downloadUrl.isEmpty())
        runningDownloads().erase(m_downloadUrl);
}

void QProfile::setPixmap(QPixmap picture) { *m_picture = std::move(picture); }

QPixmap QProfile::getPixmap() const { return m_picture ? *m_picture : QPixmap(); }

void QProfile::setPresenceState(int state)
{
    m_state = state;
    update();
}

void QProfile::setCacheOptions(bool usePixmapCache, bool saveToDisk)
{
    m_usePixmapCache = usePixmapCache;
    m_saveToDisk = saveToDisk;
}

void QProfile::setImageFromCache(const QString& key)
{
    m_key = key;
    const QPixmap cached = ProfileImgCache::Instance()->getCachedImage(key);
    if (!cached.isNull()) {
        *m_picture = cached;
        update();
    }
}

void QProfile::setProfileInfo(const ProfileImageInfo& info)
{
    m_state = info.state;
    m_dotDiameter = info.dotDiameter;
    m_size = info.size;
    if (!info.url.empty())
        setProfileImageUrl(QString::fromStdString(info.url));
}

void QProfile::setProfileImageUrl(const QString& url)
{
    if (m_key.isEmpty())
        return;
    QPixmap fromMemory;
    if (m_usePixmapCache && QPixmapCache::find(m_key, &fromMemory))
        *m_picture = fromMemory;
    const QPixmap current = ProfileImgCache::Instance()->getCachedImageIfCurrent(m_key, url);
    if (!current.isNull()) {
        *m_picture = current;
        if (!QPixmapCache::find(m_key, &fromMemory))
            QPixmapCache::insert(m_key, current);
        update();
        return;
    }
    if (m_downloading || url.isEmpty())
        return;
    // Addresses come from other members' profiles: only the platform's file hosts are asked.
    if (!QHttpFileManager::isAllowedDownload(QUrl(url, QUrl::TolerantMode))) {
        qWarning() << "[QProfile] picture address refused, host" << QUrl(url).host();
        return;
    }
    m_downloading = true;
    if (followDownload(url))
        return;
    m_downloadUrl = url;
    runningDownloads()[url] = this;
    // The address keeps its own port; https is verified by the REST client.
    m_rest->request(url, {}, -1, true, -1, true, this, SLOT(slot_receive_complete(QNetworkReply*)));
}

bool QProfile::followDownload(const QString& url)
{
    const auto found = runningDownloads().find(url);
    if (found == runningDownloads().end() || !found->second)
        return false;
    QProfile* const leader = found->second;
    m_followFinished = connect(leader, &QProfile::signal_downloadFinished, this,
                               [this, url](bool ok) { leaderDone(url, ok); });
    // A label that goes before its download ends leaves the picture to be asked again.
    m_followGone = connect(leader, &QObject::destroyed, this, [this, url] { leaderDone(url, true); });
    return true;
}

void QProfile::leaderDone(const QString& url, bool ok)
{
    disconnect(m_followFinished);
    disconnect(m_followGone);
    m_downloading = false;
    // The downloaded picture is in the caches now; without it this label asks for itself, and
    // tells the end of that download instead.
    if (!ok) {
        finishDownload(false);
        return;
    }
    setProfileImageUrl(url);
    if (!m_downloading)
        finishDownload(true);
}

void QProfile::finishDownload(bool ok)
{
    m_downloading = false;
    if (!m_downloadUrl.isEmpty()) {
        runningDownloads().erase(m_downloadUrl);
        m_downloadUrl.clear();
    }
    emit signal_downloadFinished(ok);
}

void QProfile::slot_receive_complete(QNetworkReply* reply)
{
    reply->deleteLater();
    if (reply->error() != QNetworkReply::NoError) {
        qWarning().noquote() << "[QProfile] http image download failed. url = " + reply->url().toString()
                                    + ", error = " + reply->errorString();
        finishDownload(false);
        return;
    }
    QPixmap downloaded;
    downloaded.loadFromData(reply->readAll());
    *m_picture = downloaded;
    QPixmapCache::insert(m_key, downloaded);
    QPixmap cached;
    if (m_usePixmapCache && QPixmapCache::find(m_key, &cached))
        *m_picture = cached;
    if (m_saveToDisk) {
        if (!saveToProfileDir(reply->url())) {
            finishDownload(false);
            return;
        }
        ProfileImgCache::Instance()->addImage(m_key, reply->url());
    }
    finishDownload(true);
    update();
}

bool QProfile::saveToProfileDir(const QUrl& url) const
{
    // The same safe name the disk cache records; its last suffix names the format, and a
    // failed write is not recorded as a kept picture.
    const QString name = ProfileImgCache::fileNameFor(url);
    const QString extension = QFileInfo(name).suffix();
    if (extension.isEmpty()) {
        qWarning().noquote() << "[QProfile] File Extension is empty. url = " + url.toString();
        return false;
    }
    return !m_picture->isNull() && m_picture->save(getProfileImageDir() + name, extension.toLatin1().constData());
}

QColor QProfile::dotColour(int state)
{
    switch (state) {
    case 0:
    case 4: return QColor(QStringLiteral("#10C684"));
    case 2: return QColor(QStringLiteral("#FFB400"));
    case 3: return QColor(QStringLiteral("#D93B3B"));
    default: return QColor(QStringLiteral("#AAAAAA"));
    }
}

void QProfile::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton)
        emit signal_mouseReleaseEvent();
    QLabel::mouseReleaseEvent(event);
}

void QProfile::paintEvent(QPaintEvent* event)
{
    QPainter painter(this);
    if (!m_picture || m_picture->isNull())
        return;
    painter.setRenderHint(QPainter::Antialiasing);
    const int w = width();
    const int h = height();
    const QPixmap scaled = m_picture->scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);

    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter canvas(&image);
    canvas.setRenderHint(QPainter::Antialiasing);
    const qreal d = m_dotDiameter;
    QPainterPath outline;
    if (m_round)
        outline.addEllipse(0, 0, 2 * (w / 2), 2 * (h / 2));
    else
        outline.addRect(0, 0, w, h);
    QPainterPath ring;
    ring.addEllipse(QPointF(int(w - d / 2 - 1), int(h - d / 2 - 1)), d / 2 + 2, d / 2 + 2);
    QPainterPath dot;
    dot.addEllipse(QRectF(w - d - 1, h - d - 1, d, d));
    const QPainterPath cut = outline.subtracted(ring).united(dot);
    canvas.setClipPath(m_dotShown ? cut : outline, Qt::ReplaceClip);
    canvas.setBackgroundMode(Qt::TransparentMode);
    canvas.drawPixmap(QRect(0, 0, w, h), scaled);

    if (m_mark) {
        canvas.setBrush(QColor(QStringLiteral("#000000")));
        canvas.setOpacity(0.6);
        canvas.drawEllipse(QPointF(w / 2, h / 2), w / 2, h / 2);
        canvas.setOpacity(1);
        QFont font = canvas.font();
        font.setPixelSize(13);
        font.setWeight(QFont::Bold);
        canvas.setFont(font);
        canvas.setPen(QColor(QStringLiteral("#FFFFFF")));
        canvas.drawText(rect(), Qt::AlignCenter, QStringLiteral("me"));
    } else if (m_dimmed) {
        canvas.setBrush(QColor(QStringLiteral("#FFFFFF")));
        canvas.setOpacity(0.6);
        canvas.setPen(Qt::NoPen);
        canvas.drawEllipse(QPointF(w / 2, h / 2), w / 2, h / 2);
    }
    const QColor colour = dotColour(m_state);
    if (m_dotShown) {
        canvas.setPen(colour);
        canvas.setBrush(colour);
        canvas.drawPath(dot);
    }
    if (m_state == 4 && !m_playingIcon.isNull() && m_dotShown) {
        m_playingIcon = m_playingIcon.scaled(w, h, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
        canvas.setOpacity(0.7);
        QPainterPath shade;
        shade.addEllipse(QPointF(w / 2 - 2, h / 2 - 1), w / 2 + 2, h / 2 + 2);
        canvas.fillPath(shade.subtracted(ring), Qt::black);
        canvas.drawPixmap(QRect(0, 0, w, h), m_playingIcon);
    }
    canvas.end();
    painter.drawPixmap(rect(), QPixmap::fromImage(image));
    painter.end();
    QLabel::paintEvent(event);
}
