#pragma once

#include "client/core/csingleton.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <memory>

class QNetworkAccessManager;
class QNetworkReply;

// The process-wide picture cache, reached through CSingleton<ImgCacheMgr>::Instance().
// Pictures are fetched over HTTP(S) and kept as files under "cache/" beside the program with
// an index of what each file holds. Every request is answered later, on the GUI thread, by a
// queued call of the receiver's named slot (bool success, QString url, QString path); a
// receiver destroyed before its answer gets none.
class ImgCacheMgr : public QObject, public CSingleton<ImgCacheMgr>
{
    Q_OBJECT

public:
    explicit ImgCacheMgr(const QString& name = QString(), QObject* parent = nullptr);
    ~ImgCacheMgr() override;

    // The slot is named without its signature, e.g. "onCacheImageDone". Returns the path the
    // picture has or will have in the cache (empty for a URL that cannot be fetched).
    QString requestImage(const QString& url, QObject* receiver, const char* slot);

    // Removes every cached file named in the index; the entries stay and count as new.
    void clearCache();

    // Aborts the fetches in flight (their receivers are told of the failure) and drops the
    // network manager; the next request makes a new one.
    void releaseDownloader();

    // Folder of the cached files and their index; "cache" in the program folder by default.
    // Empty: none (the program folder is not known), and nothing is fetched or kept.
    void setCacheFolder(const QString& folder);
    QString cacheFolder() const { return m_folder; }

    // Entries older than this are fetched again.
    static constexpr qint64 kMaxAgeMs = 7LL * 24 * 60 * 60 * 1000;

public slots:
    void receiverDestroyed(QObject* receiver);

private:
    struct Waiter
    {
        QPointer<QObject> receiver;
        QObject* key;
        QByteArray slot;
    };
    struct Entry
    {
        QString file;
        qint64 time = 0;
    };

    QString fileNameFor(const QString& url) const;
    QString pathOf(const QString& fileName) const;
    void startFetch(const QString& url);
    void onFetched(QNetworkReply* reply, const QString& url);
    void answerAll(const QString& url, bool success, const QString& path);
    static void answer(QObject* receiver, const QByteArray& slot, bool success, const QString& url,
                       const QString& path);
    QNetworkAccessManager* downloader();
    void loadIndex();
    void saveIndex() const;
    QString indexPath() const;

    QString m_name;
    QString m_folder;
    bool m_indexLoaded = false;
    QHash<QString, Entry> m_index;
    QHash<QString, QList<Waiter>> m_waiting;
    QHash<QString, QPointer<QNetworkReply>> m_inFlight;
    std::unique_ptr<QNetworkAccessManager> m_downloader;
};
