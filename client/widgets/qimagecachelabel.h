#pragma once

#include <QLabel>
#include <QPixmap>
#include <QPointer>

class QMovie;
class QTimer;

// Shows a picture given by a local path or a web address. Web pictures come from the
// picture cache; meanwhile a wait animation plays. A failed fetch is asked for again, three
// times in all, then the default picture shows. Animated pictures play as movies.
class QImageCacheLabel : public QLabel
{
    Q_OBJECT

public:
    explicit QImageCacheLabel(QWidget* parent = nullptr);

    void setImageUrl(const QString& url);
    void setDefaultImage(const QString& path);
    void showDefaultImage();
    void startAnimation();
    void stopAnimation();
    void setScaledContents(bool scaled);
    void requestCachedImage(const QString& url);

    bool isWaiting() const { return m_waiting; }
    int retryCount() const { return m_retryCount; }
    const QPixmap& defaultImage() const { return m_defaultImage; }

    // A text starting with "//" or "://" gets the http scheme put in front; others stay as given.
    static QString normalizedUrl(const QString& url);

    static constexpr int kAttempts = 3;
    static constexpr int kFrameIntervalMs = 60;

signals:
    void clicked(const QPoint& pos);

public slots:
    virtual void onCacheImageDone(bool success, QString url, QString path);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    void showNextFrame();
    void endWait();
    void replaceMovie(QMovie* movie);

    int m_retryCount = 0;
    bool m_waiting = false;
    QTimer* m_waitTimer = nullptr;
    bool m_scaledWish = false;
    int m_waitFrame = 0;
    int m_waitWidth = 58;
    int m_waitHeight = 58;
    QPixmap m_defaultImage;
    QPointer<QMovie> m_movie;
};
