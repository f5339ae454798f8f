#pragma once

#include <QString>

#include <list>
#include <string>

// What a chat window asks of the friend list without knowing its classes: the friends the member
// picks to invite into a chat. The messenger's wiring installs the friend list's answer; without
// one a chat window invites nobody from its menu.
class FriendPicker
{
public:
    // The friends picked to join a chat of `members`, asked under `title`; empty when the member
    // picks none or cancels. `staysOnTop` keeps the question above a chat window that stays on top.
    virtual std::list<std::string> pickToInvite(const QString& title, const std::list<std::string>& members,
                                                bool staysOnTop) = 0;

    static FriendPicker* installed();
    static void install(FriendPicker* picker);

protected:
    ~FriendPicker() = default;
};
