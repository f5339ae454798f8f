#pragma once

#include "client/webapi/loginfailure.h"

#include <QCoreApplication>
#include <QList>
#include <QString>

class QWidget;

namespace conf {
class ConfigStore;
}

// What the sign-in steps read from a refused reply and the boxes they show the member: the
// failure of a sign-in, the notice of a forced sign-out. Its texts are the application's.
// GUI thread.
class SignInNotices
{
    Q_DECLARE_TR_FUNCTIONS(Application)

public:
    // A modal box of the client: the buttons in the given order, one accent button.
    static int runBox(const QString& title, const QString& message, QWidget* parent,
                      const QList<LoginFailure::Button>& buttons, const QString& defaultButton);
    static bool isOTPRequired(const QString& reply, QString& session);
    // The failure handling of one refused reply; the code, 0 doing nothing. google tells
    // which road the member chose in the sign-in dialog.
    static int showLoginFailure(const QString& reply, QWidget* parent, conf::ConfigStore* config, bool google);
    // The notice of a forced sign-out: the duplicate login (reason 0) or the server's message.
    static void showForcedOut(int reason, const QString& message, QWidget* parent);
};
