#include "qcontent_otherimg.h"

#include "chatpicture.h"
#include "qscreenshotpreviewdlg.h"

#include "messenger/core/qhttpfilemanager.h"
#include "messenger/widgets/qprofile.h"

#include <QDebug>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>

QContent_OtherImg::QContent_OtherImg(QWidget* parent)
    : QContent(parent), m_downloader(new QHttpFileManager(this)), m_profile(new QProfile(this)),
      m_progress(makeTransferBar(this))
{
    connect(m_downloader, &QHttpFileManager::signal_download_complete, this, &QContent_OtherImg::slot_download_complete);
    connect(m_downloader, &QHttpFileManager::signal_downloadProgress, this, &QContent_OtherImg::slot_downloadProgress);
    connect(m_downloader, &QHttpFileManager::signal_download_error, this, &QContent_OtherImg::slot_upload_error);
    m_profile->setGeometry(0, 0, 34, 34);
    m_profile->setRound(false);
    m_profile->setPresenceDotVisible(false);
}

QContent_OtherImg::~QContent_OtherImg() = default;

void QContent_OtherImg::setSizeLimit(qint64 bytes) { m_downloader->setSizeLimit(bytes); }

int QContent_OtherImg::progress() const { return m_progress->value(); }

void QContent_OtherImg::setContent(std::unique_ptr<ChatContentInfo> record)
{
    QContent::setContent(std::move(record));
    m_progress->show();
    m_downloaded = false;
    m_images = info()->images;
    // Only the first picture is shown, so only it is fetched: a message may name dozens, and
    // each could be as large as the size cap. What one message costs is two downloads at most.
    if (m_images.size() > kShownPictures)
        m_images.resize(kShownPictures);
    for (ChatImageInfo& picture : m_images) {
        // A sender without a thumbnail address gets its picture shown small instead.
        if (picture.thumbnailUrl.isEmpty())
            picture.thumbnailUrl = picture.path;
    }
    bool accepted = !m_images.empty();
    for (const ChatImageInfo& picture : m_images)
        accepted = accepted && ChatPicture::isAcceptedAddress(picture.path) && ChatPicture::isAcceptedAddress(picture.thumbnailUrl);
    if (accepted) {
        for (size_t i = 0; i < m_images.size(); ++i) {
            m_downloader->download(m_images[i].thumbnailUrl, QString(), false, false);
            m_downloader->download(m_images[i].path, QString(), i + 1 == m_images.size(), false);
        }
    } else {
        qDebug() << "picture address refused";
        fail();
    }

    const ChatContentInfo* message = info();
    m_profile->setImageFromCache(message->senderId);
    if (!message->profileImage.isNull())
        m_profile->setPixmap(message->profileImage);
    if (!message->profileImageUrl.empty())
        m_profile->setProfileInfo(ProfileImageInfo{message->profileImageUrl, 0, 5, 5});
}

void QContent_OtherImg::slot_downloadProgress(qint64 bytesReceived, qint64 bytesTotal)
{
    if (bytesReceived != 0 && bytesTotal != 0)
        m_progress->setValue(int(bytesReceived * 100 / bytesTotal));
}

void QContent_OtherImg::slot_download_complete()
{
    const QVector<HttpFileJob*> jobs = m_downloader->downloadJobs();
    if (jobs.size() < 2)
        return fail();
    m_thumbnail = ChatPicture::decode(jobs[0]->data, jobs[0]->url);
    m_picture = ChatPicture::decode(jobs[1]->data, jobs[1]->url);
    m_pictureFormat = ChatPicture::formatOf(jobs[1]->data, jobs[1]->url);
    if (m_thumbnail.isNull() || m_picture.isNull()) {
        qDebug() << "received bytes are no picture within the limits";
        return fail();
    }
    m_progress->hide();
    m_downloaded = true;
    update();
    emit signal_download_complete();
}

void QContent_OtherImg::slot_upload_error(int nError, std::string strErrorString)
{
    qDebug() << "picture download failed" << nError << QString::fromStdString(strErrorString);
    fail();
}

void QContent_OtherImg::fail()
{
    if (m_failed)
        return;
    m_failed = true;
    m_progress->hide();
    m_downloaded = false;
    hide();
    // The list lays itself out again without the hidden message.
    emit signal_download_complete();
}

QSize QContent_OtherImg::layoutContent(const QRect& available)
{
    if (m_images.empty() || m_downloader->downloadJobs().isEmpty())
        return QSize(-1, -1);
    QSize n = richTextSize(m_nickFont, info()->nickName, available);
    n.rheight() += 6;
    m_pictureHeight = ChatPicture::bubbleHeight(m_thumbnail.size());
    const QSize size(qMax(n.width(), ChatPicture::kThumbnailWidth) + 41, m_pictureHeight + n.height() + 2);
    setFixedSize(size);
    m_progress->setGeometry(4 + (size.width() - 39) / 2, m_pictureHeight / 2 + 17, 70, 6);
    return size;
}

void QContent_OtherImg::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRect r = rect().adjusted(1, 1, -2, -2);
    const int pictureWidth = r.right() - 2 * r.left() - 43;
    painter.setPen(QColor(QStringLiteral("#BBBBBB")));
    painter.setBrush(QColor(QStringLiteral("#FFFFFF")));
    painter.drawRoundedRect(QRect(r.left() + 44, r.top() + 17, pictureWidth, r.bottom() - 20), 5, 5);
    if (!m_picture.isNull() && pictureWidth > 0) {
        const QSize area(pictureWidth, r.bottom() - 20);
        QImage layer(area, QImage::Format_ARGB32_Premultiplied);
        layer.fill(Qt::transparent);
        QPainter clip(&layer);
        clip.setRenderHint(QPainter::Antialiasing);
        QPainterPath path;
        path.addRoundedRect(QRectF(QPointF(0, 0), QSizeF(area)), 5, 5);
        clip.setClipPath(path);
        clip.drawImage(0, 0, m_picture.scaled(pictureWidth, r.bottom() - r.top() - 16, Qt::IgnoreAspectRatio,
                                              Qt::FastTransformation));
        if (!m_downloaded)
            clip.fillRect(layer.rect(), QColor(0, 0, 0, 128));
        clip.end();
        painter.drawImage(45, 18, layer);
    }
    if (info() && !info()->nickName.isEmpty()) {
        painter.setPen(QColor(QStringLiteral("#666666")));
        painter.setFont(m_nickFont);
        painter.drawText(rect().adjusted(46, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::AlignJustify, info()->nickName);
    }
}

void QContent_OtherImg::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_picture.isNull()) {
        m_preview = std::make_unique<QScreenShotPreviewDlg>();
        m_preview->setWindowIcon(window()->windowIcon());
        const QPixmap picture = QPixmap::fromImage(m_picture);
        m_preview->setPreviewInfo(PreviewImageInfo(info()->nickName, 1, &picture, m_pictureFormat));
        m_preview->show();
    }
    QContent::mouseDoubleClickEvent(event);
}
