#include "profileimgcache.h"

#include "helpers.h"
#include "programfolder.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

bool makeDataFolder(const QString& name)
{
    const ResultInfo made = makePath(ProgramFolder::path() + QLatin1Char('/') + name);
    if (!made.ok)
        qWarning() << "HVMessenger: Can not create folder" << name;
    return made.ok;
}

QString versionOf(const QString& url)
{
    return url.split(QLatin1Char('?')).value(1);
}

bool isPlainName(const QString& name)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_][A-Za-z0-9_.-]{0,127}$"));
    return plain.match(name).hasMatch() && !name.contains(QLatin1String(".."));
}

} // namespace

ProfileImgCache::ProfileImgCache()
{
    if (!makeDataFolder(QStringLiteral("data/profile")) || !makeDataFolder(QStringLiteral("data/cache")))
        return;
    m_path = ProgramFolder::path() + QStringLiteral("/data/cache/cache_profileimg.json");
    if (!load(m_path)) {
        reset();
        return;
    }
    const QJsonObject top = document()->object();
    if (!top.isEmpty() && top.value(m_key).isArray())
        m_entries = top.value(m_key).toArray();
}

// Never saved from here: the last instance may go with the process's static objects, after
// the cipher library has been torn down. The messenger's end saves it (saveAndClose).
ProfileImgCache::~ProfileImgCache() = default;

void ProfileImgCache::saveAndClose()
{
    if (!exists())
        return;
    Instance()->save();
    Destroy();
}

QString ProfileImgCache::pictureFolder() { return ProgramFolder::path() + QStringLiteral("/data/profile/"); }

QString ProfileImgCache::fileNameFor(const QUrl& url)
{
    const QString name = url.fileName(QUrl::FullyDecoded);
    if (isPlainName(name))
        return name;
    const QString suffix = QFileInfo(name).suffix();
    const QString hashed = QString::fromLatin1(
        QCryptographicHash::hash(url.toString().toUtf8(), QCryptographicHash::Sha256).toHex().left(32));
    return isPlainName(suffix) ? hashed + QLatin1Char('.') + suffix.left(8) : hashed;
}

QPixmap ProfileImgCache::loadPicture(const QJsonValue& fileName) const
{
    const QString name = fileName.toString();
    // Names come from our own index; one that is not a plain name is never opened.
    if (!isPlainName(name))
        return {};
    QPixmap picture;
    picture.load(pictureFolder() + name);
    return picture;
}

QPixmap ProfileImgCache::getCachedImage(const QString& jid) const
{
    if (jid.isEmpty())
        return {};
    const QJsonObject entry = findByJid(jid);
    if (entry.isEmpty() || !entry.value(QStringLiteral("timestamp")).isString())
        return {};
    return loadPicture(entry.value(QStringLiteral("filename")));
}

QPixmap ProfileImgCache::getCachedImageIfCurrent(const QString& jid, const QString& url) const
{
    if (jid.isEmpty() || url.isEmpty())
        return {};
    const QJsonObject entry = findByJid(jid);
    if (entry.isEmpty() || !entry.value(QStringLiteral("timestamp")).isString() || !url.contains(QLatin1Char('?')))
        return {};
    if (entry.value(QStringLiteral("timestamp")).toString() != versionOf(url))
        return {};
    if (!entry.value(QStringLiteral("filename")).isString())
        return {};
    return loadPicture(entry.value(QStringLiteral("filename")));
}

void ProfileImgCache::addImage(const QString& jid, const QUrl& url)
{
    const QString text = url.toString();
    if (!text.isEmpty()) {
        if (findByJid(jid).isEmpty()) {
            addJid(jid);
            const QString version = text.contains(QLatin1Char('?')) ? versionOf(text) : QString();
            if (!version.isEmpty()) {
                QJsonObject entry = findByJid(jid);
                entry.insert(QStringLiteral("timestamp"), version);
                replaceEntry(entry);
            }
        } else if (text.contains(QLatin1Char('?'))) {
            QJsonObject entry = findByJid(jid);
            entry.insert(QStringLiteral("timestamp"), versionOf(text));
            replaceEntry(entry);
        }
    }
    QJsonObject entry = findByJid(jid);
    if (!entry.isEmpty()) {
        entry.insert(QStringLiteral("filename"), fileNameFor(url));
        replaceEntry(entry);
    }
}

bool ProfileImgCache::save()
{
    if (!document() || m_path.isEmpty())
        return false;
    QJsonObject top = document()->object();
    top.insert(m_key, m_entries);
    document()->setObject(top);
    return CJson::save(m_path);
}
