#pragma once

#include <QString>

#include <list>

// What turns a one-to-one chat window into a multi-user room: kind 0 starts the change here
// (a new room, the ids invited), kind 1 joins a room made elsewhere under roomName. Any other
// kind is ignored.
struct MultiChatRequest
{
    enum Kind { StartHere = 0, JoinOther = 1 };
    int kind = StartHere;
    QString roomName;
    std::list<QString> ids;
};
