#include "configcommit.h"

#include "configstore.h"

#include <QHash>

namespace ConfigCommit {

QSet<int> conflictingHotKeys(const QStringList& keyTexts)
{
    QHash<QString, QList<int>> byText;
    for (int i = 0; i < keyTexts.size(); ++i) {
        if (!keyTexts.at(i).isEmpty())
            byText[keyTexts.at(i)].append(i);
    }
    QSet<int> conflicting;
    for (const QList<int>& positions : qAsConst(byText)) {
        if (positions.size() > 1) {
            for (const int position : positions)
                conflicting.insert(position);
        }
    }
    return conflicting;
}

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
