#pragma once

#include "messenger/widgets/friendtreechild.h"

namespace HV {
namespace MessengerUI {

// A found friend: picture, the nickname with the searched part highlighted and, while
// offline, how long ago the friend was last seen.
class FriendSearchTreeChild : public FriendTreeChild
{
    Q_OBJECT

public:
    explicit FriendSearchTreeChild(QWidget* parent = nullptr) : FriendTreeChild(parent) {}
    void setSearchWord(const QString& word) { m_searchWord = word; }
    QString searchWord() const { return m_searchWord; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_searchWord;
};

} // namespace MessengerUI
} // namespace HV
