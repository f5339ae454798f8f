#pragma once

#include <QString>

class Application;

// The application's own sign-in steps: the road a run takes at start-up (a game-driven
// sign-in, an automatic one or the dialog), the requests of the dialogs and the hub sent to
// the server, and the replies, which sign the member in or show what went wrong. The replies
// arrive by name on the application, which hands them here. GUI thread.
class SignInFlow
{
public:
    explicit SignInFlow(Application& application);

    void chooseSignInRoad();
    void onLoginRequested(const QString& id, const QString& pw);
    void onOtpRequested(const QString& session, const QString& otp);
    void onLoginAuthCodeRequested(const QString& gameNumber, const QString& memberNo, const QString& authCode,
                                  bool hotSwap);
    void onLoginRes(const QString& szRes);
    void onLoginAuthCodeRes(const QString& szRes);
    // Builds the user record of a successful reply; the nickname.
    QString applyLoginResult(const QString& reply);
    // Hands the signed-in member to the machine's shared user block.
    void writeSharedUserData();

private:
    // A game's sign-in link that signed nobody in, over the main window or the sign-in dialog.
    void showLinkRefused(const QString& text);

    Application& m_app;
};
