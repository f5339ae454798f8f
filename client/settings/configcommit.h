#pragma once

#include <QSet>
#include <QStringList>

namespace conf {
class ConfigStore;
}

// The rules the settings dialog applies when the user confirms it, apart from any widget.
namespace ConfigCommit {

// Positions of the hot-key texts that another position holds as well. An empty text assigns
// no key, so empty fields never clash with each other.
QSet<int> conflictingHotKeys(const QStringList& keyTexts);

// Brings the saved sign-in pair in line with the general section: nothing is kept on a public
// PC, the id of the current sign-in only with "saveId", its credential only with "autologin".
void alignSavedSignIn(conf::ConfigStore& store);

} // namespace ConfigCommit
