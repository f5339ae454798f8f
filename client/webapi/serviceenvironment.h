#pragma once

#include <QString>

// Every web address, port, application key and game number the client uses, for the one
// deployment chosen at start. Filled once by initEnvironment (environment.h) before anything
// talks to the network, read-only afterwards; readers take copies through serviceEnvironment().
struct ServiceEnvironment
{
    // Per deployment.
    QString domain;
    QString helpCentreUrl;
    QString crashUploadUrl;
    QString messengerHost; // host name only
    QString lobbyHost;     // the lobby service, host name only
    int lobbyPort = 20340;
    int patchApiPort = 0;
    int memoApiPort = 0;
    QString launcherAppKey;
    QString launcherAppSecret;
    QString gameAppKey;
    QString gameAppSecret;
    QString webAppKey;
    QString webAppSecret;
    QString passwordKey;
    QString googleClientId;
    QString googleClientSecret;
    QString facebookAppId;
    QString facebookAppSecret;
    QString ironvigilGameNo;
    QString duskhammerGameNo;
    QString thornquayGameNo;
    QString duskhammerHomeUrl;
    QString downloadBaseUrl;
    QString patchApiBaseUrl;

    // Formed from the domain.
    QString webHomeUrl;
    QString webTimelineUrl;
    QString memberFindIdUrl;
    QString memberFindPwdUrl;
    QString memberRegisterUrl;
    QString memberInfoUrl;
    QString memberFriendRequestNotiUrl;
    QString memberGeneralNotiUrl;
    QString memberAbsenceMsgNotiUrl;
    QString memberBlockUrl;
    QString memberVerifyUrl;
    QString memberLoginUrl;
    QString memberWithdrawCancelUrl;
    QString memberSnsRegisterUrl;
    QString memberAuthenticatorUrl;
    QString memberLauncherLoginUrl;
    // Trades the web application's token for the one-time code that page takes instead.
    QString memberLauncherCodeUrl;
    QString billCashHistoryUrl;
    QString billFillUpUrl;
    QString supportUrl;
    QString gameDisplayListUrl;
    QString gameApiUrl;
    QString gameBannerUrl;
    QString gameMemberUrl;
    QString gameLogUrl;
    QString freeGameBuyUrl;
    QString msgUserGameUrl;
    QString memberLanguageUrl;
    QString memberBaseUrl;
    QString memberListUrl;
    QString memberItemUrl;
    QString communityTimelineUrl;
    QString memberBlockInfosUrl;
    QString cafeInfoUrl;
    QString memoUpdateReadUrl;
    QString memoUpdateReadAllUrl;
    QString memoCountUrl;
    QString memoGetUrl;
    QString maintenanceUrl;
    QString authBaseUrl;
    QString liveVersionUrl;
    QString allVersionsUrl;

    // The same in every deployment.
    QString signatureText;
    QString directxDownloadPageKo;
    QString directxDownloadPageEn;

    // Outside services that every deployment shares; kept here so that a test or demo run can
    // point them elsewhere like the rest.
    QString usageLogUrl;   // usage-log collector
    QString publicIpUrl;   // echo service answering with the caller's address
    QString googleAuthUrl;
    QString googleTokenUrl;
    QString facebookAuthUrl;
    QString facebookLoginSuccessUrl;
    QString facebookTokenUrl;
};

// The table of the running process (all empty, ports 0, before initEnvironment).
const ServiceEnvironment& serviceEnvironment();
