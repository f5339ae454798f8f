#pragma once

#include <QByteArray>
#include <QString>

// Where the updater fetches the client's versions: the patch API and the download server of
// the live environment table, the same table the client reads (with its HVZU_ENV_FILE
// overrides), always over https, because the updater replaces the programs it runs.
struct UpdateEndpoints
{
    QString patchApiBase; // "https://host/apiv1"
    QString downloadBase; // "https://host/game"

    // From the live table, with overrides applied from a document as the client applies them;
    // an empty document applies none.
    static UpdateEndpoints fromTable(const QByteArray& overrides);
    // fromTable with the document HVZU_ENV_FILE names, if any; a release build (release)
    // takes the built-in addresses only, whatever the environment says.
    static UpdateEndpoints fromEnvironment(bool release = releaseBuild());
    static bool releaseBuild();
};
