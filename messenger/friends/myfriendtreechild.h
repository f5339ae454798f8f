#pragma once

#include "messenger/widgets/friendtreechild.h"

#include <QStringList>

#include <string>

class ImageButtonLastGame;

namespace HV {
namespace MessengerUI {

class MyFriendTree;

// A friend's row in the friend list: the base row with a button of the friend's last game at
// its right, whose menu opens the game's page or starts it, the friend's timeline on a click
// of the picture, and drops that name the row's category.
class MyFriendTreeChild : public FriendTreeChild
{
    Q_OBJECT

public:
    MyFriendTreeChild(QWidget* parent, MyFriendTree* tree);

    void setGamePresence(const std::string& title, const std::string& code, const std::string& status);
    void updateLastGameButton();
    void showGameMenu();
    void refreshGameIcon();
    void openTimeline();

    // The game menu's entries: presence, game title (both disabled), "Go Homepage", "Start Game".
    QStringList gameMenuItems() const;
    void runGameAction(const QString& item);
    static QString presenceText(int presence);
    static QString presenceColor(int presence);
    static QString presenceIcon(int presence);

    ImageButtonLastGame* lastGameButton() const { return m_lastGameButton; }
    const std::string& gameTitle() const { return m_gameTitle; }
    const std::string& gameCode() const { return m_gameCode; }

signals:
    void signal_DropEvent_my(QString destHeader);

protected:
    void mouseMoveEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    enum class ButtonStyle { None, Plain, Hovered };
    void setButtonStyle(ButtonStyle style);
    const char* gameInfoIcon(int number) const;
    void onLastGameClicked();
    QString headerCategory() const;

    ImageButtonLastGame* m_lastGameButton;
    std::string m_gameTitle;
    std::string m_gameCode;
    std::string m_gameStatus = "0";
    ButtonStyle m_buttonStyle = ButtonStyle::None;
    MyFriendTree* m_tree;
};

} // namespace MessengerUI
} // namespace HV
