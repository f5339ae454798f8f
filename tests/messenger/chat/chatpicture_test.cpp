// The picture rules of the chat: thumbnails and bubbles, the checks before sending, the
// addresses a received picture may come from, how received bytes become a picture, the upload
// replies, and the store captures wait in.
#include "messengertestenv.h"

#include "messenger/chat/capturestore.h"
#include "messenger/chat/chatpicture.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

QByteArray encoded(QSize size, const char* format)
{
    QImage picture(size, QImage::Format_RGB32);
    picture.fill(QColor(200, 40, 40));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, format);
    return bytes;
}

TEST(ChatPictureRules, ThumbnailsAreNeverZeroHighAndBubblesAtLeast40)
{
    struct Case { QSize picture; QSize thumbnail; int bubble; };
    const Case cases[] = {
        {{1000, 500}, {128, 64}, 64},   {{300, 1000}, {128, 426}, 426}, {{128, 30}, {128, 30}, 40},
        {{4000, 10}, {128, 1}, 40},     {{5000, 1}, {128, 1}, 40},      {{1, 1}, {128, 128}, 128},
        {{0, 10}, {}, 40},              {{10, 0}, {}, 40},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.picture.width() << "x" << c.picture.height());
        EXPECT_EQ(ChatPicture::thumbnailSize(c.picture), c.thumbnail);
        EXPECT_EQ(ChatPicture::bubbleHeight(c.thumbnail.isValid() ? c.thumbnail : c.picture), c.bubble);
        if (c.thumbnail.isValid()) {
            QImage picture(c.picture, QImage::Format_RGB32);
            picture.fill(Qt::blue);
            EXPECT_EQ(ChatPicture::thumbnail(picture).size(), c.thumbnail);
        }
    }
    EXPECT_TRUE(ChatPicture::thumbnail(QImage()).isNull());
}

TEST(ChatPictureRules, FormatOfAPathIsTheLastNameOfTheTableItHolds)
{
    struct Case { QString path; int index; };
    const Case cases[] = {{"/a/shot.png", 3}, {"/jpg/shot.png", 3}, {"/a/shot.bmp", 0}, {"/a/shot", 1},
                          {"/a/SHOT.PNG", 1}, {"/png/a.gif", 3}, {"/a/b.gif", 2},    {"/a/b.jpeg", 1}};
    for (const Case& c : cases)
        EXPECT_EQ(ChatPicture::formatIndexOfPath(c.path), c.index) << c.path.toStdString();
    EXPECT_EQ(ChatPicture::formatName(3), "png");
    EXPECT_EQ(ChatPicture::formatName(4), "");
}

TEST(ChatPictureRules, FilesToSendAreCheckedForSizeContentAndResolution)
{
    quarn::test::MessengerTestEnv env(false);
    QByteArray exact = encoded({8, 8}, "PNG");
    exact.append(QByteArray(int(ChatPicture::kMaxFileBytes) - exact.size(), '\0'));
    struct Case { QString name; QByteArray content; ChatPicture::FileCheck check; };
    const Case cases[] = {
        {"ok.png", encoded({3840, 2160}, "PNG"), ChatPicture::Accepted},
        {"wide.png", encoded({3841, 10}, "PNG"), ChatPicture::TooManyPixels},
        {"high.jpg", encoded({10, 2161}, "JPG"), ChatPicture::TooManyPixels},
        {"exact.png", exact, ChatPicture::Accepted},
        {"over.png", exact + '\0', ChatPicture::TooLarge},
        {"text.png", "not a picture at all", ChatPicture::NotAnImage},
        {"empty.jpg", "", ChatPicture::NotAnImage},
    };
    for (const Case& c : cases) {
        const QString path = env.env().writeFile("send/" + c.name, c.content);
        EXPECT_EQ(ChatPicture::checkFile(path), c.check) << c.name.toStdString();
    }
    EXPECT_EQ(ChatPicture::checkFile(env.env().root() + "/send/missing.png"), ChatPicture::NotAnImage);
}

TEST(ChatPictureRules, PeerAddressesOnlyOverHttpsFromTheFileHosts)
{
    quarn::test::MessengerTestEnv env(false);
    env.setSettings("fileHosts=127.0.0.1,files.example.net\n");
    struct Case { QString address; bool accepted; };
    const Case cases[] = {
        {"https://127.0.0.1:4443/file/download/a.png", true},
        {"https://cdn.files.example.net/a.jpg", true},
        {"http://127.0.0.1:8080/file/download/a.png", false},
        {"https://evil.example.com/a.png", false},
        {"https://127.0.0.1.evil.example.com/a.png", false},
        {"https://user@127.0.0.1/a.png", false},
        {"ftp://127.0.0.1/a.png", false},
        {"file:///etc/passwd", false},
        {"", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChatPicture::isAcceptedAddress(c.address), c.accepted) << c.address.toStdString();
    EXPECT_EQ(ChatPicture::escapeBraces("https://h/{a}/b{"), "https://h/%7Ba%7D/b%7B");
}

TEST(ChatPictureRules, ReceivedBytesAreTypedBySuffixOrContentAndSizedByTheirHeader)
{
    struct Case { const char* what; QByteArray data; QString address; QString format; QSize size; };
    const Case cases[] = {
        {"png by suffix", encoded({20, 10}, "PNG"), "https://h/a.png", "png", {20, 10}},
        {"png named jpg", encoded({20, 10}, "PNG"), "https://h/a.jpg", "png", {20, 10}},
        {"jpg without suffix", encoded({30, 20}, "JPG"), "https://h/file/7f3a", "jpg", {30, 20}},
        {"bmp with a query", encoded({5, 5}, "BMP"), "https://h/a.bmp?v=2", "bmp", {5, 5}},
        {"oversized header", encoded({3841, 4}, "PNG"), "https://h/a.png", "png", {}},
        {"text", "<html>hello</html>", "https://h/a.png", "", {}},
        {"nothing", "", "https://h/a.png", "", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChatPicture::formatOf(c.data, c.address), c.format);
        const QImage picture = ChatPicture::decode(c.data, c.address);
        if (c.size.isValid())
            EXPECT_EQ(picture.size(), c.size);
        else
            EXPECT_TRUE(picture.isNull());
    }
}

TEST(ChatPictureRules, AHeaderClaimingAHugePictureIsRefusedBeforeDecoding)
{
    // A real BMP whose header says 60000 x 60000: decoding it would ask for gigabytes.
    QByteArray data = encoded({4, 4}, "BMP");
    ASSERT_EQ(ChatPicture::decode(data, "https://h/x.bmp").size(), QSize(4, 4));
    const char huge[] = {0x60, char(0xEA), 0, 0, 0x60, char(0xEA), 0, 0};
    data.replace(18, 8, QByteArray(huge, 8));
    EXPECT_EQ(ChatPicture::formatOf(data, "https://h/x.bmp"), "bmp");
    EXPECT_TRUE(ChatPicture::decode(data, "https://h/x.bmp").isNull());
}

TEST(ChatPictureRules, AGifClaimingAHugeScreenIsRefusedBeforeTheReaderSeesIt)
{
    // A 1 x 1 GIF; bytes 6 to 9 are the logical screen the reader allocates a canvas of.
    const QByteArray small = QByteArray::fromHex("474946383961010001008000000000" "00ffffff21f90401000000002c000000"
                                                 "00010001000002024401003b");
    const auto withScreen = [&](QByteArray data, int width, int height, const QByteArray& signature) {
        const char screen[] = {char(width & 0xff), char(width >> 8), char(height & 0xff), char(height >> 8)};
        return data.replace(6, 4, QByteArray(screen, 4)).replace(0, 6, signature);
    };
    struct Case { const char* what; QByteArray data; QString address; QString format; };
    const Case cases[] = {
        {"a small gif", small, "https://h/a.gif", "gif"},
        {"a small gif without suffix", small, "https://h/file/7", "gif"},
        {"the widest screen", withScreen(small, 3840, 2160, "GIF89a"), "https://h/a.gif", "gif"},
        {"a screen too wide", withScreen(small, 3841, 1, "GIF89a"), "https://h/a.gif", ""},
        {"a screen too high, by content", withScreen(small, 1, 2161, "GIF87a"), "https://h/file/7", ""},
        // Without a screen height the reader sizes the canvas by the frame instead.
        {"a screen without height", withScreen(small, 1321, 0, "GIF89a"), "https://h/a.gif", ""},
        // The reader decodes what the suffix names even when the signature is wrong.
        {"a damaged signature named gif", withScreen(small, 14337, 14689, QByteArray("GI\x01\0\0F", 6)),
         "https://h/a.gif", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(ChatPicture::formatOf(c.data, c.address), c.format);
        EXPECT_EQ(ChatPicture::decode(c.data, c.address).isNull(), c.format.isEmpty());
    }
}

TEST(ChatPictureRules, UploadRepliesOneOrSeveralInABody)
{
    const QByteArray one = R"({"contents": {"etc": "e", "result": 0, "file_cnt": 1,
        "files": [{"id": 7, "url": "https://h/a.png", "thumbnail": ["https://h/a_t.png", "x"]}]}})";
    const UploadReply reply = ChatPicture::parseUploadReply(one);
    ASSERT_TRUE(reply.ok);
    EXPECT_EQ(reply.etc, "e");
    EXPECT_EQ(reply.fileCount, 1);
    ASSERT_EQ(reply.files.size(), 1u);
    EXPECT_EQ(reply.files[0].id, 7);
    EXPECT_EQ(reply.files[0].url, "https://h/a.png");
    EXPECT_EQ(reply.files[0].thumbnail.front(), "https://h/a_t.png");

    EXPECT_FALSE(ChatPicture::parseUploadReply(R"({"result": "401"})").ok);
    EXPECT_FALSE(ChatPicture::parseUploadReply("no json").ok);
    EXPECT_TRUE(ChatPicture::parseUploadReply(R"({"contents": {}})").files.empty());

    const auto both = ChatPicture::parseUploadReplies(one + "\n" + one);
    ASSERT_EQ(both.size(), 2u);
    EXPECT_TRUE(both[1].ok);
    EXPECT_TRUE(ChatPicture::parseUploadReplies("").empty());
}

TEST(CaptureStoreTest, CapturesGoToAnOwnerOnlyFolderUnderUniqueNamesAndOnlyTheyAreRemoved)
{
    quarn::test::MessengerTestEnv env(false);
    const QString first = CaptureStore::reserve("101", "101_2026-12-29T030000+09.jpg");
    const QString second = CaptureStore::reserve("101", "101_2026-12-29T030000+09.jpg");
    ASSERT_FALSE(first.isEmpty());
    EXPECT_NE(first, second) << "a name already held is never reused";
    EXPECT_TRUE(first.startsWith(env.folder() + "/data/capture/101/"));
    const QFile::Permissions owner = QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner;
    EXPECT_EQ(QFileInfo(env.folder() + "/data/capture").permissions() & ~(owner | QFile::ReadUser | QFile::WriteUser | QFile::ExeUser), QFile::Permissions());
    EXPECT_EQ(QFileInfo(env.folder() + "/data/capture/101").permissions() & (QFile::ReadOther | QFile::ReadGroup), QFile::Permissions());

    // Whatever the configured path says, the file lands in the store.
    const QString windows = CaptureStore::reserve("101", "C:\\HVCapture.jpg");
    EXPECT_EQ(QFileInfo(windows).fileName(), "HVCapture.jpg");
    const QString climbing = CaptureStore::reserve("../../etc", "../../x.jpg");
    EXPECT_TRUE(CaptureStore::contains(climbing)) << climbing.toStdString();

    QImage picture(10, 10, QImage::Format_RGB32);
    picture.fill(Qt::green);
    EXPECT_TRUE(CaptureStore::save(picture, first, "jpg", -1));
    EXPECT_FALSE(CaptureStore::save(picture, second, "nosuchformat", -1));
    EXPECT_FALSE(QFile::exists(second)) << "a failed save leaves no file behind";

    const QString outside = env.env().writeFile("mine/holiday.jpg", "keep");
    CaptureStore::remove(outside);
    EXPECT_TRUE(QFile::exists(outside)) << "a member's own file is never removed";
    CaptureStore::remove(first);
    EXPECT_FALSE(QFile::exists(first));
}

} // namespace
