#pragma once

#include "messenger/widgets/friendtreeheader.h"

// The one header of a room's member list; one pixel high, it only carries the category.
class ChatParticipantTreeHeader : public FriendTreeHeader
{
    Q_OBJECT

public:
    explicit ChatParticipantTreeHeader(QWidget* parent = nullptr) : FriendTreeHeader(parent) {}
    ~ChatParticipantTreeHeader() override;
};
