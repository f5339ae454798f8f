// The chat room window with two and three members signed in to the messenger server: text and
// emoticons both ways, hostile text, member rows, the title, a member leaving, and the input
// box's keys.
#include "chatmembers.h"

#include "messenger/chat/chatdialog.h"
#include "messenger/chat/chatmanager.h"
#include "messenger/chat/chatparticipanttree.h"
#include "messenger/chat/chatparticipanttreechild.h"
#include "messenger/chat/emoticonmanager.h"
#include "messenger/chat/qchatmsgshowscroll.h"
#include "messenger/chat/qchatmsgshowscrollbg.h"
#include "messenger/chat/bubbleview.h"
#include "messenger/chat/qcontent.h"
#include "messenger/chat/qcontent_mymsg.h"
#include "messenger/chat/qcontent_othermsg.h"
#include "messenger/chat/qcontent_myimg.h"
#include "messenger/chat/qcontent_otherimg.h"
#include "messenger/chat/chatpicture.h"
#include "messenger/chat/chatpicturepart.h"
#include "messenger/chat/previewimageinfo.h"
#include "messenger/chat/qscreenshotpreviewdlg.h"
#include "messenger/chat/multichatrequest.h"
#include "messenger/chat/qtexteditinputmsg.h"
#include "messenger/core/messengercontext.h"
#include "messenger/friends/homeexpandwidget.h"
#include "messenger/widgets/imagebuttoncustom.h"
#include "messenger/widgets/qnotifymanager.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QPainter>
#include <QPointer>
#include <QTranslator>
#include <QPushButton>
#include <QLocale>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>

#include <algorithm>
#include <memory>
#include <set>

namespace {

using ReceiveSignal = void (HVMsgLibInterface::*)(HV::Messenger::roomIndex, const std::string&, const std::wstring&);

// A room of the member's own with its window, outside the registry (which serves one member of
// the process): texts of the room reach it as the registry would route them.
struct OwnRoom
{
    OwnRoom(Member& m, ChatRoom::Type type, const ChatMemberInfo& peer, const QString& roomId = {})
        : room(new ChatRoom(m.bridge(), type, peer, roomId))
    {
        QObject::connect(m.bridge(), ReceiveSignal(&HVMsgLibInterface::signal_OnReceiveMessage), room.get(),
                         [this, peer](HV::Messenger::roomIndex index, const std::string&, const std::wstring& text) {
                             if (index == room->roomIndex())
                                 room->ReceiveMessage(peer, text);
                         });
        window = new ChatDialog(room.get());
    }
    ~OwnRoom() { delete window.data(); }
    std::unique_ptr<ChatRoom> room;
    QPointer<ChatDialog> window;
};

// The registry routes this member's chat events and opens a window for every room it opens.
void routeThrough(Member& m)
{
    // The messenger's home panel is this member's.
    getMessengerContext()->homeWidget = m.messenger->mediator()->expandWidget();
    m.messenger->mediator()->expandWidget()->show();
    ChatManager::Instance()->ConnectMessengerSignals(m.bridge());
    ChatDialog::InstallWindowOpener();
}

ChatDialog* registryWindow(const QString& key)
{
    ChatDialog* found = nullptr;
    const bool opened = QTest::qWaitFor([&] {
        found = ChatDialog::windowOf(ChatManager::Instance()->FindChatRoom(key));
        return found != nullptr;
    }, 10000);
    return opened ? found : nullptr;
}

QString jidOf(qint64 no) { return QString::fromStdString(MessengerWorld::jid(no)); }

// The members' nicknames.
QString nick(qint64 no)
{
    static const std::map<qint64, QString> names{{401, "Mina Park"}, {402, "Jun Seo"}, {403, "Ari Kim"}};
    return names.at(no);
}

// The member's friend record as the other member's messenger has it.
ChatMemberInfo friendOf(const Member& m, qint64 no)
{
    return ChatMemberInfo::fromFriend(m.bridge()->GetFriends().at(MessengerWorld::jid(no)));
}

// The records the window's message list shows, in order.
std::vector<const QContent*> shown(const ChatDialog* window)
{
    std::vector<const QContent*> out;
    for (const QContent* c : window->messageList()->contents())
        out.push_back(c);
    return out;
}

// What the text bubble of a message shows.
const BubbleView* bubbleOf(const QContent* c)
{
    if (const auto* other = dynamic_cast<const QContent_OtherMsg*>(c))
        return other->bubble();
    if (const auto* mine = dynamic_cast<const QContent_MyMsg*>(c))
        return mine->bubble();
    return nullptr;
}
QString shownHtml(const QContent* c) { return bubbleOf(c) ? bubbleOf(c)->toHtml() : QString(); }
QString shownText(const QContent* c) { return bubbleOf(c) ? bubbleOf(c)->toPlainText() : QString(); }

bool waitForLines(const ChatDialog* window, std::size_t n)
{
    return QTest::qWaitFor([window, n] { return window->messageList()->contents().size() >= n; }, 10000);
}

// Types the text and picks the emoticons, then sends with Return as the member would.
void typeAndSend(ChatDialog* window, const QString& before, const EmoticonItem* emoticon, const QString& after)
{
    QTextEditInputMsg* box = window->inputBox();
    box->setFocus();
    box->insertPlainText(before);
    if (emoticon)
        window->InsertEmoticon(*emoticon);
    box->insertPlainText(after);
    QTest::keyClick(box, Qt::Key_Return);
}

// The first and second emoticons of the catalogue's normal series.
std::vector<const EmoticonItem*> someEmoticons()
{
    std::vector<const EmoticonItem*> out;
    for (const auto& [key, category] : EmoticonManager::Instance()->categories(EmoticonManager::Normal)) {
        Q_UNUSED(key)
        for (const auto& [name, group] : category->groups()) {
            Q_UNUSED(name)
            for (const EmoticonItem& item : group->items) {
                if (out.size() < 2)
                    out.push_back(&item);
            }
        }
    }
    return out;
}

// A picture to send: a game scene of our own drawing.
QImage scenePicture()
{
    QImage picture(320, 180, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient sky(0, 0, 0, 180);
    sky.setColorAt(0, QColor("#3A6EA5"));
    sky.setColorAt(1, QColor("#F6B26B"));
    p.fillRect(picture.rect(), sky);
    p.setBrush(QColor("#2E4A2E"));
    p.setPen(Qt::NoPen);
    p.drawPolygon(QPolygon({{0, 180}, {90, 90}, {170, 150}, {240, 80}, {320, 160}, {320, 180}}));
    p.setBrush(QColor("#FFF2CC"));
    p.drawEllipse(QPoint(250, 45), 18, 18);
    return picture;
}

// Where the window pictures go: QUARN_SCREENSHOT_DIR when set (to look at them), else the
// test's own folder.
QString shotFolder(const quarn::test::MessengerTestEnv& env)
{
    const QString wanted = qEnvironmentVariable("QUARN_SCREENSHOT_DIR");
    return wanted.isEmpty() ? env.folder() : wanted;
}

class ChatWindowTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite()
    {
        world = new MessengerWorld;
        for (qint64 no : {401, 402, 403})
            world->addMember(no, nick(no));
        world->addFriendship(401, 402);
        world->addFriendship(401, 403);
        world->addFriendship(402, 403);
        ASSERT_TRUE(world->start()) << world->errorString().toStdString();
    }
    static void TearDownTestSuite()
    {
        delete world;
        world = nullptr;
    }
    void TearDown() override
    {
        ChatManager::Instance()->ConnectMessengerSignals(nullptr);
        ChatManager::Instance()->setWindowOpener(nullptr);
        ChatManager::Instance()->Clear();
        QNotifyManager::Destroy();  // toasts of incoming texts; the application outlives them not
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<ChatDialog*>(w))
                delete w;
        }
    }
    // The other member is listed as a friend, named, and online unless asked otherwise.
    static bool friendsKnown(const Member& m, qint64 other, bool online = true)
    {
        return QTest::qWaitFor([&] {
            const HV::Messenger::FriendMap friends = m.bridge()->GetFriends();
            const auto f = friends.find(MessengerWorld::jid(other));
            return f != friends.end() && !f->second.nickName.empty() &&
                   (!online || f->second.presence != HV::Messenger::PRESENCE_OFFLINE);
        }, 10000);
    }
    static MessengerWorld* world;
};
MessengerWorld* ChatWindowTest::world = nullptr;

TEST_F(ChatWindowTest, OneToOneTextAndEmoticonsGoBothWaysAndHostileTextStaysText)
{
    Member a(*world, 401);
    Member b(*world, 402);
    ASSERT_TRUE(a.connected() && b.connected());
    ASSERT_TRUE(friendsKnown(a, 402) && friendsKnown(b, 401));
    const std::vector<const EmoticonItem*> emoticons = someEmoticons();
    ASSERT_EQ(emoticons.size(), 2u);
    const EmoticonItem* smile = emoticons[0];
    routeThrough(b);

    OwnRoom own(a, ChatRoom::Single, friendOf(a, 402));
    ChatDialog* wa = own.window;
    ASSERT_NE(wa->GetRoomIndex(), -1);
    EXPECT_EQ(wa->GetTitleText(), "Jun Seo");
    EXPECT_FALSE(wa->sendButton()->isEnabled());
    EXPECT_EQ(wa->memberTree()->memberRows().size(), 1u);  // the own row

    // Copying the box writes its pictures as their texts, in the order they were put in.
    wa->InsertEmoticon(*emoticons[1]);
    wa->InsertEmoticon(*smile);
    QTest::keyClick(wa->inputBox(), Qt::Key_C, Qt::ControlModifier);
    EXPECT_EQ(QApplication::clipboard()->text(), emoticons[1]->triggerText() + smile->triggerText());
    // Pictures deleted from the box leave the window's list.
    wa->inputBox()->clear();
    EXPECT_TRUE(wa->InsertedEmoticons().empty());

    // A macro phrase's hot key types the phrase (kept as UTF-8); a plain key types itself.
    HV::MessengerUI::MessengerHome* const routed = getMessengerContext()->homeWidget;
    HV::MessengerUI::HomeExpandWidget* home = a.messenger->mediator()->expandWidget();
    getMessengerContext()->homeWidget = home;
    home->shortMsgList = {{"Ctrl+1", u8"곧 갈게요"}, {"Ctrl+2", "brb"}};
    QTest::keyClick(wa->inputBox(), Qt::Key_2, Qt::ControlModifier);
    QTest::keyClick(wa->inputBox(), Qt::Key_1, Qt::ControlModifier);
    QTest::keyClick(wa->inputBox(), Qt::Key_1);
    EXPECT_EQ(wa->inputBox()->toPlainText(), QString::fromUtf8(u8"brb곧 갈게요1"));
    wa->inputBox()->clear();
    home->shortMsgList.clear();
    getMessengerContext()->homeWidget = routed;

    typeAndSend(wa, "hello ", smile, " there");
    ChatDialog* wb = registryWindow(jidOf(401));
    ASSERT_NE(wb, nullptr);
    ASSERT_TRUE(waitForLines(wb, 1));
    // The picture travels as the catalogue's full text and is drawn as a picture again.
    const QContent* got = shown(wb).back();
    EXPECT_EQ(got->content()->type, ChatContentInfo::OtherMsg);
    EXPECT_EQ(got->content()->text, "hello " + smile->fullText() + " there");
    EXPECT_EQ(got->content()->nickName, "Mina Park");
    EXPECT_TRUE(shownHtml(got).contains("<img")) << shownHtml(got).toStdString();
    ASSERT_EQ(shown(wa).size(), 1u);
    EXPECT_EQ(shown(wa)[0]->content()->type, ChatContentInfo::MyMsg);
    EXPECT_TRUE(wa->inputBox()->toPlainText().isEmpty());
    EXPECT_TRUE(wa->InsertedEmoticons().empty());
    EXPECT_EQ(wb->GetTitleText(), "Mina Park");

    // The other way, the emoticon typed as its trigger text.
    typeAndSend(wb, smile->triggerText() + " back", nullptr, QString());
    ASSERT_TRUE(waitForLines(wa, 2));
    EXPECT_EQ(shown(wa)[1]->content()->text, smile->fullText() + " back");
    EXPECT_TRUE(shownHtml(shown(wa)[1]).contains("<img"));

    // Markup from a peer never becomes markup: no element of it reaches the bubble.
    const QString hostile = "a&b <b>bold</b> <script>alert(1)</script> <img src=x onerror=y> \"q\"";
    typeAndSend(wb, hostile, nullptr, QString());
    ASSERT_TRUE(waitForLines(wa, 3));
    const QContent* bad = shown(wa)[2];
    EXPECT_EQ(bad->content()->text, hostile);
    const QString html = shownHtml(bad);
    for (const char* element : {"<b>", "<script", "src=\"x\"", "font-weight:600"})
        EXPECT_FALSE(html.contains(element)) << element << " in " << html.toStdString();
    EXPECT_TRUE(shownText(bad).startsWith("a&b")) << shownText(bad).toStdString();
    EXPECT_TRUE(shownText(bad).contains("\"q\"")) << shownText(bad).toStdString();

    // Spaces alone send nothing.
    typeAndSend(wa, "   ", nullptr, QString());
    QTest::qWait(300);
    EXPECT_EQ(shown(wa).size(), 3u);

    // A friend who is offline: the window says so at once, with the nickname at both places,
    // and takes shorter messages.
    ASSERT_TRUE(friendsKnown(a, 403, false));
    OwnRoom toC(a, ChatRoom::Single, friendOf(a, 403));
    ASSERT_EQ(shown(toC.window).size(), 1u);
    EXPECT_EQ(shown(toC.window)[0]->content()->text,
              QString::fromUtf8("\u2068Ari Kim\u2069 now offline.\n Leave a message, \u2068Ari Kim\u2069 log in, will be "
                                "available."))
        << "the name is set apart from our words";
    EXPECT_EQ(toC.window->inputBox()->maxLength(), 200);
}

// Counts the message widgets made in a list: each is a child of its background when made.
class MadeCounter : public QObject
{
public:
    explicit MadeCounter(QWidget* background) { background->installEventFilter(this); }
    int made = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::ChildAdded && static_cast<QChildEvent*>(event)->child()->isWidgetType())
            ++made;
        return false;
    }
};

// A flood from a friend: lines that come faster than they can be shown are shown together once
// the turn of the event loop that brought them ends, and no more widgets are made than the list
// keeps; the newest lines show, in order, and nothing of the conversation goes missing.
TEST_F(ChatWindowTest, AFloodIsShownTogetherAtTheEndOfEachTurn)
{
    Member a(*world, 401);
    Member b(*world, 402);
    ASSERT_TRUE(a.connected() && b.connected());
    ASSERT_TRUE(friendsKnown(a, 402) && friendsKnown(b, 401));
    OwnRoom own(a, ChatRoom::Single, friendOf(a, 402));
    OwnRoom theirs(b, ChatRoom::Single, friendOf(b, 401));
    ASSERT_NE(own.window->GetRoomIndex(), -1);
    ASSERT_NE(theirs.window->GetRoomIndex(), -1);
    const std::size_t cap = QChatMsgShowScroll::kMaxContents;

    // 2,000 lines in one turn, as one read of the socket can bring them.
    MadeCounter counter(own.window->messageList()->background());
    const ChatMemberInfo peer = friendOf(a, 402);
    for (int i = 0; i < 2000; ++i)
        own.room->ReceiveMessage(peer, QString("turn %1").arg(i).toStdWString());
    QTest::qWait(50);
    EXPECT_LE(counter.made, int(cap) + 1);
    std::vector<const QContent*> lines = shown(own.window);
    ASSERT_EQ(lines.size(), cap);
    EXPECT_EQ(lines.front()->content()->text, "turn 1500");
    EXPECT_EQ(lines.back()->content()->text, "turn 1999");

    // The same through the server: 2,000 lines sent at once, the last 500 shown in order.
    for (int i = 0; i < 2000; ++i)
        theirs.room->Send(QString("sent %1").arg(i));
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto& c = own.window->messageList()->contents();
        return !c.empty() && c.back()->content()->text == "sent 1999";
    }, 30000));
    lines = shown(own.window);
    ASSERT_EQ(lines.size(), cap);
    for (std::size_t i = 0; i < cap; ++i)
        EXPECT_EQ(lines[i]->content()->text, QString("sent %1").arg(2000 - cap + i)) << i;
    EXPECT_EQ(shown(theirs.window).back()->content()->text, "sent 1999");
}

TEST_F(ChatWindowTest, AGroupRoomListsItsMembersTitlesAndTellsWhoLeft)
{
    Member a(*world, 401);
    Member b(*world, 402);
    Member c(*world, 403);
    ASSERT_TRUE(a.connected() && b.connected() && c.connected());
    ASSERT_TRUE(friendsKnown(a, 402) && friendsKnown(a, 403) && friendsKnown(b, 401) && friendsKnown(c, 401));
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.bridge()->GetDiscoItems() && !a.bridge()->GetDiscoItems()->empty(); }, 10000));
    routeThrough(a);

    // B and C follow the invitation into the room A makes.
    std::map<qint64, QString> invited;
    const std::pair<Member*, qint64> guests[] = {{&b, 402}, {&c, 403}};
    for (const auto& [m, no] : guests) {
        QObject::connect(m->bridge(), &HVMsgLibInterface::signal_OnInvitationFromMultiChat, &m->minParent,
                         [no = no, &invited](const std::string& room, const std::string&, const std::string&,
                                             const std::string&) { invited[no] = QString::fromStdString(room); });
    }
    ChatRoom* room = ChatManager::Instance()->OpenMultiChat({jidOf(402), jidOf(403)});
    ASSERT_NE(room, nullptr);
    ChatDialog* wa = ChatDialog::windowOf(room);
    ASSERT_NE(wa, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return invited.size() == 2; }, 10000));
    EXPECT_EQ(invited[402], wa->GetRoomKey());
    OwnRoom inB(b, ChatRoom::Multi, {}, invited[402]);
    OwnRoom inC(c, ChatRoom::Multi, {}, invited[403]);
    for (OwnRoom* in : {&inB, &inC}) {
        ASSERT_TRUE(QTest::qWaitFor([&] {
            int index = in->room->roomIndex();
            return in->room->bridge()->GetChatRoomInfo(index).joined;
        }, 10000));
    }

    // Rows: the own one first, then one per member; the toggle counts the people.
    ASSERT_TRUE(QTest::qWaitFor([&] { return wa->memberTree()->memberRows().size() == 3; }, 10000));
    const auto rows = wa->memberTree()->memberRows();
    EXPECT_FALSE(rows.front()->isOtherMember());
    std::set<QString> ids;
    for (const ChatParticipantTreeChild* r : rows)
        ids.insert(r->userId());
    EXPECT_EQ(ids, (std::set<QString>{jidOf(401), jidOf(402), jidOf(403)}));
    EXPECT_EQ(wa->GetMembers().size(), 2u);  // a member coming back under its room name stays one member
    // The room's owner titles it for the others; the owner's own room is titled by the first
    // member by nickname, never by the owner's own name.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !room->ownerNickName().isEmpty(); }, 10000));
    EXPECT_EQ(wa->GetTitleText(), "Ari Kim");
    room->setOwnerNickName(QString::number(402));
    EXPECT_EQ(wa->GetTitleText(), "Jun Seo");
    room->setOwnerNickName(QString());
    EXPECT_EQ(wa->GetTitleText(), "Ari Kim");  // else the first member by nickname
    wa->grab();  // the title is set as the window draws it
    EXPECT_EQ(wa->windowTitle(), "Ari Kim (3 people)") << "the people in the room, the user included";
    {
        // A picture sent here goes to the whole room, not to the member the title starts with.
        QScreenShotPreviewDlg preview;
        const QPixmap picture(40, 30);
        preview.setPreviewInfo(ChatPicturePart::sendingPreview(*wa, picture));
        EXPECT_EQ(preview.heading().toStdString(), "SEND PICTURE TO EVERYONE IN Ari Kim (3 people)");
    }

    // A group text reaches the room's window at A.
    typeAndSend(inC.window, "to all", nullptr, QString());
    ASSERT_TRUE(QTest::qWaitFor([&] {
        const auto list = shown(wa);
        return std::any_of(list.begin(), list.end(), [](const QContent* q) { return q->content()->text == "to all"; });
    }, 10000));

    wa->memberToggle()->setChecked(true);
    wa->resize(360, 600);
    wa->showNormal();
    QTest::qWait(200);
    ASSERT_TRUE(wa->grab().save(shotFolder(a.test) + "/chat-members-en.png"));

    // C leaves: its row goes and a line tells it.
    inC.window->slot_OnExit();
    ASSERT_TRUE(QTest::qWaitFor([&] { return wa->GetMembers().size() == 1; }, 10000));
    EXPECT_EQ(wa->memberTree()->memberRows().size(), 2u);
    const auto lines = shown(wa);
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [](const QContent* q) {
        return q->content()->type == ChatContentInfo::SystemMsg && q->content()->text.endsWith(" left.");
    }));
}

TEST_F(ChatWindowTest, APictureRoundTripsThroughTheFileServiceAndTheWindowsAreDrawn)
{
    // QUARN_SCREENSHOT_QM names a compiled translation to draw the windows in ("ko" pictures).
    QTranslator translator;
    const QString qm = qEnvironmentVariable("QUARN_SCREENSHOT_QM");
    const bool korean = !qm.isEmpty() && translator.load(qm);
    if (korean)
        QCoreApplication::installTranslator(&translator);
    // The client makes the member's language the default locale, and the bubbles' clocks follow it.
    const QLocale locale;
    QLocale::setDefault(qEnvironmentVariable("QUARN_SCREENSHOT_LANG") == "ko" ? QLocale(QLocale::Korean, QLocale::SouthKorea)
                                                                             : QLocale(QLocale::English, QLocale::UnitedStates));
    Member a(*world, 401);
    Member b(*world, 402);
    ASSERT_TRUE(a.connected() && b.connected());
    ASSERT_TRUE(friendsKnown(a, 402) && friendsKnown(b, 401));
    const std::vector<const EmoticonItem*> emoticons = someEmoticons();
    ASSERT_EQ(emoticons.size(), 2u);
    routeThrough(b);

    OwnRoom own(a, ChatRoom::Single, friendOf(a, 402));
    ChatDialog* wa = own.window;
    own.room->AddMember(friendOf(a, 402));  // as the registry lists a peer who talks
    typeAndSend(wa, korean ? QString::fromUtf8("준, 오늘 밤 레이드 준비됐어? ") : "Jun, ready for tonight's raid? ",
                emoticons[0], QString());
    if (!korean) {
        QScreenShotPreviewDlg preview;
        const QPixmap picture(40, 30);
        preview.setPreviewInfo(ChatPicturePart::sendingPreview(*wa, picture));
        EXPECT_EQ(preview.heading().toStdString(), "SEND PICTURE TO Jun Seo") << "a one-to-one room's picture goes to its peer";
    }
    ChatDialog* wb = registryWindow(jidOf(401));
    ASSERT_NE(wb, nullptr);
    typeAndSend(wb, korean ? QString::fromUtf8("거의! 패치가 80%야 ") : "Almost! The patch is at 80% ", emoticons[1],
                QString());
    ASSERT_TRUE(waitForLines(wa, 2));

    const QImage picture = scenePicture();
    wa->SendImages(QString(), {PendingImage{"png", picture, ChatPicture::thumbnail(picture), "scene.png", "scene_s.png"}});
    ASSERT_TRUE(waitForLines(wa, 3));
    const auto* mine = dynamic_cast<const QContent_MyImg*>(shown(wa)[2]);
    ASSERT_NE(mine, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&] { return mine->isUploaded(); }, 15000)) << "uploaded to the file service";
    // The room announces it; the other window downloads it from the platform's file host.
    ASSERT_TRUE(waitForLines(wb, 3));
    const auto* theirs = dynamic_cast<const QContent_OtherImg*>(shown(wb)[2]);
    ASSERT_NE(theirs, nullptr);
    EXPECT_EQ(theirs->content()->senderId, MessengerWorld::jid(401));
    ASSERT_TRUE(QTest::qWaitFor([&] { return theirs->isDownloaded(); }, 15000));
    EXPECT_EQ(theirs->picture().size(), picture.size());
    typeAndSend(wb, korean ? QString::fromUtf8("멋진 풍경이다! 9시에 로비에서 봐") : "Nice view! See you in the lobby at 9",
                nullptr, QString());
    ASSERT_TRUE(waitForLines(wa, 4));

    for (ChatDialog* w : {wa, wb}) {
        w->resize(360, 600);
        w->showNormal();
    }
    QTest::qWait(400);
    const QString folder = shotFolder(a.test);
    // QUARN_SCREENSHOT_LANG names the pictures after the language of that translation.
    const QString suffix = qEnvironmentVariable("QUARN_SCREENSHOT_LANG", korean ? "ko" : "en");
    const QImage shot = wa->grab().toImage();
    EXPECT_EQ(shot.size(), QSize(360, 600));
    // The header is drawn dark, the frame around the input white.
    EXPECT_EQ(shot.pixelColor(180, 60), QColor("#343643"));
    EXPECT_EQ(shot.pixelColor(24, 600 - 20), QColor("#FFFFFF"));
    ASSERT_TRUE(shot.save(folder + "/chat-" + suffix + ".png"));
    ASSERT_TRUE(wb->grab().save(folder + "/chat-picture-" + suffix + ".png"));
    QLocale::setDefault(locale);
    if (korean)
        QCoreApplication::removeTranslator(&translator);
}

TEST_F(ChatWindowTest, InvitingAThirdMemberTurnsTheOneToOneChatIntoAGroupOnBothSides)
{
    Member a(*world, 401);
    Member b(*world, 402);
    Member c(*world, 403);
    ASSERT_TRUE(a.connected() && b.connected() && c.connected());
    ASSERT_TRUE(friendsKnown(a, 402) && friendsKnown(a, 403) && friendsKnown(b, 401));
    ASSERT_TRUE(QTest::qWaitFor([&] { return a.bridge()->GetDiscoItems() && !a.bridge()->GetDiscoItems()->empty(); }, 10000));
    routeThrough(b);
    QString reasonForC;
    QObject::connect(c.bridge(), &HVMsgLibInterface::signal_OnInvitationFromMultiChat, &c.minParent,
                     [&](const std::string&, const std::string&, const std::string& reason, const std::string&) {
                         reasonForC = QString::fromStdString(reason);
                     });

    OwnRoom own(a, ChatRoom::Single, friendOf(a, 402));
    ChatDialog* wa = own.window;
    const QString singleName = wa->GetRoomName();
    EXPECT_TRUE(singleName.startsWith("^s_402_{")) << singleName.toStdString();
    typeAndSend(wa, "hi", nullptr, QString());
    ChatDialog* wb = registryWindow(jidOf(401));
    ASSERT_NE(wb, nullptr);

    // Bob is asked nothing: the chat he has open with Alice follows her into the room.
    QStringList asked;
    ChatManager::Instance()->setInvitationConsent(
        [&asked](const QString& inviter, const QString&, std::function<void(bool)> answer) {
            asked << inviter;
            answer(false);
        });
    MultiChatRequest request{MultiChatRequest::StartHere, QString(), {jidOf(403)}};
    wa->ChangeToMultiChat(request);
    EXPECT_EQ(wa->GetRoomType(), ChatRoom::Multi);
    const QString roomId = wa->GetRoomKey();
    EXPECT_TRUE(roomId.startsWith("^m_401_{") && roomId.endsWith("@conference.localhost")) << roomId.toStdString();
    // Both are invited with the one-to-one room's name, which tells the peer's window to follow.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reasonForC.isEmpty(); }, 10000));
    EXPECT_TRUE(reasonForC.startsWith("@#^~!" + singleName + "@#^~!")) << reasonForC.toStdString();
    ASSERT_TRUE(QTest::qWaitFor([&] { return ChatManager::Instance()->FindChatRoom(roomId) != nullptr; }, 10000));
    EXPECT_EQ(ChatDialog::windowOf(ChatManager::Instance()->FindChatRoom(roomId)), wb) << "the same window, now the room's";
    EXPECT_EQ(wb->GetRoomType(), ChatRoom::Multi);
    EXPECT_EQ(ChatManager::Instance()->FindChatRoom(jidOf(401)), nullptr);
    EXPECT_TRUE(asked.isEmpty()) << asked.join(' ').toStdString();
    ChatManager::Instance()->setInvitationConsent(&ChatManager::AskTheMember);
}

// A window of a room without a messenger behind it: no session opens.
class LoneWindowTest : public ::testing::Test
{
protected:
    void SetUp() override { window = new ChatDialog(&room); }
    void TearDown() override { delete window.data(); }
    quarn::test::MessengerTestEnv test;
    ChatRoom room{nullptr, ChatRoom::Single, {"77@localhost", "Peer", {}}, QString()};
    QPointer<ChatDialog> window;
};

TEST_F(LoneWindowTest, ASendWithoutRoomIsRefusedWithASystemLineNeverAsSent)
{
    ASSERT_EQ(window->GetRoomIndex(), -1);
    typeAndSend(window, "lost?", nullptr, QString());
    ASSERT_EQ(shown(window).size(), 1u);
    EXPECT_EQ(shown(window)[0]->content()->type, ChatContentInfo::SystemMsg);
    // The text stays for another try.
    EXPECT_EQ(window->inputBox()->toPlainText(), "lost?");
}

TEST_F(LoneWindowTest, InputBoxKeysLimitAndPendingPictures)
{
    QTextEditInputMsg* box = window->inputBox();
    struct Case { const char* name; Qt::KeyboardModifiers mods; bool lineBreak; };
    const Case cases[] = {{"Return sends", Qt::NoModifier, false},
                          {"Shift+Return breaks the line", Qt::ShiftModifier, true},
                          {"Ctrl+Return sends", Qt::ControlModifier, false},
                          {"Alt+Return sends", Qt::AltModifier, false}};
    for (const Case& c : cases) {
        box->clear();
        QTest::keyClicks(box, "x");
        box->addPendingImage(nullptr, QPixmap(4, 4), "t", "p", "jpg");
        QTest::keyClick(box, Qt::Key_Return, c.mods);
        EXPECT_EQ(box->toPlainText().contains('\n'), c.lineBreak) << c.name;
        EXPECT_EQ(box->pendingImages().empty(), !c.lineBreak) << c.name;
    }
    box->clearPendingImages();
    box->addPendingImage(nullptr, QPixmap(4, 4), "t", "p", "jpg");
    EXPECT_TRUE(box->pendingImages().front().thumbnail.isNull());
    EXPECT_EQ(box->pendingImages().front().imagePath, "p");

    box->clear();
    EXPECT_FALSE(window->sendButton()->isEnabled());
    box->insertPlainText(QString(600, 'a'));
    EXPECT_EQ(box->toPlainText().size(), 500);
    EXPECT_EQ(box->textCursor().position(), 500);
    EXPECT_TRUE(window->sendButton()->isEnabled());
    // An offline peer shortens the limit, one back online restores it.
    room.ShowPresenceNotice(false, "Peer", 5);
    EXPECT_EQ(box->toPlainText().size(), 200);
    room.ShowPresenceNotice(false, "Peer", 0);
    EXPECT_EQ(box->maxLength(), 500);
}

TEST_F(LoneWindowTest, TheFormFollowsTheWindowSizeAndNoKeyClosesIt)
{
    window->resize(ChatDialog::minWidth, ChatDialog::minHeight);
    QTest::qWait(10);
    struct Place { const char* name; QRect at; };
    const Place places[] = {{"btnSend", {253, 395, 62, 64}},  {"btnExit", {301, 6, 18, 19}},
                            {"btnEmoticon", {220, 397, 27, 20}}, {"btnFile", {220, 440, 27, 20}},
                            {"slOpacity", {212, 7, 39, 14}},  {"btnMenu", {290, 31, 40, 31}}};
    for (const Place& p : places) {
        const auto* w = window->findChild<QWidget*>(p.name);
        ASSERT_NE(w, nullptr) << p.name;
        EXPECT_EQ(w->geometry(), p.at) << p.name;
    }
    EXPECT_EQ(window->messageList()->parentWidget()->geometry(), QRect(0, 71, 329, 323));
    EXPECT_EQ(window->inputBox()->geometry(), QRect(17, 397, 207, 61));

    for (const Qt::Key key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
        QTest::keyClick(window.data(), key);
        EXPECT_TRUE(window->isVisible()) << key;
    }
    // Only the header's rows toggle the maximised state on a double click.
    QTest::mouseDClick(window.data(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 70));
    EXPECT_FALSE(window->isMaximized());
    QTest::mouseDClick(window.data(), Qt::LeftButton, Qt::NoModifier, QPoint(100, 69));
    EXPECT_TRUE(window->isMaximized());
}

} // namespace
