#pragma once

#include <QObject>

#include <string>

// The registry of the messenger's chat windows. The library makes the one instance while it
// loads, before any application object exists; Instance() never makes one.
class ChatManager : public QObject
{
    Q_OBJECT

public:
    ChatManager();
    ~ChatManager() override;

    static ChatManager* Instance();

    // Whether a chat with the member is open (one-to-one, or a room the member is in).
    bool IsChattingWith(const std::string& userId) const;
};
