#pragma once

#include "screenshotconfig.h"

#include <QDialog>
#include <QPixmap>
#include <QPoint>
#include <QRect>

// The capture overlay: a veil over a picture of every screen, taken as it opens, in which the
// user drags a rectangle with the left button. On release the rectangle is cut from that
// picture, a thumbnail made and both saved to the capture store when the configuration asks for
// it. Results: kCaptured, kTooSmall (also when the overlay loses the focus), kCancelled (Escape,
// another button), kSaveFailed (captured, but a file asked for could not be written;
// signal_CaptureResult then says false and no file of the capture is left).
class QScreenShot : public QDialog
{
    Q_OBJECT

public:
    enum Result { kCancelled = -1, kTooSmall = 0, kCaptured = 1, kSaveFailed = 2 };

    explicit QScreenShot(QWidget* parent = nullptr);
    ~QScreenShot() override;

    void setConfig(const st_screen_shot_config& config) { m_config = config; }
    // After a capture the paths are those of the files written (empty when none was).
    const st_screen_shot_config& config() const { return m_config; }
    QPixmap capturedPixmap() const { return m_captured; }
    QPixmap thumbnailPixmap() const { return m_thumbnail; }

    // The selection of two global corners, whichever way the drag went.
    static QRect selection(const QPoint& start, const QPoint& current);
    // The bounding rectangle of every screen, the origin included.
    static QRect desktopRect();
    // A picture of every screen in its place within desktopRect().
    static QPixmap grabDesktop();
    // What the overlay was drawn on: the screens as they were when it opened.
    QPixmap desktopPicture() const { return m_desktop; }
    // Takes the capture of a picture as a release over it would (grab already made): the
    // thumbnail, the files the configuration asks for; returns the dialog's result.
    int finishCapture(const QPixmap& grabbed);
    // Closed from outside (the messenger closing its popups): cancelled, never "too small".
    void reject() override { done(kCancelled); }
    void done(int result) override;

signals:
    void signal_CaptureResult(bool bSuccess, st_screen_shot_config stConfig);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool saveFile(const QPixmap& picture, QString& path) const;

    bool m_pressing = false;
    QPoint m_start;
    QPoint m_current;
    QPixmap m_desktop;
    QPixmap m_captured;
    QPixmap m_thumbnail;
    st_screen_shot_config m_config;
    bool m_ended = false;
};
