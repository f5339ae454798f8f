// Picture messages end to end: an own picture uploaded to the test platform's file service and
// announced in a one-to-one room on Prosody, the other member's picture message downloading it;
// and received addresses or bytes that must never become a picture.
#include "chatmembers.h"
#include "chatpack.h"
#include "messenger/app/hvmessenger.h"
#include "messenger/app/imediator.h"
#include "messenger/chat/capturestore.h"
#include "messenger/chat/chatpicture.h"
#include "messenger/chat/qchatmsgshowscroll.h"
#include "messenger/chat/qcontent_myimg.h"
#include "messenger/chat/qcontent_otherimg.h"
#include "messenger/chat/qscreenshotpreviewdlg.h"
#include "messenger/core/hvmsglibinterface.h"
#include "messengertestenv.h"
#include "messengerworld.h"

#include "testplatform/fixtures.h"
#include "testplatform/recorder.h"
#include "testplatform/testplatform.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>
#include <QApplication>
#include <QProgressBar>
#include <QSignalSpy>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace {

QByteArray pngOf(const QImage& picture)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    picture.save(&buffer, "PNG");
    return bytes;
}

QImage testPicture()
{
    QImage picture(300, 150, QImage::Format_RGB32);
    picture.fill(QColor(30, 120, 220));
    for (int x = 0; x < 150; ++x)
        for (int y = 0; y < 150; ++y)
            picture.setPixelColor(x, y, QColor(240, 90, 40));
    return picture;
}

std::unique_ptr<ChatContentInfo> received(const QString& picture, const QString& thumbnail)
{
    auto info = std::make_unique<ChatContentInfo>();
    info->type = ChatContentInfo::OtherImg;
    info->nickName = "Member 302";
    info->senderId = MessengerWorld::jid(302);
    ChatImageInfo image;
    image.path = picture;
    image.thumbnailUrl = thumbnail;
    info->images.push_back(image);
    return info;
}

bool explicitlyHidden(const QWidget& widget)
{
    return widget.testAttribute(Qt::WA_WState_ExplicitShowHide) && widget.isHidden();
}

class PictureMessageTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        world = new MessengerWorld;
        world->addMember(301, "Member 301");
        world->addMember(302, "Member 302");
        world->addFriendship(301, 302);
        ASSERT_TRUE(world->start()) << world->errorString().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete world;
        world = nullptr;
    }
    static void fixtureFile(const QString& name, const QByteArray& content)
    {
        const QString path = world->platform().fixtures().dir() + "/files/" + name;
        QDir().mkpath(QFileInfo(path).path());
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    static MessengerWorld* world;
};
MessengerWorld* PictureMessageTest::world = nullptr;

TEST_F(PictureMessageTest, APictureGoesThroughTheFileServiceAndTheRoomToTheOtherMember)
{
    Member a(*world, 301);
    Member b(*world, 302);
    ASSERT_TRUE(a.connected());
    ASSERT_TRUE(b.connected());

    std::vector<std::wstring> announced;
    std::string announcer;
    QObject::connect(b.bridge(), &HVMsgLibInterface::signal_OnSysMsgScreenShot,
                     [&](int, const std::string& from, const std::string&, const std::string&,
                         const std::vector<std::wstring>& urls) {
                         announcer = from;
                         announced = urls;
                     });
    const int room = a.bridge()->StartChat(MessengerWorld::jid(302), HV::Messenger::CHAT_SESSION_SINGLE);
    ASSERT_GE(room, 0);

    // The picture as a capture kept in the store: it goes once the upload is over.
    const QImage picture = testPicture();
    const QString captured = CaptureStore::reserve("301", "301_capture.png");
    ASSERT_TRUE(CaptureStore::save(picture, captured, "png", -1));
    auto info = std::make_unique<ChatContentInfo>();
    info->type = ChatContentInfo::MyImg;
    info->roomIndex = room;
    info->images.push_back({"png", picture, ChatPicture::thumbnail(picture), captured, QString()});

    QContent_MyImg mine(nullptr);
    mine.setBridge(a.bridge());
    mine.setContent(std::move(info));
    EXPECT_EQ(mine.layoutContent(QRect(0, 0, 400, 0)), QSize(128, 64));
    QSignalSpy finished(&mine, &QContent_MyImg::signal_uploadFinished);
    mine.startUpload();
    ASSERT_TRUE(finished.wait(15000));
    ASSERT_TRUE(finished.first().first().toBool()) << "the room is told of the picture";
    EXPECT_TRUE(mine.isUploaded());
    EXPECT_FALSE(QFile::exists(captured)) << "the capture is removed after its upload";
    ASSERT_EQ(mine.uploadedFiles().size(), 1u);
    const QString address = QString::fromStdString(mine.uploadedFiles().front().url);
    EXPECT_TRUE(address.startsWith(world->platform().httpsOrigin() + "/file/download/")) << address.toStdString();
    const auto uploads = world->platform().recorder().records("messengerfile");
    ASSERT_FALSE(uploads.isEmpty());
    EXPECT_EQ(uploads.last().path, "/fipe/v1.0/file");

    ASSERT_TRUE(QTest::qWaitFor([&] { return !announced.empty(); }, 15000)) << "the screenshot message arrives";
    EXPECT_EQ(announcer, MessengerWorld::jid(301));
    ASSERT_EQ(announced.size(), 2u);
    EXPECT_EQ(QString::fromStdWString(announced[0]), address);

    QContent_OtherImg theirs(nullptr);
    QSignalSpy loaded(&theirs, &QContent::signal_download_complete);
    theirs.setContent(received(QString::fromStdWString(announced[0]), QString::fromStdWString(announced[1])));
    ASSERT_TRUE(loaded.wait(15000));
    EXPECT_TRUE(theirs.isDownloaded());
    EXPECT_FALSE(explicitlyHidden(theirs));
    EXPECT_EQ(theirs.picture().size(), picture.size());
    EXPECT_EQ(theirs.picture().pixelColor(10, 10), QColor(240, 90, 40));
    EXPECT_EQ(theirs.picture().pixelColor(290, 10), QColor(30, 120, 220));
    EXPECT_EQ(theirs.layoutContent(QRect(0, 0, 400, 0)).width(), 128 + 41) << "as wide as the thumbnail and the frame";

    // A double click opens the viewer on the full picture; a second one replaces it.
    QTest::mouseDClick(&theirs, Qt::LeftButton, {}, QPoint(60, 40));
    ASSERT_NE(theirs.preview(), nullptr);
    const QScreenShotPreviewDlg* first = theirs.preview();
    EXPECT_EQ(first->imageInfo()->picture.size(), picture.size());
    EXPECT_EQ(first->imageInfo()->format, "png");
    EXPECT_EQ(first->imageInfo()->mode, 1);
    QTest::mouseDClick(&theirs, Qt::LeftButton, {}, QPoint(60, 40));
    EXPECT_NE(theirs.preview(), nullptr);
    EXPECT_EQ(theirs.preview()->imageInfo()->name, "Member 302");

    // Cancelled at once, before its request left: hidden, and the room hears nothing of it.
    announced.clear();
    // An own picture message of the room whose file is never read.
    const auto ownPicture = [&] {
        auto info = std::make_unique<ChatContentInfo>();
        info->type = ChatContentInfo::MyImg;
        info->roomIndex = room;
        info->images.push_back({"png", picture, ChatPicture::thumbnail(picture), "/tmp/never-read.png", QString()});
        return info;
    };
    QContent_MyImg cancelled(nullptr);
    cancelled.setBridge(a.bridge());
    cancelled.setContent(ownPicture());
    QSignalSpy over(&cancelled, &QContent_MyImg::signal_uploadFinished);
    QSignalSpy cancelledFailed(&cancelled, &QContent_MyImg::signal_uploadFailed);
    cancelled.startUpload();
    cancelled.slot_CancelProgress();
    ASSERT_TRUE(over.wait(15000));
    EXPECT_FALSE(over.first().first().toBool());
    EXPECT_TRUE(explicitlyHidden(cancelled));
    QTest::qWait(500);
    EXPECT_TRUE(announced.empty());
    EXPECT_EQ(cancelledFailed.count(), 0) << "a cancel is no failure";

    // An answer that names no file: the message goes and tells it was not sent.
    for (const char* answer : {"{\"result\":\"ok\",\"files\":[]}", "not json"}) {
        QContent_MyImg failed(nullptr);
        failed.setBridge(a.bridge());
        failed.setContent(ownPicture());
        failed.show();
        QSignalSpy notSent(&failed, &QContent_MyImg::signal_uploadFailed);
        QByteArray body(answer);
        failed.slot_upload_complete(body);
        EXPECT_EQ(notSent.count(), 1) << answer;
        EXPECT_TRUE(explicitlyHidden(failed)) << answer;
    }
}

TEST_F(PictureMessageTest, AddressesAndBytesThatMustNotBecomeAPictureHideTheMessage)
{
    quarn::test::MessengerTestEnv env(false);
    env.setSettings("fileHosts=127.0.0.1\n");
    const QImage picture = testPicture();
    fixtureFile("fine.png", pngOf(picture));
    fixtureFile("page.png", "<html><script>alert(1)</script></html>");
    QByteArray huge = pngOf(picture);
    huge.append(QByteArray(int(ChatPicture::kMaxFileBytes), '\0'));
    fixtureFile("huge.png", huge);
    const QString https = world->platform().httpsOrigin() + "/file/download/";
    const QString http = world->platform().httpOrigin() + "/file/download/";
    QString foreign = https;
    foreign.replace("127.0.0.1", "localhost");

    struct Case { const char* what; QString picture; QString thumbnail; bool refusedAtOnce; bool shown; };
    const Case cases[] = {
        {"https from the file host", https + "fine.png", https + "fine.png", false, true},
        {"a plain http address", http + "fine.png", http + "fine.png", true, false},
        {"a plain http thumbnail", https + "fine.png", http + "fine.png", true, false},
        {"a host outside the file hosts", foreign + "fine.png", foreign + "fine.png", true, false},
        {"a file over the size cap", https + "huge.png", https + "fine.png", false, false},
        {"bytes that are no picture", https + "page.png", https + "fine.png", false, false},
        {"a missing file", https + "gone.png", https + "fine.png", false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        world->platform().recorder().clearAll();
        QContent_OtherImg message(nullptr);
        QSignalSpy ended(&message, &QContent::signal_download_complete);
        message.setContent(received(c.picture, c.thumbnail));
        if (c.refusedAtOnce) {
            EXPECT_TRUE(explicitlyHidden(message));
            QTest::qWait(50);
            EXPECT_TRUE(world->platform().recorder().records("messengerfile").isEmpty()) << "nothing was fetched";
            continue;
        }
        ASSERT_TRUE(ended.wait(15000));
        EXPECT_EQ(message.isDownloaded(), c.shown);
        EXPECT_EQ(explicitlyHidden(message), !c.shown);
        EXPECT_EQ(message.picture().isNull(), !c.shown);
    }
}

// A message may name 64 pictures of up to the size cap each; only the one shown is fetched.
TEST_F(PictureMessageTest, OnlyTheShownPictureIsFetched)
{
    quarn::test::MessengerTestEnv env(false);
    env.setSettings("fileHosts=127.0.0.1\n");
    fixtureFile("fine.png", pngOf(testPicture()));
    const QString https = world->platform().httpsOrigin() + "/file/download/";
    world->platform().recorder().clearAll();
    auto info = received(https + "fine.png", https + "fine.png");
    for (int i = 1; i < 64; ++i)
        info->images.push_back(info->images.front());
    QContent_OtherImg message(nullptr);
    QSignalSpy ended(&message, &QContent::signal_download_complete);
    message.setContent(std::move(info));
    ASSERT_TRUE(ended.wait(15000));
    EXPECT_TRUE(message.isDownloaded());
    QTest::qWait(200);
    EXPECT_EQ(world->platform().recorder().records("messengerfile").size(), 2) << "its thumbnail and itself";
}

// A conversation with bubbles, an emoticon, a system line and pictures both ways, as the list
// draws it (QUARN_WIDGET_SHOTS keeps the picture).
TEST_F(PictureMessageTest, AConversationWithPicturesLooksFinished)
{
    Member a(*world, 301);
    ASSERT_TRUE(a.connected());
    // The bubbles' pictures come from the member's resource pack.
    ASSERT_EQ(PakReader::Instance()->initFrom(a.test.folder() + "/resource.pak"), PakReader::Ok);
    ASSERT_TRUE(PackResources::install());
    const int room = a.bridge()->StartChat(MessengerWorld::jid(302), HV::Messenger::CHAT_SESSION_SINGLE);
    const QImage picture = testPicture();
    fixtureFile("holiday.png", pngOf(picture));

    QChatMsgShowScroll list(nullptr);
    list.setRoomIndex(room);
    list.resize(430, 720);
    list.show();
    const auto text = [&](int type, const QString& words) {
        auto info = std::make_unique<ChatContentInfo>();
        info->type = type;
        info->roomIndex = room;
        info->text = words;
        info->nickName = type == ChatContentInfo::MyMsg ? "Member 301" : "Member 302";
        info->senderId = type == ChatContentInfo::MyMsg ? std::string() : MessengerWorld::jid(302);
        info->withTime = true;
        return info;
    };
    list.addContent(text(ChatContentInfo::SystemMsg, "Member 302 entered."));
    list.addContent(text(ChatContentInfo::OtherMsg, "Did you see the lake? <Blob3> www.example.com"));
    list.addContent(text(ChatContentInfo::MyMsg, "Not yet, send me a picture!\nI am at home."));
    auto mine = text(ChatContentInfo::MyImg, QString());
    mine->images.push_back({"png", picture, ChatPicture::thumbnail(picture), "301_shot.png", QString()});
    auto* own = qobject_cast<QContent_MyImg*>(list.addContent(std::move(mine)));
    ASSERT_NE(own, nullptr);
    const QString address = world->platform().httpsOrigin() + "/file/download/holiday.png";
    auto theirs = received(address, address);
    theirs->nickName = "Member 302";
    QContent* other = list.addContent(std::move(theirs));
    QSignalSpy loaded(other, &QContent::signal_download_complete);
    ASSERT_TRUE(loaded.wait(15000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return own->isUploaded(); }, 15000));
    list.addContent(text(ChatContentInfo::OtherMsg, "<b>not bold</b> <script>x</script>"));
    QApplication::processEvents();

    const QImage shot = quarn::test::keepShot(list, "chat-list-pictures");
    // The received picture is drawn inside its frame: its orange half shows.
    const QPoint inside = other->mapTo(&list, QPoint(60, other->height() / 2));
    EXPECT_EQ(shot.pixelColor(inside), QColor(240, 90, 40));
    for (QContent* content : list.contents())
        EXPECT_FALSE(content->isHidden());

    // While a picture is on its way its frame waits with the progress bar.
    world->platform().fixtures().setState("stall", QJsonObject{{"/file/download/slow.png", 3000}});
    fixtureFile("slow.png", pngOf(picture));
    const QString slow = world->platform().httpsOrigin() + "/file/download/slow.png";
    auto waiting = received(slow, slow);
    waiting->nickName = "Member 302";
    QContent* pending = list.addContent(std::move(waiting));
    QTest::qWait(300);
    quarn::test::keepShot(list, "chat-list-downloading");
    ASSERT_NE(pending->findChild<QProgressBar*>(), nullptr);
    EXPECT_TRUE(pending->findChild<QProgressBar*>()->isVisible());
    world->platform().fixtures().setState("stall", QJsonObject());
}

} // namespace
