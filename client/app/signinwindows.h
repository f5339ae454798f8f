#pragma once

#include <QPointer>
#include <QString>

class Application;
class LoginDialog;
class OTPDialog;
class QGifSplashScreen;

// The windows of the sign-in steps: the splash while a sign-in or the main window loads, the
// sign-in dialog and the one-time-password dialog. Each is made when first shown and let go
// later, never at once, since it may be below us on the stack; the dialogs' requests become
// the application's signals. GUI thread.
class SignInWindows
{
public:
    explicit SignInWindows(Application& application);

    QGifSplashScreen* splash() const;
    LoginDialog* loginDialog() const;
    OTPDialog* otpDialog() const;

    void showSplash();
    // The main window's start-up may bring a splash of its own.
    void adoptSplash(QGifSplashScreen* splash);
    void releaseSplash();
    void showLoginDialog(const QString& id, const QString& pw);
    void showOTPDialog(const QString& szOTPSession);
    void releaseLoginDialog();
    void releaseOtpDialog();

private:
    template <typename Dialog>
    void releaseLater(QPointer<Dialog>& dialog);

    Application& m_app;
    QPointer<QGifSplashScreen> m_splash;
    QPointer<LoginDialog> m_loginDialog;
    QPointer<OTPDialog> m_otpDialog;
};
