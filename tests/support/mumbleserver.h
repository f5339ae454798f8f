#pragma once

#include "testplatform/mumbleserver.h"

// Voice tests name the test platform's voice server as one of their own helpers.
namespace quarn::test {
using MumbleServer = testplatform::MumbleServer;
using testplatform::freeTcpUdpPort;
} // namespace quarn::test
