#pragma once

#include <QByteArray>
#include <QImage>
#include <QSize>
#include <QString>
#include <QUrl>

#include <list>
#include <string>
#include <vector>

// One file the platform's file service answered for an upload.
struct UploadedFile
{
    int id = 0;
    std::string url;
    std::list<std::string> thumbnail;
};

// What an upload's reply says; ok is false without a "contents" object.
struct UploadReply
{
    bool ok = false;
    QString etc;
    int result = 0;
    int fileCount = 0;
    std::vector<UploadedFile> files;
};

// The rules pictures of a chat follow, without widgets: what may be sent, how big thumbnails
// and bubbles are, which addresses a received picture may come from and how received bytes
// become a picture.
class ChatPicture
{
public:
    static constexpr qint64 kMaxFileBytes = 20 * 1024 * 1024;
    static constexpr int kMaxWidth = 3840;
    static constexpr int kMaxHeight = 2160;
    static constexpr int kThumbnailWidth = 128;
    static constexpr int kMinBubbleHeight = 40;

    enum FileCheck { Accepted = 0, TooLarge, NotAnImage, TooManyPixels };

    // The format names by index: 0 "bmp", 1 "jpg", 2 "gif", 3 "png".
    static QString formatName(int index);
    // The highest index whose name the path holds anywhere (case-sensitive); 1 ("jpg") for none.
    static int formatIndexOfPath(const QString& path);

    // 128 wide and 128 x height / width high, truncated but at least 1; invalid for an empty size.
    static QSize thumbnailSize(QSize picture);
    // The picture scaled to thumbnailSize, aspect ratio by that rule, without smoothing.
    static QImage thumbnail(const QImage& picture);
    // A picture bubble's height for its thumbnail: 128 x height / width, at least 40.
    static int bubbleHeight(QSize thumbnail);

    // Whether a picture file may be sent: size (20 MiB pass), readable picture, resolution.
    static FileCheck checkFile(const QString& path);

    // Whether a peer's picture address may be fetched: https only, from the platform's file
    // hosts (the setting fileHosts).
    static bool isAcceptedAddress(const QString& address);
    // The address with "{" and "}" written "%7B" and "%7D".
    static QString escapeBraces(QString address);

    // Received bytes as a picture: the format from the address's suffix when it names one,
    // else from the content; the size in the header is checked before anything is decoded.
    // A null image for anything that is not a picture within kMaxWidth x kMaxHeight.
    static QImage decode(const QByteArray& data, const QString& address);
    // The format decode found for the bytes ("jpg", "png", ...), empty when none.
    static QString formatOf(const QByteArray& data, const QString& address);

    // The file service an own picture is uploaded to (over https: the body carries the token).
    static QString uploadAddress();
    static UploadReply parseUploadReply(const QByteArray& body);
    // The replies of a batch of uploads, which arrive one after the other in one body.
    static std::vector<UploadReply> parseUploadReplies(const QByteArray& body);
};
