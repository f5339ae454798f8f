#pragma once

#include <QObject>
#include <QString>

class MainWindow;
class NotiWidget;
class QWidget;

// The notification list under the title bar's bell, its badge, and the question a friend
// request asks. The list is made when the bell opens it and released when it closes or loses
// the focus.
class NoticePanel : public QObject
{
    Q_OBJECT

public:
    // The window (whose title bar carries the bell) must outlive the panel; `central` is the
    // parent of the list.
    NoticePanel(MainWindow& window, QWidget* central);

    NotiWidget* notiWidget() const { return m_notiWidget; }

    // The bell was pressed: opens the list, or closes it when open.
    void buttonClickedNoti();
    void onFocusOutNotiWidget();
    // The window closes: so does the list, and the bell is released.
    void closeList();
    // The notifications were loaded for the session.
    void onFinishInitNoti();
    void setNotiCount(int count);
    void applyBadge();
    void onUpdateNotiCount();
    void addFriendRequest(const QString& senderId, const QString& nickname, qint64 timeSecs);
    // Asks about a friend request once the current event is done.
    void activeFriendReqMsgBox(const QString& jid, const QString& nick);
    void onFriendReqMsgBox(const QString& jid, const QString& txt);

private:
    // The bell shows whether the list is open.
    void setBellDown(bool down);

    MainWindow& m_window;
    QWidget* const m_central;
    NotiWidget* m_notiWidget = nullptr;
    bool m_notiLoaded = false;
    bool m_notiButtonBusy = false;
};
