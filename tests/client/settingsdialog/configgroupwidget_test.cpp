#include "client/settingsdialog/configgroupwidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QScrollArea>
#include <QTest>
#include <QWheelEvent>

#include <gtest/gtest.h>

namespace {

// True when the target took the turn; an ignored turn goes on to the widgets below it.
bool turnWheel(QWidget* target)
{
    const QPoint at = target->rect().center();
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
    return wheel.isAccepted();
}

} // namespace

TEST(ConfigGroupWidgetTest, ControlsStackDownAndTheGroupIsAsHighAsTheyAre)
{
    ConfigGroupWidget group("Title", "tip");
    const int top = group.groupHeight();
    EXPECT_EQ(group.height(), top);
    QCheckBox* first = group.addCheckBox("One", true, "first");
    QComboBox* combo = group.addComboBox(120, true, QString());
    QLabel* label = group.addLabel("Label", QString(), 0);
    QCheckBox* beside = group.addInlineCheckBox("Beside", 90, 15, false, false, QString());
    group.addSpacing(8);

    EXPECT_EQ(first->geometry().topLeft(), QPoint(10, top));
    EXPECT_EQ(first->height(), 15);
    EXPECT_TRUE(first->isChecked());
    EXPECT_EQ(first->toolTip(), "first");
    EXPECT_EQ(combo->geometry(), QRect(10, top + 15, 120, 30));
    EXPECT_EQ(label->geometry().topLeft(), QPoint(10, top + 45));
    EXPECT_EQ(label->height(), 28);
    EXPECT_EQ(beside->geometry().topLeft(), QPoint(90, top + 73 - 15)) << "an inline box sits beside the row above";
    EXPECT_EQ(group.groupHeight(), top + 73 + 8);
    EXPECT_EQ(group.height(), group.groupHeight());
    EXPECT_EQ(first->nextInFocusChain(), combo) << "controls follow each other in the tab order";
}

TEST(ConfigGroupWidgetTest, UnfocusedComboBoxLeavesTheWheelToThePage)
{
    QScrollArea view;
    auto* page = new QWidget;
    page->setFixedSize(300, 2000);
    auto* group = new ConfigGroupWidget("Title", QString(), page);
    QComboBox* combo = group->addComboBox(150, false, QString());
    combo->addItems({"a", "b", "c"});
    auto* other = new QCheckBox("other", page);
    other->move(10, 200);
    view.setWidget(page);
    view.resize(320, 300);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QApplication::setActiveWindow(&view);
    other->setFocus();

    EXPECT_FALSE(turnWheel(combo)) << "the turn is left to the page's scroll view";
    EXPECT_EQ(combo->currentIndex(), 0) << "the wheel does not pick an item before the user clicked the box";

    combo->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return combo->hasFocus(); }, 1000));
    EXPECT_EQ(combo->focusPolicy(), Qt::WheelFocus);
    EXPECT_TRUE(turnWheel(combo));
    EXPECT_EQ(combo->currentIndex(), 1) << "once focused, the wheel picks the next item";

    other->setFocus();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !combo->hasFocus(); }, 1000));
    EXPECT_EQ(combo->focusPolicy(), Qt::StrongFocus);
}
