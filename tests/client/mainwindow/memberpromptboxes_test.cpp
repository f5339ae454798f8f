#include "client/gameinstall/hub/commandfacade.h"
#include "client/mainwindow/memberpromptboxes.h"
#include "client/widgets/qzupopupbox.h"

#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

// The hub's delete question is Yes or No, a close or Escape (0) counting as No.
TEST(MemberPromptBoxes, DeleteQuestionIsYesOnlyForYes)
{
    QZupopupBox::TestScript boxes;
    MemberPromptBoxes prompts;
    const struct
    {
        int answer;
        bool deletes;
    } rows[] = {{1, true}, {0, false}};
    for (const auto& row : rows) {
        QZupopupBox::TestScript::clear();
        QZupopupBox::TestScript::push(row.answer);
        EXPECT_EQ(prompts.confirmGameDelete(), row.deletes) << row.answer;
        ASSERT_EQ(QZupopupBox::TestScript::shown().size(), 1);
        const auto shown = QZupopupBox::TestScript::shown().first();
        EXPECT_EQ(shown.title, "Delete game");
        EXPECT_EQ(shown.message, "Do you want to delete game?");
        ASSERT_EQ(shown.buttons.size(), 2);
        EXPECT_EQ(shown.buttons.at(0).text, "Yes");
        EXPECT_EQ(shown.buttons.at(1).text, "No");
    }

    QZupopupBox::TestScript::clear();
    prompts.tellGameRunning();
    ASSERT_EQ(QZupopupBox::TestScript::shown().size(), 1);
    EXPECT_EQ(QZupopupBox::TestScript::shown().first().message,
              "The game is running. Please try again after you exit the game completely.");
    EXPECT_EQ(QZupopupBox::TestScript::shown().first().buttons.size(), 1);
}

// A push that ends the session (a kick) takes the main window while the delete question waits:
// the question answers No and nothing is freed twice.
TEST(MemberPromptBoxes, TheMainWindowGoingWhileTheQuestionWaitsAnswersNo)
{
    auto* window = new QWidget;
    window->show();
    CommandFacade::Instance().registerObject(window, "MainWindow");
    QTimer::singleShot(0, [window] {
        CommandFacade::Instance().unregisterObject("MainWindow");
        delete window;
    });
    MemberPromptBoxes prompts;
    EXPECT_FALSE(prompts.confirmGameDelete());
}
