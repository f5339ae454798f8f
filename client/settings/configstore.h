#pragma once

#include "configgamming.h"
#include "configgeneral.h"
#include "configmessenger.h"
#include "confignoti.h"
#include "configrecord.h"
#include "configuser.h"
#include "credentialfile.h"

#include <QString>

#include <future>
#include <memory>

namespace conf {

// The client's settings: six sections kept in "zuconf.json" (general, notification,
// messenger), "overlay/zuconf_overlay.json" (gamming, record) and the saved sign-in file.
// Readers use the section fields directly. GUI thread only. The saved sign-in file is sealed with
// a slow key derivation, so load() reads it on a thread of its own, beside the rest of the start;
// user() and every save wait for that read.
//
// A missing or damaged file leaves the defaults in place and is not touched until the next
// save, which rewrites the whole file in one step.
class ConfigStore
{
public:
    // The data folder holds the saved sign-in file and is the first settings folder; empty
    // means none is known: nothing is read, and every save fails without writing. Makes the
    // default recording folder on disk.
    explicit ConfigStore(const QString& dataFolder = QString());
    ~ConfigStore();
    ConfigStore(const ConfigStore&) = delete;
    ConfigStore& operator=(const ConfigStore&) = delete;

    static QString mainFileName() { return QStringLiteral("zuconf.json"); }
    static QString overlayFileName() { return QStringLiteral("overlay/zuconf_overlay.json"); }

    // Reads the main file of the folder, the saved sign-in file and the overlay file.
    bool load(const QString& folder);
    // Reads the overlay file of the store's folder again; false when there is none.
    bool loadOverlay();
    // Writes the main file and the saved sign-in file, and the overlay file when asked; an
    // empty folder means the store's folder. False when a file could not be written (the
    // values in memory stay as they are).
    bool save(bool withOverlay, const QString& folder = QString());

    // The sign-in attempt under way; memory only.
    void setUserAccount(const QString& id, const QString& credential);
    void getUserAccount(QString& id, QString& credential) const;

    // Where the saved sign-in pair is read from and written to.
    void setCredentialFile(const CredentialFile& file);

    QString folder() const { return m_folder; }
    QString dataFolder() const { return m_dataFolder; }

    ConfigGeneral* general() const { return m_general.get(); }
    ConfigNoti* noti() const { return m_noti.get(); }
    ConfigMessenger* messenger() const { return m_messenger.get(); }
    ConfigUser* user() const;
    ConfigGamming* gamming() const { return m_gamming.get(); }
    ConfigRecord* record() const { return m_record.get(); }

private:
    void waitForUser() const;

    QString m_dataFolder;
    std::unique_ptr<ConfigGeneral> m_general;
    std::unique_ptr<ConfigNoti> m_noti;
    std::unique_ptr<ConfigMessenger> m_messenger;
    std::unique_ptr<ConfigUser> m_user;
    std::unique_ptr<ConfigGamming> m_gamming;
    std::unique_ptr<ConfigRecord> m_record;
    ConfigUser m_account;
    QString m_folder;
    // The read of the saved sign-in file under way, if any.
    mutable std::future<void> m_userRead;
};

} // namespace conf
