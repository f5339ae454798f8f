#pragma once

#include <QString>

// Process-wide values fixed during start-up, before the application object exists, and read
// throughout the client. They are written on the GUI thread only: the command line fills most
// of them once; the few later writers are named beside each value.

extern QString appDir;            // program folder, absolute, with a trailing "/"; empty when unknown
extern QString appName;           // program file name without its last extension
extern QString dataDir;           // data folder with a trailing "/"; set by openTextLog
extern const QString environmentName;  // always "env_live"
extern QString languageCode;      // "-lang" code, kept only when its language file exists
extern bool forceLog;             // "-forcelog": the text log is written
extern bool messengerEnabled;     // false after "-msg off"; also the Application constructor
extern int forceTargetVersion;    // "-forcetargetversion"; 1 or more replaces the live version
extern bool testMode;             // "-testmode", recorded only
extern bool debugMode;            // "-debug", recorded only
extern bool autoStart;            // "-autostart", recorded only
extern bool protocolUrlGiven;     // a platform URL was given; cleared by the command hub
extern QString protocolUrl;       // the platform URL as given; also the command hub
extern QString runGameCode;       // game of a "run" URL; also the command hub and the main window
extern bool gameLoginRequested;   // the "run" URL carries a member number and a code to sign in with
extern bool webLoginFlag;         // the session rests on sign-in data handed over by a game

// Fixed for the life of the process.
extern const QString nameSuffix;    // "%1" of the per-installation names; empty
extern const QString schemeName;    // "hvzu", the platform URL scheme word
extern const QString registryRoot;  // "SOFTWARE\\HVZU" with the suffix
