#include "loginfailure.h"

#include "serviceenvironment.h"
#include "webapicert.h"
#include "webapicommon.h"

#include <QCoreApplication>
#include <QUrl>

namespace {

QString tr(const char* text)
{
    return QCoreApplication::translate("Application", text);
}

LoginFailure row(int code, const char* title, const char* message, QList<LoginFailure::Button> buttons,
                 int defaultIndex, LoginFailure::PageRule rule = LoginFailure::PageRule::Never,
                 const QString& page = QString())
{
    LoginFailure failure;
    failure.code = code;
    failure.title = tr(title);
    failure.message = tr(message);
    failure.buttons = std::move(buttons);
    failure.defaultButton = failure.buttons.value(defaultIndex).text;
    failure.pageRule = rule;
    failure.page = page;
    return failure;
}

LoginFailure confirmOnly(int code, const char* message, LoginFailure::PageRule rule = LoginFailure::PageRule::Never,
                         const QString& page = QString())
{
    return row(code, "Failed to Login.", message, {{1, tr("Confirm")}}, 0, rule, page);
}

LoginFailure blockPage(int code, const char* title, const char* message, const char* confirm, const QString& savedId)
{
    // The id came from the user; it must stay one path segment of the page address.
    const QString page = serviceEnvironment().memberBlockUrl + QString::fromLatin1(QUrl::toPercentEncoding(savedId));
    return row(code, title, message, {{2, tr(confirm)}, {0, tr("Cancel")}}, 0, LoginFailure::PageRule::OnSecondButton,
               page);
}

LoginFailure customerCentre(int code, const char* message)
{
    return row(code, "Failed to Login.", message, {{2, tr("Customer Center")}, {1, tr("Ok")}}, 0,
               LoginFailure::PageRule::OnSecondButton, serviceEnvironment().supportUrl);
}

LoginFailure snsRegistration(bool googleChosen)
{
    const QString provider = googleChosen ? QStringLiteral("Google+") : QStringLiteral("Facebook");
    const QString code = googleChosen ? QStringLiteral("GP") : QStringLiteral("FB");
    LoginFailure failure = row(602, "Login fail",
                               "There is no quarn subscription information.\nAgree to Terms, please login again.",
                               {{2, tr("Sign up with your %1 account").arg(provider)}}, 0,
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
        return confirmOnly(code, "Sleep account.", PageRule::Always, e.memberLoginUrl);
    case 551:
        return blockPage(code, "Failed to Login.", "The account was blocked. Please confirm the sanction history.",
                         "Confirm", savedId);
    case 552:
    case 585:
        return blockPage(code, "ID protection",
                         "You have entered the incorrect password more than 10 times. Please deactivate the ID "
                         "protection and try again",
                         "Deactivate Protection", savedId);
    case 553:
        return customerCentre(code, "This IP address is not allowed for access.");
    case 554:
        return customerCentre(code, "This country is not allowed an access.");
    case 568:
        return confirmOnly(code, "Failed to get right to login.\nPlease Retry.");
    case 569:
        return row(code, "Failed to Login.", "Email verification is required.",
                   {{2, tr("EMail verification")}, {0, tr("Cancel")}}, 0, PageRule::OnSecondButton, e.memberLoginUrl);
    case 572:
        return confirmOnly(code, "Your ID is now proceeding withdraw of the membership.", PageRule::Always,
                           e.memberWithdrawCancelUrl);
    case 610:
        return confirmOnly(code, "Your ID is now proceeding withdraw of the membership.");
    case 602:
        return snsRegistration(googleChosen);
    case 701:
        return confirmOnly(code, "QUARN Mobile not change password.", PageRule::Always, e.memberLoginUrl);
    case 900:
        return confirmOnly(code, "Not agree to term.", PageRule::Always, e.memberLoginUrl);
    case 912:
        return row(code, "Authentication failed.", "Invalid OTP number.", {{1, tr("Confirm")}}, 0);
    case 913:
        return row(code, "Expiration of OTP Session.", "OTP session is expired.", {{1, tr("Confirm")}}, 0);
    case 590:
    case 910: {
        LoginFailure silent;
        silent.code = code;
        silent.showsBox = false;
        return silent;
    }
    case -1:
        return row(code, "Network Error", "Failed to connect. Check the network connection.", {{1, tr("Ok")}}, 0);
    case WebapiCert::kIncompleteSession:
        return confirmOnly(code, "The server's answer did not open a session.");
    case WebapiCert::kForeignCode:
        return confirmOnly(code, "This link belongs to another member.");
    default:
        return confirmOnly(code, "Please check your ID or password.");
    }
}

LoginFailure LoginFailure::forReply(const QString& reply, int code, bool googleChosen, const QString& savedId)
{
    if (isUnverifiedServerText(reply))
        return row(code, "Network Error", "The server could not be verified.", {{1, tr("Ok")}}, 0);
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
