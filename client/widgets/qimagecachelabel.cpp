#include "qimagecachelabel.h"

#include "client/gamelibrary/imagecache/imgcachemgr.h"

#include <QFile>
#include <QImageReader>
#include <QMouseEvent>
#include <QMovie>
#include <QPixmapCache>
#include <QTimer>
#include <QUrl>

namespace {
const char kDefaultPicture[] = ":/MainWindow/resource/main/default_profile_28x28.png";
const char kWaitFrame[] = ":/Loading/resource/main/loading/%1.png";
constexpr int kLastFrame = 12;
} // namespace

QImageCacheLabel::QImageCacheLabel(QWidget* parent)
    : QLabel(parent)
    , m_defaultImage(QString::fromLatin1(kDefaultPicture))
{
    setText(QString());
    setAlignment(Qt::AlignCenter);
}

QString QImageCacheLabel::normalizedUrl(const QString& url)
{
    if (url.startsWith(QLatin1String("//"), Qt::CaseInsensitive))
        return QStringLiteral("http:") + url;
    if (url.startsWith(QLatin1String("://")))
        return QStringLiteral("http") + url;
    return url;
}

void QImageCacheLabel::setImageUrl(const QString& url)
{
    m_retryCount = 0;
    if (url.isEmpty()) {
        endWait();
        setPixmap(m_defaultImage);
        update();
        return;
    }
    const QString target = normalizedUrl(url);
    if (QFile::exists(target)) {
        setPixmap(QPixmap(target));
        return;
    }
    if (QUrl(target).isValid())
        requestCachedImage(target);
    else
        showDefaultImage();
}

void QImageCacheLabel::setDefaultImage(const QString& path)
{
    m_defaultImage.load(path);
}

void QImageCacheLabel::endWait()
{
    m_waiting = false;
    QLabel::setScaledContents(m_scaledWish);
    if (m_waitTimer && m_waitTimer->isActive())
        m_waitTimer->stop();
}

void QImageCacheLabel::showDefaultImage()
{
    stopAnimation();
    setPixmap(m_defaultImage);
}

void QImageCacheLabel::stopAnimation()
{
    endWait();
    update();
}

void QImageCacheLabel::setScaledContents(bool scaled)
{
    m_scaledWish = scaled;
    QLabel::setScaledContents(scaled);
}

void QImageCacheLabel::startAnimation()
{
    if (m_waiting)
        return;
    m_scaledWish = hasScaledContents();
    const bool roomy = width() > m_waitWidth && height() > m_waitHeight;
    if (!roomy)
        QLabel::setScaledContents(true);
    if (m_waitTimer && m_waitTimer->isActive()) {
        m_waiting = true;
        return;
    }
    if (!m_waitTimer) {
        m_waitTimer = new QTimer(this);
        connect(m_waitTimer, &QTimer::timeout, this, &QImageCacheLabel::showNextFrame);
    }
    m_waitTimer->setInterval(kFrameIntervalMs);
    m_waitFrame = 0;
    m_waitTimer->start();
    m_waiting = true;
}

void QImageCacheLabel::showNextFrame()
{
    const int frame = ++m_waitFrame;
    if (m_waitFrame > kLastFrame - 1)
        m_waitFrame = 0;
    const QString key = QString::number(frame);
    QPixmap pixmap;
    if (!QPixmapCache::find(key, &pixmap) || pixmap.isNull()) {
        if (pixmap.load(QString::fromLatin1(kWaitFrame).arg(frame)))
            QPixmapCache::insert(key, pixmap);
    }
    if (!pixmap.isNull())
        setPixmap(pixmap);
}

void QImageCacheLabel::requestCachedImage(const QString& url)
{
    startAnimation();
    CSingleton<ImgCacheMgr>::Instance().requestImage(url, this, "onCacheImageDone");
}

void QImageCacheLabel::onCacheImageDone(bool success, QString url, QString path)
{
    if (!success) {
        if (++m_retryCount >= kAttempts)
            showDefaultImage();
        else
            requestCachedImage(url);
        return;
    }
    endWait();
    QImageReader reader(path);
    if (reader.supportsAnimation()) {
        auto* movie = new QMovie(path, QByteArray(), this);
        setMovie(movie);
        movie->start();
        replaceMovie(movie);
    } else {
        setPixmap(QPixmap(path));
        replaceMovie(nullptr);
    }
    update();
}

// A label that is given picture after picture (a profile picture, a reused row) must not keep
// every earlier movie running in the background until the label itself goes.
void QImageCacheLabel::replaceMovie(QMovie* movie)
{
    if (m_movie && m_movie != movie)
        m_movie->deleteLater();
    m_movie = movie;
}

void QImageCacheLabel::mousePressEvent(QMouseEvent* event)
{
    emit clicked(event->pos());
    event->accept();
}
