#pragma once

#include <QString>

// The steps between a member's click on a game and the running game: the pre-play checks
// (game data, age and personal verification, additional terms, purchase, install state), the
// install wizard or the update job, the judgement of a finished job, and the start of the
// installed game. No state of its own; make one for each use. GUI thread; the boxes and the
// wizard run nested event loops.
class GameLauncher
{
public:
    GameLauncher() = default;
    virtual ~GameLauncher() = default;

    bool checkGamePlay(const QString& gameCode, const QString& exeArgs = QString());
    bool checkPersonalVerification(const QString& gameCode);
    bool check3rdPartyAgreement(const QString& gameCode);
    static bool checkPurchaseGame(const QString& gameCode, bool showError);
    bool checkInstallBusy(const QString& gameCode);
    bool showInstallDialog(const QString& gameCode);
    bool requestUpdate(const QString& gameCode, const QString& version, const QString& exeArgs);

    // code holds the job's result on entry; for a game that was current it becomes the
    // installed version and exeName the recorded executable.
    bool onDownloadResult(const QString& gameCode, int& code, QString& exeName, const QString& exeArgs);
    bool playGame(const QString& gameCode, int version, const QString& exeName, const QString& exeArgs);

    static void splitExecCommandLine(const QString& commandLine, QString& executable, QString& arguments);

    // False while an install wizard the launcher opened is on screen.
    static bool isInstallWizardClosed();

private:
    bool recordInstalled(const QString& gameCode, int version, const QString& exeName);
    void showDownloadFailure(const QString& gameCode, int code);
};
