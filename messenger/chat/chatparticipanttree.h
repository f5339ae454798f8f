#pragma once

#include "messenger/widgets/friendtree.h"

#include <string>

class ChatDialog;
class ChatParticipantTreeChild;

// The member list of a chat room window: one row per member, the own row included, under the
// single category "friend"; voice participants rank first. A right click on another member's
// row offers a one-to-one chat, the member's timeline and, for a non-friend, a friend request.
class ChatParticipantTree : public FriendTree
{
    Q_OBJECT

public:
    static constexpr char category[] = "friend";
    static constexpr int rowWidth = 308;
    static constexpr int rowHeight = 44;

    ChatParticipantTree(QWidget* parent, ChatDialog* owner);
    ~ChatParticipantTree() override;

    // Adds the member's row (one per id); an empty nickname is listed as "No NickName".
    ChatParticipantTreeChild* addMember(const std::wstring& categoryName, const std::string& userId,
                                        const std::wstring& nickname, const std::string& text,
                                        const std::string& imageUrl, int presence, bool isOtherMember);
    // The dotted line above the first member outside the voice chat, while it runs.
    void updateVoiceSeparator();
    // The member rows in tree order.
    std::list<ChatParticipantTreeChild*> memberRows() const;

    // The platform page of a member's timeline, opened through the client's URL scheme.
    static QString timelineUrl(qint64 memberNumber);

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    void openUserTimeline(qint64 memberNumber);

    ChatDialog* m_owner;
};
