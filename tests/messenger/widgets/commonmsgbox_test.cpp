// The message box: buttons by type, answers, growth with the message and the font it takes.
#include "widgetkit.h"

#include "messenger/widgets/commonmsgbox.h"
#include "messenger/widgets/contentwidget.h"
#include "messenger/widgets/popupmanager.h"
#include "platform/os/windowshadow.h"

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

class CommonMsgBoxTest : public ::testing::Test
{
protected:
    quarn::test::WidgetKitEnv env;
};

TEST_F(CommonMsgBoxTest, ButtonsByType)
{
    CommonMsgBox single(nullptr, "Saved.", CommonMsgBox::OkOnly, "Done");
    single.show();
    EXPECT_FALSE(single.cancelButton()->isVisible());
    EXPECT_EQ(single.okButton()->size(), QSize(80, 32));
    const QRect c = single.contentsRectOf();
    EXPECT_EQ(single.okButton()->geometry().center().x(), c.center().x());

    CommonMsgBox both(nullptr, "Delete?", CommonMsgBox::OkCancel, "A rather long caption for a button");
    both.show();
    EXPECT_EQ(both.cancelButton()->size(), QSize(80, 32));
    EXPECT_EQ(both.cancelButton()->x() - (both.okButton()->x() + both.okButton()->width()), 8);
    EXPECT_EQ(both.okButton()->y(), both.cancelButton()->y());
    EXPECT_EQ(both.width(), 332);
    EXPECT_EQ(PopUpManager::Instance()->count(), 2);
}

// The messenger's shadowed dialogs (this box, the add-friend, invite, blocked-friends, voice and
// preview dialogs) draw their shadow margin only where a compositing manager blends it; without
// one the margin would show black, and the window is cut to its body.
TEST_F(CommonMsgBoxTest, TheShadowMarginIsDrawnOnlyWhereComposited)
{
    for (const bool composited : {true, false}) {
        const quarn::os::WindowShadow::ScopedAnswer answer(composited);
        CommonMsgBox box(nullptr, "Saved.", CommonMsgBox::OkOnly, "Done");
        box.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
        const QRect body = box.contentWidget()->geometry();
        ASSERT_EQ(body, box.contentsRectOf());
        EXPECT_EQ(box.testAttribute(Qt::WA_TranslucentBackground), composited);
        EXPECT_EQ(box.contentWidget()->graphicsEffect() != nullptr, composited) << "the shadow";
        if (composited) {
            EXPECT_TRUE(box.mask().isEmpty());
        } else {
            EXPECT_EQ(box.mask().boundingRect(), body) << "the window is its body";
            EXPECT_FALSE(box.mask().contains(QPoint(1, 1)));
        }
    }
}

TEST_F(CommonMsgBoxTest, AnswersAreOneForOkOnly)
{
    struct Case
    {
        const char* how;
        std::function<void(CommonMsgBox*)> act;
        int result;
    };
    const std::vector<Case> cases = {
        {"ok", [](CommonMsgBox* box) { box->okButton()->click(); }, 1},
        {"cancel", [](CommonMsgBox* box) { box->cancelButton()->click(); }, 0},
        {"close button", [](CommonMsgBox* box) { box->closeButton()->click(); }, 0},
        {"escape", [](CommonMsgBox* box) { QTest::keyClick(box, Qt::Key_Escape); }, 0},
        {"close pass", [](CommonMsgBox*) { PopUpManager::Instance()->closeAllPopUps(); }, 0},
    };
    for (const Case& c : cases) {
        CommonMsgBox box(nullptr, "Add blocking?", CommonMsgBox::OkCancel, "Friend Blocking confirm");
        QTimer::singleShot(0, &box, [&] { c.act(&box); });
        EXPECT_EQ(box.exec(), c.result) << c.how;
    }
}

TEST_F(CommonMsgBoxTest, AParentThatGoesWhileTheBoxWaitsAnswersNo)
{
    // The messenger ends (a sign-in elsewhere) while a question of its panel is open.
    auto* panel = new QWidget;
    panel->show();
    QTimer::singleShot(0, [panel] { delete panel; });
    EXPECT_EQ(CommonMsgBox::showMsgBox(panel, "Block this friend?", CommonMsgBox::OkCancel, "Block"), 0);
    EXPECT_EQ(PopUpManager::Instance()->count(), 0);
}

TEST_F(CommonMsgBoxTest, LongAndMultiLineMessagesGrowTheBox)
{
    CommonMsgBox shortBox(nullptr, "One line.", CommonMsgBox::OkOnly, "Title");
    CommonMsgBox wrapped(nullptr, QString(120, 'w'), CommonMsgBox::OkOnly, "Title");
    CommonMsgBox lines(nullptr, "One\nTwo\nThree", CommonMsgBox::OkOnly, "Title");
    EXPECT_GT(wrapped.height(), shortBox.height());
    EXPECT_GT(lines.height(), shortBox.height());
    EXPECT_EQ(wrapped.width(), 332);
}

TEST_F(CommonMsgBoxTest, WithoutTheHomePanelTheApplicationFontIsTaken)
{
    QFont font = QApplication::font();
    font.setFamily("DejaVu Serif");
    QApplication::setFont(font);
    CommonMsgBox box(nullptr, "text", CommonMsgBox::OkOnly, "title");
    EXPECT_EQ(box.textFont().family(), QApplication::font().family());
    EXPECT_EQ(box.textFont().pixelSize(), 13);
    EXPECT_EQ(box.titleFont().pixelSize(), 14);
    EXPECT_TRUE(box.titleFont().bold());
}

} // namespace
