#pragma once

#include "client/gameinstall/install/installmeta.h"

#include <QDialog>
#include <QPoint>
#include <QString>

#include <memory>

class AdvancePushButton;
class ConclusionPage;
class EulaPage;
class IsRescuePage;
class MandatoryinstallPage;
class PathRegisterPage;
class QLabel;
class RescueCopyThread;
class RescueThread;
class RescueUpdatePage;

// The modal wizard through which a game that is not installed gets installed: runtimes,
// agreement, install folder with its free-space check, and optionally the reuse of an
// installation found elsewhere. The install request (clickedInstallButton) goes out when the
// user confirms the folder; the wizard then stays on its last page until closed.
class InstallDialog : public QDialog
{
    Q_OBJECT

public:
    enum Step { Runtimes = 0, Agreement = 1, Folder = 2, Conclusion = 3, Existing = 4, Copying = 5 };

    // The repair tool is the one of toolFolder (with its trailing "/"; empty is the program folder).
    InstallDialog(const QString& gameCode, QWidget* parent = nullptr, const QString& toolFolder = QString());
    ~InstallDialog() override;

    int step() const { return m_step; }
    const InstallMeta& meta() const { return m_meta; }
    AdvancePushButton* mainButton() const { return m_mainButton; }
    AdvancePushButton* cancelButton() const { return m_cancelButton; }
    AdvancePushButton* closeButton() const { return m_closeButton; }
    AdvancePushButton* updateButton() const { return m_updateButton; }
    AdvancePushButton* reinstallButton() const { return m_reinstallButton; }
    AdvancePushButton* copyCancelButton() const { return m_copyCancelButton; }
    MandatoryinstallPage* runtimePage() const { return m_runtimePage; }
    EulaPage* agreementPage() const { return m_eulaPage; }
    PathRegisterPage* folderPage() const { return m_pathPage; }
    ConclusionPage* conclusionPage() const { return m_conclusionPage; }
    RescueThread* rescueThread() const { return m_rescueThread.get(); }

signals:
    void clickedInstallButton(QString gameNumber, int version, bool shortcut, bool startmenu, int rescue = 0);
    // The main window opens the game's home page and closes its open game page on these.
    void signalGotoGameHome(QString gameCode);
    void signalCloseGamePageWidget(bool bHideSideWidget);

public slots:
    void onChangeDisplay();
    void onMandatoryinstallNext();
    void onClickReinstall();
    void onFinishCopyRescueFile();
    void OnFinishMakeRescueTovi();
    void onClickCancelBtn();
    void onCancelRescue();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildButtons();
    void buildPages();
    void layoutButtons();
    void showConclusion();
    void confirmFolder();
    void startCopy();
    void onRescueFailed(const QString& reason);
    QString registeredGamePath() const;

    QWidget* m_content = nullptr;
    QString m_gameCode;
    const QString m_toolFolder;
    QLabel* m_title = nullptr;
    AdvancePushButton* m_closeButton = nullptr;
    AdvancePushButton* m_mainButton = nullptr;
    AdvancePushButton* m_cancelButton = nullptr;
    AdvancePushButton* m_updateButton = nullptr;
    AdvancePushButton* m_reinstallButton = nullptr;
    AdvancePushButton* m_copyCancelButton = nullptr;
    EulaPage* m_eulaPage = nullptr;
    PathRegisterPage* m_pathPage = nullptr;
    ConclusionPage* m_conclusionPage = nullptr;
    MandatoryinstallPage* m_runtimePage = nullptr;
    IsRescuePage* m_rescuePage = nullptr;
    RescueUpdatePage* m_updatePage = nullptr;
    std::unique_ptr<RescueThread> m_rescueThread;
    int m_step = Agreement;
    InstallMeta m_meta;
    bool m_desktopShortcut = false;
    bool m_startMenuShortcut = false;
    bool m_existingFound = false;
    bool m_existingBranch = false;
    bool m_reinstall = false;
    bool m_rescueReady = false;
    std::unique_ptr<RescueCopyThread> m_copyThread;
    bool m_copyCancelled = false;
};
