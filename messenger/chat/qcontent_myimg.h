#pragma once

#include "chatpicture.h"
#include "qcontent.h"

#include <QPointer>

#include "messenger/core/hvmsglibinterface.h"

#include <memory>
#include <vector>

class QHttpFileManager;
class QProgressBar;
class QPushButton;
class QScreenShotPreviewDlg;


// The own picture message: the picture, dimmed with a progress bar and a cancel button while it
// uploads to the platform's file service; once uploaded its addresses go to the room as a
// screenshot system message. A cancelled or failed upload hides the message. Captured files of
// the store go once their upload is over. A double click opens the picture in the viewer.
class QContent_MyImg : public QContent
{
    Q_OBJECT

public:
    explicit QContent_MyImg(QWidget* parent);
    ~QContent_MyImg() override;

    void setContent(std::unique_ptr<ChatContentInfo> info) override;
    QSize layoutContent(const QRect& available) override;
    void startUpload();

    // The bridge the room message goes through; the messenger context's unless set.
    void setBridge(HV::MessengerUI::HVMsgLibInterface* bridge) { m_bridge = bridge; }
    bool isUploaded() const { return m_uploaded; }
    int progress() const;
    // The files the service answered for the uploads so far, in the order the replies came.
    const std::vector<UploadedFile>& uploadedFiles() const { return m_uploadedFiles; }
    QScreenShotPreviewDlg* preview() const { return m_preview.get(); }

signals:
    // The upload is over: posted is true when the room was told of at least one file.
    void signal_uploadFinished(bool posted);
    // The picture did not reach the room (the upload failed or its answer named no file).
    void signal_uploadFailed();

public slots:
    void slot_upload_complete(QByteArray& response) override;
    void slot_uploadProgress(qint64 bytesSent, qint64 bytesTotal) override;
    void slot_upload_error(int nError, std::string strErrorString) override;
    void slot_CancelProgress() override;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool postUploadedImage(const UploadedFile& file);
    void removeCapturedFiles();
    HV::MessengerUI::HVMsgLibInterface* bridge() const;

    std::vector<ChatImageInfo> m_images;
    QHttpFileManager* m_uploader;
    std::unique_ptr<QScreenShotPreviewDlg> m_preview;
    bool m_uploaded = false;
    bool m_cancelled = false;
    QProgressBar* m_progress;
    QPushButton* m_cancel;
    QPointer<HV::MessengerUI::HVMsgLibInterface> m_bridge;
    std::vector<UploadedFile> m_uploadedFiles;
};
