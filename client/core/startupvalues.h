#pragma once

#include <QString>

// The values fixed during start-up, before the application object exists, and read throughout
// the client: one object per process (startupValues()), so that a test can set or reset them
// all at once. They are written on the GUI thread only: the command line fills most of them
// once; the few later writers are named beside each value.
struct StartupValues
{
    QString appDir;               // program folder, absolute, with a trailing "/"; empty when unknown
    QString appName;              // program file name without its last extension
    QString dataDir;              // data folder with a trailing "/"; set by openTextLog
    QString languageCode;         // "-lang" code, kept only when its language file exists
    bool forceLog = false;        // "-forcelog": the text log is written
    bool messengerEnabled = true; // false after "-msg off"; also the Application constructor
    int forceTargetVersion = 0;   // "-forcetargetversion"; 1 or more replaces the live version
    bool testMode = false;        // "-testmode", recorded only
    bool debugMode = false;       // "-debug", recorded only
    bool autoStart = false;       // "-autostart", recorded only
    bool protocolUrlGiven = false;   // a platform URL was given; cleared by the command hub
    QString protocolUrl;             // the platform URL as given; also the command hub
    QString runGameCode;             // game of a "run" URL; also the command hub and the main window
    bool gameLoginRequested = false; // the "run" URL carries a member number and a code to sign in with
    bool webLoginFlag = false;       // the session rests on sign-in data handed over by a game
};

// The start-up values of this process.
StartupValues& startupValues();

// Fixed for the life of the process.
extern const QString environmentName; // always "env_live"
extern const QString nameSuffix;      // "%1" of the per-installation names; empty
extern const QString schemeName;      // "hvzu", the platform URL scheme word
extern const QString registryRoot;    // "SOFTWARE\\HVZU" with the suffix
