#include "client/widgets/advancepushbutton.h"
#include "client/widgets/qzupopupbox.h"

#include "resourcepack.h"
#include "soundrecorder.h"

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QResizeEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

int expectedHeight(const QZupopupBox& box)
{
    const int flags = Qt::AlignLeft | Qt::AlignTop | Qt::TextShowMnemonic | Qt::TextWordWrap;
    const auto measure = [flags](const QLabel* label) {
        return label->fontMetrics().boundingRect(QRect(0, 0, 280, 115), flags, label->text()).height();
    };
    const int sum = measure(box.titleLabel()) + measure(box.messageLabel());
    return sum <= 31 ? 187 : qMin(sum + 142, 226);
}

class QZupopupBoxTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(registerResourcePack()); }
};

TEST_F(QZupopupBoxTest, SizeFollowsTheMeasuredTextsAndStaysWithinItsBounds)
{
    const QString longMessage = QString("A message that wraps over many lines of the box. ").repeated(12);
    const struct
    {
        const char* name;
        QString title;
        QString message;
        bool capped;
    } cases[] = {
        {"one line of each grows by the sum of their heights", "Title", "Message", false},
        {"two lines of message grow the box further", "Title", "First line of the message\nsecond line", false},
        {"a long message is capped at 226", "Title", longMessage, true},
    };
    for (const auto& c : cases) {
        QZupopupBox box(c.title, c.message);
        EXPECT_EQ(box.width(), 352) << c.name;
        EXPECT_EQ(box.height(), expectedHeight(box)) << c.name;
        EXPECT_LE(box.height(), 226) << c.name;
        if (c.capped) {
            EXPECT_EQ(box.height(), 226) << c.name;
        }
        const QRect screen = QGuiApplication::screens().at(0)->availableGeometry();
        EXPECT_LE((box.geometry().center() - screen.center()).manhattanLength(), 2) << c.name;
    }
}

TEST_F(QZupopupBoxTest, AnEmptyTextLeavesSizeAndLabelsAlone)
{
    for (const auto& texts : {std::pair<QString, QString>{"", "Message"}, {"Title", ""}}) {
        QZupopupBox box(texts.first, texts.second);
        const QSize before = box.size();
        box.adjustPopupSize();
        EXPECT_EQ(box.size(), before);
        EXPECT_NE(box.width(), 352);
        box.resize(300, 150);
        QResizeEvent resized(QSize(300, 150), before);
        QApplication::sendEvent(&box, &resized);
        EXPECT_NE(box.titleLabel()->pos(), QPoint(30, 32)) << "labels are not placed";
        EXPECT_EQ(box.closeButton()->pos(), QPoint(309, 15));
    }
}

TEST_F(QZupopupBoxTest, ButtonsAreCentredInOneRowAboveTheBottom)
{
    QZupopupBox box("Title", "Message");
    box.addButton(0, "OK");
    box.addButton(1, "A rather long button text");
    const auto& buttons = box.buttons();
    ASSERT_EQ(buttons.size(), 2u);
    int sum = 0;
    std::vector<int> widths;
    for (QPushButton* b : buttons) {
        widths.push_back(qMax(b->fontMetrics().horizontalAdvance(b->text()) + 40, 80));
        sum += widths.back();
    }
    const int firstLeft = (box.width() - sum - 8) / 2;
    EXPECT_EQ(buttons[0]->geometry(), QRect(firstLeft, box.height() - 68, widths[0], 32));
    EXPECT_EQ(buttons[1]->geometry(), QRect(firstLeft + widths[0] + 8, box.height() - 68, widths[1], 32));
    EXPECT_EQ(widths[0], 80) << "short texts get the minimum width";
}

TEST_F(QZupopupBoxTest, TheModalRunReturnsTheClickedButtonsId)
{
    const struct
    {
        const char* name;
        int clickedId;  // -1: the close button, -2: Escape
        int result;
    } cases[] = {
        {"the positive button returns 1", 1, 1},
        {"the negative button returns 0", 0, 0},
        {"a third choice returns its id", 2, 2},
        {"the close button returns 0", -1, 0},
        {"Escape returns 0", -2, 0},
    };
    for (const auto& c : cases) {
        QZupopupBox box("Title", "Message");
        box.addButton(0, "No");
        box.addButton(1, "Yes");
        box.addButton(2, "Resume");
        QTimer::singleShot(0, &box, [&box, &c] {
            if (c.clickedId == -1) {
                QTest::mouseClick(box.closeButton(), Qt::LeftButton);
            } else if (c.clickedId == -2) {
                QTest::keyClick(&box, Qt::Key_Escape);
            } else {
                QTest::mouseClick(box.buttons().at(size_t(c.clickedId)), Qt::LeftButton);
            }
        });
        EXPECT_EQ(box.exec(), c.result) << c.name;
        EXPECT_FALSE(box.isVisible()) << c.name;
    }
}

TEST_F(QZupopupBoxTest, TheScriptAnswersEachBoxInTurnAndRecordsWhatItShowed)
{
    QZupopupBox::TestScript script;
    QZupopupBox::TestScript::push(2);
    QZupopupBox::TestScript::push(1);

    const auto run = [](const QString& title) {
        QZupopupBox box(title, "Message", nullptr, true);
        box.addButton(2, "Resume");
        box.addButton(3, "New");
        box.addButton(3, "New");
        box.setDefaultButton("New");
        return box.exec();
    };
    EXPECT_EQ(run("first"), 2);
    EXPECT_EQ(run("second"), 1);
    EXPECT_EQ(run("third"), 0) << "without an answer the box counts as closed";

    const auto shown = QZupopupBox::TestScript::shown();
    ASSERT_EQ(shown.size(), 3);
    EXPECT_EQ(shown[0].title, "first");
    EXPECT_EQ(shown[0].message, "Message");
    EXPECT_TRUE(shown[0].warning);
    ASSERT_EQ(shown[0].buttons.size(), 3);
    EXPECT_EQ(shown[0].buttons[0].id, 2);
    EXPECT_FALSE(shown[0].buttons[0].accent);
    EXPECT_TRUE(shown[0].buttons[1].accent) << "every button of the default text gets the accent";
    EXPECT_TRUE(shown[0].buttons[2].accent);

    QZupopupBox::TestScript::clear();
    EXPECT_TRUE(QZupopupBox::TestScript::shown().isEmpty());
}

TEST_F(QZupopupBoxTest, ADefaultTextMatchingNoButtonChangesNothing)
{
    QZupopupBox box("Title", "Message");
    box.addButton(1, "OK");
    const QString before = box.buttons().at(0)->styleSheet();
    box.setDefaultButton("ok");
    EXPECT_EQ(box.buttons().at(0)->styleSheet(), before);
}

TEST_F(QZupopupBoxTest, TextsFromOutsideShowAsPlainText)
{
    QZupopupBox box("<b>title</b>", "<img src=x><a href='y'>message</a>");
    EXPECT_EQ(box.titleLabel()->textFormat(), Qt::PlainText);
    EXPECT_EQ(box.messageLabel()->textFormat(), Qt::PlainText);
    box.setMessageFormat(Qt::RichText);
    EXPECT_EQ(box.messageLabel()->textFormat(), Qt::RichText);
    EXPECT_EQ(box.titleLabel()->textFormat(), Qt::PlainText);
}

TEST_F(QZupopupBoxTest, AParentThatStaysOnTopKeepsTheBoxOnTop)
{
    QWidget ordinary;
    QWidget onTop(nullptr, Qt::WindowStaysOnTopHint | Qt::WindowStaysOnBottomHint);
    QZupopupBox plain("Title", "Message", &ordinary);
    QZupopupBox raised("Title", "Message", &onTop);
    EXPECT_FALSE(plain.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_TRUE(raised.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    EXPECT_FALSE(raised.windowFlags().testFlag(Qt::WindowStaysOnBottomHint));
    EXPECT_TRUE(raised.windowFlags().testFlag(Qt::FramelessWindowHint));
}

TEST_F(QZupopupBoxTest, TheBoxSoundsWhenMadeWarningOrNot)
{
    for (const bool warning : {false, true}) {
        SoundRecorder sounds;
        QZupopupBox box("Title", "Message", nullptr, warning);
        EXPECT_EQ(sounds.played(), QStringList{warning ? ":/MIRT/resource/sound/popup_warn.wav"
                                                       : ":/MIRT/resource/sound/popup_normal.wav"});
        EXPECT_DOUBLE_EQ(sounds.lastVolume(), 0.5);
    }
}

TEST_F(QZupopupBoxTest, DraggingMovesTheBoxWithThePointer)
{
    QZupopupBox box("Title", "Message");
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    const QPoint start = box.pos();
    QTest::mousePress(&box, Qt::LeftButton, Qt::NoModifier, QPoint(100, 100));
    QMouseEvent move(QEvent::MouseMove, QPoint(130, 110), box.mapToGlobal(QPoint(130, 110)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(&box, &move);
    QTest::mouseRelease(&box, Qt::LeftButton, Qt::NoModifier, QPoint(130, 110));
    EXPECT_EQ(box.pos() - start, QPoint(30, 10));
}

} // namespace
