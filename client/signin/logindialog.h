#pragma once

#include "client/widgets/paneldialog.h"

#include <functional>
#include <QPoint>
#include <QString>
#include <QStringList>

class AdvancePushButton;
class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;

// The window in which a user signs in with a platform account, or starts the Google or
// Facebook sign-in. It does no network work itself: "Sign In" hands id and credential to the
// application (Application::signalLogin), which runs the request, re-enables the dialog and
// closes it. Rejecting it (close button, Escape) ends the client.
class LoginDialog : public PanelDialog
{
    Q_OBJECT

public:
    // password is the saved credential (already in the form the sign-in sends) or empty.
    LoginDialog(const QString& id, const QString& password, QWidget* parent = nullptr);
    ~LoginDialog() override;

    // The pictures the dialog shows as it opens, for PreparedPictures.
    static QStringList firstPictures();

    // Starts the social sign-in: "GP" Google, "FB" Facebook. Its final reply goes to the
    // handler, which may be called after this dialog has gone.
    void startSnsLogin(const QString& provider);
    void setSocialReplyHandler(std::function<void(const QString& reply)> handler);

    bool isGoogleChosen() const { return m_googleChosen; }
    bool isPasswordDirty() const { return m_passwordDirty; }
    QString capsLockNotice() const { return m_capsLockNotice; }

    QLineEdit* idField() const { return m_id; }
    QLineEdit* passwordField() const { return m_password; }
    QCheckBox* saveIdBox() const { return m_saveId; }
    QCheckBox* keepSignedInBox() const { return m_keepSignedIn; }
    QPushButton* signInButton() const;

    // Whether CAPS LOCK is on, judged from a letter typed with the Shift state it came with:
    // an upper-case letter without Shift, or a lower-case one with it.
    static bool capsLockLikely(QChar typed, bool shiftHeld);
    // First x of the centred link row, never left of 10.
    static int linkRowStart(int findIdWidth, int findPwWidth, int signUpWidth);

signals:
    void setEnable(bool enable);
    // The member asks to sign in; the application runs the request.
    void signInRequested(QString id, QString password);
    // Shown long enough for the notice of a duplicate sign-in that ended the last session.
    void noticesDue();

public slots:
    void buttonClickedLogin();
    void buttonClickedExit();
    void buttonClickedMini();
    void onForgotID();
    void onForgotPW();
    void onRegister();
    void onGoogleplus();
    void onFacebook();
    void onSaveIDStateChanged(int state);
    void setDirty();
    void onPWTextEdited(const QString& text);
    void onClickedPBBanner();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void createControls();
    void styleControls();
    void placeControls();
    void placeLinkRow();
    void applySettings();
    void connectControls();
    void onEnable(bool enable);
    void openMemberPage(const QString& address, const QString& actionCode);

    QLineEdit* m_id = nullptr;
    QLineEdit* m_password = nullptr;
    QCheckBox* m_keepSignedIn = nullptr;
    AdvancePushButton* m_signIn = nullptr;
    AdvancePushButton* m_signUp = nullptr;
    AdvancePushButton* m_findPw = nullptr;
    AdvancePushButton* m_findId = nullptr;
    AdvancePushButton* m_facebook = nullptr;
    AdvancePushButton* m_google = nullptr;
    QCheckBox* m_saveId = nullptr;
    AdvancePushButton* m_minimise = nullptr;
    AdvancePushButton* m_close = nullptr;
    QLabel* m_logo = nullptr;
    int m_firstSeparatorX = 0;
    int m_secondSeparatorX = 0;
    QLabel* m_banner = nullptr;
    QLabel* m_bannerText = nullptr;
    QPushButton* m_bannerButton = nullptr;
    bool m_passwordDirty = false;
    QString m_capsLockNotice;
    bool m_googleChosen = true;
    std::function<void(const QString&)> m_socialReply;
};
