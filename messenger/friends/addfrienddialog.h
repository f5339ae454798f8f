#pragma once

#include "messenger/widgets/shadowwidget.h"

class GameTabDlg;
class MemberTabDlg;
class QPushButton;

// "ADD FRIENDS": the game-friend recommendations and the member search behind two tabs, each
// listed member with an "ADD" button. exec() answers 1 after the close button.
class AddFriendDialog : public ShadowWidget
{
    Q_OBJECT

public:
    explicit AddFriendDialog(QWidget* parent = nullptr);
    ~AddFriendDialog() override;
    GameTabDlg* gamePage() const { return m_gamePage; }
    MemberTabDlg* memberPage() const { return m_memberPage; }
    QPushButton* gameTabButton() const { return m_gameTab; }
    QPushButton* memberTabButton() const { return m_memberTab; }
    QPushButton* closeButton() const { return m_close; }

public slots:
    void slot_OnShowGameFriend();
    void slot_OnShowMembersSearch();

protected:
    void paintContent(QPainter* painter, const QRect& contentRect) override;
    void resizeContent(const QRect& contentRect) override;

private:
    GameTabDlg* m_gamePage;
    MemberTabDlg* m_memberPage;
    QPushButton* m_close;
    QPushButton* m_gameTab;
    QPushButton* m_memberTab;
};
