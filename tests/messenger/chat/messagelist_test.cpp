// The message list and its widgets offscreen: placement from the bottom by kind, staying at the
// bottom, drag selection and copying, the time stamp, picture message sizes, and how the list
// looks. Set QUARN_WIDGET_SHOTS to a folder to keep the pictures for a look.
#include "chatpack.h"

#include "messenger/chat/chatpicture.h"
#include "messenger/chat/emoticonmanager.h"
#include "messenger/chat/qchatmsgshowscroll.h"
#include "messenger/chat/qchatmsgshowscrollbg.h"
#include "messenger/chat/qcontent.h"
#include "messenger/chat/qcontent_myimg.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTextDocument>
#include <QTextEdit>
#include <QLocale>
#include <QTest>
#include <QTime>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

std::unique_ptr<ChatContentInfo> message(int type, const QString& text, const QString& nick = "Mina", bool withTime = true)
{
    auto info = std::make_unique<ChatContentInfo>();
    info->type = type;
    info->text = text;
    info->nickName = nick;
    info->withTime = withTime;
    return info;
}


void drag(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held);

// A drag as the pointer makes it: one move event every few pixels.
void dragTo(QWidget* target, QPoint& from, QPoint to)
{
    const int step = to.y() > from.y() ? 4 : -4;
    for (int y = from.y(); step > 0 ? y < to.y() : y > to.y(); y += step)
        drag(target, QEvent::MouseMove, QPoint(to.x(), y), Qt::LeftButton);
    drag(target, QEvent::MouseMove, to, Qt::LeftButton);
    from = to;
}

void drag(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                      held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

class MessageListTest : public quarn::test::ChatPackSuite
{
};

TEST_F(MessageListTest, MessagesSitAtTheBottomOnTheSideOfTheirKind)
{
    QChatMsgShowScroll list(nullptr);
    list.resize(420, 600);
    list.show();
    QContent* own = list.addContent(message(ChatContentInfo::MyMsg, "hello there"));
    ASSERT_NE(own, nullptr);
    EXPECT_EQ(own->x(), 420 - own->width() - 15);
    EXPECT_EQ(own->y() + own->height(), 600 - 10) << "one short message sits at the bottom";

    QContent* theirs = list.addContent(message(ChatContentInfo::OtherMsg, "hi, how are you?"));
    QContent* line = list.addContent(message(ChatContentInfo::SystemMsg, "Mina entered."));
    EXPECT_EQ(theirs->x(), 15);
    EXPECT_EQ(line->x(), 15);
    EXPECT_EQ(line->width(), 420 - 30);
    EXPECT_EQ(line->y() + line->height(), 590);
    EXPECT_EQ(theirs->y() + theirs->height() + 10, line->y()) << "each message pushes the older ones up";
    EXPECT_EQ(own->y() + own->height() + 10, theirs->y());

    EXPECT_EQ(list.addContent(message(7, "no widget for this kind")), nullptr);
    EXPECT_EQ(list.contents().size(), 3u);

    // Narrower: every bubble is measured again for the new width.
    const QString longText = QString("word ").repeated(60);
    QContent* wide = list.addContent(message(ChatContentInfo::MyMsg, longText));
    const int before = wide->height();
    list.resize(260, 600);
    QApplication::processEvents();
    EXPECT_GT(wide->height(), before);
    EXPECT_EQ(wide->x(), 260 - wide->width() - 15);
}

// A flood of 2,000 messages: the list keeps the newest of them, the oldest widgets go, and what
// is kept still scrolls from the first kept to the last.
TEST_F(MessageListTest, AFloodKeepsOnlyTheNewestMessages)
{
    QChatMsgShowScroll list(nullptr);
    list.resize(420, 600);
    list.show();
    QPointer<QContent> first = list.addContent(message(ChatContentInfo::OtherMsg, "message 0"));
    for (int i = 1; i < 2000; ++i)
        list.addContent(message(ChatContentInfo::OtherMsg, QString("message %1").arg(i), "Mina", false));
    EXPECT_EQ(list.contents().size(), QChatMsgShowScroll::kMaxContents);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 5000)) << "the oldest widget is freed";
    EXPECT_EQ(list.background()->findChildren<QContent*>().size(), int(QChatMsgShowScroll::kMaxContents));
    EXPECT_GT(list.verticalScrollBar()->maximum(), 0);
    EXPECT_EQ(list.verticalScrollBar()->value(), list.verticalScrollBar()->maximum());
}

// A room keeps hundreds of message widgets: each holds the one text view of its bubble, no text
// document or scroll bars of its own, and a system line none at all.
TEST_F(MessageListTest, AMessageHoldsOnlyItsBubblesTextView)
{
    QChatMsgShowScroll list(nullptr);
    list.resize(420, 600);
    list.show();
    struct Case { int type; int textViews; };
    const Case cases[] = {{ChatContentInfo::MyMsg, 1}, {ChatContentInfo::OtherMsg, 1}, {ChatContentInfo::SystemMsg, 0}};
    for (const Case& c : cases) {
        QContent* content = list.addContent(message(c.type, "a short line"));
        ASSERT_NE(content, nullptr);
        EXPECT_EQ(qobject_cast<QTextEdit*>(content), nullptr) << c.type;
        EXPECT_EQ(content->findChildren<QTextEdit*>().size(), c.textViews) << c.type;
        EXPECT_EQ(content->findChildren<QTextDocument*>().size(), c.textViews) << c.type;
        EXPECT_EQ(content->findChildren<QScrollBar*>().size(), 2 * c.textViews) << c.type;
    }
}

// What goes with the oldest message is freed: after a flood the list, and the whole program,
// hold as many objects as with the cap's worth, selected messages and system lines among them.
TEST_F(MessageListTest, WhatTheOldestTakeWithThemIsFreed)
{
    QChatMsgShowScroll list(nullptr);
    list.resize(420, 600);
    list.show();
    const auto feed = [&](int from, int count) {
        const int types[] = {ChatContentInfo::OtherMsg, ChatContentInfo::MyMsg, ChatContentInfo::SystemMsg};
        for (int i = from; i < from + count; ++i) {
            QContent* content = list.addContent(message(types[i % 3], QString("message %1").arg(i)));
            if (i % 5 == 0 && content->contentType() != ChatContentInfo::SystemMsg)
                content->setSelected(true);
        }
    };
    const auto settled = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QApplication::processEvents();
    };
    const int cap = int(QChatMsgShowScroll::kMaxContents);
    feed(0, cap);
    settled();
    const int objects = list.findChildren<QObject*>().size();
    const int widgets = QApplication::allWidgets().size();
    // A whole number of the pattern's periods (three kinds, every fifth selected): the kept
    // messages are of the same kinds and selections as before.
    feed(cap, 3 * cap);
    settled();
    EXPECT_EQ(list.contents().size(), QChatMsgShowScroll::kMaxContents);
    EXPECT_EQ(list.findChildren<QObject*>().size(), objects);
    EXPECT_EQ(QApplication::allWidgets().size(), widgets);
}

// A flood handled in one turn of the event loop (a socket read holds many messages): the list
// never holds more message widgets than it keeps, so the memory the oldest give back is what the
// newest take.
TEST_F(MessageListTest, AFloodInOneTurnHoldsNoMoreWidgetsThanTheCap)
{
    QChatMsgShowScroll list(nullptr);
    list.resize(420, 600);
    list.show();
    const int cap = int(QChatMsgShowScroll::kMaxContents);
    const int types[] = {ChatContentInfo::OtherMsg, ChatContentInfo::MyMsg, ChatContentInfo::SystemMsg};
    int most = 0;
    for (int i = 0; i < 3 * cap; ++i) {
        list.addContent(message(types[i % 3], QString("message %1").arg(i)));
        most = std::max(most, int(list.background()->findChildren<QContent*>(QString(), Qt::FindDirectChildrenOnly).size()));
    }
    EXPECT_EQ(most, cap);
    EXPECT_EQ(list.contents().size(), QChatMsgShowScroll::kMaxContents);
}

// An own picture whose upload fails adds a line to the room, and so to this list: when it is the
// oldest message, that line drops it while its own signal is still being delivered, so it goes
// only once control is back in the event loop.
TEST_F(MessageListTest, APictureDroppedByItsOwnFailureGoesAfterItsSignal)
{
    QChatMsgShowScroll list(nullptr);
    list.resize(420, 600);
    list.show();
    auto picture = std::make_unique<ChatContentInfo>();
    picture->type = ChatContentInfo::MyImg;
    const QPointer<QContent> oldest = list.addContent(std::move(picture));
    ASSERT_FALSE(oldest.isNull());
    for (int i = 1; i < int(QChatMsgShowScroll::kMaxContents); ++i)
        list.addContent(message(ChatContentInfo::OtherMsg, QString("message %1").arg(i)));
    int notSent = 0;
    QObject::connect(&list, &QChatMsgShowScroll::signal_pictureNotSent, &list, [&] {
        ++notSent;
        list.addContent(message(ChatContentInfo::SystemMsg, "The picture could not be sent."));
    });
    QByteArray answer("not json");
    static_cast<QContent_MyImg*>(oldest.data())->slot_upload_complete(answer);
    EXPECT_EQ(notSent, 1);
    EXPECT_FALSE(oldest.isNull()) << "still there while its signal was delivered";
    EXPECT_EQ(list.contents().front()->contentType(), int(ChatContentInfo::OtherMsg)) << "but out of the list";
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(oldest.isNull());
}

TEST_F(MessageListTest, TheViewFollowsNewMessagesOnlyFromTheBottom)
{
    QChatMsgShowScroll list(nullptr);
    list.resize(400, 300);
    list.show();
    for (int i = 0; i < 30; ++i)
        list.addContent(message(i % 2, QString("message %1").arg(i)));
    QApplication::processEvents();
    QScrollBar* bar = list.verticalScrollBar();
    ASSERT_GT(bar->maximum(), 0);
    EXPECT_EQ(bar->value(), bar->maximum());
    list.addContent(message(ChatContentInfo::OtherMsg, "still at the bottom"));
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum());

    bar->setValue(40);
    list.addContent(message(ChatContentInfo::OtherMsg, "read later"));
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), 40) << "a member who scrolled up stays where he is";
    list.addContent(message(ChatContentInfo::MyMsg, "my own"));
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum()) << "the member's own message brings the end into view";
    list.resize(400, 200);
    QApplication::processEvents();
    EXPECT_EQ(bar->value(), bar->maximum()) << "a list read at its end stays there when the window shrinks";
    list.relayout(true);
    EXPECT_EQ(bar->value(), bar->maximum()) << "and when the heights are measured again";
}

TEST_F(MessageListTest, DraggingSelectsTextBubblesAndCopyWritesTriggerTexts)
{
    QChatMsgShowScroll list(nullptr);
    list.resize(400, 500);
    list.show();
    std::vector<QContent*> bubbles;
    for (const char* text : {"first", "second <Blob1> here", "third"}) {
        auto info = message(ChatContentInfo::OtherMsg, text);
        info->timeText = "am 09 : 05";
        bubbles.push_back(list.addContent(std::move(info)));
    }
    QContent* line = list.addContent(message(ChatContentInfo::SystemMsg, "Mina entered."));
    QApplication::processEvents();

    QWidget* bg = list.background();
    QPoint pointer(30, bubbles[0]->y() + 2);
    drag(bg, QEvent::MouseButtonPress, pointer, Qt::LeftButton);
    dragTo(bg, pointer, QPoint(30, bubbles[2]->y() + bubbles[2]->height() / 2));
    EXPECT_TRUE(bubbles[0]->isSelected() && bubbles[1]->isSelected() && bubbles[2]->isSelected());
    dragTo(bg, pointer, QPoint(30, line->y() + line->height() / 2));
    EXPECT_FALSE(line->isSelected()) << "system lines are never selected";
    dragTo(bg, pointer, QPoint(30, bubbles[0]->y() + bubbles[0]->height() / 2));
    EXPECT_TRUE(bubbles[0]->isSelected());
    EXPECT_FALSE(bubbles[1]->isSelected() || bubbles[2]->isSelected()) << "back up: the lower ones let go";
    dragTo(bg, pointer, QPoint(30, bubbles[1]->y() + bubbles[1]->height() / 2));
    drag(bg, QEvent::MouseButtonRelease, pointer, Qt::NoButton);
    quarn::test::keepShot(list, "chat-list-selected");

    const QString trigger = EmoticonManager::Instance()->findByFullText("<Blob1>").triggerText();
    ASSERT_FALSE(trigger.isEmpty());
    const QString expected = "[Mina] [am 09 : 05] first\n[Mina] [am 09 : 05] second " + trigger + " here\n";
    EXPECT_EQ(list.selectedText(), expected);
    QKeyEvent copy(QEvent::KeyPress, Qt::Key_C, Qt::ControlModifier, "c");
    QApplication::sendEvent(&list, &copy);
    EXPECT_EQ(QApplication::clipboard()->text(), expected);
    EXPECT_FALSE(bubbles[0]->isSelected() || bubbles[1]->isSelected()) << "copying ends the selection";

    bubbles[2]->setSelected(true);
    QTest::keyClick(&list, Qt::Key_Escape);
    EXPECT_FALSE(bubbles[2]->isSelected());
}

TEST_F(MessageListTest, TimeStampsAndPictureMessageSizes)
{
    struct Case { QLocale locale; QTime time; QString text; };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const QLocale korean(QLocale::Korean, QLocale::SouthKorea);
    const Case cases[] = {{english, QTime(11, 59), "11:59 AM"}, {english, QTime(12, 5), "12:05 PM"},
                          {english, QTime(0, 5), "12:05 AM"},   {english, QTime(23, 0), "11:00 PM"},
                          {korean, QTime(8, 52), "오전 8:52"},   {korean, QTime(12, 5), "오후 12:05"}};
    const QLocale before;
    for (const Case& c : cases) {
        QLocale::setDefault(c.locale);
        EXPECT_EQ(QContent::timeTextFor(c.time), c.text) << c.locale.name().toStdString();
    }
    QLocale::setDefault(before);

    QChatMsgShowScroll list(nullptr);
    list.resize(400, 400);
    QContent* untimed = list.addContent(message(ChatContentInfo::MyMsg, "no time", "Me", false));
    EXPECT_TRUE(untimed->content()->timeText.isEmpty()) << "a record without withTime never gets a time";

    struct Size { QSize picture; QSize bubble; };
    const Size sizes[] = {{{128, 30}, {128, 40}}, {{256, 512}, {128, 256}}, {{4000, 10}, {128, 40}}};
    for (const Size& s : sizes) {
        QImage picture(s.picture, QImage::Format_RGB32);
        picture.fill(Qt::darkCyan);
        QContent_MyImg own(nullptr);
        auto info = std::make_unique<ChatContentInfo>();
        info->type = ChatContentInfo::MyImg;
        info->images.push_back({"png", picture, ChatPicture::thumbnail(picture), QString(), QString()});
        own.setContent(std::move(info));
        EXPECT_EQ(own.layoutContent(QRect(0, 0, 300, 0)), s.bubble);
        own.slot_uploadProgress(50, 200);
        EXPECT_EQ(own.progress(), 25);
        own.slot_uploadProgress(0, 200);
        own.slot_uploadProgress(10, 0);
        EXPECT_EQ(own.progress(), 25) << "zero sent or a zero total leaves the bar";
    }
}

} // namespace
