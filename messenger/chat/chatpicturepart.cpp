#include "chatpicturepart.h"

#include "chatbuttonstyle.h"
#include "chatcontentinfo.h"
#include "chatdialog.h"
#include "chatpicture.h"
#include "chatroom.h"
#include "chattitle.h"
#include "previewimageinfo.h"
#include "qchatmsgshowscroll.h"
#include "qcontent_myimg.h"
#include "qscreenshot.h"
#include "qscreenshotpreviewdlg.h"
#include "qtexteditinputmsg.h"
#include "screenshotconfig.h"

#include "messenger/core/hvmsglibinterface.h"
#include "messenger/widgets/commonmsgbox.h"
#include "messenger/widgets/imagepaths.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QFileDialog>
#include <QPushButton>
#include <QStandardPaths>

#include <memory>

ChatPicturePart::ChatPicturePart(ChatDialog& window, const Widgets& widgets)
    : QObject(&window), m_window(window), m_widgets(widgets)
{
}

void ChatPicturePart::applyStyles()
{
    m_widgets.capture->setStyleSheet(chatFourStepStyle("btn_crop"));
    m_widgets.file->setStyleSheet(chatFourStepStyle("btn_file"));
}

void ChatPicturePart::layout(int width, int height)
{
    m_widgets.capture->setGeometry(width - 110, height - 51, 27, 20);
    m_widgets.file->setGeometry(width - 110, height - 30, 27, 20);
}

// The texts keep the window's own context: the translations name the window.
bool ChatPicturePart::checkFile(const QString& path)
{
    QString text;
    QString title;
    switch (ChatPicture::checkFile(path)) {
    case ChatPicture::Accepted:
        return true;
    case ChatPicture::TooLarge:
        text = QCoreApplication::translate("ChatDialog", "Transport exceeded the available capacity.");
        title = QCoreApplication::translate("ChatDialog", "Exceeded available");
        break;
    case ChatPicture::NotAnImage:
        text = QCoreApplication::translate("ChatDialog", "Invaid image format.");
        title = QCoreApplication::translate("ChatDialog", "File transfer failed");
        break;
    case ChatPicture::TooManyPixels:
        text = QCoreApplication::translate("ChatDialog", "Exceed resolution.");
        title = QCoreApplication::translate("ChatDialog", "Exceed resolution");
        break;
    }
    CommonMsgBox::showMsgBox(&m_window, text, CommonMsgBox::OkOnly, title);
    return false;
}

PreviewImageInfo ChatPicturePart::sendingPreview(const ChatDialog& window, const QPixmap& picture)
{
    if (window.GetRoomType() == ChatRoom::Single)
        return PreviewImageInfo(window.GetTitleText(), 0, &picture, QStringLiteral("jpg"));
    PreviewImageInfo info(window.GetTitleText() + ChatTitle::peopleSuffix(int(window.GetMembers().size()) + 1), 0,
                          &picture, QStringLiteral("jpg"));
    info.toRoom = true;
    return info;
}

bool ChatPicturePart::previewToSend(QPixmap& picture, bool focus)
{
    QScreenShotPreviewDlg preview;
    preview.setPreviewInfo(sendingPreview(m_window, picture));
    preview.setWindowIcon(m_window.windowIcon());
    if (focus)
        preview.setFocus();
    const int result = preview.exec();
    return result != QScreenShotPreviewDlg::kSaved && result != QScreenShotPreviewDlg::kClosed;
}

void ChatPicturePart::captureScreen()
{
    std::string id;
    std::string server;
    HV::MessengerUI::HVMsgLibInterface* bridge = m_window.bridge();
    if (bridge && m_window.login())
        bridge->GetIDParse(m_window.login()->jid, id, server);
    const QString time = QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-ddTHHmmsszz"));
    st_screen_shot_config config;
    config.imagePath = QStringLiteral("%1_%2.jpg").arg(QString::fromStdString(id), time);
    config.thumbnailPath = QStringLiteral("%1_%2_thumbnail.jpg").arg(QString::fromStdString(id), time);
    config.imageFormat = 1;
    config.saveImage = false;
    config.saveThumbnail = false;
    QPixmap picture;
    for (;;) {
        qDebug() << "start capture";
        QScreenShot capture;
        capture.setConfig(config);
        const int result = capture.exec();
        if (result == QScreenShot::kTooSmall) {
            qDebug() << "end capture";
            CommonMsgBox::showMsgBox(nullptr,
                                     QCoreApplication::translate("ChatDialog", "Crop image is too small, retry."),
                                     CommonMsgBox::OkOnly, QString());
            qDebug() << "restart capture";
            continue;
        }
        if (result == QScreenShot::kCancelled)
            return;
        picture = capture.capturedPixmap();
        const QPixmap thumbnail = capture.thumbnailPixmap();
        m_widgets.box->addPendingImage(&thumbnail, picture, config.thumbnailPath, config.imagePath, "jpg");
        break;
    }
    if (previewToSend(picture, true))
        send(QString(), m_widgets.box->pendingImages());
    m_widgets.box->clearPendingImages();
}

void ChatPicturePart::sendLocalFile()
{
    const QStringList documents = QStandardPaths::standardLocations(QStandardPaths::DocumentsLocation);
    const QString folder = documents.isEmpty() ? QDir::homePath() : documents.first();
    QFileDialog dialog(nullptr, QCoreApplication::translate("ChatDialog", "open"), folder,
                       QStringLiteral("*.jpg *.png *.bmp"));
    dialog.setFileMode(QFileDialog::ExistingFile);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setWindowIcon(QIcon(getIconImagePath() + QStringLiteral("profile_group.png")));
    if (dialog.exec() != QDialog::Accepted)
        return;
    const QString path = dialog.selectedFiles().value(0);
    if (path.isEmpty() || !checkFile(path))
        return;
    QPixmap picture(path);
    const QPixmap thumbnail = QPixmap::fromImage(ChatPicture::thumbnail(picture.toImage()));
    const QString format = ChatPicture::formatName(ChatPicture::formatIndexOfPath(path));
    if (previewToSend(picture, false)) {
        m_widgets.box->addPendingImage(&thumbnail, picture, path, path, format.toStdString());
        send(QString(), m_widgets.box->pendingImages());
    }
    m_widgets.box->clearPendingImages();
}

void ChatPicturePart::send(const QString& text, const std::vector<PendingImage>& images)
{
    auto info = std::make_unique<ChatContentInfo>();
    info->type = ChatContentInfo::MyImg;
    info->roomIndex = m_window.GetRoomIndex();
    info->text = text;
    const HV::Messenger::LoginInfo* login = m_window.login();
    info->nickName = login ? QString::fromStdWString(login->nickName) : QString();
    info->withTime = true;
    for (const PendingImage& p : images)
        info->images.push_back({p.format, p.image, p.thumbnail, p.imagePath, QString()});
    // The message announces the pictures to this window's room, through its bridge.
    if (auto* mine = dynamic_cast<QContent_MyImg*>(m_widgets.list->addContent(std::move(info))))
        mine->setBridge(m_window.bridge());
    m_widgets.box->clear();
    m_widgets.box->setFocus(Qt::OtherFocusReason);
}
