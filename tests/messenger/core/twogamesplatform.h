#pragma once

#include "tempenv.h"
#include "testplatform/testplatform.h"

#include <memory>

namespace quarn::test {

// A test platform (not started yet) whose one member, "alice" (101), owns two games: 7 "Seven"
// and 9 "Nine". Its fixtures go into the test's own folder.
inline std::unique_ptr<testplatform::TestPlatform> makeTwoGamesPlatform(TempEnv& env)
{
    env.writeFile("fixtures/accounts.json",
                  R"({"accounts": [{"user_id": "alice", "password": "pw", "member_no": 101, "games": [7, 9]}]})");
    env.writeFile("fixtures/games.json",
                  R"({"games": [{"game_no": 7, "game_name": "Seven"}, {"game_no": 9, "game_name": "Nine"}]})");
    return std::make_unique<testplatform::TestPlatform>(
        testplatform::TestPlatform::Options{env.root() + "/fixtures", QString(), 0, 0});
}

} // namespace quarn::test
