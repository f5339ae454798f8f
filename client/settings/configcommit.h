#pragma once

namespace conf {
class ConfigStore;
}

// The rules the settings dialog applies when the user confirms it, apart from any widget.
namespace ConfigCommit {

// Brings the saved sign-in pair in line with the general section: nothing is kept on a public
// PC, the id of the current sign-in only with "saveId", its credential only with "autologin".
void alignSavedSignIn(conf::ConfigStore& store);

} // namespace ConfigCommit
