#pragma once

#include <QString>

// Colours and images of the sign-in dialog, shared with the few other windows that use the
// same look.
namespace Style {

inline const QString kColorWhite = QStringLiteral("#ffffff");
inline const QString kColorDarkGrey = QStringLiteral("#616574");
inline const QString kColorLightGrey = QStringLiteral("#aaaaaa");
inline const QString kColorTransparent = QStringLiteral("transparent");

inline const QString kMinimizeNormal = QStringLiteral(":/Login/resource/main/Login/btn_minimum_nor.png");
inline const QString kMinimizeHover = QStringLiteral(":/Login/resource/main/Login/btn_minimum_hover.png");
inline const QString kMinimizePressed = QStringLiteral(":/Login/resource/main/Login/btn_minimum_Pressed.png");

inline const QString kCloseNormal = QStringLiteral(":/Login/resource/main/Login/btn_close_nor.png");
inline const QString kCloseHover = QStringLiteral(":/Login/resource/main/Login/btn_close_hover.png");
inline const QString kClosePressed = QStringLiteral(":/Login/resource/main/Login/btn_close_pressed.png");

inline const QString kFacebookNormal = QStringLiteral(":/Login/resource/main/Login/btn_facebook_nor.png");
inline const QString kFacebookHover = QStringLiteral(":/Login/resource/main/Login/btn_facebook_hover.png");
inline const QString kFacebookPressed = QStringLiteral(":/Login/resource/main/Login/btn_facebook_pressed.png");

inline const QString kGoogleNormal = QStringLiteral(":/Login/resource/main/Login/btn_google_nor.png");
inline const QString kGoogleHover = QStringLiteral(":/Login/resource/main/Login/btn_google_hover.png");
inline const QString kGooglePressed = QStringLiteral(":/Login/resource/main/Login/btn_google_pressed.png");

inline const QString kLoginNormal = QStringLiteral(":/Login/resource/main/Login/btn_login_nor.png");
inline const QString kLoginHover = QStringLiteral(":/Login/resource/main/Login/btn_login_hover.png");
inline const QString kLoginPressed = QStringLiteral(":/Login/resource/main/Login/btn_login_pressed.png");

inline const QString kCheckboxNormal = QStringLiteral(":/Login/resource/main/Login/checkbox_nor.png");
inline const QString kLogo = QStringLiteral(":/Login/resource/main/Login/quarn_logo.png");

inline const QString kEmailIcon = QStringLiteral(":/Login/resource/main/Login/ic_login_email.png");
inline const QString kPasswordIcon = QStringLiteral(":/Login/resource/main/Login/ic_login_pw.png");
inline const QString kInputNormal = QStringLiteral(":/Login/resource/main/Login/inputbox_nor.png");
inline const QString kInputHover = QStringLiteral(":/Login/resource/main/Login/inputbox_hover.png");

} // namespace Style
