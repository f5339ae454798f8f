#include "loginfailure.h"

#include "serviceenvironment.h"
#include "webapicert.h"
#include "webapicommon.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

QString translated(const char* text)
{
    return QCoreApplication::translate("Application", text);
}

LoginFailure row(int code, const char* title, const char* message, QList<LoginFailure::Button> buttons,
                 int defaultIndex, LoginFailure::PageRule rule = LoginFailure::PageRule::Never,
                 const QString& page = QString())
{
    LoginFailure failure;
    failure.code = code;
    failure.title = translated(title);
    failure.message = translated(message);
    failure.buttons = std::move(buttons);
    failure.defaultButton = failure.buttons.value(defaultIndex).text;
    failure.pageRule = rule;
    failure.page = page;
    return failure;
}

LoginFailure confirmOnly(int code, const char* message, LoginFailure::PageRule rule = LoginFailure::PageRule::Never,
                         const QString& page = QString())
{
    return row(code, QT_TRANSLATE_NOOP("Application", "Failed to Login."), message,
               {{1, QCoreApplication::translate("Application", "Confirm")}}, 0, rule, page);
}

LoginFailure blockPage(int code, const char* title, const char* message, const char* confirm, const QString& savedId)
{
    // The id came from the user; it must stay one path segment of the page address.
    const QString page = serviceEnvironment().memberBlockUrl + QString::fromLatin1(QUrl::toPercentEncoding(savedId));
    return row(code, title, message,
               {{2, translated(confirm)}, {0, QCoreApplication::translate("Application", "Cancel")}}, 0,
               LoginFailure::PageRule::OnSecondButton, page);
}

LoginFailure customerCentre(int code, const char* message)
{
    return row(code, QT_TRANSLATE_NOOP("Application", "Failed to Login."), message,
               {{2, QCoreApplication::translate("Application", "Customer Center")},
                {1, QCoreApplication::translate("Application", "Ok")}},
               0, LoginFailure::PageRule::OnSecondButton, serviceEnvironment().supportUrl);
}

LoginFailure snsRegistration(bool googleChosen)
{
    const QString provider = googleChosen ? QStringLiteral("Google+") : QStringLiteral("Facebook");
    const QString code = googleChosen ? QStringLiteral("GP") : QStringLiteral("FB");
    LoginFailure failure
        = row(602, QT_TRANSLATE_NOOP("Application", "Login fail"),
              QT_TRANSLATE_NOOP("Application",
                                "There is no quarn subscription information.\nAgree to Terms, please login again."),
              {{2, QCoreApplication::translate("Application", "Sign up with your %1 account").arg(provider)}}, 0,
              LoginFailure::PageRule::OnSecondButton,
              serviceEnvironment().memberSnsRegisterUrl + code + QStringLiteral("&from=launcher"));
    return failure;
}

} // namespace

LoginFailure LoginFailure::forCode(int code, bool googleChosen, const QString& savedId)
{
    const ServiceEnvironment& e = serviceEnvironment();
    switch (code) {
    case 550:
        return confirmOnly(code, QT_TRANSLATE_NOOP("Application", "Sleep account."), PageRule::Always,
                           e.memberLoginUrl);
    case 551:
        return blockPage(
            code, QT_TRANSLATE_NOOP("Application", "Failed to Login."),
            QT_TRANSLATE_NOOP("Application", "The account was blocked. Please confirm the sanction history."),
            QT_TRANSLATE_NOOP("Application", "Confirm"), savedId);
    case 552:
    case 585:
        return blockPage(
            code, QT_TRANSLATE_NOOP("Application", "ID protection"),
            QT_TRANSLATE_NOOP("Application",
                              "You have entered the incorrect password more than 10 times. Please deactivate the ID "
                              "protection and try again"),
            QT_TRANSLATE_NOOP("Application", "Deactivate Protection"), savedId);
    case 553:
        return customerCentre(code, QT_TRANSLATE_NOOP("Application", "This IP address is not allowed for access."));
    case 554:
        return customerCentre(code, QT_TRANSLATE_NOOP("Application", "This country is not allowed an access."));
    case 568:
        return confirmOnly(code, QT_TRANSLATE_NOOP("Application", "Failed to get right to login.\nPlease Retry."));
    case 569:
        return row(code, QT_TRANSLATE_NOOP("Application", "Failed to Login."),
                   QT_TRANSLATE_NOOP("Application", "Email verification is required."),
                   {{2, QCoreApplication::translate("Application", "EMail verification")},
                    {0, QCoreApplication::translate("Application", "Cancel")}},
                   0, PageRule::OnSecondButton, e.memberLoginUrl);
    case 572:
        return confirmOnly(code,
                           QT_TRANSLATE_NOOP("Application", "Your ID is now proceeding withdraw of the membership."),
                           PageRule::Always, e.memberWithdrawCancelUrl);
    case 610:
        return confirmOnly(code,
                           QT_TRANSLATE_NOOP("Application", "Your ID is now proceeding withdraw of the membership."));
    case 602:
        return snsRegistration(googleChosen);
    case 701:
        return confirmOnly(code, QT_TRANSLATE_NOOP("Application", "QUARN Mobile not change password."),
                           PageRule::Always, e.memberLoginUrl);
    case 900:
        return confirmOnly(code, QT_TRANSLATE_NOOP("Application", "Not agree to term."), PageRule::Always,
                           e.memberLoginUrl);
    case 912:
        return row(code, QT_TRANSLATE_NOOP("Application", "Authentication failed."),
                   QT_TRANSLATE_NOOP("Application", "Invalid OTP number."),
                   {{1, QCoreApplication::translate("Application", "Confirm")}}, 0);
    case 913:
        return row(code, QT_TRANSLATE_NOOP("Application", "Expiration of OTP Session."),
                   QT_TRANSLATE_NOOP("Application", "OTP session is expired."),
                   {{1, QCoreApplication::translate("Application", "Confirm")}}, 0);
    case 590:
    case 910: {
        LoginFailure silent;
        silent.code = code;
        silent.showsBox = false;
        return silent;
    }
    case -1:
        return row(code, QT_TRANSLATE_NOOP("Application", "Network Error"),
                   QT_TRANSLATE_NOOP("Application", "Failed to connect. Check the network connection."),
                   {{1, QCoreApplication::translate("Application", "Ok")}}, 0);
    case WebapiCert::kIncompleteSession:
        return confirmOnly(code, QT_TRANSLATE_NOOP("Application", "The server's answer did not open a session."));
    case WebapiCert::kForeignCode:
        return confirmOnly(code, QT_TRANSLATE_NOOP("Application", "This link belongs to another member."));
    default:
        return confirmOnly(code, QT_TRANSLATE_NOOP("Application", "Please check your ID or password."));
    }
}

LoginFailure LoginFailure::forReply(const QString& reply, int code, bool googleChosen, const QString& savedId)
{
    if (isUnverifiedServerText(reply))
        return row(code, QT_TRANSLATE_NOOP("Application", "Network Error"),
                   QT_TRANSLATE_NOOP("Application", "The server could not be verified."),
                   {{1, QCoreApplication::translate("Application", "Ok")}}, 0);
    return forCode(code, googleChosen, savedId);
}

QString LoginFailure::pageAfter(int answer) const
{
    switch (pageRule) {
    case PageRule::Always:
        return page;
    case PageRule::OnSecondButton:
        return answer == 2 ? page : QString();
    case PageRule::Never:
        break;
    }
    return {};
}
