#pragma once

#include "notilistitemwidget.h"

// A pending friend request; a click opens the answer box shortly after the list has closed.
class NotiListFriendItemWidget : public NotiListItemWidget
{
    Q_OBJECT

public:
    NotiListFriendItemWidget(QWidget* parent, NotiWidget* owner);

    void setNickname(const QString& nickname) { m_nickname = nickname; }
    QString nickname() const { return m_nickname; }

    QString getMessage(int memoType, int memoSq) override;
    QString getTypeName() override;
    void execute() override;

private:
    QString m_nickname;
};
