#pragma once

#include "webtransport.h"

#include <functional>
#include <string>

namespace webapi {

enum class RetryPolicy {
    RetryAll,       // every non-zero code is tried again
    RetryNegative,  // only transport and envelope failures (codes below 0)
    Single          // one attempt
};

// The shared request loop of the web controllers: up to four attempts, back to back. On code 0
// the answer is the raw reply; on any other code it becomes the last message text any reply
// carried (empty when none did).
class AttemptLoop
{
public:
    enum class Recovery { Stop, Retry };
    // Consulted for the recoverable code before the policy; may change the parameters of the
    // next attempt. Retry sends again while attempts remain, Stop ends the loop with the code.
    using Recover = std::function<Recovery(ParamMap& params)>;

    static constexpr int kMaxAttempts = 4;

    static int run(const WebTransport& transport, const std::string& url, ParamMap params,
                   RetryPolicy policy, std::string& answer, int recoverableCode = 0,
                   const Recover& recover = Recover());

private:
    static bool allows(RetryPolicy policy, int code);
};

} // namespace webapi
