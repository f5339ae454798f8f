#include "preparedpictures.h"

#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QWaitCondition>

namespace {

struct Store
{
    QMutex mutex;
    QWaitCondition decoded;
    QStringList queued;
    QSet<QString> decoding;
    QHash<QString, QImage> ready;
};

Store& store()
{
    static Store s;
    return s;
}

// Without a format the reader loads every image format plugin to ask whether it reads the
// file, before it tries its own PNG reader.
void readAsPng(QImageReader& reader)
{
    reader.setFormat(QByteArrayLiteral("png"));
    reader.setAutoDetectImageFormat(false);
}

} // namespace

QImage PreparedPictures::read(const QString& path)
{
    QImageReader reader(path);
    readAsPng(reader);
    return reader.read();
}

QSize PreparedPictures::size(const QString& path)
{
    QImageReader reader(path);
    readAsPng(reader);
    return reader.size();
}

void PreparedPictures::prepare(const QStringList& paths)
{
    Store& s = store();
    {
        const QMutexLocker lock(&s.mutex);
        s.queued += paths;
    }
    for (;;) {
        QString path;
        {
            const QMutexLocker lock(&s.mutex);
            if (s.queued.isEmpty())
                return;
            path = s.queued.takeFirst();
            s.decoding.insert(path);
        }
        const QImage image = read(path);
        const QMutexLocker lock(&s.mutex);
        s.decoding.remove(path);
        s.ready.insert(path, image);
        s.decoded.wakeAll();
    }
}

QImage PreparedPictures::picture(const QString& path)
{
    Store& s = store();
    {
        QMutexLocker lock(&s.mutex);
        while (s.decoding.contains(path))
            s.decoded.wait(&s.mutex);
        s.queued.removeAll(path);
        const auto found = s.ready.constFind(path);
        if (found != s.ready.constEnd())
            return found.value();
    }
    return read(path);
}
