#include "qcontent_myimg.h"

#include "capturestore.h"
#include "qscreenshotpreviewdlg.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/core/messengercontext.h"
#include "messenger/core/qhttpfilemanager.h"
#include "messenger/core/usageactiontable.h"
#include "messenger/widgets/css.h"

#include <QDateTime>
#include <QDebug>
#include <QIcon>
#include <QPainter>
#include <QPainterPath>
#include <QProgressBar>
#include <QPushButton>

QContent_MyImg::QContent_MyImg(QWidget* parent)
    : QContent(parent), m_uploader(new QHttpFileManager(this)), m_progress(makeTransferBar(this)),
      m_cancel(new QPushButton(this))
{
    connect(m_uploader, &QHttpFileManager::signal_upload_complete, this, &QContent_MyImg::slot_upload_complete);
    connect(m_uploader, &QHttpFileManager::signal_uploadProgress, this, &QContent_MyImg::slot_uploadProgress);
    connect(m_uploader, &QHttpFileManager::signal_upload_error, this, &QContent_MyImg::slot_upload_error);
    m_cancel->setStyleSheet(HV::MessengerUI::CSS::make4StepImageStyle(
        QStringLiteral("btn_cancel_nor.png"), QStringLiteral("btn_cancel_nor.png"), QStringLiteral("btn_cancel_hover.png"),
        QStringLiteral("btn_cancel_hover.png")));
    m_cancel->setCursor(Qt::PointingHandCursor);
    connect(m_cancel, &QPushButton::clicked, this, &QContent_MyImg::slot_CancelProgress);
    m_cancel->hide();
}

QContent_MyImg::~QContent_MyImg() { removeCapturedFiles(); }

HV::MessengerUI::HVMsgLibInterface* QContent_MyImg::bridge() const
{
    return m_bridge ? m_bridge.data() : getMessengerContext()->bridge;
}

void QContent_MyImg::setContent(std::unique_ptr<ChatContentInfo> record)
{
    QContent::setContent(std::move(record));
    m_images = info()->images;
}

int QContent_MyImg::progress() const { return m_progress->value(); }

void QContent_MyImg::startUpload()
{
    m_progress->show();
    m_cancel->show();
    m_uploaded = false;
    sendUsageAction(UsageAction::ChatroomCrop);
    for (const ChatImageInfo& picture : m_images) {
        m_uploader->upload(ChatPicture::uploadAddress(), picture.image, picture.path, QString::fromStdString(picture.fileType),
                           picture.thumbnail.width(), picture.thumbnail.height());
    }
}

void QContent_MyImg::slot_uploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    qDebug() << "slot_uploaProgress " << bytesSent << "/" << bytesTotal;
    if (bytesSent != 0 && bytesTotal != 0)
        m_progress->setValue(int(bytesSent * 100 / bytesTotal));
}

void QContent_MyImg::slot_CancelProgress()
{
    m_cancelled = true;
    m_uploader->abort();
    hide();
    removeCapturedFiles();
}

void QContent_MyImg::slot_upload_error(int nError, std::string strErrorString)
{
    qDebug() << "picture upload failed" << nError << QString::fromStdString(strErrorString);
    hide();
    removeCapturedFiles();
    emit signal_uploadFailed();
    emit signal_uploadFinished(false);
}

void QContent_MyImg::slot_upload_complete(QByteArray& response)
{
    qDebug() << "slot_upload_complete : " << response;
    bool posted = false;
    // A message cancelled before its request left still gets the answer: it is not posted.
    if (!m_cancelled) {
        for (const UploadReply& reply : ChatPicture::parseUploadReplies(response)) {
            if (reply.ok && !reply.files.empty()) {
                m_uploadedFiles.push_back(reply.files.front());
                posted = postUploadedImage(reply.files.front()) || posted;
            }
        }
    }
    m_uploaded = true;
    m_progress->hide();
    m_cancel->hide();
    removeCapturedFiles();
    update();
    // An answer without a file is a failure, never a picture shown as sent.
    if (!posted && !m_cancelled) {
        hide();
        emit signal_uploadFailed();
    }
    emit signal_uploadFinished(posted);
}

bool QContent_MyImg::postUploadedImage(const UploadedFile& file)
{
    HV::MessengerUI::HVMsgLibInterface* lib = bridge();
    const HV::Messenger::LoginInfo* login = lib ? lib->GetLoginInfo() : nullptr;
    if (!login)
        return false;
    std::vector<std::wstring> addresses{QString::fromStdString(file.url).toStdWString(),
                                        file.thumbnail.empty() ? std::wstring()
                                                               : QString::fromStdString(file.thumbnail.front()).toStdWString()};
    lib->PostSysMsgForScreenShot(info()->roomIndex, login->jid, QDateTime::currentDateTime().toString(Qt::ISODate).toStdString(),
                                 addresses, info()->text.toStdWString(), 1);
    return true;
}

void QContent_MyImg::removeCapturedFiles()
{
    for (const ChatImageInfo& picture : m_images)
        CaptureStore::remove(picture.path);
}

QSize QContent_MyImg::layoutContent(const QRect&)
{
    if (m_images.empty())
        return QSize(-1, -1);
    const QImage& thumbnail = m_images.front().thumbnail;
    const QSize size(qMax(1, thumbnail.width()), ChatPicture::bubbleHeight(thumbnail.size()));
    setFixedSize(size);
    const int cx = size.width() / 2;
    const int cy = size.height() / 2;
    m_progress->setGeometry(cx - 45, cy - 3, 70, 6);
    m_cancel->setGeometry(cx + 30, cy - 8, 16, 16);
    return size;
}

void QContent_MyImg::paintEvent(QPaintEvent* event)
{
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QColor(QStringLiteral("#BBBBBB")));
        painter.setBrush(QColor(QStringLiteral("#FFF2EC")));
        painter.drawRoundedRect(QRect(0, 0, width() - 6, height()), 5, 5);
        if (info() && info()->withTime) {
            painter.setPen(QColor(QStringLiteral("#FE9977")));
            painter.setFont(m_timeFont);
            painter.drawText(rect().adjusted(10, 0, 0, -10), Qt::AlignLeft | Qt::AlignBottom, info()->timeText);
        }
        if (!m_images.empty() && !m_images.front().thumbnail.isNull()) {
            QImage layer(size(), QImage::Format_ARGB32_Premultiplied);
            layer.fill(Qt::transparent);
            QPainter clip(&layer);
            clip.setRenderHint(QPainter::Antialiasing);
            QPainterPath path;
            path.addRoundedRect(QRectF(1, 1, width() - 7, height() - 2), 3, 3);
            clip.setClipPath(path);
            clip.drawImage(QRect(0, 0, width() - 6, height()),
                           m_images.front().thumbnail.scaled(width() - 6, height(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
            if (!m_uploaded)
                clip.fillRect(layer.rect(), QColor(0, 0, 0, 128));
            clip.end();
            painter.drawImage(0, 0, layer);
        }
    }
    QContent::paintEvent(event);
}

void QContent_MyImg::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (!m_images.empty()) {
        m_preview = std::make_unique<QScreenShotPreviewDlg>();
        m_preview->setWindowIcon(window()->windowIcon());
        HV::MessengerUI::HVMsgLibInterface* lib = bridge();
        const HV::Messenger::LoginInfo* login = lib ? lib->GetLoginInfo() : nullptr;
        const QPixmap picture = QPixmap::fromImage(m_images.front().image);
        m_preview->setPreviewInfo(PreviewImageInfo(login ? QString::fromStdWString(login->nickName) : info()->nickName, 1,
                                                   &picture, QString::fromStdString(m_images.front().fileType)));
        m_preview->show();
    }
    QContent::mouseDoubleClickEvent(event);
}
