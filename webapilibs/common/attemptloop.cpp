#include "attemptloop.h"

#include "webreply.h"

namespace webapi {

int AttemptLoop::run(const WebTransport& transport, const std::string& url, ParamMap params,
                     RetryPolicy policy, std::string& answer, int recoverableCode, const Recover& recover)
{
    std::string message;
    int code = -1;
    for (int attempt = 1; attempt <= kMaxAttempts; ++attempt) {
        const std::string reply = transport.PostParams(url, params);
        code = WebReply::CheckResponse(reply.c_str(), &message);
        if (code == 0) {
            answer = reply;
            return 0;
        }
        answer = message;
        if (recover && code == recoverableCode && code != 0) {
            if (recover(params) == Recovery::Stop)
                return code;
            continue;
        }
        if (!allows(policy, code))
            return code;
    }
    return code;
}

bool AttemptLoop::allows(RetryPolicy policy, int code)
{
    switch (policy) {
    case RetryPolicy::RetryAll:
        return true;
    case RetryPolicy::RetryNegative:
        return code < 0;
    case RetryPolicy::Single:
        return false;
    }
    return false;
}

} // namespace webapi
