#include "configcommit.h"

#include "configstore.h"

namespace ConfigCommit {

void alignSavedSignIn(conf::ConfigStore& store)
{
    QString id;
    QString credential;
    store.getUserAccount(id, credential);
    const conf::ConfigGeneral& general = *store.general();
    conf::ConfigUser& saved = *store.user();
    if (general.connectionType != 0) {
        saved.id.clear();
        saved.credential.clear();
        return;
    }
    saved.id = general.saveId ? id : QString();
    saved.credential = general.autologin ? credential : QString();
}

} // namespace ConfigCommit
