#pragma once

#include "messenger/widgets/friendtree.h"
#include "messenger/widgets/friendtreeheader.h"

#include <string>

namespace HV {
namespace MessengerUI {

// The header of the search results: the title and the number of rows found. Every header
// lives in LiveInstances<FriendSearchTreeHeader> from its construction to its destruction.
class FriendSearchTreeHeader : public FriendTreeHeader
{
    Q_OBJECT

public:
    explicit FriendSearchTreeHeader(QWidget* parent = nullptr);
    ~FriendSearchTreeHeader() override;
    void setItemCount(int n) override;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The friends a nickname search found, under one category "SEARCH RESULTS": a double click
// opens a chat, a right click the friend menu.
class FriendSearchTree : public FriendTree
{
    Q_OBJECT

public:
    explicit FriendSearchTree(QWidget* parent = nullptr);
    void addCategory(const QString& name);
    void addResult(const QString& query, const QString& category, const std::string& id, const QString& nickName,
                   int lastActivity, const QString& gameCode, const std::string& profileImageUrl, int presence);
    static QString formatLastActivity(int seconds);

signals:
    void signal_hide();
    // "View Timeline": the member number whose timeline page is to open.
    void signal_openTimeline(qint64 memberNo);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void showMenu(FriendTreeChild* row);
    void removeFriend(const std::string& id);
};

} // namespace MessengerUI
} // namespace HV
