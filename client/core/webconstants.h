#pragma once

#include <QString>
#include <QStringList>

// Paths of the authentication service (appended to the environment's authentication host),
// the social sign-in parameters, the member fields asked for at sign-in and the game keys.
namespace Web {

inline const QString kAuthorizationPath = QStringLiteral("/v1.0/credentials/authorization");
inline const QString kGoogleSignInPath = QStringLiteral("/v1.0/sns/google");
inline const QString kFacebookSignInPath = QStringLiteral("/v1.0/sns/facebook");
inline const QString kAuthCodePath = QStringLiteral("/v1.0/authorization");
inline const QString kAuthenticatorPath = QStringLiteral("/v1.0/credentials/authenticator");
inline const QString kApplicationTokenPath = QStringLiteral("/v1.0/credentials/authorization/application");
inline const QString kRenewPath = QStringLiteral("/v1.0/common/renew");
inline const QString kExpirePath = QStringLiteral("/v1.0/common/expire");
inline const QString kGameTermsPath = QStringLiteral("/v1.0/terms/game");
inline const QString kGameTermsAgreementPath = QStringLiteral("/v1.0/terms/game/agreement");

inline const QString kGoogleProvider = QStringLiteral("GP");
inline const QString kGoogleAuthorizationPage = QStringLiteral("https://accounts.google.com/o/oauth2/v2/auth");
inline const QString kGoogleTokenEndpoint = QStringLiteral("https://www.googleapis.com/oauth2/v4/token");
inline const QString kGoogleScope = QStringLiteral("email profile");
inline const QString kGoogleRedirectUri = QStringLiteral("urn:ietf:wg:oauth:2.0:oob:auto");
inline const QString kGoogleResponseType = QStringLiteral("code");

inline const QString kFacebookProvider = QStringLiteral("FB");
inline const QString kFacebookAuthorizationPage = QStringLiteral("https://www.facebook.com/dialog/oauth");
inline const QString kFacebookTokenEndpoint = QStringLiteral("https://graph.facebook.com/oauth/access_token");
inline const QString kFacebookScope = QStringLiteral("public_profile");
// The same address twice: one builds the requests, the other recognises the page when the
// browser reaches it.
inline const QString kFacebookRedirectUri = QStringLiteral("https://www.facebook.com/connect/login_success.html");
inline const QString kFacebookSuccessPage = QStringLiteral("https://www.facebook.com/connect/login_success.html");
inline const QString kFacebookResponseType = QStringLiteral("code");

// Game codes of the first, second and third game number of the environment table.
inline const QStringList kGameKeys = {QStringLiteral("Ironvigil"), QStringLiteral("Duskhammer"),
                                      QStringLiteral("thornquay")};

// The form field "properties" of the sign-in requests: a compact JSON array of the member
// fields, in their fixed order.
QString memberProperties();

} // namespace Web
