#include "signinwindows.h"

#include "application.h"
#include "client/signin/logindialog.h"
#include "client/signin/otpdialog.h"
#include "qgifsplashscreen.h"

SignInWindows::SignInWindows(Application& application)
    : m_app(application)
{
}

QGifSplashScreen* SignInWindows::splash() const
{
    return m_splash;
}

LoginDialog* SignInWindows::loginDialog() const
{
    return m_loginDialog;
}

OTPDialog* SignInWindows::otpDialog() const
{
    return m_otpDialog;
}

void SignInWindows::showSplash()
{
    if (!m_splash) {
        m_splash = new QGifSplashScreen();
        QFont font(Application::tr("Arial"), 13, QFont::Bold, false);
        m_splash->setFont(font);
        m_splash->setGif(QStringLiteral(":/MainWindow/resource/main/splash.gif"));
    }
    QCoreApplication::processEvents();
}

void SignInWindows::adoptSplash(QGifSplashScreen* splash)
{
    if (splash)
        m_splash = splash;
}

void SignInWindows::releaseSplash()
{
    if (m_splash) {
        m_splash->close();
        m_splash->deleteLater();
        m_splash = nullptr;
    }
}

void SignInWindows::releaseLoginDialog()
{
    // Released later, not at once: the dialog may be below us on the stack (its click
    // handler, the social road's modal window).
    releaseLater(m_loginDialog);
}

void SignInWindows::releaseOtpDialog()
{
    releaseLater(m_otpDialog);
}

template <typename Dialog>
void SignInWindows::releaseLater(QPointer<Dialog>& dialog)
{
    if (dialog) {
        dialog->hide();
        dialog->accept();
        dialog->deleteLater();
        dialog = nullptr;
        m_app.setActivationWindow(nullptr);
    }
}

void SignInWindows::showLoginDialog(const QString& id, const QString& pw)
{
    releaseSplash();
    QCoreApplication::processEvents();
    Application* const application = &m_app;
    if (!m_loginDialog) {
        m_loginDialog = new LoginDialog(id, pw);
        QObject::connect(m_loginDialog, &LoginDialog::signInRequested, application, &Application::signalLogin);
        QObject::connect(m_loginDialog, &LoginDialog::noticesDue, application,
                         [application, dialog = m_loginDialog.data()] { application->showDuplicatedLogin(dialog); });
        m_loginDialog->setSocialReplyHandler([application = QPointer<Application>(application)](const QString& reply) {
            if (application)
                emit application->signalLoginRes(reply);
        });
        QObject::connect(application, &Application::signalCloseLoginDialog, application, &Application::closeLoginDialog,
                         Qt::UniqueConnection);
        QObject::connect(m_loginDialog, &QDialog::rejected, application, &Application::onQuit);
    }
    m_app.setActivationWindow(m_loginDialog);
    emit m_loginDialog->setEnable(true);
    Application::bringToFront(m_loginDialog);
}

void SignInWindows::showOTPDialog(const QString& szOTPSession)
{
    releaseSplash();
    QCoreApplication::processEvents();
    Application* const application = &m_app;
    if (!m_otpDialog) {
        m_otpDialog = new OTPDialog(szOTPSession);
        QObject::connect(m_otpDialog, &OTPDialog::otpEntered, application, &Application::signalOTP);
        QObject::connect(m_otpDialog, &QDialog::rejected, application, [this, application] {
            releaseOtpDialog();
            application->showLoginDialog(application->allowedId(), QString());
        });
    }
    m_app.setActivationWindow(m_otpDialog);
    m_otpDialog->clearInput();
    m_otpDialog->setInputEnabled(true);
    Application::bringToFront(m_otpDialog);
}
