#pragma once

#include <QObject>
#include <QString>

class QDialog;

// What the command hub, the push interpreter and the launch code ask of the main window, which
// registers with the hub under "MainWindow". GUI thread.
class MainWindowCommands
{
public:
    virtual ~MainWindowCommands() = default;

    virtual bool closeMainWindow() = 0;
    // The session ends: back to the sign-in dialog, or the whole client quits.
    virtual void requireLogout() = 0;
    virtual void quitClient() = 0;
    virtual void onUserRestricted() = 0;
    // The install wizard's request to install a game.
    virtual void clickedFirstInstall(QString gameNumber, int version, bool shortcut, bool startmenu, int rescue) = 0;
    // The dialog is rejected when the window closes its child windows.
    virtual void rejectWithChildren(QDialog* dialog) = 0;

    virtual void onGameMaintenance(QString gameNumber) = 0;
    virtual void onDeleteGame(QString gameNumber) = 0;
    virtual void changeUserName(QString nickname) = 0;
    virtual void changeUserImage(QString address) = 0;

    virtual bool isFullScreenAppActive() const = 0;
    virtual void showNotify(QString title, QString text, QString link, int msec) = 0;
    virtual void addFriendRequest(QString senderId, QString nickname, qint64 timeSecs) = 0;

    virtual void requestMemoCount(qint64 memberNo) = 0;
    virtual void requestMemoList(qint64 memberNo, int startIdx, int rows) = 0;
    virtual void resetMemos(bool all) = 0;
    virtual int memoNewCount(int type) const = 0;
    virtual int memoUnreadCount(int type) const = 0;
    virtual int memoUnreadTotal() const = 0;
    virtual void setNotiCount(int count) = 0;
};

#define MainWindowCommands_iid "quarn.client.MainWindowCommands"
Q_DECLARE_INTERFACE(MainWindowCommands, MainWindowCommands_iid)
