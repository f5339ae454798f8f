#pragma once

#include <QLabel>
#include <QPixmap>

#include <memory>
#include <string>

class QNetworkReply;
class QPainter;
class QRestMgr;

// What an owner hands a picture label in one go.
struct ProfileImageInfo
{
    std::string url;
    int state = 5;
    int dotDiameter = 6;
    int size = 6;
};

// A member's profile picture, drawn round with a presence dot cut into its bottom-right corner,
// optionally with a "me" mark, a white veil or the playing overlay. The picture comes from the
// pixmap cache, the disk cache of profile pictures, or one download from an allowed host. A
// member's picture shows in several panels at once: a label asking for a picture another label
// is downloading waits for that download and takes the picture from the caches it fills.
class QProfile : public QLabel
{
    Q_OBJECT

public:
    explicit QProfile(QWidget* parent = nullptr);
    ~QProfile() override;

    void setPixmap(QPixmap picture);
    QPixmap getPixmap() const;
    void setPlayingPixmap(const QPixmap& icon) { m_playingIcon = icon; }
    void setDefaultPixmap(const QPixmap& icon) { setPlayingPixmap(icon); }
    void setMarkVisible(bool visible) { m_mark = visible; }
    void setDimmed(bool dimmed) { m_dimmed = dimmed; }
    void setPresenceVisible(bool dimmed) { setDimmed(dimmed); }
    void setPresenceDotVisible(bool visible) { m_dotShown = visible; }
    bool presenceDotVisible() const { return m_dotShown; }
    void setRound(bool round) { m_round = round; }
    void setPresenceState(int state);
    int presenceState() const { return m_state; }
    void setCacheOptions(bool usePixmapCache, bool saveToDisk);
    void setImageFromCache(const QString& key);
    void setImageFromCache(const std::string& key) { setImageFromCache(QString::fromStdString(key)); }
    QString getImageKey() const { return m_key; }
    void setProfileImageUrl(const QString& url);
    void setProfileInfo(const ProfileImageInfo& info);
    bool isDownloading() const { return m_downloading; }

    static QColor dotColour(int state);

signals:
    void signal_mouseReleaseEvent();
    // A download ended (picture shown or not); for owners that wait on it.
    void signal_downloadFinished(bool ok);

public slots:
    void slot_receive_complete(QNetworkReply* reply);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    bool saveToProfileDir(const QUrl& url) const;
    void finishDownload(bool ok);
    // Waits for another label's download of the address; false when none runs.
    bool followDownload(const QString& url);
    void leaderDone(const QString& url, bool ok);

    QRestMgr* m_rest = nullptr;
    std::unique_ptr<QPixmap> m_picture;
    QPixmap m_playingIcon;
    int m_state = 5;
    int m_dotDiameter = 6;
    int m_size = 6;
    bool m_dotShown = true;
    bool m_round = true;
    QString m_key;
    bool m_downloading = false;
    // The address this label downloads itself, while it does.
    QString m_downloadUrl;
    // The download of another label this one waits for.
    QMetaObject::Connection m_followFinished;
    QMetaObject::Connection m_followGone;
    bool m_mark = false;
    bool m_dimmed = false;
    bool m_usePixmapCache = true;
    bool m_saveToDisk = true;
};

// The folder downloaded profile pictures are kept in, with a trailing slash.
QString getProfileImageDir();
// Draws the picture scaled into the rectangle, clipped to its ellipse.
void drawCircularPixmap(QPainter* painter, const QPixmap& pixmap, QRect rect);
inline void drawCircularPixmap(QPainter* painter, const QPixmap& pixmap, int x, int y, int width, int height)
{
    drawCircularPixmap(painter, pixmap, QRect(x, y, width, height));
}
