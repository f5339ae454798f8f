#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

// What the client's command line asks for. The switches are compared byte for byte as whole
// arguments; the first element (the program path) is examined like every other.
struct CommandLineValues
{
    QString languageCode;            // "-lang" code, kept only when its language file exists
    bool forceLog = false;           // "-forcelog": the text log is written
    bool messengerEnabled = true;    // false after "-msg off"; also the Application constructor
    int forceTargetVersion = 0;      // "-forcetargetversion"; 1 or more replaces the live version
    bool testMode = false;           // "-testmode", recorded only
    bool debugMode = false;          // "-debug", recorded only
    bool autoStart = false;          // "-autostart", recorded only
    bool protocolUrlGiven = false;   // a platform URL was given; cleared by the command hub
    QString protocolUrl;             // the platform URL as given; also the command hub
    QString runGameCode;             // game of a "run" URL; also the command hub and the main window
    bool gameLoginRequested = false; // the "run" URL carries a member number and a code to sign in with
};

class CommandLine
{
public:
    // `programFolder` (with its trailing "/") and `programName` locate the language files
    // "<folder><name>_<code>.qm" that "-lang" needs.
    static CommandLineValues parse(const QList<QByteArray>& arguments, const QString& programFolder,
                                   const QString& programName);

    static QList<QByteArray> fromArgv(int argc, char** argv);
};
