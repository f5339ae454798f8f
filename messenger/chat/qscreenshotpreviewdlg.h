#pragma once

#include "previewimageinfo.h"

#include "messenger/widgets/shadowwidget.h"

#include <QDateTime>
#include <QPoint>

#include <memory>

class QImageScrollArea;
class QPushButton;
class QSizeGrip;

// Shows one picture in the zoomable view. Send mode (the step before a capture or a chosen file
// goes to the room): SEND ends with kSend. Save mode (the viewer of a picture message): zoom
// buttons, SAVE writes the picture to a file the user picks and ends with kSaved; a write that
// fails is told and the dialog stays. The close button and Escape end with kClosed.
class QScreenShotPreviewDlg : public ShadowWidget
{
    Q_OBJECT

public:
    enum Result { kClosed = -1, kSend = 0, kSaved = 1 };
    static constexpr int kMinWidth = 462;
    static constexpr int kMinHeight = 386;

    explicit QScreenShotPreviewDlg(QWidget* parent = nullptr);
    ~QScreenShotPreviewDlg() override;

    void setImageInfo(const PreviewImageInfo& info);
    void setPreviewInfo(const PreviewImageInfo& info) { setImageInfo(info); }
    const PreviewImageInfo* imageInfo() const { return m_info.get(); }
    QImageScrollArea* imageView() const { return m_view; }
    QPushButton* mainButton() const { return m_save; }
    // The heading over the picture, whole (it is elided only when painted).
    QString heading() const;

    // "<folder>/image_yyyyMMdd_HHmmss.<format>" for a picture saved at that time.
    static QString defaultSaveName(const QString& folder, const QDateTime& time, const QString& format);
    // Writes the picture; false when the picture is null or the file could not be written.
    static bool writePicture(const QPixmap& picture, const QString& path, const QString& format);
    // Saves to the path as SAVE does once a name is chosen (the usage record, the end with
    // kSaved); a failure is shown to the user and the dialog stays open.
    bool saveTo(const QString& path);

    // Closed from outside (the messenger closing its popups): closed, never sent.
    void reject() override { done(kClosed); }

    void resizeContent(const QRect& contentRect) override;
    void paintContent(QPainter* painter, const QRect& contentRect) override;

public slots:
    void slot_OnExit();
    void slot_OnMin();
    void slot_OnMax();
    void slot_OnOriginSize();
    void slot_OnFixSize();
    void slot_OnScaleDown();
    void slot_OnScaleUp();
    void slot_OnClose();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QPushButton* makeButton(const QString& name);
    void styleZoomPill(QPushButton* button);

    QPushButton* m_min;
    QPushButton* m_max;
    QPushButton* m_exit;
    QPushButton* m_origin;
    QPushButton* m_fit;
    QPushButton* m_scaleDown;
    QPushButton* m_scaleUp;
    QPushButton* m_save;
    std::unique_ptr<PreviewImageInfo> m_info;
    QPoint m_press;
    QSizeGrip* m_grip;
    QImageScrollArea* m_view;
    bool m_maximised = false;
};
