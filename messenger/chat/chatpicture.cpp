#include "chatpicture.h"

#include "messenger/core/qhttpfilemanager.h"

#include "platform/os/jsontext.h"
#include "webapilibs/common/librarysettings.h"

#include <QBuffer>
#include <QFileInfo>
#include <QImageReader>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <array>

namespace {

const std::array<const char*, 4> kFormats = {"bmp", "jpg", "gif", "png"};

// The reader's format name of a suffix the chat sends pictures as.
QByteArray readerFormat(const QString& suffix)
{
    const QString lower = suffix.toLower();
    if (lower == QLatin1String("jpg") || lower == QLatin1String("jpeg"))
        return "jpeg";
    for (const char* name : kFormats) {
        if (lower == QLatin1String(name))
            return name;
    }
    return QByteArray();
}

QString suffixOf(const QString& address)
{
    const QString path = QUrl(address, QUrl::TolerantMode).path();
    const int slash = path.lastIndexOf(QLatin1Char('/'));
    const int dot = path.lastIndexOf(QLatin1Char('.'));
    return dot > slash ? path.mid(dot + 1) : QString();
}

bool withinLimits(const QSize& size)
{
    return size.width() > 0 && size.height() > 0 && size.width() <= ChatPicture::kMaxWidth
           && size.height() <= ChatPicture::kMaxHeight;
}

// Qt's GIF reader answers whether it can read the data by decoding a first frame onto a canvas
// of the logical screen size the header claims, whatever the signature says, so a dozen bytes
// could make it allocate gigabytes before any size check of ours. The claim is checked first:
// the screen's width and height lie in bytes 6 to 9, little-endian. A screen without width or
// height is refused too: the reader then sizes the canvas by the frame, whose size is unchecked.
bool gifScreenWithinLimits(const QByteArray& data, const QByteArray& bySuffix)
{
    if (bySuffix != "gif" && !data.startsWith("GIF"))
        return true;
    if (data.size() < 10)
        return true; // the reader stops before it knows a size
    const auto field = [&](int at) { return int(uchar(data[at])) | int(uchar(data[at + 1])) << 8; };
    return withinLimits(QSize(field(6), field(8)));
}

} // namespace

QString ChatPicture::formatName(int index)
{
    return index >= 0 && index < int(kFormats.size()) ? QString::fromLatin1(kFormats[size_t(index)]) : QString();
}

int ChatPicture::formatIndexOfPath(const QString& path)
{
    int found = 1;
    for (int i = 0; i < int(kFormats.size()); ++i) {
        if (path.contains(QLatin1String(kFormats[size_t(i)]), Qt::CaseSensitive))
            found = i;
    }
    return found;
}

QSize ChatPicture::thumbnailSize(QSize picture)
{
    if (picture.width() <= 0 || picture.height() <= 0)
        return QSize();
    const int height = int(double(kThumbnailWidth) * picture.height() / picture.width());
    return QSize(kThumbnailWidth, qMax(1, height));
}

QImage ChatPicture::thumbnail(const QImage& picture)
{
    const QSize size = thumbnailSize(picture.size());
    if (!size.isValid())
        return QImage();
    return picture.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

int ChatPicture::bubbleHeight(QSize thumbnail)
{
    if (thumbnail.width() <= 0)
        return kMinBubbleHeight;
    return qMax(kMinBubbleHeight, int(double(thumbnail.height()) * kThumbnailWidth / thumbnail.width()));
}

ChatPicture::FileCheck ChatPicture::checkFile(const QString& path)
{
    const QFileInfo file(path);
    if (file.size() > kMaxFileBytes)
        return TooLarge;
    QImageReader reader(path);
    const QSize size = reader.size();
    if (!reader.canRead() || !size.isValid())
        return NotAnImage;
    if (size.width() > kMaxWidth || size.height() > kMaxHeight)
        return TooManyPixels;
    return Accepted;
}

bool ChatPicture::isAcceptedAddress(const QString& address)
{
    const QUrl url(address, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && url.userInfo().isEmpty()
           && QHttpFileManager::isAllowedDownload(url);
}

QString ChatPicture::escapeBraces(QString address)
{
    return address.replace(QLatin1Char('{'), QLatin1String("%7B")).replace(QLatin1Char('}'), QLatin1String("%7D"));
}

QString ChatPicture::formatOf(const QByteArray& data, const QString& address)
{
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray bySuffix = readerFormat(suffixOf(address));
    if (!gifScreenWithinLimits(data, bySuffix))
        return QString();
    if (!bySuffix.isEmpty()) {
        QImageReader reader(&buffer, bySuffix);
        if (reader.canRead())
            return bySuffix == "jpeg" ? QStringLiteral("jpg") : QString::fromLatin1(bySuffix);
        buffer.seek(0);
    }
    QImageReader reader(&buffer);
    const QByteArray byContent = reader.format().toLower();
    for (const char* name : kFormats) {
        if (byContent == name)
            return QString::fromLatin1(name);
    }
    return byContent == "jpeg" ? QStringLiteral("jpg") : QString();
}

QImage ChatPicture::decode(const QByteArray& data, const QString& address)
{
    const QString format = formatOf(data, address);
    if (format.isEmpty())
        return QImage();
    QByteArray bytes = data;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, readerFormat(format));
    // The header's size decides before a single pixel is decoded.
    if (!withinLimits(reader.size()))
        return QImage();
    QImage picture;
    if (!reader.read(&picture) || !withinLimits(picture.size()))
        return QImage();
    return picture;
}

QString ChatPicture::uploadAddress()
{
    return QString::fromStdString(webapi::LibrarySettings::address("messengerFile", "https://file.quarngames.com"))
           + QStringLiteral("/fipe/v1.0/file");
}

UploadReply ChatPicture::parseUploadReply(const QByteArray& body)
{
    UploadReply reply;
    const QJsonObject root = JsonText::read(body).object();
    if (!root.value(QLatin1String("contents")).isObject())
        return reply;
    const QJsonObject contents = root.value(QLatin1String("contents")).toObject();
    reply.ok = true;
    reply.etc = contents.value(QLatin1String("etc")).toString();
    reply.result = contents.value(QLatin1String("result")).toInt();
    reply.fileCount = contents.value(QLatin1String("file_cnt")).toInt();
    for (const QJsonValue& value : contents.value(QLatin1String("files")).toArray()) {
        const QJsonObject file = value.toObject();
        UploadedFile uploaded;
        uploaded.id = file.value(QLatin1String("id")).toInt();
        uploaded.url = file.value(QLatin1String("url")).toString().toStdString();
        for (const QJsonValue& thumb : file.value(QLatin1String("thumbnail")).toArray())
            uploaded.thumbnail.push_back(thumb.toString().toStdString());
        reply.files.push_back(uploaded);
    }
    return reply;
}

std::vector<UploadReply> ChatPicture::parseUploadReplies(const QByteArray& body)
{
    std::vector<UploadReply> replies;
    QByteArray rest = body.trimmed();
    while (!rest.isEmpty()) {
        QJsonParseError error;
        JsonText::read(rest, &error);
        int end = rest.size();
        if (error.error == QJsonParseError::GarbageAtEnd)
            end = error.offset;
        else if (error.error != QJsonParseError::NoError)
            break;
        replies.push_back(parseUploadReply(rest.left(end)));
        rest = rest.mid(end).trimmed();
    }
    return replies;
}
