#pragma once

#include "qcontent.h"

#include <QImage>

#include <memory>
#include <vector>

class QHttpFileManager;
class QProfile;
class QProgressBar;
class QScreenShotPreviewDlg;

// Another member's picture message: the sender's picture and nickname over the picture, which
// downloads (thumbnail and full picture of each address pair) with a progress bar. Addresses
// that are not https addresses of the platform's file hosts, oversized files and bytes that are
// no picture within the size limit hide the message. A double click opens the viewer.
class QContent_OtherImg : public QContent
{
    Q_OBJECT

public:
    // Pictures of a message that are shown (and fetched, thumbnail and picture each).
    static constexpr std::size_t kShownPictures = 1;
    explicit QContent_OtherImg(QWidget* parent);
    ~QContent_OtherImg() override;

    void setContent(std::unique_ptr<ChatContentInfo> info) override;
    QSize layoutContent(const QRect& available) override;

    bool isDownloaded() const { return m_downloaded; }
    int progress() const;
    // The full first picture once downloaded, else null.
    const QImage& picture() const { return m_picture; }
    QScreenShotPreviewDlg* preview() const { return m_preview.get(); }
    // Overrides the download size limit (tests).
    void setSizeLimit(qint64 bytes);

public slots:
    void slot_upload_error(int nError, std::string strErrorString) override;
    void slot_download_complete() override;
    void slot_downloadProgress(qint64 bytesReceived, qint64 bytesTotal) override;

protected:
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void fail();

    std::vector<ChatImageInfo> m_images;
    QHttpFileManager* m_downloader;
    std::unique_ptr<QScreenShotPreviewDlg> m_preview;
    QProfile* m_profile;
    bool m_downloaded = false;
    bool m_failed = false;
    QProgressBar* m_progress;
    int m_pictureHeight = 0;
    QImage m_thumbnail;
    QImage m_picture;
    QString m_pictureFormat;
};
