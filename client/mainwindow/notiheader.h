#pragma once

#include <QString>
#include <QWidget>

class NotiHeaderButton;
class QButtonGroup;

// The two visible tabs of the notification list ("Noti Message" on the left, "Friend
// Request" on the right), each followed by its count, and two hidden ones.
class NotiHeader : public QWidget
{
    Q_OBJECT

public:
    explicit NotiHeader(QWidget* parent);

    QButtonGroup* group() const { return m_group; }
    NotiHeaderButton* button(int id) const;
    // "99+" above 99, the number above 0, else empty.
    static QString countText(int count);
    static QString tabMarkup(const QString& name, int count);

public slots:
    void setFriendCount(int nCount);
    void setNotiCount(int nCount);
    void setGameCount(int nCount);
    void setUnreadMsgCount(int nCount);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void setTab(NotiHeaderButton* button, const QString& name, int count);

    QButtonGroup* m_group;
    NotiHeaderButton* m_friend;
    NotiHeaderButton* m_noti;
    NotiHeaderButton* m_game;
    NotiHeaderButton* m_message;
};
