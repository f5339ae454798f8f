#pragma once

#include "cjson.h"
#include "csingleton.h"

#include <QPixmap>
#include <QUrl>

// Which profile picture file lies on disk per messenger user, and from which version of its
// address, so pictures are fetched again only when their address changes. The index is kept in
// "data/cache/cache_profileimg.json" (sealed), the pictures in "data/profile".
class ProfileImgCache : public CJson, public CSingleton<ProfileImgCache>
{
public:
    ~ProfileImgCache() override;

    QPixmap getCachedImage(const QString& jid) const;
    QPixmap getCachedImageIfCurrent(const QString& jid, const QString& url) const;
    void addImage(const QString& jid, const QUrl& url);
    // The file name a picture of that address is stored under in "data/profile": the address's
    // last segment when it is a plain name, else a hash of the address; never a folder path.
    static QString fileNameFor(const QUrl& url);
    static QString pictureFolder();
    bool save();
    // The messenger's end: the index is written and the instance goes; a later use loads it again.
    static void saveAndClose();

protected:
    QJsonArray* entries() override { return &m_entries; }

private:
    friend class CSingleton<ProfileImgCache>;
    ProfileImgCache();
    QPixmap loadPicture(const QJsonValue& fileName) const;

    const QString m_key = QStringLiteral("cache_profileImg");
    QJsonArray m_entries;
    QString m_path;
};
