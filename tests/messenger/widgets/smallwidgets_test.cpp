// The kit's small widgets: self-sizing buttons, combo popups, label menus, the rename edit,
// the loading panel and frame label, slider, splitter, separator, user list and window drag.
#include "widgetkit.h"

#include "messenger/widgets/cmovewidget.h"
#include "messenger/widgets/imagebuttoncustom.h"
#include "messenger/widgets/loadingwidget.h"
#include "messenger/widgets/movielabel.h"
#include "messenger/widgets/mycombobox.h"
#include "messenger/widgets/mymenu.h"
#include "messenger/widgets/popupmanager.h"
#include "messenger/widgets/qbasedialog.h"
#include "messenger/widgets/qprofile.h"
#include "messenger/widgets/qrenameedit.h"
#include "messenger/widgets/qsliderviewer.h"
#include "messenger/widgets/qsplitterex.h"
#include "messenger/widgets/seperatewidget.h"
#include "messenger/widgets/userlistwidget.h"

#include <QMouseEvent>
#include <QPixmapCache>
#include <QPushButton>
#include <QScrollArea>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWidgetAction>

#include <gtest/gtest.h>

namespace {

class SmallWidgetsTest : public ::testing::Test
{
protected:
    quarn::test::WidgetKitEnv env;
};

TEST_F(SmallWidgetsTest, CustomImageButtonSizesItselfToItsContent)
{
    QPixmap picture(20, 20);
    picture.fill(Qt::red);
    ImageButtonCustom empty;
    ImageButtonCustom withPicture;
    withPicture.setImage(0, 0, picture);
    ImageButtonCustom withBoth;
    withBoth.setImage(0, 0, picture);
    withBoth.setTextStyle(30, 0, "Invite", QFont(), Qt::black);
    const int textWidth = QFontMetrics(QFont()).boundingRect("Invite").width();
    for (ImageButtonCustom* button : {&empty, &withPicture, &withBoth})
        button->grab();
    EXPECT_EQ(empty.width(), 8);
    EXPECT_EQ(withPicture.width(), 31);
    EXPECT_NEAR(withBoth.width(), 31 + textWidth + 9, 1);
}

TEST_F(SmallWidgetsTest, ComboReportsEachClosedPopupOnceAfterItOpened)
{
    MyComboBox combo;
    combo.addItems({"a", "b"});
    combo.show();
    QSignalSpy shown(&combo, &MyComboBox::signal_showPopup);
    QSignalSpy hidden(&combo, &MyComboBox::signal_hidePopup);
    combo.hidePopup();
    EXPECT_EQ(hidden.count(), 0);
    combo.showPopup();
    combo.hidePopup();
    combo.hidePopup();
    EXPECT_EQ(shown.count(), 1);
    EXPECT_EQ(hidden.count(), 1);
}

TEST_F(SmallWidgetsTest, MenuEntriesAreLabelsNamedByTheirText)
{
    MyMenu menu;
    QWidgetAction* plain = menu.addLabelAction("<b>Rename</b>", "QLabel { color: red; }");
    QWidgetAction* withData = menu.addLabelAction("Move", "", QString("group-7"));
    EXPECT_EQ(plain->text(), "<b>Rename</b>");
    EXPECT_EQ(plain->objectName(), "<b>Rename</b>");
    EXPECT_EQ(plain->data().toString(), "");
    EXPECT_EQ(withData->data().toString(), "group-7");
    auto* label = qobject_cast<QLabel*>(plain->defaultWidget());
    ASSERT_TRUE(label);
    EXPECT_EQ(label->textFormat(), Qt::PlainText) << "a group name is never markup";
}

TEST_F(SmallWidgetsTest, RenameEditReportsOnlyValidNewNames)
{
    struct Case
    {
        QString typed;
        bool reported;
        QString textAfter;
        QString previousAfter;
    };
    const std::vector<Case> cases = {
        {"Work", true, "Work", "Old"},
        {"Old", false, "Old", ""},
        {"", false, "Old", "Old"},
        {QString(20, 'x'), true, QString(20, 'x'), "Old"},
        {QString(21, 'x'), false, "Old", "Old"},
        {"FRIENDS", false, "Old", "Old"},
        {"FAVORITE", false, "Old", "Old"},
    };
    for (const Case& c : cases) {
        QRenameEdit edit;
        edit.setPreviousName("Old");
        edit.setText(c.typed);
        edit.show();
        int reports = 0;
        QObject::connect(&edit, &QRenameEdit::signal_focusOutEvent, [&](QString&) { ++reports; });
        // Refused names ask with a message box; the registry's pass answers it.
        QTimer::singleShot(0, [] { PopUpManager::Instance()->closeAllPopUps(); });
        edit.onReturnPressed();
        EXPECT_EQ(reports, c.reported ? 1 : 0) << c.typed.toStdString();
        EXPECT_FALSE(edit.isVisible()) << c.typed.toStdString();
        EXPECT_EQ(edit.text(), c.textAfter) << c.typed.toStdString();
        EXPECT_EQ(edit.previousName(), c.previousAfter) << c.typed.toStdString();
    }
}

TEST_F(SmallWidgetsTest, LoadingPanelStatesAndFrames)
{
    HV::MessengerUI::LoadingWidget panel(nullptr, "loading_02.gif");
    EXPECT_TRUE(panel.text().isEmpty());
    panel.setState(1);
    EXPECT_EQ(panel.text(), "Maintenance in Progress.");
    panel.setState(3);
    EXPECT_EQ(panel.text(), "Maintenance in Progress.") << "an unknown state keeps text and colour";
    EXPECT_EQ(panel.background().name(), "#f4f7fb");
    panel.setState(2);
    EXPECT_EQ(panel.background().name(), "#edf1f6");

    QPixmapCache::clear();
    QPixmap foreign(4, 4);
    foreign.fill(Qt::blue);
    QPixmapCache::insert("3", foreign);  // a profile picture of user "3"
    HV::MessengerUI::MovieLabel frames;
    frames.setStopped(true);
    for (int tick = 1; tick <= 13; ++tick) {
        frames.setStopped(false);
        frames.step();
        frames.setStopped(true);
        frames.step();  // a stopped label does nothing
        EXPECT_EQ(frames.shownFrame(), tick == 13 ? 1 : tick) << tick;
    }
    QPixmap stillForeign;
    ASSERT_TRUE(QPixmapCache::find("3", &stillForeign));
    EXPECT_EQ(stillForeign.size(), QSize(4, 4)) << "frame keys never meet other cache users";
}

TEST_F(SmallWidgetsTest, SliderSplitterAndSeparatorLayouts)
{
    QSliderViewer slider(nullptr, QString());
    slider.resize(300, 40);
    slider.show();
    EXPECT_EQ(slider.leftArrow()->width(), 60);
    EXPECT_EQ(slider.scrollArea()->width(), 180);
    for (int i = 0; i < 3; ++i) {
        auto* button = new QPushButton;
        button->resize(25 + i * 10, 30);
        slider.addButton(button);
    }
    EXPECT_EQ(slider.content()->width(), 120);
    slider.setArrowStyle(false, "", "", QSize(10, 10));
    slider.resize(301, 40);
    EXPECT_EQ(slider.scrollArea()->width(), 301);

    QSplitterEx splitter(Qt::Vertical, nullptr);
    splitter.addWidget(new QWidget);
    splitter.addWidget(new QWidget);
    splitter.resize(320, 400);
    splitter.show();
    splitter.correct(50);
    EXPECT_GE(splitter.sizes().first(), 97) << "98 less what the handle takes";
    splitter.correct(395);
    EXPECT_EQ(splitter.sizes().last(), 10);

    SeperateWidget separator(nullptr, true, 14);
    QWidget first;
    QWidget second;
    separator.resize(200, 300);
    separator.setWidgets(&first, &second);
    separator.setBarPosition(100);
    EXPECT_EQ(first.geometry(), QRect(0, 0, 200, 100));
    EXPECT_EQ(second.geometry().top(), 113);
    EXPECT_EQ(second.geometry().bottom(), 299);
}

TEST_F(SmallWidgetsTest, UserListKeepsOneRowPerUser)
{
    UserListWidget list;
    list.initView();
    list.addUser("Alice", false, QPixmap(), "u1", QString(), 0, true, false);
    list.addUser("Alice again", false, QPixmap(), "u1", QString(), 3, true, false);
    EXPECT_EQ(list.count(), 1);
    EXPECT_EQ(list.item(0)->text(), "Alice") << "a second add changes only the presence";
    EXPECT_EQ(list.labelOf("u1")->presenceState(), 3);
    list.setUserState("nobody", 2);
    list.addUser("Bob", false, QPixmap(), "u2", QString(), 5, true, false);
    EXPECT_EQ(list.sizeHintForRow(0), 42);
    list.removeAllUsers();
    EXPECT_EQ(list.count(), 0);
    EXPECT_EQ(list.userCount(), 0u);
    EXPECT_EQ(list.findChildren<QProfile*>().size(), 0);
}

TEST_F(SmallWidgetsTest, WindowsDragOnlyByTheirStrip)
{
    QWidget window;
    window.setGeometry(100, 100, 300, 200);
    CMoveWidget mover(&window);
    auto press = [&](QPoint at) {
        QMouseEvent event(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
        mover.onMousePress(&event);
    };
    press({5, 5});
    EXPECT_FALSE(mover.isDragging()) << "no strip set";
    mover.setMoveRect(QRect(QPoint(0, 0), QPoint(299, 37)));
    press({10, 50});
    EXPECT_FALSE(mover.isDragging());
    press({299, 37});
    EXPECT_TRUE(mover.isDragging()) << "the strip's last pixel counts";
    QMouseEvent release(QEvent::MouseButtonRelease, {0, 0}, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    mover.onMouseRelease(&release);
    EXPECT_FALSE(mover.isDragging());
    window.setWindowState(Qt::WindowMaximized);
    press({10, 10});
    EXPECT_FALSE(mover.isDragging()) << "a maximised window stays";
}

TEST_F(SmallWidgetsTest, BaseDialogDragsByItsTitleAndIgnoresEscape)
{
    QBaseDialog dialog(nullptr, true);
    dialog.move(200, 200);
    dialog.show();
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QTest::mouseMove(&dialog, QPoint(110, 120));
    QMouseEvent drag(QEvent::MouseMove, QPoint(110, 120), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &drag);
    EXPECT_EQ(dialog.pos(), QPoint(210, 220)) << "frameless without a title area: anywhere";
    QTest::mouseRelease(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(110, 120));

    dialog.setTitleRect(QRect(0, 0, 400, 40), true);
    QTest::mousePress(&dialog, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QMouseEvent outside(QEvent::MouseMove, QPoint(130, 130), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&dialog, &outside);
    EXPECT_EQ(dialog.pos(), QPoint(210, 220)) << "below the title area nothing moves";
    QTest::mouseRelease(&dialog, Qt::LeftButton);

    QTest::keyClick(&dialog, Qt::Key_Escape);
    EXPECT_TRUE(dialog.isVisible());
    dialog.setCloseButton(true, "no/such/picture.png", QPoint(5, 5));
    EXPECT_EQ(dialog.closeButton()->geometry(), QRect(370, 10, 21, 21));
    EXPECT_TRUE(dialog.closeButton()->isVisible());
    QSignalSpy finished(&dialog, &QDialog::finished);
    dialog.closeButton()->click();
    ASSERT_EQ(finished.count(), 1);
    EXPECT_EQ(finished.first().first().toInt(), 0);
}

} // namespace
