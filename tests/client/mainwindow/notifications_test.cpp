#include "mainwindowfixture.h"

#include "client/gameinstall/hub/commandfacade.h"
#include "client/mainwindow/mainwindow.h"
#include "client/mainwindow/qtitlewidget.h"
#include "client/widgets/notifybutton.h"
#include "client/mainwindow/notichildwidget.h"
#include "client/mainwindow/notiheader.h"
#include "client/mainwindow/notilistfrienditemwidget.h"
#include "client/mainwindow/notilistitemwidget.h"
#include "client/mainwindow/notilistnotiitemwidget.h"
#include "client/mainwindow/notiwidget.h"
#include "client/mainwindow/qnotify.h"
#include "client/mainwindow/qnotifymanager.h"
#include "client/mainwindow/toastplacement.h"
#include "client/mainwindow/qnotilistwidget.h"

#include "client/mainwindow/notiheaderbutton.h"
#include "client/webapi/webapiuserinfo.h"
#include "client/widgets/qcircleimagecachelabel.h"

#include <QJsonArray>
#include <QLabel>
#include <QPointer>
#include <QResource>
#include <QTranslator>

namespace {

bool registerResourcePack()
{
    static const bool registered = QResource::registerResource(quarn::test::binDir() + "/hvzu.rcc");
    return registered;
}

class NotificationsTest : public MainWindowFixture
{
protected:
    void SetUp() override
    {
        MainWindowFixture::SetUp();
        writeFixture("accounts.json", QJsonDocument::fromJson(R"({"accounts": [
            {"user_id": "kim", "password": "pw", "member_no": 100001, "nickname": "Kim", "country_cd": "US", "games": [11]},
            {"user_id": "lee", "password": "pw", "member_no": 100002, "nickname": "Lee", "country_cd": "US"},
            {"user_id": "mal", "password": "pw", "member_no": 100003, "nickname": "Mal <b>ice</b>", "country_cd": "US"}]})")
                                          .object());
    }

    // Puts memos into the store the way a page reply does.
    static void storeMemos(const QJsonArray& memos)
    {
        NotiManager::Page page;
        parseMemoList(page.memos, QString::fromUtf8(QJsonDocument(QJsonObject{{"result", "0"}, {"len", memos.size()}, {"value", memos}}).toJson()));
        NotiManager::Instance().applyPage(page);
    }

    static QJsonObject memo(int sq, int type, int users, const QStringList& list, const QString& sender, const QString& msg = {})
    {
        return QJsonObject{{"memo_sq", sq},
                           {"memo_type", type},
                           {"dpt_id", sender},
                           {"read_yn", "N"},
                           {"send_dt", "2024-05-01 10:00:00"},
                           {"memo_data", QJsonObject{{"user_cnt", users}, {"user_list", QJsonArray::fromStringList(list)}, {"msg", msg}}}};
    }
};

TEST_F(NotificationsTest, NoticeSentencesByMemoType)
{
    struct Case { const char* name; QJsonObject memo; const char* plain; };
    const Case cases[] = {
        {"several commenters name two and count the rest",
         memo(1, 6, 5, {"100002", "100001", "x", "y", "z"}, "100002"),
         "3 person in addition to Lee,Kim writes a comment to your feed."},
        {"two subscribers are both named", memo(2, 1, 2, {"100002", "100001"}, "100001"), "Lee,Kim has subscribed to you."},
        {"no users names the sender", memo(3, 1, 0, {}, "100002"), "Lee has subscribed to you."},
        {"an accepted request names the sender", memo(4, 13, 1, {"100001"}, "100002"), "Lee accepted a friend request."},
        {"an unknown sender", memo(5, 17, 0, {}, "424242"), "Unknown User mentions you in a post."},
        {"a blocked feed", memo(6, 16, 0, {}, "notice"),
         "Your feed blocked automatically because it was reported more than 20 times. For more information, please contact the Customer Center."},
        {"another type shows the memo's own text", memo(7, 99, 0, {}, "100002", "Plain words"), "Plain words"},
    };
    QJsonArray all;
    for (const Case& c : cases)
        all.append(c.memo);
    storeMemos(all);
    for (const Case& c : cases) {
        NotiListNotiItemWidget item(nullptr, nullptr);
        const QString message = item.getMessage(c.memo.value("memo_type").toInt(), c.memo.value("memo_sq").toInt());
        EXPECT_EQ(NotiListItemWidget::removeHtmlTags(message), c.plain) << c.name;
    }
}

TEST_F(NotificationsTest, OutsideTextsAreEscapedInTheRichText)
{
    storeMemos({memo(1, 14, 1, {"100003"}, "100003"), memo(2, 99, 0, {}, "100002", "<img src=x onerror=1>")});
    NotiListNotiItemWidget item(nullptr, nullptr);
    EXPECT_TRUE(item.getMessage(14, 1).contains("Mal &lt;b&gt;ice&lt;/b&gt;"));
    EXPECT_FALSE(item.getMessage(14, 1).contains("<b>ice"));
    EXPECT_TRUE(item.getMessage(99, 2).contains("&lt;img src=x onerror=1&gt;"));
    struct Case { const char* text; const char* plain; };
    const Case tags[] = {{"<b>a</b>b", "ab"}, {"a<b", "a<b"}, {"x<y>z<w", "xz<w"}, {"", ""}};
    for (const Case& c : tags)
        EXPECT_EQ(NotiListItemWidget::removeHtmlTags(c.text), c.plain) << c.text;
}

TEST_F(NotificationsTest, TheFriendNoticeIsOneSentenceWithTheNameEscaped)
{
    struct Case { const char* nickname; const char* plain; };
    for (const Case& c : {Case{"Careful Player", "Careful Player sent you a friend request."},
                          Case{"<i>%1</i>", "&lt;i&gt;%1&lt;/i&gt; sent you a friend request."}}) {
        NotiListFriendItemWidget item(nullptr, nullptr);
        item.setNickname(c.nickname);
        EXPECT_EQ(NotiListItemWidget::removeHtmlTags(item.getMessage(0, 0)), c.plain) << c.nickname;
    }
}

// The row of a friend request holds its message and, under it, the request's age whole, in
// each language's rendering (Korean lines are taller).
TEST_F(NotificationsTest, AFriendRequestRowShowsItsAgeWhole)
{
    ASSERT_TRUE(registerResourcePack());
    for (const char* lang : {"en", "ko"}) {
        QTranslator translator;
        ASSERT_TRUE(translator.load(QStringLiteral(":/Language/quarn_%1.qm").arg(lang)));
        QCoreApplication::installTranslator(&translator);
        NotiListFriendItemWidget row(nullptr, nullptr);
        row.setNickname("Careful Player");
        row.setFriendData("Careful Player", QDateTime::currentMSecsSinceEpoch(), QString("100002"), false);
        row.show();
        QCoreApplication::processEvents();
        auto* label = row.findChild<QLabel*>();
        ASSERT_NE(label, nullptr);
        EXPECT_GE(label->height(), label->heightForWidth(label->width())) << lang << ": the label holds its text and age";
        QCoreApplication::removeTranslator(&translator);
    }
}

// A pixmap holds its pixels premultiplied; taking them back to straight alpha rounds
// differently between Qt's patch releases, so both sides are compared as a pixmap holds them.
static QImage asShown(const QImage& image)
{
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

TEST_F(NotificationsTest, ItemPicturesFallBackToTheDefaultPicture)
{
    ASSERT_TRUE(registerResourcePack());
    const QImage profile(":/MainWindow/resource/main/default_profile_28x28.png");
    const QImage notice(":/MainWindow/resource/main/ic_notice_default.png");
    ASSERT_FALSE(profile.isNull());
    storeMemos({memo(1, 13, 1, {"100002"}, "100002"), memo(2, 17, 0, {}, "424242"), memo(3, 16, 0, {}, "notice")});
    struct Case { const char* name; qint64 sq; const QImage& picture; };
    const Case cases[] = {
        {"a sender without a picture of their own", 1, profile},
        {"a sender the member service does not know", 2, profile},
        {"a platform notice", 3, notice},
    };
    for (const Case& c : cases) {
        NotiListNotiItemWidget item(nullptr, nullptr);
        item.setMemoData(*NotiManager::Instance().notice(c.sq));
        EXPECT_EQ(asShown(item.picture()->pixmap(Qt::ReturnByValue).toImage()), asShown(c.picture))
            << c.name;
    }
    NotiListFriendItemWidget request(nullptr, nullptr);
    request.setFriendData("Lee", QDateTime::currentMSecsSinceEpoch(), QString("100002"), false);
    EXPECT_EQ(asShown(request.picture()->pixmap(Qt::ReturnByValue).toImage()), asShown(profile))
        << "a friend request from a sender without a picture";
}

TEST_F(NotificationsTest, PopupPagesShowTheNewestTenAndWaitForTheLoader)
{
    QJsonArray memos;
    for (int sq = 1; sq <= 12; ++sq)
        memos.append(memo(sq, 99, 0, {}, "100002", QString::number(sq)));
    storeMemos(memos);
    NotiManager& store = NotiManager::Instance();
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    for (int i = 0; i < 11; ++i)
        store.addFriendRequest(QStringLiteral("2000%1").arg(i, 2, 10, QLatin1Char('0')), "Friend", now - (i % 3) * 60000 - i);
    store.setNewCount(NotiManager::FriendRequests, 150);

    NotiWidget popup(nullptr);
    EXPECT_TRUE(popup.page(1)->isWaiting()) << "pages wait until told otherwise";
    popup.refreshPages(false);
    popup.setWaiting(false);
    NotiChildWidget* notices = popup.page(1);
    ASSERT_EQ(notices->list()->count(), 10);
    EXPECT_EQ(notices->itemWidget(0)->data().toLongLong(), 12);
    EXPECT_EQ(notices->itemWidget(9)->data().toLongLong(), 3);
    NotiChildWidget* friends = popup.page(0);
    ASSERT_EQ(friends->list()->count(), 10) << "the ten whose ids sort first";
    qint64 previous = -1;
    for (int row = 0; row < 10; ++row) {
        const qint64 age = friends->list()->item(row)->data(Qt::UserRole).toLongLong();
        EXPECT_GE(age, previous) << "youngest first";
        previous = age;
        EXPECT_NE(friends->itemWidget(row)->data().toString(), "200010");
    }
    EXPECT_EQ(popup.page(2)->list()->count(), 0);
    EXPECT_TRUE(popup.page(2)->emptyLabel()->isVisibleTo(popup.page(2)));
    EXPECT_EQ(NotiHeader::countText(150), "99+");
    EXPECT_EQ(NotiHeader::countText(0), "");
    EXPECT_EQ(popup.header()->button(0)->property("tabMarkup").toString(), NotiHeader::tabMarkup("Friend Request", 150));
}

TEST_F(NotificationsTest, FriendRequestBoxAnswers)
{
    struct Case { const char* name; int answer; bool kept; int count; const char* result; };
    const Case cases[] = {
        {"accept removes the request", 2, false, 0, "accept"},
        {"no removes the request", 3, false, 0, "reject"},
        {"closing keeps the request and the count", 0, true, 1, nullptr},
    };
    std::unique_ptr<MainWindow> w(new MainWindow(startup));
    for (const Case& c : cases) {
        NotiManager& store = NotiManager::Instance();
        store.reset(true);
        store.setNewCount(NotiManager::FriendRequests, 1);
        store.addFriendRequest("100003", "Mal <b>ice</b>", 1000);
        messenger.answers.clear();
        platform->recorder().clear("usagelog");
        QZupopupBox::TestScript::clear();
        QZupopupBox::TestScript::push(c.answer);
        QMetaObject::invokeMethod(w.get(), "activeFriendReqMsgBox", Q_ARG(QString, "100003"), Q_ARG(QString, "Mal <b>ice</b>"));
        ASSERT_TRUE(QTest::qWaitFor([] { return !QZupopupBox::TestScript::shown().isEmpty(); }, 2000)) << c.name;
        const auto box = QZupopupBox::TestScript::shown().first();
        EXPECT_TRUE(box.message.contains("Mal &lt;b&gt;ice&lt;/b&gt;")) << c.name;
        EXPECT_EQ(box.buttons.size(), 2) << c.name;
        EXPECT_EQ(store.friendRequest("100003") != nullptr, c.kept) << c.name;
        EXPECT_EQ(store.newCount(NotiManager::FriendRequests), c.count) << c.name;
        if (c.result) {
            ASSERT_EQ(messenger.answers.size(), 1u) << c.name;
            EXPECT_EQ(messenger.answers.front().second, c.answer == 2) << c.name;
            ASSERT_TRUE(waitUsage("alarm.friend")) << c.name;
            const QJsonObject info = platform->recorder().records("usagelog").last().json.toObject().value("action_info").toObject();
            EXPECT_EQ(info.value("result").toString(), c.result) << c.name;
            EXPECT_EQ(info.value("member_no").toString(), "100003") << c.name;
        } else {
            EXPECT_TRUE(store.friendRequest("100003")->read) << c.name;
            EXPECT_TRUE(messenger.answers.empty()) << c.name;
        }
    }
}

TEST_F(NotificationsTest, MemoStoreCountsAndResets)
{
    writeFixture("memos.json", QJsonDocument::fromJson(R"({"memos": [
        {"memo_sq": 1, "tg_id": 100001, "memo_type": 1, "read_yn": "N", "memo_data": {"user_cnt": 1, "user_list": ["100002"]}},
        {"memo_sq": 2, "tg_id": 100001, "memo_type": 6, "read_yn": "Y"},
        {"memo_sq": 3, "tg_id": 100001, "memo_type": 14, "read_yn": "N"}]})")
                                   .object());
    NotiManager& store = NotiManager::Instance();
    store.setNewCount(NotiManager::FriendRequests, 2);
    store.requestMemoCount(kMember);
    EXPECT_EQ(store.newNoticeCount(), 2);
    EXPECT_EQ(store.totalKindCount(NotiManager::Notices), 3);
    EXPECT_EQ(store.totalCount(), 4) << "friend requests plus new notices";
    store.requestMemoList(kMember, 0, 10);
    EXPECT_EQ(store.noticeKeys(), (QList<qint64>{1, 2, 3}));
    QString nickname;
    QString picture;
    EXPECT_TRUE(WebapiUserinfo::Instance().cachedProfile("100002", &nickname, &picture)) << "the senders' profiles were warmed";
    store.addFriendRequest("9", "n", 1);
    store.reset(false);
    EXPECT_TRUE(store.noticeKeys().isEmpty());
    EXPECT_TRUE(store.friendRequest("9"));
    EXPECT_EQ(store.newCount(NotiManager::FriendRequests), 2);
    store.reset(true);
    EXPECT_FALSE(store.friendRequest("9"));
    EXPECT_EQ(store.newCount(NotiManager::FriendRequests), 0);
    EXPECT_EQ(NotiManager::senderList(R"({"result": 0, "value": [{"memo_data": {"user_list": ["1"]}}]})"), QStringList())
        << "a numeric result names no senders";
    EXPECT_EQ(NotiManager::senderList(R"({"result": "0", "value": [{"memo_data": {"user_list": ["1", "", "2", "1"]}}]})"),
              (QStringList{"1", "2"}));
}

TEST_F(NotificationsTest, NotificationButtonOpensAndClosesTheList)
{
    MainWindow* w = new MainWindow(startup);
    w->show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    QSignalSpy dummy(w, &MainWindow::signalQuit);
    emit w->signalbuttonClickedNoti();
    ASSERT_TRUE(w->notiWidget());
    EXPECT_TRUE(w->notiWidget()->isVisible());
    EXPECT_TRUE(w->notiWidget()->page(1)->isWaiting()) << "the loader has not finished";
    EXPECT_TRUE(waitUsage("gnb.alarm"));
    if (w->notiWidget())
        emit w->signalbuttonClickedNoti();
    EXPECT_EQ(w->notiWidget(), nullptr) << "the second click closes and deletes it";

    emit w->signalbuttonClickedNoti();
    ASSERT_TRUE(w->notiWidget());
    EXPECT_TRUE(QTest::qWaitForWindowActive(w->notiWidget())) << "the open list holds the focus";
    w->activateWindow();
    EXPECT_TRUE(QTest::qWaitFor([w] { return w->notiWidget() == nullptr; }, 3000))
        << "the focus moving back to the window closes the list";
    EXPECT_FALSE(w->titleWidget() && w->titleWidget()->notiButton->isChecked());
    delete w;
}

TEST_F(NotificationsTest, TheOpenedListDrawsItsActiveTab)
{
    MainWindow* w = new MainWindow(startup);
    QSignalSpy started(w, &MainWindow::signalCloseSplash);
    w->show();
    // A member clicks a window whose start is over: the window brings itself to the front at
    // the end of its start, which takes the focus from an open list and closes it.
    ASSERT_TRUE(started.wait(5000));
    ASSERT_TRUE(QTest::qWaitForWindowActive(w));
    emit w->signalbuttonClickedNoti();
    const QPointer<NotiWidget> popup = w->notiWidget();
    ASSERT_TRUE(popup);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(popup));
    ASSERT_TRUE(popup) << "the list stayed open";
    const QImage picture = popup->grab().toImage();
    // The top edge of each tab: the active notice tab carries the orange mark, the other one
    // the grey line of an idle tab.
    const QPoint noticeTop = popup->header()->button(1)->mapTo(popup, QPoint(60, 0));
    const QPoint friendTop = popup->header()->button(0)->mapTo(popup, QPoint(60, 0));
    EXPECT_EQ(QColor(picture.pixel(noticeTop)).name(), "#f0562d");
    EXPECT_NE(QColor(picture.pixel(friendTop)).name(), "#f0562d");
    EXPECT_TRUE(popup->header()->button(1)->isChecked());
    delete w;
}

TEST(ToastTest, PlacementGuardsAMissingPictureAndWrapsColumns)
{
    struct Case { const char* name; int index; QSize area; QSize toast; int x; int resting; int lower; };
    const Case cases[] = {
        {"slot 0 rests in the bottom right corner", 0, {1000, 800}, {300, 200}, 700, 600, 800},
        {"slot 2 stacks two toasts higher", 2, {1000, 800}, {300, 200}, 700, 200, 400},
        {"slot 4 opens the next column", 4, {1000, 800}, {300, 200}, 400, 600, 800},
        {"a missing picture puts it in the corner", 2, {1000, 800}, {0, 0}, 1000, 800, 800},
        {"a work area lower than a toast", 1, {1000, 100}, {300, 200}, 700, -100, 100},
    };
    for (const Case& c : cases) {
        const ToastPlacement p = ToastPlacement::forSlot(c.index, c.area, c.toast);
        EXPECT_EQ(p.x, c.x) << c.name;
        EXPECT_EQ(p.restingY, c.resting) << c.name;
        EXPECT_EQ(p.lowerY, c.lower) << c.name;
    }
}

TEST(ToastTest, AtMostThreeAndTheLowestFreeSlotIsReused)
{
    ASSERT_TRUE(registerResourcePack());
    QNotifyManager& toasts = QNotifyManager::Instance();
    for (int i = 0; i < 4; ++i)
        toasts.showNotify(QStringLiteral("Title %1").arg(i), "Text", QString(), 3000);
    ASSERT_TRUE(toasts.toastAt(0) && toasts.toastAt(1) && toasts.toastAt(2));
    EXPECT_EQ(toasts.toastAt(3), nullptr) << "the fourth notice is dropped";
    EXPECT_EQ(toasts.toastAt(2)->title(), "Title 2");
    EXPECT_TRUE(toasts.toastAt(0)->testAttribute(Qt::WA_ShowWithoutActivating));
    EXPECT_LT(toasts.toastAt(1)->restingY(), toasts.toastAt(0)->restingY()) << "stacked upwards";
    toasts.slot_close_notify(0);
    EXPECT_EQ(toasts.toastAt(0), nullptr);
    toasts.showNotify("Again", "Text", QString(), 3000);
    ASSERT_TRUE(toasts.toastAt(0));
    EXPECT_EQ(toasts.toastAt(0)->title(), "Again");
    QSignalSpy selected(&toasts, &QNotifyManager::signal_select_notify);
    QTest::mouseClick(toasts.toastAt(1), Qt::RightButton);
    EXPECT_EQ(selected.count(), 0) << "a right click does nothing";
    QTest::mouseClick(toasts.toastAt(1), Qt::LeftButton);
    EXPECT_EQ(selected.count(), 1) << "a left click on a toast without a link";
    for (int i = 0; i < 3; ++i)
        toasts.slot_close_notify(i);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

} // namespace
