#include "preparedpictures.h"

#include <QFile>
#include <QHash>
#include <QImageReader>
#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QWaitCondition>

#include <climits>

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

// The size a PNG file's header gives (its IHDR chunk, first after the signature), read without
// an image reader: any reader takes the image format plugins' lock, which the warm-up thread
// holds while it loads them. An invalid size when the file is no PNG.
QSize pngHeaderSize(const QString& path)
{
    static const QByteArray signature = QByteArrayLiteral("\x89PNG\r\n\x1a\n");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray head = file.read(24);
    if (head.size() != 24 || !head.startsWith(signature) || head.mid(12, 4) != "IHDR")
        return {};
    const auto number = [&head](int at) {
        const auto* bytes = reinterpret_cast<const uchar*>(head.constData()) + at;
        return qint64(bytes[0]) << 24 | bytes[1] << 16 | bytes[2] << 8 | bytes[3];
    };
    const qint64 width = number(16);
    const qint64 height = number(20);
    if (width <= 0 || height <= 0 || width > INT_MAX || height > INT_MAX)
        return {};
    return QSize(int(width), int(height));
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
    Store& s = store();
    {
        const QMutexLocker lock(&s.mutex);
        const auto found = s.ready.constFind(path);
        if (found != s.ready.constEnd() && !found.value().isNull())
            return found.value().size();
    }
    const QSize header = pngHeaderSize(path);
    if (header.isValid())
        return header;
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
