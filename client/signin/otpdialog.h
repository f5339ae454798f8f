#pragma once

#include "client/widgets/paneldialog.h"

#include <QString>

class AdvancePushButton;
class QLabel;
class QLineEdit;

// Asks for the one-time password of an account protected by the platform's authenticator.
// It keeps the session of the request that asked for it; "Authenticate" hands session and
// number to the application (Application::signalOTP), which answers, closes or reuses it.
class OTPDialog : public PanelDialog
{
    Q_OBJECT

public:
    explicit OTPDialog(const QString& szOTPSession, QWidget* parent = nullptr);
    ~OTPDialog() override;

    void clearInput();
    void setInputEnabled(bool enable);

    QString session() const { return m_session; }
    QLineEdit* otpField() const { return m_otp; }
    AdvancePushButton* authenticateButton() const { return m_authenticate; }
    QLabel* cancelLabel() const { return m_cancel; }

signals:
    // The member asks to sign in with the code; the application runs the request.
    void otpEntered(QString session, QString otp);

public slots:
    void onBtnClickedOTP();

private:
    void createControls();
    void placeControls();

    QString m_session;
    AdvancePushButton* m_minimise = nullptr;
    AdvancePushButton* m_close = nullptr;
    QLabel* m_logo = nullptr;
    QLabel* m_picture = nullptr;
    QLabel* m_explanation = nullptr;
    QLineEdit* m_otp = nullptr;
    QLabel* m_hint = nullptr;
    AdvancePushButton* m_authenticate = nullptr;
    QLabel* m_divider = nullptr;
    QLabel* m_cancel = nullptr;
};
