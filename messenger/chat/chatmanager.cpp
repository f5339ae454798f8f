#include "chatmanager.h"

#include <memory>

namespace {

// Made at load, in this file's place among the library's load-time objects, and deleted at
// unload through the virtual destructor.
const std::unique_ptr<ChatManager> loadedChatManager = std::make_unique<ChatManager>();

} // namespace

ChatManager::ChatManager() = default;

ChatManager::~ChatManager() = default;

ChatManager* ChatManager::Instance() { return loadedChatManager.get(); }

bool ChatManager::IsChattingWith(const std::string& userId) const
{
    // No chat window exists yet in this build of the library.
    Q_UNUSED(userId)
    return false;
}
