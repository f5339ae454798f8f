#pragma once

#include <functional>
#include <string>
#include <vector>

namespace p2ptest {

// Runs fn on a thread of its own that has joined the named network namespace; sockets made
// there (and threads started there) stay in it. False when the namespace cannot be entered.
bool inNetworkNamespace(const std::string& name, const std::function<void()>& fn);

// Runs a program with an argument list (no shell) and waits; true when it exited with 0.
bool runProgram(const std::vector<std::string>& args, std::string* output = nullptr);

} // namespace p2ptest
