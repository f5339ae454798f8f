#pragma once

#include "lobbysession.h"

#include <QString>

#include <memory>

// Makes lobby sessions from the module, which is loaded on the first call and kept.
class LobbySessions
{
public:
    // Null, with the reason in error, when the module is missing, damaged or of another version.
    // Any thread.
    static std::unique_ptr<LobbySession> create(QString* error);
};
