// The popup registry: one entry per dialog, close passes that survive dialogs destroyed
// during the pass, and quiet ending of dialogs that must not ask their user.
#include "widgetkit.h"

#include "messenger/widgets/popupmanager.h"
#include "messenger/widgets/qbasedialog.h"
#include "messenger/widgets/quietclosable.h"

#include <QDialog>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

class QuietDialog : public QDialog, public QuietClosable
{
public:
    void StopVoiceChat() override
    {
        ++quietEnds;
        hide();
    }
    int quietEnds = 0;
    int closes = 0;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        ++closes;
        QDialog::closeEvent(event);
    }
};

class PopUpManagerTest : public ::testing::Test
{
protected:
    quarn::test::WidgetKitEnv env;
    PopUpManager* popups = PopUpManager::Instance();
};

TEST_F(PopUpManagerTest, RegisteringTwiceKeepsOneEntry)
{
    QDialog dialog;
    popups->addPopUp(&dialog);
    popups->addPopUp(&dialog);
    EXPECT_EQ(popups->count(), 1);
    popups->removePopUp(&dialog);
    EXPECT_EQ(popups->count(), 0);
    QDialog other;
    popups->removePopUp(&other);
    EXPECT_EQ(popups->count(), 0);
    popups->closeAllPopUps();  // nothing registered: nothing happens
}

TEST_F(PopUpManagerTest, DialogsRegisterThemselvesAndThePassClosesThem)
{
    auto* dialog = new QBaseDialog(nullptr, true);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    QPointer<QBaseDialog> alive(dialog);
    dialog->show();
    EXPECT_TRUE(popups->contains(dialog));
    QBaseDialog kept;
    kept.show();
    popups->closeAllPopUps();
    EXPECT_EQ(popups->count(), 0);
    EXPECT_FALSE(kept.isVisible());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(alive.isNull());
}

// Closing it destroys the dialogs it holds at once.
class OwnerDialog : public QBaseDialog
{
public:
    using QBaseDialog::QBaseDialog;
    std::vector<QDialog*> held;

protected:
    void closeEvent(QCloseEvent* event) override
    {
        for (QDialog* dialog : held)
            delete dialog;
        held.clear();
        QBaseDialog::closeEvent(event);
    }
};

TEST_F(PopUpManagerTest, ADialogDestroyedDuringThePassIsNotTouched)
{
    // The pass walks by address: some held dialogs come before their owner, some after.
    OwnerDialog owner(nullptr, true);
    for (int i = 0; i < 6; ++i) {
        owner.held.push_back(new QBaseDialog(nullptr, true));
        owner.held.back()->show();
    }
    owner.show();
    ASSERT_EQ(popups->count(), 7);
    popups->closeAllPopUps();
    EXPECT_EQ(popups->count(), 0);
    EXPECT_TRUE(owner.held.empty());
    EXPECT_FALSE(owner.isVisible());
}

TEST_F(PopUpManagerTest, QuietDialogsEndThroughTheirOwnRoutine)
{
    QuietDialog chat;
    QDialog plain;
    popups->addPopUp(&chat);
    popups->addPopUp(&plain);
    chat.show();
    plain.show();
    popups->closeAllPopUps();
    EXPECT_EQ(chat.quietEnds, 1);
    EXPECT_EQ(chat.closes, 0);
    EXPECT_FALSE(plain.isVisible());
    EXPECT_EQ(popups->count(), 0);
    popups->removePopUp(&chat);  // a later destruction unregisters harmlessly
}

} // namespace
