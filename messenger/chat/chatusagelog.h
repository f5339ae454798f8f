#pragma once

// Tells the usage log that the member used a part of the chat window ("chatroom.quit", ...).
void sendChatUsageLog(const char* key);
