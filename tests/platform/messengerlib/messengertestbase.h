#pragma once

#include "barexmpp.h"
#include "messengerprobe.h"
#include "messengerworld.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace quarn::test {

// One platform and messenger server for the whole test program. Members 100..199 are free for
// tests (each test takes its own, so roster state never leaks between tests); 299 is the
// configured service address and 298 the configured room bot.
class MessengerTestBase : public ::testing::Test
{
protected:
    static constexpr qint64 kService = 299;
    static constexpr qint64 kBot = 298;

    static void SetUpTestSuite();
    static void TearDownTestSuite();

    // A member's client, signed in.
    std::unique_ptr<MessengerProbe> signIn(qint64 member);
    std::unique_ptr<BareXmpp> bare(qint64 member, const QString& resource = QStringLiteral("bare"));
    // Friend request from a, accepted by b; waits until both see the friendship.
    void befriend(MessengerProbe& a, qint64 aNo, MessengerProbe& b, qint64 bNo);

    static std::string jid(qint64 member) { return MessengerWorld::jid(member); }
    static MessengerWorld* world;
};

} // namespace quarn::test
