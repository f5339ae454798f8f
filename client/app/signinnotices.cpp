#include "signinnotices.h"

#include "client/settings/configstore.h"
#include "client/webapi/remotelog.h"
#include "client/webapi/webapicert.h"
#include "client/webapi/webapicommon.h"
#include "client/widgets/onenoticeofakind.h"
#include "client/widgets/qzupopupbox.h"
#include "platform/os/jsontext.h"

#include <QDesktopServices>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QWidget>

int SignInNotices::runBox(const QString& title, const QString& message, QWidget* parent,
                          const QList<LoginFailure::Button>& buttons, const QString& defaultButton)
{
    // A box like one already up joins it (-1): each runs its own event loop, so a burst would
    // stack them.
    const OneNoticeOfAKind notice(title + QLatin1Char('\n') + message);
    if (!notice.isFirst())
        return -1;
    QZupopupBox box(title, message, parent, true);
    for (const LoginFailure::Button& button : buttons)
        box.addButton(button.id, button.text);
    box.setDefaultButton(defaultButton);
    return box.exec();
}

bool SignInNotices::isOTPRequired(const QString& reply, QString& session)
{
    session.clear();
    const int code = getResultCode(reply);
    if (code == 910) {
        const QJsonObject object = JsonText::read(reply.toUtf8()).object();
        if (object.contains(QLatin1String("value")))
            session = object.value(QLatin1String("value")).toVariant().toString();
        return !session.isEmpty();
    }
    return code == 912;
}

int SignInNotices::showLoginFailure(const QString& reply, QWidget* parent, conf::ConfigStore* config, bool google)
{
    const int code = getResultCode(reply);
    if (code == 0)
        return 0;
    RemoteLog::Instance().sendLog(QStringLiteral("login.fail"), QJsonObject{{QStringLiteral("path"), QStringLiteral("quarn")},
                                                                           {QStringLiteral("error_code"), code}});
    QString savedId;
    QString savedCredential;
    config->getUserAccount(savedId, savedCredential);
    const LoginFailure failure = LoginFailure::forReply(reply, code, google, savedId);
    if (failure.showsBox) {
        const int answer = runBox(failure.title, failure.message, parent, failure.buttons, failure.defaultButton);
        const QString page = failure.pageAfter(answer);
        if (!page.isEmpty())
            QDesktopServices::openUrl(QUrl(page));
    }
    QString logoutReply;
    WebapiCert::Instance().logout(logoutReply);
    return code;
}

void SignInNotices::showForcedOut(int reason, const QString& message, QWidget* parent)
{
    QString title;
    QString text;
    if (reason == 0) {
        title = tr("Duplicated Login");
        text = tr("Current ID is already logged in.");
    } else {
        if (message.isEmpty())
            return;
        title = tr("TIRN7");
        text = message;
    }
    QCoreApplication::processEvents();
    QZupopupBox box(title, text, parent, true);
    box.addButton(1, tr("Ok"));
    box.setDefaultButton(tr("Ok"));
    if (parent)
        parent->raise();
    box.raise();
    box.exec();
}
