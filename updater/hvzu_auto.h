#pragma once

#include "autoupdatedialog.h"
#include "finishplan.h"
#include "patchthread.h"

#include <QMainWindow>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>


// The updater's main window object. It is never shown: it owns the progress dialog and the
// patch worker, updates the client folder for the client's service, and at the end records
// the version, reports a failure, starts the client with the updater's own arguments and
// ends the event loop (with kRestartCode when the updater must run again as its new self).
class hvzu_auto : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr int kRestartCode = 1721;
    // The run was refused: the program's folder is not one the updater may work in.
    static constexpr int kRefusedCode = 1;

    struct Settings
    {
        QString programFolder;   // absolute, "/" separated, with a trailing "/"
        QStringList clientArguments;
        PatchThread::Endpoints endpoints;
        // Ends the event loop with the run's code; the application's by default.
        std::function<void(int)> endLoop;

        // The running program's folder as the kernel named it at the start (empty when it could
        // not be known: the window then refuses), the arguments it was given after the program
        // path, and the hosts of the environment table.
        static Settings forThisProcess(const QStringList& arguments);
    };

    // Refuses a folder that is not the updater's own (UpdaterFolder) before it shows, opens or
    // starts anything: the loop then ends with kRefusedCode.
    explicit hvzu_auto(Settings settings, QWidget* parent = nullptr);
    ~hvzu_auto() override;

    void startPatch(const QString& programFolder, const QString& serviceNumber, int installedVersion);
    AutoUpdateDialog* dialog() const { return m_dialog.get(); }
    // The code the event loop was asked to end with, once finishPatch ran.
    std::optional<int> endCode() const { return m_endCode; }

    // Empties a folder (files other than hidden ones, every subfolder) and, when removeSelf,
    // removes it; false when it does not exist or is a link.
    static bool removeFolder(const QString& path, bool removeSelf);

public slots:
    void finishPatch();
    void setTextUpdateSlot(int progress);
    void showUpdateDialog();

private:
    void StartClient();
    void refuse(const QString& why);
    void showFailure(FinishPlan::Message message);
    void showFailure(const QString& title, const QString& text);
    // True while the engine's swap journal lies in the folder: a killed run is not settled yet.
    bool swapUnsettled() const;
    // Deletes the copy of the replaced updater program unless a swap journal is there.
    void removeOldSelf();
    static int installedVersion();

    Settings m_settings;
    std::unique_ptr<AutoUpdateDialog> m_dialog;
    std::unique_ptr<PatchThread> m_worker;
    std::optional<int> m_endCode;
};
